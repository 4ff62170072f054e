// `corvane show`: the filter's dialogs as a user can reach them.
#include <ostream>
#include <set>

#include "app/cli.h"
#include "app/command_support.h"
#include "host/dialogs/describe.h"

namespace corvane::cli {
namespace {

using host::UserAction;

// Sub-dialogs open sub-dialogs at most this deep; deeper ones are shown
// from their templates only.
constexpr int kMaxExploredDepth = 8;

// Walks every dialog a user can reach from the main dialog. Each dialog is
// described as it opens, with the values the filter gave it and every entry
// of its lists; then each of its push buttons but OK and Cancel is pressed
// in turn, and whatever those open is walked the same way and cancelled.
// Finally the main dialog is cancelled, which restores the kept block, so
// nothing is drawn and nothing is kept. A dialog reached twice is walked
// once.
class Explorer final : public host::UserAgent {
 public:
  UserAction next(host::Dialog& dialog) override {
    const size_t depth = static_cast<size_t>(dialog.depth());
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

  const std::string& text() const { return text_; }
  const std::set<int32_t>& described() const { return described_; }

 private:
  struct Frame {
    const host::Dialog* dialog = nullptr;
    std::vector<int32_t> buttons;
    size_t next = 0;
  };

  void open(host::Dialog& dialog) {
    Frame frame;
    frame.dialog = &dialog;
    if (described_.insert(dialog.resourceId()).second) {
      std::string description = host::DescribeDialog(dialog);
      if (!frames_.empty()) {
        // Says which button of which dialog opened this one.
        const Frame& opener = frames_.back();
        const std::string via = " opened by item " + std::to_string(opener.buttons[opener.next - 1]) +
                                " of dialog " + std::to_string(opener.dialog->resourceId());
        description.insert(description.find('\n'), via);
      }
      text_ += (text_.empty() ? "" : "\n") + description;
      if (dialog.depth() < kMaxExploredDepth)
        for (const auto& item : dialog.items())
          if (item->kind() == host::ItemKind::PushButton && item->id() != kOKItem &&
              item->id() != kCancelItem && !item->isDefaultButton())
            frame.buttons.push_back(item->id());
    }
    frames_.push_back(std::move(frame));
  }

  std::vector<Frame> frames_;
  std::string text_;
  std::set<int32_t> described_;
};

}  // namespace

int Show(const std::string& pluginDir, const std::string& filter, const std::string& stateDir,
         std::ostream& out, std::ostream& err) {
  HostRun run(StandInDocument());
  host::LoadedPlugin* plugin = LoadAndStart(run, pluginDir, filter, err);
  if (plugin == nullptr) return kExitUsage;
  KeepParameters(*run.plugins, *plugin, host::ParameterStore(stateDir), err);

  Explorer explorer;
  host::RunAgent agent(explorer);
  run.dialogs.setAgent(&agent);
  HostError result = run.plugins->getParameters(*plugin);
  run.dialogs.setAgent(nullptr);
  if (plugin->keptBlockReplaced) WarnUnusableKept(filter, true, err);
  if (explorer.text().empty()) {
    ReportFilterError(filter, result, agent.errors(), err);
    return result > 1 ? kExitFilterError : kExitUsage;
  }
  out << explorer.text();
  // The dialogs no button led to, from their resources.
  for (int32_t id : plugin->resources->dialogIds()) {
    if (explorer.described().count(id) || id == host::kErrorDialogId || id == host::kAboutDialogId) continue;
    out << "\n" << host::DescribeTemplate(*plugin->resources->dialog(id), id);
  }
  return kExitDone;
}

}  // namespace corvane::cli
