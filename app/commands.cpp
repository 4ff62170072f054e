// The commands: each sets up a host session, loads the deliverable through
// the real loader and talks to it with PluginMain messages.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>

#include "app/cli.h"
#include "app/command_support.h"
#include "host/dialogs/describe.h"
#include "host/dialogs/manager.h"
#include "host/io/document_io.h"
#include "host/loader/parameter_store.h"
#include "host/memory.h"
#include "host/loader/plugin_host.h"
#include "host/loader/run_agent.h"
#include "host/model/journal.h"

namespace corvane::cli {
namespace fs = std::filesystem;

std::string VersionText() { return std::string("corvane ") + CORVANE_VERSION; }

namespace {
// "-" for a document: standard input or output.
constexpr const char* kStandardStream = "-";
}  // namespace

using host::UserAction;

namespace {

std::string CodeText(HostError code) {
  int16_t upper = static_cast<int16_t>(static_cast<uint32_t>(code) >> 16);
  if (upper == 0 || upper == -1) return std::to_string(code);
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text.push_back(static_cast<char>((code >> shift) & 0xFF));
  return text;
}

// The host's own words for a failure, used when the filter has no error
// dialog of its own.
std::string HostMessage(HostError code) {
  static const std::map<HostError, std::string> messages = {
      {kNoSelectionError, "Nothing is selected that this filter can work on."},
      {kLockedLayerError, "A layer the filter needs to change is locked or hidden."},
      {kTooManySegmentsError, "A path would have more anchor points than a path can hold."},
      {kNoParametersError, "The filter has no parameters yet: run it with its dialog first."},
      {kOutOfMemoryError, "The host ran out of memory."},
      {kBadParameterError, "The filter passed the host an argument it cannot use."},
      {kSuiteNotFoundError, "The filter asked for a suite the host does not offer."},
  };
  auto it = messages.find(code);
  return it != messages.end() ? it->second : "The filter ended with an error.";
}

}  // namespace

// A page with one selected square, for commands that open a filter's dialog
// without a document of the user's: filters that check the selection first
// then still show their dialog.
std::unique_ptr<host::Document> StandInDocument() {
  auto document = std::make_unique<host::Document>();
  host::Layer* layer = document->addLayer(" Layer 1");
  host::Art* square = document->createArt(host::ArtType::Path);
  square->closed = true;
  square->selected = true;
  square->style = document->newArtStyle;
  for (RealPoint p : {RealPoint{100, 100}, RealPoint{100, 200}, RealPoint{200, 200}, RealPoint{200, 100}})
    square->segments.push_back(PathSegment{p, p, p, 1});
  square->layer = layer;
  layer->art.push_back(square);
  return document;
}

host::LoadedPlugin* LoadAndStart(HostRun& run, const std::string& pluginDir,
                                 const std::string& filter, std::ostream& err) {
  std::string error;
  auto path = FindPlugin(pluginDir, filter, &error);
  if (!path) {
    err << "corvane: " << error << "\n";
    return nullptr;
  }
  host::LoadedPlugin* plugin = run.plugins->load(*path, &error);
  if (plugin == nullptr) {
    err << "corvane: " << filter << ": " << error << "\n";
    return nullptr;
  }
  HostError started = run.plugins->startup(*plugin);
  if (started != kNoError) {
    err << "corvane: " << filter << ": start-up failed with code " << CodeText(started) << "\n";
    return nullptr;
  }
  // A library that registers no filter has nothing the host could run.
  if (plugin->filter(run.session) == nullptr) {
    err << "corvane: " << filter << ": the plug-in registered no filter\n";
    return nullptr;
  }
  return plugin;
}

void KeepParameters(host::PluginHost& plugins, host::LoadedPlugin& plugin,
                    const host::ParameterStore& store, std::ostream& err) {
  std::string warning;
  if (auto kept = store.load(plugin.name, &warning)) {
    plugins.setParameters(plugin, kept->data(), static_cast<uint32_t>(kept->size()));
  } else if (!warning.empty()) {
    err << "corvane: " << warning << "\n";
  }
}

void ReportFilterError(const std::string& filter, HostError code,
                       const std::vector<host::ShownError>& shown, std::ostream& err) {
  if (!shown.empty()) {
    for (const auto& error : shown)
      err << "corvane: " << filter << ": " << error.message << " (" << error.code << ")\n";
    return;
  }
  err << "corvane: " << filter << ": " << HostMessage(code) << " (" << CodeText(code) << ")\n";
}

namespace {

// Plays the command's actions to the innermost dialog. What `--set` means
// depends on the item it names, which is known only once its dialog is open:
// a number for edit fields and sliders, 0/1 for check boxes, an entry id for
// lists. When the actions are used up every sub-dialog gets Ok and the
// outermost dialog Ok or, with --cancel, Cancel; the first action that fails
// ends the script the same way as a Cancel, and is reported.
class CommandAgent final : public host::UserAgent {
 public:
  CommandAgent(const std::vector<Action>& actions, bool cancel)
      : actions_(actions), cancel_(cancel) {}

  UserAction next(host::Dialog& dialog) override {
    if (!errors_.empty() || next_ >= actions_.size()) {
      bool outermost = dialog.depth() == 0;
      return outermost && (cancel_ || !errors_.empty()) ? UserAction::Cancel() : UserAction::Ok();
    }
    const Action& action = actions_[next_++];
    if (action.kind == Action::Click) return UserAction::Click(action.item);
    const host::Item* item = dialog.item(action.item);
    if (item != nullptr && (item->kind() == host::ItemKind::CheckBox ||
                            item->kind() == host::ItemKind::Radio)) {
      // The number goes through unconverted so that the dialog refuses
      // anything but 0 and 1 instead of a truncated 0.5 passing as 0.
      UserAction check = UserAction::SetChecked(action.item, 0);
      check.number = action.value;
      return check;
    }
    if (item != nullptr && host::IsNumeric(item->kind())) noteHeld(dialog, *item, action);
    if (item != nullptr && item->list() != nullptr) {
      if (action.value != std::floor(action.value) || std::fabs(action.value) > INT32_MAX) {
        errors_.push_back("--set " + action.text + ": in dialog \"" + dialog.tmpl().title +
                          "\": item " + std::to_string(action.item) +
                          " is a list: the value must be an entry id, a whole number");
        return dialog.depth() == 0 ? UserAction::Cancel() : UserAction::Ok();
      }
      return UserAction::SelectEntry(action.item, static_cast<int32_t>(action.value));
    }
    return UserAction::SetValue(action.item, action.value);
  }

  void failed(const host::Dialog& dialog, const UserAction& action,
              const std::string& error) override {
    (void)action;
    // An action refused changed nothing, so nothing was held either.
    if (heldAction_ == next_) {
      held_.pop_back();
      heldAction_ = 0;
    }
    if (next_ == 0) {
      errors_.push_back(error);
      return;
    }
    const Action& given = actions_[next_ - 1];
    errors_.push_back((given.kind == Action::Set ? "--set " : "--click ") + given.text +
                      ": in dialog \"" + dialog.tmpl().title + "\": " + error);
  }

  const std::vector<std::string>& errors() const { return errors_; }
  // One line per value the dialog held to an item's range.
  const std::vector<std::string>& held() const { return held_; }

 private:
  // The dialog holds a value outside an item's range at the nearer bound,
  // as it does for a user typing it; the command says so.
  void noteHeld(const host::Dialog& dialog, const host::Item& item, const Action& action) {
    const host::NumberValue& number = item.number();
    const char* side = nullptr;
    double bound = 0;
    if (number.minimum() && action.value < *number.minimum()) {
      side = "below the minimum";
      bound = *number.minimum();
    } else if (number.maximum() && action.value > *number.maximum()) {
      side = "above the maximum";
      bound = *number.maximum();
    }
    if (side == nullptr) return;
    held_.push_back("--set " + action.text + ": in dialog \"" + dialog.tmpl().title + "\": the value is " +
                    side + " of item " + std::to_string(action.item) + "; held at " +
                    number.format(number.held(bound)));
    heldAction_ = next_;
  }

  const std::vector<Action>& actions_;
  bool cancel_;
  size_t next_ = 0;
  size_t heldAction_ = 0;  // 1-based: the action the last held note is about
  std::vector<std::string> errors_;
  std::vector<std::string> held_;
};

}  // namespace

std::string DefaultPluginDirectory() {
  if (const char* dir = std::getenv("CORVANE_PLUGIN_DIR"); dir && *dir) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path().parent_path() / "plugins";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return "build/plugins";
}

std::optional<std::string> FindPlugin(const std::string& pluginDir, const std::string& filter,
                                      std::string* error) {
  std::error_code ec;
  if (filter.find('/') != std::string::npos) {
    if (fs::is_regular_file(filter, ec)) return filter;
    *error = "no plug-in library at " + filter;
    return std::nullopt;
  }
  std::string name = filter;
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) name.resize(name.size() - 3);
  fs::path candidate = fs::path(pluginDir) / (name + ".so");
  if (fs::is_regular_file(candidate, ec)) return candidate.string();
  *error = "no filter named '" + filter + "' in " + pluginDir + " (see `corvane list`)";
  return std::nullopt;
}

int List(const std::string& pluginDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::vector<fs::path> libraries;
  for (const auto& entry : fs::directory_iterator(pluginDir, ec)) {
    if (entry.path().extension() == ".so") libraries.push_back(entry.path());
  }
  if (ec) {
    err << "corvane: cannot read the plug-in directory " << pluginDir << ": " << ec.message() << "\n";
    return kExitUsage;
  }
  std::sort(libraries.begin(), libraries.end());
  for (const fs::path& library : libraries) {
    HostRun run(StandInDocument());
    std::string error;
    host::LoadedPlugin* plugin = run.plugins->load(library.string(), &error);
    std::string name = library.stem().string();
    if (plugin == nullptr) {
      out << name << "\tPIPL: invalid (" << error << ")\n";
      continue;
    }
    HostError started = run.plugins->startup(*plugin);
    const host::FilterRegistration* filter = plugin->filter(run.session);
    if (started != kNoError) {
      out << name << "\tPIPL: ok\tstart-up failed (" << CodeText(started) << ")\n";
      continue;
    }
    if (filter == nullptr) {
      out << name << "\tPIPL: ok\tregistered no filter\n";
      continue;
    }
    out << name << "\t\"" << filter->name << "\"\tcategory \"" << filter->category
        << "\"\ttitle \"" << filter->title << "\"\tPIPL: ok\n";
  }
  return kExitDone;
}

int About(const std::string& pluginDir, const std::string& filter, std::ostream& out,
          std::ostream& err) {
  HostRun run(StandInDocument());
  host::LoadedPlugin* plugin = LoadAndStart(run, pluginDir, filter, err);
  if (plugin == nullptr) return kExitUsage;
  host::ScriptedAgent none;
  host::RunAgent agent(none);
  run.dialogs.setAgent(&agent);
  run.plugins->about(*plugin);
  run.dialogs.setAgent(nullptr);
  if (agent.abouts().empty()) {
    out << filter << " has no About box.\n";
    return kExitDone;
  }
  for (const std::string& about : agent.abouts()) out << about << "\n";
  return kExitDone;
}

namespace {

// Reads standard input whole; errno-style code, 0 on success.
int ReadStandardInput(std::string* bytes) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes->append(buffer, static_cast<size_t>(got));
  }
}

int WriteStandardOutput(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    done += static_cast<size_t>(written);
  }
  return 0;
}

host::DocumentForm FormNamed(const std::string& format) {
  if (format == "json") return host::DocumentForm::Json;
  if (format == "svgz") return host::DocumentForm::SvgGzip;
  return host::DocumentForm::Svg;
}

// Everything about the output that can be known before the filter runs, so
// a path that cannot take the result costs nothing: no work is done and no
// values are kept. Empty when the output is usable.
std::string OutputProblem(const ApplyOptions& options) {
  if (options.output == kStandardStream) return {};
  if (!options.format.empty())
    return "--format is for -o - (standard output); a file's form follows its extension";
  if (!host::DocumentFormOf(options.output))
    return options.output + ": the output must end in .svg, .svgz or .json";
  std::error_code ec;
  if (options.input != kStandardStream && fs::exists(options.output, ec) &&
      fs::equivalent(options.input, options.output, ec))
    return "the output must not be the input: the input is never changed";
  const fs::path outputDir = fs::absolute(options.output, ec).parent_path();
  if (!fs::is_directory(outputDir, ec) || ::access(outputDir.c_str(), W_OK) != 0)
    return options.output + ": cannot write into " + outputDir.string();
  host::WriteResult usable = host::CheckDocumentPath(options.output);
  return usable ? std::string() : usable.error->message;
}

}  // namespace

int Apply(const ApplyOptions& options, std::ostream& out, std::ostream& err) {
  const bool toStandardOutput = options.output == kStandardStream;
  // With the document on standard output, the command's own words go to
  // standard error.
  std::ostream& said = toStandardOutput ? err : out;
  if (std::string problem = OutputProblem(options); !problem.empty()) {
    err << "corvane: " << problem << "\n";
    return kExitUsage;
  }

  const bool fromStandardInput = options.input == kStandardStream;
  std::string standardInput;
  host::DocumentForm inputForm = host::DocumentForm::Svg;
  if (fromStandardInput) {
    if (int error = ReadStandardInput(&standardInput)) {
      err << "corvane: standard input: cannot read: " << std::strerror(error) << "\n";
      return kExitUsage;
    }
    inputForm = host::SniffDocumentForm(standardInput);
  } else {
    inputForm = host::DocumentFormOf(options.input).value_or(host::DocumentForm::Svg);
  }
  if (options.select && inputForm == host::DocumentForm::Json) {
    err << "corvane: --select names SVG ids; JSON input keeps its own selected flags\n";
    return kExitUsage;
  }
  host::SvgReadOptions readOptions;
  readOptions.selectIds = options.select;
  host::ReadResult read = fromStandardInput
                              ? host::ReadDocumentBytes(standardInput, inputForm, "standard input", readOptions)
                              : host::ReadDocumentFile(options.input, readOptions);
  if (!read) {
    // The reader's message names the file and the place.
    err << "corvane: " << read.error.message << "\n";
    return kExitUsage;
  }
  standardInput = std::string();

  HostRun run(std::move(read.document));
  if (options.random) {
    std::string error;
    run.random = host::ScriptedRandom::Make(*options.random, &error);
    if (!run.random) {
      err << "corvane: --random: " << error << "\n";
      return kExitUsage;
    }
  } else {
    run.random = std::make_unique<host::SplitMixRandom>(options.seed.value_or(1));
  }
  run.session.random = run.random.get();

  host::LoadedPlugin* plugin = LoadAndStart(run, options.pluginDir, options.filter, err);
  if (plugin == nullptr) return kExitUsage;
  host::ParameterStore store(options.stateDir);
  KeepParameters(*run.plugins, *plugin, store, err);
  if (options.repeat && plugin->parameters == nullptr) {
    err << "corvane: " << options.filter << ": there are no kept values yet to repeat: "
        << "run the filter once with its dialog (without --repeat)\n";
    return kExitUsage;
  }

  CommandAgent script(options.actions, options.cancel);
  host::RunAgent agent(script);
  run.dialogs.setAgent(&agent);

  HostError result = kNoError;
  bool confirmed = false;
  if (options.repeat) {
    result = run.plugins->repeat(*plugin);
  } else {
    result = run.plugins->getParameters(*plugin);
    for (const std::string& held : script.held()) err << "corvane: " << held << "\n";
    if (!script.errors().empty()) {
      for (const std::string& error : script.errors()) err << "corvane: " << error << "\n";
      return kExitUsage;
    }
    if (result == kNoError) {
      confirmed = true;
      result = run.plugins->go(*plugin);
    }
  }
  run.dialogs.setAgent(nullptr);

  // The values were confirmed with OK: keep them even when the work failed.
  if (confirmed && plugin->parameters != nullptr) {
    std::string error;
    if (!store.save(plugin->name, *plugin->parameters, host::MemHandleSize(plugin->parameters), &error))
      err << "corvane: warning: the values chosen could not be kept: " << error << "\n";
  }
  if (result == kCancelError) {
    said << "Cancelled: nothing was changed and no output was written.\n";
    return kExitDone;
  }
  if (result != kNoError) {
    ReportFilterError(options.filter, result, agent.errors(), err);
    return kExitFilterError;
  }
  run.plugins->shutdown(*plugin);

  if (toStandardOutput) {
    std::string bytes;
    host::WriteResult encoded = host::EncodeDocument(*run.document, FormNamed(options.format), &bytes);
    int error = 0;
    if (encoded) {
      out.flush();
      error = WriteStandardOutput(bytes);
    }
    if (!encoded || error) {
      err << "corvane: standard output: " << (encoded ? std::string("cannot write: ") + std::strerror(error)
                                                      : encoded.error->message) << "\n";
      return kExitFilterError;
    }
    return kExitDone;
  }
  host::WriteResult written = host::WriteDocumentFile(*run.document, options.output);
  if (!written) {
    err << "corvane: " << written.error->message << "\n";
    return kExitFilterError;
  }
  out << "Wrote " << options.output << "\n";
  return kExitDone;
}

}  // namespace corvane::cli
