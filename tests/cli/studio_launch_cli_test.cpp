// `corvane studio` as the user types it: the command hands over to the
// studio's own program beside it, which must get what the user gave.
#include <sys/wait.h>

#include <cstdio>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class StudioLaunchCli : public CliTest {};

TEST_F(StudioLaunchCli, TheStudioGetsTheFileAndSaysWhatIsWrongWithIt) {
  // Refusals come from the studio's program, so they show that the file, the
  // state folder and the plug-in folder reached it.
  Write("notes.txt", "not a drawing");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"studio", "missing.svg", "--state", state().string()}, "missing.svg"},
      {{"studio", "notes.txt"}, "must end in .svg, .svgz or .json"},
  };
  for (const auto& c : cases) {
    CommandResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << Describe(r);
    EXPECT_EQ(r.out.find("Corvane Studio: http"), std::string::npos) << Describe(r);
  }
  EXPECT_FALSE(fs::exists(state() / "studio")) << "no journal for a studio that never ran";
}

TEST_F(StudioLaunchCli, ACommandWithoutItsStudioSaysSo) {
  // An install that lost corvane-studio: a clear error, not a crash or a hang.
  const fs::path alone = work() / "bin" / "corvane";
  fs::create_directories(alone.parent_path());
  fs::copy_file(CORVANE_BIN, alone);
  const std::string command = alone.string() + " studio 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 2) << said;
  EXPECT_NE(said.find("cannot run " + (alone.parent_path() / "corvane-studio").string() + ": No such file"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace corvane::testing
