// Tintshake's earlier edition: moves each colour component of the selected
// paths' fills and strokes up or down by a random share of its own amount,
// only where the component's current value lies in its range, or sets the
// components at random ("Total Random").
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"

// Channel k is colour component k: cyan, magenta, yellow, black of a
// four-colour colour; red, green, blue of a three-colour one; grey is
// component 1 (index 0).
enum : int32_t { kTintshake1Channels = 4 };

// The range of channel k's current values that a run changes, percent.
struct ChannelRange {
  Real low;
  Real high;
};
static_assert(sizeof(ChannelRange) == 8, "flat 32-bit layout");

// Kept by the host between uses. Amounts and ranges are percentages,
// divided by 100 when a run uses them.
struct Tintshake1Parameters {
  Real fillAmount[kTintshake1Channels];
  Real lineAmount[kTintshake1Channels];   // the stroke's
  ChannelRange range[kTintshake1Channels];
  Real sliderValue[2 * kTintshake1Channels];  // sliders of the eight amount fields
  int32_t fillActive[kTintshake1Channels];
  int32_t lineActive[kTintshake1Channels];
  int32_t useCmyk;
  int32_t useRgb;
  int32_t useGrey;
  int32_t previewOn;
  int32_t totalRandom;
  int32_t averageAdd;
  int32_t fillOnly;    // set: fill colours are changed
  int32_t strokeOnly;  // set: stroke colours are changed
  int32_t finalRun;
  int32_t previewCurrent;
};
static_assert(offsetof(Tintshake1Parameters, lineAmount) == 4 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, range) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, sliderValue) == 16 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, fillActive) == 24 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, lineActive) == 28 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, useCmyk) == 32 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, useRgb) == 33 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, useGrey) == 34 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, previewOn) == 35 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, totalRandom) == 36 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, averageAdd) == 37 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, fillOnly) == 38 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, strokeOnly) == 39 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, finalRun) == 40 * 4, "flat 32-bit layout");
static_assert(offsetof(Tintshake1Parameters, previewCurrent) == 41 * 4, "flat 32-bit layout");
static_assert(sizeof(Tintshake1Parameters) == 42 * 4, "flat 32-bit layout");

// The main dialog and its items; channel k's items are the first item + k.
enum : int32_t {
  kTintshake1Dialog = kMainDialogId,
  kTs1PreviewItem = 3,
  kTs1FillActiveItem = 4,    // 4 to 7
  kTs1LineActiveItem = 8,    // 8 to 11
  kTs1FillAmountItem = 12,   // 12 to 15
  kTs1LineAmountItem = 16,   // 16 to 19
  kTs1RangeLowItem = 20,     // 20 to 23
  kTs1RangeHighItem = 24,    // 24 to 27
  kTs1CmykItem = 28,
  kTs1RgbItem = 29,
  kTs1GreyItem = 30,
  kTs1TotalRandomItem = 31,
  kTs1AverageAddItem = 32,
  kTs1FillOnlyItem = 33,
  kTs1StrokeOnlyItem = 34,
  kTs1RandomItem = 35,
  kTs1FillSliderItem = 60,   // 60 to 63, partners of 12 to 15
  kTs1LineSliderItem = 64,   // 64 to 67, partners of 16 to 19
};
