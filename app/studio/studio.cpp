// `corvane studio`: the server and the plug-in thread put together.
#include <pthread.h>
#include <signal.h>

#include <ostream>
#include <thread>

#include "app/cli.h"
#include "app/studio/studio_core.h"
#include "app/studio/studio_server.h"

namespace corvane::cli {

int Studio(const StudioOptions& options, std::ostream& out, std::ostream& err) {
  // Stopping signals are taken by one watcher thread and turned into a
  // "quit" for the plug-in thread, which then closes the dialogs and keeps
  // unsaved work in the journal. Blocked here, before any thread starts, so
  // every thread inherits the mask.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGHUP);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &stopping, &previous);

  studio::StudioConfig config{options.file, options.pluginDir, options.stateDir};
  std::string error;
  std::unique_ptr<studio::StudioCore> core = studio::StudioCore::Open(config, &error, err);
  if (!core) {
    err << "corvane: " << error << "\n";
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return kExitUsage;
  }
  for (const std::string& skipped : core->skipped()) err << "corvane: warning: not offered: " << skipped << "\n";
  if (core->filters().empty()) err << "corvane: warning: no filters found in " << options.pluginDir << "\n";

  studio::Handoff handoff;
  studio::StudioServer server(handoff, studio::NewToken());
  if (!server.start(options.port, &error)) {
    err << "corvane: " << error << "\n";
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return kExitUsage;
  }
  if (core->recovered())
    out << "Recovered the unsaved work on " << options.file << " kept in " << core->journalPath()
        << "; the page offers to keep or discard it.\n";
  out << "Corvane Studio: " << server.address() << "\n" << std::flush;

  std::thread watcher([&handoff, stopping] {
    int signal = 0;
    sigwait(&stopping, &signal);
    auto quit = std::make_unique<studio::Request>();
    quit->kind = "quit";
    handoff.post(std::move(quit));
  });

  core->serve(handoff);
  handoff.close();
  server.stop();
  // Wakes the watcher if no signal did; its "quit" then finds no one.
  pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  out << "Corvane Studio stopped.\n" << std::flush;
  return kExitDone;
}

}  // namespace corvane::cli
