// The frame walk: four sides of alternating base and tooth points added to
// one new path.
#include "plugins/bevelon/bevelon.h"

#include "framework/copyseries.h"
#include "framework/host.h"

namespace {

// The run state shared by the sides.
struct Walk {
  ArtRef path;
  RealPoint at;     // where the side being walked starts
  int32_t index;    // of the next segment of the path
  int32_t steps;    // counts of the whole run, against kBevelonStepBound
};

// A variant list's term for step k of a side. *pulse is the list's pulse
// counter of the side: 1, 2, ..., 10, 0, 1, ... over the uses.
Real VariantTerm(int32_t mode, Real v, int32_t k, int32_t side, int32_t* pulse) {
  switch (mode) {
    case kTermAccumulate:
      return static_cast<Real>(k) * v;
    case kTermAlternate:
      return k % 2 == 0 ? v : 0.0f;
    case kTermTopBottom:
      return side == kTopSide || side == kBottomSide ? v : 0.0f;
    case kTermDecreasing:
      return v / static_cast<Real>(k + 1);
    case kTermFlatChange:
      return v + static_cast<Real>(k % 10);
    case kTermPulsed:
      *pulse += 1;
      if (*pulse > 10) *pulse = 0;
      return static_cast<Real>(*pulse) * v;
    default:
      return v;
  }
}

RealPoint BasePoint(int32_t side, RealPoint c, Real acc, Real base) {
  switch (side) {
    case kTopSide: return {c.h + acc, c.v + base};
    case kRightSide: return {c.h + base, c.v - acc};
    case kBottomSide: return {c.h - acc, c.v - base};
    default: return {c.h - base, c.v + acc};
  }
}

RealPoint ToothPoint(int32_t side, RealPoint c, Real acc, Real tip, Real slant) {
  switch (side) {
    case kTopSide: return {c.h + acc + slant, c.v + tip};
    case kRightSide: return {c.h + tip, c.v - acc + slant};
    case kBottomSide: return {c.h - acc + slant, c.v - tip};
    default: return {c.h - tip, c.v + acc + slant};
  }
}

// The slant of a side: the slant list turns it only while every side shares
// one set (" All Edges").
Real SideSlant(const BevelonParameters* block, int32_t side, Real s) {
  if (block->edgeChoice != kAllEdges) return s;
  if (block->slantMode == kSlantOpposite && (side == kBottomSide || side == kLeftSide)) return -s;
  if (block->slantMode == kSlantFollowAround && (side == kRightSide || side == kBottomSide))
    return -s;
  return s;
}

HostError AddPoint(Walk* walk, RealPoint p) {
  PathSegment segment = {p, p, p, 0};
  HostError error =
      sPath->SetSegments(walk->path, static_cast<int16_t>(walk->index), 1, &segment);
  if (error != kNoError) return error;
  walk->index += 1;
  return kNoError;
}

struct Patterns {
  SkipCreatePattern base;
  SkipCreatePattern tooth;
};

Patterns PatternsOf(const BevelonParameters* block) {
  const SkipCreatePattern entered = {block->skip, block->create};
  const SkipCreatePattern never = {0, 1};
  switch (block->skipCreateMode) {
    case kSkipCreateTop: return {never, entered};
    case kSkipCreateLinked: return {entered, entered};
    default: return {entered, never};
  }
}

// Walks one side from walk->at and leaves walk->at where the next side
// starts: the base point that ended the side (computed, not added), or the
// last point added when the step bound ended it.
HostError WalkSide(const BevelonParameters* block, int32_t side, Walk* walk) {
  const EdgeSet& set = block->edgeSets[side];
  const Real tipBase = block->addBaseToHeight ? set.height + set.base : set.height;
  const int32_t teeth =
      side == kTopSide || side == kBottomSide ? block->teethTopBottom : block->teethLeftRight;
  const Real slant = SideSlant(block, side, set.slant);
  const Patterns patterns = PatternsOf(block);
  SkipCreateState baseRun = SkipCreateBegin(patterns.base, 0, kClampedCounters);
  SkipCreateState toothRun = SkipCreateBegin(patterns.tooth, 0, kClampedCounters);
  int32_t gapPulse = 0, heightPulse = 0, toothCount = 0, toothOpen = 0;
  Real acc = 0.0f;
  if (walk->steps >= kBevelonStepBound) return kNoError;
  const RealPoint c = walk->at;
  RealPoint last = c;
  for (int32_t k = 0;; ++k) {
    acc = acc + set.gap +
          VariantTerm(block->gapVariantMode, block->gapVariant, k, side, &gapPulse);
    const Real tip =
        tipBase + VariantTerm(block->heightVariantMode, block->heightVariant, k, side, &heightPulse);
    walk->steps += 1;
    if (SkipCreateNext(patterns.base, &baseRun)) {
      toothOpen = 0;
      const RealPoint p = BasePoint(side, c, acc, set.base);
      if (toothCount >= teeth) {
        walk->at = p;
        return kNoError;
      }
      HostError error = AddPoint(walk, p);
      if (error != kNoError) return error;
      last = p;
      SkipCreateMade(patterns.base, &baseRun);
      walk->steps += 1;
    }
    if (SkipCreateNext(patterns.tooth, &toothRun)) {
      if (!toothOpen) {
        toothOpen = 1;
        toothCount += 1;
      }
      const RealPoint p = ToothPoint(side, c, acc, tip, slant);
      HostError error = AddPoint(walk, p);
      if (error != kNoError) return error;
      last = p;
      SkipCreateMade(patterns.tooth, &toothRun);
    }
    walk->steps += 1;
    if (walk->steps >= kBevelonStepBound) {
      walk->at = last;
      return kNoError;
    }
  }
}

}  // namespace

HostError RunFrame(const BevelonParameters* block) {
  Walk walk = {nullptr, {block->startX, block->startY}, 0, 0};
  if (block->newLayer) {
    // The layer is not made current: the path goes where the host puts new
    // art after InsertLayer.
    HostError error = NewTitledLayer(" Bevelon", 0);
    if (error != kNoError) return error;
  }
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &walk.path);
  if (error != kNoError) return error;
  for (int32_t side = kTopSide; side < kSides; ++side) {
    error = WalkSide(block, side, &walk);
    if (error != kNoError) return error;
  }
  if (block->closedPath) sPath->SetPathClosed(walk.path, 1);  // its result is not used
  return kNoError;
}
