// Spikewheel: draws one star-like path that zig-zags between an inner and an
// outer radius around a centre, every measure drifting from point to point
// between its limits, then optionally shortens, closes, fills, bloats,
// jitters and twirls it. Needs no selection.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// Kept by the host between uses. Rows are (step, start, minimum, maximum) as
// the dialog's columns "Uniform", "Start", "Minimum", "Maximum" show them;
// angles in degrees, distances in points, percents as entered; flags 0 or 1.
struct SpikewheelParameters {
  BounceRow innerAngle;  // the angle step from one iteration to the next
  BounceRow innerDistance;
  BounceRow innerCentreX;
  BounceRow innerCentreY;
  BounceRow innerNudgeV;  // added to the inner centre's y
  BounceRow innerNudgeH;  // added to the inner centre's x
  BounceRow outerAngle;   // the outer point's offset from the inner angle
  BounceRow outerDistance;
  BounceRow outerCentreX;
  BounceRow outerCentreY;
  BounceRow outerNudgeV;
  BounceRow outerNudgeH;
  float bloatRadius;     // points
  float bloatPercent;    // percent of the way to the bloat circle
  float randomBloat;     // points: the most a point is jittered by
  float twirlAngle;      // degrees
  float maxAngle;        // degrees: where the walk around the centre ends
  float innerPercent;    // radius of the inner nudge points, percent
  float innerNudge;      // degrees either side of the inner point
  float innerAlternate;  // points added to every other inner radius
  float outerPercent;
  float outerNudge;
  float outerAlternate;
  IntBounceRow innerSkip;    // inner groups left out after each run of creates
  IntBounceRow innerCreate;  // inner groups made in a run
  IntBounceRow outerSkip;
  IntBounceRow outerCreate;
  int32_t removePoints;  // points cut from the end of the path
  int32_t previewOn;
  int32_t innerAlternateNudge;  // inner nudge points only every other iteration
  int32_t outerAlternateNudge;
  int32_t closedPath;
  int32_t newLayer;
  int32_t randomFill;
  int32_t finalRun;
  IntRect dialogBounds;  // where the dialog was last; never used to place it
  int32_t dialogBoundsValid;
};
static_assert(sizeof(SpikewheelParameters) == 352, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, innerNudgeH) == 80, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, outerAngle) == 96, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, bloatRadius) == 192, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, outerAlternate) == 232, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, innerSkip) == 236, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, outerCreate) == 284, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, removePoints) == 300, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, randomFill) == 324, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, finalRun) == 328, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, dialogBounds) == 332, "flat 32-bit layout");
static_assert(offsetof(SpikewheelParameters, dialogBoundsValid) == 348, "flat 32-bit layout");

// Dialog items. A row's four items are step, start, minimum, maximum in that
// order from its first item.
enum : int32_t {
  kSpikewheelDialog = kMainDialogId,
  kSpikewheelPreviewItem = 3,
  kSpikeInnerAngleItem = 4,
  kSpikeInnerDistanceItem = 8,
  kSpikeInnerCentreXItem = 12,
  kSpikeInnerCentreYItem = 16,
  kSpikeInnerNudgeVItem = 20,
  kSpikeInnerNudgeHItem = 24,
  kSpikeInnerSkipItem = 28,
  kSpikeInnerCreateItem = 32,
  kSpikeOuterAngleItem = 36,
  kSpikeOuterDistanceItem = 40,
  kSpikeOuterCentreXItem = 44,
  kSpikeOuterCentreYItem = 48,
  kSpikeOuterNudgeVItem = 52,
  kSpikeOuterNudgeHItem = 56,
  kSpikeOuterSkipItem = 60,
  kSpikeOuterCreateItem = 64,
  kSpikeBloatRadiusItem = 68,
  kSpikeBloatPercentItem = 69,
  kSpikeRandomBloatItem = 70,
  kSpikeTwirlAngleItem = 71,
  kSpikeMaxAngleItem = 72,
  kSpikeRemovePointsItem = 73,
  kSpikeInnerPercentItem = 74,
  kSpikeInnerNudgeItem = 75,
  kSpikeInnerAlternateItem = 76,
  kSpikeInnerAlternateNudgeItem = 77,
  kSpikeOuterPercentItem = 78,
  kSpikeOuterNudgeItem = 79,
  kSpikeOuterAlternateItem = 80,
  kSpikeOuterAlternateNudgeItem = 81,
  kSpikeClosedPathItem = 82,
  kSpikeNewLayerItem = 83,
  kSpikeRandomFillItem = 84,
};

// Offsets of a row's items from its first.
enum : int32_t {
  kSpikeStepColumn = 0,
  kSpikeStartColumn = 1,
  kSpikeMinimumColumn = 2,
  kSpikeMaximumColumn = 3
};
