// Replicor: every selected path becomes a grid of copies, a row of columns
// along the horizontal direction, each column a stack of copies along the
// vertical direction, shifted, scaled, slanted, turned and coloured copy by
// copy, optionally with gaps, repeated in passes and spread over new layers.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/resources.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Amounts as entered: points, percent and degrees.
struct ReplicorParameters {
  int32_t previewOn;
  // The vertical direction: the copies of each column.
  int32_t vCopies;       // copies per column, the column's head included
  Real vInterval;        // points added per copy
  Real vChangeX;         // percent of width taken off per copy
  Real vChangeY;         // percent of height taken off per copy
  Real vSlant;           // points of horizontal shift added per copy
  int32_t vIntervalMode; // VariantIntervalMode
  Real vVariant;         // points
  // The horizontal direction: the columns.
  int32_t hCopies;
  Real hInterval;
  Real hChangeX;
  Real hChangeY;
  Real hSlant;           // points of vertical shift added per column
  int32_t hIntervalMode;
  Real hVariant;
  int32_t copiesPerLayer;          // LayerDistribution; 0 makes no layer
  int32_t randomScaling;
  int32_t scaleAroundGroupCentre;
  int32_t deleteOriginal;
  // Skip/Create Settings.
  // Skip/Create Settings: two skip/create patterns, each kept as skip then
  // create.
  int32_t vSkip;
  int32_t vCreate;
  int32_t hSkip;
  int32_t hCreate;
  // Multi-Pass Settings.
  int32_t passCount;
  Real passRadius;                 // points added per pass
  Real passAngle;                  // degrees: the direction of the passes
  Real passFill;                   // percent: colour factor per pass
  // Rotate Path Options.
  Real vRotation;                  // degrees added to every copy
  Real vRotationVariant;           // degrees
  int32_t vRotationMode;           // RotationVariantMode
  Real hRotation;
  Real hRotationVariant;
  int32_t hRotationMode;
  int32_t rotateAround;            // entry of the Replicor rotation-centre list
  int32_t pathNumber;              // 1-based position in the selection
  Real centreX;
  Real centreY;
  Real randomAddition;             // degrees
  int32_t flip180;                 // every other column a further half turn
  FillStrokeOptions fillStroke;
  // Run state.
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  IntRect skipDialogBounds;
  IntRect rotateDialogBounds;
  IntRect multiDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
  int32_t skipBoundsSaved;
  int32_t rotateBoundsSaved;
  int32_t multiBoundsSaved;
};
static_assert(sizeof(PluginRef) == 4, "the block holds 32-bit fields only");
static_assert(sizeof(ReplicorParameters) == 90 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, vCopies) == 1 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, vVariant) == 7 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, hCopies) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, hVariant) == 14 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, copiesPerLayer) == 15 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, deleteOriginal) == 18 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, vSkip) == 19 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, hSkip) == 21 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, passCount) == 23 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, passFill) == 26 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, vRotation) == 27 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, rotateAround) == 33 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, randomAddition) == 37 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, flip180) == 38 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, fillStroke) == 39 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, finalRun) == 62 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, previewCurrent) == 63 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, pluginRef) == 64 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, mainDialogBounds) == 65 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, multiDialogBounds) == 81 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, mainBoundsSaved) == 85 * 4, "flat 32-bit layout");
static_assert(offsetof(ReplicorParameters, multiBoundsSaved) == 89 * 4, "flat 32-bit layout");

// The main dialog 16100: edit fields and their sliders.
enum : int32_t {
  kReplicorDialog = kMainDialogId,
  kRepPreviewItem = 3,
  kRepVCopiesItem = 4,
  kRepVCopiesSlider = 5,
  kRepVIntervalItem = 6,
  kRepVIntervalSlider = 7,
  kRepVChangeXItem = 8,
  kRepVChangeYItem = 9,
  kRepVChangeXSlider = 10,
  kRepVChangeYSlider = 11,
  kRepVSlantItem = 12,
  kRepVSlantSlider = 13,
  kRepVIntervalList = 14,
  kRepVVariantItem = 15,
  kRepVVariantSlider = 16,
  kRepHCopiesItem = 17,
  kRepHCopiesSlider = 18,
  kRepHIntervalItem = 19,
  kRepHIntervalSlider = 20,
  kRepHChangeXItem = 21,
  kRepHChangeYItem = 22,
  kRepHChangeXSlider = 23,
  kRepHChangeYSlider = 24,
  kRepHSlantItem = 25,
  kRepHSlantSlider = 26,
  kRepHIntervalList = 27,
  kRepHVariantItem = 28,
  kRepHVariantSlider = 29,
  kRepLayersItem = 30,
  kRepRandomScalingItem = 31,
  kRepGroupCentreItem = 32,
  kRepDeleteOriginalItem = 33,
  kRepRandomiseItem = 34,
  kRepFillStrokeItem = 35,
  kRepSkipItem = 36,
  kRepRotateItem = 37,
  kRepMultiItem = 38,
  kRepResetItem = 39,
};

// "Rotate Path Options", 16400.
enum : int32_t {
  kReplicorRotateDialog = kThirdSubDialogId,
  kRepVRotationItem = 141,
  kRepVRotationSlider = 142,
  kRepVRotationVariantItem = 143,
  kRepVRotationVariantSlider = 144,
  kRepVRotationList = 145,
  kRepHRotationItem = 146,
  kRepHRotationSlider = 147,
  kRepHRotationVariantItem = 148,
  kRepHRotationVariantSlider = 149,
  kRepHRotationList = 150,
  kRepRotateAroundList = 151,
  kRepPathNumberItem = 152,
  kRepPathNumberSlider = 153,
  kRepCentreXItem = 154,
  kRepCentreYItem = 155,
  kRepCentreXSlider = 156,
  kRepCentreYSlider = 157,
  kRepRandomAdditionItem = 158,
  kRepRandomAdditionSlider = 159,
  kRepFlipItem = 160,
  kRepRotateOkItem = 1615,
};

// "Multi-Pass Settings", 16500.
enum : int32_t {
  kReplicorMultiDialog = kFourthSubDialogId,
  kRepPassCountItem = 100,
  kRepPassCountSlider = 101,
  kRepPassRadiusItem = 102,
  kRepPassRadiusSlider = 103,
  kRepPassAngleItem = 104,
  kRepPassAngleSlider = 105,
  kRepPassFillItem = 106,
  kRepPassFillSlider = 107,
  kRepMultiOkItem = 1614,
};

// "Skip/Create Settings", 16300 (the shared two-row copy).
enum : int32_t {
  kReplicorSkipDialog = kSecondSubDialogId,
  kRepVSkipItem = 170,
  kRepVCreateItem = 171,
  kRepHSkipItem = 174,
  kRepHCreateItem = 175,
  kRepSkipOkItem = 1616,
};

// "Fill/Stroke Options", 16200: the numbered items 401 to 423.
enum : int32_t {
  kReplicorFillDialog = kFillDialogId,
  kRepFillCheckItem = 401,
  kRepFillList = 402,
  kRepFillCyanItem = 403,
  kRepStrokeCheckItem = 411,
  kRepWeightCheckItem = 421,
  kRepFillOkItem = 1612,
};

// The title of the layers the distribution makes.
inline constexpr const char* kReplicorLayerTitle = " Replicor";
