// The `corvane` command: list, show, about, apply and studio.
//
// "-" as apply's input reads the document from standard input, and as its
// output writes it to standard output; the command then prints nothing
// else there.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace corvane::cli {

class DialogScript;

// Exit statuses.
enum : int { kExitDone = 0, kExitFilterError = 1, kExitUsage = 2 };

// Runs the command with its arguments; what it prints goes to out and err.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The text `corvane --version` prints.
std::string VersionText();

// One dialog action of `apply`, in command-line order.
struct Action {
  enum Kind { Set, Click } kind;
  int32_t item = 0;
  double value = 0;
  std::string text;  // as given, for messages
};

struct ApplyOptions {
  std::string filter;
  std::string input;   // a file, or "-" for standard input
  std::string output;  // a file, or "-" for standard output
  std::string format;  // "svg", "svgz" or "json": the form of "-o -"; empty = svg
  std::vector<Action> actions;
  std::optional<uint64_t> seed;
  std::optional<std::vector<float>> random;
  std::optional<std::vector<std::string>> select;
  std::string stateDir;
  std::string pluginDir;
  bool repeat = false;
  bool cancel = false;
  // An input file whose name has no known extension is read by its bytes
  // (as standard input is) instead of being refused.
  bool sniffInput = false;
  // Works the dialogs in place of the --set/--click actions when given.
  DialogScript* script = nullptr;
};

struct StudioOptions {
  std::string file;  // empty: a new page
  int port = 0;      // 0: a free port
  std::string stateDir;
  std::string pluginDir;
};

// Where the deliverables are: $CORVANE_PLUGIN_DIR, else where an install puts
// them beside the executable (../lib/corvane/plugins), else ../plugins beside
// it (the build folder), else ./build/plugins.
std::string DefaultPluginDirectory();

// The library of a deliverable: a path to a library, or the name of one in
// the plug-in directory ("weightclamp" or "weightclamp.so").
std::optional<std::string> FindPlugin(const std::string& pluginDir, const std::string& filter,
                                      std::string* error);

int List(const std::string& pluginDir, std::ostream& out, std::ostream& err);
int Show(const std::string& pluginDir, const std::string& filter, const std::string& stateDir,
         std::ostream& out, std::ostream& err);
int About(const std::string& pluginDir, const std::string& filter, std::ostream& out,
          std::ostream& err);
int Apply(const ApplyOptions& options, std::ostream& out, std::ostream& err);
// Serves the studio until SIGINT, SIGTERM or SIGHUP.
int Studio(const StudioOptions& options, std::ostream& out, std::ostream& err);

// `corvane inkscape-extensions`: one Inkscape extension description per
// filter in pluginDir, and the script Inkscape runs, written into folder.
int InkscapeExtensions(const std::string& pluginDir, const std::string& folder, const std::string& command,
                       std::ostream& out, std::ostream& err);
// `corvane inkscape ARGS`: a filter run as Inkscape calls an extension.
int InkscapeRun(const std::string& pluginDir, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);

}  // namespace corvane::cli
