/*
 * Carries a parameter block through Get Parameters. It decides whether the kept block can be used
 * and otherwise makes a new one with defaults. It then runs the modal dialog on the block. When
 * the dialog ends with anything but OK, it restores the bytes saved before the dialog and undoes
 * any preview in the order the dialog asks.
 */
#include "framework/parameters.h"

#include "framework/dialogs.h"

#include <string.h>

static void ClearFlag(void* block, int32_t offset) {
  if (offset < 0) return;
  int32_t zero = 0;
  // Copying through memcpy writes the four bytes at any offset, aligned or not.
  memcpy(static_cast<char*>(block) + offset, &zero, sizeof zero);
}

bool HoldsBlock(MemHandle handle, uint32_t size) {
  if (handle == nullptr || *handle == nullptr) return false;
  uint32_t held = 0;
  // A failed size query counts as too small.
  return sMemory->GetHandleSize(handle, &held) == kNoError && held >= size;
}

bool KeptBlockUsable(MemHandle handle, const DialogSpec* ranges) {
  if (!HoldsBlock(handle, kPluginDefinition.parameterBlockSize)) return false;
  return ranges == nullptr || BlockWithinRanges(ranges, *handle);
}

// A new block with the defaults, stored in the message only once it is
// complete, so a failure leaves the host's handle as it was.
static HostError MakeBlock(HostMessage* message, const ParameterDialog* dialog) {
  MemHandle made = nullptr;
  HostError error = sMemory->NewHandle(kPluginDefinition.parameterBlockSize, &made);
  if (error != kNoError) return error;
  // A handle without data is disposed of here, because the message never receives it.
  if (made == nullptr) return kNoParametersError;
  if (*made == nullptr) {
    sMemory->DisposeHandle(made);
    return kNoParametersError;
  }
  dialog->writeDefaults(*made);
  message->parameters = made;
  return kNoError;
}

HostError RunParameterDialog(HostMessage* message, const ParameterDialog* dialog) {
  // The saved copy below is a stack array of kMaxParameterBlockSize bytes, so a larger block could
  // not be saved.
  if (kPluginDefinition.parameterBlockSize > kMaxParameterBlockSize) return kNoParametersError;
  if (!KeptBlockUsable(message->parameters, dialog->ranges)) {
    HostError error = MakeBlock(message, dialog);
    if (error != kNoError) return error;
  }
  void* block = *message->parameters;
  // The plug-in reference is written before the copy is saved, so a cancel restores it too.
  if (dialog->pluginRefOffset >= 0) {
    memcpy(static_cast<char*>(block) + dialog->pluginRefOffset, &message->pluginRef,
           sizeof(PluginRef));
  }

  char saved[kMaxParameterBlockSize];
  memcpy(saved, block, kPluginDefinition.parameterBlockSize);

  // The dialog receives the parameter handle as its user data, which DialogBlock reads back.
  int32_t closedWith = sDialog->RunModalDialog(message->pluginRef, dialog->dialogName,
                                               dialog->dialogId, 0, dialog->init,
                                               message->parameters);
  if (closedWith == kOKItem) return kNoError;

  // The cancelled values must never stay in the block, so it is restored
  // before any error of UndoChanges is returned.
  HostError undo = kNoError;
  if (dialog->cancel == kCancelUndoThenRestore) undo = sUndo->UndoChanges();
  memcpy(block, saved, kPluginDefinition.parameterBlockSize);
  // Cleared after the restore, so no previewCurrent value from the saved copy survives a cancel.
  ClearFlag(block, dialog->previewCurrentOffset);
  if (dialog->cancel == kCancelRestoreThenUndo) undo = sUndo->UndoChanges();
  // An undo error takes precedence over kCancelError; with kCancelNoUndo only the restore runs.
  return undo != kNoError ? undo : kCancelError;
}
