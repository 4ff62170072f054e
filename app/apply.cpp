// `corvane apply`: the document in, the dialog worked by the command's
// actions, the filter run, the document out.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "app/cli.h"
#include "app/command_support.h"
#include "host/io/document_io.h"

namespace corvane::cli {
namespace fs = std::filesystem;
using host::UserAction;

namespace {

// "-" for a document: standard input or output.
constexpr const char* kStandardStream = "-";

// Plays the command's actions to the innermost dialog. What `--set` means
// depends on the item it names, which is known only once its dialog is open:
// a number for edit fields and sliders, 0/1 for check boxes, an entry id for
// lists. When the actions are used up every sub-dialog gets Ok and the
// outermost dialog Ok or, with --cancel, Cancel; the first action that fails
// ends the script the same way as a Cancel, and is reported.
class CommandAgent final : public DialogScript {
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

  const std::vector<std::string>& errors() const override { return errors_; }
  // One line per value the dialog held to an item's range.
  const std::vector<std::string>& held() const override { return held_; }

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
  } else if (options.sniffInput && !host::DocumentFormOf(options.input)) {
    // A temporary copy named by another program: its form is in its bytes.
    std::ifstream file(options.input, std::ios::binary);
    standardInput.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
      err << "corvane: " << options.input << ": cannot read: " << std::strerror(errno) << "\n";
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
  const bool fromBytes = fromStandardInput || !standardInput.empty();
  host::ReadResult read = fromBytes
                              ? host::ReadDocumentBytes(standardInput, inputForm,
                                                        fromStandardInput ? "standard input" : options.input,
                                                        readOptions)
                              : host::ReadDocumentFile(options.input, readOptions);
  if (!read) {
    // The reader's message names the file and the place.
    err << "corvane: " << read.error.message << "\n";
    return kExitUsage;
  }
  for (const host::IoError& warning : read.warnings) err << "corvane: warning: " << warning.message << "\n";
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

  CommandAgent actions(options.actions, options.cancel);
  DialogScript& script = options.script ? *options.script : actions;
  host::RunAgent agent(script);
  run.dialogs.setAgent(&agent);

  HostError result = kNoError;
  bool confirmed = false;
  if (options.repeat) {
    result = run.plugins->repeat(*plugin);
    if (result == kNoParametersError) WarnUnusableKept(options.filter, false, err);
  } else {
    result = run.plugins->getParameters(*plugin);
    if (plugin->keptBlockReplaced) WarnUnusableKept(options.filter, true, err);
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
  // The use of the filter is over and its changes stay: the undo records and
  // the library go before the document is written, which needs room of its
  // own.
  run.journal.begin();
  run.plugins.reset();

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
