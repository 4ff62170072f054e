// The frame walk of the earlier edition: per pass one new path, four sides
// of base points and groups of tooth tips, then scale, twist and pinch.
#include "plugins/bevelon-1/bevelon1.h"

#include "framework/host.h"

namespace {

// The values of one run, converted once.
struct RunValues {
  Real crunch;    // radians
  Real pullIn;    // radians
  Real angle;     // radians
  Real pinch;     // fractions
  Real scalingV;
  Real scalingH;
};

// The run state shared by sides and passes.
struct Walk {
  ArtRef path;
  int32_t index;   // of the next segment of the path
  int32_t steps;   // counts of the whole run, against kBevelon1StepBound
  RealPoint at;    // the point last computed: (X, Y)
  Real alt[kB1Sides];  // the alternate cuts, toggled at every step of every side
};

// A skip/create pattern run by two integer rows, evaluated afresh each time
// a group of made items is complete.
struct Pattern {
  const IntBounceRow* skipRow;
  const IntBounceRow* createRow;
  IntBounceState skipState;
  IntBounceState createState;
  int32_t evaluations;
  int32_t skip;
  int32_t create;
  int32_t skipCounter;
  int32_t createCounter;
};

int32_t AtLeast(int32_t value, int32_t floor) { return value < floor ? floor : value; }

void Evaluate(Pattern* p) {
  p->skip = RefreshInteger(*p->skipRow, &p->skipState, p->evaluations);
  p->create = RefreshInteger(*p->createRow, &p->createState, p->evaluations);
  p->evaluations += 1;
}

Pattern BeginPattern(const IntBounceRow& skip, const IntBounceRow& create) {
  Pattern p = {&skip, &create, {0, 0}, {0, 0}, 0, 0, 0, 0, 0};
  Evaluate(&p);
  p.createCounter = AtLeast(p.create, 1);
  p.skipCounter = 0;
  return p;
}

// Whether this step makes the pattern's item; a skipped step counts down
// the skip and restarts the group.
bool Makes(Pattern* p) {
  if (p->skipCounter == 0) return true;
  p->skipCounter -= 1;
  p->createCounter = AtLeast(p->create, 1);
  return false;
}

// After an item was made: a complete group evaluates the rows again. The
// create counter is only restarted by a skipped step, so once a group ends
// with no skip the pattern makes an item at every step.
void Made(Pattern* p) {
  p->createCounter -= 1;
  if (p->createCounter != 0) return;
  Evaluate(p);
  p->skipCounter = AtLeast(p->skip, 0);
}

// One side's measure rows: step and start scaled by the side's factors,
// limits as entered.
struct SideRows {
  BounceRow cut, gap, shift, climb, topShift, topClimb;
};

BounceRow Scaled(const BounceRow& row, Real factor) {
  return BounceRow{row.step * factor, row.start * factor, row.minimum, row.maximum};
}

SideRows RowsOf(const Bevelon1Parameters* b, int32_t side) {
  const SideFactors& f = b->sideFactors[side];
  return SideRows{Scaled(b->cut, f.cutFactor),         Scaled(b->gap, f.gapFactor),
                  Scaled(b->shift, f.shiftFactor),     Scaled(b->climb, f.climbFactor),
                  Scaled(b->topShift, f.topShiftFactor), Scaled(b->topClimb, f.topClimbFactor)};
}

// A point `along` the side from the side's start o and `across` it; across
// is the climb or cut, outwards from the frame's inside.
void PlaceAlong(int32_t side, RealPoint o, Real along, RealPoint* p) {
  switch (side) {
    case kB1Top: p->h = o.h + along; break;
    case kB1Right: p->v = o.v - along; break;
    case kB1Bottom: p->h = o.h - along; break;
    default: p->v = o.v + along; break;
  }
}

void PlaceAcross(int32_t side, RealPoint o, Real across, RealPoint* p) {
  switch (side) {
    case kB1Top: p->v = o.v + across; break;
    case kB1Right: p->h = o.h + across; break;
    case kB1Bottom: p->v = o.v - across; break;
    default: p->h = o.h - across; break;
  }
}

PathSegment Smooth(RealPoint p, Real handleH, Real handleV) {
  return PathSegment{p, {p.h - handleH, p.v - handleV}, {p.h + handleH, p.v + handleV}, 0};
}

struct StepValues {
  Real cut, climb, gap, shift, topShift, topClimb;
};

// Walks one side from walk->at; leaves walk->at at the side's last
// computed point.
HostError WalkSide(const Bevelon1Parameters* b, int32_t side, Walk* walk) {
  const SideRows rows = RowsOf(b, side);
  const SideLimits& limits = b->sideLimits[side];
  const SideHandles& handles = b->sideHandles[side];
  BounceState cutState = {0, 0}, climbState = {0, 0}, gapState = {0, 0};
  BounceState shiftState = {0, 0}, topShiftState = {0, 0}, topClimbState = {0, 0};
  Pattern base = BeginPattern(b->skipBase, b->createBase);
  Pattern tooth = BeginPattern(b->skipTop, b->createTop);
  const RealPoint o = walk->at;
  Real acc = 0.0f;
  for (int32_t k = 0; acc < limits.width && walk->steps < kBevelon1StepBound; ++k) {
    StepValues v;
    v.cut = RefreshAdd(rows.cut, &cutState, k);
    v.climb = RefreshAdd(rows.climb, &climbState, k);
    v.gap = RefreshAdd(rows.gap, &gapState, k);
    v.shift = RefreshAdd(rows.shift, &shiftState, k);
    v.topShift = RefreshAdd(rows.topShift, &topShiftState, k);
    v.topClimb = RefreshAdd(rows.topClimb, &topClimbState, k);
    acc = acc + v.gap;
    if (acc < 0.1f) acc = 0.1f;
    walk->steps += 1;

    if (Makes(&base)) {
      // Outside its range a base point stays at the level of the point
      // computed before it.
      PlaceAlong(side, o, acc, &walk->at);
      if (limits.startBase <= acc && acc <= limits.finishBase) {
        PlaceAcross(side, o, v.climb, &walk->at);
      }
      HostError error = AppendSegment(walk->path, &walk->index,
                                      Smooth(walk->at, handles.baseH, handles.baseV));
      if (error != kNoError) return error;
      walk->steps += 1;
      Made(&base);
    }

    if (b->sawtooth > 0 && Makes(&tooth)) {
      for (int32_t t = 0; t < b->sawtooth; ++t) {
        const Real u = static_cast<Real>(t) * v.topShift + acc + v.shift;
        const Real h = static_cast<Real>(t) * v.topClimb + walk->alt[side] + v.cut;
        PlaceAlong(side, o, u, &walk->at);
        const bool rises = limits.startTop <= u && u <= limits.finishTop;
        PlaceAcross(side, o, rises ? h : 0.0f, &walk->at);
        HostError error = AppendSegment(walk->path, &walk->index,
                                        Smooth(walk->at, handles.topH, handles.topV));
        if (error != kNoError) return error;
      }
      walk->steps += 1;
      Made(&tooth);
    }

    for (int32_t s = 0; s < kB1Sides; ++s) {
      walk->alt[s] = walk->alt[s] == 0.0f ? b->sideFactors[s].altCut : 0.0f;
    }
  }
  return kNoError;
}

// "Delete": the last d points of the path go, and the walk goes on from the
// point before them. A path with no points has nothing to remove.
HostError DeleteLast(int32_t d, Walk* walk) {
  if (d <= 0) return kNoError;
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(walk->path, &count);
  if (error != kNoError) return error;
  if (count == 0) return kNoError;
  const int32_t kept = AtLeast(count - d, 1);
  error = sPath->SetSegmentCount(walk->path, static_cast<int16_t>(kept));
  if (error != kNoError) return error;
  PathSegment last;
  error = sPath->GetSegments(walk->path, static_cast<int16_t>(kept - 1), 1, &last);
  if (error != kNoError) return error;
  walk->at = last.p;
  walk->index = kept;
  return kNoError;
}

// "W-B-W": white for w 0, black for w 1. A style that cannot be read is not
// written; either way the next pass takes the other colour.
void PaintPass(ArtRef path, int32_t* w) {
  PathStyle style;
  if (sStyle->GetPathStyle(path, &style) == kNoError) {
    const Real ink = *w ? 1.0f : 0.0f;  // four-colour and grey
    const Real light = *w ? 0.0f : 1.0f;  // three-colour
    Colour& fill = style.fill;
    switch (fill.kind) {
      case kFourColour: fill.data.four = {ink, ink, ink, ink}; break;
      case kGreyColour: fill.data.grey = ink; break;
      case kThreeColour: fill.data.three = {light, light, light}; break;
      default: break;
    }
    sStyle->SetPathStyle(path, &style);  // a refused style leaves the host's
  }
  *w = 1 - *w;
}

HostError PathCentre(ArtRef path, RealPoint* centre) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(path, &bounds);
  if (error != kNoError) return error;
  *centre = BoundsCentre(bounds);
  return kNoError;
}

Real Distance(RealPoint p, RealPoint m) {
  const Real dx = p.h - m.h, dy = p.v - m.v;
  return sMath->SquareRoot(dx * dx + dy * dy);
}

// Moves the anchor to `to`, its control points keeping their offsets.
void MoveAnchor(PathSegment* s, RealPoint to) {
  const Real dh = to.h - s->p.h, dv = to.v - s->p.v;
  s->p = to;
  s->in = {s->in.h + dh, s->in.v + dv};
  s->out = {s->out.h + dh, s->out.v + dv};
}

// Moves anchor points by move(anchor): a counter starting at skip picks each
// point where it is 0 and starts again at skip after it.
template <typename Move>
HostError MoveEvery(ArtRef path, int32_t skip, Move move) {
  int32_t counter = skip;
  return ForEachSegment(path, [&](int16_t i, const PathSegment& read) -> HostError {
    if (counter != 0) {
      counter -= 1;
      return kNoError;
    }
    counter = skip;
    PathSegment s = read;
    MoveAnchor(&s, move(s.p));
    return sPath->SetSegments(path, i, 1, &s);
  });
}

// Turns each processed anchor by crunch plus a pull that fades with its
// distance from the centre, relative to the farthest anchor. When every
// anchor sits on the centre there is no farthest distance to relate to, and
// nothing turns.
HostError Twist(ArtRef path, const Bevelon1Parameters* b, const RunValues& v) {
  RealPoint m;
  HostError error = PathCentre(path, &m);
  if (error != kNoError) return error;
  Real largest = 0.0f;
  error = ForEachSegment(path, [&](int16_t, const PathSegment& s) -> HostError {
    const Real d = Distance(s.p, m);
    if (d > largest) largest = d;
    return kNoError;
  });
  if (error != kNoError) return error;
  if (largest == 0.0f) return kNoError;
  return MoveEvery(path, b->pointSkip, [&](RealPoint p) {
    const Real d = Distance(p, m);
    const Real theta = sMath->ArcTangent2(p.v - m.v, p.h - m.h);
    const Real phi = (1.0f - d / largest) * v.pullIn + v.crunch + theta;
    return RealPoint{p.h + d * (sMath->Cosine(theta) - sMath->Cosine(phi)),
                     p.v + d * (sMath->Sine(theta) - sMath->Sine(phi))};
  });
}

// Draws each processed anchor towards the centre by the pinch and turns it
// by the angle about it.
HostError Pinch(ArtRef path, const Bevelon1Parameters* b, const RunValues& v) {
  RealPoint m;
  HostError error = PathCentre(path, &m);
  if (error != kNoError) return error;
  return MoveEvery(path, b->pinchSkip, [&](RealPoint p) {
    const Real d = Distance(p, m);
    const Real theta = sMath->ArcTangent2(p.v - m.v, p.h - m.h);
    return RealPoint{m.h + d * v.pinch * sMath->Cosine(theta + v.angle),
                     m.v + d * v.pinch * sMath->Sine(theta + v.angle)};
  });
}

HostError RunPass(const Bevelon1Parameters* b, const RunValues& v, Walk* walk, int32_t* w,
                  Real* fv, Real* fh) {
  for (Real& a : walk->alt) a = 0.0f;
  if (b->newLayer) {
    // Not made current: the path goes where the host puts new art after
    // InsertLayer. The title ends in two spaces.
    HostError error = NewTitledLayer(" Bevelon  ", 0);
    if (error != kNoError) return error;
  }
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &walk->path);
  if (error != kNoError) return error;
  walk->index = 0;
  if (b->whiteBlackWhite) PaintPass(walk->path, w);
  for (int32_t side = kB1Top; side < kB1Sides; ++side) {
    error = WalkSide(b, side, walk);
    if (error != kNoError) return error;
    error = DeleteLast(b->deleteCount[side], walk);
    if (error != kNoError) return error;
  }
  if (b->closedPath) sPath->SetPathClosed(walk->path, 1);  // its result is not used
  *fv = *fv * v.scalingV;
  *fh = *fh * v.scalingH;
  if (*fv != 1.0f || *fh != 1.0f) {
    RealPoint m;
    error = PathCentre(walk->path, &m);
    if (error != kNoError) return error;
    error = ScaleArtAbout(walk->path, *fh, *fv, m.h, m.v);
    if (error != kNoError) return error;
  }
  if (v.pullIn != 0.0f || v.crunch != 0.0f) {
    error = Twist(walk->path, b, v);
    if (error != kNoError) return error;
  }
  if (v.pinch != 1.0f || v.angle != 0.0f) {
    error = Pinch(walk->path, b, v);
    if (error != kNoError) return error;
  }
  return kNoError;
}

}  // namespace

HostError RunFrame1(const Bevelon1Parameters* b) {
  RunValues v;
  v.crunch = sMath->DegreesToRadians(b->crunch);
  v.pullIn = sMath->DegreesToRadians(b->pullIn);
  v.angle = sMath->DegreesToRadians(b->angle);
  v.pinch = sMath->RealDivide(b->pinch, 100.0f);
  v.scalingV = sMath->RealDivide(b->scalingV, 100.0f);
  v.scalingH = sMath->RealDivide(b->scalingH, 100.0f);
  Walk walk = {nullptr, 0, 0, {b->startH, b->startV}, {0, 0, 0, 0}};
  int32_t w = 0;
  Real fv = 1.0f, fh = 1.0f;
  for (int32_t pass = 0; pass < b->multiPass; ++pass) {
    HostError error = RunPass(b, v, &walk, &w, &fv, &fh);
    if (error != kNoError) return error;
  }
  return kNoError;
}
