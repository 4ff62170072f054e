/*
 * Carries a FilterSpec-driven filter through its two host calls: FilterGetParameters checks the
 * selection when asked, prepares defaults and runs the dialog, and FilterGo marks the block final
 * before RunFilterWork. RunFilterWork serves both the final run and the dialog's preview, and its
 * steps tell them apart by the block's finalRun flag. Each selection list lives in a SelectedArt
 * local that is disposed of when its function returns.
 */
#include "framework/filter.h"

namespace {

const FilterSpec& TheFilter() { return *kPluginDefinition.filter; }

bool Previews(const FilterSpec& filter) { return filter.dialog->runPreview != nullptr; }

bool FinalRun(const void* block, const BlockLayout& layout) {
  // A filter without the flag has no preview runs: every run is final.
  if (layout.finalRun < 0) return true;
  // The flag sits at byte offset finalRun of the block; any nonzero value counts as final.
  return *BlockInt(const_cast<void*>(block), layout.finalRun) != 0;
}

HostError FetchSelection(const SelectionSpec& spec, SelectedArt* selection) {
  // No list is fetched, so the caller's SelectedArt stays empty and the work sees count 0 with
  // null arts.
  if (spec.need == kNoSelectionUsed) return kNoError;
  HostError error = selection->Fetch(spec.types, spec.typeCount);
  if (error != kNoError) return error;
  if (selection->Count() == 0) return kNoSelectionError;
  const ArtSelection view = selection->View();
  if (spec.flags & kSegmentCountsReadable) {
    for (int32_t i = 0; i < view.count; ++i) {
      int16_t segments = 0;
      // The count itself is discarded; only whether the host can read it matters.
      error = sPath->GetSegmentCount(view.arts[i], &segments);
      if (error != kNoError) return error;
    }
  }
  if (spec.flags & kMembersThroughParent) return ClearCompoundMembers(view.arts, view.count);
  return kNoError;
}

}  // namespace

HostError FilterGetParameters(HostMessage* message) {
  const FilterSpec& filter = TheFilter();
  if (filter.selection.need == kNeedsSelectionFirst) {
    // Only the check matters here; the list goes at once.
    SelectedArt selection;
    HostError error = FetchSelection(filter.selection, &selection);
    if (error != kNoError) return error;
  }
  if (filter.prepareDefaults != nullptr && !KeptBlockUsable(message->parameters, filter.dialog)) {
    HostError error = filter.prepareDefaults();
    if (error != kNoError) return error;
  }
  return RunSpecParameterDialog(message, filter.writeDefaults, filter.cancel, filter.dialog);
}

HostError FilterGo(HostMessage* message) {
  const FilterSpec& filter = TheFilter();
  void* block = *message->parameters;
  const int32_t finalRun = filter.dialog->layout.finalRun;
  // Setting the flag before the work makes RunFilterWork treat this as the final run, so no
  // preview redraw follows.
  if (finalRun >= 0) *BlockInt(block, finalRun) = 1;
  return RunFilterWork(block);
}

HostError RunFilterWork(void* block) {
  const FilterSpec& filter = TheFilter();
  const BlockLayout& layout = filter.dialog->layout;
  HostError error = kNoError;
  if (Previews(filter)) {
    if (BeginWorkRun(block, &layout, &error)) return kNoError;
    if (error != kNoError) return error;
  }
  SelectedArt selection;
  error = FetchSelection(filter.selection, &selection);
  if (error != kNoError) return error;
  error = filter.work(block, selection.View());
  // The redraw's result is not checked, so the work's error is what is returned.
  if (error == kNoError && Previews(filter) && !FinalRun(block, layout)) {
    sDocument->RedrawDocument();
  }
  return error;
}
