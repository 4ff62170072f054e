// Replicor's earlier edition: a grid of copies of each selected path
// (columns of heads, each with a stack of copies), repeated in passes, where
// every changing measure is a BounceRow that walks from copy to copy and
// bounces between its limits, and colours are scaled from the first copy's.
// One dialog, no sub-dialogs.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// The eight rows of one direction, in dialog order. Distance and nudge in
// points, the turn in degrees, the rest multiplicative percent rows.
struct EarlyReplicorRows {
  BounceRow distance;
  BounceRow scaleV;
  BounceRow scaleH;
  BounceRow nudge;
  BounceRow rotate;
  BounceRow fill;
  BounceRow line;
  BounceRow weight;
};
static_assert(sizeof(EarlyReplicorRows) == 32 * 4, "flat 32-bit layout");

enum : int32_t { kEarlyReplicorSpares = 6 };

// Kept by the host between uses.
struct EarlyReplicorParameters {
  EarlyReplicorRows vertical;    // each copy of a column
  EarlyReplicorRows horizontal;  // each column's head
  Real rotateCentreX;  // points
  Real rotateCentreY;
  Real multiShiftX;    // points added per pass
  Real multiShiftY;
  Real randomAngle;    // degrees
  int32_t vCopiesSlider;
  int32_t hCopiesSlider;
  IntBounceRow vSkip;
  IntBounceRow vCreate;
  IntBounceRow hSkip;
  IntBounceRow hCreate;
  IntBounceRow copiesPerLayer;  // 0: no layers
  int32_t pathNumber;           // 1-based, the centre of "Rotate Around"
  int32_t passCountSlider;
  int32_t vCopies;  // copies per column, the head included
  int32_t hCopies;  // columns
  int32_t passCount;
  int32_t channel[4];  // which colour components the fill and line rows scale
  int32_t randomFill;
  int32_t randomScale;
  // Two flags the dialog has no items for: they keep the values they have.
  int32_t unusedFlags[2];
  int32_t rotateObject;
  int32_t rotateAround;
  int32_t rotateCentre;
  int32_t deleteOriginal;
  int32_t previewOn;
  int32_t flip180;
  int32_t scaleSelect;  // scale about the moved selection centre
  int32_t finalRun;
  int32_t previewCurrent;
  int32_t spare[kEarlyReplicorSpares];
};
static_assert(sizeof(EarlyReplicorParameters) == 119 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, horizontal) == 32 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, rotateCentreX) == 64 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, randomAngle) == 68 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, vSkip) == 71 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, copiesPerLayer) == 87 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, pathNumber) == 91 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, vCopies) == 93 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, channel) == 96 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, unusedFlags) == 102 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, rotateObject) == 104 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, previewOn) == 108 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, finalRun) == 111 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyReplicorParameters, previewCurrent) == 112 * 4, "flat 32-bit layout");

// Rows of a direction, in order, and the columns of a row.
enum : int32_t {
  kEarlyDistanceRow = 0,
  kEarlyScaleVRow,
  kEarlyScaleHRow,
  kEarlyNudgeRow,
  kEarlyRotateRow,
  kEarlyFillRow,
  kEarlyLineRow,
  kEarlyWeightRow,
  kEarlyRowsPerDirection
};
enum : int32_t {
  kEarlyStepColumn = 0,  // "Uniform"
  kEarlyStartColumn = 1,
  kEarlyMinimumColumn = 2,
  kEarlyMaximumColumn = 3
};

// Dialog items. A row's four items are step, start, minimum, maximum from
// its first item.
enum : int32_t {
  kReplicor1Dialog = kMainDialogId,
  kRep1PreviewItem = 3,
  kRep1VCopiesItem = 4,
  kRep1HCopiesItem = 5,
  kRep1PassCountItem = 6,
  kRep1VerticalFirstItem = 7,
  kRep1VSkipItem = 39,
  kRep1VCreateItem = 43,
  kRep1HorizontalFirstItem = 47,
  kRep1HSkipItem = 79,
  kRep1HCreateItem = 83,
  kRep1LayersItem = 87,
  kRep1MultiShiftXItem = 91,
  kRep1MultiShiftYItem = 92,
  kRep1RandomAngleItem = 93,
  kRep1Flip180Item = 94,
  kRep1DeleteOriginalItem = 95,
  kRep1RotateObjectItem = 96,
  kRep1RotateAroundItem = 97,
  kRep1PathNumberItem = 98,
  kRep1RotateCentreItem = 99,
  kRep1RotateCentreXItem = 100,
  kRep1RotateCentreYItem = 101,
  kRep1Channel1Item = 102,  // to kRep1Channel1Item + 3
  kRep1RandomFillItem = 106,
  kRep1RandomScaleItem = 107,
  kRep1ScaleSelectItem = 108,
  kRep1VCopiesSliderItem = 300,
  kRep1HCopiesSliderItem = 301,
  kRep1PassCountSliderItem = 302,
};

// The item of a direction's row and column (first: kRep1VerticalFirstItem or
// kRep1HorizontalFirstItem).
constexpr int32_t Replicor1RowItem(int32_t first, int32_t row, int32_t column) {
  return first + 4 * row + column;
}
