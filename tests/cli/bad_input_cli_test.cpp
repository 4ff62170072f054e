// `corvane apply` with bad command lines, bad documents and unusable
// libraries: the exit status, a message that names the problem, no output
// (not even a temporary file), no kept values and the input untouched.
#include "cli/cli_fixture.h"

#include <sys/stat.h>

#include <map>

namespace corvane::testing {
namespace {

// One failing run: the filter and input, extra arguments, the exit status expected, a substring
// stderr must contain, and the name the output would get under work()/out; each case in this file
// expects status 2.
struct BadCase {
  std::string name;
  std::string filter;
  std::string input;  // a file of tests/data, or one the case writes (below)
  std::vector<std::string> args;
  int exitCode;
  std::string message;  // a part of stderr
  // Cases override this to test a bad extension, a missing parent folder or an over-long name.
  std::string output = "result.svg";
};
// Lets gtest name a failing case by its name alone instead of dumping every field.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Inputs the cases name that are not in tests/data.
const std::map<std::string, std::string> kWrittenInputs = {
    {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0,0 L 1,1\"</svg>"},
    {"broken.json", "{\"page\": {\"width\": 100, \"height\": 100}, \"layers\": [ {"},
    {"empty.svg", ""},
    {"truncated.svgz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10)},
};

// Inputs the cases make from a file of tests/data by replacing the first
// occurrence of a text.
struct Edit {
  // source is a file of tests/data, find is the text replaced once, replace is what goes in its
  // place.
  std::string source, find, replace;
};
// Keys are the names BadCase::input uses; FailsCleanly asserts each find text is present, so a
// changed data file fails the test instead of running an unedited copy.
const std::map<std::string, Edit> kEditedInputs = {
    // Above the signed 64-bit range: read as signed it would wrap to -1.
    {"huge_integer.json", {"cli_paths.json", "\"corner\": true", "\"corner\": 18446744073709551615"}},
    {"nul_title.json", {"cli_paths.json", "\"title\": \"Art\"", "\"title\": \"A\\u0000rt\""}},
};

// Keeps inputs, outputs and plug-ins in separate folders so the output folder can be checked for
// being empty afterwards.
class BadInput : public CliTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  // The base SetUp must run first: it creates the temporary root that work() points into.
  void SetUp() override {
    CliTest::SetUp();
    fs::create_directories(work() / "in");
    fs::create_directories(work() / "out");
    // Only cases whose filter starts with "fixture_" point the command at this folder.
    fs::create_directories(work() / "plugins");
    // A plug-in directory with fixture libraries the host cannot run.
    for (const char* fixture : {"fixture_no_pipl.so", "fixture_bad_kind.so", "fixture_good.so"})
      fs::copy_file(fs::path(CORVANE_FIXTURE_DIR) / fixture, work() / "plugins" / fixture);
  }
};

// The input is resolved in order: written text, then an edited data file, then a plain copy from
// tests/data; a name in none of these, such as absent.svg, stays missing.
TEST_P(BadInput, FailsCleanly) {
  const BadCase& c = GetParam();
  fs::path input = work() / "in" / c.input;
  if (auto written = kWrittenInputs.find(c.input); written != kWrittenInputs.end()) {
    WriteText(input, written->second);
  } else if (auto edited = kEditedInputs.find(c.input); edited != kEditedInputs.end()) {
    std::string text = Slurp(fs::path(CORVANE_TEST_DATA) / edited->second.source);
    size_t at = text.find(edited->second.find);
    ASSERT_NE(at, std::string::npos) << edited->second.find;
    // std::string::replace edits text in place and returns it, so the edited document is what gets
    // written.
    WriteText(input, text.replace(at, edited->second.find.size(), edited->second.replace));
  }
  else if (fs::exists(fs::path(CORVANE_TEST_DATA) / c.input))
    fs::copy_file(fs::path(CORVANE_TEST_DATA) / c.input, input);
  // Recorded so the run can be checked neither to create a missing input nor to remove or change
  // an existing one.
  const bool inputExists = fs::exists(input);
  const std::string before = inputExists ? Slurp(input) : "";

  std::vector<std::string> args;
  // rfind at position 0 is a prefix test; for "fixture_good" the list starts with "--plugins",
  // work/plugins, ahead of "apply".
  if (c.filter.rfind("fixture_", 0) == 0) args = {"--plugins", (work() / "plugins").string()};
  // The same command line CliTest::Apply builds, but with the output under work()/out and named by
  // the case.
  const std::vector<std::string> apply = {"apply", c.filter, input.string(), "-o",
                                          (work() / "out" / c.output).string(), "--state", state().string()};
  args.insert(args.end(), apply.begin(), apply.end());
  // Case arguments come last, after --state, so they reach the apply subcommand.
  args.insert(args.end(), c.args.begin(), c.args.end());
  CommandResult r = Run(args);

  EXPECT_EQ(r.exitCode, c.exitCode) << Describe(r);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected \"" << c.message << "\"\n" << Describe(r);
  // A "Wrote" line on stdout would mean the command thought it succeeded.
  EXPECT_EQ(r.out.find("Wrote"), std::string::npos) << Describe(r);
  // Any entry at all fails this, including a temporary file left beside where the output would
  // have gone.
  EXPECT_EQ(Entries(work() / "out"), std::vector<std::string>{});
  // Entries returns an empty list for a missing folder too, so this passes whether or not the
  // state folder was created, as long as nothing was kept in it.
  EXPECT_EQ(Entries(state()), std::vector<std::string>{});
  EXPECT_EQ(fs::exists(input), inputExists);
  if (inputExists) {
    EXPECT_EQ(Slurp(input), before);
  }
}

// The lambda makes each case's name its test name, so names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadInput,
    ::testing::Values(
        BadCase{"BrokenSvg", "weightclamp", "broken.svg", {}, 2, "broken.svg: not well-formed XML"},
        BadCase{"BrokenJson", "weightclamp", "broken.json", {}, 2, "broken.json: parse error at line 1"},
        BadCase{"MissingInput", "weightclamp", "absent.svg", {}, 2, "absent.svg: cannot read: No such file"},
        BadCase{"EmptyInput", "weightclamp", "empty.svg", {}, 2, "empty.svg: cannot read: the file is empty"},
        BadCase{"TruncatedSvgz", "weightclamp", "truncated.svgz", {}, 2, "truncated.svgz: truncated gzip data"},
        BadCase{"JsonIntegerBeyond64Bits", "weightclamp", "huge_integer.json", {}, 2,
                "layers[0].art[0].segments[0].corner: integer out of range"},
        BadCase{"JsonNulInText", "weightclamp", "nul_title.json", {}, 2,
                "layers[0].title: the text contains U+0000"},
        // The name fits, but not with the temporary file's marks around it.
        BadCase{"OutputNameTooLong", "weightclamp", "cli_paths.svg", {"--set", "301=1"}, 2, "File name too long",
                std::string(250, 'n') + ".svg"},
        BadCase{"FormatWithAFile", "weightclamp", "cli_paths.svg", {"--format", "json"}, 2,
                "--format is for -o -"},
        BadCase{"UnknownFilter", "colourmangle", "cli_paths.svg", {}, 2, "no filter named 'colourmangle'"},
        BadCase{"UnknownItem", "weightclamp", "cli_paths.svg", {"--set", "301=5", "--set", "999=1"}, 2,
                "--set 999=1: in dialog \"Corvane Weightclamp Plugin\": no item 999"},
        BadCase{"ClickOnAField", "weightclamp", "cli_paths.svg", {"--click", "301"}, 2,
                "--click 301: in dialog \"Corvane Weightclamp Plugin\": item 301 is not a button"},
        BadCase{"CheckBoxTwo", "hubtug", "cli_paths.svg", {"--set", "11=2"}, 2, "--set 11=2: in dialog"},
        BadCase{"CheckBoxHalf", "sagline", "cli_paths.svg", {"--set", "309=0.5"}, 2,
                "--set 309=0.5: in dialog \"Corvane Sagline Plugin (v1.2)\": value 0.5 is not 0 or 1"},
        BadCase{"ListEntryUnknown", "tintshake", "cli_paths.svg", {"--set", "4=9"}, 2, "entry 9 not in list 4"},
        BadCase{"ListEntryNotWhole", "tintshake", "cli_paths.svg", {"--set", "4=1.5"}, 2,
                "--set 4=1.5: in dialog \"Corvane Tintshake Plug-in\""},
        BadCase{"SetWithoutValue", "weightclamp", "cli_paths.svg", {"--set", "301"}, 2, "expected ID=NUMBER"},
        BadCase{"SetNotANumber", "weightclamp", "cli_paths.svg", {"--set", "301=wide"}, 2, "expected ID=NUMBER"},
        BadCase{"OutputExtension", "weightclamp", "cli_paths.svg", {}, 2, "must end in .svg, .svgz or .json",
                "result.txt"},
        BadCase{"OutputDirectoryMissing", "weightclamp", "cli_paths.svg", {}, 2, "cannot write into",
                "missing/result.svg"},
        BadCase{"RandomOne", "tintshake", "cli_paths.svg", {"--random", "0.5,1"}, 2, "--random 0.5,1: expected"},
        BadCase{"RandomNegative", "tintshake", "cli_paths.svg", {"--random", "-0.1"}, 2, "--random -0.1: expected"},
        BadCase{"SeedWithRandom", "tintshake", "cli_paths.svg", {"--seed", "3", "--random", "0.5"}, 2,
                "--seed excludes --random"},
        BadCase{"RepeatWithSet", "weightclamp", "cli_paths.svg", {"--repeat", "--set", "301=1"}, 2,
                "--repeat runs without a dialog"},
        BadCase{"SelectUnknownId", "weightclamp", "cli_paths.svg", {"--select", "thick,nosuch"}, 2,
                "no element with id 'nosuch'"},
        BadCase{"SelectText", "weightclamp", "cli_paths.svg", {"--select", "note"}, 2,
                "'note' cannot be selected"},
        BadCase{"SelectInJson", "weightclamp", "cli_paths.json", {"--select", "thick"}, 2,
                "JSON input keeps its own selected flags"},
        BadCase{"NoPipl", "fixture_no_pipl", "cli_paths.svg", {}, 2, "fixture_no_pipl: not a usable plug-in"},
        BadCase{"WrongPiplKind", "fixture_bad_kind", "cli_paths.svg", {}, 2,
                "fixture_bad_kind: not a usable plug-in: kind is 'SPEX'"},
        BadCase{"RegistersNoFilter", "fixture_good", "cli_paths.svg", {}, 2,
                "fixture_good: the plug-in registered no filter"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Output-path checks, each building its own files in the plain CliTest fixture.
class OutputCli : public CliTest {};

// A folder or a FIFO where the output should go is found before the filter
// runs: nothing is kept, nothing is written, the thing in the way is left.
TEST_F(OutputCli, NonFilesInTheWayAreFoundBeforeTheRun) {
  const fs::path input = CopyData("cli_paths.svg");
  // The folder gets a file inside so the test can tell it was neither replaced nor emptied.
  fs::create_directories(work() / "out" / "taken.svg");
  WriteText(work() / "out" / "taken.svg" / "inside", "x");
  // ASSERT because the FIFO case cannot run without it; mkfifo returns 0 on success.
  ASSERT_EQ(::mkfifo((work() / "out" / "fifo.svg").c_str(), 0644), 0);
  const std::pair<const char*, const char*> cases[] = {{"taken.svg", "is a folder"},
                                                       {"fifo.svg", "is not a regular file"}};
  for (auto [name, message] : cases) {
    CommandResult r = Apply("weightclamp", input, work() / "out" / name, {"--set", "301=1"});
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find(message), std::string::npos) << Describe(r);
    // Checked per name so a failure shows which obstacle let values be kept.
    EXPECT_EQ(Entries(state()), std::vector<std::string>{}) << name;
  }
  // Exactly the two obstacles remain: no output and no temporary file beside them.
  EXPECT_EQ(Entries(work() / "out"), (std::vector<std::string>{"fifo.svg", "taken.svg"}));
  EXPECT_TRUE(fs::is_fifo(work() / "out" / "fifo.svg"));
  EXPECT_EQ(Slurp(work() / "out" / "taken.svg" / "inside"), "x");
}

// A symbolic link as the output is replaced by a regular file with the
// mode any new file gets; what it pointed to is left alone, whatever its
// own mode (0666 for /dev/full).
TEST_F(OutputCli, ALinkAsTheOutputIsReplacedByANewFile) {
  const fs::path input = CopyData("cli_paths.svg");
  const fs::path target = Write("target.svg", "the link's target");
  // Owner read and write only, so the final check can see that the run did not change the target's
  // mode.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(target, work() / "link.svg");
  // Writing through this link would fail, since /dev/full refuses writes, so a success here shows
  // the link itself was replaced.
  fs::create_symlink("/dev/full", work() / "full.svg");
  // umask returns the previous mask, which is restored after the loop so later tests in this
  // process are unaffected.
  const mode_t mask = ::umask(022);  // the child inherits it
  for (const char* name : {"link.svg", "full.svg"}) {
    CommandResult r = Apply("weightclamp", input, work() / name);
    EXPECT_EQ(r.exitCode, 0) << Describe(r);
    const fs::path output = work() / name;
    EXPECT_FALSE(fs::is_symlink(output)) << name;
    struct stat info;
    // lstat inspects the path itself, not what a link would lead to.
    ASSERT_EQ(::lstat(output.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    // Masking with 07777 drops the file-type bits of st_mode, leaving the permission, setuid,
    // setgid and sticky bits to compare with 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << name;
    EXPECT_TRUE(ReadBack(output));
  }
  ::umask(mask);
  // The target keeps its text and its 0600 mode, so the run neither followed the link nor touched
  // what it pointed to.
  EXPECT_EQ(Slurp(target), "the link's target");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The input is never the output, even when named another way.
TEST_F(OutputCli, RefusesToWriteOverTheInput) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  // sub must exist for work/sub/.. to resolve to work, where the input lies.
  fs::create_directories(work() / "sub");
  // Different text from the input path, yet it names the same file.
  CommandResult r = Apply("weightclamp", input, work() / "sub" / ".." / "cli_paths.svg");
  EXPECT_EQ(r.exitCode, 2) << Describe(r);
  EXPECT_NE(r.err.find("the output must not be the input"), std::string::npos) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
}

// A failed run leaves an existing output file as it was.
TEST_F(OutputCli, FilterErrorLeavesAnExistingOutputAlone) {
  const fs::path input = CopyData("cli_paths.svg");
  const fs::path output = Write("out/previous.svg", "previous contents");
  // An empty selection makes the filter itself fail, giving status 1 instead of the 2 of usage
  // errors.
  CommandResult r = Apply("tintshake", input, output, {"--select", "empty"});
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_EQ(Slurp(output), "previous contents");
  // Only the old file is there: no temporary output was left next to it.
  EXPECT_EQ(Entries(output.parent_path()), std::vector<std::string>{"previous.svg"});
}

}  // namespace
}  // namespace corvane::testing
