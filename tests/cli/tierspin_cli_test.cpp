// `corvane apply tierspin` on SVG and JSON: the series lands on new
// Inkscape layers titled " Tierspin", the main dialog and the Fill/Stroke
// Options sub-dialog driven by --set and --click, and the selection error.
#include "cli/cli_fixture.h"

#include <cmath>
#include <regex>

namespace corvane::testing {
namespace {

class TierspinCli : public CliTest {};

size_t Count(const std::string& text, const std::regex& pattern) {
  return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                           std::sregex_iterator()));
}

// The triangle "mid" turned by 90, 180 and 270 degrees about its own centre,
// one copy per new layer; with fill variation on in " Gradient On Copies"
// the three-colour fill's green rises by the entered 1/255 per copy.
TEST_F(TierspinCli, CopiesTurnOnNewInkscapeLayers) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("tierspin", input, work() / "out.svg",
                          {"--select", "mid", "--set", "4=3", "--set", "5=90", "--set", "31=4",
                           "--set", "33=0", "--set", "34=0", "--set", "35=0", "--click", "301",
                           "--set", "11=1", "--set", "37=1"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);

  const std::string svg = Slurp(work() / "out.svg");
  EXPECT_EQ(Count(svg, std::regex(R"(<g inkscape:groupmode="layer" inkscape:label=" Tierspin")")), 3u)
      << svg;

  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  ASSERT_EQ(out->layers.size(), 4u);
  const host::Art* mid = PathById(*original, "mid");
  ASSERT_TRUE(mid);
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const PathSegment& s : mid->segments) {
    left = std::min<double>(left, s.p.h), right = std::max<double>(right, s.p.h);
    bottom = std::min<double>(bottom, s.p.v), top = std::max<double>(top, s.p.v);
  }
  const double cx = left + (right - left) / 2, cy = bottom + (top - bottom) / 2;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const host::Layer* layer = out->layers[k + 1];
    EXPECT_EQ(layer->title, " Tierspin");
    ASSERT_EQ(layer->art.size(), 1u);
    const host::Art* copy = layer->art[0];
    ASSERT_EQ(copy->segments.size(), mid->segments.size());
    const double a = (k + 1) * M_PI / 2;
    for (size_t i = 0; i < mid->segments.size(); ++i) {
      const double x = mid->segments[i].p.h - cx, y = mid->segments[i].p.v - cy;
      EXPECT_NEAR(copy->segments[i].p.h, cx + x * std::cos(a) - y * std::sin(a), 1e-3);
      EXPECT_NEAR(copy->segments[i].p.v, cy + x * std::sin(a) + y * std::cos(a), 1e-3);
    }
    ASSERT_EQ(copy->style().fill.kind, kThreeColour);
    EXPECT_FLOAT_EQ(copy->style().fill.data.three.green, (k + 1) * (1.0f / 255.0f));
  }
  EXPECT_EQ(out->currentLayer(), out->layers.back());
}

// JSON keeps its own selection: three selected paths, " No Layers", two
// copies each, all on the one layer.
TEST_F(TierspinCli, JsonRunCopiesEverySelectedPath) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply("tierspin", input, work() / "out.json", {"--set", "4=2", "--set", "36=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(original && out);
  EXPECT_EQ(out->layers.size(), original->layers.size());
  EXPECT_EQ(PathsOf(*out).size(), PathsOf(*original).size() + 3 * 2);
}

TEST_F(TierspinCli, NothingSelectedIsReportedAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("tierspin", input, work() / "out.svg", {"--select", "empty"});
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_NE(r.err.find("The selection is not valid for this filter."), std::string::npos) << Describe(r);
  EXPECT_NE(r.err.find("!sel"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
}

TEST_F(TierspinCli, ShowListsTheMainDialogAndTheFillStrokeOptions) {
  CommandResult r = Show("tierspin");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16100 \"Corvane Tierspin Plug-in\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 16200 \"Fill/Stroke Options\""), std::string::npos) << r.out;
  EXPECT_EQ(ShownLabel(r.out, 31), "Rotate Centre Options");
  EXPECT_EQ(ShownLabel(r.out, 11), "Fill");
  EXPECT_EQ(ShownLabel(r.out, 29), "Stroke Weight");
  EXPECT_EQ(ShownValue(r.out, 33), 1.0);
}


// Every list entry of the main dialog and of the Fill/Stroke Options, with
// its exact text (leading and trailing spaces kept).
TEST_F(TierspinCli, ShowListsEveryEntry) {
  CommandResult r = Show("tierspin");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  size_t entries = 0;
  for (size_t at = r.out.find("\n  entry "); at != std::string::npos; at = r.out.find("\n  entry ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 122u) << r.out;
  EXPECT_NE(r.out.find("  entry 13 \" Alternate Flip \""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  entry 1 \" Rotate Around Path(s) Top \""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace corvane::testing
