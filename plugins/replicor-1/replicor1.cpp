// Replicor-1's defaults, dialog and registration; the grid is made in
// replicor1_run.cpp.
#include "plugins/replicor-1/replicor1.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/replicor-1/replicor1_run.h"

namespace {

// Real rows default to limits of -1000 and 1000, the same range the dialog's row fields accept.
BounceRow Row(Real step, Real start) { return BounceRow{step, start, -1000, 1000}; }

// Step 0 keeps the value at its start; the maximum of 200 sits inside the dialog's -200 to 200
// range.
IntBounceRow IntRow(int32_t start, int32_t minimum) {
  return IntBounceRow{0, start, minimum, 200};
}

EarlyReplicorRows DefaultRows() {
  EarlyReplicorRows rows;
  rows.distance = Row(0, 50);
  rows.scaleV = Row(100, 100);
  rows.scaleH = Row(100, 100);
  rows.nudge = Row(0, 0);
  rows.rotate = Row(0, 0);
  rows.fill = Row(100, 100);
  rows.line = Row(100, 100);
  rows.weight = Row(100, 100);
  return rows;
}

// Every field is written, the spare and unused ones included, so a new block holds no leftover
// values; each count and its slider copy get the same number (5, 5, 1).
void WriteDefaults(void* raw) {
  EarlyReplicorParameters* b = static_cast<EarlyReplicorParameters*>(raw);
  b->vertical = DefaultRows();
  b->horizontal = DefaultRows();
  b->rotateCentreX = 200;
  b->rotateCentreY = 200;
  b->multiShiftX = 15;
  b->multiShiftY = 15;
  b->randomAngle = 0;
  b->vCopiesSlider = 5;
  b->hCopiesSlider = 5;
  b->vSkip = IntRow(0, 0);
  b->vCreate = IntRow(1, 1);
  b->hSkip = IntRow(0, 0);
  b->hCreate = IntRow(1, 1);
  b->copiesPerLayer = IntRow(0, 0);
  b->pathNumber = 1;
  b->passCountSlider = 1;
  b->vCopies = 5;
  b->hCopies = 5;
  b->passCount = 1;
  // All four component enables are on.
  for (int32_t& on : b->channel) on = 1;
  b->randomFill = 0;
  b->randomScale = 0;
  b->unusedFlags[0] = 0;
  b->unusedFlags[1] = 0;
  b->rotateObject = 1;
  b->rotateAround = 0;
  b->rotateCentre = 0;
  b->deleteOriginal = 1;
  b->previewOn = 1;
  b->flip180 = 0;
  b->scaleSelect = 0;
  b->finalRun = 0;
  b->previewCurrent = 0;
  for (int32_t& s : b->spare) s = 0;
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(EarlyReplicorParameters, field))

// Column c maps to item + c and to byte offset rowOffset + 4c, which matches a row of four 32-bit
// values in step, start, minimum, maximum order. Example: column 2 of a row at offset 100 is the
// minimum at offset 108.
constexpr FieldSpec RealRowItem(int32_t item, int32_t rowOffset, int32_t column) {
  return RealField(item + column, rowOffset + 4 * column, -1000, 1000).DrivesPreview();
}
// The same layout for integer rows, with a range of -200 to 200.
constexpr FieldSpec IntRowItem(int32_t item, int32_t rowOffset, int32_t column) {
  return IntField(item + column, rowOffset + 4 * column, -200, 200).DrivesPreview();
}

// Expands to the four specs of one row, so the table gets one entry per column.
#define REAL_ROW(item, row)                                                       \
  RealRowItem(item, AT(row), 0), RealRowItem(item, AT(row), 1),                   \
      RealRowItem(item, AT(row), 2), RealRowItem(item, AT(row), 3)
#define INT_ROW(item, row)                                                        \
  IntRowItem(item, AT(row), 0), IntRowItem(item, AT(row), 1),                     \
      IntRowItem(item, AT(row), 2), IntRowItem(item, AT(row), 3)
// Eight rows per direction, in the order Replicor1RowItem numbers them; each row's item is worked
// out from the direction's first item and the row.
#define DIRECTION(first, rows)                                                    \
  REAL_ROW(Replicor1RowItem(first, kEarlyDistanceRow, 0), rows.distance),         \
      REAL_ROW(Replicor1RowItem(first, kEarlyScaleVRow, 0), rows.scaleV),         \
      REAL_ROW(Replicor1RowItem(first, kEarlyScaleHRow, 0), rows.scaleH),         \
      REAL_ROW(Replicor1RowItem(first, kEarlyNudgeRow, 0), rows.nudge),           \
      REAL_ROW(Replicor1RowItem(first, kEarlyRotateRow, 0), rows.rotate),         \
      REAL_ROW(Replicor1RowItem(first, kEarlyFillRow, 0), rows.fill),             \
      REAL_ROW(Replicor1RowItem(first, kEarlyLineRow, 0), rows.line),             \
      REAL_ROW(Replicor1RowItem(first, kEarlyWeightRow, 0), rows.weight)

// An edit box for a count from 1 to maximum, paired with its slider item.
constexpr FieldSpec Count(int32_t item, int32_t offset, int32_t maximum, int32_t slider) {
  return IntField(item, offset, 1, maximum).PairedWith(slider).DrivesPreview();
}
// The sliders keep copies of their counts in the block.
constexpr FieldSpec CountSlider(int32_t item, int32_t offset, int32_t maximum, int32_t edit) {
  // Uses the same 1 to maximum range as its edit box so the two stay within the same limits,
  // moving by kUnitSmallStep.
  return IntSlider(item, offset, 1, maximum)
      .PairedWith(edit)
      .Steps(kUnitSmallStep)
      .DrivesPreview();
}
// Every box in the table also redraws the preview, apart from the preview box itself, which is
// listed without this helper.
constexpr FieldSpec Box(int32_t item, int32_t offset) {
  return CheckBox(item, offset).DrivesPreview();
}
// Single real fields such as the shifts and the centre share the row fields' range of -1000 to
// 1000.
constexpr FieldSpec Real1000(int32_t item, int32_t offset) {
  return RealField(item, offset, -1000, 1000).DrivesPreview();
}

// The two flags of the block that the dialog has no items for are not in
// the table: nothing sets them up or reads them, so they keep their values.
const FieldSpec kFields[] = {
    Count(kRep1VCopiesItem, AT(vCopies), 100, kRep1VCopiesSliderItem),
    Count(kRep1HCopiesItem, AT(hCopies), 100, kRep1HCopiesSliderItem),
    Count(kRep1PassCountItem, AT(passCount), 20, kRep1PassCountSliderItem),
    CountSlider(kRep1VCopiesSliderItem, AT(vCopiesSlider), 100, kRep1VCopiesItem),
    CountSlider(kRep1HCopiesSliderItem, AT(hCopiesSlider), 100, kRep1HCopiesItem),
    CountSlider(kRep1PassCountSliderItem, AT(passCountSlider), 20, kRep1PassCountItem),
    DIRECTION(kRep1VerticalFirstItem, vertical),
    INT_ROW(kRep1VSkipItem, vSkip),
    INT_ROW(kRep1VCreateItem, vCreate),
    DIRECTION(kRep1HorizontalFirstItem, horizontal),
    INT_ROW(kRep1HSkipItem, hSkip),
    INT_ROW(kRep1HCreateItem, hCreate),
    INT_ROW(kRep1LayersItem, copiesPerLayer),
    Real1000(kRep1MultiShiftXItem, AT(multiShiftX)),
    Real1000(kRep1MultiShiftYItem, AT(multiShiftY)),
    RealField(kRep1RandomAngleItem, AT(randomAngle), -360, 360).DrivesPreview(),
    Box(kRep1Flip180Item, AT(flip180)),
    Box(kRep1DeleteOriginalItem, AT(deleteOriginal)),
    Box(kRep1RotateObjectItem, AT(rotateObject)),
    Box(kRep1RotateAroundItem, AT(rotateAround)),
    IntField(kRep1PathNumberItem, AT(pathNumber), 1, 200).DrivesPreview(),
    Box(kRep1RotateCentreItem, AT(rotateCentre)),
    Real1000(kRep1RotateCentreXItem, AT(rotateCentreX)),
    Real1000(kRep1RotateCentreYItem, AT(rotateCentreY)),
    Box(kRep1Channel1Item, AT(channel[0])),
    Box(kRep1Channel1Item + 1, AT(channel[1])),
    Box(kRep1Channel1Item + 2, AT(channel[2])),
    Box(kRep1Channel1Item + 3, AT(channel[3])),
    Box(kRep1RandomFillItem, AT(randomFill)),
    Box(kRep1RandomScaleItem, AT(randomScale)),
    Box(kRep1ScaleSelectItem, AT(scaleSelect)),
    CheckBox(kRep1PreviewItem, AT(previewOn)).DrivesPreview(),
};

#undef DIRECTION
#undef REAL_ROW
#undef INT_ROW

// Sent to the vertical count as the dialog opens, so the preview is drawn at
// once when it is on.
const int32_t kNotifyOnOpen[] = {kRep1VCopiesItem};

// Values are stored on OK. The layout names the block's final-run, preview-on and preview-current
// fields; the preview box runs RunFilterWork, and focus starts on the vertical count.
constexpr DialogSpec kDialog =
    Dialog("Corvane Replicor Plugin", kReplicor1Dialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState()
                    .FinalRun(AT(finalRun))
                    .PreviewOn(AT(previewOn))
                    .PreviewCurrent(AT(previewCurrent)))
        .Preview(kRep1PreviewItem, RunFilterWork)
        .Focus(kRep1VCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen);

// The same three kinds that EarlyPathNumberCentre fetches again when a selection entry is null.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// kMembersThroughParent goes with the null entries that EarlyPathNumberCentre handles for members
// of a selected compound path.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kMembersThroughParent), Replicor1Work);

}  // namespace

// The host keeps a block of sizeof(EarlyReplicorParameters) bytes, the block WriteDefaults fills;
// kFilter, the last entry, ties the dialog, defaults and work together.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Replicor Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(EarlyReplicorParameters),
    &kFilter,
};
