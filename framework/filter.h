// The skeleton every filter shares. A deliverable declares what differs:
//
//   const FilterSpec kFilter = Filter(&kMainDialog,           // dialog, its run state, preview
//                                     WriteDefaults,          // a new block's values
//                                     kCancelUndoThenRestore, // what Cancel does
//                                     Selection(kTypes, kNeedsSelection),
//                                     HubtugWork);            // the work on the document
//
// and names it in its PluginDefinition; the framework then supplies Get
// Parameters (selection check, block life cycle, the dialog) and Go (the kept
// block checked, finalRun set, the work run), and the work run itself, which
// is also the dialog's preview (RunFilterWork): the preview cycle's start,
// the selection fetched (and disposed of on every way out), the work, the
// redraw of a preview.
#pragma once

#include "framework/dialogs.h"
#include "framework/host.h"
#include "framework/parameters.h"

// Whether a filter needs a selection.
enum : int32_t {
  kNoSelectionUsed = 0,      // no list is fetched; the work gets an empty one
  kNeedsSelection = 1,       // the work run ends with '!sel' when nothing of its types is selected
  kNeedsSelectionFirst = 2,  // and Get Parameters checks it before the block or dialog
};

// SelectionSpec::flags.
enum : uint32_t {
  // The segment count of every selected art must be readable; an error there
  // ends the run (and Get Parameters) before anything changes.
  kSegmentCountsReadable = 1u << 0,
  // A member of a selected compound path is handled through its parent: its
  // own entry is null in the list the work gets.
  kMembersThroughParent = 1u << 1,
};

struct SelectionSpec {
  const int16_t* types;
  int16_t typeCount;
  int32_t need;    // kNoSelectionUsed, kNeedsSelection or kNeedsSelectionFirst
  uint32_t flags;
};

template <int16_t N>
constexpr SelectionSpec Selection(const int16_t (&types)[N], int32_t need, uint32_t flags = 0) {
  return {types, N, need, flags};
}
constexpr SelectionSpec NoSelection() { return {nullptr, 0, kNoSelectionUsed, 0}; }

struct FilterSpec {
  // The main dialog: name, resource, fields (their ranges also decide whether
  // a kept block can be used), run state and, when it previews, RunFilterWork
  // as its preview routine.
  const DialogSpec* dialog;
  void (*writeDefaults)(void* block);
  int32_t cancel;  // kCancelNoUndo, kCancelUndoThenRestore or kCancelRestoreThenUndo
  SelectionSpec selection;
  // The work on the document, preview or final run alike; the selection is
  // fetched already.
  HostError (*work)(void* block, const ArtSelection& selection);
  // Reads from the document what a new block's defaults need (e.g. the page
  // size), before the block is made; its error ends Get Parameters with no
  // block made. Called only when Get Parameters is about to make a block.
  // Optional.
  HostError (*prepareDefaults)();

  constexpr FilterSpec PreparesDefaults(HostError (*prepare)()) const {
    FilterSpec f = *this;
    f.prepareDefaults = prepare;
    return f;
  }
};

constexpr FilterSpec Filter(const DialogSpec* dialog, void (*writeDefaults)(void* block),
                            int32_t cancel, const SelectionSpec& selection,
                            HostError (*work)(void* block, const ArtSelection& selection)) {
  return {dialog, writeDefaults, cancel, selection, work, nullptr};
}

// Get Parameters and Go of the deliverable's FilterSpec (PluginDefinition::filter).
HostError FilterGetParameters(HostMessage* message);
HostError FilterGo(HostMessage* message);

// One run of the work, preview (finalRun 0) or final (finalRun 1):
// 1. A filter that previews (its dialog has a preview routine) starts with the
//    preview cycle's BeginWorkRun: a final run after an accepted preview ends
//    here with success; otherwise UndoChanges removes any earlier preview.
// 2. The selection is fetched and checked as the FilterSpec says.
// 3. The work runs.
// 4. A successful preview run redraws the document. The changes are made
//    whether or not the redraw shows them, so a failed redraw does not fail
//    the run: the preview stays the result an accepted Go keeps.
// The dialog's runPreview of every previewing filter is this routine.
HostError RunFilterWork(void* block);
