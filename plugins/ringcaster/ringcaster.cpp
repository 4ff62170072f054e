/*
 * Declares the Ringcaster filter: defaults for its parameter block, a main dialog with
 * fill/stroke, skip/create and multi-pass sub-dialogs, and a work function that hands the block to
 * RingcasterGenerator. Every field, slider and remembered rectangle is tied to a
 * RingcasterParameters member by its byte offset through AT. As a result, the dialogs read and
 * write the same block the work receives. Each dialog stores on change and previews through
 * RunFilterWork.
 */
#include "plugins/ringcaster/ringcaster.h"

#include <stddef.h>

#include "framework/copyseries.h"
#include "framework/filter.h"
#include "plugins/fillstroke_presets.h"

namespace {

// The byte offset of a member, in the int32_t form the field specs and layouts take.
#define AT(field) static_cast<int32_t>(offsetof(RingcasterParameters, field))

// ---- The work ----------------------------------------------------------

HostError RingWork(void* block, const ArtSelection& selection) {
  // The block is the one kPluginDefinition sizes as sizeof(RingcasterParameters).
  return RingcasterGenerator(static_cast<const RingcasterParameters*>(block), selection);
}

// ---- Defaults ----------------------------------------------------------

// Every dialog value (sub-dialogs and fill/stroke included) gets its
// default; the run state, the plug-in reference and the remembered
// rectangles are left as they are.
void WriteValueDefaults(RingcasterParameters* b) {
  b->previewOn = 1;
  b->copies = 10;
  // The generator divides these by 100, so 100 leaves each copy's size unchanged.
  b->scaleX = b->scaleY = 100.0f;
  b->shiftX = b->shiftY = 0.0f;
  b->initialGap = 30.0f;
  b->pathShift = 0.0f;
  b->ringCentreMode = kRingBottomPoint;
  b->angleShift = 0.0f;
  b->pathNumber = 1;
  b->pointNumber = 1;
  b->centreX = b->centreY = 200.0f;
  b->useAngle = 0.0f;
  // With use angle 0 the step angle comes from this arc: 360 degrees over 10 copies gives about 36
  // degrees per step.
  b->arcOverride = 360.0f;
  b->pathRotate = 0.0f;
  b->alternateShift = 0.0f;
  b->alternateFlip = 0;
  b->copiesPerLayer = 0;
  b->deleteOriginal = 1;
  b->scaleSelected = 0;
  // With one pass q is always 0, so the pass radial and angular shifts, which are multiplied by q,
  // add nothing.
  b->passCount = 1;
  b->passRadialShift = b->passAngularShift = b->passUseAngle = b->passArc = 0.0f;
  // 100 percent is a fraction of 1, which the generator does not apply, so later passes keep the
  // first pass's sizes, shifts and colours.
  b->passScaleX = b->passScaleY = b->passShiftX = b->passShiftY = 100.0f;
  b->passPattern = b->passFill = b->passStrokeWeight = 100.0f;
  b->skip = 0;
  // Skip 0 and create 1 make every ring step.
  b->create = 1;
  // A factor of 100 percent leaves every target as it is, even with all seven target boxes on
  // below.
  b->factor = 100.0f;
  b->factorSkip = 0;
  b->factorCreate = 1;
  b->factorOnPassRadial = b->factorOnPassAngular = 1;
  b->factorOnScaleX = b->factorOnScaleY = 1;
  b->factorOnShiftX = b->factorOnShiftY = 1;
  b->factorOnAngleShift = 1;
  FillStrokeOptions& fs = b->fillStroke;
  // Cleared first, so every fill/stroke member not set below is value-initialised.
  fs = FillStrokeOptions{};
  fs.fillMode = fs.strokeMode = kGradientOnCopies;
  fs.fillCyan = fs.fillMagenta = fs.fillYellow = fs.fillBlack = 1.0f;
  fs.fillRed = fs.fillGreen = fs.fillBlue = fs.fillGrey = 1.0f;
  fs.strokeCyan = fs.strokeMagenta = fs.strokeYellow = fs.strokeBlack = 1.0f;
  fs.strokeRed = fs.strokeGreen = fs.strokeBlue = fs.strokeGrey = 1.0f;
  fs.weightMode = kBasicLineWeight;
  fs.weight = 0.0f;
  b->previewCurrent = 0;
}

void WriteDefaults(void* raw) {
  RingcasterParameters* b = static_cast<RingcasterParameters*>(raw);
  *b = RingcasterParameters{};
  WriteValueDefaults(b);
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

// An edit field and its slider showing one real; the slider keeps nothing
// of its own.
#define REAL_PAIR(edit, slider, field, lo, hi)                    \
  RealField(edit, AT(field), lo, hi).PairedWith(slider),           \
      RealSlider(slider, AT(field), lo, hi).PairedWith(edit).NotStored().Steps(kUnitLargeStep)
// The integer form of REAL_PAIR.
#define INT_PAIR(edit, slider, field, lo, hi)                     \
  IntField(edit, AT(field), lo, hi).PairedWith(slider),            \
      IntSlider(slider, AT(field), lo, hi).PairedWith(edit).NotStored().Steps(kUnitLargeStep)

// Ringcaster's copy of the Fill/Stroke Options dialog (kRingcasterFillStroke):
// the fill list runs to " To Target Multi-Pass", the stroke list is the
// engine's fourteen entries.
constexpr FillStrokeOffsets kFillStrokeAt = ContiguousFillStroke(AT(fillStroke));
// Like the other dialogs, the fill/stroke dialog previews through RunFilterWork; it remembers its
// place in fillDialogBounds.
constexpr FillStrokeDialogSetup kFillSetup =
    MakeFillStrokeSetup(kRingcasterFillStroke, kFillStrokeAt,
                        kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// "Skip/Create/Patterns Settings": the main skip/create pattern, the factor
// pattern and the quantities the factor applies to.
const FieldSpec kPatternFields[] = {
    INT_PAIR(kRingSkipValueItem, kRingSkipValueSlider, skip, 0, 20),
    INT_PAIR(kRingCreateValueItem, kRingCreateValueSlider, create, 1, 20),
    REAL_PAIR(kRingFactorItem, kRingFactorSlider, factor, -200, 200),
    INT_PAIR(kRingFactorSkipItem, kRingFactorSkipSlider, factorSkip, 0, 20),
    INT_PAIR(kRingFactorCreateItem, kRingFactorCreateSlider, factorCreate, 1, 20),
    CheckBox(kRingFactorOnPassRadialItem, AT(factorOnPassRadial)),
    CheckBox(kRingFactorOnPassAngularItem, AT(factorOnPassAngular)),
    CheckBox(kRingFactorOnScaleXItem, AT(factorOnScaleX)),
    CheckBox(kRingFactorOnScaleYItem, AT(factorOnScaleY)),
    CheckBox(kRingFactorOnShiftXItem, AT(factorOnShiftX)),
    CheckBox(kRingFactorOnShiftYItem, AT(factorOnShiftY)),
    CheckBox(kRingFactorOnAngleShiftItem, AT(factorOnAngleShift)),
};

// Opens with focus on the skip field and remembers its place in skipDialogBounds, as the
// multi-pass dialog does in multiDialogBounds.
constexpr DialogSpec kPatternDialog =
    Dialog("Skip Dialog", kRingPatternsDialog, kStoreOnChange)
        .Fields(kPatternFields)
        .Layout(kRunState.Bounds(AT(skipDialogBounds), AT(skipBoundsSaved)))
        .Preview(0, RunFilterWork)
        .Focus(kRingSkipValueItem)
        .RemembersPlace();

// "Multi Pass Settings": the number of passes, what each pass adds and the
// per-pass factors.
const FieldSpec kMultiFields[] = {
    INT_PAIR(kRingPassCountItem, kRingPassCountSlider, passCount, 1, 20),
    REAL_PAIR(kRingPassRadialItem, kRingPassRadialSlider, passRadialShift, -200, 200),
    REAL_PAIR(kRingPassAngularItem, kRingPassAngularSlider, passAngularShift, -200, 200),
    REAL_PAIR(kRingPassUseAngleItem, kRingPassUseAngleSlider, passUseAngle, -200, 200),
    REAL_PAIR(kRingPassArcItem, kRingPassArcSlider, passArc, -200, 200),
    REAL_PAIR(kRingPassScaleXItem, kRingPassScaleXSlider, passScaleX, -200, 200),
    REAL_PAIR(kRingPassScaleYItem, kRingPassScaleYSlider, passScaleY, -200, 200),
    REAL_PAIR(kRingPassShiftXItem, kRingPassShiftXSlider, passShiftX, -200, 200),
    REAL_PAIR(kRingPassShiftYItem, kRingPassShiftYSlider, passShiftY, -200, 200),
    REAL_PAIR(kRingPassPatternItem, kRingPassPatternSlider, passPattern, -200, 200),
    REAL_PAIR(kRingPassFillItem, kRingPassFillSlider, passFill, -200, 200),
    REAL_PAIR(kRingPassWeightItem, kRingPassWeightSlider, passStrokeWeight, -200, 200),
};

constexpr DialogSpec kMultiDialog =
    Dialog("Multi Dialog", kRingMultiDialog, kStoreOnChange)
        .Fields(kMultiFields)
        .Layout(kRunState.Bounds(AT(multiDialogBounds), AT(multiBoundsSaved)))
        .Preview(0, RunFilterWork)
        .Focus(kRingPassCountItem)
        .RemembersPlace();

// The ranges bound what the dialog accepts. Copies 1 to 100 keeps the generator's division by
// copies off zero, and the arc runs from 1 to 500 degrees.
const FieldSpec kMainFields[] = {
    INT_PAIR(kRingCopiesItem, kRingCopiesSlider, copies, 1, 100),
    REAL_PAIR(kRingScaleXItem, kRingScaleXSlider, scaleX, -200, 200),
    REAL_PAIR(kRingScaleYItem, kRingScaleYSlider, scaleY, -200, 200),
    REAL_PAIR(kRingShiftXItem, kRingShiftXSlider, shiftX, -200, 200),
    REAL_PAIR(kRingShiftYItem, kRingShiftYSlider, shiftY, -200, 200),
    REAL_PAIR(kRingInitialGapItem, kRingInitialGapSlider, initialGap, -200, 200),
    REAL_PAIR(kRingPathShiftItem, kRingPathShiftSlider, pathShift, -30, 30),
    // The ring centres, entry id = position.
    PopupList(kRingCentreList, AT(ringCentreMode),
              kRotationCentreLists[kRingcasterCentreList].entries.texts, kRingCentres),
    REAL_PAIR(kRingAngleShiftItem, kRingAngleShiftSlider, angleShift, -200, 200),
    INT_PAIR(kRingPathNumberItem, kRingPathNumberSlider, pathNumber, 1, 30),
    INT_PAIR(kRingPointNumberItem, kRingPointNumberSlider, pointNumber, 1, 30),
    REAL_PAIR(kRingCentreXItem, kRingCentreXSlider, centreX, -1000, 1000),
    REAL_PAIR(kRingCentreYItem, kRingCentreYSlider, centreY, -1000, 1000),
    REAL_PAIR(kRingUseAngleItem, kRingUseAngleSlider, useAngle, 0, 50),
    REAL_PAIR(kRingArcItem, kRingArcSlider, arcOverride, 1, 500),
    REAL_PAIR(kRingPathRotateItem, kRingPathRotateSlider, pathRotate, -360, 360),
    REAL_PAIR(kRingAlternateShiftItem, kRingAlternateShiftSlider, alternateShift, -200, 200),
    CheckBox(kRingAlternateFlipItem, AT(alternateFlip)),
    INT_PAIR(kRingLayersItem, kRingLayersSlider, copiesPerLayer, 0, 20),
    CheckBox(kRingDeleteOriginalItem, AT(deleteOriginal)),
    CheckBox(kRingScaleSelectedItem, AT(scaleSelected)),
};

#undef REAL_PAIR
#undef INT_PAIR

// "R&eset": every value back to its default, the sub-dialogs' included; the
// toolkit then shows the whole block, "&Preview" box included, and
// "Copies" is renotified, which stores the dialog and draws the preview.
void ResetValues(DialogRef dialog, void* raw) {
  // Writes the value defaults into the block in place, then focuses Copies and selects its text so
  // a new count can be typed at once.
  WriteValueDefaults(static_cast<RingcasterParameters*>(raw));
  ItemRef copies = sDialog->GetItem(dialog, kRingCopiesItem);
  sItem->FocusItem(copies, 1);
  sItem->SelectItemText(copies);
}

const int32_t kResetRenotify[] = {kRingCopiesItem};

// Random only redraws the preview; the rest open sub-dialogs or reset the values.
const ButtonSpec kMainButtons[] = {
    RepreviewButton(kRingRandomItem),
    FillStrokeButton(kRingFillStrokeItem, &kFillDialog),
    SubDialogButton(kRingSkipItem, &kPatternDialog),
    SubDialogButton(kRingMultiItem, &kMultiDialog),
    ActionButton(kRingResetItem, ResetValues, kResetRenotify),
};

// "Copies" is notified as the dialog opens, which draws the first preview.
const int32_t kNotifyOnOpen[] = {kRingCopiesItem};

// The preview box is kRingPreviewItem; focus and the open notification both go to Copies.
constexpr DialogSpec kMainDialog =
    Dialog("Corvane Ringcaster Plugin", kRingcasterDialog, kStoreOnChange)
        .Fields(kMainFields)
        .Buttons(kMainButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kRingPreviewItem, RunFilterWork)
        .Focus(kRingCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// Members of a selected compound path stay in the list the work gets: the
// generator drops them itself, after the averaged colours and the path
// number have counted them.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// Defaults come from WriteDefaults, the selection is limited to compound paths, paths and
// path-like art, and RingWork does the work.
const FilterSpec kFilter = Filter(&kMainDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kTypes, kNeedsSelectionFirst), RingWork);

}  // namespace

// The block size given to the framework is sizeof(RingcasterParameters), so a member added to the
// struct is part of the block the dialogs and RingWork share.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Ringcaster Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(RingcasterParameters),
    &kFilter,
};
