// `corvane show`: the filter's dialogs as a user can reach them.
#include <ostream>
#include <set>

#include "app/cli.h"
#include "app/command_support.h"
#include "app/dialog_walk.h"
#include "host/dialogs/describe.h"

namespace corvane::cli {
namespace {


// Sub-dialogs open sub-dialogs at most this deep; deeper ones are shown
// from their templates only.
constexpr int kMaxExploredDepth = 8;

// Describes every dialog a user can reach, with the values the filter gave
// it and every entry of its lists, saying which button opened it.
class Explorer final : public DialogWalker {
 public:
  const std::string& text() const { return text_; }
  const std::set<int32_t>& described() const { return described_; }

 private:
  bool visit(host::Dialog& dialog, const Opener* opener) override {
    described_.insert(dialog.resourceId());
    std::string description = host::DescribeDialog(dialog);
    if (opener != nullptr) {
      const std::string via = " opened by item " + std::to_string(opener->button) + " of dialog " +
                              std::to_string(opener->dialog.resourceId());
      description.insert(description.find('\n'), via);
    }
    text_ += (text_.empty() ? "" : "\n") + description;
    return dialog.depth() < kMaxExploredDepth;
  }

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
