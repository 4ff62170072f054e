// `corvane apply dentwell` on SVG and JSON: shrinking, shifted copies with
// their stroke widened through the Fill/Stroke Options dialog, outward insets
// through the Points Inset Options dialog landing below their source, every
// dialog and list shown, and a selection it cannot work on.
#include "cli/cli_fixture.h"

#include <cmath>

namespace corvane::testing {
namespace {

class DentwellCli : public CliTest {};

// The square "thick" (100 points a side, centre (150, 200)) copied three
// times, copy j scaled by 1 - 0.2 (j + 1) about its centre and moved 10 (j + 1)
// points right, its stroke 2 (j + 1) points wider (" Line Weight Based On
// Copies"); the copies go on top of the layer, above the other paths.
TEST_F(DentwellCli, ShrinkingCopiesWithWiderStrokes) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("dentwell", input, work() / "out.svg",
                          {"--select", "thick", "--set", "4=3", "--set", "7=20", "--set", "8=20", "--set", "11=10",
                           "--click", "31", "--set", "421=1", "--set", "422=1", "--set", "423=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);

  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  ASSERT_EQ(out->layers.size(), 1u);
  const host::Art* thick = PathById(*original, "thick");
  ASSERT_TRUE(thick);
  const std::vector<host::Art*> paths = PathsOf(*out);
  ASSERT_EQ(paths.size(), PathsOf(*original).size() + 3);
  ASSERT_EQ(paths[0]->id(), "thick");
  ASSERT_EQ(paths[2]->id(), "mid");
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    const host::Art* copy = paths[3 + j];
    const double s = 1 - 0.2 * (j + 1);
    ASSERT_EQ(copy->segments.size(), thick->segments.size());
    for (size_t i = 0; i < thick->segments.size(); ++i) {
      EXPECT_NEAR(copy->segments[i].p.h, 150 + 10 * (j + 1) + s * (thick->segments[i].p.h - 150), 1e-3);
      EXPECT_NEAR(copy->segments[i].p.v, 200 + s * (thick->segments[i].p.v - 200), 1e-3);
    }
    EXPECT_FLOAT_EQ(copy->style().strokeWidth, 60 + 2.0f * (j + 1));
  }
}

// An outward inset of 5 points: each anchor of the triangle "mid" moves 5
// (j + 1) points away from the centre of its box, and the copies go directly
// below their source.
TEST_F(DentwellCli, OutwardInsetsLandBelowTheirSource) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("dentwell", input, work() / "out.svg",
                          {"--select", "mid", "--set", "4=2", "--click", "32", "--set", "41=-5", "--set", "43=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  const host::Art* mid = PathById(*original, "mid");
  ASSERT_TRUE(mid);
  const std::vector<host::Art*> paths = PathsOf(*out);
  ASSERT_EQ(paths.size(), 5u);
  EXPECT_EQ(paths[0]->id(), "thick");
  EXPECT_EQ(paths[1]->id(), "thin");
  EXPECT_EQ(paths[4]->id(), "mid");
  // The triangle's box: 250 to 350 across, 160 to 260 up: centre (300, 210).
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    const host::Art* copy = paths[2 + j];  // the later copy lies nearer its source
    ASSERT_EQ(copy->segments.size(), mid->segments.size());
    for (size_t i = 0; i < mid->segments.size(); ++i) {
      const double dx = mid->segments[i].p.h - 300, dy = mid->segments[i].p.v - 210;
      const double d = std::hypot(dx, dy), grown = (d + 5.0 * (j + 1)) / d;
      EXPECT_NEAR(copy->segments[i].p.h, 300 + grown * dx, 1e-3);
      EXPECT_NEAR(copy->segments[i].p.v, 210 + grown * dy, 1e-3);
    }
  }
}

// JSON keeps its own selection: the three selected paths get two copies
// each, each pair on a new layer " Dentwell" (one copy a layer).
TEST_F(DentwellCli, JsonRunCopiesEverySelectedPath) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("dentwell", input, work() / "out.json", {"--set", "4=2", "--set", "29=1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 3 * 2);
  ASSERT_EQ(out->layers.size(), original->layers.size() + 6);
  for (size_t l = 1; l < out->layers.size(); ++l) {
    EXPECT_EQ(out->layers[l]->title, " Dentwell");
    EXPECT_EQ(out->layers[l]->art.size(), 1u);
  }
}

TEST_F(DentwellCli, ShowListsEveryDialogAndEntry) {
  CommandResult r = Show("dentwell");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Dentwell Plug-in\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 16200 \"Fill/Stroke Options\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 16300 \"Points Inset Options\""), std::string::npos) << r.out;
  EXPECT_EQ(ShownValue(r.out, 4), 10.0);
  EXPECT_EQ(ShownValue(r.out, 24), 200.0);
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  // Scaling 7, rotation centre 4, inset 15, fill 15, stroke 14, weight 14.
  EXPECT_EQ(entries, 69u) << r.out;
  EXPECT_NE(r.out.find("  entry 3 \" Draggggg\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 13 \" Alternate Points (Path Shift)\""), std::string::npos) << r.out;
}

// A group is nothing Dentwell works on: the error's message and code, exit
// 1, no output and the input as it was.
TEST_F(DentwellCli, ASelectionWithoutPathsEndsWithItsMessage) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("dentwell", input, work() / "out.svg", {"--select", "empty"});
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_NE(r.err.find("The selection is not valid for this filter."), std::string::npos) << Describe(r);
  EXPECT_NE(r.err.find("!sel"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), before);
}

}  // namespace
}  // namespace corvane::testing
