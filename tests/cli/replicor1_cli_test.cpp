// `corvane apply replicor-1` and `corvane show replicor-1`: a grid of copies
// of a path of an SVG file with its heads' fills scaled by a row, the rows
// of a JSON document's selection on new layers, the dialog's rows driven
// with --set, and bad input ending the command with nothing written.
#include <algorithm>
#include <set>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class Replicor1Cli : public CliTest {};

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

bool HasPath(const host::Document& document, const std::string& id) {
  const std::vector<host::Art*> paths = PathsOf(document);
  return std::any_of(paths.begin(), paths.end(), [&](const host::Art* a) { return a->id() == id; });
}

// The paths whose ids the input did not have, in document order.
std::vector<host::Art*> NewPaths(const host::Document& before, const host::Document& after) {
  std::set<std::string, std::less<>> old;
  for (const host::Art* art : PathsOf(before)) old.emplace(art->id());
  std::vector<host::Art*> added;
  for (host::Art* art : PathsOf(after))
    if (!old.count(art->id())) added.push_back(art);
  return added;
}

// "thick" (100 by 100, cyan 0.2) copied into 3 columns of 2: column j lies
// 50 j to the right, the copy of a column 50 above its head; the heads'
// fills at 50 % of the original's, the copies taking their head's; the
// original is deleted and the other paths stay.
TEST_F(Replicor1Cli, MakesAGridOfAnSvgPathWithHalvedFills) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  const host::Art* thick = PathById(*original, "thick");
  ASSERT_TRUE(thick);
  const Box from = BoxOf(*thick);
  CommandResult r = Apply("replicor-1", input, work() / "out.svg",
                          {"--select", "thick", "--set", "4=2", "--set", "5=3", "--set", "68=50",
                           "--click", "1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), text);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  EXPECT_FALSE(HasPath(*out, "thick"));
  EXPECT_TRUE(HasPath(*out, "thin") && HasPath(*out, "mid"));
  const std::vector<host::Art*> copies = NewPaths(*original, *out);
  ASSERT_EQ(copies.size(), 6u);
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const double dx = 50.0 * static_cast<double>(i / 2), dy = 50.0 * static_cast<double>(i % 2);
    const Box b = BoxOf(*copies[i]);
    EXPECT_NEAR(b.left, from.left + dx, 1e-2);
    EXPECT_NEAR(b.right, from.right + dx, 1e-2);
    EXPECT_NEAR(b.bottom, from.bottom + dy, 1e-2);
    EXPECT_NEAR(b.top, from.top + dy, 1e-2);
    ASSERT_EQ(copies[i]->style().fill.kind, kFourColour);
    EXPECT_NEAR(copies[i]->style().fill.data.four.cyan, 0.1, 1e-4);
    EXPECT_NEAR(copies[i]->style().fill.data.four.black, 0.25, 1e-4);
  }
}

// The JSON document's three selected paths, two columns of two copies each
// (the originals kept), "Layers" 2: the countdown starts anew with each
// path, so each path's first column stays and its second follows a new
// layer " Replicor".
TEST_F(Replicor1Cli, CopiesAJsonSelectionOntoNewLayers) {
  const fs::path input = CopyData("cli_paths.json");
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  CommandResult r = Apply("replicor-1", input, work() / "out.json",
                          {"--set", "4=2", "--set", "5=2", "--set", "95=0", "--set", "88=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 12);
  ASSERT_EQ(out->layers.size(), original->layers.size() + 3);
  for (size_t i = original->layers.size(); i < out->layers.size(); ++i)
    EXPECT_EQ(out->layers[i]->title, " Replicor");

  CommandResult shown = Show("replicor-1");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 88), std::optional<double>(2)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 95), std::optional<double>(0)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 300), std::optional<double>(2)) << shown.out;
}

TEST_F(Replicor1Cli, ShowListsTheOneDialogAndItsRows) {
  CommandResult r = Show("replicor-1");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Replicor Plug-in\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("dialog 16200"), std::string::npos) << r.out;
  EXPECT_EQ(ShownItem(r.out, 306), "");
  EXPECT_EQ(ShownItem(r.out, 307), "");
  EXPECT_EQ(ShownLabel(r.out, 93), "Random Angle");
  EXPECT_EQ(ShownLabel(r.out, 8), "Distance Start");
  EXPECT_NE(ShownItem(r.out, 93).find("range -360.00000..360.00000"), std::string::npos) << ShownItem(r.out, 93);
  EXPECT_NE(ShownItem(r.out, 39).find("range -200..200"), std::string::npos) << ShownItem(r.out, 39);
  EXPECT_EQ(ShownValue(r.out, 7), std::optional<double>(0));
  EXPECT_EQ(ShownValue(r.out, 8), std::optional<double>(50));
  EXPECT_EQ(ShownValue(r.out, 12), std::optional<double>(100));
}

TEST_F(Replicor1Cli, BadInputEndsWithItsMessageAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  CommandResult none = Apply("replicor-1", input, work() / "out.svg", {"--select", "empty"});
  EXPECT_EQ(none.exitCode, 1) << Describe(none);
  EXPECT_NE(none.err.find("The selection is not valid for this filter."), std::string::npos)
      << Describe(none);
  EXPECT_NE(none.err.find("!sel"), std::string::npos) << Describe(none);
  // The two flags of the block that no item shows cannot be set.
  CommandResult missing = Apply("replicor-1", input, work() / "out.svg", {"--set", "306=1"});
  EXPECT_EQ(missing.exitCode, 2) << Describe(missing);
  EXPECT_NE(missing.err.find("--set 306=1: in dialog \"Corvane Replicor Plug-in\": no item 306"),
            std::string::npos)
      << Describe(missing);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), text);
}

}  // namespace
}  // namespace corvane::testing
