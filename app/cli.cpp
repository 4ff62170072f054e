// Command-line parsing; the commands themselves are in commands.cpp.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "host/loader/parameter_store.h"

namespace corvane::cli {
namespace {

// Splits on every comma and keeps empty pieces between commas, so "a,,b" gives "a", "", "b"; an
// empty text gives no pieces, and a trailing comma adds no empty last piece.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) parts.push_back(part);
  return parts;
}

// Accepts a number only when std::stod consumes the whole text and the result is finite: "2.5"
// passes, "2.5x" fails on the used count, "inf" and "nan" fail on isfinite, and a value out of
// double's range fails through the caught exception.
bool ParseNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    *value = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(*value);
}

// Item ids are whole numbers from 1 to 65535; the check is made on the double, so "301.0" gives
// 301 while "0", "2.5" and "70000" are refused.
bool ParseItemId(const std::string& text, int32_t* id) {
  double value = 0;
  if (!ParseNumber(text, &value) || value != std::floor(value) || value < 1 || value > 65535)
    return false;
  *id = static_cast<int32_t>(value);
  return true;
}

// --set and --click in the order they were given.
bool CollectActions(CLI::App& apply, CLI::Option* set, CLI::Option* click,
                    std::vector<Action>* actions, std::string* error) {
  size_t nextSet = 0, nextClick = 0;
  for (CLI::Option* option : apply.parse_order()) {
    if (option == set) {
      const std::string text = set->results().at(nextSet++);
      // The split is at the first '=', so "301=2=3" fails because "2=3" is not a number.
      size_t eq = text.find('=');
      // The text is kept as given so that later messages can quote the option exactly as it was
      // typed.
      Action action{Action::Set, 0, 0, text};
      if (eq == std::string::npos || !ParseItemId(text.substr(0, eq), &action.item) ||
          !ParseNumber(text.substr(eq + 1), &action.value)) {
        *error = "--set " + text + ": expected ID=NUMBER, for example --set 301=2.5";
        return false;
      }
      actions->push_back(action);
    } else if (option == click) {
      const std::string text = click->results().at(nextClick++);
      Action action{Action::Click, 0, 0, text};
      if (!ParseItemId(text, &action.item)) {
        *error = "--click " + text + ": expected an item id";
        return false;
      }
      actions->push_back(action);
    }
  }
  return true;
}

// The running command's own file, for descriptions that must call it back.
std::string SelfPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("corvane") : self.string();
}

}  // namespace

// Declares every subcommand, parses, then dispatches on the one that was given;
// require_subcommand(1) makes that exactly one. Variables such as filter and stateDir are bound by
// several subcommands, which is harmless because only one subcommand's options are ever parsed.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Runs Corvane filters on SVG and JSON documents.", "corvane"};
  app.require_subcommand(1);
  app.set_version_flag("--version", VersionText(), "Print the version and exit");
  // Computed before parsing as the default; --plugins overrides it.
  std::string pluginDir = DefaultPluginDirectory();
  app.add_option("--plugins", pluginDir, "Directory of the filter libraries");

  auto* list = app.add_subcommand("list", "List the filters found, with their registration");

  std::string filter;
  std::string stateDir = host::ParameterStore::DefaultDirectory();
  auto* show = app.add_subcommand("show", "Show a filter's dialogs: items, ranges, values");
  show->add_option("FILTER", filter, "Filter (deliverable name)")->required();
  show->add_option("--state", stateDir, "Folder of the kept parameter blocks");

  auto* about = app.add_subcommand("about", "Show a filter's About box");
  about->add_option("FILTER", filter, "Filter (deliverable name)")->required();

  ApplyOptions options;
  // Kept as raw text here and validated only after parsing, so the errors can quote what was
  // given.
  std::string randomText, selectText;
  uint64_t seed = 1;
  auto* apply = app.add_subcommand("apply", "Run a filter on a document");
  apply->add_option("FILTER", options.filter, "Filter (deliverable name)")->required();
  apply->add_option("INPUT", options.input, "Input document (.svg, .svgz or .json; - for standard input)")
      ->required();
  apply->add_option("-o,--output", options.output,
                    "Output document (.svg, .svgz or .json; - for standard output)")
      ->required();
  apply->add_option("--format", options.format, "Form of the document written to standard output")
      ->check(CLI::IsMember({"svg", "svgz", "json"}));
  auto* setOption = apply->add_option("--set", "ID=VALUE: type into a field, set a check box "
                                               "(0/1), choose a list entry by id")
                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                        ->allow_extra_args(false);
  auto* clickOption = apply->add_option("--click", "ID: press a button")
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                          ->allow_extra_args(false);
  auto* seedOption = apply->add_option("--seed", seed, "Seed of the random source (default 1)");
  auto* randomOption =
      apply->add_option("--random", randomText, "Cycle of random values in [0, 1): v1,v2,...");
  // Giving both --seed and --random is a parse error, since a scripted cycle and a seeded source
  // are alternatives.
  seedOption->excludes(randomOption);
  auto* selectOption = apply->add_option("--select", selectText, "SVG ids to select: id,id,...");
  apply->add_option("--state", stateDir, "Folder of the kept parameter blocks");
  apply->add_flag("--repeat", options.repeat, "Run again with the kept values, no dialog");
  apply->add_flag("--cancel", options.cancel, "Cancel the dialog instead of confirming it");

  // The extension descriptions call back this executable unless --command names another.
  std::string extensionFolder, extensionCommand = SelfPath();
  auto* extensions = app.add_subcommand("inkscape-extensions",
                                        "Write an Inkscape extension description for every filter");
  extensions->add_option("-o,--output", extensionFolder, "Folder for the descriptions (e.g. Inkscape's "
                                                         "user extensions folder)")
      ->required();
  extensions->add_option("--command", extensionCommand, "The corvane command the extensions run");

  auto* inkscape = app.add_subcommand("inkscape", "Run a filter as Inkscape calls an extension "
                                                  "(--filter=NAME --id=ID... --pDIALOG_ITEM=VALUE... DOCUMENT)");
  // Everything after "inkscape" is passed on unparsed through remaining(), so Inkscape's own
  // arguments such as --id are not refused by CLI11.
  inkscape->prefix_command();

  std::string topic;
  auto* help = app.add_subcommand("help", "Explain a command: corvane help apply");
  help->add_option("TOPIC", topic, "A command");
  StudioOptions studio;
  auto* studioCommand = app.add_subcommand(
      "studio", "Serve the studio on 127.0.0.1: every filter's own dialogs in a browser, with live preview");
  studioCommand->add_option("FILE", studio.file, "Document to open (.svg, .svgz or .json); none: a new page");
  studioCommand->add_option("--port", studio.port, "Port to listen on (default: a free one)")
      ->check(CLI::Range(0, 65535));
  studioCommand->add_option("--state", stateDir, "Folder of the kept parameter blocks and the document journal");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help, the version or the parse error; it returns 0 only for --help and
    // --version, which therefore exit as done.
    return app.exit(e, out, err) == 0 ? kExitDone : kExitUsage;
  }

  if (*help) {
    if (topic.empty()) {
      out << app.get_formatter()->make_help(&app, "corvane", CLI::AppFormatMode::Normal);
      return kExitDone;
    }
    CLI::App* command = nullptr;
    try {
      // get_subcommand throws OptionNotFound for a name that is not a command.
      command = app.get_subcommand(topic);
    } catch (const CLI::OptionNotFound&) {
      err << "corvane: help: no command " << topic << " (see corvane --help)\n";
      return kExitUsage;
    }
    out << command->help();
    return kExitDone;
  }
  // Every subcommand except apply is tested here, so reaching the code below means apply was
  // chosen.
  if (*list) return List(pluginDir, out, err);
  if (*extensions) return InkscapeExtensions(pluginDir, extensionFolder, extensionCommand, out, err);
  if (*inkscape) return InkscapeRun(pluginDir, inkscape->remaining(), out, err);
  if (*show) return Show(pluginDir, filter, stateDir, out, err);
  if (*about) return About(pluginDir, filter, out, err);
  if (*studioCommand) {
    studio.pluginDir = pluginDir;
    studio.stateDir = stateDir;
    return Studio(studio, out, err);
  }

  options.pluginDir = pluginDir;
  options.stateDir = stateDir;
  std::string error;
  // The actions can be collected only now, because parse_order is filled by the parse.
  if (!CollectActions(*apply, setOption, clickOption, &options.actions, &error)) {
    err << "corvane: " << error << "\n";
    return kExitUsage;
  }
  // Only an explicit --seed sets the optional; Apply falls back to seed 1 when it is empty.
  if (*seedOption) options.seed = seed;
  if (*randomOption) {
    std::vector<float> cycle;
    for (const std::string& part : SplitCommas(randomText)) {
      double value = 0;
      // The bound is checked after conversion to float because the cycle holds floats: 0.99999999
      // is below 1 as a double but rounds to 1.0f, and is refused.
      if (!ParseNumber(part, &value) || value < 0 || static_cast<float>(value) >= 1.0f) {
        err << "corvane: --random " << randomText
            << ": expected numbers from 0 up to, not including, 1\n";
        return kExitUsage;
      }
      cycle.push_back(static_cast<float>(value));
    }
    // Reached for texts such as "" or ",", which split into no pieces.
    if (cycle.empty()) {
      err << "corvane: --random needs at least one value\n";
      return kExitUsage;
    }
    options.random = cycle;
  }
  if (*selectOption) options.select = SplitCommas(selectText);
  // A repeat runs with the kept values and opens no dialog, so dialog actions would have nothing
  // to act on.
  if (options.repeat && (!options.actions.empty() || options.cancel)) {
    err << "corvane: --repeat runs without a dialog; it takes no --set, --click or --cancel\n";
    return kExitUsage;
  }
  return Apply(options, out, err);
}

}  // namespace corvane::cli
