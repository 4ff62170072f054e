// The studio's plug-in thread: the open document with its undo history, every
// deliverable found in the plug-in folder, and the filter cycle run with the
// dialogs worked by the page's user.
//
// The page's user is the dialog manager's source of user input: while a
// dialog is open the manager asks the core for the next action, and the core
// waits for the page to send one. Every plug-in call, every change of the
// document and every reply is made on the thread that runs serve().
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/studio/handoff.h"
#include "host/dialogs/manager.h"
#include "host/io/document_io.h"
#include "host/loader/parameter_store.h"
#include "host/loader/plugin_host.h"
#include "host/model/journal.h"

namespace corvane::studio {

struct StudioConfig {
  std::string file;       // the document; empty for a new page
  std::string pluginDir;  // every *.so in it is offered
  std::string stateDir;   // kept parameter blocks and the document journal
};

// One filter of the menu.
struct MenuFilter {
  std::string name;      // the deliverable: "hubtug"
  std::string category;  // as registered
  std::string title;
  host::LoadedPlugin* plugin = nullptr;
};

class StudioCore {
 public:
  // Reads the document (or, when the journal holds unsaved work for it, the
  // journal's copy) and loads and starts every deliverable. Null with *error
  // when the document cannot be read.
  static std::unique_ptr<StudioCore> Open(const StudioConfig& config, std::string* error, std::ostream& err);
  ~StudioCore();
  StudioCore(const StudioCore&) = delete;
  StudioCore& operator=(const StudioCore&) = delete;

  // Answers requests until a "quit" request; open dialogs are then cancelled
  // and unsaved work is left in the journal.
  void serve(Handoff& handoff);

  const std::vector<MenuFilter>& filters() const { return filters_; }
  // Deliverables that could not be offered, with the reason.
  const std::vector<std::string>& skipped() const { return skipped_; }
  bool recovered() const { return recovered_; }
  // Where the journal of the open file is kept (empty for a new page).
  const std::string& journalPath() const { return journalPath_; }

 private:
  class Agent;
  struct Snapshot {
    std::string bytes;
    host::DocumentForm form = host::DocumentForm::Svg;
    std::vector<bool> selection;  // by position in Walk()
    long revision = 0;
  };

  StudioCore() = default;

  // The dialog manager asks for the next action of the innermost dialog.
  host::UserAction nextAction(host::Dialog& innermost);
  void actionFailed(const std::string& error);

  void handleIdle(std::unique_ptr<Request> request);
  // A dialog action from a command, or an error text.
  static std::optional<host::UserAction> DialogAction(const nlohmann::json& command, std::string* error);
  void answerPending();
  Reply stateReply(long haveDocument, int status = 200, const std::string& error = {});
  nlohmann::json state(long haveDocument);

  void runFilter(const MenuFilter& filter, bool about);
  Reply select(const nlohmann::json& command);
  Reply undo(bool redo);
  Reply save(const std::string& saveAsName);
  Reply exportDocument(const nlohmann::json& query);
  Reply discardRecovered();

  Snapshot snapshot() const;
  bool restore(const Snapshot& snapshot, std::string* error);
  void replaceDocument(std::unique_ptr<host::Document> document);
  host::DocumentForm form() const;
  void writeJournal(const std::string& bytes);
  void removeJournal();
  // A message of the host's own for the page, shown once.
  void setNotice(nlohmann::json notice);
  const MenuFilter* findFilter(const std::string& name) const;

  StudioConfig config_;
  std::filesystem::path file_;  // absolute; empty for a new page
  std::unique_ptr<host::Document> document_;
  host::Journal journal_;
  std::unique_ptr<host::RandomSource> random_;
  std::unique_ptr<Agent> agent_;
  host::DialogManager dialogs_;
  host::Session session_;
  std::unique_ptr<host::PluginHost> plugins_;
  std::unique_ptr<host::ParameterStore> store_;
  std::vector<MenuFilter> filters_;
  std::vector<std::string> skipped_;

  Handoff* handoff_ = nullptr;
  std::unique_ptr<Request> pending_;  // answered when the thread next waits for input
  std::string pendingError_;
  bool quitting_ = false;

  std::vector<Snapshot> undo_, redo_;
  long revision_ = 0, savedRevision_ = 0, nextRevision_ = 1;
  long documentVersion_ = 1;
  int redrawsSeen_ = 0;
  std::string running_;        // the filter whose cycle is under way
  bool errorDialogShown_ = false;
  nlohmann::json notice_;      // host's own message for the page, or null
  long noticeSerial_ = 0;
  bool recovered_ = false;
  std::string journalPath_;
};

}  // namespace corvane::studio
