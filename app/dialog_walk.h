// Walks every dialog a user can reach from a filter's main dialog, for the
// commands that present the dialogs elsewhere (`show`, the Inkscape
// descriptions).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "host/dialogs/agent.h"
#include "host/dialogs/dialog.h"

namespace corvane::cli {

// Each dialog is visited as it opens, with the values the filter gave it;
// then each of its push buttons but OK, Cancel and the default button is
// pressed in turn, and whatever those open is walked the same way and
// cancelled. Finally the main dialog is cancelled, which restores the kept
// block, so nothing is drawn and nothing is kept. A dialog reached twice is
// visited once.
class DialogWalker : public host::UserAgent {
 public:
  host::UserAction next(host::Dialog& dialog) override;

 protected:
  // The button of an open dialog that opened another one.
  struct Opener {
    const host::Dialog& dialog;
    int32_t button;
  };
  // A dialog opened for the first time; opener is null for the main dialog.
  // Returns whether its buttons are to be pressed.
  virtual bool visit(host::Dialog& dialog, const Opener* opener) = 0;

 private:
  struct Frame {
    const host::Dialog* dialog = nullptr;
    std::vector<int32_t> buttons;
    size_t next = 0;
  };
  void open(host::Dialog& dialog);

  std::vector<Frame> frames_;
  std::set<int32_t> visited_;
};

}  // namespace corvane::cli
