/*
 * Defines a test plug-in filter that makes a row of copies for each selected path chosen by a
 * second skip/create pattern. Each copy is duplicated from the copy made before it, shifted right
 * and given fill/stroke changes. WriteDefaults fills the whole parameter block, while
 * WriteFieldDefaults covers only the main dialog's fields and is also what the Reset button
 * writes. The main dialog stores on every change, previews through the same SeriesRun used for the
 * final run, and opens fill/stroke and skip/create sub-dialogs that keep their bounds in their own
 * block fields.
 */
#include "tests/fixture_plugins/series/series.h"

#include <string.h>

#include "framework/filter.h"

namespace {

// Gives a field's byte offset in SeriesParameters, which the layouts and field specs use to
// address the raw block.
#define AT(field) static_cast<int32_t>(offsetof(SeriesParameters, field))

// ---- Defaults ------------------------------------------------------------

// The main dialog's fields; what "R&eset" writes.
void WriteFieldDefaults(SeriesParameters* block) {
  block->copyCount = kDefaultCopyCount;
  block->step = kDefaultStep;
  block->mode = kDefaultMode;
  block->selectCopies = kDefaultSelectCopies;
  block->copySeries.copiesPerLayer = kDefaultCopiesPerLayer;
  block->copySeries.pattern = kDefaultPattern;
  block->copySeries.secondPattern = kDefaultPattern;
}

void WriteDefaults(void* raw) {
  SeriesParameters* block = static_cast<SeriesParameters*>(raw);
  // Zeroing copySeries first leaves every member not set below at 0.
  memset(&block->copySeries, 0, sizeof block->copySeries);
  block->copySeries.pathNumber = 1;
  block->copySeries.pointNumber = 1;
  block->copySeries.passes = MultiPassSettings{1, 15.0f, 0.0f, 100.0f};
  // Called after the memset, so the pattern and copies-per-layer defaults overwrite the zeros.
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
  block->skipDialogBounds = IntRect{0, 0, 0, 0};
  block->skipBoundsSaved = 0;
}

// ---- The work routine ----------------------------------------------------

constexpr BlockLayout kMainLayout = NoRunState()
                                       .FinalRun(AT(finalRun))
                                       .PreviewOn(AT(previewOn))
                                       .PreviewCurrent(AT(previewCurrent))
                                       .PluginRefAt(AT(pluginRef))
                                       .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

const int16_t kPathTypes[] = {kPathArt};

// Each copy is made from the one made before (the source for the first), so
// the additive fill/stroke rules accumulate along the made copies; copy i
// lies (i + 1) steps right of the source whether the copies before it were
// made or left out.
HostError MakeRow(ArtRef source, const SeriesParameters* block, const FillStrokeRun& run,
                  LayerDistribution* layers) {
  const SkipCreatePattern& pattern = block->copySeries.pattern;
  SkipCreateState copies = SkipCreateBegin(pattern, 1, kClampedCounters);
  ArtRef previous = source;
  int32_t previousIndex = -1;
  for (int32_t i = 0; i < block->copyCount; ++i) {
    // A skipped copy leaves previous and previousIndex unchanged, so the next copy is duplicated
    // from the last one actually made.
    if (!SkipCreateNext(pattern, &copies)) continue;
    HostError error = LayerDistributionBeforeItem(layers, kSeriesLayerTitle);
    if (error != kNoError) return error;
    ArtRef copy = nullptr;
    error = sArt->DuplicateArt(previous, kPlaceAboveAll, nullptr, &copy);
    if (error != kNoError) return error;
    RealMatrix shift;
    // The shift is step times the gap from the last made copy. With a step of 10 where copy 1 is
    // skipped, copy 0 moves 10 from the source and copy 2 moves 20 from copy 0, landing at 30,
    // which is 3 steps.
    sMath->MatrixSetTranslate(&shift, block->step * static_cast<Real>(i - previousIndex), 0.0f);
    error = sTransform->TransformArt(copy, &shift, 1.0f, 15);
    if (error != kNoError) return error;
    // The copy's index and the total count are passed so the fill/stroke changes can vary along
    // the row.
    error = ApplyFillStroke(copy, run, i, block->copyCount);
    if (error != kNoError) return error;
    if (!block->selectCopies) {
      // Copies are deselected unless selectCopies is set.
      error = sArt->SetArtAttributes(copy, kArtSelected, 0);
      if (error != kNoError) return error;
    }
    previous = copy;
    previousIndex = i;
    SkipCreateMade(pattern, &copies);
  }
  // An error returns at once, and copies already made stay in the document.
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError SeriesRun(void* raw, const ArtSelection& selection) {
  const SeriesParameters* block = static_cast<const SeriesParameters*>(raw);
  // The fill/stroke run is prepared once over the whole selection, not once per path.
  const FillStrokeRun run = PrepareFillStroke(block->fillStroke, kSeriesFillStroke.variant,
                                              selection.arts, selection.count);
  const SkipCreatePattern& paths = block->copySeries.secondPattern;
  SkipCreateState state = SkipCreateBegin(paths, 0, kClampedCounters);
  LayerDistribution layers =
      LayerDistributionBegin(block->copySeries.copiesPerLayer, kFirstLayerAfterGroup);
  for (int32_t i = 0; i < selection.count; ++i) {
    // Paths that the second pattern skips get no row at all.
    if (!SkipCreateNext(paths, &state)) continue;
    HostError error = MakeRow(selection.arts[i], block, run, &layers);
    if (error != kNoError) return error;
    SkipCreateMade(paths, &state);
  }
  return kNoError;
}

// ---- Dialogs -------------------------------------------------------------

constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kSeriesFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kMainLayout.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

constexpr SkipCreateDialogSetup kSkipSetup = MakeSkipCreateSetup(
    kSeriesSkipCreate,
    SkipCreateOffsets{{PatternFields(AT(copySeries.pattern)),
                       PatternFields(AT(copySeries.secondPattern))}},
    kMainLayout.Bounds(AT(skipDialogBounds), AT(skipBoundsSaved)), RunFilterWork);
constexpr SkipCreateFieldTable kSkipFields = SkipCreateFieldSpecs(kSkipSetup);
constexpr DialogSpec kSkipDialog = SkipCreateDialogSpec(kSkipSetup, kSkipFields);

// There are kSeriesModes entries, which are the choices of the mode pop-up.
const char* const kModeEntries[kSeriesModes] = {
    " Option One",
    " Option Two",
    " Option Three",
    " Option Four",
};

// The copy-count field and its slider both address copyCount; the slider is not stored itself and
// only mirrors the field it is paired with.
const FieldSpec kFields[] = {
    IntField(kCopyCountItem, AT(copyCount), kMinCopies, kMaxCopies).PairedWith(kCopyCountSlider),
    IntSlider(kCopyCountSlider, AT(copyCount), kMinCopies, kMaxCopies)
        .PairedWith(kCopyCountItem).NotStored().Steps(kUnitSmallStep),
    RealField(kStepItem, AT(step), -kStepLimit, kStepLimit),
    PopupList(kModeItem, AT(mode), kModeEntries),
    CheckBox(kSelectCopiesItem, AT(selectCopies)),
    IntField(kLayersItem, AT(copySeries.copiesPerLayer), 0, kMaxCopiesPerLayer),
};

// The dialog is not used; only the block's field values are rewritten.
void ResetFields(DialogRef, void* block) {
  WriteFieldDefaults(static_cast<SeriesParameters*>(block));
}

// The mode list and the first field redisplay the defaults; their change
// procedure stores them and redraws the preview.
const int32_t kResetRenotify[] = {kModeItem, kCopyCountItem};

const ButtonSpec kButtons[] = {
    FillStrokeButton(kFillStrokeItem, &kFillDialog),
    SkipCreateButton(kSkipItem, &kSkipDialog),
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

// The filter needs paths selected and takes its copies from SeriesRun.
const FilterSpec kFilter = Filter(&kMainDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kPathTypes, kNeedsSelectionFirst), SeriesRun);

}  // namespace

// The parameter block is sized to SeriesParameters, the struct that every AT offset addresses.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Series Fixture",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(SeriesParameters),
    &kFilter,
};
