// `corvane apply whorlwick` and `corvane show whorlwick`: a spiral drawn into
// an SVG file and turns spread over new layers in a JSON file, every row of
// the dialog reachable with --set, and a locked layer's error.
#include <cmath>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class WhorlwickCli : public CliTest {};

// Two turns of four points about (200, 150): 45, 135, 225 and 315 degrees,
// the radius growing 10 a point from 20; the art already there stays.
TEST_F(WhorlwickCli, DrawsASpiralIntoAnSvgFile) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  const size_t had = PathsOf(*original).size();

  CommandResult r = Apply("whorlwick", input, work() / "out.svg",
                          {"--set", "5=2", "--set", "21=150", "--set", "25=200", "--set", "6=10",
                           "--set", "29=40", "--set", "75=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  std::vector<host::Art*> paths = PathsOf(*out);
  ASSERT_EQ(paths.size(), had + 1);
  EXPECT_TRUE(PathById(*out, "thick"));
  const host::Art& spiral = *paths.back();
  ASSERT_EQ(spiral.segments.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    const double a = (45.0 + 90.0 * (k % 4)) * M_PI / 180.0;
    const double radius = 10 + 10.0 * (k + 1);
    EXPECT_NEAR(spiral.segments[k].p.h, 200 + radius * std::cos(a), 1e-3) << k;
    EXPECT_NEAR(spiral.segments[k].p.v, 150 + radius * std::sin(a), 1e-3) << k;
  }
  EXPECT_FALSE(spiral.closed);
  EXPECT_EQ(spiral.layer->title, out->layers[0]->title);
}

// One path per turn with a new layer after every second drawn turn, closed,
// with stars; the remaining rows set to values that change nothing.
TEST_F(WhorlwickCli, SpreadsTurnsOverNewLayersInAJsonFile) {
  const fs::path input = CopyData("cli_paths.json");
  auto original = ReadBack(input);
  ASSERT_TRUE(original);
  const size_t had = PathsOf(*original).size();
  const size_t layersBefore = original->layers.size();

  std::vector<std::string> args = {"--set", "7=1", "--set", "5=4", "--set", "76=1",
                                   "--set", "78=1", "--set", "77=1"};
  // Every other item of the dialog set to a value that keeps the drawing as
  // the defaults make it: each row stays at its start between wide limits.
  const double steps[] = {100, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100};
  const double starts[] = {100, 0, 0, 325, 325, 25, 0, 0, 0, 100, 100};
  for (int row = 0; row < 11; ++row) {
    const int id = 8 + 4 * row;
    for (const auto& [item, value] : {std::pair{id, steps[row]}, std::pair{id + 1, starts[row]},
                                      std::pair{id + 2, -900.0}, std::pair{id + 3, 900.0}}) {
      args.insert(args.end(), {"--set", std::to_string(item) + "=" + std::to_string(value)});
    }
  }
  const int intRows[][5] = {{56, 0, 0, 0, 200}, {60, 0, 1, 1, 200}, {64, 0, 2, 0, 200}};
  for (const auto& row : intRows) {
    for (int k = 0; k < 4; ++k) {
      args.insert(args.end(), {"--set", std::to_string(row[0] + k) + "=" + std::to_string(row[k + 1])});
    }
  }
  for (int id = 52; id <= 55; ++id) args.insert(args.end(), {"--set", std::to_string(id) + "=1"});
  for (int id = 68; id <= 74; ++id) args.insert(args.end(), {"--set", std::to_string(id) + "=0"});
  args.insert(args.end(), {"--set", "75=1", "--set", "6=0", "--set", "200=4", "--set", "201=4"});
  CommandResult r = Apply("whorlwick", input, work() / "out.json", args);
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  std::vector<host::Art*> paths = PathsOf(*out);
  ASSERT_EQ(paths.size(), had + 4);
  ASSERT_EQ(out->layers.size(), layersBefore + 2);
  for (size_t i = layersBefore; i < out->layers.size(); ++i) {
    EXPECT_EQ(out->layers[i]->title, " Whorlwick");
  }
  // Each turn: five spiral points and four stars, closed.
  for (size_t i = had; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i]->segments.size(), 9u);
    EXPECT_TRUE(paths[i]->closed);
  }
}

TEST_F(WhorlwickCli, ShowListsEveryItemWithItsLabel) {
  CommandResult shown = Show("whorlwick");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  const std::vector<std::pair<int32_t, std::string>> labels = {
      {75, "No Fill"}, {76, "Stars"}, {77, "Spiral Arm +"}, {78, "Closed Paths"},
      {52, "Channel 1"}, {55, "Channel 4"}, {3, "Preview"}, {1, "&OK"}, {2, "&Cancel"}};
  for (const auto& [id, label] : labels) EXPECT_EQ(ShownLabel(shown.out, id), label) << id;
  for (int id = 4; id <= 78; ++id) EXPECT_FALSE(ShownItem(shown.out, id).empty()) << id;
  EXPECT_FALSE(ShownItem(shown.out, 200).empty());
  EXPECT_FALSE(ShownItem(shown.out, 201).empty());
  EXPECT_EQ(ShownValue(shown.out, 25), std::optional<double>(325));
  for (const char* text : {"Corvane Whorlwick Plug-in", "Minumum", "Nudge/D", "Centre(h)",
                           "A. Nudge Gap", "Pts(hOut)", "Remove Points"}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text;
  }
}

TEST_F(WhorlwickCli, ListAndAboutShowItsRegistrationAndAboutBox) {
  CommandResult listed = Run({"list"});
  ASSERT_EQ(listed.exitCode, 0) << Describe(listed);
  EXPECT_NE(listed.out.find("whorlwick\t\"Whorlwick\"\tcategory \"Corvane Kit 1\"\ttitle "
                            "\"Whorlwick...\"\tPIPL: ok\n"),
            std::string::npos)
      << listed.out;
  CommandResult about = Run({"about", "whorlwick"});
  ASSERT_EQ(about.exitCode, 0) << Describe(about);
  EXPECT_EQ(about.out.substr(0, about.out.find('\n')), "Corvane Whorlwick Plug-in About");
  for (const char* text : {"versions 8 and 9", "Corvane Kit 1", "Whorlwick"}) {
    EXPECT_NE(about.out.find(text), std::string::npos) << text;
  }
}

TEST_F(WhorlwickCli, ALockedLayerEndsWithItsMessageAndWritesNothing) {
  const fs::path input = Write("locked.json",
                               R"({"page": {"width": 400, "height": 300}, "layers": [)"
                               R"({"title": "Shut", "visible": true, "locked": true, "current": true, "art": []}]})");
  const std::string before = Slurp(input);
  CommandResult r = Apply("whorlwick", input, work() / "out.json");
  EXPECT_NE(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.err.find("The filter cannot complete because a layer is locked or invisible."),
            std::string::npos)
      << Describe(r);
  EXPECT_NE(r.err.find("SEGM"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.json"));
  EXPECT_EQ(Slurp(input), before);
}

}  // namespace
}  // namespace corvane::testing
