// Tiershift: for every selected path a series of copies, each moved by an
// offset that grows along the series and is laid out by a chosen pattern.
// Built on the layer series core (plugins/tierspin/series.h).
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"
#include "plugins/tierspin/series_items.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Shifts in points.
struct TiershiftParameters {
  int32_t previewOn;
  int32_t copyCount;
  Real shiftX;
  Real shiftY;
  int32_t copiesPerLayer;
  int32_t useOriginal;
  // What the slider beside each edit field shows.
  int32_t copyCountSlider;
  Real shiftXSlider;
  Real shiftYSlider;
  int32_t copiesPerLayerSlider;
  int32_t fillOn;
  Real fillValues[8];  // cyan, magenta, yellow, black, red, green, blue, grey
  int32_t strokeOn;
  Real strokeValues[8];
  int32_t weightOn;
  Real weight;
  int32_t shiftOption;
  int32_t layerOption;
  int32_t shiftVariant;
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
static_assert(sizeof(TiershiftParameters) == 49 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, copyCountSlider) == 6 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, fillOn) == 10 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, strokeOn) == 19 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, weight) == 29 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, shiftOption) == 30 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, shiftVariant) == 32 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, previewCurrent) == 36 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, pluginRef) == 38 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, mainDialogBounds) == 39 * 4, "flat 32-bit layout");
static_assert(offsetof(TiershiftParameters, fillBoundsSaved) == 48 * 4, "flat 32-bit layout");

// The main dialog 16100 and its items.
enum : int32_t {
  kTiershiftDialog = kMainDialogId,
  kTiershiftCopiesItem = 4,
  kTiershiftShiftXItem = 5,
  kTiershiftShiftYItem = 6,
  kTiershiftLayersItem = 7,
  kTiershiftUseOriginalItem = 8,
  kTiershiftCopiesSlider = 200,  // sliders 200 to 203 beside items 4 to 7
  kTiershiftShiftXSlider = 201,
  kTiershiftShiftYSlider = 202,
  kTiershiftLayersSlider = 203,
  kTiershiftPatternList = 29,
  kTiershiftLayerList = 30,
  kTiershiftVariantList = 31,
};

enum : int32_t {
  kTiershiftPatterns = 30,
  kTiershiftVariants = 19,
};

inline constexpr FillStrokePreset kTiershiftFillStroke = {
    "Tiershift Fill", kFillDialogId, kTiershiftLists, {{9, 32, 10}, {18, 33, 19}, {27, 34, 28}, kOKItem}, 0};
