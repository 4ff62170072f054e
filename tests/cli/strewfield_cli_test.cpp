// `corvane apply strewfield` on real files: shapes scattered above the art
// that is there, in SVG and JSON, with the kind pages, the Fill/Stroke
// Options and Skip/Create Settings dialogs driven by --set and --click; a
// constructor's error ends the run with its message and writes nothing.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class StrewfieldCli : public CliTest {};

// The paths of the output that the input did not have, in document order.
std::vector<host::Art*> Added(const host::Document& in, const host::Document& out) {
  std::vector<host::Art*> added;
  const size_t kept = PathsOf(in).size();
  const std::vector<host::Art*> all = PathsOf(out);
  for (size_t i = kept; i < all.size(); ++i) added.push_back(all[i]);
  return added;
}

// Every kind but the rectangles switched off, page by page, back on the
// rectangles page.
const std::vector<std::string> kRectanglesOnly = {
    "--set", "7=1", "--set", "8=0", "--set", "7=2", "--set", "8=0", "--set", "7=3",
    "--set", "8=0", "--set", "7=4", "--set", "8=0", "--set", "7=0"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Three " Framed " rectangles on the 400 by 300 page with every draw 0.5:
// 70 by 70, centred on the right band (380, 150), the left band (20, 150)
// and the top band (200, 285); the art that was there stays.
TEST_F(StrewfieldCli, ScattersFramedRectanglesAboveTheArtInBothDocumentForms) {
  const std::vector<std::string> args =
      With(kRectanglesOnly, {"--set", "6=8", "--set", "4=3", "--random", "0.5"});
  const RealPoint centres[3] = {{380, 150}, {20, 150}, {200, 285}};
  for (const char* data : {"cli_paths.svg", "cli_paths.json"}) {
    const fs::path input = CopyData(data);
    const std::string before = Slurp(input);
    auto in = ReadBack(input);
    ASSERT_TRUE(in);
    for (const char* output : {"out.svg", "out.json"}) {
      SCOPED_TRACE(std::string(data) + " to " + output);
      CommandResult r = Apply("strewfield", input, work() / output, args);
      ASSERT_EQ(r.exitCode, 0) << Describe(r);
      EXPECT_EQ(Slurp(input), before);
      auto out = ReadBack(work() / output);
      ASSERT_TRUE(out);
      for (const char* id : {"thick", "thin", "mid"}) {
        host::Art* is = PathById(*out, id);
        ASSERT_TRUE(is);
        EXPECT_EQ(is->segments.size(), PathById(*in, id)->segments.size()) << id;
      }
      const std::vector<host::Art*> shapes = Added(*in, *out);
      ASSERT_EQ(shapes.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        const RealPoint& c = centres[i];
        const RealPoint corners[4] = {
            {c.h - 35, c.v + 35}, {c.h + 35, c.v + 35}, {c.h + 35, c.v - 35}, {c.h - 35, c.v - 35}};
        ASSERT_EQ(shapes[i]->segments.size(), 4u);
        EXPECT_TRUE(shapes[i]->closed);
        for (size_t k = 0; k < 4; ++k) {
          EXPECT_NEAR(shapes[i]->segments[k].p.h, corners[k].h, 1e-3) << "corner " << k;
          EXPECT_NEAR(shapes[i]->segments[k].p.v, corners[k].v, 1e-3) << "corner " << k;
        }
      }
    }
  }
}

// The sub-dialogs from their buttons: the weight raised by 2 points on every
// shape, and skip 1 / create 1 kept; `show` lists every dialog and list and
// the kept values afterwards.
TEST_F(StrewfieldCli, SubDialogsAreDrivenAndTheirValuesKept) {
  const fs::path input = CopyData("cli_paths.svg");
  auto in = ReadBack(input);
  ASSERT_TRUE(in);
  CommandResult r = Apply("strewfield", input, work() / "out.svg",
                          With(kRectanglesOnly, {"--set", "4=4", "--click", "46", "--set", "80=1",
                                                 "--set", "81=0", "--set", "82=2", "--click", "1",
                                                 "--click", "47", "--set", "51=1", "--set", "52=1",
                                                 "--click", "1", "--set", "44=2"}));
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.svg");
  ASSERT_TRUE(out);
  const std::vector<host::Art*> shapes = Added(*in, *out);
  ASSERT_EQ(shapes.size(), 4u);
  for (const host::Art* shape : shapes) EXPECT_FLOAT_EQ(shape->style().strokeWidth, 3.0f);
  // Two shapes per layer: the last two on a new " Strewage" layer.
  ASSERT_EQ(out->layers.size(), in->layers.size() + 1);
  EXPECT_EQ(out->layers.back()->title, " Strewage");
  EXPECT_EQ(shapes[3]->layer, out->layers.back());
  EXPECT_EQ(shapes[2]->layer, out->layers.back());
  EXPECT_NE(shapes[1]->layer, out->layers.back());

  CommandResult shown = Show("strewfield");
  ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
  for (const char* text : {"\"Corvane Strewfield Plug-in\"", "\"Fill/Stroke Options\"",
                           "\"Skip/Create Settings\"", "\" Spirals\"", "\" Framed \"",
                           "\" Along Right Side Of Document \"", "\" Line Weight Either Way (Copies)\""}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text << "\n" << shown.out;
  }
  EXPECT_EQ(ShownValue(shown.out, 4), std::optional<double>(4)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 44), std::optional<double>(2)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 82), std::optional<double>(2)) << shown.out;
  EXPECT_EQ(ShownValue(shown.out, 51), std::optional<double>(1)) << shown.out;
  EXPECT_EQ(ShownLabel(shown.out, 8), "Rectangles");
}

// Polygons of two sides, which the dialog allows, are drawn as closed
// straight lines.
TEST_F(StrewfieldCli, PolygonsOfTwoSidesAreClosedLines) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("strewfield", input, work() / "out.json",
                          {"--set", "8=0", "--set", "7=2", "--set", "8=0", "--set", "7=3", "--set",
                           "8=0", "--set", "7=4", "--set", "8=0", "--set", "7=1", "--set", "11=2",
                           "--set", "12=2"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  auto out = ReadBack(work() / "out.json");
  ASSERT_NE(out, nullptr);
  auto in = ReadBack(input);
  ASSERT_NE(in, nullptr);
  const size_t drawn = PathsOf(*out).size() - PathsOf(*in).size();
  size_t lines = 0;
  for (host::Art* art : PathsOf(*out)) lines += art->segments.size() == 2 && art->closed;
  EXPECT_GT(drawn, 0u);
  EXPECT_EQ(lines, drawn);
}

}  // namespace
}  // namespace corvane::testing
