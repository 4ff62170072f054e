// Latticor: draws a grid of two sets of rectangular bars, one stacked
// upwards ("Vertical": each bar runs along x) and one laid out to the right
// ("Horizontal": each bar runs along y). Every measure of a bar bounces
// between limits from bar to bar. Needs no selection.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// One set of bars: nine rows in dialog order. Distances, thicknesses,
// lengths and start points in points, the angle in degrees, fill, line and
// weight in percent of the first bar's colours and stroke width.
struct BarSet {
  BounceRow distance;   // from one bar to the next
  BounceRow thickness;
  BounceRow height;     // the bar's length
  BounceRow startX;
  BounceRow startY;
  BounceRow angle;
  BounceRow fill;
  BounceRow line;
  BounceRow weight;
};
static_assert(sizeof(BarSet) == 144, "flat 32-bit layout");

// Kept by the host between uses. Rows are (step, start, minimum, maximum)
// as the columns "Uniform", "Start", "Minumum", "Maximum" show them.
struct LatticorParameters {
  BarSet vertical;
  BarSet horizontal;
  BounceRow scaleX;  // percent
  BounceRow scaleY;
  float rotateCentreX;  // points; the pivot when rotateCentre is set
  float rotateCentreY;
  float verticalAltThickness;  // points added to every other bar
  float horizontalAltThickness;
  int32_t verticalCount;
  int32_t horizontalCount;
  IntBounceRow skip;    // positions left out after each run of made bars
  IntBounceRow create;  // bars made in a run
  IntBounceRow layers;  // bars per new layer; 0: no layers
  int32_t previewOn;
  int32_t rotateCentre;
  int32_t linkInterval;  // spread the bars over the other set's length
  int32_t channelOn[4];  // which colour components the fill and line rows scale
  int32_t randomFill;
  int32_t verticalSkip;  // the skip row leaves out vertical bars
  int32_t horizontalSkip;
  int32_t finalRun;
};
static_assert(sizeof(LatticorParameters) == 109 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, horizontal) == 36 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, scaleX) == 72 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, rotateCentreX) == 80 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, verticalAltThickness) == 82 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, verticalCount) == 84 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, skip) == 86 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, layers) == 94 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, previewOn) == 98 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, channelOn) == 101 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, randomFill) == 105 * 4, "flat 32-bit layout");
static_assert(offsetof(LatticorParameters, finalRun) == 108 * 4, "flat 32-bit layout");

// Dialog items. A row's four items are step, start, minimum, maximum in
// that order from its first item; a set's nine rows follow one another.
enum : int32_t {
  kLatticorDialog = kMainDialogId,
  kLatticorPreviewItem = 3,
  kLatVerticalCountItem = 4,
  kLatHorizontalCountItem = 5,
  kLatVerticalFirstItem = 6,
  kLatHorizontalFirstItem = 42,
  kLatSkipItem = 78,
  kLatCreateItem = 82,
  kLatLayersItem = 86,
  kLatScaleXItem = 90,
  kLatScaleYItem = 94,
  kLatRotateCentreItem = 98,
  kLatRotateCentreXItem = 99,
  kLatRotateCentreYItem = 100,
  kLatLinkIntervalItem = 101,
  kLatChannel1Item = 102,  // to kLatChannel1Item + 3
  kLatRandomFillItem = 106,
  kLatVerticalAltItem = 107,
  kLatHorizontalAltItem = 108,
  kLatVerticalSkipItem = 109,
  kLatHorizontalSkipItem = 110,
  kLatVerticalSliderItem = 200,
  kLatHorizontalSliderItem = 201,
};

// Rows of a set, in order, and the columns of a row.
enum : int32_t {
  kLatDistanceRow = 0,
  kLatThicknessRow,
  kLatHeightRow,
  kLatStartXRow,
  kLatStartYRow,
  kLatAngleRow,
  kLatFillRow,
  kLatLineRow,
  kLatWeightRow,
  kLatRowsPerSet
};
enum : int32_t {
  kLatStepColumn = 0,
  kLatStartColumn = 1,
  kLatMinimumColumn = 2,
  kLatMaximumColumn = 3
};

// The item of a set's row and column (first: kLatVerticalFirstItem or
// kLatHorizontalFirstItem).
constexpr int32_t LatticorRowItem(int32_t first, int32_t row, int32_t column) {
  return first + 4 * row + column;
}
