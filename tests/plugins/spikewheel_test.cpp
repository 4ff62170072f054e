// Spikewheel through PluginMain: the star's points from the rows, nudges,
// alternates and skip/create counts, the look-ahead stop, the shaping
// (remove, close, random fill, bloat, jitter, twirl), the new layer, the
// point limit, registration, and the dialog's preview, Cancel, Go and place.
#include "plugins/spikewheel/spikewheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/colours.h"
#include "support/harness.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// The point at `degrees` and radius r about (cx, cy).
Pt Polar(double degrees, double r, double cx = 100, double cy = 100) {
  const double a = degrees * M_PI / 180.0;
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

void ExpectAnchors(const host::Art& art, const std::vector<Pt>& expected, double tolerance) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, tolerance);
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, tolerance);
  }
}

// The default star: inner points every 10 degrees at radius 40, each followed
// by an outer point 5 degrees on at radius 120, from 0 to 350 degrees.
std::vector<Pt> DefaultStar() {
  std::vector<Pt> points;
  for (int k = 0; k < 36; ++k) {
    points.push_back(Polar(10 * k, 40));
    points.push_back(Polar(10 * k + 5, 120));
  }
  return points;
}

std::vector<Pt> FirstOf(const std::vector<Pt>& points, size_t n) {
  return std::vector<Pt>(points.begin(), points.begin() + static_cast<long>(n));
}

Step SetRow(int32_t firstItem, int32_t column, double value) {
  return Set(firstItem + column, value);
}

class SpikewheelTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("spikewheel"); }

  SpikewheelParameters* block() { return h_.block<SpikewheelParameters>(*plugin_); }

  // The one path in the document: the star.
  host::Art* Star() {
    const std::vector<host::Art*> paths = h_.paths();
    EXPECT_EQ(paths.size(), 1u);
    return paths.empty() ? nullptr : paths.back();
  }

  // Get Parameters with the steps, then Go with this random cycle, so that
  // the draws of the previews do not move the final run's draws.
  HostError ApplyDrawing(std::vector<Step> steps, std::vector<float> cycle) {
    HostError result = h_.getParameters(*plugin_, std::move(steps));
    if (result != kNoError) return result;
    EXPECT_TRUE(h_.scriptRandom(std::move(cycle)));
    return h_.go(*plugin_);
  }

  void ExpectNoStepErrors() {
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- The walk ------------------------------------------------------------

struct WalkCase {
  const char* name;
  std::vector<Step> steps;
  std::function<std::vector<Pt>()> expected;
  bool closed;
};

TEST(SpikewheelWalk, PointsFollowTheRowsAndStopAtTheLookAhead) {
  const std::vector<WalkCase> cases = {
      {"defaults: 72 points round (100, 100)", {}, DefaultStar, true},
      {"max angle 0: only the first inner group",
       {Set(kSpikeMaxAngleItem, 0)},
       [] { return std::vector<Pt>{Polar(0, 40)}; },
       true},
      {"max angle below 0: an empty closed path",
       {Set(kSpikeMaxAngleItem, -10)},
       [] { return std::vector<Pt>{}; },
       true},
      {"closed path off",
       {Check(kSpikeClosedPathItem, false), Set(kSpikeMaxAngleItem, 0)},
       [] { return std::vector<Pt>{Polar(0, 40)}; },
       false},
      // The nudge also enters the stop test: t + 10 + 2 passes 360 at t = 350.
      {"inner 50 % nudged by 2 degrees: three points per inner group",
       {Set(kSpikeInnerPercentItem, 50), Set(kSpikeInnerNudgeItem, 2)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 35; ++k) {
           p.push_back(Polar(10 * k - 2, 20));
           p.push_back(Polar(10 * k, 40));
           p.push_back(Polar(10 * k + 2, 20));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      {"alternate nudge: nudge points in every other iteration",
       {Set(kSpikeInnerPercentItem, 50), Set(kSpikeInnerNudgeItem, 2),
        Check(kSpikeInnerAlternateNudgeItem, true)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           if (k % 2 == 0) p.push_back(Polar(10 * k - 2, 20));
           p.push_back(Polar(10 * k, 40));
           if (k % 2 == 0) p.push_back(Polar(10 * k + 2, 20));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      // Before: half the offset less the nudge; after: the offset over 0.75
      // plus the nudge.
      {"outer 50 % nudged by 1 degree",
       {Set(kSpikeOuterPercentItem, 50), Set(kSpikeOuterNudgeItem, 1)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           p.push_back(Polar(10 * k, 40));
           p.push_back(Polar(10 * k + 2.5 - 1, 60));
           p.push_back(Polar(10 * k + 5, 120));
           p.push_back(Polar(10 * k + 5 / 0.75 + 1, 60));
         }
         return p;
       },
       true},
      {"inner alternate 10: radii 50, 40, 50, ...",
       {Set(kSpikeInnerAlternateItem, 10)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           p.push_back(Polar(10 * k, k % 2 == 0 ? 50 : 40));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      {"inner skip 2, create 3: three groups made, two left out",
       {SetRow(kSpikeInnerSkipItem, kSpikeStartColumn, 2),
        SetRow(kSpikeInnerCreateItem, kSpikeStartColumn, 3)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           if (k % 5 < 3) p.push_back(Polar(10 * k, 40));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      // The alternate follows the groups made, not the iterations.
      {"outer skip 1, create 1, alternate 10: every other outer point, radii 130, 120, ...",
       {SetRow(kSpikeOuterSkipItem, kSpikeStartColumn, 1),
        SetRow(kSpikeOuterCreateItem, kSpikeStartColumn, 1), Set(kSpikeOuterAlternateItem, 10)},
       [] {
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           p.push_back(Polar(10 * k, 40));
           if (k % 2 == 0) p.push_back(Polar(10 * k + 5, k % 4 == 0 ? 130 : 120));
         }
         return p;
       },
       true},
      // Skip counts 1, 2, 3, 2, 1, 0 from the pair counter; the 0 ends the
      // skipping for good.
      {"bouncing skip count ends at 0",
       {SetRow(kSpikeInnerSkipItem, kSpikeStepColumn, 1),
        SetRow(kSpikeInnerSkipItem, kSpikeStartColumn, 1),
        SetRow(kSpikeInnerSkipItem, kSpikeMaximumColumn, 3),
        SetRow(kSpikeInnerCreateItem, kSpikeStartColumn, 2)},
       [] {
         const std::set<int> made = {0, 1, 4, 5, 9, 10, 13, 14};
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           if (k >= 16 || made.count(k)) p.push_back(Polar(10 * k, 40));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      {"inner distance bouncing by 10 between 30 and 60",
       {SetRow(kSpikeInnerDistanceItem, kSpikeStepColumn, 10),
        SetRow(kSpikeInnerDistanceItem, kSpikeMinimumColumn, 30),
        SetRow(kSpikeInnerDistanceItem, kSpikeMaximumColumn, 60)},
       [] {
         const double cycle[] = {50, 60, 50, 40, 30, 40};
         std::vector<Pt> p;
         for (int k = 0; k < 36; ++k) {
           p.push_back(Polar(10 * k, k == 0 ? 40 : cycle[(k - 1) % 6]));
           p.push_back(Polar(10 * k + 5, 120));
         }
         return p;
       },
       true},
      // Steps 10, 20, 30, 30, 30: the look-ahead bounces off the minimum and
      // turns the step's direction with it, so the step stays at 30. The
      // last inner point's outer point would pass 100 degrees.
      {"angle step bouncing, direction shared with the look-ahead",
       {SetRow(kSpikeInnerAngleItem, kSpikeStepColumn, 10),
        SetRow(kSpikeInnerAngleItem, kSpikeMinimumColumn, 10),
        SetRow(kSpikeInnerAngleItem, kSpikeMaximumColumn, 30), Set(kSpikeMaxAngleItem, 100)},
       [] {
         return std::vector<Pt>{Polar(0, 40),   Polar(5, 120),  Polar(10, 40),
                                Polar(15, 120), Polar(30, 40),  Polar(35, 120),
                                Polar(60, 40),  Polar(65, 120), Polar(90, 40)};
       },
       true},
      {"centres and nudges move the groups",
       {SetRow(kSpikeInnerCentreXItem, kSpikeStartColumn, 200),
        SetRow(kSpikeInnerNudgeHItem, kSpikeStartColumn, 5),
        SetRow(kSpikeOuterCentreYItem, kSpikeStartColumn, -50),
        SetRow(kSpikeOuterNudgeVItem, kSpikeStartColumn, 7), Set(kSpikeMaxAngleItem, 10)},
       [] {
         return std::vector<Pt>{Polar(0, 40, 205, 100), Polar(5, 120, 100, -43)};
       },
       true},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    ASSERT_EQ(h.apply(plugin, c.steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    const std::vector<host::Art*> paths = h.paths();
    ASSERT_EQ(paths.size(), 1u);
    ExpectAnchors(*paths[0], c.expected(), 2e-3);
    EXPECT_EQ(paths[0]->closed, c.closed);
    for (const PathSegment& s : paths[0]->segments) {
      EXPECT_EQ(s.corner, 0);
      EXPECT_EQ(s.in.h, s.p.h);
      EXPECT_EQ(s.out.v, s.p.v);
    }
  }
}

// ---- Shaping ---------------------------------------------------------------

TEST(SpikewheelShaping, RemovePointsCutsFromTheEndAndKeepsOne) {
  struct Case {
    int removed;
    size_t left;
  };
  for (const Case c : {Case{5, 67}, Case{71, 1}, Case{200, 1}}) {
    SCOPED_TRACE(c.removed);
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    ASSERT_EQ(h.apply(plugin, {Set(kSpikeRemovePointsItem, c.removed)}), kNoError);
    ASSERT_EQ(h.paths().size(), 1u);
    ExpectAnchors(*h.paths()[0], FirstOf(DefaultStar(), c.left), 2e-3);
  }
}

// A path that received no point has nothing to keep: it stays empty rather
// than growing a point nobody wrote.
TEST_F(SpikewheelTest, RemovingPointsFromAnEmptyPathLeavesItEmpty) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kSpikeMaxAngleItem, -10), Set(kSpikeRemovePointsItem, 3)}),
            kNoError);
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->segments.empty());
  EXPECT_TRUE(star->closed);
}

struct BloatCase {
  double radius, percent;
  double inner, outer;  // the radii after the bloat
};

TEST(SpikewheelShaping, BloatPullsPointsTowardsTheCircle) {
  // The default star's bounds are centred on (100, 100).
  const BloatCase cases[] = {
      {100, 100, 100, 100},  // every point on the circle
      {100, 50, 70, 110},    // half way: (100 - 40) / 2 + 40, (100 - 120) / 2 + 120
      {0, 100, 40, 120},     // no radius: nothing moves
      {100, 0, 40, 120},     // no percent: nothing moves
      {60, -100, 20, 180},   // beyond the point: away from the circle
  };
  for (const BloatCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.percent));
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    ASSERT_EQ(h.apply(plugin, {Set(kSpikeBloatRadiusItem, c.radius),
                               Set(kSpikeBloatPercentItem, c.percent)}),
              kNoError);
    std::vector<Pt> expected;
    for (int k = 0; k < 36; ++k) {
      expected.push_back(Polar(10 * k, c.inner));
      expected.push_back(Polar(10 * k + 5, c.outer));
    }
    ASSERT_EQ(h.paths().size(), 1u);
    ExpectAnchors(*h.paths()[0], expected, 5e-3);
  }
}

// Steps that put the points on the x axis through (100, 100) without any
// trigonometry (radius 0, the inner x nudge stepping by `nudgeStep` from
// -100 to 100), with every outer point on (100, 100): the bounds' centre is
// (100, 100) exactly and some points lie on it.
std::vector<Step> AxisPoints(double nudgeStep, double maxAngle) {
  return {SetRow(kSpikeInnerDistanceItem, kSpikeStartColumn, 0),
          SetRow(kSpikeOuterDistanceItem, kSpikeStartColumn, 0),
          SetRow(kSpikeInnerNudgeHItem, kSpikeStepColumn, nudgeStep),
          SetRow(kSpikeInnerNudgeHItem, kSpikeStartColumn, -100),
          SetRow(kSpikeInnerNudgeHItem, kSpikeMinimumColumn, -100),
          SetRow(kSpikeInnerNudgeHItem, kSpikeMaximumColumn, 100),
          Set(kSpikeMaxAngleItem, maxAngle)};
}

// A point on the centre has no direction to be bloated in: it stays, and the
// run goes on to the other points and the later shaping.
TEST_F(SpikewheelTest, BloatLeavesAPointOnTheCentreAndGoesOn) {
  std::vector<Step> steps = AxisPoints(100, 30);  // (0, 100), C, C, C, (200, 100), C
  steps.push_back(Set(kSpikeBloatRadiusItem, 50));
  steps.push_back(Set(kSpikeBloatPercentItem, 100));
  steps.push_back(Set(kSpikeRandomBloatItem, 2));
  ASSERT_EQ(ApplyDrawing(steps, {0.25f}), kNoError);
  ExpectNoStepErrors();
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  // Every point jittered by 0.25 x 2 in x and y after the bloat.
  ExpectAnchors(*star,
                {{50.5, 100.5},
                 {100.5, 100.5},
                 {100.5, 100.5},
                 {100.5, 100.5},
                 {150.5, 100.5},
                 {100.5, 100.5}},
                1e-4);
}

TEST_F(SpikewheelTest, APreviewWithAPointOnTheCentreIsRedrawn) {
  std::vector<Step> steps = AxisPoints(100, 30);
  steps.push_back(Set(kSpikeBloatRadiusItem, 50));
  int redrawsBefore = 0;
  steps.push_back(Inspect([&](host::Dialog&) { redrawsBefore = h_.session().redraws; }));
  steps.push_back(Set(kSpikeBloatPercentItem, 100));
  steps.push_back(Inspect([&](host::Dialog&) {
    EXPECT_EQ(h_.session().redraws, redrawsBefore + 1);
    ASSERT_EQ(h_.paths().size(), 1u);
    EXPECT_FLOAT_EQ(h_.paths()[0]->segments[0].p.h, 50.0f);
  }));
  ASSERT_EQ(h_.apply(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
}

TEST_F(SpikewheelTest, JitterDrawsXThenYForEveryPointAndMovesControlsAlong) {
  // Two points: the inner one at 0 degrees, the outer one at 5.
  ASSERT_EQ(ApplyDrawing({Set(kSpikeMaxAngleItem, 10), Set(kSpikeRandomBloatItem, 8)},
                         {0.125f, 0.25f, 0.375f, 0.5f}),
            kNoError);
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  const Pt outer = Polar(5, 120);
  ExpectAnchors(*star, {{140 + 1, 100 + 2}, {outer.h + 3, outer.v + 4}}, 1e-3);
  for (const PathSegment& s : star->segments) {
    EXPECT_EQ(s.in.h, s.p.h);
    EXPECT_EQ(s.out.v, s.p.v);
  }
}

struct FillCase {
  const char* name;
  Colour before;
  Colour after;  // with the draws 1/8, 2/8, 3/8, 4/8
};

// One draw per component in component order; other kinds keep their colour
// and draw nothing (the jitter then takes the first draws); the fill stays
// off as it was.
TEST(SpikewheelShaping, RandomFillDrawsEveryComponentOfItsKind) {
  const std::vector<FillCase> cases = {
      {"grey", Grey(0.9f), Grey(0.125f)},
      {"four-colour", Four(0.9f, 0.9f, 0.9f, 0.9f), Four(0.125f, 0.25f, 0.375f, 0.5f)},
      {"three-colour", Three(0.9f, 0.9f, 0.9f), Three(0.125f, 0.25f, 0.375f)},
      {"pattern", Opaque(kPatternColour, 7), Opaque(kPatternColour, 7)},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    h.doc().newArtStyle.fill = c.before;
    ASSERT_EQ(h.getParameters(plugin, {Check(kSpikeRandomFillItem, true),
                                       Set(kSpikeMaxAngleItem, 0), Set(kSpikeRandomBloatItem, 8)}),
              kNoError);
    ASSERT_TRUE(h.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f}));
    ASSERT_EQ(h.go(plugin), kNoError);
    ASSERT_EQ(h.paths().size(), 1u);
    const host::Art& star = *h.paths()[0];
    EXPECT_TRUE(SameBytes(star.style().fill, c.after));
    EXPECT_EQ(star.style().fillPaint, 0);
    const int drawn = c.before.kind == kFourColour    ? 4
                      : c.before.kind == kThreeColour ? 3
                      : c.before.kind == kGreyColour  ? 1
                                                      : 0;
    const float draws[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f};
    ExpectAnchors(star, {{140 + 8 * draws[drawn], 100 + 8 * draws[drawn + 1]}}, 1e-4);
  }
}

// A style that could not be read is not written: the path keeps the style
// it was made with, and the run goes on.
TEST_F(SpikewheelTest, RandomFillAfterAFailedStyleReadWritesNoStyle) {
  h_.doc().newArtStyle.fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
  h_.doc().newArtStyle.strokeWidth = 3;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kSpikeRandomFillItem, true),
                                        Set(kSpikeMaxAngleItem, 0), Set(kSpikeRandomBloatItem, 8)}),
            kNoError);
  const PathStyle made = h_.doc().newArtStyle;
  h_.session().failures.failOperation("GetPathStyle", kOutOfMemoryError);
  ASSERT_TRUE(h_.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f}));
  EXPECT_EQ(h_.go(*plugin_), kNoError);
  h_.session().failures.clear();
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(SameBytes(star->style(), made));
  ExpectAnchors(*star, {{141, 102}}, 1e-4);
}

struct TwirlCase {
  const char* name;
  double degrees;
  std::vector<Pt> expected;
};

// Points on the x axis at 0, 50, 100, 150 and 200 (and the outer points on
// the centre (100, 100)): dmax is 100, so the points at 50 and 150 turn by
// w = (1 - 50/100) x twirl and the others stay. The turn adds
// (cos a - cos(a + w)) d and (sin a - sin(a + w)) d.
TEST(SpikewheelShaping, TwirlTurnsNearerPointsFurther) {
  const double q = 50 * (1 - std::sqrt(0.5));  // 50 (cos 0 - cos 45°)
  const double r = 50 * std::sqrt(0.5);        // 50 sin 45°
  const Pt c{100, 100};
  const std::vector<TwirlCase> cases = {
      {"90 degrees: w = 45 degrees at half the distance",
       90,
       {{0, 100}, c, {50 - q, 100 + r}, c, c, c, {150 + q, 100 - r}, c, {200, 100}, c}},
      {"-90 degrees: the other way",
       -90,
       {{0, 100}, c, {50 - q, 100 - r}, c, c, c, {150 + q, 100 + r}, c, {200, 100}, c}},
  };
  for (const TwirlCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    std::vector<Step> steps = AxisPoints(50, 50);
    steps.push_back(Set(kSpikeTwirlAngleItem, tc.degrees));
    ASSERT_EQ(h.apply(plugin, steps), kNoError);
    ASSERT_EQ(h.paths().size(), 1u);
    ExpectAnchors(*h.paths()[0], tc.expected, 1e-3);
  }
}

// With every point on the centre there is no largest distance to measure
// the turn by: the twirl leaves the points as they are.
TEST_F(SpikewheelTest, TwirlWithEveryPointOnTheCentreLeavesThem) {
  ASSERT_EQ(h_.apply(*plugin_, {SetRow(kSpikeInnerDistanceItem, kSpikeStartColumn, 0),
                                SetRow(kSpikeOuterDistanceItem, kSpikeStartColumn, 0),
                                Set(kSpikeMaxAngleItem, 20), Set(kSpikeTwirlAngleItem, 45)}),
            kNoError);
  ExpectNoStepErrors();
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  ExpectAnchors(*star, std::vector<Pt>(4, Pt{100, 100}), 0);
}

// Settings at the ends of the dialog's ranges end with the path made, or
// with the host's limit on points; never with a point the host refuses (a
// coordinate that is not a number) or a walk that does not end.
TEST(SpikewheelLimits, SettingsAtTheEndsOfTheRangesEndCleanly) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    HostError result;
  };
  const std::vector<Case> cases = {
      {"angle step bouncing across its whole range",
       {SetRow(kSpikeInnerAngleItem, kSpikeStepColumn, 1000),
        SetRow(kSpikeInnerAngleItem, kSpikeStartColumn, 0.01),
        SetRow(kSpikeInnerAngleItem, kSpikeMinimumColumn, 0.01), Set(kSpikeMaxAngleItem, 1000)},
       kNoError},
      {"every shaping at its most",
       {Set(kSpikeBloatRadiusItem, -1000), Set(kSpikeBloatPercentItem, -1000),
        Set(kSpikeRandomBloatItem, -1000), Set(kSpikeTwirlAngleItem, 1000),
        Set(kSpikeOuterPercentItem, -1000), Set(kSpikeOuterNudgeItem, -1000),
        Set(kSpikeInnerPercentItem, 1000), Set(kSpikeInnerNudgeItem, 1000),
        Check(kSpikeRandomFillItem, true)},
       kNoError},
      {"distances, alternates and skips at their ends",
       {SetRow(kSpikeInnerDistanceItem, kSpikeStartColumn, -1000),
        SetRow(kSpikeOuterDistanceItem, kSpikeStepColumn, 1000),
        Set(kSpikeInnerAlternateItem, 1000), Set(kSpikeOuterAlternateItem, -1000),
        SetRow(kSpikeInnerSkipItem, kSpikeStepColumn, -200),
        SetRow(kSpikeInnerSkipItem, kSpikeStartColumn, 200),
        SetRow(kSpikeOuterCreateItem, kSpikeStartColumn, -200), Set(kSpikeRemovePointsItem, 200)},
       kNoError},
      {"the smallest angle step over the largest angle",
       {SetRow(kSpikeInnerAngleItem, kSpikeStartColumn, 0.01), Set(kSpikeMaxAngleItem, 1000),
        Check(kSpikeInnerAlternateNudgeItem, true), Set(kSpikeInnerPercentItem, 50)},
       kTooManySegmentsError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("spikewheel");
    std::vector<Step> steps = {Check(kSpikewheelPreviewItem, false)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(h.getParameters(plugin, steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    EXPECT_EQ(h.go(plugin), c.result);
    ASSERT_EQ(h.paths().size(), 1u);
    EXPECT_FALSE(h.paths()[0]->segments.empty());
  }
}

// ---- Layer, limits, registration -------------------------------------------

TEST_F(SpikewheelTest, NewLayerGoesOnTopAndTakesThePath) {
  ASSERT_EQ(h_.apply(*plugin_, {Check(kSpikeNewLayerItem, true)}), kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 2u);
  host::Layer* top = h_.doc().layers.back();
  EXPECT_EQ(top->title, " Spikewheel");
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->layer, top);
  EXPECT_EQ(h_.doc().layers.front()->title, " Layer 1");
}

// 0.01 degree steps over 1000 degrees would need about 200000 points: the
// path stops at the most a path holds and the run ends with the host's
// error, shown with its message.
TEST_F(SpikewheelTest, MorePointsThanAPathHoldsEndsWithTooManyPoints) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kSpikewheelPreviewItem, false),
                                        SetRow(kSpikeInnerAngleItem, kSpikeStartColumn, 0.01),
                                        Set(kSpikeMaxAngleItem, 1000)}),
            kNoError);
  EXPECT_EQ(h_.go(*plugin_), kTooManySegmentsError);
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->segments.size(), size_t(kMaxSegments));
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].first,
            "The filter cannot complete because a path has too many anchor points.");
  EXPECT_EQ(h_.shownErrors()[0].second, "NESS");
}

TEST_F(SpikewheelTest, RegistersUnderTheKitWithMenuCodesBAndTheExtraCall) {
  ASSERT_EQ(h_.session().filters.size(), 1u);
  const host::FilterRegistration& filter = *h_.session().filters[0];
  EXPECT_EQ(filter.name, "Spikewheel Filter");
  EXPECT_EQ(filter.category, "Corvane Kit 1");
  EXPECT_EQ(filter.title, "Spikewheel...");
  EXPECT_EQ(filter.action, 1);
  const int32_t codes[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter.conditions[i], codes[i]) << "condition " << i;
  EXPECT_EQ(filter.menuExtraCalls, 1);
}

// ---- Dialog ------------------------------------------------------------------

TEST_F(SpikewheelTest, TheDialogOpensWithThePreviewDrawn) {
  bool focused = false;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
    EXPECT_EQ(d.resourceId(), kSpikewheelDialog);
    ASSERT_EQ(h_.paths().size(), 1u);
    ExpectAnchors(*h_.paths()[0], DefaultStar(), 2e-3);
    EXPECT_GT(h_.session().redraws, 0);
    focused =
        d.focused == d.item(kSpikeInnerAngleItem) && d.textSelected == d.item(kSpikeInnerAngleItem);
  })},
                             true),
            kCancelError);
  EXPECT_TRUE(focused);
  EXPECT_TRUE(h_.paths().empty());
}

// The defaults keep 0 as the angle row's minimum, below what the field
// takes: the dialog shows 0.01, which OK stores.
TEST_F(SpikewheelTest, TheAngleMinimumDefaultIsShownAndStoredAsTheFieldsLeast) {
  double shown = -1;
  ASSERT_EQ(h_.apply(*plugin_, {Inspect([&](host::Dialog& d) {
    shown = d.item(kSpikeInnerAngleItem + kSpikeMinimumColumn)->number().value();
  })}),
            kNoError);
  EXPECT_DOUBLE_EQ(shown, 0.01);
  EXPECT_FLOAT_EQ(block()->innerAngle.minimum, 0.01f);
  EXPECT_EQ(block()->innerAngle.step, 0.0f);
}

TEST_F(SpikewheelTest, EveryChangePreviewsOnceAndGoDrawsAnewWithNewDraws) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kSpikeMaxAngleItem, -10)}), kNoError);  // the block, no point
  h_.doc().newArtStyle.fill = Grey(0.9f);
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.75f}));
  ASSERT_EQ(
      h_.getParameters(*plugin_, {Set(kSpikeMaxAngleItem, 0), Check(kSpikeRandomFillItem, true),
                                  Inspect([&](host::Dialog&) {
                                    ASSERT_EQ(h_.paths().size(), 2u);
                                    EXPECT_EQ(h_.paths()[1]->style().fill.data.grey, 0.25f);
                                  })}),
      kNoError);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ASSERT_EQ(h_.paths().size(), 2u);
  host::Art* star = h_.paths()[1];
  EXPECT_EQ(star->style().fill.data.grey, 0.5f);
  ExpectAnchors(*star, {Polar(0, 40)}, 1e-4);
}

TEST_F(SpikewheelTest, CancelRemovesThePreviewAndRestoresTheBlock) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kSpikeMaxAngleItem, 90)}), kNoError);
  const SpikewheelParameters kept = *block();
  const std::vector<PathSegment> made = Star()->segments;
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Set(kSpikeMaxAngleItem, 180),
                              SetRow(kSpikeInnerDistanceItem, kSpikeStartColumn, 70),
                              Inspect([&](host::Dialog&) { EXPECT_EQ(h_.paths().size(), 2u); })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
  EXPECT_EQ(std::memcmp(block(), &kept, sizeof kept), 0);
  host::Art* star = Star();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->segments.size(), made.size());
}

// With the preview off a change stores nothing; turning it on stores every
// field and the dialog's place, and previews.
TEST_F(SpikewheelTest, WithThePreviewOffAChangeStoresNothing) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kSpikeMaxAngleItem, -10)}), kNoError);  // an empty path
  const IntRect kept = block()->dialogBounds;
  const IntRect moved{40, 50, 600, 470};
  ASSERT_NE(kept.left, moved.left);
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Check(kSpikewheelPreviewItem, false), Move(moved),
                              Set(kSpikeMaxAngleItem, 90), Inspect([&](host::Dialog&) {
                                EXPECT_EQ(block()->maxAngle, -10.0f);
                                EXPECT_EQ(block()->previewOn, 0);
                                EXPECT_EQ(block()->dialogBounds.left, kept.left);
                                // Only the empty preview drawn as the dialog opened.
                                ASSERT_EQ(h_.paths().size(), 2u);
                                EXPECT_TRUE(h_.paths()[1]->segments.empty());
                              }),
                              Check(kSpikewheelPreviewItem, true), Inspect([&](host::Dialog&) {
                                EXPECT_EQ(block()->maxAngle, 90.0f);
                                EXPECT_EQ(block()->dialogBounds.right, moved.right);
                                ASSERT_EQ(h_.paths().size(), 2u);
                                EXPECT_EQ(h_.paths()[1]->segments.size(), 18u);  // 0 to 80 degrees
                              })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
}

// The dialog's place is kept whole, four integers, beside the flag that
// says it is kept; the dialog is not placed from it when it opens again.
TEST_F(SpikewheelTest, OkKeepsTheWholeDialogRectangleWithoutPlacingTheDialog) {
  IntRect first{};
  const IntRect moved{300, 200, 860, 620};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { first = d.bounds(); }),
                                        Check(kSpikewheelPreviewItem, false), Move(moved)}),
            kNoError);
  ASSERT_NE(first.left, moved.left);
  const SpikewheelParameters* b = block();
  EXPECT_EQ(b->dialogBounds.left, moved.left);
  EXPECT_EQ(b->dialogBounds.top, moved.top);
  EXPECT_EQ(b->dialogBounds.right, moved.right);
  EXPECT_EQ(b->dialogBounds.bottom, moved.bottom);
  EXPECT_EQ(b->dialogBoundsValid, 1);
  // The fields after the rectangle's first half are still what OK stored.
  EXPECT_EQ(b->finalRun, 0);
  EXPECT_EQ(b->randomFill, 0);
  EXPECT_EQ(b->closedPath, 1);

  IntRect reopened{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { reopened = d.bounds(); })}),
            kNoError);
  EXPECT_EQ(reopened.left, first.left);
  EXPECT_EQ(reopened.right, first.right);
  ExpectNoStepErrors();
}

TEST_F(SpikewheelTest, TheDialogCarriesEveryLabelOfItsRowsAndValues) {
  const std::vector<std::string> rows = {"Angle",    "Distance", "CentreX", "CentreY",
                                         "Nudge(v)", "Nudge(h)", "Skip",    "Create"};
  const std::vector<std::pair<int32_t, std::string>> boxes = {
      {kSpikeInnerAlternateNudgeItem, "Alternate Nudge"},
      {kSpikeOuterAlternateNudgeItem, "Alternate Nudge"},
      {kSpikeClosedPathItem, "Closed Path"},
      {kSpikeNewLayerItem, "New Layer"},
      {kSpikeRandomFillItem, "Random Fill"},
      {kSpikewheelPreviewItem, "Preview"},
      {1, "&OK"},
      {2, "&Cancel"}};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
    std::vector<std::string> texts;
    for (const auto& item : d.items()) texts.push_back(item->text());
    for (const std::string& label : rows) {
      EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 2) << label;
    }
    for (const char* head : {"Uniform", "Start", "Minimum", "Maximum", "Nudge", "Alternate"}) {
      EXPECT_EQ(std::count(texts.begin(), texts.end(), head), 2) << head;
    }
    for (const char* label : {"Inner", "Outer", "Radius", "Bloat(%)", "Rnd Bloat", "Twirl In Angle",
                              "Max Angle", "Remove Points", "Inner %", "Outer %"}) {
      EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1) << label;
    }
    for (const auto& [id, label] : boxes) {
      EXPECT_EQ(d.item(id)->text(), label) << id;
    }
    EXPECT_EQ(d.tmpl().title, "Corvane Spikewheel Plug-in");
  })},
                             true),
            kCancelError);
}

}  // namespace
}  // namespace corvane::testing
