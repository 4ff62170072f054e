// `corvane apply ringcaster` on SVG and JSON: a ring about the middle of
// the file's own page, with the Skip/Create/Patterns, Multi Pass and
// Fill/Stroke sub-dialogs driven by --click and --set; `show` lists every
// dialog and list entry; a value no item takes is an error that writes
// nothing.
#include "cli/cli_fixture.h"

#include <cmath>

namespace corvane::testing {
namespace {

class RingcasterCli : public CliTest {};

// The paths the command added (they have no SVG id), in document order.
std::vector<const host::Art*> NewPaths(const host::Document& doc) {
  std::vector<const host::Art*> made;
  for (const host::Art* art : PathsOf(doc))
    if (art->id().empty()) made.push_back(art);
  return made;
}

struct Pt {
  double h, v;
};

// The anchors of `path` turned by `angle` about z, then pushed `push` points
// along the line from z to the centre of the turned anchors' box.
std::vector<Pt> Ringed(const host::Art& path, Pt z, double angle, double push) {
  std::vector<Pt> out;
  double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
  for (const PathSegment& s : path.segments) {
    const double x = s.p.h - z.h, y = s.p.v - z.v;
    Pt p{z.h + x * std::cos(angle) - y * std::sin(angle), z.v + x * std::sin(angle) + y * std::cos(angle)};
    l = std::min(l, p.h), r = std::max(r, p.h), b = std::min(b, p.v), t = std::max(t, p.v);
    out.push_back(p);
  }
  const double phi = std::atan2((b + t) / 2 - z.v, (l + r) / 2 - z.h);
  for (Pt& p : out) p = {p.h + push * std::cos(phi), p.v + push * std::sin(phi)};
  return out;
}

// Four ring steps about the middle of the file's own 400 by 300 point page,
// (200, 150); skip 1 leaves steps 1 and 3 out;
// two passes make the two steps again; the line weight grows by 2; the
// original stays.
TEST_F(RingcasterCli, RingsAboutTheMiddleOfTheFilesPageWithEverySubDialog) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("ringcaster", input, work() / "out.svg",
                          {"--select", "mid", "--set", "4=4", "--set", "18=12", "--set", "40=0",
                           "--click", "44", "--set", "102=1", "--click", "1",
                           "--click", "45", "--set", "72=2", "--click", "1",
                           "--click", "43", "--set", "421=1", "--set", "423=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  const host::Art* mid = PathById(*original, "mid");
  ASSERT_TRUE(mid);
  ASSERT_TRUE(PathById(*out, "mid")) << "the original stays";
  const std::vector<const host::Art*> made = NewPaths(*out);
  ASSERT_EQ(made.size(), 4u);
  const double step = (2 * M_PI + 0.0001) / 4;
  const int steps[] = {0, 2, 0, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const std::vector<Pt> expected = Ringed(*mid, {200, 150}, steps[i] * step, 30);
    ASSERT_EQ(made[i]->segments.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_NEAR(made[i]->segments[k].p.h, expected[k].h, 2e-3);
      EXPECT_NEAR(made[i]->segments[k].p.v, expected[k].v, 2e-3);
    }
    EXPECT_FLOAT_EQ(made[i]->style().strokeWidth, mid->style().strokeWidth + 2);
  }
}

// The defaults on a JSON file: ten copies of every selected path, the
// originals deleted, new layers " Ringcaster" for every ring step after the
// first with "Layers" 1.
TEST_F(RingcasterCli, JsonRunReplacesEverySelectedPathWithItsRing) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("ringcaster", input, work() / "out.json", {"--set", "4=3", "--set", "38=1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  size_t selected = 0;
  for (const host::Art* art : PathsOf(*original)) selected += art->selected ? 1 : 0;
  ASSERT_GT(selected, 0u);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() - selected + 3 * selected);
  ASSERT_EQ(out->layers.size(), original->layers.size() + 2);
  EXPECT_EQ(out->layers.back()->title, " Ringcaster");
}

// A value that no item takes ends the command with its message and a
// non-zero exit, and no output is written.
TEST_F(RingcasterCli, AnUnknownItemIsAnErrorAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("ringcaster", input, work() / "out.svg", {"--click", "45", "--set", "4=3"});
  EXPECT_NE(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.err.find("no item 4"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), before);
}

// Every dialog and every list entry with its exact text: the thirteen ring
// centres, the fill list with " To Target Multi-Pass", the stroke list of
// fourteen and the weight list.
TEST_F(RingcasterCli, ShowListsEveryDialogAndEntry) {
  CommandResult r = Show("ringcaster");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  for (const char* title : {"dialog 16100 \"Corvane Ringcaster Plug-in\"", "dialog 16200 \"Fill/Stroke Options\"",
                            "dialog 16300 \"Skip/Create/Patterns Settings\"",
                            "dialog 16400 \"Multi Pass Settings\""}) {
    EXPECT_NE(r.out.find(title), std::string::npos) << title << "\n" << r.out;
  }
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 13u + 16u + 14u + 14u) << r.out;
  EXPECT_NE(r.out.find("  entry 12 \" Rotate Around Document Centre\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 15 \" To Target Multi-Pass\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 13 \" Approach Target\""), std::string::npos) << r.out;
  EXPECT_EQ(ShownLabel(r.out, 112), "Multi-Pass &Radial Shift");
  EXPECT_EQ(ShownLabel(r.out, 38), "Layers");
  EXPECT_EQ(ShownValue(r.out, 31), 360.0);
  EXPECT_EQ(ShownValue(r.out, 14), 30.0);
}

}  // namespace
}  // namespace corvane::testing
