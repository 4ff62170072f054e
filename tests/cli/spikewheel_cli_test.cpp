// `corvane apply spikewheel` and `corvane show spikewheel`: a star drawn into
// an SVG and a JSON document beside the art already there, the dialog's
// rows driven with --set, the kept values shown next time, and the point
// limit's error ending the command with nothing written.
#include <cmath>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

// Expected star points, kept as doubles so they can be compared with the written coordinates
// within a tolerance.
struct Pt {
  double h, v;
};

// Turns degrees into radians before the cosine and sine, so angles grow towards positive v; for
// example, Polar(90, 30, 200, 150) gives about (200, 180).
Pt Polar(double degrees, double r, double cx, double cy) {
  const double a = degrees * M_PI / 180.0;
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

class SpikewheelCli : public CliTest {};

// The star is the path that was not in the input; the input's paths come
// through as they were.
host::Art* NewPath(const host::Document& before, const host::Document& after) {
  // NewPath expects the new star to be appended after every input path, so the first old.size()
  // output paths are matched one by one against the input by id and segment count.
  const std::vector<host::Art*> old = PathsOf(before);
  const std::vector<host::Art*> now = PathsOf(after);
  EXPECT_EQ(now.size(), old.size() + 1);
  // Bounded by both sizes so that an output with fewer paths than the input reports failures
  // instead of reading past its end.
  for (size_t i = 0; i < old.size() && i < now.size(); ++i) {
    EXPECT_EQ(now[i]->id(), old[i]->id());
    EXPECT_EQ(now[i]->segments.size(), old[i]->segments.size());
  }
  // Returns null unless exactly one path was added, which lets each caller's ASSERT_NE stop the
  // test.
  return now.size() == old.size() + 1 ? now.back() : nullptr;
}

TEST_F(SpikewheelCli, ListAndAboutShowItsRegistrationAndAboutBox) {
  CommandResult listed = Run({"list"});
  ASSERT_EQ(listed.exitCode, 0) << Describe(listed);
  std::istringstream lines(listed.out);
  std::string line, found;
  // The last line starting with "spikewheel" and a tab is kept; if there is none, found stays
  // empty and the comparison below fails showing that.
  while (std::getline(lines, line))
    if (line.rfind("spikewheel\t", 0) == 0) found = line;
  EXPECT_EQ(found,
            "spikewheel\t\"Spikewheel Filter\"\tcategory \"Corvane Kit 1\"\ttitle "
            "\"Spikewheel...\"\tPIPL: ok");

  CommandResult about = Run({"about", "spikewheel"});
  ASSERT_EQ(about.exitCode, 0) << Describe(about);
  // Only the first line is compared; with no newline, find gives npos and the whole output is
  // compared.
  EXPECT_EQ(about.out.substr(0, about.out.find('\n')), "Corvane Spikewheel Plug-in About");
  for (const char* text : {"versions 8 and 9", "Corvane Kit 1", "Spikewheel"})
    EXPECT_NE(about.out.find(text), std::string::npos) << text << "\n" << about.out;
}

TEST_F(SpikewheelCli, DrawsTheStarIntoAnSvgDocumentWithTheRowsSet) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  // Centre (200, 150); inner radius 30, outer 90 at 15 degrees; every 30
  // degrees up to 180.
  CommandResult r = Apply("spikewheel", input, work() / "out.svg",
                          {"--set",  "13=200", "--set", "17=150", "--set", "45=200", "--set",
                           "49=150", "--set",  "9=30",  "--set",  "41=90", "--set",  "5=30",
                           "--set",  "37=15",  "--set", "72=180", "--set", "82=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), text);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  host::Art* star = NewPath(*original, *out);
  ASSERT_NE(star, nullptr);
  // Item 82 was set to 0 above, so the star is left open.
  EXPECT_FALSE(star->closed);
  // 0 to 150 degrees, then the look-ahead (180 + 30) stops the walk.
  std::vector<Pt> expected;
  // Six steps, each giving an inner and an outer point: k = 1 gives (225.98, 165) at radius 30 and
  // 30 degrees, then (263.64, 213.64) at radius 90 and 45 degrees.
  for (int k = 0; k < 6; ++k) {
    expected.push_back(Polar(30 * k, 30, 200, 150));
    expected.push_back(Polar(30 * k + 15, 90, 200, 150));
  }
  ASSERT_EQ(star->segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // SVG keeps a few decimals.
    EXPECT_NEAR(star->segments[i].p.h, expected[i].h, 1e-2) << "point " << i;
    EXPECT_NEAR(star->segments[i].p.v, expected[i].v, 1e-2) << "point " << i;
  }
}

TEST_F(SpikewheelCli, DrawsOnANewLayerOfAJsonDocumentAndShowsTheKeptValues) {
  const fs::path input = CopyData("cli_paths.json");
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  CommandResult r = Apply("spikewheel", input, work() / "out.json",
                          {"--set", "83=1", "--set", "69=100", "--set", "68=80"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  // The star goes onto one extra layer, added after the input's layers.
  ASSERT_EQ(out->layers.size(), original->layers.size() + 1);
  host::Layer* top = out->layers.back();
  EXPECT_EQ(top->title, " Spikewheel");
  host::Art* star = NewPath(*original, *out);
  ASSERT_NE(star, nullptr);
  // The star's layer is the new last layer, not just one with the same title.
  EXPECT_EQ(star->layer, top);
  // Bloated all the way: every point 80 from the default centre (100, 100).
  ASSERT_EQ(star->segments.size(), 72u);
  for (const PathSegment& s : star->segments) {
    // Distance from the default centre, checked for each of the 72 points.
    EXPECT_NEAR(std::hypot(s.p.h - 100, s.p.v - 100), 80, 1e-3);
  }
  EXPECT_TRUE(star->closed);

  // Run after the apply, so the values shown are the ones the apply kept, not the defaults.
  CommandResult shown = Show("spikewheel");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 68), std::optional<double>(80)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 83), std::optional<double>(1)) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 71), "Twirl In Angle");
  EXPECT_EQ(ShownLabel(shown.out, 82), "Closed Path");
  // The shown ranges keep five decimals for these items, while item 28 has whole-number bounds.
  EXPECT_NE(ShownItem(shown.out, 4).find("range 0.00000..1000.00000"), std::string::npos)
      << ShownItem(shown.out, 4);
  EXPECT_NE(ShownItem(shown.out, 5).find("range 0.01000..1000.00000"), std::string::npos)
      << ShownItem(shown.out, 5);
  EXPECT_NE(ShownItem(shown.out, 28).find("range -200..200"), std::string::npos)
      << ShownItem(shown.out, 28);
  EXPECT_NE(shown.out.find("\"Corvane Spikewheel Plug-in\""), std::string::npos) << shown.out;
}

TEST_F(SpikewheelCli, TooManyPointsEndsWithTheMessageAndWritesNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string text = Slurp(input);
  // A step of 0.01 up to 1000 asks for about 100000 steps, which is past the anchor-point limit.
  CommandResult r = Apply("spikewheel", input, work() / "out.svg",
                          {"--set", "3=0", "--set", "5=0.01", "--set", "72=1000"});
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_NE(r.err.find("The filter cannot complete because a path has too many anchor points."),
            std::string::npos)
      << Describe(r);
  EXPECT_NE(r.err.find("NESS"), std::string::npos) << Describe(r);
  // The error must leave no output file behind, and the input must stay byte for byte as it was.
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  EXPECT_EQ(Slurp(input), text);
}

}  // namespace
}  // namespace corvane::testing
