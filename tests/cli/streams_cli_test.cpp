// `corvane apply` in a pipe and with every document form: "-" for standard
// input and output, --format, .svgz, extensions in any letter case, and
// --version.
#include "cli/cli_fixture.h"

#include "host/io/gzip.h"

namespace corvane::testing {
namespace {

class StreamsCli : public CliTest {
 protected:
  const std::vector<std::string> kClamp = {"--set", "301=2", "--set", "302=10"};

  // The document a run of the clamp writes to a file of that name.
  std::string ClampedFile(const fs::path& input, const std::string& name) {
    const fs::path output = work() / "reference" / name;
    fs::create_directories(output.parent_path());
    CommandResult r = Apply("weightclamp", input, output, kClamp);
    EXPECT_EQ(r.exitCode, 0) << Describe(r);
    return Slurp(output);
  }
};

TEST_F(StreamsCli, VersionNamesTheCommand) {
  CommandResult r = Run({"--version"});
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_TRUE(std::regex_match(r.out, std::regex("corvane [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << Describe(r);
}

// Standard input to standard output gives the bytes the files would hold,
// in the form --format names (SVG without it), and nothing else on
// standard output.
TEST_F(StreamsCli, PipeGivesWhatFilesWouldHold) {
  struct Case {
    const char* input;
    std::vector<std::string> format;
    const char* likeFile;
  };
  const Case cases[] = {
      {"cli_paths.svg", {}, "out.svg"},
      {"cli_paths.json", {}, "out.svg"},
      {"cli_paths.svg", {"--format", "json"}, "out.json"},
      {"cli_paths.json", {"--format", "svg"}, "out.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.likeFile);
    const fs::path input = CopyData(c.input);
    const std::string expected = ClampedFile(input, c.likeFile);
    std::vector<std::string> args = {"apply", "weightclamp", "-", "-o", "-", "--state", state().string()};
    args.insert(args.end(), kClamp.begin(), kClamp.end());
    args.insert(args.end(), c.format.begin(), c.format.end());
    CommandResult r = Run(args, input);
    EXPECT_EQ(r.exitCode, 0) << Describe(r);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
  }
}

// Compressed SVG is read and written by extension, in any letter case, and
// recognised on standard input by its gzip header.
TEST_F(StreamsCli, SvgzIsReadAndWritten) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string plain = ClampedFile(input, "out.svg");
  for (const char* name : {"out.svgz", "OUT.SVGZ"}) {
    const fs::path output = work() / name;
    CommandResult r = Apply("weightclamp", input, output, kClamp);
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    const std::string written = Slurp(output);
    ASSERT_TRUE(host::LooksGzipped(written)) << name;
    std::string error;
    EXPECT_EQ(host::Gunzip(written, 1 << 20, &error), plain) << error;
  }
  // Back in: as a file, as a file with an upper-case name, and on standard input.
  const fs::path compressed = work() / "out.svgz";
  for (const fs::path& in : {compressed, work() / "OUT.SVGZ"}) {
    CommandResult r = Apply("weightclamp", in, work() / "again.svg", kClamp);
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    EXPECT_EQ(Slurp(work() / "again.svg"), plain) << in;
  }
  CommandResult piped = Run({"apply", "weightclamp", "-", "-o", "-", "--state", state().string()}, compressed);
  EXPECT_EQ(piped.exitCode, 0) << Describe(piped);
  EXPECT_EQ(piped.out, plain);
  CommandResult zipped =
      Run({"apply", "weightclamp", "-", "-o", "-", "--format", "svgz", "--state", state().string()}, compressed);
  EXPECT_EQ(zipped.exitCode, 0) << Describe(zipped);
  std::string error;
  EXPECT_EQ(host::Gunzip(zipped.out, 1 << 20, &error), plain) << error;
}

// Upper-case extensions mean what lower-case ones do, for input, output
// and --select alike.
TEST_F(StreamsCli, ExtensionsInAnyLetterCase) {
  const fs::path svg = Write("UP.SVG", Slurp(fs::path(CORVANE_TEST_DATA) / "cli_paths.svg"));
  CommandResult r = Apply("weightclamp", svg, work() / "OUT.SVG", {"--select", "thin", "--set", "301=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  std::unique_ptr<host::Document> out = ReadBack(work() / "OUT.SVG");
  ASSERT_TRUE(out);
  EXPECT_FLOAT_EQ(PathById(*out, "thin")->style().strokeWidth, 2.0f);
  EXPECT_FLOAT_EQ(PathById(*out, "thick")->style().strokeWidth, 60.0f);  // not selected

  const fs::path json = Write("UP.JSON", Slurp(fs::path(CORVANE_TEST_DATA) / "cli_paths.json"));
  CommandResult selected = Apply("weightclamp", json, work() / "out.Json", {"--select", "thin"});
  EXPECT_EQ(selected.exitCode, 2) << Describe(selected);
  EXPECT_NE(selected.err.find("JSON input keeps its own selected flags"), std::string::npos) << Describe(selected);
  CommandResult plain = Apply("weightclamp", json, work() / "out.Json");
  EXPECT_EQ(plain.exitCode, 0) << Describe(plain);
  EXPECT_TRUE(ReadBack(work() / "out.Json"));
}

// What is wrong with standard input is reported as such, and --select on
// JSON arriving there is refused as it is for a file.
TEST_F(StreamsCli, BadStandardInput) {
  struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> extra;
    std::string message;
  };
  const std::string truncated = host::Gzip(Slurp(fs::path(CORVANE_TEST_DATA) / "cli_paths.svg")).substr(0, 100);
  const Case cases[] = {
      {"empty", "", {}, "standard input: the document is empty"},
      {"truncated gzip", truncated, {}, "standard input: truncated gzip data"},
      {"damaged gzip", std::string("\x1f\x8b\x08\x00junkjunkjunk", 16), {}, "standard input: damaged gzip data"},
      {"broken JSON", "{\"page\": ", {}, "standard input: "},
      {"JSON with --select", Slurp(fs::path(CORVANE_TEST_DATA) / "cli_paths.json"), {"--select", "thin"},
       "JSON input keeps its own selected flags"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path input = Write("stdin", c.input);
    std::vector<std::string> args = {"apply", "weightclamp", "-", "-o", "-", "--state", state().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    CommandResult r = Run(args, input);
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << Describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Entries(state()), std::vector<std::string>{});
  }
}

TEST_F(StreamsCli, FormatIsForStandardOutputOnly) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("weightclamp", input, work() / "out.svg", {"--format", "json"});
  EXPECT_EQ(r.exitCode, 2) << Describe(r);
  EXPECT_NE(r.err.find("--format is for -o -"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  CommandResult unknown = Run({"apply", "weightclamp", input.string(), "-o", "-", "--format", "pdf"});
  EXPECT_EQ(unknown.exitCode, 2) << Describe(unknown);
  EXPECT_EQ(unknown.out, "");
}

// With the document on standard output, a cancelled dialog says so on
// standard error and standard output stays empty.
TEST_F(StreamsCli, CancelKeepsStandardOutputEmpty) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Run({"apply", "weightclamp", "-", "-o", "-", "--cancel", "--state", state().string()}, input);
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Cancelled"), std::string::npos) << Describe(r);
}

}  // namespace
}  // namespace corvane::testing
