// `corvane studio` refuses what it cannot serve, with a clear message and
// exit status 2, before it listens: nothing is served and nothing written.
#include <sstream>

#include "app/cli.h"
#include "studio_harness.h"

namespace corvane::studio::testing {
namespace {

// Runs the CLI in-process as "corvane --plugins DIR studio ARGS" with both streams captured. It
// returns the exit status, leaves stderr in err, and fails the test if a served address was
// printed.
int RunStudio(std::vector<std::string> args, std::string* err) {
  args.insert(args.begin(), {"corvane", "--plugins", CORVANE_PLUGIN_DIR, "studio"});
  std::vector<const char*> argv;
  // The argv entries point into the strings of args, which stay alive until Run returns.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, errors;
  int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, errors);
  *err = errors.str();
  EXPECT_EQ(out.str().find("Corvane Studio: http"), std::string::npos) << "no address for a studio that is not served";
  return status;
}

TEST(StudioCli, RefusesWhatItCannotServe) {
  const fs::path folder = ScratchFolder("doc");
  const fs::path state = ScratchFolder("state");
  std::ofstream(folder / "notes.txt") << "not a drawing";
  std::ofstream(folder / "broken.svg") << "<svg><g>";
  fs::copy_file(fs::path(CORVANE_SAMPLES) / "shapes.svg", folder / "shapes.svg");
  // A port that is taken.
  httplib::Server taken;
  // Binding without listening still holds the port, so a studio asked to use it must fail to
  // listen there.
  const int port = taken.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);

  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{(folder / "missing.svg").string()}, "missing.svg"},
      {{(folder / "notes.txt").string()}, "must end in .svg, .svgz or .json"},
      {{(folder / "broken.svg").string()}, "broken.svg"},
      {{(folder / "shapes.svg").string(), "--port", std::to_string(port)}, "cannot listen on 127.0.0.1"},
      {{(folder / "shapes.svg").string(), "--port", "70000"}, "70000"},
  };
  // Each case gets the same state folder, so the check at the end can see whether any run left a
  // journal. The 70000 case lies above 65535, the largest TCP port.
  for (Case& c : cases) {
    c.args.insert(c.args.end(), {"--state", state.string()});
    std::string err;
    EXPECT_EQ(RunStudio(c.args, &err), cli::kExitUsage) << c.args[0];
    EXPECT_NE(err.find(c.says), std::string::npos) << c.args[0] << " said: " << err;
  }
  // The copied sample is compared byte for byte with the bundled one, since no refusal may write
  // the document.
  EXPECT_EQ(ReadFile(folder / "shapes.svg"), ReadFile(fs::path(CORVANE_SAMPLES) / "shapes.svg"));
  EXPECT_FALSE(fs::exists(state / "studio")) << "no journal for a studio that never ran";
}

}  // namespace
}  // namespace corvane::studio::testing
