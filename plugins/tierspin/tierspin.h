// Tierspin: for every selected path a series of copies, each turned further
// about a chosen centre and pushed out along the turn by a radius and a
// shift. Built on the layer series core (series.h).
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"
#include "plugins/tierspin/series_items.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Amounts as entered: degrees and points.
struct TierspinParameters {
  int32_t previewOn;
  int32_t copyCount;
  Real angle;
  Real radius;
  Real shiftX;
  Real shiftY;
  int32_t copiesPerLayer;
  int32_t useOriginal;
  // What the slider beside each edit field shows.
  int32_t copyCountSlider;
  Real angleSlider;
  Real radiusSlider;
  Real shiftXSlider;
  Real shiftYSlider;
  int32_t copiesPerLayerSlider;
  int32_t fillOn;
  Real fillValues[8];  // cyan, magenta, yellow, black, red, green, blue, grey
  int32_t strokeOn;
  Real strokeValues[8];
  int32_t weightOn;
  Real weight;
  int32_t centreOption;
  int32_t angleOption;
  int32_t radiusOption;
  int32_t shiftXOption;
  int32_t shiftYOption;
  int32_t layerOption;
  int32_t fillMode;
  int32_t strokeMode;
  int32_t weightMode;
  int32_t previewCurrent;
  int32_t finalRun;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
};
static_assert(sizeof(TierspinParameters) == 56 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, copyCountSlider) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, fillOn) == 14 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, strokeOn) == 23 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, weight) == 33 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, centreOption) == 34 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, layerOption) == 39 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, fillMode) == 40 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, previewCurrent) == 43 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, finalRun) == 44 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, pluginRef) == 45 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, mainDialogBounds) == 46 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, fillDialogBounds) == 50 * 4, "flat 32-bit layout");
static_assert(offsetof(TierspinParameters, mainBoundsSaved) == 54 * 4, "flat 32-bit layout");

// The main dialog 16100 and its items.
enum : int32_t {
  kTierspinDialog = kMainDialogId,
  kTierspinCopiesItem = 4,
  kTierspinAngleItem = 5,
  kTierspinRadiusItem = 6,
  kTierspinShiftXItem = 7,
  kTierspinShiftYItem = 8,
  kTierspinLayersItem = 9,
  kTierspinUseOriginalItem = 10,
  kTierspinCopiesSlider = 200,  // sliders 200 to 205 beside items 4 to 9
  kTierspinAngleSlider = 201,
  kTierspinRadiusSlider = 202,
  kTierspinShiftXSlider = 203,
  kTierspinShiftYSlider = 204,
  kTierspinLayersSlider = 205,
  kTierspinCentreList = 31,
  kTierspinAngleList = 32,
  kTierspinRadiusList = 33,
  kTierspinShiftXList = 34,
  kTierspinShiftYList = 35,
  kTierspinLayerList = 36,
};

// The list lengths.
enum : int32_t {
  kTierspinCentres = 14,
  kTierspinAngleOptions = 17,
  kTierspinContributions = 15,
};

// Tierspin's copy of the Fill/Stroke Options dialog.
inline constexpr FillStrokePreset kTierspinFillStroke = {
    "TierspinFill", kFillDialogId, kTierspinLists, {{11, 37, 12}, {20, 38, 21}, {29, 39, 30}, kOKItem}, 0};
