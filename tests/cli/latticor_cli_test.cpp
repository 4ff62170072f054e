// `corvane apply latticor` and `corvane show latticor`: bars drawn into an
// SVG and a JSON document beside the art already there, the dialog's rows
// driven with --set, layers, the kept values shown next time, and an item
// the dialog does not have ending the command with nothing written.
#include <algorithm>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class LatticorCli : public CliTest {};

struct Box {
  double left, bottom, right, top;
};

Box BoxOf(const host::Art& art) {
  Box b{1e30, 1e30, -1e30, -1e30};
  for (const PathSegment& s : art.segments) {
    b.left = std::min<double>(b.left, s.p.h);
    b.right = std::max<double>(b.right, s.p.h);
    b.bottom = std::min<double>(b.bottom, s.p.v);
    b.top = std::max<double>(b.top, s.p.v);
  }
  return b;
}

// The paths that were not in the input, in document order; the input's
// paths come through as they were.
std::vector<host::Art*> NewPaths(const host::Document& before, const host::Document& after) {
  const std::vector<host::Art*> old = PathsOf(before);
  std::vector<host::Art*> added;
  for (host::Art* art : PathsOf(after)) {
    const bool known = std::any_of(old.begin(), old.end(),
                                   [&](const host::Art* o) { return o->id() == art->id(); });
    if (!known) added.push_back(art);
  }
  EXPECT_EQ(PathsOf(after).size(), old.size() + added.size());
  return added;
}

void ExpectBox(const host::Art& art, const Box& expected) {
  const Box b = BoxOf(art);
  // SVG keeps a few decimals.
  EXPECT_NEAR(b.left, expected.left, 1e-2);
  EXPECT_NEAR(b.bottom, expected.bottom, 1e-2);
  EXPECT_NEAR(b.right, expected.right, 1e-2);
  EXPECT_NEAR(b.top, expected.top, 1e-2);
}

TEST_F(LatticorCli, ListAndAboutShowItsRegistrationAndAboutBox) {
  CommandResult listed = Run({"list"});
  ASSERT_EQ(listed.exitCode, 0) << Describe(listed);
  std::istringstream lines(listed.out);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.rfind("latticor\t", 0) == 0) found = line;
  EXPECT_EQ(found,
            "latticor\t\"Latticor\"\tcategory \"Corvane Kit 1\"\ttitle \"Latticor...\"\tPIPL: ok");

  CommandResult about = Run({"about", "latticor"});
  ASSERT_EQ(about.exitCode, 0) << Describe(about);
  EXPECT_EQ(about.out.substr(0, about.out.find('\n')), "Corvane Latticor Plug-in About");
}

// Two vertical bars linked over the horizontal bars' length: (500 - 4) / 1
// apart, so the second ends at 700. One horizontal bar stays at its start.
TEST_F(LatticorCli, DrawsLinkedBarsIntoAnSvgDocument) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  CommandResult r = Apply("latticor", input, work() / "out.svg",
                          {"--set", "4=2", "--set", "5=1", "--set", "101=1", "--click", "1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), text);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  const std::vector<host::Art*> bars = NewPaths(*original, *out);
  ASSERT_EQ(bars.size(), 3u);
  ExpectBox(*bars[0], {200, 200, 700, 204});
  ExpectBox(*bars[1], {200, 696, 700, 700});
  ExpectBox(*bars[2], {200, 200, 204, 700});
}

// Layers start -1: one new layer before each set's first bar. Distance step
// 10 up to 186: the vertical bars at 200, 366, 542 and 728.
TEST_F(LatticorCli, DrawsOnNewLayersOfAJsonDocumentAndShowsTheKeptValues) {
  const fs::path input = CopyData("cli_paths.json");
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  CommandResult r = Apply("latticor", input, work() / "out.json",
                          {"--set", "87=-1", "--set", "6=10", "--set", "9=186", "--set", "5=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  ASSERT_EQ(out->layers.size(), original->layers.size() + 1);
  host::Layer* top = out->layers.back();
  EXPECT_EQ(top->title, " Latticor");
  const std::vector<host::Art*> bars = NewPaths(*original, *out);
  ASSERT_EQ(bars.size(), 4u);
  const double at[] = {200, 366, 542, 728};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bars[i]->layer, top);
    ExpectBox(*bars[i], {200, at[i], 700, at[i] + 4});
  }

  CommandResult shown = Show("latticor");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 87), std::optional<double>(-1)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 9), std::optional<double>(186)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 200), std::optional<double>(4)) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 6), "Distance Uniform");
  EXPECT_EQ(ShownLabel(shown.out, 47), "Thickness Start");
  EXPECT_EQ(ShownLabel(shown.out, 80), "Skip Minumum");
  EXPECT_EQ(ShownLabel(shown.out, 101), "Link Interval");
  EXPECT_EQ(ShownLabel(shown.out, 200), "Vertical");
  EXPECT_NE(ShownItem(shown.out, 78).find("range -200..200"), std::string::npos)
      << ShownItem(shown.out, 78);
  EXPECT_NE(ShownItem(shown.out, 42).find("range -1000.00000..1000.00000"), std::string::npos)
      << ShownItem(shown.out, 42);
  EXPECT_NE(shown.out.find("\"Corvane Latticor Plug-in\""), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\"Minumum\""), std::string::npos) << shown.out;
}

TEST_F(LatticorCli, AnItemTheDialogLacksEndsTheCommandAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  CommandResult r = Apply("latticor", input, work() / "out.svg", {"--set", "111=1"});
  EXPECT_NE(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.err.find("no item 111"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), text);
}

}  // namespace
}  // namespace corvane::testing
