// `corvane apply replicor` on a real Inkscape example and on JSON: a 5 by 5
// grid in two passes replacing the chosen path, every sub-dialog driven by
// --click and --set and closed by the automatic OK on its own OK item, what
// `show` lists, and refused input that writes nothing.
#include "cli/cli_fixture.h"

#include <algorithm>
#include <cmath>

namespace corvane::testing {
namespace {

class ReplicorCli : public CliTest {
 protected:
  // The Inkscape example whose "bang" (the exclamation mark, a compound path
// of the bar and the dot) is copied.
  fs::path CopyFlowExample() {
    const fs::path from = fs::path(CORVANE_TEST_DATA) / ".." / "corpus" / "svg" / "inkscape" /
                          "examples_flow-go.svg";
    const fs::path to = work() / "flow-go.svg";
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
  }
};

// The art the run made: paths and compound paths without an id, directly
// in a layer or a group.
std::vector<host::Art*> Unnamed(const host::Document& document) {
  std::vector<host::Art*> out;
  for (host::Art* art : host::Walk(document)) {
    const bool piece = art->type == host::ArtType::Path || art->type == host::ArtType::Compound;
    const bool member = art->parent != nullptr && art->parent->type == host::ArtType::Compound;
    if (piece && !member && art->id().empty()) out.push_back(art);
  }
  return out;
}

// The anchors of a path or of every member of a compound path, in order.
std::vector<RealPoint> Anchors(const host::Art& art) {
  std::vector<RealPoint> out;
  if (art.type == host::ArtType::Compound) {
    for (const host::Art* member : art.members())
      for (const PathSegment& s : member->segments) out.push_back(s.p);
    return out;
  }
  for (const PathSegment& s : art.segments) out.push_back(s.p);
  return out;
}

host::Art* ArtById(const host::Document& document, const std::string& id) {
  for (host::Art* art : host::Walk(document))
    if (art->id() == id) return art;
  return nullptr;
}

// Five columns 60 points apart, five copies each 40 points up, in two
// passes, the second 30 points further along 90 degrees: fifty copies of the
// path, each the original moved, and the original gone. The other paths of
// the file and the input stay as they were.
TEST_F(ReplicorCli, FiveByFiveGridInTwoPassesReplacesARealPath) {
  const fs::path input = CopyFlowExample();
  const std::string before = Slurp(input);
  CommandResult r = Apply("replicor", input, work() / "out.svg",
                          {"--select", "bang", "--set", "19=60", "--set", "6=40", "--click", "38",
                           "--set", "100=2", "--set", "102=30", "--set", "104=90"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);

  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  const host::Art* bang = ArtById(*original, "bang");
  ASSERT_TRUE(bang);
  EXPECT_EQ(ArtById(*out, "bang"), nullptr);
  const host::Art* g = PathById(*out, "G");
  ASSERT_TRUE(g);
  EXPECT_EQ(Anchors(*g).size(), Anchors(*PathById(*original, "G")).size());
  EXPECT_TRUE(ArtById(*out, "O"));
  const std::vector<RealPoint> from = Anchors(*bang);
  ASSERT_GT(from.size(), 10u);

  const std::vector<host::Art*> copies = Unnamed(*out);
  ASSERT_EQ(copies.size(), 50u);
  for (int q = 0; q < 2; ++q) {
    for (int j = 0; j < 5; ++j) {
      for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("pass " + std::to_string(q) + " column " + std::to_string(j) + " copy " +
                     std::to_string(k));
        const host::Art& copy = *copies[q * 25 + j * 5 + k];
        EXPECT_EQ(copy.type, host::ArtType::Compound);
        const std::vector<RealPoint> to = Anchors(copy);
        ASSERT_EQ(to.size(), from.size());
        const double dx = 60.0 * j, dy = 40.0 * k + 30.0 * q;
        for (size_t i = 0; i < from.size(); ++i) {
          EXPECT_NEAR(to[i].h, from[i].h + dx, 2e-3);
          EXPECT_NEAR(to[i].v, from[i].v + dy, 2e-3);
        }
      }
    }
  }
}

// Every sub-dialog is opened with --click and closed with --click on its own
// OK item (1614, 1615, 1616), the last one (1612) by the automatic OK; JSON
// keeps its own selection.
// Three selected paths, 3 columns of 2 with the first copy of each column
// left out: three heads per path; the third head of each path starts a new
// layer; " Ignore Rotate settings" keeps the 45 degrees from turning
// anything; the weight of every head grows by 2.
TEST_F(ReplicorCli, JsonRunWithEverySubDialog) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("replicor", input, work() / "out.json",
                          {"--set", "17=3", "--set", "4=2", "--set", "30=2",
                           "--click", "36", "--set", "170=1", "--click", "1616",
                           "--click", "37", "--set", "151=4", "--set", "141=45", "--click", "1615",
                           "--click", "38", "--set", "106=50", "--click", "1614",
                           "--click", "35", "--set", "421=1", "--set", "423=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  const std::vector<host::Art*> copies = Unnamed(*out);
  ASSERT_EQ(copies.size(), 9u);
  std::vector<double> widths;
  for (const host::Art* copy : copies) widths.push_back(copy->style().strokeWidth);
  std::sort(widths.begin(), widths.end());
  const std::vector<double> expected = {2.25, 2.25, 2.25, 6, 6, 6, 62, 62, 62};
  EXPECT_EQ(widths, expected);
  // The originals are gone; the unselected path stays.
  for (const char* id : {"thick", "thin", "mid"})
    for (const host::Art* art : PathsOf(*out)) EXPECT_NE(art->id(), id);
  EXPECT_TRUE(PathById(*out, "idle"));
  ASSERT_EQ(out->layers.size(), original->layers.size() + 3);
  for (size_t i = original->layers.size(); i < out->layers.size(); ++i)
    EXPECT_EQ(out->layers[i]->title, " Replicor");
  // Not turned: the copies of "mid" keep its horizontal base.
  for (const host::Art* copy : copies) {
    if (copy->segments.size() != 3) continue;
    EXPECT_NEAR(copy->segments[0].p.v, copy->segments[1].p.v, 1e-3);
  }
}

TEST_F(ReplicorCli, ShowListsEveryDialogAndTheOkEachClosesWith) {
  CommandResult r = Show("replicor");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  const struct {
    const char* head;
    const char* closing;
  } dialogs[] = {
      {"dialog 16200 \"Fill/Stroke Options\" size 227x220 ", "closes with item 1612\n"},
      {"dialog 16300 \"Skip/Create Settings\" size 237x45 ", "closes with item 1616\n"},
      {"dialog 16400 \"Rotate Path Options\" size 185x214 ", "closes with item 1615\n"},
      {"dialog 16500 \"Multi-Pass Settings\" size 159x94 ", "closes with item 1614\n"},
  };
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Replicor Plug-in\" size 181x295 "), std::string::npos)
      << r.out;
  for (const auto& d : dialogs) {
    const size_t at = r.out.find(d.head);
    ASSERT_NE(at, std::string::npos) << d.head << "\n" << r.out;
    const size_t end = r.out.find("\n\n", at);
    const std::string text = r.out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    EXPECT_NE(text.find(d.closing), std::string::npos) << text;
  }
  // The main dialog closes with item 1 and says nothing more.
  EXPECT_EQ(r.out.find("closes with item 1\n"), std::string::npos);
  // Every list entry: 5 + 5 intervals, 6 + 6 variants, 5 centres, 15 fill,
  // 14 stroke and 14 weight modes.
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 70u) << r.out;
  for (const char* entry : {"  entry 4 \" Random Variant\"", "  entry 4 \" Accumulated Alternate Variant\"",
                            "  entry 3 \" Rotate About Group's Centre\"",
                            "  entry 14 \" Averaged - To Target\""})
    EXPECT_NE(r.out.find(entry), std::string::npos) << entry;
  EXPECT_EQ(r.out.find("\" To Target Multi-Pass\""), std::string::npos);
  EXPECT_EQ(ShownValue(r.out, 33), 1.0);
  EXPECT_EQ(ShownValue(r.out, 102), 15.0);
}

// Refused input ends with its message and a non-zero exit, and writes
// nothing: an entry the list does not have, a value for an item a
// sub-dialog does not have, and no selection.
TEST_F(ReplicorCli, RefusedInputWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--set", "14=9"}, "entry 9 not in list 14"},
      {{"--click", "37", "--set", "170=1"}, "no item 170"},
      {{"--select", "no-such-path"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const fs::path input = CopyFlowExample();
    const std::string before = Slurp(input);
    std::vector<std::string> args = {"--select", "bang"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult r = Apply("replicor", input, work() / "out.svg", args);
    EXPECT_NE(r.exitCode, 0) << Describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << Describe(r);
    EXPECT_FALSE(fs::exists(work() / "out.svg"));
    EXPECT_EQ(Slurp(input), before);
  }
}

}  // namespace
}  // namespace corvane::testing
