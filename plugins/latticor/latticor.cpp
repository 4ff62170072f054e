// Latticor's defaults, dialog and registration; the drawing is in
// latticor_run.cpp.
#include "plugins/latticor/latticor.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/latticor/latticor_run.h"

namespace {

// Packs the four values in the order step, start, minimum, maximum, the same order as the dialog
// columns.
BounceRow Row(Real step, Real start, Real minimum, Real maximum) {
  return BounceRow{step, start, minimum, maximum};
}

IntBounceRow IntRow(int32_t step, int32_t start, int32_t minimum, int32_t maximum) {
  return IntBounceRow{step, start, minimum, maximum};
}

// Both bar sets start from these values. The fill, line and weight rows step by 100 from 100,
// while every other row has a step of 0 and keeps its start value.
BarSet DefaultBars() {
  BarSet set;
  set.distance = Row(0, 166, -1000, 1000);
  set.thickness = Row(0, 4, -1000, 1000);
  set.height = Row(0, 500, -1000, 1000);
  set.startX = Row(0, 200, -1000, 1000);
  set.startY = Row(0, 200, -1000, 1000);
  set.angle = Row(0, 0, -1000, 1000);
  set.fill = Row(100, 100, -1000, 1000);
  set.line = Row(100, 100, -1000, 1000);
  set.weight = Row(100, 100, -1000, 1000);
  return set;
}

// The create row starts at 1 with a minimum of 1, while skip and layers start at 0. There are 4
// bars each way and all four channels are on.
void WriteDefaults(void* raw) {
  LatticorParameters* block = static_cast<LatticorParameters*>(raw);
  block->vertical = DefaultBars();
  block->horizontal = DefaultBars();
  block->scaleX = Row(100, 100, -1000, 1000);
  block->scaleY = Row(100, 100, -1000, 1000);
  block->rotateCentreX = 100;
  block->rotateCentreY = 100;
  block->verticalAltThickness = 0;
  block->horizontalAltThickness = 0;
  block->verticalCount = 4;
  block->horizontalCount = 4;
  block->skip = IntRow(0, 0, 0, 200);
  block->create = IntRow(0, 1, 1, 200);
  block->layers = IntRow(0, 0, 0, 200);
  block->previewOn = 1;
  block->rotateCentre = 0;
  block->linkInterval = 0;
  for (int32_t& on : block->channelOn) on = 1;
  block->randomFill = 0;
  block->verticalSkip = 1;
  block->horizontalSkip = 1;
  block->finalRun = 0;
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(LatticorParameters, field))

// A row's four items, "Uniform", "Start", "Minumum", "Maximum"; every item
// stores the dialog and previews as the user changes it.
constexpr FieldSpec RealRowItem(int32_t firstItem, int32_t rowOffset, int32_t column) {
  // A row's four Reals lie 4 bytes apart, so column c of the row is stored at rowOffset + 4c;
  // column 2 is rowOffset + 8. The item id is firstItem + c.
  return RealField(firstItem + column, rowOffset + 4 * column, -1000, 1000).DrivesPreview();
}
constexpr FieldSpec IntRowItem(int32_t firstItem, int32_t rowOffset, int32_t column) {
  // Uses the same 4-byte stride for the int32 rows, but limits each item to -200..200.
  return IntField(firstItem + column, rowOffset + 4 * column, -200, 200).DrivesPreview();
}

// Expands to the four FieldSpecs of one row, one for each column.
#define REAL_ROW(item, row)                                                               \
  RealRowItem(item, AT(row), kLatStepColumn), RealRowItem(item, AT(row), kLatStartColumn), \
      RealRowItem(item, AT(row), kLatMinimumColumn),                                       \
      RealRowItem(item, AT(row), kLatMaximumColumn)
#define INT_ROW(item, row)                                                              \
  IntRowItem(item, AT(row), kLatStepColumn), IntRowItem(item, AT(row), kLatStartColumn), \
      IntRowItem(item, AT(row), kLatMinimumColumn), IntRowItem(item, AT(row), kLatMaximumColumn)
// Expands to nine rows for one bar set. LatticorRowItem with column 0 gives each row's first item
// id.
#define BAR_SET(first, set)                                                        \
  REAL_ROW(LatticorRowItem(first, kLatDistanceRow, 0), set.distance),              \
      REAL_ROW(LatticorRowItem(first, kLatThicknessRow, 0), set.thickness),        \
      REAL_ROW(LatticorRowItem(first, kLatHeightRow, 0), set.height),              \
      REAL_ROW(LatticorRowItem(first, kLatStartXRow, 0), set.startX),              \
      REAL_ROW(LatticorRowItem(first, kLatStartYRow, 0), set.startY),              \
      REAL_ROW(LatticorRowItem(first, kLatAngleRow, 0), set.angle),                \
      REAL_ROW(LatticorRowItem(first, kLatFillRow, 0), set.fill),                  \
      REAL_ROW(LatticorRowItem(first, kLatLineRow, 0), set.line),                  \
      REAL_ROW(LatticorRowItem(first, kLatWeightRow, 0), set.weight)

// Each slider shares its count's offset but is NotStored, so only the field writes the count; the
// pairing keeps the two showing the same value.
const FieldSpec kFields[] = {
    IntField(kLatVerticalCountItem, AT(verticalCount), 0, 200)
        .PairedWith(kLatVerticalSliderItem)
        .DrivesPreview(),
    IntSlider(kLatVerticalSliderItem, AT(verticalCount), 0, 200)
        .NotStored()
        .PairedWith(kLatVerticalCountItem)
        .Steps(kUnitSmallStep)
        .DrivesPreview(),
    IntField(kLatHorizontalCountItem, AT(horizontalCount), 0, 200)
        .PairedWith(kLatHorizontalSliderItem)
        .DrivesPreview(),
    IntSlider(kLatHorizontalSliderItem, AT(horizontalCount), 0, 200)
        .NotStored()
        .PairedWith(kLatHorizontalCountItem)
        .Steps(kUnitSmallStep)
        .DrivesPreview(),
    BAR_SET(kLatVerticalFirstItem, vertical),
    BAR_SET(kLatHorizontalFirstItem, horizontal),
    INT_ROW(kLatSkipItem, skip),
    INT_ROW(kLatCreateItem, create),
    INT_ROW(kLatLayersItem, layers),
    REAL_ROW(kLatScaleXItem, scaleX),
    REAL_ROW(kLatScaleYItem, scaleY),
    RealField(kLatRotateCentreXItem, AT(rotateCentreX), -1000, 1000).DrivesPreview(),
    RealField(kLatRotateCentreYItem, AT(rotateCentreY), -1000, 1000).DrivesPreview(),
    RealField(kLatVerticalAltItem, AT(verticalAltThickness), -1000, 1000).DrivesPreview(),
    RealField(kLatHorizontalAltItem, AT(horizontalAltThickness), -1000, 1000).DrivesPreview(),
    CheckBox(kLatticorPreviewItem, AT(previewOn)).DrivesPreview(),
    CheckBox(kLatRotateCentreItem, AT(rotateCentre)).DrivesPreview(),
    CheckBox(kLatLinkIntervalItem, AT(linkInterval)).DrivesPreview(),
    CheckBox(kLatChannel1Item, AT(channelOn[0])).DrivesPreview(),
    CheckBox(kLatChannel1Item + 1, AT(channelOn[1])).DrivesPreview(),
    CheckBox(kLatChannel1Item + 2, AT(channelOn[2])).DrivesPreview(),
    CheckBox(kLatChannel1Item + 3, AT(channelOn[3])).DrivesPreview(),
    CheckBox(kLatRandomFillItem, AT(randomFill)).DrivesPreview(),
    CheckBox(kLatVerticalSkipItem, AT(verticalSkip)).DrivesPreview(),
    CheckBox(kLatHorizontalSkipItem, AT(horizontalSkip)).DrivesPreview(),
};

#undef BAR_SET
#undef REAL_ROW
#undef INT_ROW

// Sent to the first field as the dialog opens, so that the preview is drawn
// at once when it is on. The dialog's place is not remembered.
const int32_t kNotifyOnOpen[] = {kLatVerticalCountItem};

// Values are stored on OK, and the preview item runs the filter's work.
constexpr DialogSpec kDialog =
    Dialog("Latticor", kLatticorDialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kLatticorPreviewItem, RunFilterWork)
        .Focus(kLatVerticalCountItem)
        .NotifyOnOpen(kNotifyOnOpen);

// NoSelection lets Latticor run with nothing selected, unlike Hubtug's selection gate.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), LatticorWork);

}  // namespace

// The host keeps sizeof(LatticorParameters) bytes for the block that WriteDefaults fills.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Latticor",
    kFixedForm,
    " Corvane Kit 1",
    " Latticor...",
    kMenuCodesB,
    0,
    kMatchingRow | kTagRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(LatticorParameters),
    &kFilter,
};
