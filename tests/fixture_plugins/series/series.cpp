#include "tests/fixture_plugins/series/series.h"

#include "framework/filter.h"

namespace {

#define AT(field) static_cast<int32_t>(offsetof(SeriesParameters, field))

// ---- Defaults ------------------------------------------------------------

// The main dialog's fields; what "R&eset" writes.
void WriteFieldDefaults(SeriesParameters* block) {
  block->copyCount = kDefaultCopyCount;
  block->step = kDefaultStep;
  block->mode = kDefaultMode;
  block->selectCopies = kDefaultSelectCopies;
}

void WriteDefaults(void* raw) {
  SeriesParameters* block = static_cast<SeriesParameters*>(raw);
  WriteFieldDefaults(block);
  block->previewOn = 1;
  FillStrokeOptions& o = block->fillStroke;
  o.fillOn = 0;
  o.fillMode = kBasicGradient;
  o.fillCyan = o.fillMagenta = o.fillYellow = o.fillBlack = 10.0f;
  o.fillRed = o.fillGreen = o.fillBlue = 25.0f;
  o.fillGrey = 10.0f;
  o.strokeOn = 0;
  o.strokeMode = kBasicGradient;
  o.strokeCyan = o.strokeMagenta = o.strokeYellow = o.strokeBlack = 0.0f;
  o.strokeRed = o.strokeGreen = o.strokeBlue = 0.0f;
  o.strokeGrey = 0.0f;
  o.weightOn = 0;
  o.weightMode = kBasicLineWeight;
  o.weight = 1.0f;
  block->finalRun = 0;
  block->previewCurrent = 0;
  block->pluginRef = 0;
  block->mainDialogBounds = IntRect{0, 0, 0, 0};
  block->mainBoundsSaved = 0;
  block->fillDialogBounds = IntRect{0, 0, 0, 0};
  block->fillBoundsSaved = 0;
}

// ---- The work routine ----------------------------------------------------

constexpr BlockLayout kMainLayout = NoRunState()
                                       .FinalRun(AT(finalRun))
                                       .PreviewOn(AT(previewOn))
                                       .PreviewCurrent(AT(previewCurrent))
                                       .PluginRefAt(AT(pluginRef))
                                       .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

const int16_t kPathTypes[] = {kPathArt};

// Each copy is made from the one before, so the additive fill/stroke rules
// accumulate along the row.
HostError MakeRow(ArtRef source, const SeriesParameters* block, const FillStrokeRun& run) {
  RealMatrix shift;
  sMath->MatrixSetTranslate(&shift, block->step, 0.0f);
  ArtRef previous = source;
  for (int32_t i = 0; i < block->copyCount; ++i) {
    ArtRef copy = nullptr;
    HostError error = sArt->DuplicateArt(previous, kPlaceAboveAll, nullptr, &copy);
    if (error != kNoError) return error;
    error = sTransform->TransformArt(copy, &shift, 1.0f, 15);
    if (error != kNoError) return error;
    error = ApplyFillStroke(copy, run, i, block->copyCount);
    if (error != kNoError) return error;
    if (!block->selectCopies) {
      error = sArt->SetArtAttributes(copy, kArtSelected, 0);
      if (error != kNoError) return error;
    }
    previous = copy;
  }
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError SeriesRun(void* raw, const ArtSelection& selection) {
  const SeriesParameters* block = static_cast<const SeriesParameters*>(raw);
  const FillStrokeRun run = PrepareFillStroke(block->fillStroke, kSeriesFillStroke.variant,
                                              selection.arts, selection.count);
  for (int32_t i = 0; i < selection.count; ++i) {
    HostError error = MakeRow(selection.arts[i], block, run);
    if (error != kNoError) return error;
  }
  return kNoError;
}

// ---- Dialogs -------------------------------------------------------------

constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kSeriesFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kMainLayout.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

const char* const kModeEntries[kSeriesModes] = {
    " Option One",
    " Option Two",
    " Option Three",
    " Option Four",
};

const FieldSpec kFields[] = {
    IntField(kCopyCountItem, AT(copyCount), kMinCopies, kMaxCopies).PairedWith(kCopyCountSlider),
    IntSlider(kCopyCountSlider, AT(copyCount), kMinCopies, kMaxCopies)
        .PairedWith(kCopyCountItem).NotStored().Steps(kUnitSmallStep),
    RealField(kStepItem, AT(step), -kStepLimit, kStepLimit),
    PopupList(kModeItem, AT(mode), kModeEntries),
    CheckBox(kSelectCopiesItem, AT(selectCopies)),
};

void ResetFields(DialogRef, void* block) {
  WriteFieldDefaults(static_cast<SeriesParameters*>(block));
}

// The mode list and the first field redisplay the defaults; their change
// procedure stores them and redraws the preview.
const int32_t kResetRenotify[] = {kModeItem, kCopyCountItem};

const ButtonSpec kButtons[] = {
    FillStrokeButton(kFillStrokeItem, &kFillDialog),
    ActionButton(kResetItem, ResetFields, kResetRenotify),
};

// The list's procedure runs as the dialog opens, so a preview that is on is
// drawn at once.
const int32_t kNotifyOnOpen[] = {kModeItem};

constexpr DialogSpec kMainDialog = Dialog("Series Fixture", kSeriesDialog, kStoreOnChange)
                                       .Fields(kFields)
                                       .Buttons(kButtons)
                                       .Layout(kMainLayout)
                                       .Preview(kSeriesPreviewItem, RunFilterWork)
                                       .Focus(kCopyCountItem)
                                       .NotifyOnOpen(kNotifyOnOpen)
                                       .RemembersPlace();

const FilterSpec kFilter = Filter(&kMainDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kPathTypes, kNeedsSelectionFirst), SeriesRun);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Series Fixture",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kLayerRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(SeriesParameters),
    &kFilter,
};
