// Dentwell: for every selected path a series of copies, each scaled about its
// centre or with its anchor points moved towards or away from the centre by
// one of fifteen inset rules, then shifted and turned a step further than the
// one before, and coloured by the fill/stroke engine.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/resources.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Percentages, points and tenths of a degree as the dialog shows them.
struct DentwellParameters {
  int32_t previewOn;
  int32_t copyCount;
  int32_t scalingMode;
  Real changeX;  // percent per copy
  Real changeY;
  int32_t skip;
  int32_t create;
  Real shiftX;  // points per copy
  Real shiftY;
  int32_t rotateAround;  // entry id of the rotation-centre list
  Real angleTenths;      // tenths of a degree per copy
  int32_t pathNumber;    // 1-based position in the selection
  Real centreX;
  Real centreY;
  int32_t alternateFlip;
  int32_t copiesPerLayer;
  Real insetAmount;  // points per copy; 0 scales instead
  int32_t insetMode;
  FillStrokeOptions fillStroke;
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  IntRect insetDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
  int32_t insetBoundsSaved;
};
static_assert(sizeof(DentwellParameters) == 59 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, changeX) == 3 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, skip) == 5 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, rotateAround) == 9 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, centreX) == 12 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, copiesPerLayer) == 15 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, insetAmount) == 16 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, fillStroke) == 18 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, finalRun) == 41 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, pluginRef) == 43 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, mainDialogBounds) == 44 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, insetDialogBounds) == 52 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, mainBoundsSaved) == 56 * 4, "flat 32-bit layout");
static_assert(offsetof(DentwellParameters, insetBoundsSaved) == 58 * 4, "flat 32-bit layout");

// The main dialog 16100 and its items.
enum : int32_t {
  kDentwellDialog = kMainDialogId,
  kDentwellPreviewItem = 3,
  kDentwellCopiesItem = 4,
  kDentwellCopiesSlider = 5,
  kDentwellScalingList = 6,
  kDentwellChangeXItem = 7,
  kDentwellChangeYItem = 8,
  kDentwellChangeXSlider = 9,
  kDentwellChangeYSlider = 10,
  kDentwellShiftXItem = 11,
  kDentwellShiftYItem = 12,
  kDentwellShiftXSlider = 13,
  kDentwellShiftYSlider = 14,
  kDentwellSkipItem = 15,
  kDentwellCreateItem = 16,
  kDentwellSkipSlider = 17,
  kDentwellCreateSlider = 18,
  kDentwellRotateList = 19,
  kDentwellAngleItem = 20,
  kDentwellAngleSlider = 21,
  kDentwellPathItem = 22,
  kDentwellPathSlider = 23,
  kDentwellCentreXItem = 24,
  kDentwellCentreYItem = 25,
  kDentwellCentreXSlider = 26,
  kDentwellCentreYSlider = 27,
  kDentwellFlipItem = 28,
  kDentwellLayersItem = 29,
  kDentwellRandomItem = 30,
  kDentwellFillStrokeItem = 31,
  kDentwellInsetButton = 32,
  kDentwellResetItem = 33,
};

// The "Points Inset Options" sub-dialog 16300 and its items.
enum : int32_t {
  kDentwellInsetDialog = kSecondSubDialogId,
  kDentwellInsetItem = 41,
  kDentwellInsetSlider = 42,
  kDentwellInsetList = 43,
};

// Entries of the scaling list (item 6).
enum : int32_t {
  kEvenScaling = 0,
  kAccumulativeScaling = 1,
  kHalfScaled = 2,
  kDragScaling = 3,
  kIncreaseChangeBy1 = 4,
  kMaximumScaleHalf = 5,
  kRandomScaling = 6,
  kScalingModes = 7,
};

// Entries of the inset list (item 43).
enum : int32_t {
  kBasicPointsInset = 0,
  kAlternatePtsInset = 1,
  kAngleChange = 2,
  kFlipAround = 3,
  kInsetToRandom = 4,
  kSlightRandomisedRadial = 5,
  kFiveByFive = 6,
  kRandomOid = 7,
  kAlternatePoints = 8,
  kPointsIncrease = 9,
  kThirdPoint = 10,
  kDoubleOrHalfPoint = 11,
  kFourway = 12,
  kAlternatePointsPathShift = 13,
  kThirdWay = 14,
  kInsetModes = 15,
};

// Entries of the rotation-centre list (item 19).
enum : int32_t {
  kDentwellAroundOwnCentre = 0,
  kDentwellAroundPathNumber = 1,
  kDentwellAroundEntered = 2,
  kDentwellIgnoreRotate = 3,
};

extern const char* const kDentwellScalingEntries[kScalingModes];
extern const char* const kDentwellInsetEntries[kInsetModes];

// The title of the layers the series makes.
inline constexpr const char* kDentwellLayerTitle = " Dentwell";
