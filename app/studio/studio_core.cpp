/*
 * Does the studio's document work on the plug-in thread. Open loads the document, or the journal
 * left after a crash, then loads and starts each plug-in that registers a filter; serve then
 * answers requests from the Handoff one at a time. During a filter run the plug-in has control,
 * and whenever one of its dialogs waits, the Agent calls nextAction. nextAction keeps taking
 * requests from the same Handoff, answers state requests directly and returns dialog commands as
 * user actions. A request that starts an action is parked in pending_ and answered by
 * answerPending with the state that follows it. Each run that changes the document pushes an undo
 * snapshot, and unsaved revisions are written to a journal named after the file's path.
 */
#include "app/studio/studio_core.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/command_support.h"
#include "app/studio/views.h"
#include "host/dialogs/dialog.h"
#include "host/loader/run_agent.h"
#include "host/memory.h"

namespace corvane::studio {
namespace fs = std::filesystem;
using host::UserAction;
using nlohmann::json;

namespace {

// Only spaces and tabs are trimmed, and text that is all blank gives an empty string.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// FNV-1a, to name the journal of a file after its absolute path.
std::string PathKey(const std::string& path) {
  uint64_t hash = 1469598103934665603ull;
  // The hash runs over the bytes of the path, so the same absolute, normalised path always maps to
  // the same journal name.
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  // Sixteen hex digits plus the terminator fill the 17-byte buffer exactly.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// On failure bytes is left untouched, while an empty file counts as success with empty bytes.
bool ReadWhole(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = all.str();
  return true;
}

// Selection is set on the art and on all its nested members, so selecting a group selects
// everything inside it.
void SelectDeep(host::Art& art, bool on) {
  art.selected = on;
  for (host::Art* member : art.members()) SelectDeep(*member, on);
}

const char* FormName(host::DocumentForm form) {
  switch (form) {
    case host::DocumentForm::Json: return "json";
    case host::DocumentForm::SvgGzip: return "svgz";
    case host::DocumentForm::Svg: return "svg";
  }
  // Reached only for a value outside the enum, which falls back to svg in the same way form()
  // does.
  return "svg";
}

// The dialog actions a command can carry.
const char* const kDialogCommands[] = {"value", "check", "entry", "click", "ok", "cancel", "move"};

// The same check is used to route dialog commands inside a run and to refuse them with 409 when no
// dialog is open.
bool IsDialogCommand(const std::string& type) {
  return std::find_if(std::begin(kDialogCommands), std::end(kDialogCommands),
                      [&](const char* name) { return type == name; }) != std::end(kDialogCommands);
}

}  // namespace

class StudioCore::Agent final : public host::UserAgent {
 public:
  explicit Agent(StudioCore& core) : core_(core) {}
  UserAction next(host::Dialog& innermost) override { return core_.nextAction(innermost); }
  // The error is kept and later sent with the reply to the pending request.
  void failed(const host::Dialog&, const UserAction&, const std::string& error) override {
    core_.actionFailed(error);
  }

 private:
  StudioCore& core_;
};

std::unique_ptr<StudioCore> StudioCore::Open(const StudioConfig& config, std::string* error, std::ostream& err) {
  std::unique_ptr<StudioCore> core(new StudioCore());
  core->config_ = config;
  std::error_code ec;
  if (!config.file.empty()) {
    // This absolute, normalised path is what the journal is named after and what the journal's
    // origin file must match.
    core->file_ = fs::absolute(config.file, ec).lexically_normal();
    if (!host::DocumentFormOf(core->file_)) {
      *error = config.file + ": the document must end in .svg, .svgz or .json";
      return nullptr;
    }
    const std::string key = PathKey(core->file_.string());
    const bool json = host::DocumentFormOf(core->file_) == host::DocumentForm::Json;
    // The journal keeps JSON documents as JSON and every SVG form, svgz included, as plain SVG,
    // which is the same choice snapshot() makes.
    core->journalPath_ = (fs::path(config.stateDir) / "studio" / (key + (json ? ".json" : ".svg"))).string();
    std::string origin, kept;
    // The journal is used only if its origin file names exactly this path, so two paths whose
    // hashes clash still fall through to reading the file.
    if (ReadWhole(core->journalPath_ + ".origin", &origin) && origin == core->file_.string() &&
        ReadWhole(core->journalPath_, &kept)) {
      host::ReadResult read = host::ReadDocumentBytes(kept, json ? host::DocumentForm::Json : host::DocumentForm::Svg,
                                                      core->journalPath_);
      if (read) {
        core->document_ = std::move(read.document);
        core->recovered_ = true;
        // A recovered document takes a new revision number from nextRevision_.
        core->revision_ = core->nextRevision_++;
      } else {
        err << "corvane: warning: the journal " << core->journalPath_ << " cannot be read (" << read.error.message
            << "); opening the file\n";
      }
    }
    // Reached when there is no usable journal or the journal failed to parse.
    if (!core->document_) {
      host::ReadResult read = host::ReadDocumentFile(core->file_);
      if (!read) {
        *error = read.error.message;
        return nullptr;
      }
      for (const host::IoError& warning : read.warnings) err << "corvane: warning: " << warning.message << "\n";
      core->document_ = std::move(read.document);
    }
  } else {
    // Without a file the studio starts from an empty document with one layer, and save then
    // requires Save As.
    core->document_ = std::make_unique<host::Document>();
    core->document_->addLayer("Layer 1");
  }

  core->random_ = std::make_unique<host::SplitMixRandom>(1);
  core->agent_ = std::make_unique<Agent>(*core);
  core->dialogs_.setAgent(core->agent_.get());
  // The session holds raw pointers into the core, so replaceDocument must update session_.document
  // each time document_ changes.
  core->session_.document = core->document_.get();
  core->session_.journal = &core->journal_;
  core->session_.random = core->random_.get();
  core->session_.dialogs = &core->dialogs_;
  core->plugins_ = std::make_unique<host::PluginHost>(core->session_);
  core->store_ = std::make_unique<host::ParameterStore>(config.stateDir);

  std::vector<fs::path> libraries;
  // Only .so files directly in the folder are candidates, and the iterator reports errors through
  // ec, which is checked after the loop.
  for (const auto& entry : fs::directory_iterator(config.pluginDir, ec))
    if (entry.path().extension() == ".so") libraries.push_back(entry.path());
  if (ec) {
    *error = "cannot read the plug-in folder " + config.pluginDir + ": " + ec.message();
    return nullptr;
  }
  // Sorting by path makes plug-ins load and start up in the same order every time.
  std::sort(libraries.begin(), libraries.end());
  for (const fs::path& library : libraries) {
    const std::string name = library.stem().string();
    std::string why;
    host::LoadedPlugin* plugin = core->plugins_->load(library.string(), &why);
    if (plugin == nullptr) {
      core->skipped_.push_back(name + ": " + why);
      continue;
    }
    HostError started = core->plugins_->startup(*plugin);
    const host::FilterRegistration* filter = plugin->filter(core->session_);
    // A plug-in that fails start-up or registers no filter is listed in skipped_ with the reason
    // and is not offered.
    if (started != kNoError || filter == nullptr) {
      core->skipped_.push_back(name + (started != kNoError ? ": start-up failed with code " + cli::ErrorCodeText(started)
                                                           : ": registered no filter"));
      continue;
    }
    cli::KeepParameters(*core->plugins_, *plugin, *core->store_, err);
    core->filters_.push_back({name, filter->category, filter->title, plugin});
  }
  // Filters are sorted by trimmed category, then trimmed title, and the sort is stable, so equal
  // keys keep their file-name order.
  std::stable_sort(core->filters_.begin(), core->filters_.end(), [](const MenuFilter& a, const MenuFilter& b) {
    return std::make_pair(Trimmed(a.category), Trimmed(a.title)) < std::make_pair(Trimmed(b.category), Trimmed(b.title));
  });
  return core;
}

StudioCore::~StudioCore() {
  // Plug-ins are shut down and unloaded before the session they talk to.
  for (const MenuFilter& filter : filters_) plugins_->shutdown(*filter.plugin);
  plugins_.reset();
}

void StudioCore::serve(Handoff& handoff) {
  handoff_ = &handoff;
  while (!quitting_) {
    // Any request still pending from the last filter run is answered before waiting for the next
    // one.
    answerPending();
    std::unique_ptr<Request> request = handoff.take();
    // quit is posted without a waiter, so it needs no reply.
    if (request->kind == "quit") {
      quitting_ = true;
      break;
    }
    handleIdle(std::move(request));
  }
  answerPending();
  // Unsaved work waits in the journal for the next start.
  if (!file_.empty() && revision_ != savedRevision_) {
    Snapshot now = snapshot();
    if (!now.bytes.empty()) writeJournal(now.bytes);
  }
  handoff_ = nullptr;
}

const MenuFilter* StudioCore::findFilter(const std::string& name) const {
  for (const MenuFilter& filter : filters_)
    if (filter.name == name) return &filter;
  return nullptr;
}

void StudioCore::handleIdle(std::unique_ptr<Request> request) {
  // Every branch answers the request exactly once, except run and about, which park it in
  // pending_.
  auto answer = [&](Reply reply) { request->reply.set_value(std::move(reply)); };
  if (request->kind == "state") return answer(stateReply(request->haveDocument));
  if (request->kind == "export") return answer(exportDocument(request->body));
  const json& command = request->body;
  if (!command.is_object() || !command.contains("type") || !command["type"].is_string())
    return answer(Reply::Error(400, "a command is a JSON object with a \"type\""));
  const std::string type = command["type"];
  // A notice lasts until the next typed command, and state requests in between still carry it.
  notice_ = nullptr;
  if (type == "run" || type == "about") {
    if (!command.contains("filter") || !command["filter"].is_string())
      return answer(Reply::Error(400, "\"" + type + "\" needs \"filter\", the name of a filter"));
    const MenuFilter* filter = findFilter(command["filter"]);
    if (filter == nullptr)
      return answer(Reply::Error(400, "no filter named '" + command["filter"].get<std::string>() + "'"));
    // The request is answered through answerPending, either when the filter asks its first dialog
    // action or when the run ends.
    pending_ = std::move(request);
    runFilter(*filter, type == "about");
    return;
  }
  if (type == "select" || type == "selectAll" || type == "selectNone" || type == "selectLayer")
    return answer(select(command));
  if (type == "undo" || type == "redo") return answer(undo(type == "redo"));
  if (type == "save") return answer(save({}));
  if (type == "saveAs") {
    if (!command.contains("name") || !command["name"].is_string())
      return answer(Reply::Error(400, "\"saveAs\" needs \"name\", a file name"));
    return answer(save(command["name"]));
  }
  if (type == "discardRecovered") return answer(discardRecovered());
  // Dialog commands are valid only while nextAction is waiting inside a filter run.
  if (IsDialogCommand(type)) return answer(Reply::Error(409, "no dialog is open"));
  answer(Reply::Error(400, "unknown command \"" + type + "\""));
}

std::optional<UserAction> StudioCore::DialogAction(const json& command, std::string* error) {
  const std::string type = command["type"];
  if (type == "ok") return UserAction::Ok();
  if (type == "cancel") return UserAction::Cancel();
  if (type == "move") {
    // A missing bounds reads as null and then fails the array check.
    const json& b = command.contains("bounds") ? command["bounds"] : json();
    bool fine = b.is_array() && b.size() == 4;
    for (size_t i = 0; fine && i < 4; ++i) fine = b[i].is_number_integer();
    if (!fine) {
      *error = "\"move\" needs \"bounds\": [left, top, right, bottom] in whole pixels";
      return std::nullopt;
    }
    return UserAction::Move(IntRect{b[0].get<int32_t>(), b[1].get<int32_t>(), b[2].get<int32_t>(), b[3].get<int32_t>()});
  }
  if (!command.contains("item") || !command["item"].is_number_integer()) {
    *error = "\"" + type + "\" needs \"item\", an item id";
    return std::nullopt;
  }
  const int32_t item = command["item"].get<int32_t>();
  if (type == "click") return UserAction::Click(item);
  if (type == "entry") {
    if (!command.contains("entry") || !command["entry"].is_number_integer()) {
      *error = "\"entry\" needs \"entry\", an entry id";
      return std::nullopt;
    }
    return UserAction::SelectEntry(item, command["entry"].get<int32_t>());
  }
  // check and value share one numeric lookup, under "on" and under "value" respectively.
  const char* field = type == "check" ? "on" : "value";
  if (!command.contains(field) || !command[field].is_number()) {
    *error = "\"" + type + "\" needs \"" + field + "\", a number";
    return std::nullopt;
  }
  const double number = command[field].get<double>();
  if (type == "check") {
    UserAction check = UserAction::SetChecked(item, 0);
    check.number = number;  // the dialog refuses anything but 0 and 1
    return check;
  }
  return UserAction::SetValue(item, number);
}

UserAction StudioCore::nextAction(host::Dialog& innermost) {
  // This is remembered so that runFilter adds no notice of its own when the plug-in has already
  // shown an error dialog.
  if (innermost.resourceId() == host::kErrorDialogId) errorDialogShown_ = true;
  // A nested dialog is closed with OK, and the outermost dialog (depth 0) is closed with Cancel.
  const UserAction close = innermost.depth() > 0 ? UserAction::Ok() : UserAction::Cancel();
  // Dialogs met while the plug-ins start, before anyone can see them, are
  // confirmed; once the studio stops, every open dialog is closed.
  if (handoff_ == nullptr) return UserAction::Ok();
  if (quitting_) return close;
  // The request that led to this dialog is answered now, so its reply includes the open dialog.
  answerPending();
  // The loop runs until a valid dialog action or quit arrives, answering each bad or unrelated
  // request on the way, and the plug-in stays blocked here in the meantime.
  for (;;) {
    std::unique_ptr<Request> request = handoff_->take();
    if (request->kind == "quit") {
      quitting_ = true;
      return close;
    }
    if (request->kind == "state") {
      request->reply.set_value(stateReply(request->haveDocument));
      continue;
    }
    const json& command = request->body;
    const bool typed = request->kind == "command" && command.is_object() && command.contains("type") &&
                       command["type"].is_string();
    if (typed && IsDialogCommand(command["type"])) {
      std::string error;
      std::optional<UserAction> action = DialogAction(command, &error);
      if (!action) {
        request->reply.set_value(Reply::Error(400, error));
        continue;
      }
      // The dialog command is parked and answered when the dialog asks for its next action or when
      // the run ends.
      pending_ = std::move(request);
      return *action;
    }
    // export, run, undo and every other request that is not a dialog command is refused with 409
    // while a dialog is open.
    request->reply.set_value(Reply::Error(
        409, "the dialog \"" + innermost.tmpl().title + "\" is open: close it with OK or Cancel first"));
  }
}

// Only the latest failure is kept; answerPending turns it into a 400 with the full state attached.
void StudioCore::actionFailed(const std::string& error) { pendingError_ = error; }

void StudioCore::answerPending() {
  if (!pending_) return;
  // A failed action gets status 400 but still carries the whole state, with the error message
  // added under "error".
  const int status = pendingError_.empty() ? 200 : 400;
  pending_->reply.set_value(stateReply(pending_->haveDocument, status, pendingError_));
  pending_.reset();
  pendingError_.clear();
}

Reply StudioCore::stateReply(long haveDocument, int status, const std::string& error) {
  json value = state(haveDocument);
  if (!error.empty()) value["error"] = error;
  return Reply::Json(status, value);
}

json StudioCore::state(long haveDocument) {
  // All redraws counted by the session since the last state raise documentVersion_ by one, however
  // many there were, so the page fetches the SVG again after plug-in redraws.
  if (session_.redraws != redrawsSeen_) {
    redrawsSeen_ = session_.redraws;
    ++documentVersion_;
  }
  size_t objects = 0, selected = 0;
  for (const host::Art* art : host::Walk(*document_)) {
    if (!CountsAsObject(*art)) continue;
    ++objects;
    if (art->selected) ++selected;
  }
  json document = {{"version", documentVersion_},
                   {"width", document_->width},
                   {"height", document_->height},
                   {"art", objects},
                   {"selected", selected},
                   {"layers", LayersJson(*document_)}};
  // The SVG is sent only when the page's version differs, and a value of -1 always forces it.
  if (haveDocument != documentVersion_) document["svg"] = DocumentSvg(*document_);
  json filters = json::array();
  for (const MenuFilter& filter : filters_)
    filters.push_back({{"name", filter.name}, {"category", filter.category}, {"title", filter.title}});
  json dialogs = json::array();
  for (const auto& dialog : dialogs_.openDialogs()) dialogs.push_back(DialogJson(*dialog));
  // Only the file name reaches the page, never its folder.
  return {{"file", file_.empty() ? json(nullptr) : json(file_.filename().string())},
          {"form", FormName(form())},
          {"modified", revision_ != savedRevision_},
          {"recovered", recovered_},
          {"canUndo", !undo_.empty()},
          {"canRedo", !redo_.empty()},
          {"running", running_.empty() ? json(nullptr) : json(running_)},
          {"filters", std::move(filters)},
          {"skipped", skipped_},
          {"document", std::move(document)},
          {"dialogs", std::move(dialogs)},
          {"notice", notice_}};
}

void StudioCore::runFilter(const MenuFilter& filter, bool about) {
  // This flag is reset for each run, so an error dialog from an earlier run cannot silence this
  // run's notice.
  errorDialogShown_ = false;
  running_ = filter.name;
  // The snapshot taken before the run becomes the undo step if the run changes the document.
  Snapshot before = snapshot();
  // The document as it is now survives a plug-in that takes the process down.
  if (revision_ != savedRevision_ && !before.bytes.empty()) writeJournal(before.bytes);
  host::LoadedPlugin& plugin = *filter.plugin;
  HostError result = kNoError;
  bool confirmed = false;
  if (about) {
    plugins_->about(plugin);
  } else {
    result = plugins_->getParameters(plugin);
    // go runs only if the parameters were accepted and no quit arrived while the parameter dialog
    // was open.
    if (result == kNoError && !quitting_) {
      confirmed = true;
      result = plugins_->go(plugin);
    }
  }
  running_.clear();
  // Parameters are stored after any run that reached go, whatever go returned.
  if (confirmed && plugin.parameters != nullptr) {
    std::string error;
    if (!store_->save(plugin.name, *plugin.parameters, host::MemHandleSize(plugin.parameters), &error))
      setNotice({{"title", "Warning"}, {"text", "The values chosen could not be kept: " + error}});
  }
  // An undo step is pushed when journal_ has entries after the run; if the before-snapshot could
  // not be encoded the step is skipped, but redo is still cleared.
  if (!about && !journal_.empty()) {
    if (!before.bytes.empty()) undo_.push_back(std::move(before));
    redo_.clear();
    revision_ = nextRevision_++;
  }
  // documentVersion_ is raised after every run, so the page fetches the SVG again.
  ++documentVersion_;
  // Cancelling is not reported, and a plug-in that already showed an error dialog gets no second
  // notice.
  if (result != kNoError && result != kCancelError && !errorDialogShown_)
    setNotice({{"title", "Plug-in Error"},
               {"text", Trimmed(filter.title) + " " + cli::HostErrorText(result)},
               {"code", cli::ErrorCodeText(result)}});
}

Reply StudioCore::select(const json& command) {
  const std::string type = command["type"];
  std::vector<host::Art*> all = host::Walk(*document_);
  // add keeps the current selection, and selectAll always replaces it.
  bool add = command.contains("add") && command["add"].is_boolean() && command["add"].get<bool>();
  std::vector<host::Art*> chosen;
  if (type == "select") {
    if (!command.contains("art") || !command["art"].is_array())
      return Reply::Error(400, "\"select\" needs \"art\", a list of art numbers");
    for (const json& index : command["art"]) {
      // Art numbers are positions in host::Walk, the same numbering as data-i in the SVG, and one
      // bad number rejects the whole command before anything changes.
      if (!index.is_number_integer() || index.get<long long>() < 0 ||
          index.get<long long>() >= static_cast<long long>(all.size()))
        return Reply::Error(400, "no art numbered " + index.dump() + " (the document has " +
                                     std::to_string(all.size()) + ")");
      chosen.push_back(all[index.get<size_t>()]);
    }
  } else if (type == "selectLayer") {
    if (!command.contains("layer") || !command["layer"].is_number_integer() || command["layer"].get<long long>() < 0 ||
        command["layer"].get<long long>() >= static_cast<long long>(document_->layers.size()))
      return Reply::Error(400, "\"selectLayer\" needs \"layer\", the number of a layer");
    // selectLayer takes the layer's art whether or not the layer is editable, unlike selectAll.
    chosen = document_->layers[command["layer"].get<size_t>()]->art;
  } else if (type == "selectAll") {
    for (host::Layer* layer : document_->layers)
      if (layer->editable())
        for (host::Art* art : layer->art) chosen.push_back(art);
    add = false;
  }
  // With add set, selectNone changes nothing, since chosen stays empty.
  if (!add)
    for (host::Art* art : all) art->selected = false;
  for (host::Art* art : chosen)
    if (art->type != host::ArtType::Foreign) SelectDeep(*art, true);
  ++documentVersion_;
  return stateReply(-1);
}

host::DocumentForm StudioCore::form() const {
  // A document with no file name is treated as SVG.
  if (file_.empty()) return host::DocumentForm::Svg;
  return host::DocumentFormOf(file_).value_or(host::DocumentForm::Svg);
}

StudioCore::Snapshot StudioCore::snapshot() const {
  Snapshot snapshot;
  // Snapshots are kept uncompressed: they are read back, never stored.
  snapshot.form = form() == host::DocumentForm::Json ? host::DocumentForm::Json : host::DocumentForm::Svg;
  // An encoding failure leaves bytes empty, which callers treat as no usable snapshot.
  if (!host::EncodeDocument(*document_, snapshot.form, &snapshot.bytes)) snapshot.bytes.clear();
  // The selection is kept beside the bytes as one flag per art, in Walk order.
  for (const host::Art* art : host::Walk(*document_)) snapshot.selection.push_back(art->selected);
  snapshot.revision = revision_;
  return snapshot;
}

bool StudioCore::restore(const Snapshot& snapshot, std::string* error) {
  host::ReadResult read = host::ReadDocumentBytes(snapshot.bytes, snapshot.form, "the undo history");
  if (!read) {
    *error = read.error.message;
    return false;
  }
  std::vector<host::Art*> all = host::Walk(*read.document);
  // Flags are restored only when the art count matches; otherwise the newly read document keeps
  // its own selection.
  if (all.size() == snapshot.selection.size())
    for (size_t i = 0; i < all.size(); ++i) all[i]->selected = snapshot.selection[i];
  replaceDocument(std::move(read.document));
  return true;
}

void StudioCore::replaceDocument(std::unique_ptr<host::Document> document) {
  document_ = std::move(document);
  // The new document starts with an empty journal_, so the next run's change test starts from
  // nothing.
  journal_ = host::Journal();
  session_.document = document_.get();
  ++documentVersion_;
}

Reply StudioCore::undo(bool redo) {
  // undo and redo share one path, with the two stacks swapped.
  std::vector<Snapshot>& from = redo ? redo_ : undo_;
  std::vector<Snapshot>& to = redo ? undo_ : redo_;
  if (from.empty()) return Reply::Error(409, redo ? "nothing to redo" : "nothing to undo");
  Snapshot now = snapshot();
  // The current state must encode first, or the step could not be reversed.
  if (now.bytes.empty()) return Reply::Error(500, "the document cannot be kept for redo (it has numbers that are not finite)");
  std::string error;
  if (!restore(from.back(), &error)) return Reply::Error(500, "cannot restore the document: " + error);
  // Taking the restored snapshot's revision lets modified turn false again when undo returns to
  // the saved revision.
  revision_ = from.back().revision;
  from.pop_back();
  to.push_back(std::move(now));
  return stateReply(-1);
}

Reply StudioCore::save(const std::string& saveAsName) {
  fs::path target = file_;
  if (!saveAsName.empty()) {
    // Save As accepts only a name with no slash, backslash, NUL or leading dot, so the file lands
    // in the current file's folder, or in the working folder when there is no file.
    const bool plain = saveAsName.find_first_of("/\\") == std::string::npos && saveAsName.find('\0') == std::string::npos &&
                       saveAsName[0] != '.';
    if (!plain) return Reply::Error(400, "Save As takes a plain file name in the document's folder, not a path: " + saveAsName);
    if (!host::DocumentFormOf(saveAsName))
      return Reply::Error(400, saveAsName + ": the name must end in .svg, .svgz or .json");
    const fs::path folder = file_.empty() ? fs::current_path() : file_.parent_path();
    target = folder / saveAsName;
  } else if (file_.empty()) {
    return Reply::Error(409, "this page has no file yet: use Save As");
  }
  host::WriteResult written = host::WriteDocumentFile(*document_, target);
  if (!written) return Reply::Error(500, written.error->message);
  // When the target changes, the old file's journal is removed before the journal path is worked
  // out for the new name.
  if (target != file_) {
    removeJournal();
    file_ = target;
    const bool json = form() == host::DocumentForm::Json;
    journalPath_ = (fs::path(config_.stateDir) / "studio" / (PathKey(file_.string()) + (json ? ".json" : ".svg"))).string();
  }
  savedRevision_ = revision_;
  recovered_ = false;
  // Removing the journal after the save means a later crash reopens the saved file rather than an
  // older journal.
  removeJournal();
  setNotice({{"title", "Saved"}, {"kind", "info"}, {"text", "Saved " + file_.filename().string()}});
  return stateReply(-1);
}

Reply StudioCore::exportDocument(const json& query) {
  // Without a form the export uses the file's own form, and svgz is allowed here even though
  // snapshots never use it.
  host::DocumentForm exported = form();
  if (query.contains("form")) {
    const std::string wanted = query["form"].is_string() ? query["form"].get<std::string>() : "";
    if (wanted == "svg") exported = host::DocumentForm::Svg;
    else if (wanted == "svgz") exported = host::DocumentForm::SvgGzip;
    else if (wanted == "json") exported = host::DocumentForm::Json;
    else return Reply::Error(400, "form must be svg, svgz or json");
  }
  Reply reply;
  host::WriteResult encoded = host::EncodeDocument(*document_, exported, &reply.body);
  if (!encoded) return Reply::Error(500, encoded.error->message);
  std::string stem = file_.empty() ? "untitled" : file_.stem().string();
  // Quotes, backslashes and control characters are removed so that the stem cannot break the
  // quoted file name in the header.
  stem.erase(std::remove_if(stem.begin(), stem.end(),
                            [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }),
             stem.end());
  reply.contentType = exported == host::DocumentForm::Json ? "application/json"
                      : exported == host::DocumentForm::SvgGzip ? "application/gzip"
                                                                 : "image/svg+xml";
  reply.headers.emplace_back("Content-Disposition",
                             "attachment; filename=\"" + stem + "." + FormName(exported) + "\"");
  return reply;
}

Reply StudioCore::discardRecovered() {
  // The file is read again and the undo history dropped, since those snapshots were taken from the
  // recovered document.
  if (!recovered_) return Reply::Error(409, "there is no recovered document to discard");
  host::ReadResult read = host::ReadDocumentFile(file_);
  if (!read) return Reply::Error(500, read.error.message);
  replaceDocument(std::move(read.document));
  undo_.clear();
  redo_.clear();
  // revision_ takes savedRevision_, so the document no longer shows as modified.
  revision_ = savedRevision_;
  recovered_ = false;
  removeJournal();
  return stateReply(-1);
}

void StudioCore::writeJournal(const std::string& bytes) {
  // A document with no file has no journal path and is never journalled.
  if (journalPath_.empty()) return;
  std::error_code ec;
  // An error creating the folder is ignored here; any failure then shows up in the atomic write
  // below.
  fs::create_directories(fs::path(journalPath_).parent_path(), ec);
  std::string error;
  // The document first: an origin without its document is never offered.
  if (!host::WriteFileAtomically(journalPath_, bytes, &error) ||
      !host::WriteFileAtomically(journalPath_ + ".origin", file_.string(), &error))
    setNotice({{"title", "Warning"}, {"text", "The document could not be journalled: " + error}});
}

void StudioCore::setNotice(json notice) {
  // Each notice gets the next serial, so two notices with equal text still differ.
  notice["serial"] = ++noticeSerial_;
  notice_ = std::move(notice);
}

void StudioCore::removeJournal() {
  if (journalPath_.empty()) return;
  std::error_code ec;
  // The origin is removed first, the reverse of the order writeJournal uses, so an interrupted
  // removal never leaves an origin without its document.
  fs::remove(journalPath_ + ".origin", ec);
  fs::remove(journalPath_, ec);
}

}  // namespace corvane::studio
