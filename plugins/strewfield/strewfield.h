// Strewfield: scatters a number of generated rectangles, polygons, stars,
// spirals and circles over the page, each with randomly drawn measures,
// position and rotation, coloured along the series by the fill/stroke
// engine. It needs no selection and looks at no existing art.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"

// Kept by the host between uses. Every range pair is kept as the dialog's
// "Minimum" box first and "Maximum" box second, except the rotation pair,
// which is kept "Maximum" first; the generator reads every pair as
// unordered.
struct StrewfieldParameters {
  int32_t previewOn;
  int32_t shapeCount;
  int32_t placementMode;
  int32_t shownKind;  // the page the shape list shows; no effect on the art
  int32_t rectanglesActive;
  int32_t polygonsActive;
  int32_t starsActive;
  int32_t spiralsActive;
  int32_t circlesActive;
  Real rectHeightMin, rectHeightMax;
  Real rectWidthMin, rectWidthMax;
  Real rectRoundMin, rectRoundMax;
  int32_t polygonSidesMin, polygonSidesMax;
  Real polygonRadiusMin, polygonRadiusMax;
  int32_t starPointsMin, starPointsMax;
  Real starInnerMin, starInnerMax;
  Real starOuterMin, starOuterMax;
  int32_t spiralTurnsMin, spiralTurnsMax;  // quarter turns
  Real spiralArcXMin, spiralArcXMax;
  Real spiralArcYMin, spiralArcYMax;
  Real spiralDecayMin, spiralDecayMax;     // percent
  int32_t spiralClockwise;
  int32_t circleInscribed;
  Real circleHeightMin, circleHeightMax;
  Real circleWidthMin, circleWidthMax;
  Real rotationMax;  // degrees
  Real rotationMin;
  int32_t rotatePath;
  int32_t rotateAroundCentre;
  Real centreX, centreY;
  int32_t evenMix;
  int32_t reversed;
  int32_t shapesPerLayer;
  int32_t skip;
  int32_t create;
  int32_t skipSlider;    // the Skip/Create Settings sliders' own copies
  int32_t createSlider;
  FillStrokeOptions fillStroke;
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  IntRect skipDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
  int32_t skipBoundsSaved;
};
static_assert(offsetof(StrewfieldParameters, shapeCount) == 1 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, shownKind) == 3 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, circlesActive) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, rectHeightMin) == 9 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, rectRoundMax) == 14 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, polygonSidesMin) == 15 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, polygonRadiusMax) == 18 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, starPointsMin) == 19 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, starOuterMax) == 24 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, spiralTurnsMin) == 25 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, spiralDecayMax) == 32 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, spiralClockwise) == 33 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, circleInscribed) == 34 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, circleWidthMax) == 38 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, rotationMax) == 39 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, rotationMin) == 40 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, rotatePath) == 41 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, centreX) == 43 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, evenMix) == 45 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, shapesPerLayer) == 47 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, skip) == 48 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, createSlider) == 51 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, fillStroke) == 52 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, finalRun) == 75 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, previewCurrent) == 76 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, pluginRef) == 77 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, mainDialogBounds) == 78 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, fillDialogBounds) == 82 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, skipDialogBounds) == 86 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, mainBoundsSaved) == 90 * 4, "flat 32-bit layout");
static_assert(offsetof(StrewfieldParameters, skipBoundsSaved) == 92 * 4, "flat 32-bit layout");
static_assert(sizeof(StrewfieldParameters) == 93 * 4, "flat 32-bit layout");

// The shape list's entries (= shownKind): the pages of items 8 to 33.
enum : int32_t {
  kStrewRectanglesPage = 0,
  kStrewPolygonsPage = 1,
  kStrewStarsPage = 2,
  kStrewSpiralsPage = 3,
  kStrewCirclesPage = 4,
  kStrewfieldPages = 5,
};

// The placement list's entries (= placementMode).
enum : int32_t {
  kStrewFillDocument = 0,
  kStrewFillBottomLeft = 1,
  kStrewFillTopRight = 2,
  kStrewVerticalLine = 3,
  kStrewAlongRight = 4,
  kStrewAlongLeft = 5,
  kStrewAlongTop = 6,
  kStrewAlongBottom = 7,
  kStrewFramed = 8,
  kStrewCrossed = 9,
  kStrewPlacementModes = 10,
};

// The kinds in the order the generator draws them (not the shape list's
// order); kStrewNoShapeKind makes nothing that iteration.
enum : int32_t {
  kStrewSpiralKind = 1,
  kStrewCircleKind = 2,
  kStrewRectangleKind = 3,
  kStrewStarKind = 4,
  kStrewPolygonKind = 5,
  kStrewNoShapeKind = 6,
};

// Main dialog 16100.
enum : int32_t {
  kStrewfieldDialog = kMainDialogId,
  kStrewfieldPreviewItem = 3,
  kStrewShapeCountItem = 4,
  kStrewShapeCountSlider = 5,
  kStrewPlacementListItem = 6,
  kStrewShapeListItem = 7,
  kStrewKindActiveItem = 8,   // "&Active" in the resource; the page's kind name
  kStrewSecondFlagItem = 9,   // "Check 1" in the resource; disabled on most pages
  // Rows 1 to 4 of the pages: label, minimum edit, maximum edit, minimum
  // slider, maximum slider, unit label; each row's ids follow the first by 6.
  kStrewRowLabelItem = 10,
  kStrewRowMinItem = 11,
  kStrewRowMaxItem = 12,
  kStrewRowMinSlider = 13,
  kStrewRowMaxSlider = 14,
  kStrewRowUnitItem = 15,
  kStrewRowStride = 6,
  kStrewfieldRows = 4,
  kStrewRotationMinItem = 34,
  kStrewRotationMaxItem = 35,
  kStrewRotationMinSlider = 36,
  kStrewRotationMaxSlider = 37,
  kStrewRotatePathItem = 38,
  kStrewRotateCentreItem = 39,
  kStrewCentreXItem = 40,
  kStrewCentreYItem = 41,
  kStrewEvenMixItem = 42,
  kStrewReversedItem = 43,
  kStrewLayersItem = 44,
  kStrewRandomiseItem = 45,
  kStrewfieldFillItem = 46,
  kStrewfieldSkipItem = 47,
  kStrewfieldResetItem = 48,
};

// Strewfield's copy of the Fill/Stroke Options dialog: "Fill Dialog",
// resource 16200, items 60 to 82, fill modes 0 to 13.
inline constexpr FillStrokePreset kStrewfieldFillStroke = {
    "Fill Dialog", kFillDialogId, kPlainLists, {{60, 61, 62}, {70, 71, 72}, {80, 81, 82}, kOKItem}, 1};

// A run ends, keeping what it made, after this many iterations in a row
// that reach no active kind: a random source that keeps landing on the
// inactive end of the kind chain would otherwise never finish. A fair source
// never gets there: even with one kind in five active, such a streak has odds
// below 1e-900.
inline constexpr int32_t kStrewfieldIdleBound = 10000;

// The generator: a preview (finalRun 0) or Go (finalRun 1) on the block,
// after the preview cycle's start (any earlier preview removed). Makes
// shapeCount shapes, or fewer when kStrewfieldIdleBound ends the run; the
// first host error, a shape constructor's included, ends the run with the
// shapes made so far left in the document.
HostError StrewfieldGenerate(StrewfieldParameters* block);
