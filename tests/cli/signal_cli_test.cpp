// Stopping `corvane apply` with SIGTERM or SIGINT while it writes leaves
// neither the output nor the hidden temporary file beside it.
#include "cli/cli_fixture.h"

#include <poll.h>
#include <sys/inotify.h>

namespace corvane::testing {
namespace {

class SignalCli : public CliTest {
 protected:
  // An SVG document large enough that writing it as JSON takes a while.
  fs::path LargeInput() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">\n";
    for (int i = 0; i < 50000; ++i) {
      const int x = i % 1000, y = i / 1000;
      svg += "<path d=\"M " + std::to_string(x) + "," + std::to_string(y) + " L " + std::to_string(x + 5) + "," +
             std::to_string(y) + " L " + std::to_string(x) + "," + std::to_string(y + 5) +
             " Z\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    }
    return Write("large.svg", svg + "</svg>\n");
  }
};

TEST_F(SignalCli, StoppedWhileWritingLeavesNoTemporaryFile) {
  const fs::path input = LargeInput();
  const fs::path outDir = work() / "out";
  fs::create_directories(outDir);
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    bool stoppedWhileWriting = false;
    // The signal goes the moment the temporary file gets its mode, just
    // before the document is written into it; should a fast machine finish
    // the write first anyway, try again.
    for (int attempt = 0; attempt < 3 && !stoppedWhileWriting; ++attempt) {
      fs::remove_all(outDir);
      fs::create_directories(outDir);
      const int watch = ::inotify_init1(IN_CLOEXEC);
      ASSERT_GE(watch, 0) << std::strerror(errno);
      ASSERT_GE(::inotify_add_watch(watch, outDir.c_str(), IN_ATTRIB), 0) << std::strerror(errno);
      const pid_t pid = Start({"apply", "weightclamp", input.string(), "-o", (outDir / "out.json").string(),
                               "--state", state().string()});
      ASSERT_GT(pid, 0);
      pollfd ready{watch, POLLIN, 0};
      alignas(inotify_event) char events[4096];
      bool sent = false;
      // A generous bound, only so that a broken command cannot hang the test.
      while (!sent && ::poll(&ready, 1, 60000) == 1) {
        ssize_t got = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < got && !sent;) {
          const auto* event = reinterpret_cast<const inotify_event*>(events + at);
          if (event->len > 0 && event->name[0] == '.') sent = ::kill(pid, sig) == 0;
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
      }
      ::close(watch);
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      ASSERT_TRUE(sent) << "no temporary file appeared";
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);  // finished before the signal came
        continue;
      }
      stoppedWhileWriting = true;
      EXPECT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), sig) << "the signal still ends the command as it would have";
      EXPECT_EQ(Entries(outDir), std::vector<std::string>{});
    }
    EXPECT_TRUE(stoppedWhileWriting) << "every write finished before the signal arrived";
  }
}

}  // namespace
}  // namespace corvane::testing
