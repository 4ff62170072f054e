// A plug-in that crashes takes the studio's process with it; the user's work
// must not go with it. The studio runs here as the user starts it, as its own
// process, and is driven over HTTP.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

#include "studio_harness.h"

namespace corvane::studio::testing {
namespace {

// `corvane studio FILE` as a child process, with its printed address.
class StudioProcess {
 public:
  // Forks and execs the studio binary with its stdout on a pipe, then reads lines until the
  // address line gives the port and token. If the pipe fails, the child ends, or no such line
  // comes, port_ stays 0 and ok() is false.
  StudioProcess(const fs::path& file, const fs::path& pluginDir, const fs::path& stateDir) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    // In the child, the pipe's write end becomes stdout and both pipe ends are closed. _exit(127)
    // ends a child whose exec failed, so it never goes on into the test's own code.
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(CORVANE_BIN, CORVANE_BIN, "--plugins", pluginDir.c_str(), "studio", file.c_str(), "--state",
              stateDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The parent's write end is already closed, so fgets reaches end of file when the child exits
    // instead of waiting forever.
    stream_ = ::fdopen(out[0], "r");
    // The token must be exactly 32 lowercase hex digits, or the line is not taken as the address.
    static const std::regex address(R"(Corvane Studio: http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{32}))");
    char line[512];
    while (stream_ && std::fgets(line, sizeof line, stream_)) {
      // Only lines up to and including the address are read. So a message the tests look for, such
      // as the recovery notice, has to be printed before the address.
      printed_ += line;
      std::smatch match;
      std::string text = line;
      if (std::regex_search(text, match, address)) {
        port_ = std::stoi(match[1]);
        token_ = match[2];
        break;
      }
    }
    if (port_) {
      client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
      // A read timeout of 120 seconds leaves room for a slow filter run.
      client_->set_read_timeout(120, 0);
    }
  }
  // A child not yet reaped is killed and waited for, so no studio process outlives the test or
  // stays a zombie.
  ~StudioProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stream_) std::fclose(stream_);
  }

  bool ok() const { return port_ != 0; }
  const std::string& printed() const { return printed_; }
  // Needs ok(), since client_ exists only once the address was read. It sends the token but no
  // Origin header, and a dropped connection gives status 0 through Parse.
  Answer command(const json& body) {
    return Studio::Parse(client_->Post("/api/command", {{"X-Corvane-Token", token_}}, body.dump(), "application/json"));
  }
  std::string exported() {
    // An empty string means the request got no answer.
    httplib::Result result = client_->Get("/api/export?form=svg", {{"X-Corvane-Token", token_}});
    return result ? result->body : std::string();
  }
  // Waits for the process to end; its wait status.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Marking the child reaped keeps the destructor from killing a process id that is no longer
    // this child's.
    reaped_ = true;
    return status;
  }
  void signal(int number) { ::kill(pid_, number); }

 private:
  pid_t pid_ = -1;
  FILE* stream_ = nullptr;
  std::string printed_;
  int port_ = 0;
  std::string token_;
  std::unique_ptr<httplib::Client> client_;
  bool reaped_ = false;
};

// Each test gets its own copy of the sample and a plug-in folder of symlinks holding only hubtug
// and the crashing fixture.
class StudioCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ScratchFolder("doc");
    plugins = ScratchFolder("plugins");
    stateDir = ScratchFolder("state");
    file = folder / "shapes.svg";
    fs::copy_file(fs::path(CORVANE_SAMPLES) / "shapes.svg", file);
    original = ReadFile(file);
    fs::create_symlink(fs::path(CORVANE_PLUGIN_DIR) / "hubtug.so", plugins / "hubtug.so");
    fs::create_symlink(fs::path(CORVANE_FIXTURE_DIR) / "fixture_crasher.so", plugins / "fixture_crasher.so");
  }

  // Pulls every path with Hubtug and confirms: unsaved work.
  static void Pull(StudioProcess& studio) {
    // The run, a value of 20 for item 8 and OK together make one edit that the file does not have
    // yet.
    ASSERT_EQ(studio.command({{"type", "run"}, {"filter", "hubtug"}}).status, 200);
    ASSERT_EQ(studio.command({{"type", "value"}, {"item", 8}, {"value", 20}}).status, 200);
    Answer done = studio.command({{"type", "ok"}});
    ASSERT_EQ(done.status, 200);
    ASSERT_TRUE(done.body["modified"].get<bool>());
  }

  fs::path folder, plugins, stateDir, file;
  std::string original;
};

TEST_F(StudioCrashTest, WorkBeforeACrashingFilterIsOfferedBackOnTheNextStart) {
  std::string pulled;
  {
    StudioProcess studio(file, plugins, stateDir);
    ASSERT_TRUE(studio.ok()) << studio.printed();
    Pull(studio);
    pulled = studio.exported();
    ASSERT_FALSE(pulled.empty());
    ASSERT_EQ(studio.command({{"type", "run"}, {"filter", "fixture_crasher"}}).status, 200);
    Answer lost = studio.command({{"type", "ok"}});
    // The crashing run takes the process down while this request waits, so Parse finds no response
    // and keeps status 0.
    EXPECT_EQ(lost.status, 0) << "the process is gone, so is the answer";
    const int status = studio.wait();
    // Either a death by signal or a failing exit status counts as the crash.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
  }
  EXPECT_EQ(ReadFile(file), original) << "the file is never written without Save";

  StudioProcess again(file, plugins, stateDir);
  ASSERT_TRUE(again.ok()) << again.printed();
  // The second start finds the journal in the same state folder and reports it before printing its
  // address.
  EXPECT_NE(again.printed().find("Recovered the unsaved work"), std::string::npos) << again.printed();
  // selectNone serves as a command that changes no art and whose answer carries the state flags.
  Answer state = again.command({{"type", "selectNone"}});
  EXPECT_TRUE(state.body["recovered"].get<bool>());
  EXPECT_TRUE(state.body["modified"].get<bool>());
  EXPECT_EQ(again.exported(), pulled) << "the document as it was before the crashing run";

  // Discarding goes back to the file as saved, and nothing is offered again.
  Answer discarded = again.command({{"type", "discardRecovered"}});
  EXPECT_EQ(discarded.status, 200);
  EXPECT_FALSE(discarded.body["recovered"].get<bool>());
  EXPECT_FALSE(discarded.body["modified"].get<bool>());
  // SIGTERM is an ordinary stop, so the studio exits normally rather than dying by the signal.
  again.signal(SIGTERM);
  EXPECT_TRUE(WIFEXITED(again.wait()));
  StudioProcess third(file, plugins, stateDir);
  ASSERT_TRUE(third.ok());
  // After discarding, a third start with the same state folder offers nothing.
  EXPECT_EQ(third.printed().find("Recovered"), std::string::npos) << third.printed();
}

TEST_F(StudioCrashTest, StoppingWithUnsavedWorkKeepsItAndSavingForgetsIt) {
  std::string pulled;
  {
    StudioProcess studio(file, plugins, stateDir);
    ASSERT_TRUE(studio.ok()) << studio.printed();
    Pull(studio);
    pulled = studio.exported();
    // Stopped with the dialog of a second run open: the run is cancelled.
    ASSERT_EQ(studio.command({{"type", "run"}, {"filter", "hubtug"}}).status, 200);
    // The second hubtug dialog is still open when SIGTERM arrives. The studio must still exit with
    // status 0 and keep only the first, confirmed pull.
    studio.signal(SIGTERM);
    const int status = studio.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  StudioProcess again(file, plugins, stateDir);
  ASSERT_TRUE(again.ok()) << again.printed();
  // With no crash involved, the restart still comes back with the pulled document, because a stop
  // with unsaved work keeps it.
  EXPECT_EQ(again.exported(), pulled);
  Answer saved = again.command({{"type", "save"}});
  EXPECT_EQ(saved.status, 200) << saved.body.dump();
  // Save writes the same bytes the export gave. After that, a third start neither recovers nor
  // reports a change.
  EXPECT_EQ(ReadFile(file), pulled);
  again.signal(SIGTERM);
  again.wait();
  StudioProcess third(file, plugins, stateDir);
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third.printed().find("Recovered"), std::string::npos);
  EXPECT_FALSE(third.command({{"type", "selectNone"}}).body["modified"].get<bool>());
}

}  // namespace
}  // namespace corvane::studio::testing
