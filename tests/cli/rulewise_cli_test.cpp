// `corvane apply rulewise` on SVG files: a set of bars drawn on top of what
// is there, guides coloured through the Fill/Stroke Options dialog and kept
// as guides in both document forms, and a locked current layer.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class RulewiseCli : public CliTest {};

// The paths of the output that the input did not have, in document order.
std::vector<host::Art*> Added(const host::Document& in, const host::Document& out) {
  std::vector<host::Art*> added;
  const size_t kept = PathsOf(in).size();
  const std::vector<host::Art*> all = PathsOf(out);
  for (size_t i = kept; i < all.size(); ++i) added.push_back(all[i]);
  return added;
}

// Three " Vertical" bars from (10, 20), 100 long and 4 thick, every 30 points
// downwards, drawn above the art of tests/data/cli_paths.svg, which stays.
TEST_F(RulewiseCli, DrawsBarsAboveTheArtThatIsThere) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("rulewise", input, work() / "out.svg",
                          {"--set", "6=3", "--set", "8=-30", "--set", "12=100", "--set", "14=10",
                           "--set", "15=20"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto in = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(in && out);
  for (const char* id : {"thick", "thin", "mid"}) {
    host::Art* was = PathById(*in, id);
    host::Art* is = PathById(*out, id);
    ASSERT_TRUE(was && is);
    EXPECT_EQ(is->segments.size(), was->segments.size()) << id;
  }
  const std::vector<host::Art*> bars = Added(*in, *out);
  ASSERT_EQ(bars.size(), 3u);
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const float y = 20.0f - 30.0f * i;
    const RealPoint corners[4] = {{10, y + 4}, {110, y + 4}, {110, y}, {10, y}};
    ASSERT_EQ(bars[i]->segments.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(bars[i]->segments[k].p.h, corners[k].h) << "corner " << k;
      EXPECT_FLOAT_EQ(bars[i]->segments[k].p.v, corners[k].v) << "corner " << k;
    }
    EXPECT_TRUE(bars[i]->closed);
    EXPECT_FALSE(bars[i]->guide);
  }
}

// " Line Guides" with "Basic Gradient" taking 50 from the stroke's grey: the
// guides keep their colour and stay guides in SVG and in JSON.
TEST_F(RulewiseCli, GuidesStayGuidesInBothDocumentForms) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::vector<std::string> args = {"--set", "4=3", "--set", "6=2", "--click", "25",
                                         "--set", "411=1", "--set", "412=0", "--set", "420=-50"};
  auto in = ReadBack(input);
  ASSERT_TRUE(in);
  for (const char* output : {"out.svg", "out.json"}) {
    SCOPED_TRACE(output);
    CommandResult r = Apply("rulewise", input, work() / output, args);
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    auto out = ReadBack(work() / output);
    ASSERT_TRUE(out);
    const std::vector<host::Art*> guides = Added(*in, *out);
    ASSERT_EQ(guides.size(), 2u);
    for (const host::Art* guide : guides) {
      EXPECT_TRUE(guide->guide);
      EXPECT_EQ(guide->segments.size(), 2u);
      ASSERT_EQ(guide->style().stroke.kind, kGreyColour);
      EXPECT_FLOAT_EQ(guide->style().stroke.data.grey, 0.5f);
      EXPECT_FLOAT_EQ(guide->style().strokeWidth, 4.0f);
    }
    for (const host::Art* kept : PathsOf(*out)) {
      if (kept->id() == "thick" || kept->id() == "thin" || kept->id() == "mid") {
        EXPECT_FALSE(kept->guide);
      }
    }
  }
}

// `show` lists both dialogs and, after a confirmed run, the values kept.
TEST_F(RulewiseCli, ShowListsBothDialogsWithTheKeptValues) {
  CommandResult shown = Show("rulewise");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_NE(shown.out.find("\"Corvane Rulewise Plug-in\""), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\"Vertical Fill/Stroke Options\""), std::string::npos) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 6), "Total Lines");
  EXPECT_EQ(ShownValue(shown.out, 6), std::optional<double>(20)) << shown.out;

  const fs::path input = CopyData("cli_paths.svg");
  ASSERT_EQ(Apply("rulewise", input, work() / "out.svg", {"--set", "4=3", "--set", "6=7", "--set", "20=50"})
                .exitCode,
            0);
  shown = Show("rulewise");
  EXPECT_EQ(ShownValue(shown.out, 4), std::optional<double>(3)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 6), std::optional<double>(7)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 7), std::optional<double>(7)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 20), std::optional<double>(50)) << shown.out;
}

TEST_F(RulewiseCli, ALockedCurrentLayerEndsWithItsMessageAndWritesNothing) {
  const fs::path input = Write("locked.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
     width="400pt" height="300pt" viewBox="0 0 400 300">
  <g id="only" inkscape:groupmode="layer" inkscape:label="Locked" sodipodi:insensitive="true">
    <path id="p" d="M 10,10 L 50,10 L 50,50 Z"/>
  </g>
</svg>
)");
  const std::string before = Slurp(input);
  CommandResult r = Apply("rulewise", input, work() / "out.svg");
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_NE(r.err.find("The filter cannot complete because a layer is locked or invisible."),
            std::string::npos)
      << Describe(r);
  EXPECT_NE(r.err.find("SEGM"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), before);
}

}  // namespace
}  // namespace corvane::testing
