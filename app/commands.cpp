// The commands list and about, and what every command shares: each sets up
// a host session, loads the deliverable through the real loader and talks
// to it with PluginMain messages.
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
#include "host/dialogs/manager.h"
#include "host/io/document_io.h"
#include "host/loader/parameter_store.h"
#include "host/memory.h"
#include "host/loader/plugin_host.h"
#include "host/loader/run_agent.h"
#include "host/model/journal.h"

namespace corvane::cli {
namespace fs = std::filesystem;

// CORVANE_VERSION is a macro supplied to the compiler.
std::string VersionText() { return std::string("corvane ") + CORVANE_VERSION; }

namespace {

// When the upper 16 bits, read as signed, are 0 or -1, the code is a small positive or negative
// number and prints in decimal: 2 gives "2", -5 gives "-5". Otherwise its four bytes are printed
// as characters from high to low, so a code whose bytes are '!', 's', 'e', 'l' prints as "!sel".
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
  // Built once on first use; any code not listed gets the generic sentence.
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

// Public wrappers over the helpers in the unnamed namespace.
std::string HostErrorText(HostError code) { return HostMessage(code); }
std::string ErrorCodeText(HostError code) { return CodeText(code); }

// A page with one selected square, for commands that open a filter's dialog
// without a document of the user's: filters that check the selection first
// then still show their dialog.
std::unique_ptr<host::Document> StandInDocument() {
  auto document = std::make_unique<host::Document>();
  host::Layer* layer = document->addLayer(" Layer 1");
  host::Art* square = document->createArt(host::ArtType::Path);
  square->closed = true;
  square->selected = true;
  square->setStyle(document->newArtStyle);
  // Corners from (100,100) to (200,200); each segment's two handles equal its anchor, so every
  // side is straight.
  for (RealPoint p : {RealPoint{100, 100}, RealPoint{100, 200}, RealPoint{200, 200}, RealPoint{200, 100}})
    square->segments.push_back(PathSegment{p, p, p, 1});
  // The square points to its layer and is also listed in that layer's art; both links are set
  // here.
  square->layer = layer;
  layer->art.push_back(square);
  return document;
}

// The steps run in a fixed order (find the library, load it, run start-up, check its
// registration), and each failure is reported to err and gives null.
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
  // No block and no warning means nothing has been kept yet, which passes silently; a block that
  // is present is handed over with its size as uint32_t.
  if (auto kept = store.load(plugin.name, &warning)) {
    plugins.setParameters(plugin, kept->data(), static_cast<uint32_t>(kept->size()));
  } else if (!warning.empty()) {
    err << "corvane: " << warning << "\n";
  }
}

void WarnUnusableKept(const std::string& filter, bool startedFromDefaults, std::ostream& err) {
  err << "corvane: warning: the kept values of " << filter
      << " cannot be used (damaged, not numbers, or beyond the dialog's ranges)"
      << (startedFromDefaults ? "; the dialog started from the defaults" : "") << "\n";
}

void ReportFilterError(const std::string& filter, HostError code,
                       const std::vector<host::ShownError>& shown, std::ostream& err) {
  // When the filter showed error dialogs, each text is reported with its own code and the host's
  // message is not used.
  if (!shown.empty()) {
    for (const auto& error : shown)
      err << "corvane: " << filter << ": " << error.message << " (" << error.code << ")\n";
    return;
  }
  err << "corvane: " << filter << ": " << HostMessage(code) << " (" << CodeText(code) << ")\n";
}


std::string DefaultPluginDirectory() {
  // A set but empty CORVANE_PLUGIN_DIR counts as unset.
  if (const char* dir = std::getenv("CORVANE_PLUGIN_DIR"); dir && *dir) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: PREFIX/bin/corvane with PREFIX/lib/corvane/plugins; built:
    // build/bin/corvane with build/plugins.
    for (const fs::path& beside : {exe.parent_path().parent_path() / CORVANE_INSTALL_PLUGIN_DIR,
                                   exe.parent_path().parent_path() / "plugins"})
      if (fs::is_directory(beside, ec)) return beside.string();
  }
  // Relative, so it resolves against the current directory.
  return "build/plugins";
}

std::optional<std::string> FindPlugin(const std::string& pluginDir, const std::string& filter,
                                      std::string* error) {
  std::error_code ec;
  // A name containing '/' is taken as a path and used exactly as given, with no lowercasing and no
  // suffix added.
  if (filter.find('/') != std::string::npos) {
    if (fs::is_regular_file(filter, ec)) return filter;
    *error = "no plug-in library at " + filter;
    return std::nullopt;
  }
  std::string name = filter;
  // Lowercased before the suffix check, so "WeightClamp.SO" becomes "weightclamp" and is looked up
  // as pluginDir/weightclamp.so.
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
  // The error_code form leaves the loop empty when the directory cannot be opened; that is
  // reported below.
  for (const auto& entry : fs::directory_iterator(pluginDir, ec)) {
    if (entry.path().extension() == ".so") libraries.push_back(entry.path());
  }
  if (ec) {
    err << "corvane: cannot read the plug-in directory " << pluginDir << ": " << ec.message() << "\n";
    return kExitUsage;
  }
  // Sorted so that the listing comes out in a stable order whatever the directory order is.
  std::sort(libraries.begin(), libraries.end());
  for (const fs::path& library : libraries) {
    // A fresh session per library, so state left by one plug-in is not carried into the next.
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
    // Start-up failure is reported before the registration is checked, so a library that failed is
    // never listed as registering nothing.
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
  // The agent collects the texts of any About box the filter shows; it is detached again once
  // about() returns.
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

}  // namespace corvane::cli
