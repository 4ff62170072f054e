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
  BounceRow innerAngle;     // the angle step from one iteration to the next
  BounceRow innerDistance;
  BounceRow innerCentreX;
  BounceRow innerCentreY;
  BounceRow innerNudgeV;    // added to the inner centre's y
  BounceRow innerNudgeH;    // added to the inner centre's x
  BounceRow outerAngle;     // the outer point's offset from the inner angle
  BounceRow outerDistance;
  BounceRow outerCentreX;
  BounceRow outerCentreY;
  BounceRow outerNudgeV;
  BounceRow outerNudgeH;
  float bloatRadius;        // points
  float bloatPercent;       // percent of the way to the bloat circle
  float randomBloat;        // points: the most a point is jittered by
  float twirlAngle;         // degrees
  float maxAngle;           // degrees: where the walk around the centre ends
  float innerPercent;       // radius of the inner nudge points, percent
  float innerNudge;         // degrees either side of the inner point
  float innerAlternate;     // points added to every other inner radius
  float outerPercent;
  float outerNudge;
  float outerAlternate;
  IntBounceRow innerSkip;   // inner groups left out after each run of creates
  IntBounceRow innerCreate; // inner groups made in a run
  IntBounceRow outerSkip;
  IntBounceRow outerCreate;
  int32_t removePoints;     // points cut from the end of the path
  int32_t previewOn;
  int32_t innerAlternateNudge;  // inner nudge points only every other iteration
  int32_t outerAlternateNudge;
  int32_t closedPath;
  int32_t newLayer;
  int32_t randomFill;
  int32_t finalRun;
  IntRect dialogBounds;     // where the dialog was last; never used to place it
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
  kInnerAngleItem = 4,
  kInnerDistanceItem = 8,
  kInnerCentreXItem = 12,
  kInnerCentreYItem = 16,
  kInnerNudgeVItem = 20,
  kInnerNudgeHItem = 24,
  kInnerSkipItem = 28,
  kInnerCreateItem = 32,
  kOuterAngleItem = 36,
  kOuterDistanceItem = 40,
  kOuterCentreXItem = 44,
  kOuterCentreYItem = 48,
  kOuterNudgeVItem = 52,
  kOuterNudgeHItem = 56,
  kOuterSkipItem = 60,
  kOuterCreateItem = 64,
  kBloatRadiusItem = 68,
  kBloatPercentItem = 69,
  kRandomBloatItem = 70,
  kTwirlAngleItem = 71,
  kMaxAngleItem = 72,
  kRemovePointsItem = 73,
  kInnerPercentItem = 74,
  kInnerNudgeItem = 75,
  kInnerAlternateItem = 76,
  kInnerAlternateNudgeItem = 77,
  kOuterPercentItem = 78,
  kOuterNudgeItem = 79,
  kOuterAlternateItem = 80,
  kOuterAlternateNudgeItem = 81,
  kClosedPathItem = 82,
  kNewLayerItem = 83,
  kRandomFillItem = 84,
};

// Offsets of a row's items from its first.
enum : int32_t { kStepColumn = 0, kStartColumn = 1, kMinimumColumn = 2, kMaximumColumn = 3 };
