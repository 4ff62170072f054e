// What the commands share: a host session over one document and the
// steps every command takes to load a deliverable.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/dialogs/manager.h"
#include "host/loader/parameter_store.h"
#include "host/loader/plugin_host.h"
#include "host/loader/run_agent.h"
#include "host/memory.h"
#include "host/model/journal.h"

namespace corvane::cli {

// What works a filter's dialogs during `apply`: the user's side of them.
// Actions it could not carry out, and values the dialog held to an item's
// range, are reported by the command.
class DialogScript : public host::UserAgent {
 public:
  virtual const std::vector<std::string>& errors() const = 0;
  virtual const std::vector<std::string>& held() const = 0;
};

// A host session over one document, with the dialogs worked by `agent`.
struct HostRun {
  std::unique_ptr<host::Document> document;
  host::Journal journal;
  std::unique_ptr<host::RandomSource> random;
  host::DialogManager dialogs;
  host::Session session;
  std::unique_ptr<host::PluginHost> plugins;

  explicit HostRun(std::unique_ptr<host::Document> doc) : document(std::move(doc)) {
    random = std::make_unique<host::SplitMixRandom>(1);
    session.document = document.get();
    session.journal = &journal;
    session.random = random.get();
    session.dialogs = &dialogs;
    plugins = std::make_unique<host::PluginHost>(session);
  }
  ~HostRun() { plugins.reset(); }
};

// A page with one selected square, for commands that open a filter's dialog
// without a document of the user's.
std::unique_ptr<host::Document> StandInDocument();

// Finds, loads and starts the deliverable; null after reporting to err.
host::LoadedPlugin* LoadAndStart(HostRun& run, const std::string& pluginDir, const std::string& filter,
                                 std::ostream& err);

// Hands the filter its kept block, if there is a usable one.
void KeepParameters(host::PluginHost& plugins, host::LoadedPlugin& plugin, const host::ParameterStore& store,
                    std::ostream& err);

// Says that the plug-in set the kept values aside (it handed the host a new
// block in place of the one it was given) or refused them.
void WarnUnusableKept(const std::string& filter, bool startedFromDefaults, std::ostream& err);

// The host's own words for a filter error that no error dialog of the
// filter's showed, and the code as its error dialog writes it ("!sel", "2").
std::string HostErrorText(HostError code);
std::string ErrorCodeText(HostError code);

// Reports a filter error: the texts of its error dialog, or the host's own
// message with the code when the filter showed none.
void ReportFilterError(const std::string& filter, HostError code, const std::vector<host::ShownError>& shown,
                       std::ostream& err);

}  // namespace corvane::cli
