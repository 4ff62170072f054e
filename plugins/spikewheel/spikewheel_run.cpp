#include "plugins/spikewheel/spikewheel_run.h"

#include "plugins/spikewheel/spikewheel.h"

namespace {

// The rows of one side (inner or outer) and what the walk keeps for it.
struct Side {
  const BounceRow* distanceRow;
  const BounceRow* centreXRow;
  const BounceRow* centreYRow;
  const BounceRow* nudgeVRow;
  const BounceRow* nudgeHRow;
  const IntBounceRow* skipRow;
  const IntBounceRow* createRow;
  Real alternate;  // the block's value, added to every other group's radius
  Real fraction;   // radius of the nudge points, as a fraction
  Real nudge;      // radians either side of the group's point

  BounceState distance, centreX, centreY, nudgeV, nudgeH;
  IntBounceState skip, create;
  int32_t pairCounter;
  int32_t skipValue, createValue;
  int32_t skipLeft, createLeft;
  Real alt;        // this group's radius offset: alternate or 0
  int32_t toggle;  // 1: this iteration writes no nudge points
};

// The path being written and the number of points it holds. The count is
// kept in 32 bits: a path cannot hold more than kMaxSegments points, and the
// walk stops with the host's error rather than wrap a 16-bit index.
struct StarPath {
  ArtRef art;
  int32_t written;
};

int32_t AtLeastOne(int32_t n) { return n < 1 ? 1 : n; }

Side MakeSide(const BounceRow* distance, const BounceRow* centreX, const BounceRow* centreY,
              const BounceRow* nudgeV, const BounceRow* nudgeH, const IntBounceRow* skip,
              const IntBounceRow* create, Real alternate, Real percent, Real nudgeDegrees) {
  Side side = {};
  side.distanceRow = distance;
  side.centreXRow = centreX;
  side.centreYRow = centreY;
  side.nudgeVRow = nudgeV;
  side.nudgeHRow = nudgeH;
  side.skipRow = skip;
  side.createRow = create;
  side.alternate = alternate;
  side.fraction = sMath->RealDivide(percent, 100.0f);
  side.nudge = sMath->DegreesToRadians(nudgeDegrees);
  // The first skip/create pair is the rows' starts.
  side.skipValue = RefreshInteger(*skip, &side.skip, side.pairCounter);
  side.createValue = RefreshInteger(*create, &side.create, side.pairCounter);
  side.pairCounter = 1;
  side.createLeft = AtLeastOne(side.createValue);
  return side;
}

void RefreshSide(Side* side, int32_t n) {
  RefreshAdd(*side->distanceRow, &side->distance, n);
  RefreshAdd(*side->centreXRow, &side->centreX, n);
  RefreshAdd(*side->centreYRow, &side->centreY, n);
  RefreshAdd(*side->nudgeVRow, &side->nudgeV, n);
  RefreshAdd(*side->nudgeHRow, &side->nudgeH, n);
}

BounceRow InRadians(const BounceRow& row) {
  return BounceRow{sMath->DegreesToRadians(row.step), sMath->DegreesToRadians(row.start),
                   sMath->DegreesToRadians(row.minimum), sMath->DegreesToRadians(row.maximum)};
}

// Appends the point at angle a and radius r about (cx, cy) as a corner-free
// point with both controls on the anchor.
HostError WritePoint(StarPath* path, Real cx, Real cy, Real a, Real r) {
  if (path->written >= kMaxSegments) return kTooManySegmentsError;
  PathSegment segment;
  segment.p.h = cx + r * sMath->Cosine(a);
  segment.p.v = cy + r * sMath->Sine(a);
  segment.in = segment.p;
  segment.out = segment.p;
  segment.corner = 0;
  HostError error = sPath->SetSegments(path->art, static_cast<int16_t>(path->written), 1, &segment);
  if (error != kNoError) return error;
  ++path->written;
  return kNoError;
}

// One group of a side: the point at angle `at`, with a nudge point at
// `before` and one at `after` when this iteration writes them; or, while the
// side skips, nothing.
HostError WriteGroup(Side* side, StarPath* path, Real before, Real at, Real after) {
  if (side->skipLeft > 0) {
    --side->skipLeft;
    side->createLeft = AtLeastOne(side->createValue);
    return kNoError;
  }
  side->alt = side->alt == 0.0f ? side->alternate : 0.0f;
  const Real r = side->distance.value + side->alt;
  const Real cx = side->centreX.value + side->nudgeH.value;
  const Real cy = side->centreY.value + side->nudgeV.value;
  const bool nudged = side->toggle == 0 && side->fraction != 0.0f;
  HostError error;
  if (nudged) {
    error = WritePoint(path, cx, cy, before, r * side->fraction);
    if (error != kNoError) return error;
  }
  error = WritePoint(path, cx, cy, at, r);
  if (error != kNoError) return error;
  if (nudged) {
    error = WritePoint(path, cx, cy, after, r * side->fraction);
    if (error != kNoError) return error;
  }
  // A run of creates ends; a skip count above 0 starts the next pair. A skip
  // of 0 here ends the skipping for the rest of the run.
  --side->createLeft;
  if (side->createLeft == 0 && side->skipValue > 0) {
    side->skipValue = RefreshInteger(*side->skipRow, &side->skip, side->pairCounter);
    side->createValue = RefreshInteger(*side->createRow, &side->create, side->pairCounter);
    ++side->pairCounter;
    side->skipLeft = side->skipValue < 0 ? 0 : side->skipValue;
  }
  return kNoError;
}

// What a run works with, prepared before anything is made: the angle rows
// in radians, the limit, the fractions and both sides with their first
// skip/create pair.
struct Walk {
  BounceRow innerAngle;
  BounceRow outerAngle;
  Real limit;
  Side inner;
  Side outer;
  Real bloat;  // bloatPercent as a fraction
  Real twirl;  // radians
  int16_t removed;
};

Walk PrepareWalk(const SpikewheelParameters* block) {
  Walk walk;
  walk.innerAngle = InRadians(block->innerAngle);
  walk.outerAngle = InRadians(block->outerAngle);
  walk.twirl = sMath->DegreesToRadians(block->twirlAngle);
  walk.limit = sMath->DegreesToRadians(block->maxAngle) + 0.001f;
  walk.bloat = sMath->RealDivide(block->bloatPercent, 100.0f);
  // The dialog keeps the count within 0 to 200.
  walk.removed = static_cast<int16_t>(block->removePoints);
  walk.inner =
      MakeSide(&block->innerDistance, &block->innerCentreX, &block->innerCentreY,
               &block->innerNudgeV, &block->innerNudgeH, &block->innerSkip, &block->innerCreate,
               block->innerAlternate, block->innerPercent, block->innerNudge);
  walk.outer =
      MakeSide(&block->outerDistance, &block->outerCentreX, &block->outerCentreY,
               &block->outerNudgeV, &block->outerNudgeH, &block->outerSkip, &block->outerCreate,
               block->outerAlternate, block->outerPercent, block->outerNudge);
  return walk;
}

// Walks round the centre from angle 0 until the look-ahead says the next
// step would pass the limit.
HostError WalkStar(const SpikewheelParameters* block, Walk* walk, StarPath* path) {
  const BounceRow& innerAngle = walk->innerAngle;
  const BounceRow& outerAngle = walk->outerAngle;
  const Real limit = walk->limit;
  Side& inner = walk->inner;
  Side& outer = walk->outer;
  BounceState step = {};
  BounceState offset = {};
  Real lookAhead = 0.0f;
  Real t = 0.0f;
  for (int32_t n = 0; t <= limit; ++n) {
    const Real s = RefreshAdd(innerAngle, &step, n);
    const Real o = RefreshAdd(outerAngle, &offset, n);
    RefreshSide(&inner, n);
    RefreshSide(&outer, n);

    HostError error = WriteGroup(&inner, path, t - inner.nudge, t, t + inner.nudge);
    if (error != kNoError) return error;
    if (t + s > limit) return kNoError;
    error =
        WriteGroup(&outer, path, t + o / 2.0f - outer.nudge, t + o, t + o / 0.75f + outer.nudge);
    if (error != kNoError) return error;
    t = t + s;

    // The look-ahead keeps a value of its own but turns the angle row's
    // direction with it when it bounces.
    BounceState look = {lookAhead, step.direction};
    lookAhead = RefreshAdd(innerAngle, &look, n);
    step.direction = look.direction;

    if (block->outerAlternateNudge) outer.toggle = !outer.toggle;
    if (block->innerAlternateNudge) inner.toggle = !inner.toggle;
    const Real reach = inner.toggle == 0 ? t + lookAhead + inner.nudge : t + lookAhead;
    if (reach > limit) return kNoError;
  }
  return kNoError;
}

// ---- Shaping -------------------------------------------------------------

// Cuts `removed` points from the end, keeping at least one. An empty path
// stays empty: there is no point to keep.
HostError RemovePoints(ArtRef path, int32_t removed) {
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(path, &count);
  if (error != kNoError) return error;
  if (count == 0) return kNoError;
  int32_t left = count - removed;
  if (left < 1) left = 1;
  sPath->SetSegmentCount(path, static_cast<int16_t>(left));  // result ignored by design
  return kNoError;
}

// Random fill components, one draw each in component order. Only a style
// that was read is written back; errors are otherwise ignored.
void RandomiseFill(ArtRef path) {
  PathStyle style;
  if (sStyle->GetPathStyle(path, &style) != kNoError) return;
  Colour& fill = style.fill;
  switch (fill.kind) {
    case kFourColour:
      fill.data.four.cyan = sRandom->RandomUnit();
      fill.data.four.magenta = sRandom->RandomUnit();
      fill.data.four.yellow = sRandom->RandomUnit();
      fill.data.four.black = sRandom->RandomUnit();
      break;
    case kThreeColour:
      fill.data.three.red = sRandom->RandomUnit();
      fill.data.three.green = sRandom->RandomUnit();
      fill.data.three.blue = sRandom->RandomUnit();
      break;
    case kGreyColour:
      fill.data.grey = sRandom->RandomUnit();
      break;
    default:
      break;
  }
  sStyle->SetPathStyle(path, &style);
}

// Moves the anchor by (dh, dv); the controls keep their offsets from it.
void MoveSegment(PathSegment* segment, Real dh, Real dv) {
  segment->p.h += dh;
  segment->p.v += dv;
  segment->in.h += dh;
  segment->in.v += dv;
  segment->out.h += dh;
  segment->out.v += dv;
}

HostError CentreOf(ArtRef path, RealPoint* centre) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(path, &bounds);
  if (error != kNoError) return error;
  *centre = BoundsCentre(bounds);
  return kNoError;
}

// Pulls every point the fraction `bloat` of the way to the circle of the
// radius about the centre of the bounds. A point on the centre has no
// direction to move in and stays.
HostError Bloat(ArtRef path, Real radius, Real bloat) {
  RealPoint centre;
  HostError error = CentreOf(path, &centre);
  if (error != kNoError) return error;
  return ChangeEachSegment(path, [&](int16_t, PathSegment* segment) {
    const Real d = sMath->PointDistance(&centre, &segment->p);
    if (d == 0.0f) return kNoError;
    const Real scale = ((radius - d) * bloat + d) / d;
    const Real h = centre.h + (segment->p.h - centre.h) * scale;
    const Real v = centre.v + (segment->p.v - centre.v) * scale;
    MoveSegment(segment, h - segment->p.h, v - segment->p.v);
    return kNoError;
  });
}

// Two draws per point, x first.
HostError Jitter(ArtRef path, Real amount) {
  return ChangeEachSegment(path, [amount](int16_t, PathSegment* segment) {
    const Real dh = sRandom->RandomUnit() * amount;
    const Real dv = sRandom->RandomUnit() * amount;
    MoveSegment(segment, dh, dv);
    return kNoError;
  });
}

// Turns points about the centre of the bounds by more the nearer they lie to
// it; the farthest stay. With every point on the centre there is nothing to
// turn (and no distance to measure against).
HostError Twirl(ArtRef path, Real twirl) {
  RealPoint centre;
  HostError error = CentreOf(path, &centre);
  if (error != kNoError) return error;
  Real dmax = 0.0f;
  error = ForEachSegment(path, [&](int16_t, const PathSegment& segment) {
    const Real d = sMath->PointDistance(&centre, &segment.p);
    if (d > dmax) dmax = d;
    return kNoError;
  });
  if (error != kNoError || dmax == 0.0f) return error;
  return ChangeEachSegment(path, [&](int16_t, PathSegment* segment) {
    const Real d = sMath->PointDistance(&centre, &segment->p);
    const Real a = sMath->ArcTangent2(segment->p.v - centre.v, segment->p.h - centre.h);
    const Real w = (1.0f - d / dmax) * twirl;
    const Real dh = (sMath->Cosine(a) - sMath->Cosine(a + w)) * d;
    const Real dv = (sMath->Sine(a) - sMath->Sine(a + w)) * d;
    MoveSegment(segment, dh, dv);
    return kNoError;
  });
}

HostError Shape(const SpikewheelParameters* block, const Walk& walk, ArtRef path) {
  HostError error;
  if (walk.removed != 0) {
    error = RemovePoints(path, walk.removed);
    if (error != kNoError) return error;
  }
  if (block->closedPath) {
    error = sPath->SetPathClosed(path, 1);
    if (error != kNoError) return error;
  }
  if (block->randomFill) RandomiseFill(path);
  if (walk.bloat != 0.0f && block->bloatRadius != 0.0f) {
    error = Bloat(path, block->bloatRadius, walk.bloat);
    if (error != kNoError) return error;
  }
  if (block->randomBloat != 0.0f) {
    error = Jitter(path, block->randomBloat);
    if (error != kNoError) return error;
  }
  if (walk.twirl != 0.0f) return Twirl(path, walk.twirl);
  return kNoError;
}

}  // namespace

HostError SpikewheelWork(void* raw, const ArtSelection&) {
  const SpikewheelParameters* block = static_cast<const SpikewheelParameters*>(raw);
  Walk walk = PrepareWalk(block);
  HostError error;
  if (block->newLayer) {
    error = NewTitledLayer(" Spikewheel", 0);
    if (error != kNoError) return error;
  }
  StarPath path = {nullptr, 0};
  error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path.art);
  if (error != kNoError) return error;
  error = WalkStar(block, &walk, &path);
  if (error != kNoError) return error;
  return Shape(block, walk, path.art);
}
