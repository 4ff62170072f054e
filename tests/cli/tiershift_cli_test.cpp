// `corvane apply tiershift` on SVG and JSON: moved copies on new Inkscape
// layers " Tiershift", and the Fill/Stroke Options dialog driven through
// --click and --set.
#include "cli/cli_fixture.h"

#include <regex>

namespace corvane::testing {
namespace {

class TiershiftCli : public CliTest {};

// Three copies of "mid" moved 10, 20 and 30 points right and up (y up in
// the document), one new layer per copy index, each copy's stroke 1 point
// wider than the one before.
TEST_F(TiershiftCli, CopiesMoveOntoNewInkscapeLayers) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tiershift", input, work() / "out.svg",
                          {"--select", "mid", "--set", "4=3", "--click", "301", "--set", "27=1",
                           "--set", "34=1", "--set", "28=1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  const std::string svg = Slurp(work() / "out.svg");
  const std::regex layer(R"(<g inkscape:groupmode="layer" inkscape:label=" Tiershift")");
  EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), layer), std::sregex_iterator()), 3)
      << svg;

  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  ASSERT_EQ(out->layers.size(), 4u);
  const host::Art* mid = PathById(*original, "mid");
  ASSERT_TRUE(mid);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const host::Layer* l = out->layers[k + 1];
    EXPECT_EQ(l->title, " Tiershift");
    ASSERT_EQ(l->art.size(), 1u);
    const host::Art* copy = l->art[0];
    ASSERT_EQ(copy->segments.size(), mid->segments.size());
    for (size_t i = 0; i < mid->segments.size(); ++i) {
      EXPECT_NEAR(copy->segments[i].p.h, mid->segments[i].p.h + 10.0 * (k + 1), 1e-3);
      EXPECT_NEAR(copy->segments[i].p.v, mid->segments[i].p.v + 10.0 * (k + 1), 1e-3);
    }
    EXPECT_FLOAT_EQ(copy->style().strokeWidth, 4 + 1.0f * (k + 1));
  }
}

TEST_F(TiershiftCli, JsonRunCopiesEverySelectedPath) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("tiershift", input, work() / "out.json", {"--set", "4=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  EXPECT_EQ(out->layers.size(), original->layers.size() + 2);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 3 * 2);
}

TEST_F(TiershiftCli, ShowListsTheMainDialogAndTheFillStrokeOptions) {
  CommandResult r = Show("tiershift");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Tiershift Plug-in\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 16200 \"Fill/Stroke Options\""), std::string::npos) << r.out;
  EXPECT_EQ(ShownLabel(r.out, 29), "Shift Options");
  EXPECT_EQ(ShownLabel(r.out, 27), "Stroke Weight");
  EXPECT_EQ(ShownValue(r.out, 30), 1.0);
}


// Every list entry of the main dialog and of the Fill/Stroke Options, with
// its exact text (leading and trailing spaces kept).
TEST_F(TiershiftCli, ShowListsEveryEntry) {
  CommandResult r = Show("tiershift");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 95u) << r.out;
  EXPECT_NE(r.out.find("  entry 17 \" Lined\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 23 \" Define Centre (Document Centre Approach\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace corvane::testing
