// Rulewise: draws a set of parallel bars or lines from nothing, a fixed
// interval apart, each turned about its own centre and scaled by a factor
// that compounds from one to the next, coloured by the fill/stroke engine
// and optionally made guides.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"

// Kept by the host between uses. Lengths in points, the angle in degrees,
// the scale in percent, as the dialog shows them.
struct RulewiseParameters {
  int32_t previewOn;
  int32_t lineType;   // entry id of the type list (kRectangles ...)
  int32_t direction;  // entry id of the direction list (kVertical, kHorizontal)
  int32_t totalLines;
  Real interval;      // between one element and the next
  Real thickness;
  Real length;
  Real startX;
  Real startY;
  Real angle;         // every element turns by it about its own centre
  Real scaleX;        // element i is scaled by (scaleX/100)^i about its centre
  Real scaleY;
  FillStrokeOptions fillStroke;
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
};
static_assert(sizeof(RulewiseParameters) == 48 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, totalLines) == 3 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, interval) == 4 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, scaleY) == 11 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, fillStroke) == 12 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, finalRun) == 35 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, previewCurrent) == 36 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, pluginRef) == 37 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, mainDialogBounds) == 38 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, fillDialogBounds) == 42 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, mainBoundsSaved) == 46 * 4, "flat 32-bit layout");
static_assert(offsetof(RulewiseParameters, fillBoundsSaved) == 47 * 4, "flat 32-bit layout");

// Entries of the type list.
enum : int32_t {
  kRectangles = 0,
  kLineMode = 1,
  kRectangleGuides = 2,
  kLineGuides = 3,
  kLineTypeCount = 4,
};

// Entries of the direction list: " Vertical" stacks horizontal bars
// upwards, " Horizontal" stacks vertical bars to the right.
enum : int32_t {
  kVertical = 0,
  kHorizontal = 1,
  kDirectionCount = 2,
};

// The main dialog and its items; each edit field has a slider showing the
// same block field.
enum : int32_t {
  kRulewiseDialog = kMainDialogId,
  kRulewisePreviewItem = 3,
  kLineTypeItem = 4,
  kDirectionItem = 5,
  kTotalLinesItem = 6,
  kTotalLinesSlider = 7,
  kIntervalItem = 8,
  kIntervalSlider = 9,
  kThicknessItem = 10,
  kThicknessSlider = 11,
  kLengthItem = 12,
  kLengthSlider = 13,
  kStartXItem = 14,
  kStartYItem = 15,
  kStartXSlider = 16,
  kStartYSlider = 17,
  kRulewiseAngleItem = 18,
  kRulewiseAngleSlider = 19,
  kScaleXItem = 20,
  kScaleYItem = 21,
  kScaleXSlider = 22,
  kScaleYSlider = 23,
  kRulewiseRandomItem = 24,  // stores the dialog again and previews afresh
  kRulewiseFillItem = 25,    // opens the Fill/Stroke Options dialog
  kRulewiseResetItem = 26,
};

inline constexpr int32_t kMaxLines = 60;

// Rulewise's copy of the Fill/Stroke Options dialog: "Fill", resource 16200,
// items 401 to 423, fill modes 0 to 13 (nothing is selected to average).
inline constexpr FillStrokePreset kRulewiseFillStroke = {
    "Fill", kFillDialogId, kPlainLists, kNumberedFillStrokeItems, 1};
