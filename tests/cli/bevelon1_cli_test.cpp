// `corvane apply bevelon-1` on SVG and JSON: frames drawn from nothing
// beside the art already there, on a layer titled " Bevelon  ", every kind
// of dialog item driven by --set, and the kept values shown next time.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class Bevelon1Cli : public CliTest {};

// The paths the command added (they have no SVG id), in document order.
std::vector<const host::Art*> NewFrames(const host::Document& doc) {
  std::vector<const host::Art*> frames;
  for (const host::Art* art : PathsOf(doc))
    if (art->id().empty()) frames.push_back(art);
  return frames;
}

void ExpectAnchor(const host::Art* path, size_t index, float h, float v) {
  ASSERT_NE(path, nullptr);
  ASSERT_LT(index, path->segments.size());
  EXPECT_NEAR(path->segments[index].p.h, h, 1e-3) << "segment " << index;
  EXPECT_NEAR(path->segments[index].p.v, v, 1e-3) << "segment " << index;
}

// From (0, 0), no scaling, sides 100 long: five steps a side, gap 20,
// shift 5, cut 50; an open path on a new layer.
TEST_F(Bevelon1Cli, DrawsAnOpenFrameOnANewLayerOfAnSvgFile) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("bevelon-1", input, work() / "out.svg",
                          {"--set", "124=0", "--set", "123=0", "--set", "125=100", "--set", "126=100",
                           "--set", "45=100", "--set", "51=100", "--set", "57=100", "--set", "63=100",
                           "--set", "112=1", "--set", "113=0"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(Slurp(input), before);
  auto original = ReadBack(input);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(original && out);
  for (const char* id : {"thick", "thin", "mid"}) {
    SCOPED_TRACE(id);
    const host::Art* was = PathById(*original, id);
    const host::Art* is = PathById(*out, id);
    ASSERT_TRUE(was && is);
    ASSERT_EQ(is->segments.size(), was->segments.size());
  }
  const std::vector<const host::Art*> frames = NewFrames(*out);
  ASSERT_EQ(frames.size(), 1u);
  const host::Art* frame = frames[0];
  EXPECT_FALSE(frame->closed);
  ASSERT_EQ(frame->segments.size(), 40u);
  ExpectAnchor(frame, 0, 20, 0);
  ExpectAnchor(frame, 9, 105, 50);    // the top's last tip
  ExpectAnchor(frame, 10, 105, 30);   // the right side starts there
  ExpectAnchor(frame, 11, 155, 25);
  ExpectAnchor(frame, 39, 0, 0);      // the left side's last tip
  ASSERT_NE(frame->layer, nullptr);
  EXPECT_EQ(frame->layer->title, " Bevelon  ");

  const CommandResult shown = Show("bevelon-1");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 124), 0.0);
  EXPECT_EQ(ShownValue(shown.out, 45), 100.0);
  EXPECT_EQ(ShownValue(shown.out, 112), 1.0);
  EXPECT_EQ(ShownValue(shown.out, 113), 0.0);
}

// Rows, side fields, factors, single values and boxes driven on a JSON
// file: two passes, each 200 long a side with gap 50 (four steps), sawtooth
// 2 whose second tip is 10 further on; the right side's cut doubled, a
// point deleted at the end of each top side; no scaling.
TEST_F(Bevelon1Cli, EveryKindOfItemDrivenOnAJsonFile) {
  const fs::path input = CopyData("cli_paths.json");
  std::vector<std::string> args = {
      "--set", "3=0",   "--set", "9=50",  "--set", "13=0",  "--set", "5=40",  "--set", "20=0",
      "--set", "21=10", "--set", "28=0",  "--set", "29=0",  "--set", "36=0",  "--set", "37=1",
      "--set", "44=1",  "--set", "118=2", "--set", "122=2", "--set", "124=0", "--set", "123=0",
      "--set", "125=100", "--set", "126=100", "--set", "85=1", "--set", "91=2", "--set", "113=1",
      "--set", "114=0", "--set", "115=0", "--set", "116=0", "--set", "117=0", "--set", "119=100",
      "--set", "120=0", "--set", "121=0", "--set", "68=0", "--set", "112=0"};
  for (int s = 0; s < 4; ++s) {
    args.push_back("--set");
    args.push_back(std::to_string(45 + 6 * s) + "=200");
  }
  CommandResult r = Apply("bevelon-1", input, work() / "out.json", args);
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  const std::vector<const host::Art*> frames = NewFrames(*out);
  ASSERT_EQ(frames.size(), 2u);
  const host::Art* frame = frames[0];
  EXPECT_TRUE(frame->closed);
  // Top: four steps of a base and two tips, less the last point.
  ExpectAnchor(frame, 0, 50, 0);
  ExpectAnchor(frame, 1, 50, 40);
  ExpectAnchor(frame, 2, 60, 40);
  ExpectAnchor(frame, 3, 100, 0);
  ExpectAnchor(frame, 10, 200, 40);   // the last point left on the top
  ExpectAnchor(frame, 11, 200, -10);  // the right side from there, cut 80
  ExpectAnchor(frame, 12, 280, -10);
  ExpectAnchor(frame, 13, 280, -20);
  ASSERT_EQ(frame->segments.size(), 11u + 3 * 12u);
  EXPECT_EQ(frames[1]->segments.size(), frame->segments.size());
}

}  // namespace
}  // namespace corvane::testing
