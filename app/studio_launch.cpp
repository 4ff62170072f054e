// `corvane studio` in the `corvane` command: the studio's server lives in
// `corvane-studio` beside it, so that filter runs do not load the server's
// TLS libraries. This process becomes that one, same process id, with the
// options already resolved here (plug-in and state folders included), so the
// server sees what this command was given.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli.h"

namespace corvane::cli {

int Studio(const StudioOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    err << "corvane: studio: cannot find this command's own file: " << ec.message() << "\n";
    return kExitUsage;
  }
  const std::string server = (self.parent_path() / "corvane-studio").string();
  std::vector<std::string> args = {server,   "--plugins", options.pluginDir,         "studio",
                                   "--port", std::to_string(options.port), "--state", options.stateDir};
  // After "--", a file named like an option is still the file.
  if (!options.file.empty()) args.insert(args.end(), {"--", options.file});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  out.flush();
  err.flush();
  ::execv(server.c_str(), argv.data());
  err << "corvane: studio: cannot run " << server << ": " << std::strerror(errno) << "\n";
  return kExitUsage;
}

}  // namespace corvane::cli
