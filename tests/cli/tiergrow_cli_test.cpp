// `corvane apply tiergrow` on SVG and JSON: shrinking copies on new
// Inkscape layers " Tiergrow", and the Fill/Stroke Options dialog 16150
// driven through --click and --set.
#include "cli/cli_fixture.h"

#include <cmath>
#include <regex>

namespace corvane::testing {
namespace {

class TiergrowCli : public CliTest {};

// The square "thick" (100 points a side) halved again with every copy about
// its centre, each copy on its own layer, each copy's stroke 2 points wider
// than the one before (" Line Weight On Copies" of 2).
TEST_F(TiergrowCli, CopiesShrinkOnNewInkscapeLayers) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tiergrow", input, work() / "out.svg",
                          {"--select", "thick", "--set", "4=3", "--set", "5=50", "--set", "6=50",
                           "--click", "301", "--set", "29=1", "--set", "39=1", "--set", "30=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  const std::string svg = Slurp(work() / "out.svg");
  const std::regex layer(R"(<g inkscape:groupmode="layer" inkscape:label=" Tiergrow")");
  EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), layer), std::sregex_iterator()), 3)
      << svg;

  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  ASSERT_EQ(out->layers.size(), 4u);
  const host::Art* thick = PathById(*original, "thick");
  ASSERT_TRUE(thick);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const host::Layer* l = out->layers[k + 1];
    EXPECT_EQ(l->title, " Tiergrow");
    ASSERT_EQ(l->art.size(), 1u);
    const host::Art* copy = l->art[0];
    const double g = std::pow(0.5, k + 1);
    ASSERT_EQ(copy->segments.size(), thick->segments.size());
    for (size_t i = 0; i < thick->segments.size(); ++i) {
      EXPECT_NEAR(copy->segments[i].p.h, 150 + g * (thick->segments[i].p.h - 150), 1e-3);
      EXPECT_NEAR(copy->segments[i].p.v, 200 + g * (thick->segments[i].p.v - 200), 1e-3);
    }
    EXPECT_FLOAT_EQ(copy->style().strokeWidth, 60 + 2.0f * (k + 1));
  }
}

TEST_F(TiergrowCli, JsonRunCopiesEverySelectedPath) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("tiergrow", input, work() / "out.json", {"--set", "4=2", "--set", "36=1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  EXPECT_EQ(out->layers.size(), original->layers.size() + 2);
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 3 * 2);
}

TEST_F(TiergrowCli, ShowListsTheFillStrokeOptionsAs16150) {
  CommandResult r = Show("tiergrow");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Tiergrow Plug-in\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 16150 \"Fill/Stroke Options\""), std::string::npos) << r.out;
  EXPECT_EQ(ShownLabel(r.out, 31), "Scaling Options");
  EXPECT_EQ(ShownValue(r.out, 34), 2.0);
}


// Every list entry of the main dialog and of the Fill/Stroke Options, with
// its exact text (leading and trailing spaces kept).
TEST_F(TiergrowCli, ShowListsEveryEntry) {
  CommandResult r = Show("tiergrow");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 130u) << r.out;
  EXPECT_NE(r.out.find("  entry 23 \" Meets Tentacon...\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 13 \" Either way Shift\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace corvane::testing
