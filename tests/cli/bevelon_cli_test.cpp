// `corvane apply bevelon` on SVG and JSON: the frame drawn from nothing
// beside the art already there, every row of the dialog driven by --set,
// the kept values shown next time, and a cancelled dialog writing nothing.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class BevelonCli : public CliTest {};

// The one path the command added (it has no SVG id).
const host::Art* NewFrame(const host::Document& doc) {
  const host::Art* frame = nullptr;
  int count = 0;
  for (const host::Art* art : PathsOf(doc)) {
    if (art->id().empty()) {
      frame = art;
      ++count;
    }
  }
  EXPECT_EQ(count, 1);
  return frame;
}

void ExpectAnchor(const host::Art* path, size_t index, float h, float v) {
  ASSERT_NE(path, nullptr);
  ASSERT_LT(index, path->segments.size());
  EXPECT_FLOAT_EQ(path->segments[index].p.h, h) << "segment " << index;
  EXPECT_FLOAT_EQ(path->segments[index].p.v, v) << "segment " << index;
}

TEST_F(BevelonCli, DrawsAnOpenFrameOnANewLayerOfAnSvgFileAndKeepsItsValues) {
  const fs::path input = CopyData("cli_paths.svg");
  const std::string before = Slurp(input);
  CommandResult r = Apply("bevelon", input, work() / "out.svg",
                          {"--set", "28=4", "--set", "29=3", "--set", "32=1", "--set", "33=0",
                           "--click", "36"});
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
    for (size_t i = 0; i < was->segments.size(); ++i) {
      EXPECT_FLOAT_EQ(is->segments[i].p.h, was->segments[i].p.h);
      EXPECT_FLOAT_EQ(is->segments[i].p.v, was->segments[i].p.v);
    }
  }
  const host::Art* frame = NewFrame(*out);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->closed);
  // Four teeth on the top and bottom, three on the right and left.
  ASSERT_EQ(frame->segments.size(), 2u * (4 + 3 + 4 + 3));
  ExpectAnchor(frame, 0, 220, 500);
  ExpectAnchor(frame, 7, 280, 600);
  ExpectAnchor(frame, 8, 300, 480);   // the top closed at (300, 500)
  ExpectAnchor(frame, 13, 400, 440);
  ExpectAnchor(frame, 27, 100, 480);  // the left side's last tip ends the open path
  ASSERT_NE(frame->layer, nullptr);
  EXPECT_EQ(frame->layer->title, " Bevelon");

  const CommandResult shown = Show("bevelon");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  EXPECT_EQ(ShownValue(shown.out, 28), 4.0);
  EXPECT_EQ(ShownValue(shown.out, 29), 3.0);
  EXPECT_EQ(ShownValue(shown.out, 33), 0.0);
  // Every list's entries, trailing spaces included.
  for (const char* entry : {"entry 4 \" Left Edge\"", "entry 3 \" Top/Bottom use defined variant \"",
                            "entry 4 \" Decreasing Gap Variant \"",
                            "entry 2 \" Link Skip/Create Base/top\"", "entry 2 \" Follow Around\""}) {
    EXPECT_NE(shown.out.find(entry), std::string::npos) << entry;
  }
}

// Every row of the dialog driven, some through their sliders: the right
// side (chosen in the side list) gets height 50 and gap 10, the others
// keep the defaults; two teeth a side from (0, 0).
TEST_F(BevelonCli, EveryRowDrivenOnAJsonFile) {
  const fs::path input = CopyData("cli_paths.json");
  CommandResult r = Apply(
      "bevelon", input, work() / "out.json",
      {"--set", "3=0",  "--set", "4=2",  "--set", "6=50", "--set", "7=10", "--set", "9=0",
       "--set", "12=0", "--set", "13=3", "--set", "15=0", "--set", "16=1", "--set", "17=0",
       "--set", "19=2", "--set", "20=0", "--set", "23=1", "--set", "24=0", "--set", "27=0",
       "--set", "30=2", "--set", "29=2", "--set", "32=0", "--set", "33=1", "--set", "34=1",
       "--set", "35=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_TRUE(out);
  const host::Art* frame = NewFrame(*out);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->closed);
  ASSERT_EQ(frame->segments.size(), 16u);
  ExpectAnchor(frame, 0, 20, 0);
  ExpectAnchor(frame, 3, 40, 100);
  ExpectAnchor(frame, 4, 60, -10);    // right side from (60, 0), gap 10
  ExpectAnchor(frame, 5, 110, -10);   // height 50
  ExpectAnchor(frame, 7, 110, -20);
  ExpectAnchor(frame, 8, 40, -30);    // bottom side from (60, -30)
  ExpectAnchor(frame, 9, 40, -130);
  ExpectAnchor(frame, 15, -100, 10);  // left side from (0, -30)
}

TEST_F(BevelonCli, ACancelledDialogWritesNothingAndKeepsNothing) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("bevelon", input, work() / "out.svg", {"--set", "5=30", "--cancel"});
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("Cancelled"), std::string::npos) << Describe(r);
  EXPECT_FALSE(fs::exists(work() / "out.svg"));
  const CommandResult shown = Show("bevelon");
  EXPECT_EQ(ShownValue(shown.out, 5), 100.0);
}

}  // namespace
}  // namespace corvane::testing
