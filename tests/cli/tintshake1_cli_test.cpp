// `corvane apply tintshake-1` on SVG and JSON: components moved by the
// amounts of their channels with a scripted random source, every row of the
// dialog driven by --set and --click, the filter's own error for an empty
// selection, and a --set naming no item refused with nothing written.
#include <cstring>

#include "cli/cli_fixture.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

class Tintshake1Cli : public CliTest {};

// Every draw 0.25: upwards (below 0.5), a quarter of each amount.
TEST_F(Tintshake1Cli, MovesTheSvgColoursByTheirChannelsAmounts) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tintshake-1", input, work() / "out.svg",
                          {"--random", "0.25", "--set", "12=40", "--set", "61=20", "--set", "24=50"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  const host::Art* thick = PathById(*out, "thick");
  ASSERT_TRUE(thick);
  ASSERT_EQ(thick->style().fill.kind, kFourColour);
  const auto four = thick->style().fill.data.four;
  EXPECT_NEAR(four.cyan, 0.2f + 0.25f * 0.4f, 1e-5);     // channel 1: 40, within 0 to 50
  EXPECT_NEAR(four.magenta, 0.3f + 0.25f * 0.2f, 1e-5);  // channel 2 by its slider: 20
  EXPECT_NEAR(four.yellow, 0.4f + 0.25f * 0.1f, 1e-5);
  EXPECT_NEAR(four.black, 0.5f + 0.25f * 0.1f, 1e-5);
  ASSERT_EQ(thick->style().stroke.kind, kGreyColour);
  EXPECT_NEAR(thick->style().stroke.data.grey, 0.25f + 0.25f * 0.1f, 1e-5);
  const host::Art* mid = PathById(*out, "mid");
  ASSERT_TRUE(mid);
  ASSERT_EQ(mid->style().fill.kind, kThreeColour);
  EXPECT_NEAR(mid->style().fill.data.three.red, 1.0f, 1e-5);  // above channel 1's range
  EXPECT_NEAR(mid->style().fill.data.three.green, 0.25f * 0.2f, 1e-5);

  const CommandResult shown = Show("tintshake-1");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 12), 40.0);
  EXPECT_EQ(ShownValue(shown.out, 60), 40.0);
  EXPECT_EQ(ShownValue(shown.out, 13), 20.0);
  EXPECT_EQ(ShownValue(shown.out, 24), 50.0);
}

// Every item of the dialog driven (amounts partly through their sliders);
// every draw 0.75: downwards, three quarters of each amount.
TEST_F(Tintshake1Cli, EveryRowDrivenOnAJsonFile) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply(
      "tintshake-1", input, work() / "out.json",
      {"--random", "0.75", "--set", "3=0",   "--set", "4=1",   "--set", "5=1",   "--set", "6=0",
       "--set", "7=1",     "--set", "8=1",   "--set", "9=0",   "--set", "10=1",  "--set", "11=1",
       "--set", "12=40",   "--set", "61=20", "--set", "14=0",  "--set", "63=100", "--set", "16=10",
       "--set", "65=30",   "--set", "18=50", "--set", "67=0",  "--set", "20=0",  "--set", "24=100",
       "--set", "21=10",   "--set", "25=90", "--set", "22=0",  "--set", "26=100", "--set", "23=0",
       "--set", "27=40",   "--set", "28=1",  "--set", "29=0",  "--set", "30=1",  "--set", "31=0",
       "--set", "32=0",    "--set", "33=1",  "--set", "34=1",  "--click", "35"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  const host::Art* thick = PathById(*out, "thick");
  ASSERT_TRUE(thick);
  const auto four = thick->style().fill.data.four;
  EXPECT_FLOAT_EQ(four.cyan, 0.2f - 0.75f * 0.4f);     // below 0: nothing clamps
  EXPECT_FLOAT_EQ(four.magenta, 0.3f - 0.75f * 0.2f);  // within 10 to 90
  EXPECT_FLOAT_EQ(four.yellow, 0.4f);                  // channel 3 of the fill inactive
  EXPECT_FLOAT_EQ(four.black, 0.5f);                   // above channel 4's range
  EXPECT_FLOAT_EQ(thick->style().stroke.data.grey, 0.25f - 0.75f * 0.1f);
  EXPECT_FLOAT_EQ(PathById(*out, "thin")->style().stroke.data.grey, 1.0f - 0.75f * 0.1f);
  // "RGB" off: three-colour fills and strokes stay.
  for (const char* id : {"mid", "idle"}) {
    SCOPED_TRACE(id);
    const host::Art* was = PathById(*original, id);
    const host::Art* is = PathById(*out, id);
    ASSERT_TRUE(was && is);
    EXPECT_TRUE(SameBytes(is->style().fill, was->style().fill));
    EXPECT_TRUE(SameBytes(is->style().stroke, was->style().stroke));
  }
}

TEST_F(Tintshake1Cli, NothingSelectedShowsTheFiltersErrorAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tintshake-1", input, work() / "out.svg", {"--select", "empty"});
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_NE(r.err.find("The selection is not valid for this filter."), std::string::npos) << Describe(r);
  EXPECT_NE(r.err.find("!sel"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), before);
}

TEST_F(Tintshake1Cli, ASetNamingNoItemIsRefusedAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tintshake-1", input, work() / "out.svg", {"--set", "99=1"});
  EXPECT_EQ(r.exitCode, 2) << Describe(r);
  EXPECT_NE(r.err.find("no item 99"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), before);
}

}  // namespace
}  // namespace corvane::testing
