#include "plugins/latticor/latticor_run.h"

#include "plugins/latticor/latticor.h"

namespace {

int32_t AtLeast(int32_t n, int32_t least) { return n < least ? least : n; }

// What the whole run keeps: every bar is coloured from the first bar's
// colours and stroke width.
struct RunColours {
  int32_t firstFill;
  int32_t firstStroke;
  Colour fillOriginal;
  Colour strokeOriginal;
  Real baseWidth;
};

// The rows of one pass in the units they are used in: angles in radians,
// percents as fractions.
struct PassRows {
  BounceRow distance, thickness, height, startX, startY, angle, fill, line, weight;
  BounceRow scaleX, scaleY;
  IntBounceRow skip;
};

// A pass's values at one position.
struct BarValues {
  Real angle, distance, height, thickness, x, y, fill, line, weight, scaleX, scaleY;
};

struct PassState {
  BounceState distance, thickness, height, startX, startY, angle, fill, line, weight;
  BounceState scaleX, scaleY;
};

// The skip/create/layers pattern of a pass. The three rows are evaluated
// together, with their own counter.
struct Pattern {
  const IntBounceRow* skipRow;
  const IntBounceRow* createRow;
  const IntBounceRow* layersRow;
  IntBounceState skipState, createState, layersState;
  int32_t evaluations;
  int32_t skip, create, layers;
  int32_t skipCounter, createCounter, layerCountdown;
};

void Evaluate(Pattern* p) {
  p->skip = RefreshInteger(*p->skipRow, &p->skipState, p->evaluations);
  p->create = RefreshInteger(*p->createRow, &p->createState, p->evaluations);
  p->layers = RefreshInteger(*p->layersRow, &p->layersState, p->evaluations);
  ++p->evaluations;
}

Pattern StartPattern(const IntBounceRow* skip, const LatticorParameters* block) {
  Pattern p = {};
  p.skipRow = skip;
  p.createRow = &block->create;
  p.layersRow = &block->layers;
  Evaluate(&p);
  p.createCounter = AtLeast(p.create, 1);
  p.layerCountdown = AtLeast(p.layers, 0);
  return p;
}

// Whether the position is left out; a left-out position reloads the create
// counter.
bool LeavesOut(Pattern* p) {
  if (p->skipCounter == 0) return false;
  --p->skipCounter;
  p->createCounter = AtLeast(p->create, 1);
  return true;
}

// After a made bar: a run of made bars that ends evaluates the rows again
// before the skip counter is loaded, so the pattern can grow or shrink.
void Made(Pattern* p) {
  --p->createCounter;
  if (p->createCounter == 0) {
    Evaluate(p);
    p->skipCounter = AtLeast(p->skip, 0);
  }
}

BounceRow InRadians(const BounceRow& row) {
  return BounceRow{sMath->DegreesToRadians(row.step), sMath->DegreesToRadians(row.start),
                   sMath->DegreesToRadians(row.minimum), sMath->DegreesToRadians(row.maximum)};
}

PassRows PrepareRows(const BarSet& set, const LatticorParameters* block, int32_t skipOn) {
  PassRows rows;
  rows.distance = set.distance;
  rows.thickness = set.thickness;
  rows.height = set.height;
  rows.startX = set.startX;
  rows.startY = set.startY;
  rows.angle = InRadians(set.angle);
  rows.fill = PercentRow(set.fill);
  rows.line = PercentRow(set.line);
  rows.weight = PercentRow(set.weight);
  rows.scaleX = PercentRow(block->scaleX);
  rows.scaleY = PercentRow(block->scaleY);
  rows.skip = block->skip;
  if (!skipOn) {
    // Nothing is left out: the row stays at 0.
    rows.skip.step = 0;
    rows.skip.start = 0;
  }
  return rows;
}

BarValues Refresh(const PassRows& rows, PassState* s, int32_t k) {
  BarValues v;
  v.angle = RefreshAdd(rows.angle, &s->angle, k);
  v.distance = RefreshAdd(rows.distance, &s->distance, k);
  v.height = RefreshAdd(rows.height, &s->height, k);
  v.thickness = RefreshAdd(rows.thickness, &s->thickness, k);
  v.x = RefreshAdd(rows.startX, &s->startX, k);
  v.y = RefreshAdd(rows.startY, &s->startY, k);
  v.fill = RefreshMultiply(rows.fill, &s->fill, k);
  v.line = RefreshMultiply(rows.line, &s->line, k);
  v.weight = RefreshMultiply(rows.weight, &s->weight, k);
  v.scaleX = RefreshMultiply(rows.scaleX, &s->scaleX, k);
  v.scaleY = RefreshMultiply(rows.scaleY, &s->scaleY, k);
  return v;
}

Real Toggled(Real a, Real field) {
  if (field == 0.0f) return a;
  return a == 0.0f ? field : 0.0f;
}

// The number of positions of a linked pass: a last position the pattern
// would leave out is followed by one more, so the pass ends with a bar.
int32_t LinkedCount(int32_t n, const IntBounceRow* skip, const LatticorParameters* block) {
  Pattern p = StartPattern(skip, block);
  for (int32_t k = 0; k < n; ++k) {
    if (LeavesOut(&p)) {
      if (k == n - 1) ++n;
    } else {
      Made(&p);
    }
  }
  return n;
}

// The spacing of a linked pass: the last bar ends where the other set's
// bars end. One bar has no spacing: it stays at the start.
Real LinkedInterval(const PassRows& rows, int32_t n, Real altField, Real otherLength) {
  BounceState thickness = {};
  Real t = 0.0f;
  Real a = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    t = RefreshAdd(rows.thickness, &thickness, k);
    a = Toggled(a, altField);
  }
  a = Toggled(a, altField);
  if (n <= 1) return 0.0f;
  return (otherLength - t - a) / static_cast<Real>(n - 1);
}

// Random components of the kind the fill has; other kinds are scaled from
// the first bar's fill. A style that could not be read is not written.
void ColourFill(ArtRef bar, const LatticorParameters* block, RunColours* colours, Real factor,
                const RealPoint& centre) {
  if (block->randomFill) {
    PathStyle style;
    if (sStyle->GetPathStyle(bar, &style) != kNoError) return;
    Colour& fill = style.fill;
    switch (fill.kind) {
      case kFourColour:
        fill.data.four.cyan = sRandom->RandomUnit();
        fill.data.four.magenta = sRandom->RandomUnit();
        fill.data.four.yellow = sRandom->RandomUnit();
        fill.data.four.black = sRandom->RandomUnit();
        sStyle->SetPathStyle(bar, &style);
        return;
      case kThreeColour:
        fill.data.three.red = sRandom->RandomUnit();
        fill.data.three.green = sRandom->RandomUnit();
        fill.data.three.blue = sRandom->RandomUnit();
        sStyle->SetPathStyle(bar, &style);
        return;
      case kGreyColour:
        fill.data.grey = sRandom->RandomUnit();
        sStyle->SetPathStyle(bar, &style);
        return;
      default:
        break;
    }
  }
  ScaleFillFromOriginal(&colours->firstFill, bar, factor, block->channelOn,
                        &colours->fillOriginal, centre.h, centre.v);
}

// Turns and scales the bar about its own centre or the entered one.
HostError TurnAndScale(ArtRef bar, const LatticorParameters* block, const BarValues& v) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(bar, &bounds);
  if (error != kNoError) return error;
  RealPoint pivot = BoundsCentre(bounds);
  if (block->rotateCentre) pivot = RealPoint{block->rotateCentreX, block->rotateCentreY};
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -pivot.h, -pivot.v);
  if (v.angle != 0.0f) sMath->MatrixConcatRotate(&m, v.angle);
  sMath->MatrixConcatScale(&m, v.scaleX, v.scaleY);
  sMath->MatrixConcatTranslate(&m, pivot.h, pivot.v);
  return sTransform->TransformArt(bar, &m, 1.0f, 1);
}

struct Pass {
  const BarSet* set;
  int32_t count;
  int32_t skipOn;
  Real altField;
  Real otherLength;  // the other set's height start
  bool alongX;       // the vertical set: bars run along x, stacked upwards
};

// One bar at position k: made, turned and scaled, coloured.
HostError MakeBar(const Pass& pass, const LatticorParameters* block, const BarValues& v,
                  Real offset, Real a, RunColours* colours, ArtRef* made) {
  Real left, right, low, high;
  const bool linked = block->linkInterval != 0;
  const Real x = linked ? pass.set->startX.start : v.x;
  const Real y = linked ? pass.set->startY.start : v.y;
  const Real h = linked ? pass.set->height.start : v.height;
  if (pass.alongX) {
    left = x;
    right = x + h;
    low = y + offset;
    high = y + offset + v.thickness + a;
  } else {
    left = x + offset;
    right = x + offset + v.thickness + a;
    low = y;
    high = y + h;
  }
  ArtRef bar = nullptr;
  HostError error = sShapes->NewRectanglePath(low, left, high, right, 0, &bar);
  if (error != kNoError) return error;
  if (!linked) {
    error = TurnAndScale(bar, block, v);
    if (error != kNoError) return error;
  }
  RealRect bounds;
  error = sArt->GetArtBounds(bar, &bounds);
  if (error != kNoError) return error;
  const RealPoint centre = BoundsCentre(bounds);
  // The colour routines' errors leave the bar with the colour it has.
  ColourFill(bar, block, colours, v.fill, centre);
  ScaleStrokeFromOriginal(&colours->firstStroke, bar, v.line, block->channelOn,
                          &colours->strokeOriginal);
  ScaleStrokeWidth(bar, &colours->baseWidth, v.weight);
  *made = bar;
  return kNoError;
}

HostError PlaceLayer(Pattern* p) {
  if (p->layers == 0) return kNoError;
  if (p->layerCountdown != 0) {
    --p->layerCountdown;
    return kNoError;
  }
  HostError error = NewTitledLayer(" Latticor", 0);
  if (error != kNoError) return error;
  p->layerCountdown = AtLeast(p->layers - 1, -1);
  return kNoError;
}

HostError RunPass(const Pass& pass, const LatticorParameters* block, RunColours* colours) {
  const PassRows rows = PrepareRows(*pass.set, block, pass.skipOn);
  const bool linked = block->linkInterval != 0;
  int32_t n = pass.count;
  Real interval = 0.0f;
  if (linked) {
    n = LinkedCount(n, &rows.skip, block);
    interval = LinkedInterval(rows, n, pass.altField, pass.otherLength);
  }
  Pattern pattern = StartPattern(&rows.skip, block);
  PassState state = {};
  Real offset = 0.0f;
  Real a = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const BarValues v = Refresh(rows, &state, k);
    if (LeavesOut(&pattern)) {
      offset += v.distance;
    } else {
      HostError error = PlaceLayer(&pattern);
      if (error != kNoError) return error;
      ArtRef bar = nullptr;
      const Real at = linked ? static_cast<Real>(k) * interval : offset;
      error = MakeBar(pass, block, v, at, a, colours, &bar);
      if (error != kNoError) return error;
      if (!linked) offset += v.distance;
      Made(&pattern);
    }
    a = Toggled(a, pass.altField);
  }
  return kNoError;
}

}  // namespace

HostError LatticorWork(void* raw, const ArtSelection&) {
  const LatticorParameters* block = static_cast<const LatticorParameters*>(raw);
  RunColours colours = {};
  colours.firstFill = 1;
  colours.firstStroke = 1;
  const Pass passes[2] = {
      {&block->vertical, block->verticalCount, block->verticalSkip, block->verticalAltThickness,
       block->horizontal.height.start, true},
      {&block->horizontal, block->horizontalCount, block->horizontalSkip,
       block->horizontalAltThickness, block->vertical.height.start, false},
  };
  for (const Pass& pass : passes) {
    HostError error = RunPass(pass, block, &colours);
    if (error != kNoError) return error;
  }
  return kNoError;
}
