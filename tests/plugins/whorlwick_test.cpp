// Whorlwick through PluginMain: spirals as one path or one path per turn,
// stars, alternate terms, bouncing rows, skip/create, layers, stroke colour
// and width per turn, handles, closing and removing points; the dialog's
// set-up, preview, Cancel and remembered place; failures of the host.
//
// Expected positions are worked out here from the drawing rules: the point
// at angle A (degrees) and radius r about (cx, cy) is
// (cx + r cos A, cy + r sin A), the angle advancing by h = 180 / points per
// turn before and after each spiral point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/whorlwick/whorlwick.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

struct Expected {
  double angle;  // degrees
  double radius;
  double cx = 325;
  double cy = 325;
};

void ExpectPoint(const PathSegment& s, const Expected& e, double tolerance = 1e-3) {
  const double a = e.angle * M_PI / 180.0;
  EXPECT_NEAR(s.p.h, e.cx + e.radius * std::cos(a), tolerance) << "angle " << e.angle << " radius " << e.radius;
  EXPECT_NEAR(s.p.v, e.cy + e.radius * std::sin(a), tolerance) << "angle " << e.angle << " radius " << e.radius;
}

void ExpectPoints(const host::Art& art, const std::vector<Expected>& expected) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    ExpectPoint(art.segments[i], expected[i]);
  }
}

// The default spiral: four points a turn at 45, 135, 225 and 315 degrees,
// the radius growing 6.25 a point (25 a turn).
std::vector<Expected> DefaultSpiral(int points = 40) {
  std::vector<Expected> e;
  for (int k = 0; k < points; ++k) e.push_back({45.0 + 90.0 * (k % 4), 6.25 * (k + 1)});
  return e;
}

class WhorlwickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_ = &h_.load("whorlwick");
    // New art comes with a fill, so that "No Fill" shows.
    h_.doc().newArtStyle.fillPaint = 1;
    h_.doc().newArtStyle.fill = Grey(0.25f);
  }
  WhorlwickParameters* block() { return h_.block<WhorlwickParameters>(*plugin_); }

  // Runs the filter with the steps; the paths it made, bottom to top.
  std::vector<host::Art*> Run(std::vector<Step> steps) {
    EXPECT_EQ(h_.apply(*plugin_, std::move(steps)), kNoError);
    EXPECT_TRUE(h_.stepErrors().empty());
    return h_.paths();
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

TEST_F(WhorlwickTest, DefaultsDrawOneOpenUnfilledSpiralOfFortyPoints) {
  std::vector<host::Art*> paths = Run({});
  ASSERT_EQ(paths.size(), 1u);
  const host::Art& spiral = *paths[0];
  ExpectPoints(spiral, DefaultSpiral());
  EXPECT_NEAR(spiral.segments.back().p.h, 325 + 250 * std::cos(315 * M_PI / 180), 1e-3);
  EXPECT_FALSE(spiral.closed);
  EXPECT_EQ(spiral.style().fillPaint, 0);
  // The rest of the style is the host's for new art.
  PathStyle expected = h_.doc().newArtStyle;
  expected.fillPaint = 0;
  EXPECT_TRUE(SameBytes(spiral.style(), expected));
  for (const PathSegment& s : spiral.segments) {
    EXPECT_EQ(s.in.h, s.p.h);
    EXPECT_EQ(s.out.v, s.p.v);
    EXPECT_EQ(s.corner, 0);
  }
  EXPECT_EQ(spiral.layer, h_.doc().layers[0]);
}

struct OnePathCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Expected> expected;
};

std::vector<OnePathCase> OnePathCases() {
  std::vector<OnePathCase> cases;
  {
    // A star point before each spiral point, at the even half-steps, on the
    // radius the spiral point has (no alternate term).
    OnePathCase c{"stars", {Check(kStarsItem, true), Set(kAltNudgeGapItem, 10)}, {}};
    for (int k = 0; k < 40; ++k) {
      c.expected.push_back({90.0 * (k % 4), 6.25 * (k + 1)});
      c.expected.push_back({45.0 + 90.0 * (k % 4), 6.25 * (k + 1) + (k % 2 ? 10 : 0)});
    }
    cases.push_back(c);
  }
  {
    OnePathCase c{"alternate gap and angle move every second point",
                  {Set(kAltNudgeGapItem, 10), Set(kAltAngleItem, 5)}, DefaultSpiral()};
    for (int k = 1; k < 40; k += 2) {
      c.expected[k].radius += 10;
      c.expected[k].angle += 5;
    }
    cases.push_back(c);
  }
  {
    // Three growing points, then two holding the third's radius while the
    // angle goes on; the radius then jumps to where it would have been.
    OnePathCase c{"skip 2 create 3",
                  {Set(kSkipRowItem + kRowStart, 2), Set(kCreateRowItem + kRowStart, 3)},
                  DefaultSpiral()};
    for (int k = 0; k < 40; ++k) {
      if (k % 5 >= 3) c.expected[k].radius = 6.25 * (k - k % 5 + 3);
    }
    cases.push_back(c);
  }
  {
    // The decay factor shrinks by 1 % at every point after the first.
    OnePathCase c{"decay step 99 %", {Set(kDecayRowItem + kRowStep, 99)}, DefaultSpiral()};
    for (int k = 0; k < 40; ++k) c.expected[k].radius *= std::pow(0.99, k);
    cases.push_back(c);
  }
  {
    // With "Spiral Arm +" the measures move once per turn.
    OnePathCase c{"decay step 99 % once per turn",
                  {Set(kDecayRowItem + kRowStep, 99), Check(kSpiralArmPlusItem, true)},
                  DefaultSpiral()};
    for (int k = 0; k < 40; ++k) c.expected[k].radius *= std::pow(0.99, k / 4);
    cases.push_back(c);
  }
  {
    // The spiral points go round the nudged centre at the nudged angle; the
    // star points stay round the centre itself.
    OnePathCase c{"nudges",
                  {Set(kNudgeHRowItem + kRowStart, 10), Set(kNudgeVRowItem + kRowStart, -20),
                   Set(kNudgeAngleRowItem + kRowStart, 30), Set(kStarNudgeRowItem + kRowStart, 15),
                   Set(kStarGapRowItem + kRowStart, 2), Set(kInitialDistanceItem, 40),
                   Check(kStarsItem, true), Set(kSpiralsItem, 2)},
                  {}};
    for (int k = 0; k < 8; ++k) {
      c.expected.push_back({15.0 + 90.0 * (k % 4), 40 + 2.0 * (k + 1) + 6.25 * (k + 1)});
      c.expected.push_back({75.0 + 90.0 * (k % 4), 40 + 6.25 * (k + 1), 335, 305});
    }
    cases.push_back(c);
  }
  {
    // The centre moves 50 a point from 300 and turns back at 400 and 200;
    // the gap grows by 4 a point from 20 (a quarter of it per point).
    OnePathCase c{"bouncing centre and growing gap",
                  {Set(kCentreHRowItem + kRowStep, 50), Set(kCentreHRowItem + kRowStart, 300),
                   Set(kCentreHRowItem + kRowMinimum, 200), Set(kCentreHRowItem + kRowMaximum, 400),
                   Set(kGapRowItem + kRowStep, 4), Set(kGapRowItem + kRowStart, 20),
                   Set(kSpiralsItem, 2)},
                  {}};
    const double centres[] = {300, 350, 400, 350, 300, 250, 200, 250};
    double acc = 0;
    for (int k = 0; k < 8; ++k) {
      acc += (20 + 4.0 * k) / 4;
      c.expected.push_back({45.0 + 90.0 * (k % 4), acc, centres[k], 325});
    }
    cases.push_back(c);
  }
  {
    // Three points a turn: 60-degree half-steps.
    OnePathCase c{"three points a turn", {Set(kPointsItem, 3), Set(kSpiralsItem, 2)}, {}};
    for (int k = 0; k < 6; ++k) c.expected.push_back({60.0 + 120.0 * (k % 3), 25.0 / 3 * (k + 1)});
    cases.push_back(c);
  }
  {
    OnePathCase c{"remove points", {Set(kRemovePointsItem, 5)}, DefaultSpiral(35)};
    cases.push_back(c);
  }
  return cases;
}

TEST(WhorlwickOnePath, FollowsItsMeasures) {
  for (const OnePathCase& c : OnePathCases()) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("whorlwick");
    ASSERT_EQ(h.apply(plugin, c.steps), kNoError);
    EXPECT_TRUE(h.stepErrors().empty());
    std::vector<host::Art*> paths = h.paths();
    ASSERT_EQ(paths.size(), 1u);
    ExpectPoints(*paths[0], c.expected);
  }
}

TEST_F(WhorlwickTest, HandlesClosingAndFillFollowTheirBoxes) {
  std::vector<host::Art*> paths =
      Run({Set(kInHandleVItem, 3), Set(kInHandleHItem, 2.5), Set(kOutHandleVItem, -1),
           Set(kOutHandleHItem, -4), Check(kClosedPathsItem, true), Check(kNoFillItem, false)});
  ASSERT_EQ(paths.size(), 1u);
  const host::Art& spiral = *paths[0];
  EXPECT_TRUE(spiral.closed);
  EXPECT_EQ(spiral.style().fillPaint, 1);
  ASSERT_EQ(spiral.segments.size(), 40u);
  for (const PathSegment& s : spiral.segments) {
    EXPECT_FLOAT_EQ(s.in.h, s.p.h + 2.5f);
    EXPECT_FLOAT_EQ(s.in.v, s.p.v + 3);
    EXPECT_FLOAT_EQ(s.out.h, s.p.h - 4);
    EXPECT_FLOAT_EQ(s.out.v, s.p.v - 1);
  }
}

// Seven points a turn: the half-step is 25.714279, a little below 180 / 7.
// Far out (100 points a point, up to 70000) the difference shows.
TEST_F(WhorlwickTest, SevenPointsATurnUseTheHalfStepOfTheTable) {
  std::vector<host::Art*> paths = Run({Set(kPointsItem, 7), Set(kSpiralsItem, 100),
                                       Set(kGapRowItem + kRowStart, 700), Check(kWhorlwickPreviewItem, false)});
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0]->segments.size(), 700u);
  const PathSegment& last = paths[0]->segments.back();
  float angle = 0;
  for (int i = 0; i < 13; ++i) angle += 25.714279f;
  ExpectPoint(last, {angle, 70000}, 0.04);
  const double exact = 13 * 180.0 / 7 * M_PI / 180;
  EXPECT_GT(std::abs(last.p.v - (325 + 70000 * std::sin(exact))), 0.06);
}

// ---- One path per turn ------------------------------------------------------

// Turn t: points at 0, 90, 180, 270 and 360 degrees, radius 25 t + 6.25 j.
std::vector<Expected> Turn(int t) {
  std::vector<Expected> e;
  for (int j = 0; j <= 4; ++j) e.push_back({90.0 * j, 25.0 * t + 6.25 * j});
  return e;
}

TEST_F(WhorlwickTest, OnePathPerTurnDrawsEachTurnRoundToItsStart) {
  std::vector<host::Art*> paths = Run({Set(kModeItem, 1)});
  ASSERT_EQ(paths.size(), 10u);
  for (int t = 0; t < 10; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    ExpectPoints(*paths[t], Turn(t));
    EXPECT_EQ(paths[t]->style().fillPaint, 0);
  }
}

TEST_F(WhorlwickTest, OnePathPerTurnWithStarsPutsThemAtTheOddHalfSteps) {
  std::vector<host::Art*> paths =
      Run({Set(kModeItem, 1), Check(kStarsItem, true), Set(kStarGapRowItem + kRowStart, 1),
           Set(kAltNudgeGapItem, 8), Set(kSpiralsItem, 2)});
  ASSERT_EQ(paths.size(), 2u);
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    // Point counter k over the run; S is 8 on every second point of the run.
    std::vector<Expected> e;
    e.push_back({0, 25.0 * t});
    for (int j = 1; j <= 4; ++j) {
      const int k = 4 * t + j;  // points updated so far
      const double s = (k - 1) % 2 ? 8 : 0;
      e.push_back({90.0 * j - 45, 1.0 * k + 6.25 * k + s});
      e.push_back({90.0 * j, 6.25 * k + s});
    }
    ExpectPoints(*paths[t], e);
  }
}

// The alternate angle toggles but is not used when every turn is a path.
TEST_F(WhorlwickTest, OnePathPerTurnIgnoresTheAlternateAngle) {
  std::vector<host::Art*> paths = Run({Set(kModeItem, 1), Set(kAltAngleItem, 30), Set(kSpiralsItem, 3)});
  ASSERT_EQ(paths.size(), 3u);
  for (int t = 0; t < 3; ++t) ExpectPoints(*paths[t], Turn(t));
}

// Turns 3, 4, 8 and 9 are left out; their empty paths go. The last turn is
// one of them, so no path loses points.
TEST_F(WhorlwickTest, OnePathPerTurnLeavesOutSkippedTurns) {
  std::vector<host::Art*> paths = Run({Set(kModeItem, 1), Set(kSkipRowItem + kRowStart, 2),
                                       Set(kCreateRowItem + kRowStart, 3), Set(kRemovePointsItem, 2)});
  const int drawn[] = {0, 1, 2, 5, 6, 7};
  ASSERT_EQ(paths.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("turn " + std::to_string(drawn[i]));
    ExpectPoints(*paths[i], Turn(drawn[i]));
  }
}

TEST_F(WhorlwickTest, LayersComeAfterEveryThirdDrawnTurn) {
  std::vector<host::Art*> paths = Run({Set(kModeItem, 1), Set(kLayersRowItem + kRowStart, 3)});
  ASSERT_EQ(paths.size(), 10u);
  const std::vector<host::Layer*>& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(layers[0]->title, " Layer 1");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(layers[i]->title, " Whorlwick");
  // The third turn's path is made before its layer.
  const int layerOfTurn[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int t = 0; t < 10; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    ExpectPoints(*paths[t], Turn(t));
    EXPECT_EQ(paths[t]->layer, layers[layerOfTurn[t]]);
  }
}

TEST_F(WhorlwickTest, RemovePointsShortensOnlyTheLastTurnAndKeepsOnePoint) {
  std::vector<host::Art*> paths = Run({Set(kModeItem, 1), Set(kRemovePointsItem, 5)});
  ASSERT_EQ(paths.size(), 10u);
  for (int t = 0; t < 9; ++t) EXPECT_EQ(paths[t]->segments.size(), 5u);
  ExpectPoints(*paths[9], {Turn(9)[0]});
}

// The first drawn turn's stroke is the base; each turn's enabled components
// become base x line, its width base x weight. Line halves and weight
// doubles once per turn ("Spiral Arm +"); the weight turns back at 10.
TEST_F(WhorlwickTest, StrokeColourAndWidthChangeFromTurnToTurn) {
  h_.doc().newArtStyle.stroke = Four(0.2f, 0.4f, 0.6f, 0.8f);
  h_.doc().newArtStyle.strokeWidth = 2;
  std::vector<host::Art*> paths =
      Run({Set(kModeItem, 1), Check(kSpiralArmPlusItem, true), Set(kLineRowItem + kRowStep, 50),
           Set(kWeightRowItem + kRowStep, 200), Check(kChannel1Item + 1, false),
           Set(kSpiralsItem, 7)});
  ASSERT_EQ(paths.size(), 7u);
  const double weights[] = {1, 2, 4, 8, 10, 5, 2.5};
  for (int t = 0; t < 7; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    const Colour stroke = paths[t]->style().stroke;
    const double line = std::pow(0.5, t);
    ASSERT_EQ(stroke.kind, kFourColour);
    EXPECT_NEAR(stroke.data.four.cyan, 0.2 * line, 1e-6);
    EXPECT_NEAR(stroke.data.four.magenta, 0.4, 1e-6);
    EXPECT_NEAR(stroke.data.four.yellow, 0.6 * line, 1e-6);
    EXPECT_NEAR(stroke.data.four.black, 0.8 * line, 1e-6);
    EXPECT_NEAR(paths[t]->style().strokeWidth, 2 * weights[t], 1e-5);
  }
}

// Without "Spiral Arm +" line and weight move at every point as well: a
// turn ends four points on.
TEST_F(WhorlwickTest, LineMovesAtEveryPointWithoutSpiralArmPlus) {
  h_.doc().newArtStyle.stroke = Grey(0.8f);
  std::vector<host::Art*> paths =
      Run({Set(kModeItem, 1), Set(kLineRowItem + kRowStep, 90), Set(kSpiralsItem, 3)});
  ASSERT_EQ(paths.size(), 3u);
  // Base: the first turn's colour; turn t's line value is 0.9^(5t + 4).
  for (int t = 0; t < 3; ++t) {
    EXPECT_NEAR(paths[t]->style().stroke.data.grey, 0.8 * std::pow(0.9, 5 * t + 4), 1e-5) << t;
  }
}

// ---- Largest drawing ----------------------------------------------------------

TEST_F(WhorlwickTest, TheLargestSpiralHoldsFourThousandPoints) {
  std::vector<host::Art*> paths = Run({Set(kPointsItem, 20), Set(kSpiralsItem, 100),
                                       Check(kStarsItem, true), Check(kWhorlwickPreviewItem, false)});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->segments.size(), 4000u);
  ExpectPoint(paths[0]->segments.back(), {351, 6.25 * 4 / 20 * 2000}, 0.01);
}

// ---- Dialog ------------------------------------------------------------------

TEST_F(WhorlwickTest, DialogShowsTheDefaultsWithTheirPrecisionAndRanges) {
  bool looked = false;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                               looked = true;
                               EXPECT_EQ(d.item(kPointsItem)->number().value(), 4);
                               EXPECT_EQ(d.item(kPointsSliderItem)->number().value(), 4);
                               EXPECT_EQ(d.item(kSpiralsSliderItem)->number().value(), 10);
                               EXPECT_EQ(d.item(kSpiralsItem)->number().maximum(), 100);
                               EXPECT_EQ(d.item(kPointsSliderItem)->number().minimum(), 2);
                               EXPECT_EQ(d.item(kCentreHRowItem + kRowStart)->number().value(), 325);
                               EXPECT_EQ(d.item(kDecayRowItem)->number().precision(), 5);
                               EXPECT_EQ(d.item(kInitialDistanceItem)->number().precision(), 5);
                               EXPECT_EQ(d.item(kWeightRowItem + 3)->number().precision(), 5);
                               EXPECT_EQ(d.item(kCreateRowItem + kRowStart)->number().value(), 1);
                               EXPECT_EQ(d.item(kSkipRowItem + kRowMaximum)->number().maximum(), 200);
                               // The handle and alternate fields keep the host's own precision.
                               for (int id = kInHandleVItem; id <= kAltAngleItem; ++id) {
                                 EXPECT_FALSE(d.item(id)->number().precision().has_value()) << id;
                               }
                               EXPECT_EQ(d.item(kPointsSliderItem)->smallStep, 1.0);
                               EXPECT_TRUE(d.item(kNoFillItem)->checked);
                               EXPECT_TRUE(d.item(kChannel1Item + 3)->checked);
                               EXPECT_FALSE(d.item(kStarsItem)->checked);
                               EXPECT_TRUE(d.item(kWhorlwickPreviewItem)->checked);
                             })}),
            kNoError);
  EXPECT_TRUE(looked);
}

TEST_F(WhorlwickTest, SliderAndFieldFollowEachOther) {
  double field = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kPointsSliderItem, 6), Set(kSpiralsItem, 3),
                                        Inspect([&](host::Dialog& d) {
                                          field = d.item(kPointsItem)->number().value();
                                          EXPECT_EQ(d.item(kSpiralsSliderItem)->number().value(), 3);
                                        })}),
            kNoError);
  EXPECT_EQ(field, 6);
  EXPECT_EQ(block()->pointsPerTurn, 6);
  EXPECT_EQ(block()->pointsSlider, 6);
  EXPECT_EQ(block()->spiralCount, 3);
  EXPECT_EQ(block()->spiralsSlider, 3);
}

TEST_F(WhorlwickTest, PreviewFollowsChangesAndCancelLeavesNothing) {
  size_t atOpen = 0, afterChange = 0, afterOff = 0;
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Inspect([&](host::Dialog&) {
                                atOpen = h_.paths().size() == 1 ? h_.paths()[0]->segments.size() : 0;
                              }),
                              Set(kSpiralsItem, 3), Set(kModeItem, 1), Set(kModeItem, 0),
                              Inspect([&](host::Dialog&) {
                                afterChange = h_.paths().size() == 1 ? h_.paths()[0]->segments.size() : 0;
                              }),
                              Check(kWhorlwickPreviewItem, false), Set(kSpiralsItem, 5),
                              Inspect([&](host::Dialog&) { afterOff = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(atOpen, 40u);
  EXPECT_EQ(afterChange, 12u);
  // Turning the preview off stores nothing else and leaves the last preview.
  EXPECT_EQ(afterOff, 1u);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(block()->spiralCount, 10);
  EXPECT_EQ(block()->previewOn, 1);
}

// Layers a preview made go with the preview.
TEST_F(WhorlwickTest, CancelTakesBackThePreviewsLayers) {
  size_t layersShown = 0;
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Set(kModeItem, 1), Set(kLayersRowItem + kRowStart, 2),
                              Inspect([&](host::Dialog&) { layersShown = h_.doc().layers.size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(layersShown, 6u);
  EXPECT_EQ(h_.doc().layers.size(), 1u);
  EXPECT_TRUE(h_.paths().empty());
}

TEST_F(WhorlwickTest, GoRedrawsAfterAnAcceptedPreviewAndAgainWhenSentAlone) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kSpiralsItem, 2)}), kNoError);
  ASSERT_EQ(h_.paths().size(), 1u);
  ExpectPoints(*h_.paths()[0], DefaultSpiral(8));
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 2u);
  ExpectPoints(*paths[1], DefaultSpiral(8));
}

// The dialog's place is kept whole in the block (four integers and the flag
// after them), and the dialog is still placed by the host next time.
TEST_F(WhorlwickTest, ConfirmedPlaceIsKeptWholeButNeverUsedToPlaceTheDialog) {
  const IntRect moved{40, 50, 420, 480};
  IntRect opened{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { opened = d.bounds(); }),
                                        Move(moved)}),
            kNoError);
  WhorlwickParameters* kept = block();
  EXPECT_EQ(kept->dialogBounds[0], moved.left);
  EXPECT_EQ(kept->dialogBounds[1], moved.top);
  EXPECT_EQ(kept->dialogBounds[2], moved.right);
  EXPECT_EQ(kept->dialogBounds[3], moved.bottom);
  EXPECT_EQ(kept->dialogBoundsValid, 1);

  IntRect reopened{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { reopened = d.bounds(); })}, true),
            kCancelError);
  EXPECT_EQ(std::memcmp(&reopened, &opened, sizeof opened), 0);
}

// ---- Failures ------------------------------------------------------------------

// A style that cannot be read is never written back: the new path keeps the
// style the host gave it, and the run goes on.
TEST(WhorlwickFailures, NoFillAfterAFailedStyleReadLeavesTheHostsStyle) {
  for (int mode = 0; mode <= 1; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Harness h;
    host::LoadedPlugin& plugin = h.load("whorlwick");
    h.doc().newArtStyle.fillPaint = 1;
    h.doc().newArtStyle.fill = Grey(0.25f);
    h.doc().newArtStyle.strokeWidth = 3;
    h.session().failures.failOperation("GetPathStyle", kBadParameterError);
    ASSERT_EQ(h.apply(plugin, {Set(kModeItem, mode), Set(kWeightRowItem + kRowStep, 50),
                               Set(kLineRowItem + kRowStep, 50)}),
              kNoError);
    std::vector<host::Art*> paths = h.paths();
    ASSERT_EQ(paths.size(), mode == 0 ? 1u : 10u);
    for (const host::Art* path : paths) {
      EXPECT_TRUE(SameBytes(path->style(), h.doc().newArtStyle));
    }
    EXPECT_EQ(paths.back()->segments.size(), mode == 0 ? 40u : 5u);
  }
}

// A point the host refuses ends the run with its error; the path made so far
// stays.
TEST_F(WhorlwickTest, ARefusedPointEndsTheRunWithItsError) {
  h_.session().failures.failOperation("SetSegments", kTooManySegmentsError);
  EXPECT_EQ(h_.apply(*plugin_, {Set(kModeItem, 1)}), kTooManySegmentsError);
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_TRUE(h_.paths()[0]->segments.empty());
  ASSERT_FALSE(h_.shownErrors().empty());
  EXPECT_EQ(h_.shownErrors().back().first,
            "The filter cannot complete because a path has too many anchor points.");
  EXPECT_EQ(h_.shownErrors().back().second, "NESS");
}

TEST_F(WhorlwickTest, ALockedLayerEndsTheRunWithItsMessage) {
  h_.doc().layers[0]->locked = true;
  EXPECT_EQ(h_.apply(*plugin_), kLockedLayerError);
  EXPECT_TRUE(h_.paths().empty());
  ASSERT_FALSE(h_.shownErrors().empty());
  EXPECT_EQ(h_.shownErrors().back().first,
            "The filter cannot complete because a layer is locked or invisible.");
  EXPECT_EQ(h_.shownErrors().back().second, "SEGM");
}

}  // namespace
}  // namespace corvane::testing
