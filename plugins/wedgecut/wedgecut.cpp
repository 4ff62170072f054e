// Wedgecut's work: wedges of every selected path, for each active slice set.
#include "plugins/wedgecut/wedgecut.h"

#include "plugins/wedgecut/wedge.h"
#include "plugins/wedgecut/wedgecut_work.h"

namespace {

// ---- One run -----------------------------------------------------------

// A slice set's values as a run uses them.
struct SliceRun {
  Real approach;  // fraction
  Real divide;    // curve parameter
  Real turn;      // radians
  Real scaleX;
  Real scaleY;
};

// What one path's wedges share.
struct PathRun {
  const WedgecutParameters* block;
  const SliceRun* sets;
  ArtRef path;
  int32_t index;   // j: the path's place in the selection list
  int32_t count;   // its anchor points
  RealPoint middle;  // the centre of its bounds
  PathStyle style;   // what every wedge starts with
};

// A slice set's state along one path.
struct SliceState {
  RealPoint centre;
  RealPoint variant;
  int32_t kept;  // wedges kept so far
};

Real Draw() { return sRandom->RandomUnit(); }

bool Even(int32_t n) { return n % 2 == 0; }

RealPoint Centre(const WedgecutParameters* b, int32_t s, const RealRect& bounds,
                 const RealPoint& middle, const DocumentBounds& page, int32_t j) {
  switch (b->centreOption[s]) {
    case kCentreUser: return RealPoint{b->centreX[s], b->centreY[s]};
    case kCentreDocument: return RealPoint{page.width / 2, page.height / 2};
    case kCentreDocumentTop: return RealPoint{middle.h, page.height};
    case kCentreRandomPath: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      return RealPoint{bounds.left + r1 * (bounds.right - bounds.left),
                       bounds.bottom + r2 * (bounds.top - bounds.bottom)};
    }
    case kCentreAlternateTop: return RealPoint{middle.h, Even(j) ? page.height : 0.0f};
    default: return middle;
  }
}

RealPoint Shift(const WedgecutParameters* b, int32_t s, int32_t kept, int32_t j) {
  const Real sx = b->shiftX[s], sy = b->shiftY[s];
  switch (b->shiftOption[s]) {
    case kShiftAlternate: return Even(kept) ? RealPoint{sx, sy} : RealPoint{0, 0};
    case kShiftRandomHorizontal: return RealPoint{Draw() * sx, sy};
    case kShiftRandomVertical: return RealPoint{sx, Draw() * sy};
    case kShiftRandom: {
      const Real r1 = Draw();
      return RealPoint{r1 * sx, Draw() * sy};
    }
    case kShiftAccumulate: return RealPoint{kept * sx, kept * sy};
    case kShiftAlternateNegative: return Even(kept) ? RealPoint{sx, sy} : RealPoint{-sx, -sy};
    case kShiftAlternateNegativeRandom: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      return Even(j) ? RealPoint{r1 * sx, r2 * sy} : RealPoint{-r1 * sx, -r2 * sy};
    }
    default: return RealPoint{sx, sy};
  }
}

// An anchor index a rule gives, on the path: past the last anchor the count
// starts again at the first, however far past (a five-point step on a
// three-point path), and an index below the first anchor becomes the first.
int32_t WrapAnchor(int32_t index, int32_t count) {
  if (index < 0) return 0;
  return index >= count ? index % count : index;
}

// The anchor a wedge from anchor i reaches.
int32_t SecondAnchor(int32_t option, int32_t i, int32_t count) {
  int32_t e;
  switch (option) {
    case kPointTwo: e = i == count - 2 ? 0 : i == count - 1 ? 1 : i + 2; break;
    case kPointThree:
    case kPointFour: e = i + 3; break;
    case kPointFive: e = i + 5; break;
    case kPointRandom: e = i + static_cast<int32_t>(Draw() * count); break;
    case kPointEitherWay: e = Draw() <= 0.5f ? i + 1 : i - 1; break;
    case kPointAlternateThree: e = Even(i) ? i + 3 : i + 1; break;
    case kPointAlternateTwo: e = Even(i) ? i + 2 : i + 1; break;
    case kPointAlternateRandom: e = Even(i) ? i + 1 : i + static_cast<int32_t>(Draw() * count); break;
    case kPointThreeVille: e = i % 3 == 0 ? i + 3 : i + 1; break;
    default: e = i == count - 1 ? 0 : i + 1; break;
  }
  return WrapAnchor(e, count);
}

void Variant(const WedgecutParameters* b, int32_t s, int32_t j, SliceState* state) {
  const Real ux = b->variantX[s], uy = b->variantY[s];
  RealPoint& v = state->variant;
  switch (b->variantOption[s]) {
    case kVariantAlternate: v = Even(state->kept) ? RealPoint{ux, uy} : RealPoint{0, 0}; break;
    case kVariantAccumulate: v = RealPoint{v.h + ux, v.v + uy}; break;
    case kVariantAlternateByPath:
      v = Even(state->kept + j) ? RealPoint{ux, uy} : RealPoint{0, 0};
      break;
    case kVariantRandom: {
      const Real r1 = Draw();
      v = RealPoint{r1 * ux, Draw() * uy};
      break;
    }
    case kVariantRandomIncrease: {
      v.h = Draw() <= 0.5f ? ux : 3 * ux;
      v.v = Draw() > 0.5f ? 3 * uy : uy;
      break;
    }
    default: v = RealPoint{ux, uy}; break;
  }
}

// The apex of set s's wedge over the stretch from anchor i.
RealPoint Apex(const PathRun& run, int32_t s, int32_t i, const SliceState& state,
               const WedgeStretch& stretch, const RealPoint& m) {
  const Real a = run.sets[s].approach;
  const int32_t k = state.kept;
  RealPoint base{state.centre.h + state.variant.h, state.centre.v + state.variant.v};
  Real t = a;
  switch (run.block->sliceOption[s]) {
    case kSliceHorizontal: base.v = stretch.b.p.v; break;
    case kSliceVertical: base.h = stretch.b.p.h; break;
    case kSliceAlternateDirections: t = Even(k) ? a : -a; break;
    case kSliceAlternateHalved: t = Even(k) ? a : a / 2; break;
    case kSliceRandomApproach: t = Draw() * a; break;
    case kSliceRandomDirections: t = Draw() <= 0.5f ? -a : a; break;
    case kSliceDecrease: t = a - 0.01f * i; break;
    case kSliceDecreasePulsed: t = a - 0.01f * (i % 20); break;
    case kSliceAlternateBySlice: t = Even(k + s) ? a : -a; break;
    case kSliceAlternateBySliceAndPath: t = Even(k + s + run.index) ? a : -a; break;
    case kSliceAddRandom: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      t = r1 <= 0.5f ? a + r2 : a - r2;
      break;
    }
    case kSliceOtherSide: t = run.middle.h < m.h ? -a : a; break;
    default: break;
  }
  return WedgeApex(base, m, t);
}

// A random fill colour for the wedge, of the colour kind it has; kinds
// other than grey, four- and three-colour keep the path's fill.
HostError RandomFill(ArtRef wedge, PathStyle* style) {
  HostError error = sStyle->GetPathStyle(wedge, style);
  if (error != kNoError) return error;
  Colour& fill = style->fill;
  if (fill.kind == kFourColour) {
    fill.data.four.cyan = Draw();
    fill.data.four.magenta = Draw();
    fill.data.four.yellow = Draw();
  } else if (fill.kind == kThreeColour) {
    fill.data.three.red = Draw();
    fill.data.three.green = Draw();
    fill.data.three.blue = Draw();
  } else if (fill.kind == kGreyColour) {
    fill.data.grey = Draw();
  }
  return sStyle->SetPathStyle(wedge, style);
}

// Scales and then turns the wedge about the centre of its own bounds.
HostError TurnAndScale(ArtRef wedge, const SliceRun& set) {
  if (set.turn == 0.0f && set.scaleX == 1.0f && set.scaleY == 1.0f) return kNoError;
  RealRect bounds;
  RealPoint w;
  HostError error = ArtCentre(wedge, &bounds, &w);
  if (error != kNoError) return error;
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -w.h, -w.v);
  sMath->MatrixConcatScale(&m, set.scaleX, set.scaleY);
  sMath->MatrixConcatRotate(&m, set.turn);
  sMath->MatrixConcatTranslate(&m, w.h, w.v);
  return sTransform->TransformArt(wedge, &m, 1.0f, kTransformObjects | kTransformFillPatterns |
                                                        kTransformFillGradients |
                                                        kTransformStrokePatterns);
}

// One wedge of set s over the stretch from anchor i.
HostError CutWedge(PathRun* run, int32_t s, int32_t i, SliceState* state) {
  const WedgecutParameters* b = run->block;
  const SliceRun& set = run->sets[s];
  const RealPoint shift = Shift(b, s, state->kept, run->index);

  ArtRef wedge = nullptr;
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &wedge);
  if (error != kNoError) return error;
  error = sStyle->SetPathStyle(wedge, &run->style);
  if (error != kNoError) return error;

  const int32_t e = SecondAnchor(b->pointOption, i, run->count);
  WedgeStretch stretch;
  error = WedgeEdge(run->path, wedge, i, e, shift, &stretch);
  if (error != kNoError) return error;
  const Real length = StretchLength(stretch);
  const RealPoint divide = DividePoint(stretch, set.divide);
  Variant(b, s, run->index, state);
  error = WedgeTip(wedge, Apex(*run, s, i, *state, stretch, divide), shift);
  if (error != kNoError) return error;
  error = sPath->SetSegmentCount(wedge, 3);
  if (error != kNoError) return error;
  error = sPath->SetPathClosed(wedge, 1);
  if (error != kNoError) return error;

  if (b->randomFill) {
    // The style last written goes on to the next wedge, as a start.
    error = RandomFill(wedge, &run->style);
    if (error != kNoError) return error;
  }
  error = TurnAndScale(wedge, set);
  if (error != kNoError) return error;
  if (!b->finalRun) {
    error = sArt->SetArtAttributes(wedge, kArtSelected, 0);
    if (error != kNoError) return error;
  }
  // Wedges along stretches shorter than the threshold are dropped and do
  // not count.
  if (sMath->RealDivide(b->threshold, 10.0f) <= length) {
    ++state->kept;
    return kNoError;
  }
  return sArt->DisposeArt(wedge);
}

HostError CutPath(PathRun* run, const DocumentBounds& page) {
  const WedgecutParameters* b = run->block;
  HostError error = sStyle->GetPathStyle(run->path, &run->style);
  if (error != kNoError) return error;
  RealRect bounds;
  error = ArtCentre(run->path, &bounds, &run->middle);
  if (error != kNoError) return error;
  SliceState states[kSliceSets];
  for (int32_t s = 0; s < kSliceSets; ++s) {
    states[s].kept = 0;
    states[s].variant = RealPoint{0, 0};
    states[s].centre = Centre(b, s, bounds, run->middle, page, run->index);
  }
  int16_t count = 0;
  error = sPath->GetSegmentCount(run->path, &count);
  if (error != kNoError) return error;
  run->count = count;
  // Counted in 32 bits: a 16-bit index stepping by the flow past 32767 would
  // turn negative and never reach the count.
  const int32_t flow = b->pointFlow > 0 ? b->pointFlow : 1;
  for (int32_t i = 0; i < run->count; i += flow) {
    for (int32_t s = 0; s < kSliceSets; ++s) {
      if (run->sets[s].approach == 0.0f) continue;
      error = CutWedge(run, s, i, &states[s]);
      if (error != kNoError) return error;
    }
  }
  if (b->deleteOriginal) return sArt->DisposeArt(run->path);
  if (!b->finalRun) return sArt->SetArtAttributes(run->path, kArtSelected, kArtSelected);
  return kNoError;
}

}  // namespace

HostError WedgecutRun(void* raw, const ArtSelection& selection) {
  const WedgecutParameters* b = static_cast<const WedgecutParameters*>(raw);
  SliceRun sets[kSliceSets];
  for (int32_t s = 0; s < kSliceSets; ++s) {
    sets[s].approach = sMath->RealDivide(b->approach[s], 100.0f);
    sets[s].divide = sMath->RealDivide(b->dividePoint[s], 100.0f);
    sets[s].turn = sMath->DegreesToRadians(b->pathAngle[s]);
    sets[s].scaleX = sMath->RealDivide(b->wedgeScaleX[s], 100.0f);
    sets[s].scaleY = sMath->RealDivide(b->wedgeScaleY[s], 100.0f);
  }
  DocumentBounds page;
  HostError error = sDocument->GetDocumentBounds(&page);
  if (error != kNoError) return error;
  for (int32_t j = selection.count - 1; j >= 0; --j) {
    if (selection.arts[j] == nullptr) continue;
    PathRun run;
    run.block = b;
    run.sets = sets;
    run.path = selection.arts[j];
    run.index = j;
    run.count = 0;
    error = CutPath(&run, page);
    if (error != kNoError) return error;
  }
  return kNoError;
}
