/*
 * Declares the Replicor filter around the stored ReplicorParameters block. It supplies the default
 * values, a Reset action, a main dialog and four sub-dialogs built from field tables, and the
 * filter and plug-in records that tie them to the selection and to ReplicorGenerator. Every dialog
 * stores on change through the same run-state layout, remembers its own place, and previews
 * through RunFilterWork, so edits in any open dialog reach the block at once. The main dialog's
 * buttons open the fill/stroke, skip/create, rotate and multi-pass sub-dialogs, preview again, or
 * reset.
 */
#include "plugins/replicor/replicor.h"

#include <stddef.h>

#include "framework/filter.h"
#include "framework/fillstroke_dialog.h"
#include "framework/skipcreate_dialog.h"
#include "plugins/fillstroke_presets.h"
#include "plugins/replicor/replicor_run.h"
#include "plugins/skipcreate_presets.h"

namespace {

// A field's byte offset in the block, as the int32_t the field specs and layouts take.
#define AT(field) static_cast<int32_t>(offsetof(ReplicorParameters, field))

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  // Value-initialising first clears every field, run state and saved places included, so only the
  // non-zero defaults need writing.
  ReplicorParameters* b = static_cast<ReplicorParameters*>(raw);
  *b = ReplicorParameters{};
  b->previewOn = 1;
  b->vCopies = 5;
  b->vInterval = 50.0f;
  b->hCopies = 5;
  b->hInterval = 50.0f;
  b->deleteOriginal = 1;
  b->vCreate = 1;
  b->hCreate = 1;
  b->passCount = 1;
  b->passRadius = 15.0f;
  b->passFill = 100.0f;
  b->pathNumber = 1;
  FillStrokeOptions& f = b->fillStroke;
  // Both modes start at 1, and all sixteen fill and stroke component values start at 1.0.
  f.fillMode = f.strokeMode = 1;
  f.fillCyan = f.fillMagenta = f.fillYellow = f.fillBlack = 1.0f;
  f.fillRed = f.fillGreen = f.fillBlue = f.fillGrey = 1.0f;
  f.strokeCyan = f.strokeMagenta = f.strokeYellow = f.strokeBlack = 1.0f;
  f.strokeRed = f.strokeGreen = f.strokeBlue = f.strokeGrey = 1.0f;
}

// "R&eset": every value back to its default, the sub-dialogs' included; the
// plug-in reference, finalRun and the remembered dialog places stay. The
// preview box is not redrawn: it keeps what the user ticked, and the store
// that the renotified "Copies" field makes takes previewOn from it again.
void ResetValues(DialogRef dialog, void* raw) {
  ReplicorParameters* b = static_cast<ReplicorParameters*>(raw);
  // Taken before WriteDefaults overwrites the block, so the fields that survive a reset can be put
  // back.
  const ReplicorParameters kept = *b;
  WriteDefaults(b);
  b->finalRun = kept.finalRun;
  b->pluginRef = kept.pluginRef;
  b->mainDialogBounds = kept.mainDialogBounds;
  b->fillDialogBounds = kept.fillDialogBounds;
  b->skipDialogBounds = kept.skipDialogBounds;
  b->rotateDialogBounds = kept.rotateDialogBounds;
  b->multiDialogBounds = kept.multiDialogBounds;
  b->mainBoundsSaved = kept.mainBoundsSaved;
  b->fillBoundsSaved = kept.fillBoundsSaved;
  b->skipBoundsSaved = kept.skipBoundsSaved;
  b->rotateBoundsSaved = kept.rotateBoundsSaved;
  b->multiBoundsSaved = kept.multiBoundsSaved;
  // Cleared rather than restored, unlike the other run-state fields.
  b->previewCurrent = 0;
  b->previewOn = sItem->GetBooleanValue(sDialog->GetItem(dialog, kRepPreviewItem));
  ItemRef copies = sDialog->GetItem(dialog, kRepVCopiesItem);
  // Focus goes to the same Copies item that the reset then renotifies.
  sItem->FocusItem(copies, 1);
  sItem->SelectItemText(copies);
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

// A real edit field and the slider beside it, which shows the field's value
// and keeps none of its own.
constexpr FieldSpec RealBox(int32_t item, int32_t offset, Real minimum, Real maximum,
                            int32_t slider) {
  return RealField(item, offset, minimum, maximum).PairedWith(slider);
}
constexpr FieldSpec RealBar(int32_t slider, Real minimum, Real maximum, int32_t item) {
  // The slider stores nothing and moves by kUnitLargeStep. Each table below gives a field and its
  // slider the same range.
  return RealSlider(slider, kNotStored, minimum, maximum).PairedWith(item).Steps(kUnitLargeStep);
}
constexpr FieldSpec IntBox(int32_t item, int32_t offset, int32_t minimum, int32_t maximum,
                           int32_t slider) {
  return IntField(item, offset, minimum, maximum).PairedWith(slider);
}
constexpr FieldSpec IntBar(int32_t slider, int32_t minimum, int32_t maximum, int32_t item) {
  return IntSlider(slider, kNotStored, minimum, maximum).PairedWith(item).Steps(kUnitLargeStep);
}

// The fill/stroke sub-dialog works on the contiguous fillStroke options and keeps its place in
// fillDialogBounds and fillBoundsSaved.
constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kReplicorFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// Two patterns in dialog order, vertical then horizontal. Each is located by its skip field, with
// create in the next field as the block lays them out.
constexpr SkipCreateDialogSetup kSkipSetup = MakeSkipCreateSetup(
    kReplicorSkipCreate,
    SkipCreateOffsets{{PatternFields(offsetof(ReplicorParameters, vSkip)),
                       PatternFields(offsetof(ReplicorParameters, hSkip))}},
    kRunState.Bounds(AT(skipDialogBounds), AT(skipBoundsSaved)), RunFilterWork);
constexpr SkipCreateFieldTable kSkipFields = SkipCreateFieldSpecs(kSkipSetup);
constexpr DialogSpec kSkipDialog = SkipCreateDialogSpec(kSkipSetup, kSkipFields);

// Entries of the rotate-around popup, taken from the Replicor rotation-centre list.
const EntryList& kCentreEntries = kRotationCentreLists[kReplicorCentreList].entries;

// Rotations take 0 to 360 and their variants -20 to 20 degrees. The path number takes 1 to 50, the
// entered centre -1000 to 1000, and the random addition -40 to 40 degrees.
const FieldSpec kRotateFields[] = {
    RealBox(kRepVRotationItem, AT(vRotation), 0, 360, kRepVRotationSlider),
    RealBar(kRepVRotationSlider, 0, 360, kRepVRotationItem),
    RealBox(kRepVRotationVariantItem, AT(vRotationVariant), -20, 20, kRepVRotationVariantSlider),
    RealBar(kRepVRotationVariantSlider, -20, 20, kRepVRotationVariantItem),
    PopupList(kRepVRotationList, AT(vRotationMode), kRotationVariantEntries),
    RealBox(kRepHRotationItem, AT(hRotation), 0, 360, kRepHRotationSlider),
    RealBar(kRepHRotationSlider, 0, 360, kRepHRotationItem),
    RealBox(kRepHRotationVariantItem, AT(hRotationVariant), -20, 20, kRepHRotationVariantSlider),
    RealBar(kRepHRotationVariantSlider, -20, 20, kRepHRotationVariantItem),
    PopupList(kRepHRotationList, AT(hRotationMode), kRotationVariantEntries),
    PopupList(kRepRotateAroundList, AT(rotateAround), kCentreEntries.texts, kCentreEntries.count),
    IntBox(kRepPathNumberItem, AT(pathNumber), 1, 50, kRepPathNumberSlider),
    IntBar(kRepPathNumberSlider, 1, 50, kRepPathNumberItem),
    RealBox(kRepCentreXItem, AT(centreX), -1000, 1000, kRepCentreXSlider),
    RealBox(kRepCentreYItem, AT(centreY), -1000, 1000, kRepCentreYSlider),
    RealBar(kRepCentreXSlider, -1000, 1000, kRepCentreXItem),
    RealBar(kRepCentreYSlider, -1000, 1000, kRepCentreYItem),
    RealBox(kRepRandomAdditionItem, AT(randomAddition), -40, 40, kRepRandomAdditionSlider),
    RealBar(kRepRandomAdditionSlider, -40, 40, kRepRandomAdditionItem),
    CheckBox(kRepFlipItem, AT(flip180)),
};

// The sub-dialogs close with their own "&OK" ids, which have no procedure:
// every change already stored the values and the dialog's place.
constexpr DialogSpec kRotateDialog =
    Dialog("Rotate Dialog", kReplicorRotateDialog, kStoreOnChange)
        .Fields(kRotateFields)
        .Layout(kRunState.Bounds(AT(rotateDialogBounds), AT(rotateBoundsSaved)))
        .Preview(0, RunFilterWork)
        .Focus(kRepVRotationItem)
        .RemembersPlace();

// Passes take 1 to 20, radius -200 to 200 points, angle 0 to 360 degrees, and fill 1 to 200
// percent.
const FieldSpec kMultiFields[] = {
    IntBox(kRepPassCountItem, AT(passCount), 1, 20, kRepPassCountSlider),
    IntBar(kRepPassCountSlider, 1, 20, kRepPassCountItem),
    RealBox(kRepPassRadiusItem, AT(passRadius), -200, 200, kRepPassRadiusSlider),
    RealBar(kRepPassRadiusSlider, -200, 200, kRepPassRadiusItem),
    RealBox(kRepPassAngleItem, AT(passAngle), 0, 360, kRepPassAngleSlider),
    RealBar(kRepPassAngleSlider, 0, 360, kRepPassAngleItem),
    RealBox(kRepPassFillItem, AT(passFill), 1, 200, kRepPassFillSlider),
    RealBar(kRepPassFillSlider, 1, 200, kRepPassFillItem),
};

constexpr DialogSpec kMultiDialog =
    Dialog("Multi Dialog", kReplicorMultiDialog, kStoreOnChange)
        .Fields(kMultiFields)
        .Layout(kRunState.Bounds(AT(multiDialogBounds), AT(multiBoundsSaved)))
        .Preview(0, RunFilterWork)
        .Focus(kRepPassCountItem)
        .RemembersPlace();

// Both directions take the same ranges: 1 to 60 copies, intervals of -150 to 150 points, and size
// changes, slant and variant of -50 to 50. Layers has no slider and takes 0 to 20, where 0 makes
// no layer.
const FieldSpec kFields[] = {
    IntBox(kRepVCopiesItem, AT(vCopies), 1, 60, kRepVCopiesSlider),
    IntBar(kRepVCopiesSlider, 1, 60, kRepVCopiesItem),
    RealBox(kRepVIntervalItem, AT(vInterval), -150, 150, kRepVIntervalSlider),
    RealBar(kRepVIntervalSlider, -150, 150, kRepVIntervalItem),
    RealBox(kRepVChangeXItem, AT(vChangeX), -50, 50, kRepVChangeXSlider),
    RealBox(kRepVChangeYItem, AT(vChangeY), -50, 50, kRepVChangeYSlider),
    RealBar(kRepVChangeXSlider, -50, 50, kRepVChangeXItem),
    RealBar(kRepVChangeYSlider, -50, 50, kRepVChangeYItem),
    RealBox(kRepVSlantItem, AT(vSlant), -50, 50, kRepVSlantSlider),
    RealBar(kRepVSlantSlider, -50, 50, kRepVSlantItem),
    PopupList(kRepVIntervalList, AT(vIntervalMode), kVariantIntervalEntries),
    RealBox(kRepVVariantItem, AT(vVariant), -50, 50, kRepVVariantSlider),
    RealBar(kRepVVariantSlider, -50, 50, kRepVVariantItem),
    IntBox(kRepHCopiesItem, AT(hCopies), 1, 60, kRepHCopiesSlider),
    IntBar(kRepHCopiesSlider, 1, 60, kRepHCopiesItem),
    RealBox(kRepHIntervalItem, AT(hInterval), -150, 150, kRepHIntervalSlider),
    RealBar(kRepHIntervalSlider, -150, 150, kRepHIntervalItem),
    RealBox(kRepHChangeXItem, AT(hChangeX), -50, 50, kRepHChangeXSlider),
    RealBox(kRepHChangeYItem, AT(hChangeY), -50, 50, kRepHChangeYSlider),
    RealBar(kRepHChangeXSlider, -50, 50, kRepHChangeXItem),
    RealBar(kRepHChangeYSlider, -50, 50, kRepHChangeYItem),
    RealBox(kRepHSlantItem, AT(hSlant), -50, 50, kRepHSlantSlider),
    RealBar(kRepHSlantSlider, -50, 50, kRepHSlantItem),
    PopupList(kRepHIntervalList, AT(hIntervalMode), kVariantIntervalEntries),
    RealBox(kRepHVariantItem, AT(hVariant), -50, 50, kRepHVariantSlider),
    RealBar(kRepHVariantSlider, -50, 50, kRepHVariantItem),
    IntField(kRepLayersItem, AT(copiesPerLayer), 0, 20),
    CheckBox(kRepRandomScalingItem, AT(randomScaling)),
    CheckBox(kRepGroupCentreItem, AT(scaleAroundGroupCentre)),
    CheckBox(kRepDeleteOriginalItem, AT(deleteOriginal)),
};

// Reset shows the defaults and renotifies "Copies", which stores them and
// draws the preview.
const int32_t kResetRenotify[] = {kRepVCopiesItem};

// Randomise only previews again. The fill/stroke and skip/create buttons open their shared
// sub-dialogs, while Rotate and Multi open this file's own. Reset runs ResetValues and then
// renotifies Copies.
const ButtonSpec kButtons[] = {
    RepreviewButton(kRepRandomiseItem),
    FillStrokeButton(kRepFillStrokeItem, &kFillDialog),
    SkipCreateButton(kRepSkipItem, &kSkipDialog),
    SubDialogButton(kRepRotateItem, &kRotateDialog),
    SubDialogButton(kRepMultiItem, &kMultiDialog),
    ActionButton(kRepResetItem, ResetValues, kResetRenotify),
};

// "Copies" is notified as the dialog opens, which draws the first preview.
const int32_t kNotifyOnOpen[] = {kRepVCopiesItem};

// Only the main dialog names a preview box item; the sub-dialogs pass 0 in its place.
constexpr DialogSpec kDialog =
    Dialog("Corvane Replicor Plugin", kReplicorDialog, kStoreOnChange)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kRepPreviewItem, RunFilterWork)
        .Focus(kRepVCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// Compound paths first, then paths: a member of a selected compound path
// is copied with its parent only (the generator clears its entry).
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// Pairs the main dialog with WriteDefaults for a fresh block and with ReplicorGenerator for the
// work on the selected art of kTypes.
const FilterSpec kFilter = Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kTypes, kNeedsSelectionFirst), ReplicorGenerator);

}  // namespace

// The block size given to the host is sizeof(ReplicorParameters), 360 bytes by the header's
// asserts. Any change to the fields must keep those asserts true.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Replicor Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(ReplicorParameters),
    &kFilter,
};
