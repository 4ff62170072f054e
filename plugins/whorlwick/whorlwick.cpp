/*
 * Sets up Whorlwick's parameter block and dialog and registers them with the host, while the
 * drawing itself is done by WhorlwickRun. WriteDefaults zeroes the block and then sets every value
 * that should not start at zero. The field table binds each dialog item to a block offset through
 * AT, and REAL_ROW and INT_ROW expand each row into its four consecutive items. Every item drives
 * the preview, which runs RunFilterWork, and each store ends with StorePlace recording where the
 * dialog is.
 */
#include "plugins/whorlwick/whorlwick.h"

#include <stddef.h>
#include <string.h>

#include "framework/filter.h"
#include "plugins/whorlwick/whorlwick_run.h"

namespace {

void WriteDefaults(void* raw) {
  WhorlwickParameters* block = static_cast<WhorlwickParameters*>(raw);
  // Zeroing covers everything not set below: the handle offsets, the alternate terms,
  // removePoints, stars, spiralArmPlus, closedPaths, finalRun and the stored bounds.
  memset(block, 0, sizeof *block);
  block->previewOn = 1;
  // WhorlwickRun refuses anything outside 2 to 20; with 4, kHalfSteps gives 45 degrees, so two
  // half-steps make 90 degrees per point and one turn every four points.
  block->pointsPerTurn = 4;
  block->spiralCount = 10;
  block->initialDistance = 0.0f;
  // 0 draws a single path; 1 draws a path per turn.
  block->pathMode = 0;
  // Rows read step, start, minimum, maximum. 100 percent becomes a factor of 1 once PercentRow
  // turns it into a fraction at the start of a run.
  block->decay = BounceRow{100, 100, -1000, 1000};
  block->starGap = BounceRow{0, 0, -1000, 1000};
  block->starNudge = BounceRow{0, 0, -1000, 1000};
  // Both centre rows start at 325 points.
  block->centreV = BounceRow{0, 325, -1000, 1000};
  block->centreH = BounceRow{0, 325, -1000, 1000};
  // The gap starts at 25 points per turn.
  block->gap = BounceRow{0, 25, -1000, 1000};
  block->nudgeV = BounceRow{0, 0, -1000, 1000};
  block->nudgeH = BounceRow{0, 0, -1000, 1000};
  block->nudgeAngle = BounceRow{0, 0, -1000, 1000};
  block->lineScale = BounceRow{100, 100, -1000, 1000};
  block->weightScale = BounceRow{100, 100, -1000, 1000};
  // All four stroke channels start on.
  for (int32_t& channel : block->strokeChannels) channel = 1;
  block->skipRow = IntBounceRow{0, 0, 0, 200};
  // Create never starts below 1, since the run counts createLeft down to zero before each hold.
  block->createRow = IntBounceRow{0, 1, 1, 200};
  block->layersRow = IntBounceRow{0, 0, 0, 200};
  block->noFill = 1;
  // The sliders start equal to their paired fields, matching pointsPerTurn and spiralCount above.
  block->pointsSlider = 4;
  block->spiralsSlider = 10;
  // No place is stored yet; StorePlace sets this to 1.
  block->dialogBoundsValid = 0;
}

// ---- Dialog ---------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(WhorlwickParameters, field))

// The four items of a row: step, start, minimum, maximum.
#define REAL_ROW(item, row)                                                      \
  RealField(item + kRowStep, AT(row.step), -1000, 1000).DrivesPreview(),       \
      RealField(item + kRowStart, AT(row.start), -1000, 1000).DrivesPreview(), \
      RealField(item + kRowMinimum, AT(row.minimum), -1000, 1000).DrivesPreview(), \
      RealField(item + kRowMaximum, AT(row.maximum), -1000, 1000).DrivesPreview()
// The integer rows take whole numbers from 0 to 200.
#define INT_ROW(item, row)                                                  \
  IntField(item + kRowStep, AT(row.step), 0, 200).DrivesPreview(),        \
      IntField(item + kRowStart, AT(row.start), 0, 200).DrivesPreview(),  \
      IntField(item + kRowMinimum, AT(row.minimum), 0, 200).DrivesPreview(), \
      IntField(item + kRowMaximum, AT(row.maximum), 0, 200).DrivesPreview()

// Every field, slider and check box stores the dialog and previews as the
// user changes it.
const FieldSpec kFields[] = {
    IntField(kPointsItem, AT(pointsPerTurn), 2, 20).PairedWith(kPointsSliderItem).DrivesPreview(),
    IntField(kSpiralsItem, AT(spiralCount), 1, 100).PairedWith(kSpiralsSliderItem).DrivesPreview(),
    RealField(kInitialDistanceItem, AT(initialDistance), -1000, 1000).DrivesPreview(),
    IntField(kModeItem, AT(pathMode), 0, 1).DrivesPreview(),
    REAL_ROW(kDecayRowItem, decay),
    REAL_ROW(kStarGapRowItem, starGap),
    REAL_ROW(kStarNudgeRowItem, starNudge),
    REAL_ROW(kCentreVRowItem, centreV),
    REAL_ROW(kCentreHRowItem, centreH),
    REAL_ROW(kGapRowItem, gap),
    REAL_ROW(kNudgeVRowItem, nudgeV),
    REAL_ROW(kNudgeHRowItem, nudgeH),
    REAL_ROW(kNudgeAngleRowItem, nudgeAngle),
    REAL_ROW(kLineRowItem, lineScale),
    REAL_ROW(kWeightRowItem, weightScale),
    INT_ROW(kSkipRowItem, skipRow),
    INT_ROW(kCreateRowItem, createRow),
    INT_ROW(kLayersRowItem, layersRow),
    RealField(kInHandleVItem, AT(inHandleV), -1000, 1000, kHostDigits).DrivesPreview(),
    RealField(kInHandleHItem, AT(inHandleH), -1000, 1000, kHostDigits).DrivesPreview(),
    RealField(kOutHandleVItem, AT(outHandleV), -1000, 1000, kHostDigits).DrivesPreview(),
    RealField(kOutHandleHItem, AT(outHandleH), -1000, 1000, kHostDigits).DrivesPreview(),
    RealField(kAltNudgeGapItem, AT(altNudgeGap), -1000, 1000, kHostDigits).DrivesPreview(),
    RealField(kAltAngleItem, AT(altAngle), -1000, 1000, kHostDigits).DrivesPreview(),
    IntField(kRemovePointsItem, AT(removePoints), 0, 200).DrivesPreview(),
    IntSlider(kPointsSliderItem, AT(pointsSlider), 2, 20)
        .PairedWith(kPointsItem).Steps(kUnitSmallStep).DrivesPreview(),
    IntSlider(kSpiralsSliderItem, AT(spiralsSlider), 1, 100)
        .PairedWith(kSpiralsItem).Steps(kUnitSmallStep).DrivesPreview(),
    CheckBox(kChannel1Item + 0, AT(strokeChannels[0])).DrivesPreview(),
    CheckBox(kChannel1Item + 1, AT(strokeChannels[1])).DrivesPreview(),
    CheckBox(kChannel1Item + 2, AT(strokeChannels[2])).DrivesPreview(),
    CheckBox(kChannel1Item + 3, AT(strokeChannels[3])).DrivesPreview(),
    CheckBox(kNoFillItem, AT(noFill)).DrivesPreview(),
    CheckBox(kStarsItem, AT(stars)).DrivesPreview(),
    CheckBox(kSpiralArmPlusItem, AT(spiralArmPlus)).DrivesPreview(),
    CheckBox(kClosedPathsItem, AT(closedPaths)).DrivesPreview(),
    CheckBox(kWhorlwickPreviewItem, AT(previewOn)).DrivesPreview(),
};
// 4 single fields, 11 real rows of 4, 3 integer rows of 4, 7 more fields, 2 sliders, 4 channel
// boxes and 5 check boxes make 78; adding an item to the dialog means changing this count.
static_assert(sizeof kFields / sizeof kFields[0] == 78, "every item of the dialog");

// Whenever the dialog is stored (OK, or a change with the preview on) its
// place is kept too. The host hands the rectangle back as four integers, so
// it is read into a rectangle of its own and copied whole into the block's.
void StorePlace(DialogRef dialog, void* raw) {
  WhorlwickParameters* block = static_cast<WhorlwickParameters*>(raw);
  IntRect rect;
  sDialog->GetDialogBounds(dialog, &rect);
  // The memcpy below relies on the rectangle and the block's four integers having the same size.
  static_assert(sizeof rect == sizeof block->dialogBounds, "a whole rectangle");
  memcpy(block->dialogBounds, &rect, sizeof rect);
  // Marks dialogBounds as holding a real place rather than the zeros of the defaults.
  block->dialogBoundsValid = 1;
}

// Sent to the first field as the dialog opens, so that the preview is drawn
// at once when it is on.
const int32_t kNotifyOnOpen[] = {kPointsItem};

// The place is stored but never restored: the host places the dialog.
constexpr DialogSpec kDialog =
    Dialog("Whorlwick", kWhorlwickDialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kWhorlwickPreviewItem, RunFilterWork)
        .AfterStore(StorePlace)
        .Focus(kPointsItem)
        .NotifyOnOpen(kNotifyOnOpen);

// WhorlwickRun ignores the selection it is handed, so none is asked for.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), WhorlwickRun);

}  // namespace

// The host keeps a block of sizeof(WhorlwickParameters) bytes, which the header's assertions hold
// at 336.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Whorlwick",
    kFixedForm,
    " Corvane Kit 1",
    " Whorlwick...",
    kMenuCodesB,
    0,
    kMatchingRow | kRandomRow | kTransformRow | kShapesRow | kTagRow | kBezierRow | kListRow |
        kEntryRow,
    nullptr,
    nullptr,
    sizeof(WhorlwickParameters),
    &kFilter,
};
