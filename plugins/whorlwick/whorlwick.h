// Whorlwick: draws spirals, as one path or as one path per turn, whose
// measures (centre, gap, nudges, decay, stroke colour and width factors)
// bounce between limits from point to point or from turn to turn.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// Kept by the host between uses. Each row is step ("Uniform"), start,
// minimum, maximum; percent rows are entered as percent and become fractions
// once per run.
struct WhorlwickParameters {
  int32_t previewOn;
  int32_t pointsPerTurn;
  int32_t spiralCount;
  float initialDistance;  // points
  int32_t pathMode;       // 0: one path; 1: one path per turn
  BounceRow decay;        // percent, multiplying
  BounceRow starGap;      // points
  BounceRow starNudge;    // degrees
  BounceRow centreV;      // points
  BounceRow centreH;
  BounceRow gap;          // points per turn
  BounceRow nudgeV;
  BounceRow nudgeH;
  BounceRow nudgeAngle;   // degrees
  BounceRow lineScale;    // percent, multiplying: stroke colour per turn
  BounceRow weightScale;  // percent, multiplying: stroke width per turn
  int32_t strokeChannels[4];
  IntBounceRow skipRow;
  IntBounceRow createRow;
  IntBounceRow layersRow;
  float inHandleV;  // control points, relative to their anchor
  float inHandleH;
  float outHandleV;
  float outHandleH;
  float altNudgeGap;  // added to every second point's radius
  float altAngle;     // added to every second point's angle (one path only)
  int32_t removePoints;
  int32_t noFill;
  int32_t stars;
  int32_t spiralArmPlus;  // measures move once per turn, not once per point
  int32_t closedPaths;
  int32_t pointsSlider;   // kept equal to pointsPerTurn by the dialog
  int32_t spiralsSlider;  // kept equal to spiralCount by the dialog
  int32_t finalRun;
  // Where the dialog was when last confirmed; stored, never used to place it.
  int32_t dialogBounds[4];
  int32_t dialogBoundsValid;
};
static_assert(sizeof(WhorlwickParameters) == 336, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, pathMode) == 16, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, decay) == 20, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, centreH) == 84, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, weightScale) == 180, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, strokeChannels) == 196, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, skipRow) == 212, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, layersRow) == 244, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, inHandleV) == 260, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, removePoints) == 284, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, closedPaths) == 300, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, spiralsSlider) == 308, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, finalRun) == 312, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, dialogBounds) == 316, "flat 32-bit layout");
static_assert(offsetof(WhorlwickParameters, dialogBoundsValid) == 332, "flat 32-bit layout");

// Item ids of dialog 16100. A row's four items are consecutive: step,
// start, minimum, maximum.
enum : int32_t {
  kWhorlwickDialog = kMainDialogId,
  kWhorlwickPreviewItem = 3,
  kPointsItem = 4,
  kSpiralsItem = 5,
  kInitialDistanceItem = 6,
  kModeItem = 7,
  kDecayRowItem = 8,
  kStarGapRowItem = 12,
  kStarNudgeRowItem = 16,
  kCentreVRowItem = 20,
  kCentreHRowItem = 24,
  kGapRowItem = 28,
  kNudgeVRowItem = 32,
  kNudgeHRowItem = 36,
  kNudgeAngleRowItem = 40,
  kLineRowItem = 44,
  kWeightRowItem = 48,
  kChannel1Item = 52,  // to 55
  kSkipRowItem = 56,
  kCreateRowItem = 60,
  kLayersRowItem = 64,
  kInHandleVItem = 68,
  kInHandleHItem = 69,
  kOutHandleVItem = 70,
  kOutHandleHItem = 71,
  kAltNudgeGapItem = 72,
  kAltAngleItem = 73,
  kRemovePointsItem = 74,
  kNoFillItem = 75,
  kStarsItem = 76,
  kSpiralArmPlusItem = 77,
  kClosedPathsItem = 78,
  kPointsSliderItem = 200,
  kSpiralsSliderItem = 201,
};

// Offsets within a row's four items.
enum : int32_t { kRowStep = 0, kRowStart = 1, kRowMinimum = 2, kRowMaximum = 3 };
