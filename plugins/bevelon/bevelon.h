// Bevelon: draws one new path from nothing, a frame whose four sides are
// rows of teeth, walking right along the top, down the right side, left
// along the bottom and up the left side.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"

// One side's measures, in points.
struct EdgeSet {
  Real height;  // of a tooth tip above the base line
  Real gap;     // between neighbouring steps along the side
  Real slant;   // of a tip along the side
  Real base;    // of the base line out from the walk
};
static_assert(sizeof(EdgeSet) == 16, "flat 32-bit layout");

// Sides in walking order; also the index of their EdgeSet.
enum : int32_t {
  kTopSide = 0,
  kRightSide = 1,
  kBottomSide = 2,
  kLeftSide = 3,
  kSides = 4,
};

// The side list's entries: which set the dialog shows and edits.
enum : int32_t {
  kAllEdges = 0,
  kTopEdge = 1,
  kRightEdge = 2,
  kBottomEdge = 3,
  kLeftEdge = 4,
  kEdgeChoices = 5,
};

// The variant lists' entries (heights and gaps alike).
enum : int32_t {
  kTermDefined = 0,
  kTermAccumulate = 1,
  kTermAlternate = 2,
  kTermTopBottom = 3,
  kTermDecreasing = 4,
  kTermFlatChange = 5,
  kTermPulsed = 6,
  kTermModes = 7,
};

enum : int32_t {
  kSkipCreateBase = 0,
  kSkipCreateTop = 1,
  kSkipCreateLinked = 2,
  kSkipCreateModes = 3,
};

enum : int32_t {
  kSlantBasic = 0,
  kSlantOpposite = 1,
  kSlantFollowAround = 2,
  kSlantModes = 3,
};

// Kept by the host between uses.
struct BevelonParameters {
  int32_t previewOn;
  int32_t edgeChoice;
  EdgeSet edgeSets[kSides];
  int32_t heightVariantMode;
  Real heightVariant;
  int32_t gapVariantMode;
  Real gapVariant;
  int32_t skipCreateMode;
  int32_t skip;
  int32_t create;
  Real startX;
  Real startY;
  int32_t teethTopBottom;
  int32_t teethLeftRight;
  int32_t newLayer;
  int32_t closedPath;
  int32_t addBaseToHeight;
  int32_t slantMode;
  int32_t finalRun;
  PluginRef pluginRef;
  int32_t changeMark;  // 1 after any change in the main dialog; nothing reads it
  IntRect mainDialogBounds;
  int32_t mainBoundsSaved;
};
static_assert(offsetof(BevelonParameters, edgeChoice) == 4, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, edgeSets) == 8, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, heightVariantMode) == 72, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, heightVariant) == 76, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, gapVariantMode) == 80, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, gapVariant) == 84, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, skipCreateMode) == 88, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, skip) == 92, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, create) == 96, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, startX) == 100, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, startY) == 104, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, teethTopBottom) == 108, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, teethLeftRight) == 112, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, newLayer) == 116, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, closedPath) == 120, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, addBaseToHeight) == 124, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, slantMode) == 128, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, finalRun) == 132, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, pluginRef) == 136, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, changeMark) == 140, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, mainDialogBounds) == 144, "flat 32-bit layout");
static_assert(offsetof(BevelonParameters, mainBoundsSaved) == 160, "flat 32-bit layout");
static_assert(sizeof(BevelonParameters) == 41 * 4, "flat 32-bit layout");

// The main dialog and its items. Items 5 to 12 show the set the side list
// chooses; every edit field has a slider beside it.
enum : int32_t {
  kBevelonDialog = kMainDialogId,
  kBevelonPreviewItem = 3,
  kBevelonEdgeListItem = 4,
  kBevelonHeightItem = 5,
  kBevelonHeightSliderItem = 6,
  kBevelonGapItem = 7,
  kBevelonGapSliderItem = 8,
  kBevelonSlantItem = 9,
  kBevelonSlantSliderItem = 10,
  kBevelonBaseItem = 11,
  kBevelonBaseSliderItem = 12,
  kBevelonHeightVariantListItem = 13,
  kBevelonHeightVariantItem = 14,
  kBevelonHeightVariantSliderItem = 15,
  kBevelonGapVariantListItem = 16,
  kBevelonGapVariantItem = 17,
  kBevelonGapVariantSliderItem = 18,
  kBevelonSkipCreateListItem = 19,
  kBevelonSkipItem = 20,
  kBevelonCreateItem = 21,
  kBevelonSkipSliderItem = 22,
  kBevelonCreateSliderItem = 23,
  kBevelonStartXItem = 24,
  kBevelonStartYItem = 25,
  kBevelonStartXSliderItem = 26,
  kBevelonStartYSliderItem = 27,
  kBevelonTeethTopBottomItem = 28,
  kBevelonTeethLeftRightItem = 29,
  kBevelonTeethTopBottomSliderItem = 30,
  kBevelonTeethLeftRightSliderItem = 31,
  kBevelonNewLayerItem = 32,
  kBevelonClosedPathItem = 33,
  kBevelonAddBaseItem = 34,
  kBevelonSlantListItem = 35,
  kBevelonResetItem = 36,
};

// The step bound of one run: one count at the start of each step, one for
// each base point added, one at the end of each step.
enum : int32_t { kBevelonStepBound = 5000 };

// The work of a preview (finalRun 0) or of Go (finalRun 1) on the block:
// one new closed or open frame path, after a new layer when asked.
HostError RunFrame(const BevelonParameters* block);
