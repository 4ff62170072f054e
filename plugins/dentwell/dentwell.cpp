/*
 * Declares the Dentwell filter as data for the dialog framework: list texts, default values, the
 * main dialog, the "Points Inset Options" sub-dialog, the fill/stroke dialog, buttons, and the
 * filter and plugin records. Each spec reaches its DentwellParameters field by byte offset (AT),
 * and with kStoreOnChange each change is written into the host-kept block. Previews in all three
 * dialogs run RunFilterWork, and the filter hands the selection to DentwellWork. WriteDefaults
 * starts a block from zero, while Reset rewrites only the edited values through
 * WriteValueDefaults.
 */
#include "plugins/dentwell/dentwell.h"

#include <stddef.h>

#include "framework/copyseries.h"
#include "framework/fillstroke_dialog.h"
#include "framework/filter.h"
#include "plugins/dentwell/dentwell_run.h"
#include "plugins/fillstroke_presets.h"

// Array index equals the list entry's value, so the order must match the scaling enum in
// dentwell.h; the list stores the chosen index in scalingMode.
const char* const kDentwellScalingEntries[kScalingModes] = {
    " Even Scaling",
    " Accumulative Scaling",
    " Half Scaled",
    " Draggggg",
    " Increase Change By 1%",
    " Maximum Scale 50% Original",
    " Random Scaling",
};

// Sized by kInsetModes, so listing more than fifteen texts fails to compile; order must match the
// inset enum, whose value lands in insetMode.
const char* const kDentwellInsetEntries[kInsetModes] = {
    " Basic Points Inset",
    " Alternate Pts Inset",
    " Angle Change",
    " Flip Around",
    " Inset To Random < Entered",
    " Slight Randomised Radial",
    " Five By Five",
    " Random-oid",
    " Alternate Points",
    " Points Increase",
    " Third Point",
    " Double Or Half Point",
    " Fourway",
    " Alternate Points (Path Shift)",
    " Third Way",
};

namespace {

// The field's byte offset in the block, as the int32_t every spec below takes; it stays right only
// while the layout pinned by the static_asserts in dentwell.h holds.
#define AT(field) static_cast<int32_t>(offsetof(DentwellParameters, field))

// ---- Defaults ----------------------------------------------------------

// Every value the dialogs edit; the run state, pluginRef and the remembered
// rectangles are left as they are.
void WriteValueDefaults(DentwellParameters* b) {
  b->previewOn = 1;
  b->copyCount = 10;
  b->scalingMode = kEvenScaling;
  b->changeX = b->changeY = 3.0f;
  b->skip = 0;
  b->create = 1;
  b->shiftX = b->shiftY = 0.0f;
  b->rotateAround = kDentwellAroundOwnCentre;
  b->angleTenths = 0.0f;
  b->pathNumber = 1;
  b->centreX = b->centreY = 200.0f;
  b->alternateFlip = 0;
  b->copiesPerLayer = 0;
  b->insetAmount = 0.0f;
  b->insetMode = kBasicPointsInset;
  FillStrokeOptions& fs = b->fillStroke;
  // Value-initialises every fill/stroke option before the modes and colours are set, so options
  // not named here start at zero.
  fs = FillStrokeOptions{};
  fs.fillMode = fs.strokeMode = fs.weightMode = 1;
  // Walks kColourValueCount Reals from fillCyan and from strokeCyan, so each colour group must lie
  // next to each other inside FillStrokeOptions.
  Real* fill = &fs.fillCyan;
  Real* stroke = &fs.strokeCyan;
  for (int32_t k = 0; k < kColourValueCount; ++k) fill[k] = stroke[k] = 1.0f;
  fs.weight = 0.0f;
}

void WriteDefaults(void* raw) {
  DentwellParameters* b = static_cast<DentwellParameters*>(raw);
  *b = DentwellParameters{};
  WriteValueDefaults(b);
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

// The fill/stroke dialog edits the fillStroke block in place and keeps its own place in
// fillDialogBounds/fillBoundsSaved, apart from the main dialog's.
constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kDentwellFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// An edit field and the slider beside it, both showing the same block field.
constexpr FieldSpec RealBox(int32_t item, int32_t slider, int32_t offset, Real lo, Real hi) {
  // The edit field carries the block value and the slider that mirrors it.
  return RealField(item, offset, lo, hi).PairedWith(slider);
}
constexpr FieldSpec RealTrack(int32_t slider, int32_t item, int32_t offset, Real lo, Real hi) {
  // The slider half is NotStored, so the block field is written through its paired edit field, and
  // both must give the same range.
  return RealSlider(slider, offset, lo, hi).PairedWith(item).NotStored().Steps(kUnitSmallStep);
}
constexpr FieldSpec IntBox(int32_t item, int32_t slider, int32_t offset, int32_t lo, int32_t hi) {
  return IntField(item, offset, lo, hi).PairedWith(slider);
}
constexpr FieldSpec IntTrack(int32_t slider, int32_t item, int32_t offset, int32_t lo, int32_t hi) {
  return IntSlider(slider, offset, lo, hi).PairedWith(item).NotStored().Steps(kUnitSmallStep);
}

// The "Points Inset Options" sub-dialog: the inset amount with its slider and
// the inset rule. Every change stores, previews and remembers the place.
const FieldSpec kInsetFields[] = {
    RealBox(kDentwellInsetItem, kDentwellInsetSlider, AT(insetAmount), -50, 50),
    RealTrack(kDentwellInsetSlider, kDentwellInsetItem, AT(insetAmount), -50, 50),
    PopupList(kDentwellInsetList, AT(insetMode), kDentwellInsetEntries),
};

// Keeps its own rectangle in insetDialogBounds/insetBoundsSaved, so moving it does not move the
// main dialog.
constexpr DialogSpec kInsetDialog =
    Dialog("Pts Dialog", kDentwellInsetDialog, kStoreOnChange)
        .Fields(kInsetFields)
        .Layout(kRunState.Bounds(AT(insetDialogBounds), AT(insetBoundsSaved)))
        .Preview(0, RunFilterWork)
        .Focus(kDentwellInsetItem)
        .RemembersPlace();

// Entry texts and count come from the shared table, and the value stored in rotateAround is the
// chosen entry's id.
const RotationCentreList& kCentres = kRotationCentreLists[kDentwellCentreList];

// Ranges as entered: copies 1 to 60, skip and create 0 to 20, angle -50 to 50 tenths (±5°), centre
// 0 to 1000 points; the copies-per-layer field alone has no slider.
const FieldSpec kFields[] = {
    IntBox(kDentwellCopiesItem, kDentwellCopiesSlider, AT(copyCount), 1, 60),
    IntTrack(kDentwellCopiesSlider, kDentwellCopiesItem, AT(copyCount), 1, 60),
    PopupList(kDentwellScalingList, AT(scalingMode), kDentwellScalingEntries),
    RealBox(kDentwellChangeXItem, kDentwellChangeXSlider, AT(changeX), -30, 30),
    RealTrack(kDentwellChangeXSlider, kDentwellChangeXItem, AT(changeX), -30, 30),
    RealBox(kDentwellChangeYItem, kDentwellChangeYSlider, AT(changeY), -30, 30),
    RealTrack(kDentwellChangeYSlider, kDentwellChangeYItem, AT(changeY), -30, 30),
    IntBox(kDentwellSkipItem, kDentwellSkipSlider, AT(skip), 0, 20),
    IntTrack(kDentwellSkipSlider, kDentwellSkipItem, AT(skip), 0, 20),
    IntBox(kDentwellCreateItem, kDentwellCreateSlider, AT(create), 0, 20),
    IntTrack(kDentwellCreateSlider, kDentwellCreateItem, AT(create), 0, 20),
    RealBox(kDentwellShiftXItem, kDentwellShiftXSlider, AT(shiftX), -100, 100),
    RealTrack(kDentwellShiftXSlider, kDentwellShiftXItem, AT(shiftX), -100, 100),
    RealBox(kDentwellShiftYItem, kDentwellShiftYSlider, AT(shiftY), -100, 100),
    RealTrack(kDentwellShiftYSlider, kDentwellShiftYItem, AT(shiftY), -100, 100),
    PopupList(kDentwellRotateList, AT(rotateAround), kCentres.entries.texts, kCentres.entries.count),
    RealBox(kDentwellAngleItem, kDentwellAngleSlider, AT(angleTenths), -50, 50),
    RealTrack(kDentwellAngleSlider, kDentwellAngleItem, AT(angleTenths), -50, 50),
    IntBox(kDentwellPathItem, kDentwellPathSlider, AT(pathNumber), 1, 20),
    IntTrack(kDentwellPathSlider, kDentwellPathItem, AT(pathNumber), 1, 20),
    RealBox(kDentwellCentreXItem, kDentwellCentreXSlider, AT(centreX), 0, 1000),
    RealTrack(kDentwellCentreXSlider, kDentwellCentreXItem, AT(centreX), 0, 1000),
    RealBox(kDentwellCentreYItem, kDentwellCentreYSlider, AT(centreY), 0, 1000),
    RealTrack(kDentwellCentreYSlider, kDentwellCentreYItem, AT(centreY), 0, 1000),
    CheckBox(kDentwellFlipItem, AT(alternateFlip)),
    IntField(kDentwellLayersItem, AT(copiesPerLayer), 0, 20),
};

// Every value back to its default (the fill/stroke settings and the inset
// included) and the focus back on "Copies"; the toolkit then shows the block,
// and the renotified "Copies" stores it and previews.
void ResetValues(DialogRef dialog, void* raw) {
  DentwellParameters* b = static_cast<DentwellParameters*>(raw);
  WriteValueDefaults(b);
  b->previewCurrent = 0;
  // The focus goes back to "Copies" with its text selected, so typing replaces the value at once.
  ItemRef copies = sDialog->GetItem(dialog, kDentwellCopiesItem);
  sItem->FocusItem(copies, 1);
  sItem->SelectItemText(copies);
}
// Renotifying "Copies" after the reset stores the rewritten block and draws a fresh preview.
const int32_t kResetRenotify[] = {kDentwellCopiesItem};

const ButtonSpec kButtons[] = {
    RepreviewButton(kDentwellRandomItem),
    FillStrokeButton(kDentwellFillStrokeItem, &kFillDialog),
    SubDialogButton(kDentwellInsetButton, &kInsetDialog),
    ActionButton(kDentwellResetItem, ResetValues, kResetRenotify),
};

// "Copies" is notified as the dialog opens, which stores and draws the first
// preview.
const int32_t kNotifyOnOpen[] = {kDentwellCopiesItem};

// The main dialog: kDentwellPreviewItem toggles previews, and "Copies" takes the focus and is
// notified on open.
constexpr DialogSpec kDialog =
    Dialog("Inset", kDentwellDialog, kStoreOnChange)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kDentwellPreviewItem, RunFilterWork)
        .Focus(kDentwellCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// Compound paths, paths and path-like art. The work gets the whole list:
// the entered path number counts compound members, which the work then
// hands over to their parents itself.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// Needs a selection before running; on cancel the filter's undo comes first, then the block is
// restored.
const FilterSpec kFilter = Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kTypes, kNeedsSelectionFirst), DentwellWork);

}  // namespace

// The host keeps sizeof(DentwellParameters) bytes per use, which dentwell.h pins at 59 × 4 = 236.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Dentwell Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(DentwellParameters),
    &kFilter,
};
