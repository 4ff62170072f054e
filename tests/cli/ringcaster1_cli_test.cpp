// `corvane apply ringcaster-1` and `corvane show ringcaster-1`: a ring of
// copies of a path of an SVG file, driven with --set, the rings of a JSON
// document's selection, and bad input ending the command with nothing
// written.
#include <algorithm>
#include <cmath>
#include <set>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class Ringcaster1Cli : public CliTest {};

std::vector<host::Art*> NewPaths(const host::Document& before, const host::Document& after) {
  std::set<std::string, std::less<>> old;
  for (const host::Art* art : PathsOf(before)) old.emplace(art->id());
  std::vector<host::Art*> added;
  for (host::Art* art : PathsOf(after))
    if (!old.count(art->id())) added.push_back(art);
  return added;
}

// "mid" copied four times about its bottom point (its box's bottom centre)
// at a quarter turn (plus 0.0001 / 4 radians) a step, each copy pushed 30
// points out along the line from that point to its turned centre, odd steps
// 10 further (Alt. Radial Shift).
TEST_F(Ringcaster1Cli, MakesARingOfAnSvgPath) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  const host::Art* mid = PathById(*original, "mid");
  ASSERT_TRUE(mid);
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const PathSegment& s : mid->segments) {
    left = std::min<double>(left, s.p.h), right = std::max<double>(right, s.p.h);
    bottom = std::min<double>(bottom, s.p.v), top = std::max<double>(top, s.p.v);
  }
  const double zx = left + (right - left) / 2, zy = bottom;
  const double cx = zx, cy = bottom + (top - bottom) / 2;
  CommandResult r = Apply("ringcaster-1", input, work() / "out.svg",
                          {"--select", "mid", "--set", "86=4", "--set", "119=10", "--click", "1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), text);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  for (const host::Art* art : PathsOf(*out)) EXPECT_NE(art->id(), "mid");
  const std::vector<host::Art*> copies = NewPaths(*original, *out);
  ASSERT_EQ(copies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const double a = k * (2 * M_PI + 0.0001) / 4;
    const double push = k % 2 ? 40 : 30;
    const double tx = zx + (cx - zx) * std::cos(a) - (cy - zy) * std::sin(a);
    const double ty = zy + (cx - zx) * std::sin(a) + (cy - zy) * std::cos(a);
    const double phi = std::atan2(ty - zy, tx - zx);
    ASSERT_EQ(copies[k]->segments.size(), mid->segments.size());
    for (size_t i = 0; i < mid->segments.size(); ++i) {
      const double x = mid->segments[i].p.h - zx, y = mid->segments[i].p.v - zy;
      EXPECT_NEAR(copies[k]->segments[i].p.h,
                  zx + x * std::cos(a) - y * std::sin(a) + push * std::cos(phi), 1e-2);
      EXPECT_NEAR(copies[k]->segments[i].p.v,
                  zy + x * std::sin(a) + y * std::cos(a) + push * std::sin(phi), 1e-2);
    }
  }
}

// The JSON document's three selected paths, three ring steps each, steps
// made in the order of the selection list from its end; "Layers" 2 puts the
// third step after a new layer " Ringcaster".
TEST_F(Ringcaster1Cli, RingsAJsonSelectionOntoANewLayer) {
  const fs::path input = CopyData("cli_paths.json");
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  CommandResult r = Apply("ringcaster-1", input, work() / "out.json",
                          {"--set", "86=3", "--set", "79=2", "--set", "97=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 9);
  ASSERT_EQ(out->layers.size(), original->layers.size() + 1);
  EXPECT_EQ(out->layers.back()->title, " Ringcaster");

  CommandResult shown = Show("ringcaster-1");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 86), std::optional<double>(3)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 226), std::optional<double>(3)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 79), std::optional<double>(2)) << shown.out;
}

TEST_F(Ringcaster1Cli, ShowListsTheOneDialogAndItsRows) {
  CommandResult r = Show("ringcaster-1");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Ringcaster Plug-in\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("dialog 16200"), std::string::npos) << r.out;
  EXPECT_EQ(ShownValue(r.out, 5), std::optional<double>(120));
  EXPECT_EQ(ShownValue(r.out, 62), std::optional<double>(360));
  EXPECT_EQ(ShownValue(r.out, 114), std::optional<double>(1));
  EXPECT_NE(ShownItem(r.out, 86).find("range 1..1000"), std::string::npos) << ShownItem(r.out, 86);
  EXPECT_NE(ShownItem(r.out, 226).find("range 1..200"), std::string::npos) << ShownItem(r.out, 226);
}

TEST_F(Ringcaster1Cli, BadInputEndsWithItsMessageAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  CommandResult none = Apply("ringcaster-1", input, work() / "out.svg", {"--select", "empty"});
  EXPECT_EQ(none.exitCode, 1) << Describe(none);
  EXPECT_NE(none.err.find("The selection is not valid for this filter."), std::string::npos)
      << Describe(none);
  EXPECT_NE(none.err.find("!sel"), std::string::npos) << Describe(none);
  // The ring centre grid has no centre box.
  CommandResult missing = Apply("ringcaster-1", input, work() / "out.svg", {"--set", "121=1"});
  EXPECT_EQ(missing.exitCode, 2) << Describe(missing);
  EXPECT_NE(missing.err.find("--set 121=1: in dialog \"Corvane Ringcaster Plug-in\": no item 121"),
            std::string::npos)
      << Describe(missing);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), text);
}

}  // namespace
}  // namespace corvane::testing
