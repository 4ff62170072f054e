// Wedgecut: cuts every selected path into wedges, one for each stretch
// between neighbouring anchor points and each active slice set. Five slice
// sets, each with its own centre, apex rule, offsets, turn and scale.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"

enum : int32_t {
  // Sizes every per-set array; CutPath skips a set whose approach is 0, and the defaults give only
  // set 0 a nonzero approach, so a new block cuts with one set.
  kSliceSets = 5,
  // Each count sizes a popup's text array in the dialog and must equal the number of ids in its
  // list below.
  kSliceOptions = 13,
  kCentreOptions = 6,
  kVariantOptions = 6,
  kShiftOptions = 8,
  kPointOptions = 11,
};

// Kept by the host between uses. Arrays hold one value per slice set; the
// dialog shows the set `shownSlice`. Percentages and degrees as entered.
struct WedgecutParameters {
  int32_t previewOn;
  // Which set, 0 to 4, the slice list shows.
  int32_t shownSlice;
  // Divided by 100 for the apex: with the default slice option 50 puts it halfway from the
  // dividing point to the base, -50 as far on the other side, and 0 switches the set off.
  Real approach[kSliceSets];     // percent of the way from the divide point to the centre
  // Also divided by 100 and used as a curve parameter, not a length.
  Real dividePoint[kSliceSets];  // percent along the stretch (curve parameter)
  int32_t sliceOption[kSliceSets];
  int32_t centreOption[kSliceSets];
  // Only the user centre option reads these; the defaults are half the page, held to plus or minus
  // 2000.
  Real centreX[kSliceSets];
  Real centreY[kSliceSets];
  int32_t variantOption[kSliceSets];
  Real variantX[kSliceSets];
  Real variantY[kSliceSets];
  int32_t shiftOption[kSliceSets];
  Real shiftX[kSliceSets];
  Real shiftY[kSliceSets];
  // With angle 0 and both scales 100, TurnAndScale leaves the wedge untouched.
  Real pathAngle[kSliceSets];    // degrees
  Real wedgeScaleX[kSliceSets];  // percent
  Real wedgeScaleY[kSliceSets];
  int32_t deleteOriginal;
  int32_t randomFill;
  // CutWedge divides this by 10 and compares it with the stretch length: 25 keeps wedges on
  // stretches of 2.5 points or more and disposes of the rest uncounted.
  Real threshold;  // tenths of a point
  int32_t pointOption;
  // CutPath treats values below 1 as 1.
  int32_t pointFlow;  // anchors advanced between wedges, 1 to 10
  // While 0, each wedge is deselected and a path that is not deleted is reselected.
  int32_t finalRun;
  int32_t previewCurrent;
  IntRect mainDialogBounds;
  int32_t mainBoundsSaved;
};
// Offsets are in 4-byte words and must match where the dialog reads and writes each field; set s
// of an array sits 4 * s bytes on, so centreX of set 2 is at 22 * 4 + 8 = 96.
static_assert(sizeof(WedgecutParameters) == 89 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, approach) == 2 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, dividePoint) == 7 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, sliceOption) == 12 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, centreOption) == 17 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, centreX) == 22 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, centreY) == 27 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, variantOption) == 32 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, variantX) == 37 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, variantY) == 42 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, shiftOption) == 47 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, shiftX) == 52 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, shiftY) == 57 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, pathAngle) == 62 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, wedgeScaleX) == 67 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, wedgeScaleY) == 72 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, deleteOriginal) == 77 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, threshold) == 79 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, pointFlow) == 81 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, finalRun) == 82 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, previewCurrent) == 83 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, mainDialogBounds) == 84 * 4, "flat 32-bit layout");
static_assert(offsetof(WedgecutParameters, mainBoundsSaved) == 88 * 4, "flat 32-bit layout");

// The main dialog and its items. Every edit field has a slider beside it.
enum : int32_t {
  kWedgecutDialog = kMainDialogId,
  kWedgecutPreviewItem = 3,
  kSliceListItem = 4,
  kApproachItem = 5,
  kApproachSlider = 6,
  kDividePointItem = 7,
  kDividePointSlider = 8,
  kSliceOptionItem = 9,
  kCentreOptionItem = 10,
  kCentreXItem = 11,
  kCentreYItem = 12,
  kCentreXSlider = 13,
  kCentreYSlider = 14,
  kVariantOptionItem = 15,
  kVariantXItem = 16,
  kVariantYItem = 17,
  kVariantXSlider = 18,
  kVariantYSlider = 19,
  kShiftOptionItem = 20,
  kShiftXItem = 21,
  kShiftYItem = 22,
  kShiftXSlider = 23,
  kShiftYSlider = 24,
  kPathAngleItem = 25,
  kPathAngleSlider = 26,
  kWedgecutScaleXItem = 27,
  kWedgecutScaleYItem = 28,
  kWedgecutScaleXSlider = 29,
  kWedgecutScaleYSlider = 30,
  kDeleteOriginalItem = 31,
  kRandomFillItem = 32,
  kThresholdItem = 33,
  kThresholdSlider = 34,
  kPointOptionItem = 35,
  kPointFlowItem = 36,
  kPointFlowSlider = 37,
  kWedgecutRandomiseItem = 38,
  kWedgecutResetItem = 39,
};

// List entry ids.
enum : int32_t {
  // Ids match the order of the dialog's slice option texts; ids the apex switch does not list act
  // like the default.
  kSliceDefault = 0,
  kSliceHorizontal = 1,
  kSliceVertical = 2,
  kSliceAlternateDirections = 3,
  kSliceAlternateHalved = 4,
  kSliceRandomApproach = 5,
  kSliceRandomDirections = 6,
  kSliceDecrease = 7,
  kSliceDecreasePulsed = 8,
  kSliceAlternateBySlice = 9,
  kSliceAlternateBySliceAndPath = 10,
  kSliceAddRandom = 11,
  kSliceOtherSide = 12,
};
enum : int32_t {
  kCentrePath = 0,
  kCentreUser = 1,
  kCentreDocument = 2,
  kCentreDocumentTop = 3,
  kCentreRandomPath = 4,
  kCentreAlternateTop = 5,
};
enum : int32_t {
  kVariantDefault = 0,
  kVariantAlternate = 1,
  kVariantAccumulate = 2,
  kVariantAlternateByPath = 3,
  kVariantRandom = 4,
  kVariantRandomIncrease = 5,
};
enum : int32_t {
  kShiftDefault = 0,
  kShiftAlternate = 1,
  kShiftRandomHorizontal = 2,
  kShiftRandomVertical = 3,
  kShiftRandom = 4,
  kShiftAccumulate = 5,
  kShiftAlternateNegative = 6,
  kShiftAlternateNegativeRandom = 7,
};
enum : int32_t {
  kPointNext = 0,
  kPointTwo = 1,
  kPointThree = 2,
  // Ids follow the popup's order, not the step: Five is 3 and Four is 9.
  kPointFive = 3,
  kPointRandom = 4,
  kPointEitherWay = 5,
  kPointAlternateThree = 6,
  kPointAlternateTwo = 7,
  kPointAlternateRandom = 8,
  kPointFour = 9,
  // From an anchor whose index is a multiple of 3 the wedge reaches three on, otherwise the next:
  // 0 to 3, 1 to 2, 2 to 3.
  kPointThreeVille = 10,
};
