// Wedgecut through PluginMain: wedges of a square against apexes worked out
// from the approach, divide point and centre, every list's rule (centres,
// slice rules, variants, shifts, second anchors) with scripted random draws
// and their order, threshold, turn and scale, random fills, long paths and
// short ones, failing host operations, registration and suites, and the
// slice pages, Randomise and Reset of the dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/wedgecut/wedgecut.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// Anchors 0 to 3; the stretches' middles (curve parameter 0.5) and the far
// ends B of the wedges from each anchor to the next. Bounds centre (150, 150).
const std::vector<RealPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
const RealPoint kMiddles[4] = {{150, 100}, {200, 150}, {150, 200}, {100, 150}};
const RealPoint kCentre{150, 150};

// The apex at the fraction t of the way from m towards k, as the host's
// PointTowards computes it in single precision.
RealPoint Towards(RealPoint k, RealPoint m, float t) {
  return {m.h + t * (k.h - m.h), m.v + t * (k.v - m.v)};
}

bool Equal(RealPoint a, RealPoint b) { return a.h == b.h && a.v == b.v; }

std::string Text(RealPoint p) {
  return "(" + std::to_string(p.h) + ", " + std::to_string(p.v) + ")";
}

#define EXPECT_POINT(actual, expected) \
  EXPECT_TRUE(Equal(actual, expected)) << Text(actual) << " != " << Text(expected)
#define EXPECT_POINT_NEAR(actual, expected, tolerance)    \
  do {                                                    \
    EXPECT_NEAR((actual).h, (expected).h, tolerance);     \
    EXPECT_NEAR((actual).v, (expected).v, tolerance);     \
  } while (0)

class WedgecutTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("wedgecut"); }

  WedgecutParameters* block() { return h_.block<WedgecutParameters>(*plugin_); }

  // The kept block with its defaults, made by a cancelled dialog on an
  // empty document (its opening preview finds nothing to cut).
  WedgecutParameters* DefaultBlock() {
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    return block();
  }

  host::Art* AddSquare(bool selected = true) {
    host::Art* art = h_.addPath(kSquare, true, selected);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = Four(0.1f, 0.2f, 0.3f, 0.4f);
    art->editStyle()->strokePaint = 1;
    art->editStyle()->stroke = Grey(0.5f);
    art->editStyle()->strokeWidth = 3;
    return art;
  }

  // Go sent alone with the kept block; the draws, when given, start at the
  // cycle's first value.
  HostError Run(std::vector<float> draws = {}) {
    if (!draws.empty()) {
      EXPECT_TRUE(h_.scriptRandom(draws));
    }
    return h_.repeat(*plugin_);
  }

  // The paths the run made (every path but those given), in the order made.
  std::vector<host::Art*> Wedges(const std::vector<const host::Art*>& others = {}) {
    std::vector<host::Art*> wedges;
    for (host::Art* art : h_.paths()) {
      bool other = false;
      for (const host::Art* o : others) other = other || o == art;
      if (!other) wedges.push_back(art);
    }
    return wedges;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

RealPoint Anchor(const host::Art* wedge, int i) { return wedge->segments[i].p; }

// ---- The wedge ---------------------------------------------------------

TEST_F(WedgecutTest, DefaultsCutASquareIntoFourWedgesTowardsItsCentreAndDeleteIt) {
  WedgecutParameters* b = DefaultBlock();
  ASSERT_NE(b, nullptr);
  for (int s = 0; s < kSliceSets; ++s) {
    EXPECT_EQ(b->approach[s], s == 0 ? 50.0f : 0.0f);
    EXPECT_EQ(b->centreX[s], 306.0f);  // the middle of the 612 by 792 page
    EXPECT_EQ(b->centreY[s], 396.0f);
    EXPECT_EQ(b->wedgeScaleX[s], 100.0f);
  }
  EXPECT_EQ(b->deleteOriginal, 1);
  EXPECT_EQ(b->pointFlow, 1);
  EXPECT_EQ(b->previewOn, 1);

  host::Art* square = AddSquare();
  const PathStyle style = square->style();
  ASSERT_EQ(Run(), kNoError);
  EXPECT_FALSE(square->alive);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  const RealPoint apexes[4] = {{150, 125}, {175, 150}, {150, 175}, {125, 150}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("wedge " + std::to_string(i));
    const host::Art* w = wedges[i];
    ASSERT_EQ(w->segments.size(), 3u);
    EXPECT_TRUE(w->closed);
    EXPECT_FALSE(w->selected);
    EXPECT_POINT(Anchor(w, 0), kSquare[i]);
    EXPECT_POINT(Anchor(w, 1), kSquare[(i + 1) % 4]);
    EXPECT_POINT(Anchor(w, 2), apexes[i]);
    EXPECT_POINT(w->segments[2].in, apexes[i]);
    EXPECT_POINT(w->segments[2].out, apexes[i]);
    EXPECT_TRUE(SameBytes(w->style(), style));
  }
}

// The wedge follows the path's curve from A to B, and its apex stands on
// the line from the curve's point at the divide parameter to the centre.
TEST_F(WedgecutTest, AWedgeKeepsTheCurveAndItsApexFollowsTheCurvesPoint) {
  DefaultBlock();
  host::Art* lens = h_.addPath({{0, 0}, {160, 0}});
  lens->segments[0].out = {0, 80};
  lens->segments[1].in = {160, 80};
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 2u);
  // Bounds 0..160 by 0..60 (the curve tops out at 60): centre (80, 30). The
  // curve's middle is (80, 60), the straight way back's (80, 0).
  const host::Art* w = wedges[0];
  EXPECT_POINT(w->segments[0].p, (RealPoint{0, 0}));
  EXPECT_POINT(w->segments[0].out, (RealPoint{0, 80}));
  EXPECT_POINT(w->segments[1].in, (RealPoint{160, 80}));
  EXPECT_POINT(Anchor(w, 2), (RealPoint{80, 45}));
  EXPECT_POINT(Anchor(wedges[1], 0), (RealPoint{160, 0}));
  EXPECT_POINT(Anchor(wedges[1], 1), (RealPoint{0, 0}));
  EXPECT_POINT(Anchor(wedges[1], 2), (RealPoint{80, 15}));
}

struct ApexCase {
  const char* name;
  float approach;
  float dividePoint;
  std::vector<RealPoint> apexes;  // empty: no wedge
};
void PrintTo(const ApexCase& c, std::ostream* os) { *os << c.name; }

class WedgecutApexTest : public WedgecutTest, public ::testing::WithParamInterface<ApexCase> {};

// Set 3 alone (set 1 off): approach 100 % puts the apex on the centre,
// -100 % as far beyond the divide point; 0 makes nothing. Corner to corner,
// curve parameter 0.25 lies 3t^2 - 2t^3 = 0.15625 of the way.
TEST_P(WedgecutApexTest, TheApexLiesAtTheApproachFromTheDividePoint) {
  const ApexCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->approach[0] = 0;
  b->approach[2] = c.approach;
  b->dividePoint[2] = c.dividePoint;
  AddSquare();
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  if (c.apexes.empty()) {
    // Nothing cut, and the path still goes.
    EXPECT_TRUE(wedges.empty());
    return;
  }
  ASSERT_EQ(wedges.size(), c.apexes.size());
  for (size_t i = 0; i < wedges.size(); ++i) EXPECT_POINT(Anchor(wedges[i], 2), c.apexes[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Approaches, WedgecutApexTest,
    ::testing::Values(
        ApexCase{"Zero", 0, 50, {}},
        ApexCase{"Full", 100, 50, {kCentre, kCentre, kCentre, kCentre}},
        ApexCase{"FullBackwards", -100, 50, {{150, 50}, {250, 150}, {150, 250}, {50, 150}}},
        ApexCase{"HalfAtAQuarter", 50, 25,
                 {{132.8125f, 125}, {175, 132.8125f}, {167.1875f, 175}, {125, 167.1875f}}}),
    [](const ::testing::TestParamInfo<ApexCase>& info) { return std::string(info.param.name); });

// ---- Lists -------------------------------------------------------------

// One list choice on the square with the first set: the draws given, and
// the wedges' apexes (before any shift) or shifts.
struct ListCase {
  const char* name;
  int32_t choice;
  std::vector<float> draws;
  std::vector<RealPoint> expected;  // per wedge
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

RealPoint Half(RealPoint k, int i) { return Towards(k, kMiddles[i], 0.5f); }

// ---- Centres

class WedgecutCentreTest : public WedgecutTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WedgecutCentreTest, TheCentreOptionChoosesTheBasePoint) {
  const ListCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->centreOption[0] = c.choice;
  b->centreX[0] = 300;
  b->centreY[0] = 100;
  AddSquare();
  ASSERT_EQ(Run(c.draws), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_POINT(Anchor(wedges[i], 2), Half(c.expected[0], i)) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Centres, WedgecutCentreTest,
    ::testing::Values(ListCase{"PathCentre", kCentrePath, {}, {kCentre}},
                      ListCase{"UserDefined", kCentreUser, {}, {{300, 100}}},
                      ListCase{"Document", kCentreDocument, {}, {{306, 396}}},
                      ListCase{"DocumentTop", kCentreDocumentTop, {}, {{150, 792}}},
                      // r1 across, r2 up the bounds; drawn once per path.
                      ListCase{"RandomisedPathCentre", kCentreRandomPath, {0.25f, 0.75f, 0.5f},
                               {{125, 175}}},
                      // The path is entry 0 of the list: even.
                      ListCase{"AlternateTopByPathEven", kCentreAlternateTop, {}, {{150, 792}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// ---- Slice rules

class WedgecutSliceTest : public WedgecutTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WedgecutSliceTest, TheSliceRuleSetsTheApexOfEachWedge) {
  const ListCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->sliceOption[0] = c.choice;
  AddSquare();
  ASSERT_EQ(Run(c.draws), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_POINT(Anchor(wedges[i], 2), c.expected[i]) << "wedge " << i;
}

// M: (150, 100), (200, 150), (150, 200), (100, 150); K - M: (0, 50),
// (-50, 0), (0, -50), (50, 0); B: (200, 100), (200, 200), (100, 200), (100, 100).
INSTANTIATE_TEST_SUITE_P(
    Slices, WedgecutSliceTest,
    ::testing::Values(
        ListCase{"Default", kSliceDefault, {}, {{150, 125}, {175, 150}, {150, 175}, {125, 150}}},
        // K = (150, B.y)
        ListCase{"Horizontal", kSliceHorizontal, {}, {{150, 100}, {175, 175}, {150, 200}, {125, 125}}},
        // K = (B.x, 150)
        ListCase{"Vertical", kSliceVertical, {}, {{175, 125}, {200, 150}, {125, 175}, {100, 150}}},
        ListCase{"AlternateDirections", kSliceAlternateDirections, {},
                 {{150, 125}, {225, 150}, {150, 175}, {75, 150}}},
        ListCase{"AlternateHalved", kSliceAlternateHalved, {},
                 {{150, 125}, {187.5f, 150}, {150, 175}, {112.5f, 150}}},
        ListCase{"RandomisedApproach", kSliceRandomApproach, {0.5f, 0.25f},
                 {{150, 112.5f}, {193.75f, 150}, {150, 187.5f}, {106.25f, 150}}},
        // A draw of 0.5 or less turns the approach round.
        ListCase{"RandomisedDirections", kSliceRandomDirections, {0.5f, 0.75f},
                 {{150, 75}, {175, 150}, {150, 225}, {125, 150}}},
        ListCase{"DecreaseByOnePercent", kSliceDecrease, {},
                 {Towards(kCentre, kMiddles[0], 0.5f), Towards(kCentre, kMiddles[1], 0.5f - 0.01f * 1),
                  Towards(kCentre, kMiddles[2], 0.5f - 0.01f * 2), Towards(kCentre, kMiddles[3], 0.5f - 0.01f * 3)}},
        ListCase{"AlternateBySliceOnSetOne", kSliceAlternateBySlice, {},
                 {{150, 125}, {225, 150}, {150, 175}, {75, 150}}},
        // r1 <= 0.5: approach + r2, else approach - r2.
        ListCase{"AddRandom", kSliceAddRandom, {0.5f, 0.25f, 0.75f, 0.125f},
                 {{150, 137.5f}, {181.25f, 150}, {150, 162.5f}, {118.75f, 150}}},
        // Turned round where the path's centre lies left of M.
        ListCase{"OtherSide", kSliceOtherSide, {}, {{150, 125}, {225, 150}, {150, 175}, {125, 150}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The pulsed rule starts again every 20 anchors; the plain one keeps going.
TEST(WedgecutRuns, DecreaseByOnePercentPulsedStartsAgainEveryTwentyAnchors) {
  for (const auto& [option, at20, at21] :
       {std::tuple{kSliceDecrease, 0.5f - 0.01f * 20, 0.5f - 0.01f * 21},
        std::tuple{kSliceDecreasePulsed, 0.5f - 0.01f * 0, 0.5f - 0.01f * 1}}) {
    SCOPED_TRACE(option);
    Harness h;
    host::LoadedPlugin& plugin = h.load("wedgecut");
    ASSERT_EQ(h.getParameters(plugin, {}, true), kCancelError);
    WedgecutParameters* b = h.block<WedgecutParameters>(plugin);
    b->sliceOption[0] = option;
    b->centreOption[0] = kCentreUser;
    b->centreX[0] = 105;
    b->centreY[0] = 100;
    std::vector<RealPoint> line;
    for (int i = 0; i < 23; ++i) line.push_back({10.0f * i, 0});
    h.addPath(line);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    const std::vector<host::Art*> wedges = h.paths();
    ASSERT_EQ(wedges.size(), 23u);
    EXPECT_POINT(Anchor(wedges[20], 2), Towards({105, 100}, {205, 0}, at20));
    EXPECT_POINT(Anchor(wedges[21], 2), Towards({105, 100}, {215, 0}, at21));
  }
}

// ---- Shifts: every point of a wedge moves by its shift

class WedgecutShiftTest : public WedgecutTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WedgecutShiftTest, TheShiftRuleMovesEachWholeWedge) {
  const ListCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->shiftOption[0] = c.choice;
  b->shiftX[0] = 10;
  b->shiftY[0] = 20;
  AddSquare();
  ASSERT_EQ(Run(c.draws), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  const RealPoint apexes[4] = {{150, 125}, {175, 150}, {150, 175}, {125, 150}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("wedge " + std::to_string(i));
    const RealPoint d = c.expected[i];
    const RealPoint a = kSquare[i], bb = kSquare[(i + 1) % 4];
    EXPECT_POINT(Anchor(wedges[i], 0), (RealPoint{a.h + d.h, a.v + d.v}));
    EXPECT_POINT(wedges[i]->segments[0].out, (RealPoint{a.h + d.h, a.v + d.v}));
    EXPECT_POINT(Anchor(wedges[i], 1), (RealPoint{bb.h + d.h, bb.v + d.v}));
    EXPECT_POINT(Anchor(wedges[i], 2), (RealPoint{apexes[i].h + d.h, apexes[i].v + d.v}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, WedgecutShiftTest,
    ::testing::Values(
        ListCase{"Default", kShiftDefault, {}, {{10, 20}, {10, 20}, {10, 20}, {10, 20}}},
        ListCase{"Alternate", kShiftAlternate, {}, {{10, 20}, {0, 0}, {10, 20}, {0, 0}}},
        ListCase{"RandomHorizontal", kShiftRandomHorizontal, {0.5f, 0.25f},
                 {{5, 20}, {2.5f, 20}, {5, 20}, {2.5f, 20}}},
        ListCase{"RandomVertical", kShiftRandomVertical, {0.5f, 0.25f},
                 {{10, 10}, {10, 5}, {10, 10}, {10, 5}}},
        ListCase{"RandomBoth", kShiftRandom, {0.5f, 0.25f, 0.75f, 0.125f},
                 {{5, 5}, {7.5f, 2.5f}, {5, 5}, {7.5f, 2.5f}}},
        ListCase{"Accumulate", kShiftAccumulate, {}, {{0, 0}, {10, 20}, {20, 40}, {30, 60}}},
        ListCase{"AlternateNegative", kShiftAlternateNegative, {},
                 {{10, 20}, {-10, -20}, {10, 20}, {-10, -20}}},
        // The path is entry 0 of the list: even, so not turned round.
        ListCase{"AlternateNegativeRandomisedByPath", kShiftAlternateNegativeRandom,
                 {0.5f, 0.25f}, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// ---- Variants: the base point moves by the variant, the apex by half of it

class WedgecutVariantTest : public WedgecutTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WedgecutVariantTest, TheVariantRuleMovesTheBasePoint) {
  const ListCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->variantOption[0] = c.choice;
  b->variantX[0] = 10;
  b->variantY[0] = 20;
  AddSquare();
  ASSERT_EQ(Run(c.draws), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const RealPoint v = c.expected[i];
    EXPECT_POINT(Anchor(wedges[i], 2), Half({150 + v.h, 150 + v.v}, i)) << "wedge " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, WedgecutVariantTest,
    ::testing::Values(
        ListCase{"Default", kVariantDefault, {}, {{10, 20}, {10, 20}, {10, 20}, {10, 20}}},
        ListCase{"Alternate", kVariantAlternate, {}, {{10, 20}, {0, 0}, {10, 20}, {0, 0}}},
        ListCase{"Accumulate", kVariantAccumulate, {}, {{10, 20}, {20, 40}, {30, 60}, {40, 80}}},
        ListCase{"AlternateByPathEven", kVariantAlternateByPath, {},
                 {{10, 20}, {0, 0}, {10, 20}, {0, 0}}},
        ListCase{"Randomised", kVariantRandom, {0.5f, 0.25f}, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        // x: r1 <= 0.5 keeps it, else three times; y: r2 > 0.5 three times.
        ListCase{"RandomisedIncrease", kVariantRandomIncrease, {0.5f, 0.75f, 0.75f, 0.25f},
                 {{10, 60}, {30, 20}, {10, 60}, {30, 20}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// ---- Second anchors

class WedgecutPointTest : public WedgecutTest, public ::testing::WithParamInterface<ListCase> {};

// expected[i].h is the anchor wedge i reaches.
TEST_P(WedgecutPointTest, ThePointRuleChoosesTheAnchorEachWedgeReaches) {
  const ListCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->pointOption = c.choice;
  AddSquare();
  ASSERT_EQ(Run(c.draws), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_POINT(Anchor(wedges[i], 0), kSquare[i]);
    EXPECT_POINT(Anchor(wedges[i], 1), kSquare[static_cast<int>(c.expected[i].h)]) << "wedge " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, WedgecutPointTest,
    ::testing::Values(
        ListCase{"Next", kPointNext, {}, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}},
        ListCase{"Two", kPointTwo, {}, {{2, 0}, {3, 0}, {0, 0}, {1, 0}}},
        ListCase{"Three", kPointThree, {}, {{3, 0}, {0, 0}, {1, 0}, {2, 0}}},
        // From anchor 3 the step reaches 8: past the end twice over.
        ListCase{"FiveWrapsAsOftenAsItPasses", kPointFive, {}, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}},
        // i + trunc(r * 4)
        ListCase{"Randomised", kPointRandom, {0.5f, 0.25f}, {{2, 0}, {2, 0}, {0, 0}, {0, 0}}},
        ListCase{"OneEitherWay", kPointEitherWay, {0.5f, 0.75f}, {{1, 0}, {0, 0}, {3, 0}, {2, 0}}},
        // Back from anchor 0 gives anchor 0, not the last.
        ListCase{"OneEitherWayBackFromTheFirst", kPointEitherWay, {0.75f}, {{0, 0}, {0, 0}, {1, 0}, {2, 0}}},
        ListCase{"AlternateThree", kPointAlternateThree, {}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        ListCase{"AlternateTwo", kPointAlternateTwo, {}, {{2, 0}, {2, 0}, {0, 0}, {0, 0}}},
        // Draws on odd anchors only.
        ListCase{"AlternateRandomised", kPointAlternateRandom, {0.5f, 0.25f},
                 {{1, 0}, {3, 0}, {3, 0}, {0, 0}}},
        ListCase{"Four", kPointFour, {}, {{3, 0}, {0, 0}, {1, 0}, {2, 0}}},
        ListCase{"ThreeVille", kPointThreeVille, {}, {{3, 0}, {2, 0}, {3, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// " Two Points " on a one-point path reaches index 1, one past the end: it
// comes round to the only anchor, and the run succeeds.
TEST_F(WedgecutTest, TwoPointsOnAOnePointPathComesRoundToItsOnlyAnchor) {
  WedgecutParameters* b = DefaultBlock();
  b->pointOption = kPointTwo;
  h_.addPath({{40, 60}}, false);
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 1u);
  for (int k = 0; k < 3; ++k) EXPECT_POINT(Anchor(wedges[0], k), (RealPoint{40, 60}));
}

// The paths come from the last of the list to the first: the path on top
// (entry 1, odd) is cut first and takes the "by path" rules' odd turn.
TEST_F(WedgecutTest, ByPathRulesAlternateWithThePathsPlaceInTheList) {
  WedgecutParameters* b = DefaultBlock();
  b->centreOption[0] = kCentreAlternateTop;
  AddSquare();
  host::Art* upper = AddSquare();
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 8u);
  EXPECT_FALSE(upper->alive);
  EXPECT_POINT(Anchor(wedges[0], 2), Half({150, 0}, 0));
  EXPECT_POINT(Anchor(wedges[4], 2), Half({150, 792}, 0));

  // Slice rule 10 turns round where k + s + j is odd.
  b->centreOption[0] = kCentrePath;
  b->sliceOption[0] = kSliceAlternateBySliceAndPath;
  AddSquare();
  AddSquare();
  const std::vector<host::Art*> before = h_.paths();
  ASSERT_EQ(Run(), kNoError);
  std::vector<const host::Art*> old(before.begin(), before.end());
  const std::vector<host::Art*> made = Wedges(old);
  ASSERT_EQ(made.size(), 8u);
  EXPECT_POINT(Anchor(made[0], 2), Towards(kCentre, kMiddles[0], -0.5f));  // j 1, k 0
  EXPECT_POINT(Anchor(made[1], 2), Towards(kCentre, kMiddles[1], 0.5f));   // j 1, k 1
  EXPECT_POINT(Anchor(made[4], 2), Towards(kCentre, kMiddles[0], 0.5f));   // j 0, k 0
}

// ---- Draws ---------------------------------------------------------------

// Per wedge the draws go: shift, second anchor, variant, slice rule, fill.
TEST_F(WedgecutTest, EachWedgeDrawsForShiftAnchorVariantSliceAndFillInThatOrder) {
  WedgecutParameters* b = DefaultBlock();
  b->shiftOption[0] = kShiftRandom;
  b->shiftX[0] = 8;
  b->shiftY[0] = 8;
  b->pointOption = kPointRandom;
  b->variantOption[0] = kVariantRandom;
  b->variantX[0] = 8;
  b->variantY[0] = 8;
  b->sliceOption[0] = kSliceRandomApproach;
  b->randomFill = 1;
  AddSquare();
  ASSERT_EQ(Run({0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 0.625f, 0.875f, 0.0625f, 0.1875f}), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  const host::Art* w = wedges[0];
  // Shift (0.5 * 8, 0.25 * 8); anchor 0 + trunc(0.75 * 4) = 3; variant
  // (0.125 * 8, 0.375 * 8); approach 0.625 * 0.5; fill 0.875, 0.0625, 0.1875.
  EXPECT_POINT(Anchor(w, 0), (RealPoint{104, 102}));
  EXPECT_POINT(Anchor(w, 1), (RealPoint{104, 202}));
  const RealPoint apex = Towards({151, 153}, {100, 150}, 0.3125f);
  EXPECT_POINT(Anchor(w, 2), (RealPoint{apex.h + 4, apex.v + 2}));
  EXPECT_EQ(w->style().fill.kind, kFourColour);
  EXPECT_EQ(w->style().fill.data.four.cyan, 0.875f);
  EXPECT_EQ(w->style().fill.data.four.magenta, 0.0625f);
  EXPECT_EQ(w->style().fill.data.four.yellow, 0.1875f);
  EXPECT_EQ(w->style().fill.data.four.black, 0.4f);
}

// Every set's centre is found at the start of each path, the sets that cut
// nothing included: a randomised centre of an idle set still takes its two
// draws before the first wedge.
TEST_F(WedgecutTest, AnIdleSetsRandomisedCentreStillDrawsAtTheStartOfEachPath) {
  WedgecutParameters* b = DefaultBlock();
  b->centreOption[1] = kCentreRandomPath;
  b->shiftOption[0] = kShiftRandomHorizontal;
  b->shiftX[0] = 8;
  b->shiftY[0] = 0;
  AddSquare();
  ASSERT_EQ(Run({0.25f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f}), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  EXPECT_POINT(Anchor(wedges[0], 0), (RealPoint{104, 100}));
}

// Sets take their turn at every anchor, in set order.
TEST_F(WedgecutTest, SetsTakeTurnsAtEveryAnchor) {
  WedgecutParameters* b = DefaultBlock();
  b->approach[3] = 100;
  b->shiftOption[3] = kShiftRandomVertical;
  b->shiftY[3] = 8;
  b->shiftOption[0] = kShiftRandomVertical;
  b->shiftY[0] = 8;
  AddSquare();
  ASSERT_EQ(Run({0.5f, 0.25f}), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_POINT(Anchor(wedges[2 * i], 2), (RealPoint{Half(kCentre, i).h, Half(kCentre, i).v + 4}));
    EXPECT_POINT(Anchor(wedges[2 * i + 1], 2), (RealPoint{kCentre.h, kCentre.v + 2}));
  }
}

// ---- Fill, turn, scale, threshold, flow ----------------------------------

struct FillCase {
  const char* name;
  Colour fill;
  Colour first;   // wedge 0's fill
  Colour second;  // wedge 1's fill
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class WedgecutFillTest : public WedgecutTest, public ::testing::WithParamInterface<FillCase> {};

// A random fill draws only for the kinds it changes: the shift's draws show
// whether the fill took any.
TEST_P(WedgecutFillTest, RandomFillDrawsTheComponentsOfTheFillsOwnKind) {
  const FillCase& c = GetParam();
  WedgecutParameters* b = DefaultBlock();
  b->randomFill = 1;
  host::Art* square = AddSquare();
  square->editStyle()->fill = c.fill;
  ASSERT_EQ(Run({0.5f, 0.25f, 0.75f}), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  EXPECT_TRUE(SameBytes(wedges[0]->style().fill, c.first));
  EXPECT_TRUE(SameBytes(wedges[1]->style().fill, c.second));
  EXPECT_EQ(wedges[0]->style().stroke.data.grey, 0.5f);
  EXPECT_EQ(wedges[0]->style().strokeWidth, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, WedgecutFillTest,
    ::testing::Values(
        FillCase{"FourColourKeepsBlack", Four(0.1f, 0.2f, 0.3f, 0.4f), Four(0.5f, 0.25f, 0.75f, 0.4f),
                 Four(0.5f, 0.25f, 0.75f, 0.4f)},
        FillCase{"ThreeColour", Three(0.1f, 0.2f, 0.3f), Three(0.5f, 0.25f, 0.75f), Three(0.5f, 0.25f, 0.75f)},
        FillCase{"Grey", Grey(0.9f), Grey(0.5f), Grey(0.25f)},
        FillCase{"PatternLeftAsThePaths", Opaque(kPatternColour, 7), Opaque(kPatternColour, 7),
                 Opaque(kPatternColour, 7)}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(WedgecutTest, APatternFillTakesNoDraws) {
  WedgecutParameters* b = DefaultBlock();
  b->randomFill = 1;
  b->shiftOption[0] = kShiftRandomHorizontal;
  b->shiftX[0] = 8;
  b->shiftY[0] = 0;
  host::Art* square = AddSquare();
  square->editStyle()->fill = Opaque(kPatternColour, 3);
  ASSERT_EQ(Run({0.5f, 0.25f}), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  EXPECT_POINT(Anchor(wedges[0], 0), (RealPoint{104, 100}));
  EXPECT_POINT(Anchor(wedges[1], 0), (RealPoint{202, 100}));
}

// Wedge 0 is (100, 100), (200, 100), (150, 125): bounds centre (150, 112.5).
TEST(WedgecutRuns, AngleAndScaleTurnAndScaleEachWedgeAboutItsOwnCentre) {
  struct Case {
    const char* name;
    float angle, scaleX, scaleY;
    RealPoint expected[3];
  };
  const Case cases[] = {
      {"Quarter turn", 90, 100, 100, {{162.5f, 62.5f}, {162.5f, 162.5f}, {137.5f, 112.5f}}},
      {"Scale", 0, 200, 50, {{50, 106.25f}, {250, 106.25f}, {150, 118.75f}}},
      // Scaled first, then turned.
      {"Both", 180, 200, 100, {{250, 125}, {50, 125}, {150, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("wedgecut");
    ASSERT_EQ(h.getParameters(plugin, {}, true), kCancelError);
    WedgecutParameters* b = h.block<WedgecutParameters>(plugin);
    b->pathAngle[0] = c.angle;
    b->wedgeScaleX[0] = c.scaleX;
    b->wedgeScaleY[0] = c.scaleY;
    h.addPath(kSquare);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    const std::vector<host::Art*> wedges = h.paths();
    ASSERT_EQ(wedges.size(), 4u);
    for (int k = 0; k < 3; ++k) EXPECT_POINT_NEAR(Anchor(wedges[0], k), c.expected[k], 1e-3);
  }
}

// The stretch from anchor 1 to 2 is 3 points long. "Threshold" is in tenths
// of a point: 50 drops that wedge, and " Alternate Shift" then counts only
// the wedges kept; 30 keeps it (a length equal to the threshold stays).
TEST(WedgecutRuns, ThresholdDropsShortStretchesWithoutCountingThem) {
  struct Case {
    float threshold;
    std::vector<RealPoint> firstAnchors;
  };
  const std::vector<RealPoint> path = {{100, 100}, {200, 100}, {200, 103}, {200, 200}, {100, 200}};
  const Case cases[] = {
      {50, {{110, 100}, {200, 103}, {210, 200}, {100, 200}}},
      {30, {{110, 100}, {200, 100}, {210, 103}, {200, 200}, {110, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    Harness h;
    host::LoadedPlugin& plugin = h.load("wedgecut");
    ASSERT_EQ(h.getParameters(plugin, {}, true), kCancelError);
    WedgecutParameters* b = h.block<WedgecutParameters>(plugin);
    b->threshold = c.threshold;
    b->shiftOption[0] = kShiftAlternate;
    b->shiftX[0] = 10;
    b->shiftY[0] = 0;
    h.addPath(path);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    const std::vector<host::Art*> wedges = h.paths();
    ASSERT_EQ(wedges.size(), c.firstAnchors.size());
    for (size_t i = 0; i < wedges.size(); ++i) EXPECT_POINT(Anchor(wedges[i], 0), c.firstAnchors[i]) << i;
  }
}

TEST_F(WedgecutTest, PointFlowTwoStartsAWedgeAtEverySecondAnchor) {
  WedgecutParameters* b = DefaultBlock();
  b->pointFlow = 2;
  AddSquare();
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 2u);
  EXPECT_POINT(Anchor(wedges[0], 0), kSquare[0]);
  EXPECT_POINT(Anchor(wedges[0], 1), kSquare[1]);
  EXPECT_POINT(Anchor(wedges[1], 0), kSquare[2]);
  EXPECT_POINT(Anchor(wedges[1], 1), kSquare[3]);
}

// A path of the most anchors a path holds, stepped by 10: the index passes
// 32767 after the last wedge and must end the path, not turn negative.
TEST_F(WedgecutTest, AFlowStepPastTheLargestIndexEndsThePath) {
  WedgecutParameters* b = DefaultBlock();
  b->pointFlow = 10;
  std::vector<RealPoint> anchors;
  for (int i = 0; i < 32767; ++i) anchors.push_back({static_cast<float>(i % 500), static_cast<float>(i / 500)});
  h_.addPath(anchors, false);
  ASSERT_EQ(Run(), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 3277u);  // anchors 0, 10, ..., 32760
  EXPECT_POINT(Anchor(wedges.back(), 0), anchors[32760]);
  EXPECT_POINT(Anchor(wedges.back(), 1), anchors[32761]);
}

// ---- Originals, preview and Go -------------------------------------------

TEST_F(WedgecutTest, WithDeleteOriginalOffAPreviewSelectsThePathAgainAndNotTheWedges) {
  AddSquare();
  host::Art* square = h_.paths()[0];
  std::vector<const host::Art*> previewed;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kDeleteOriginalItem, false), Inspect([&](host::Dialog&) {
                                          EXPECT_TRUE(square->alive);
                                          EXPECT_TRUE(square->selected);
                                          for (const host::Art* w : Wedges({square})) {
                                            EXPECT_FALSE(w->selected);
                                            previewed.push_back(w);
                                          }
                                        })}),
            kNoError);
  EXPECT_EQ(previewed.size(), 4u);
  // Go keeps the accepted preview: the same wedges, nothing more.
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> after = Wedges({square});
  ASSERT_EQ(after.size(), 4u);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], previewed[i]);
  EXPECT_EQ(block()->previewCurrent, 0);
  // A second Go for the same block cuts again.
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  EXPECT_EQ(Wedges({square}).size(), 8u);
}

TEST_F(WedgecutTest, RandomiseDrawsAFreshPreviewAndGoKeepsIt) {
  AddSquare();
  ASSERT_TRUE(h_.scriptRandom({0.5f, 0.25f, 0.75f}));
  RealPoint first{}, second{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Select(kShiftOptionItem, kShiftRandomHorizontal), Set(kShiftXItem, 40),
                                        Inspect([&](host::Dialog&) { first = Anchor(h_.paths()[0], 0); }),
                                        Click(kWedgecutRandomiseItem),
                                        Inspect([&](host::Dialog&) { second = Anchor(h_.paths()[0], 0); })}),
            kNoError);
  EXPECT_EQ(h_.paths().size(), 4u);
  EXPECT_FALSE(Equal(first, second)) << Text(first);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_POINT(Anchor(h_.paths()[0], 0), second);
}

// ---- Failures ----------------------------------------------------------

TEST(WedgecutRuns, AFailingOperationEndsTheRunWithItsErrorAndKeepsTheWedgesMade) {
  struct Case {
    const char* operation;
    size_t wedges;  // made before the failure
    bool pathKept;
  };
  const Case cases[] = {{"GetPathStyle", 0, true},
                        {"GetDocumentBounds", 0, true},
                        {"DisposeArt", 4, true},
                        {"SetPathClosed", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("wedgecut");
    ASSERT_EQ(h.getParameters(plugin, {}, true), kCancelError);
    host::Art* square = h.addPath(kSquare);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), kLockedLayerError);
    EXPECT_EQ(square->alive, c.pathKept);
    size_t made = 0;
    for (host::Art* art : h.paths()) made += art != square;
    EXPECT_EQ(made, c.wedges);
  }
}

TEST_F(WedgecutTest, APageThatCannotBeReadEndsGetParametersBeforeTheBlockIsMade) {
  h_.session().failures.failOperation("GetDocumentBounds", kLockedLayerError);
  EXPECT_EQ(h_.getParameters(*plugin_), kLockedLayerError);
  EXPECT_EQ(plugin_->parameters, nullptr);
  // With a block kept, the page is not read again before the dialog.
  h_.session().failures.clear();
  DefaultBlock();
  h_.session().failures.failOperation("GetDocumentBounds", kLockedLayerError);
  EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
}

// A page wider than the centre fields reach starts the centres at the
// field's limit, so the block stays one the dialog could have stored and
// Go works from it.
TEST_F(WedgecutTest, APageBeyondTheCentreRangeStartsTheCentresAtItsLimit) {
  h_.doc().width = 6000;
  h_.doc().height = 300;
  WedgecutParameters* b = DefaultBlock();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->centreX[0], 2000.0f);
  EXPECT_EQ(b->centreY[4], 150.0f);
  AddSquare();
  EXPECT_EQ(Run(), kNoError);
  EXPECT_EQ(Wedges().size(), 4u);
  EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
  EXPECT_FALSE(plugin_->keptBlockReplaced);
}

// ---- Registration and suites -------------------------------------------

TEST_F(WedgecutTest, RegistersTheFixedCategoryAndTitleWithMenuCodesA) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Wedgecut");
  EXPECT_EQ(filter->category, "Corvane Kit 1.2");
  EXPECT_EQ(filter->title, "Wedgecut...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

// A refused suite fails the message exactly when the deliverable obtains it.
TEST(WedgecutSuites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, true},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, true},
      {kTransformArtSuite, true},    {kShapeConstructionSuite, false},
      {kLayerSuite, false},          {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, true},             {kRealBezierSuite, true},    {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("wedgecut", suites, [](Harness& h) { h.addPath(kSquare); });
}

// ---- The dialog --------------------------------------------------------

// What the items of the shown set show.
struct Shown {
  std::vector<double> values;   // edit fields 5, 7, 11, 12, 16, 17, 21, 22, 25, 27, 28
  std::vector<int32_t> options;  // lists 9, 10, 15, 20
};

const int32_t kEdits[] = {kApproachItem, kDividePointItem, kCentreXItem, kCentreYItem, kVariantXItem, kVariantYItem,
                          kShiftXItem,   kShiftYItem,      kPathAngleItem, kWedgecutScaleXItem, kWedgecutScaleYItem};
const int32_t kSliders[] = {kApproachSlider, kDividePointSlider, kCentreXSlider, kCentreYSlider,
                            kVariantXSlider, kVariantYSlider,    kShiftXSlider,  kShiftYSlider,
                            kPathAngleSlider, kWedgecutScaleXSlider,     kWedgecutScaleYSlider};
const int32_t kOptionLists[] = {kSliceOptionItem, kCentreOptionItem, kVariantOptionItem, kShiftOptionItem};

Shown Read(host::Dialog& d) {
  Shown s;
  for (size_t k = 0; k < std::size(kEdits); ++k) {
    s.values.push_back(d.item(kEdits[k])->number().value());
    EXPECT_EQ(d.item(kSliders[k])->number().value(), s.values.back()) << "slider " << kSliders[k];
  }
  for (int32_t list : kOptionLists) {
    const host::Entry* e = d.item(list)->list()->selected();
    s.options.push_back(e ? e->id : -1);
  }
  return s;
}

Shown Expected(const WedgecutParameters& b, int s) {
  return {{b.approach[s], b.dividePoint[s], b.centreX[s], b.centreY[s], b.variantX[s], b.variantY[s], b.shiftX[s],
           b.shiftY[s], b.pathAngle[s], b.wedgeScaleX[s], b.wedgeScaleY[s]},
          {b.sliceOption[s], b.centreOption[s], b.variantOption[s], b.shiftOption[s]}};
}

// Choosing a slice shows that set's values in the same items, stores only
// the choice and draws no preview; a change then goes to the shown set.
TEST_F(WedgecutTest, TheSliceListShowsEachSetInTheSameItemsAndChangesGoToTheShownSet) {
  WedgecutParameters* b = DefaultBlock();
  for (int s = 0; s < kSliceSets; ++s) {
    b->approach[s] = 10.0f * (s + 1);
    b->dividePoint[s] = 5.0f + s;
    b->centreX[s] = 50.0f - 100.0f * s;
    b->centreY[s] = 100.0f * s;
    b->variantX[s] = -s;
    b->variantY[s] = 2.0f * s;
    b->shiftX[s] = 3.0f * s;
    b->shiftY[s] = static_cast<float>(-4 * s);
    b->pathAngle[s] = 30.0f * s;
    b->wedgeScaleX[s] = 100.0f - s;
    b->wedgeScaleY[s] = 100.0f + s;
    b->sliceOption[s] = s + 2;
    b->centreOption[s] = s;
    b->variantOption[s] = 5 - s;
    b->shiftOption[s] = s + 3;
  }
  const WedgecutParameters before = *b;
  AddSquare();  // the opening preview cuts it; switching must not cut again
  size_t paths = 0;
  int redraws = 0;
  std::vector<Step> steps = {Inspect([&](host::Dialog&) {
    paths = h_.paths().size();
    redraws = h_.session().redraws;
  })};
  for (int s : {3, 1, 4, 0, 2}) {
    steps.push_back(Select(kSliceListItem, s));
    steps.push_back(Inspect([&, s](host::Dialog& d) {
      SCOPED_TRACE("slice " + std::to_string(s));
      const Shown shown = Read(d), expected = Expected(before, s);
      EXPECT_EQ(shown.values, expected.values);
      EXPECT_EQ(shown.options, expected.options);
      EXPECT_EQ(block()->shownSlice, s);
      WedgecutParameters now = *block();
      now.shownSlice = before.shownSlice;
      now.previewCurrent = before.previewCurrent;
      now.mainDialogBounds = before.mainDialogBounds;
      now.mainBoundsSaved = before.mainBoundsSaved;
      EXPECT_EQ(std::memcmp(&now, &before, sizeof now), 0);
      EXPECT_EQ(h_.paths().size(), paths);
      EXPECT_EQ(h_.session().redraws, redraws);
    }));
  }
  // Slice 3 shown: the approach and a list go to set 2 only.
  steps.push_back(Set(kApproachItem, 77));
  steps.push_back(Select(kCentreOptionItem, kCentreDocument));
  steps.push_back(Inspect([&](host::Dialog&) {
    EXPECT_EQ(block()->approach[2], 77.0f);
    EXPECT_EQ(block()->centreOption[2], kCentreDocument);
    for (int s : {0, 1, 3, 4}) {
      EXPECT_EQ(block()->approach[s], before.approach[s]);
      EXPECT_EQ(block()->centreOption[s], before.centreOption[s]);
    }
  }));
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

// The variant's edit field stops at 50 where its slider goes to 100; the
// value kept is the field's.
TEST_F(WedgecutTest, SlidersAndFieldsStayEqualWithinTheFieldsRange) {
  DefaultBlock()->previewOn = 0;
  const std::vector<Step> steps = {
      Set(kVariantXSlider, 80),
      Set(kPointFlowSlider, 7),
      Set(kThresholdItem, 12.5),
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(d.item(kVariantXItem)->number().value(), 50);
        EXPECT_EQ(block()->variantX[0], 50.0f);
        EXPECT_EQ(d.item(kPointFlowItem)->number().value(), 7);
        EXPECT_EQ(block()->pointFlow, 7);
        EXPECT_EQ(d.item(kThresholdSlider)->number().value(), 12.5);
        EXPECT_EQ(block()->threshold, 12.5f);
      }),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

// Reset writes the creation defaults (the centres from the page as it is
// now), shows the first set and previews them.
TEST_F(WedgecutTest, ResetShowsTheFirstSetWithTheDefaultsAndPreviewsThem) {
  WedgecutParameters* b = DefaultBlock();
  b->previewOn = 0;
  b->threshold = 40;
  b->pointFlow = 4;
  host::Art* square = AddSquare();
  h_.doc().width = 1000;
  h_.doc().height = 600;
  const std::vector<Step> steps = {
      Select(kSliceListItem, 3),
      Set(kApproachItem, 90),
      Check(kDeleteOriginalItem, false),
      Click(kWedgecutResetItem),
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(d.item(kSliceListItem)->list()->selected()->id, 0);
        const WedgecutParameters* now = block();
        EXPECT_EQ(now->shownSlice, 0);
        EXPECT_EQ(Read(d).values, Expected(*now, 0).values);
        EXPECT_EQ(d.item(kApproachItem)->number().value(), 50);
        EXPECT_TRUE(d.item(kWedgecutPreviewItem)->checked);
        EXPECT_TRUE(d.item(kDeleteOriginalItem)->checked);
        EXPECT_EQ(d.item(kPointFlowItem)->number().value(), 1);
        for (int s = 0; s < kSliceSets; ++s) {
          EXPECT_EQ(now->approach[s], s == 0 ? 50.0f : 0.0f);
          EXPECT_EQ(now->centreX[s], 500.0f);
          EXPECT_EQ(now->centreY[s], 300.0f);
        }
        EXPECT_EQ(now->threshold, 0.0f);
        EXPECT_EQ(now->pointFlow, 1);
        EXPECT_EQ(now->deleteOriginal, 1);
        // The defaults are previewed: the square is cut and gone.
        EXPECT_FALSE(square->alive);
        EXPECT_EQ(h_.paths().size(), 4u);
      }),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

// Every list holds its entries as written, trailing spaces included, with
// ids in order.
TEST_F(WedgecutTest, EveryListHoldsItsEntriesWithIdsInOrder) {
  const std::vector<std::pair<int32_t, std::vector<std::string>>> lists = {
      {kSliceListItem, {" Slice 1", " Slice 2 ", " Slice 3", " Slice 4", " Slice 5"}},
      {kSliceOptionItem,
       {" Default Wedgecut", " Horizontal Sliced", " Vertical Sliced", " Alternate directions",
        " Alternate Approach Halved", " Randomised Approach", " Randomised Approach Directions",
        " Decrease Approach By 1%", " Decrease Approach By 1% Pulsed", " Alternate directions By Slice",
        " Alternate directions By Slice And Path", " Add Additional Random Approach", " Other Side"}},
      {kCentreOptionItem,
       {" Default Centre - Path Centre", " User Defined Centre", " Document Centre", " Document Top",
        " Randomised Path Centre", " Alternate Document Top By Path"}},
      {kVariantOptionItem,
       {" Default Centre Variant", " Alternate variant", " Accumulate variant", " Alternate By Path",
        " Randomised Variant", " Randomised Increase"}},
      {kShiftOptionItem,
       {" Default Shift Option", " Alternate Shift", " Random Horizontal Shift", " Random Vertical Shift",
        " Random Shifts", " Accumulate Shift", " Alternate Negative Shift",
        " Alternate Negative Randomised Shift/Path"}},
      {kPointOptionItem,
       {" Default Point-to-point", " Two Points ", " Three Points ", " Five Points ", " Randomised ",
        " One Either Way Random ", " Alternate Three Point", " Alternate Two Point", " Alternate Randomised",
        " Four Points ", " Three-ville "}},
  };
  const std::vector<Step> steps = {Select(kSliceListItem, 4), Inspect([&](host::Dialog& d) {
                                     for (const auto& [item, texts] : lists) {
                                       SCOPED_TRACE(item);
                                       const host::List* list = d.item(item)->list();
                                       ASSERT_NE(list, nullptr);
                                       ASSERT_EQ(list->size(), static_cast<int32_t>(texts.size()));
                                       for (int32_t i = 0; i < list->size(); ++i) {
                                         EXPECT_EQ(list->at(i)->id, i);
                                         EXPECT_EQ(list->at(i)->text, texts[i]);
                                       }
                                     }
                                   })};
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

}  // namespace
}  // namespace corvane::testing
