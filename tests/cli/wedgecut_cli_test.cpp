// `corvane apply wedgecut` and `corvane apply wedgecut-1` on the files of
// tests/data: the wedges written to SVG and JSON against apexes worked out by
// hand, the slice list, Randomise and Reset driven by --set and --click, a
// scripted random shift, and nothing selected.
#include "cli/cli_fixture.h"

#include <string>
#include <vector>

namespace corvane::testing {
namespace {

class WedgecutCli : public CliTest {};

struct Wedge {
  RealPoint a, b, apex;
};

// The paths of a document with three anchors and no id: the wedges, in
// document order.
std::vector<Wedge> WedgesOf(const host::Document& document) {
  std::vector<Wedge> wedges;
  for (const host::Art* art : PathsOf(document)) {
    if (!art->id().empty() || art->segments.size() != 3) continue;
    wedges.push_back({art->segments[0].p, art->segments[1].p, art->segments[2].p});
  }
  return wedges;
}

void ExpectWedge(const Wedge& w, RealPoint a, RealPoint b, RealPoint apex) {
  EXPECT_NEAR(w.a.h, a.h, 1e-4);
  EXPECT_NEAR(w.a.v, a.v, 1e-4);
  EXPECT_NEAR(w.b.h, b.h, 1e-4);
  EXPECT_NEAR(w.b.v, b.v, 1e-4);
  EXPECT_NEAR(w.apex.h, apex.h, 1e-4);
  EXPECT_NEAR(w.apex.v, apex.v, 1e-4);
}

// The triangle "mid" of cli_paths.svg is (250, 260), (350, 260), (300, 160)
// in page points (y up on a 300 point page); its bounds centre (300, 210).
// The stretches' middles: (300, 260), (325, 210), (275, 210); halfway from
// each to the centre: (300, 235), (312.5, 210), (287.5, 210).
TEST_F(WedgecutCli, DefaultsCutTheSelectedTriangleOfAnSvgIntoThreeWedges) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("wedgecut", input, work() / "out.svg", {"--select", "mid"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  for (const host::Art* art : PathsOf(*out)) EXPECT_NE(art->id(), "mid");
  const std::vector<Wedge> wedges = WedgesOf(*out);
  ASSERT_EQ(wedges.size(), 3u);
  ExpectWedge(wedges[0], {250, 260}, {350, 260}, {300, 235});
  ExpectWedge(wedges[1], {350, 260}, {300, 160}, {312.5f, 210});
  ExpectWedge(wedges[2], {300, 160}, {250, 260}, {287.5f, 210});
  // Each wedge takes the triangle's paint.
  for (const host::Art* art : PathsOf(*out)) {
    if (!art->id().empty()) continue;
    EXPECT_EQ(art->style().fill.kind, kThreeColour);
    EXPECT_EQ(art->style().strokeWidth, 4.0f);
  }
}

// JSON keeps its own selection: "thick", "thin" and "mid", not "idle". The
// third slice set at 100 % alone (set 1 switched off on its own page) puts
// every apex on its path's bounds centre; the originals are kept.
TEST_F(WedgecutCli, TheSliceListDrivesEachSetThroughTheSameItemsOnJson) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("wedgecut", input, work() / "out.json",
                          {"--set", "31=0", "--set", "4=2", "--set", "5=100", "--click", "38", "--set", "4=0",
                           "--set", "5=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  EXPECT_EQ(PathsOf(*out).size(), 4u + 9u);
  const std::vector<Wedge> wedges = WedgesOf(*out);
  ASSERT_EQ(wedges.size(), 9u);
  // "mid" is cut first (the last selected), then "thin", then "thick".
  for (int i = 0; i < 3; ++i) ExpectWedge(wedges[i], wedges[i].a, wedges[i].b, {300, 210});
  // "thin" bulges up to 87.5 between x 20 and 160.
  for (int i = 3; i < 5; ++i) ExpectWedge(wedges[i], wedges[i].a, wedges[i].b, {90, 68.75f});
  for (int i = 5; i < 9; ++i) ExpectWedge(wedges[i], wedges[i].a, wedges[i].b, {150, 200});

  // The kept block shows set 3's approach when its slice is shown again.
  CommandResult shown = Show("wedgecut");
  EXPECT_EQ(ShownValue(shown.out, 4), std::optional<double>(0)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 5), std::optional<double>(0)) << shown.out;
}

TEST_F(WedgecutCli, ResetBringsBackTheDefaults) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("wedgecut", input, work() / "out.json",
                          {"--set", "4=3", "--set", "5=-40", "--set", "36=3", "--click", "39"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  // 3 + 2 + 4 wedges and the unselected "idle"; the cut paths are gone.
  EXPECT_EQ(PathsOf(*out).size(), 10u);
  const std::vector<Wedge> wedges = WedgesOf(*out);
  ASSERT_EQ(wedges.size(), 9u);
  ExpectWedge(wedges[0], {250, 260}, {350, 260}, {300, 235});
}

// " Random Horizontal Shift" with every draw 0.5: each wedge moves half of
// the 40 points to the right.
TEST_F(WedgecutCli, AScriptedRandomShiftMovesEveryWedge) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("wedgecut", input, work() / "out.svg",
                          {"--select", "mid", "--random", "0.5", "--set", "20=2", "--set", "21=40"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  const std::vector<Wedge> wedges = WedgesOf(*out);
  ASSERT_EQ(wedges.size(), 3u);
  ExpectWedge(wedges[0], {270, 260}, {370, 260}, {320, 235});
}

// The earlier edition on SVG: each set's own centre with "Use Path Centre"
// off; approach 100 puts every apex on it.
TEST_F(WedgecutCli, TheEarlierEditionPointsAtTheEnteredCentre) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("wedgecut-1", input, work() / "out.svg",
                          {"--select", "mid", "--set", "19=0", "--set", "4=20", "--set", "7=30", "--set", "10=100"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  const std::vector<Wedge> wedges = WedgesOf(*out);
  ASSERT_EQ(wedges.size(), 3u);
  ExpectWedge(wedges[0], {250, 260}, {350, 260}, {20, 30});
  ExpectWedge(wedges[1], {350, 260}, {300, 160}, {20, 30});
  ExpectWedge(wedges[2], {300, 160}, {250, 260}, {20, 30});
}

// Wedgecut carries no error list, so the host's own words are shown; the
// earlier edition has the list and shows its message. Nothing is written.
TEST_F(WedgecutCli, NothingSelectedEndsWithTheMessageAndWritesNothing) {
  const struct {
    const char* filter;
    const char* message;
  } cases[] = {{"wedgecut", "Nothing is selected that this filter can work on."},
               {"wedgecut-1", "The selection is not valid for this filter."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const fs::path input = CopyData("cli_paths.svg");
    const std::string before = Slurp(input);
    CommandResult r = Apply(c.filter, input, work() / "out.svg", {"--select", "empty"});
    EXPECT_EQ(r.exitCode, 1) << Describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << Describe(r);
    EXPECT_NE(r.err.find("!sel"), std::string::npos) << Describe(r);
    EXPECT_FALSE(fs::exists(work() / "out.svg"));
    EXPECT_EQ(Slurp(input), before);
  }
}

// Both editions carry their own About box and dialog.
TEST_F(WedgecutCli, AboutAndShowDescribeEachEdition) {
  for (const auto& [filter, set] : {std::pair{"wedgecut", "Corvane Kit 1.2"}, std::pair{"wedgecut-1", "Corvane Kit 1."}}) {
    SCOPED_TRACE(filter);
    CommandResult r = Run({"about", filter});
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Corvane Wedgecut Plug-in About");
    EXPECT_NE(r.out.find(set), std::string::npos) << r.out;
  }
  CommandResult shown = Show("wedgecut");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_NE(shown.out.find("dialog 16100 \"Corvane Wedgecut Plugin\""), std::string::npos) << shown.out;
  EXPECT_NE(ShownItem(shown.out, 4).find("\" Slice 1\""), std::string::npos) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 5), "Approach");
  EXPECT_EQ(ShownLabel(shown.out, 12), "Centre (x,y) (2)");  // the second field of the pair
  // The variant's field stops at 50, its slider at 100.
  EXPECT_NE(ShownItem(shown.out, 16).find("range -50.00000..50.00000"), std::string::npos) << shown.out;
  EXPECT_NE(ShownItem(shown.out, 18).find("range -100..100"), std::string::npos) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 33), "Threshold");
  EXPECT_EQ(ShownLabel(shown.out, 31), "&Delete Original");

  shown = Show("wedgecut-1");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownLabel(shown.out, 6), "Centre X 3");  // qualified by its set's column
  EXPECT_EQ(ShownLabel(shown.out, 18), "Shift(y) 3");
  EXPECT_NE(ShownItem(shown.out, 11).find("range 0.00000..100.00000"), std::string::npos) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 21), "Use Path Info");
}

}  // namespace
}  // namespace corvane::testing
