// Tiergrow: for every selected path a series of copies, each scaled again
// about a chosen point, the point itself moved by accumulated shifts. Built
// on the layer series core (plugins/tierspin/series.h).
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"
#include "plugins/tierspin/series_items.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Scales in percent, shifts in points.
struct TiergrowParameters {
  int32_t previewOn;
  int32_t copyCount;
  Real scaleX;
  Real scaleY;
  Real shiftX;
  Real shiftY;
  int32_t copiesPerLayer;
  int32_t useOriginal;
  int32_t fillOn;
  Real fillValues[8];  // cyan, magenta, yellow, black, red, green, blue, grey
  int32_t strokeOn;
  Real strokeValues[8];
  int32_t weightOn;
  Real weight;
  // What the slider beside each edit field shows.
  int32_t copyCountSlider;
  Real scaleXSlider;
  Real scaleYSlider;
  Real shiftXSlider;
  Real shiftYSlider;
  int32_t copiesPerLayerSlider;
  int32_t scalingOption;
  int32_t scaleXOption;
  int32_t scaleYOption;
  int32_t shiftXOption;
  int32_t shiftYOption;
  int32_t layerOption;
  int32_t fillMode;
  int32_t strokeMode;
  int32_t weightMode;
  PluginRef pluginRef;
  int32_t previewCurrent;
  int32_t finalRun;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
};
static_assert(sizeof(TiergrowParameters) == 56 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, fillOn) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, strokeOn) == 17 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, weight) == 27 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, copyCountSlider) == 28 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, scalingOption) == 34 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, fillMode) == 40 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, pluginRef) == 43 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, previewCurrent) == 44 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, finalRun) == 45 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, mainDialogBounds) == 46 * 4, "flat 32-bit layout");
static_assert(offsetof(TiergrowParameters, fillBoundsSaved) == 55 * 4, "flat 32-bit layout");

// The main dialog 16100 and its items.
enum : int32_t {
  kTiergrowDialog = kMainDialogId,
  kTiergrowCopiesItem = 4,
  kTiergrowScaleXItem = 5,
  kTiergrowScaleYItem = 6,
  kTiergrowShiftXItem = 7,
  kTiergrowShiftYItem = 8,
  kTiergrowLayersItem = 9,
  kTiergrowUseOriginalItem = 10,
  kTiergrowCopiesSlider = 200,  // sliders 200 to 205 beside items 4 to 9
  kTiergrowScaleXSlider = 201,
  kTiergrowScaleYSlider = 202,
  kTiergrowShiftXSlider = 203,
  kTiergrowShiftYSlider = 204,
  kTiergrowLayersSlider = 205,
  kTiergrowScalingList = 31,
  kTiergrowScaleXList = 32,
  kTiergrowScaleYList = 33,
  kTiergrowShiftXList = 34,
  kTiergrowShiftYList = 35,
  kTiergrowLayerList = 36,
};

enum : int32_t {
  kTiergrowPoints = 24,
  kTiergrowScaleRules = 14,
  kTiergrowShiftRules = 16,
};

// Tiergrow's copy of the Fill/Stroke Options dialog has its own resource id.
inline constexpr int32_t kTiergrowFillDialogId = 16150;
inline constexpr FillStrokePreset kTiergrowFillStroke = {
    "Tiergrow Fill", kTiergrowFillDialogId, kTiergrowLists, {{11, 37, 12}, {20, 38, 21}, {29, 39, 30}, kOKItem}, 0};
