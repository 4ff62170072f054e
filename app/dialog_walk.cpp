/*
 * Each call to next gets the current dialog, keeps a stack of frames indexed by dialog depth, and
 * answers with the next enabled button click or a cancel; open pushes a frame for a newly shown
 * dialog and calls visit once per resource id.
 */
#include "app/dialog_walk.h"

#include <corvane/types.h>

namespace corvane::cli {

using host::UserAction;

UserAction DialogWalker::next(host::Dialog& dialog) {
  const size_t depth = static_cast<size_t>(dialog.depth());
  // The same dialog at its depth means a sub-dialog has closed; frames above it are dropped and
  // its button walk resumes.
  if (depth < frames_.size() && frames_[depth].dialog == &dialog) {
    frames_.resize(depth + 1);
  } else {
    frames_.resize(depth);
    open(dialog);
  }
  Frame& frame = frames_.back();
  while (frame.next < frame.buttons.size()) {
    const int32_t id = frame.buttons[frame.next++];
    const host::Item* button = dialog.item(id);
    if (button != nullptr && button->enabled) return UserAction::Click(id);
  }
  return UserAction::Cancel();
}

void DialogWalker::open(host::Dialog& dialog) {
  Frame frame;
  frame.dialog = &dialog;
  // A resource id seen before gets a frame with no buttons, so next cancels it at once.
  if (visited_.insert(dialog.resourceId()).second) {
    bool pressButtons = false;
    if (frames_.empty()) {
      pressButtons = visit(dialog, nullptr);
    } else {
      const Frame& opener = frames_.back();
      // next already moved past the clicked button, so next - 1 is the one that opened this
      // dialog.
      const Opener by{*opener.dialog, opener.buttons[opener.next - 1]};
      pressButtons = visit(dialog, &by);
    }
    if (pressButtons)
      for (const auto& item : dialog.items())
        if (item->kind() == host::ItemKind::PushButton && item->id() != kOKItem &&
            item->id() != kCancelItem && !item->isDefaultButton())
          frame.buttons.push_back(item->id());
  }
  frames_.push_back(std::move(frame));
}

}  // namespace corvane::cli
