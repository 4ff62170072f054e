// Spikewheel's defaults, dialog and registration; the work is in
// spikewheel_run.cpp.
#include "plugins/spikewheel/spikewheel.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/spikewheel/spikewheel_run.h"

namespace {

// Builds a row in the dialog's column order: step ("Uniform"), start, minimum, maximum.
BounceRow Row(Real step, Real start, Real minimum, Real maximum) {
  return BounceRow{step, start, minimum, maximum};
}

// The integer counterpart of Row, used for the skip/create rows.
IntBounceRow IntRow(int32_t step, int32_t start, int32_t minimum, int32_t maximum) {
  return IntBounceRow{step, start, minimum, maximum};
}

// Fills every member of a fresh block; the filter calls it through kFilter.
void WriteDefaults(void* raw) {
  SpikewheelParameters* block = static_cast<SpikewheelParameters*>(raw);
  // The angle row's minimum 0 lies below what its field takes (0.01): the
  // dialog shows and stores 0.01, so no run ever steps with 0.
  block->innerAngle = Row(0, 10, 0, 1000);
  // The default star zig-zags between radius 40 and radius 120 about the centre (100, 100), with
  // no nudges.
  block->innerDistance = Row(0, 40, -1000, 1000);
  block->innerCentreX = Row(0, 100, -1000, 1000);
  block->innerCentreY = Row(0, 100, -1000, 1000);
  block->innerNudgeV = Row(0, 0, -1000, 1000);
  block->innerNudgeH = Row(0, 0, -1000, 1000);
  // The outer point starts 5 degrees past the inner one; unlike the inner angle row, its limits
  // reach -1000.
  block->outerAngle = Row(0, 5, -1000, 1000);
  block->outerDistance = Row(0, 120, -1000, 1000);
  block->outerCentreX = Row(0, 100, -1000, 1000);
  block->outerCentreY = Row(0, 100, -1000, 1000);
  block->outerNudgeV = Row(0, 0, -1000, 1000);
  block->outerNudgeH = Row(0, 0, -1000, 1000);
  block->bloatRadius = 0;
  block->bloatPercent = 0;
  block->randomBloat = 0;
  block->twirlAngle = 0;
  // A maxAngle of 360 walks once round the centre.
  block->maxAngle = 360;
  block->innerPercent = 0;
  block->innerNudge = 0;
  block->innerAlternate = 0;
  block->outerPercent = 0;
  block->outerNudge = 0;
  block->outerAlternate = 0;
  // Skip 0 and create 1 make every group with no gaps; create's minimum of 1 keeps a run from
  // making nothing.
  block->innerSkip = IntRow(0, 0, 0, 200);
  block->innerCreate = IntRow(0, 1, 1, 200);
  block->outerSkip = IntRow(0, 0, 0, 200);
  block->outerCreate = IntRow(0, 1, 1, 200);
  // No points removed, preview on and the path closed.
  block->removePoints = 0;
  block->previewOn = 1;
  block->innerAlternateNudge = 0;
  block->outerAlternateNudge = 0;
  block->closedPath = 1;
  block->newLayer = 0;
  block->randomFill = 0;
  block->finalRun = 0;
  // Zeroed and marked not valid until KeepDialogPlace stores the dialog's place.
  block->dialogBounds = IntRect{0, 0, 0, 0};
  block->dialogBoundsValid = 0;
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(SpikewheelParameters, field))

// The four items of a row, "Uniform", "Start", "Minimum", "Maximum".
#define REAL_ROW(item, row, low, high)                                                     \
  RealField((item) + kSpikeStepColumn, AT(row.step), low, high).DrivesPreview(),           \
      RealField((item) + kSpikeStartColumn, AT(row.start), low, high).DrivesPreview(),     \
      RealField((item) + kSpikeMinimumColumn, AT(row.minimum), low, high).DrivesPreview(), \
      RealField((item) + kSpikeMaximumColumn, AT(row.maximum), low, high).DrivesPreview()
// Like REAL_ROW with integer items; each item here accepts -200 to 200.
#define INT_ROW(item, row, low, high)                                                     \
  IntField((item) + kSpikeStepColumn, AT(row.step), low, high).DrivesPreview(),           \
      IntField((item) + kSpikeStartColumn, AT(row.start), low, high).DrivesPreview(),     \
      IntField((item) + kSpikeMinimumColumn, AT(row.minimum), low, high).DrivesPreview(), \
      IntField((item) + kSpikeMaximumColumn, AT(row.maximum), low, high).DrivesPreview()

// Every item stores the dialog and previews as the user changes it.
const FieldSpec kFields[] = {
    RealField(kSpikeInnerAngleItem + kSpikeStepColumn, AT(innerAngle.step), 0, 1000)
        .DrivesPreview(),
    RealField(kSpikeInnerAngleItem + kSpikeStartColumn, AT(innerAngle.start), 0.01f, 1000)
        .DrivesPreview(),
    RealField(kSpikeInnerAngleItem + kSpikeMinimumColumn, AT(innerAngle.minimum), 0.01f, 1000)
        .DrivesPreview(),
    RealField(kSpikeInnerAngleItem + kSpikeMaximumColumn, AT(innerAngle.maximum), 0.01f, 1000)
        .DrivesPreview(),
    REAL_ROW(kSpikeInnerDistanceItem, innerDistance, -1000, 1000),
    REAL_ROW(kSpikeInnerCentreXItem, innerCentreX, -1000, 1000),
    REAL_ROW(kSpikeInnerCentreYItem, innerCentreY, -1000, 1000),
    REAL_ROW(kSpikeInnerNudgeVItem, innerNudgeV, -1000, 1000),
    REAL_ROW(kSpikeInnerNudgeHItem, innerNudgeH, -1000, 1000),
    INT_ROW(kSpikeInnerSkipItem, innerSkip, -200, 200),
    INT_ROW(kSpikeInnerCreateItem, innerCreate, -200, 200),
    REAL_ROW(kSpikeOuterAngleItem, outerAngle, -1000, 1000),
    REAL_ROW(kSpikeOuterDistanceItem, outerDistance, -1000, 1000),
    REAL_ROW(kSpikeOuterCentreXItem, outerCentreX, -1000, 1000),
    REAL_ROW(kSpikeOuterCentreYItem, outerCentreY, -1000, 1000),
    REAL_ROW(kSpikeOuterNudgeVItem, outerNudgeV, -1000, 1000),
    REAL_ROW(kSpikeOuterNudgeHItem, outerNudgeH, -1000, 1000),
    INT_ROW(kSpikeOuterSkipItem, outerSkip, -200, 200),
    INT_ROW(kSpikeOuterCreateItem, outerCreate, -200, 200),
    RealField(kSpikeBloatRadiusItem, AT(bloatRadius), -1000, 1000).DrivesPreview(),
    RealField(kSpikeBloatPercentItem, AT(bloatPercent), -1000, 1000).DrivesPreview(),
    RealField(kSpikeRandomBloatItem, AT(randomBloat), -1000, 1000).DrivesPreview(),
    RealField(kSpikeTwirlAngleItem, AT(twirlAngle), -1000, 1000).DrivesPreview(),
    RealField(kSpikeMaxAngleItem, AT(maxAngle), -1000, 1000).DrivesPreview(),
    IntField(kSpikeRemovePointsItem, AT(removePoints), 0, 200).DrivesPreview(),
    RealField(kSpikeInnerPercentItem, AT(innerPercent), -1000, 1000).DrivesPreview(),
    RealField(kSpikeInnerNudgeItem, AT(innerNudge), -1000, 1000).DrivesPreview(),
    RealField(kSpikeInnerAlternateItem, AT(innerAlternate), -1000, 1000).DrivesPreview(),
    RealField(kSpikeOuterPercentItem, AT(outerPercent), -1000, 1000).DrivesPreview(),
    RealField(kSpikeOuterNudgeItem, AT(outerNudge), -1000, 1000).DrivesPreview(),
    RealField(kSpikeOuterAlternateItem, AT(outerAlternate), -1000, 1000).DrivesPreview(),
    CheckBox(kSpikewheelPreviewItem, AT(previewOn)).DrivesPreview(),
    CheckBox(kSpikeInnerAlternateNudgeItem, AT(innerAlternateNudge)).DrivesPreview(),
    CheckBox(kSpikeOuterAlternateNudgeItem, AT(outerAlternateNudge)).DrivesPreview(),
    CheckBox(kSpikeClosedPathItem, AT(closedPath)).DrivesPreview(),
    CheckBox(kSpikeNewLayerItem, AT(newLayer)).DrivesPreview(),
    CheckBox(kSpikeRandomFillItem, AT(randomFill)).DrivesPreview(),
};

#undef REAL_ROW
#undef INT_ROW

// Stored with the values on OK and on every change that previews. The
// dialog is never placed from it: the host places it each time.
void KeepDialogPlace(DialogRef dialog, void* raw) {
  // The host's bounds are read into a zeroed rectangle, then copied into the block with the valid
  // flag set to 1.
  SpikewheelParameters* block = static_cast<SpikewheelParameters*>(raw);
  IntRect rect = {0, 0, 0, 0};
  sDialog->GetDialogBounds(dialog, &rect);
  block->dialogBounds = rect;
  block->dialogBoundsValid = 1;
}

// Sent to the first field as the dialog opens, so that the preview is drawn
// at once when it is on.
const int32_t kNotifyOnOpen[] = {kSpikeInnerAngleItem};

// Stores only on OK; the preview item reruns the work through RunFilterWork, and each store then
// records the place through KeepDialogPlace.
constexpr DialogSpec kDialog =
    Dialog("Spikewheel", kSpikewheelDialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kSpikewheelPreviewItem, RunFilterWork)
        .AfterStore(KeepDialogPlace)
        .Focus(kSpikeInnerAngleItem)
        .NotifyOnOpen(kNotifyOnOpen);

// WriteDefaults fills a fresh block; Cancel undoes the preview and restores the block; NoSelection
// fits SpikewheelWork, which ignores the selection.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), SpikewheelWork);

}  // namespace

// Registers the filter with its " Spikewheel..." menu entry; the host keeps
// sizeof(SpikewheelParameters) bytes, 352 by the header's static_assert.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Spikewheel Filter",
    kFixedForm,
    " Corvane Kit 1",
    " Spikewheel...",
    kMenuCodesB,
    1,  // MenuItemExtra after the auto-update
    kMatchingRow | kTransformRow | kShapesRow | kTagRow | kBezierRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(SpikewheelParameters),
    &kFilter,
};
