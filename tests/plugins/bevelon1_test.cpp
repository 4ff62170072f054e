// Bevelon's earlier edition through PluginMain: the frame's points against
// hand-worked walks (defaults, sawtooth tips, base and tip ranges, skip and
// create rows, Delete, passes with "W-B-W" and new layers), the scaling,
// twist and pinch of a finished pass, the step bound, the mended faults (an
// empty path's Delete, a twist about coinciding points, more points than a
// path holds, a style write after a failed read), failing host operations,
// the dialog's items, preview, Cancel and Go, registration and suites.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/bevelon-1/bevelon1.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// The values a new block starts with.
Bevelon1Parameters Defaults() {
  Bevelon1Parameters b;
  std::memset(&b, 0, sizeof b);
  b.cut = {0, 50, -1000, 1000};
  b.gap = {0, 20, 0.1f, 1000};
  b.shift = {0, 5, -1000, 1000};
  b.climb = b.topShift = b.topClimb = {0, 0, -1000, 1000};
  for (int s = 0; s < kB1Sides; ++s) {
    b.sideLimits[s] = {400, -1000, 1000, -1000, 1000};
    b.sideFactors[s] = {1, 1, 1, 1, 1, 1, 0};
  }
  b.pinch = 100;
  b.startV = b.startH = 300;
  b.scalingV = b.scalingH = 96;
  b.skipBase = b.skipTop = {0, 0, 0, 200};
  b.createBase = b.createTop = {0, 1, 1, 200};
  b.sawtooth = 1;
  b.multiPass = 1;
  b.previewOn = 1;
  b.closedPath = 1;
  return b;
}

// The defaults without the pass's scaling, so that the walk shows as it is.
Bevelon1Parameters Unscaled() {
  Bevelon1Parameters b = Defaults();
  b.scalingV = b.scalingH = 100;
  return b;
}

struct Pt {
  double h, v;
};

// The unscaled default frame: bounds 300 to 755 across, -105 to 350 up.
const Pt kCentre = {527.5, 122.5};

class Bevelon1Test : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("bevelon-1"); }

  Bevelon1Parameters* block() { return h_.block<Bevelon1Parameters>(*plugin_); }

  // Go sent alone with this block kept.
  HostError Run(const Bevelon1Parameters& b) {
    h_.host().setParameters(*plugin_, &b, sizeof b);
    return h_.repeat(*plugin_);
  }

  // The one path of the document.
  const host::Art* Frame() {
    const std::vector<host::Art*> paths = h_.paths();
    EXPECT_EQ(paths.size(), 1u);
    return paths.empty() ? nullptr : paths.back();
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// Exact: the walk only adds and multiplies by 1.
void ExpectPoint(const host::Art* path, size_t index, Pt expected) {
  ASSERT_NE(path, nullptr);
  ASSERT_LT(index, path->segments.size());
  const PathSegment& s = path->segments[index];
  EXPECT_EQ(s.p.h, static_cast<float>(expected.h)) << "segment " << index;
  EXPECT_EQ(s.p.v, static_cast<float>(expected.v)) << "segment " << index;
}

// Within single-precision rounding of trigonometry and matrices.
void ExpectNear(const host::Art* path, size_t index, Pt expected, double tolerance = 1e-3) {
  ASSERT_NE(path, nullptr);
  ASSERT_LT(index, path->segments.size());
  const PathSegment& s = path->segments[index];
  EXPECT_NEAR(s.p.h, expected.h, tolerance) << "segment " << index;
  EXPECT_NEAR(s.p.v, expected.v, tolerance) << "segment " << index;
}

Pt ScaledAbout(Pt p, Pt c, double f) { return {c.h + f * (p.h - c.h), c.v + f * (p.v - c.v)}; }

// ---- The walk ----------------------------------------------------------

// Gap 20, shift 5, cut 50, width 400: twenty steps a side, each a base point
// on the walk's line and a tip 50 out and 5 further on. Each side starts
// from the last point computed, the previous side's last tip, and the left
// side's last tip is the start point again.
TEST_F(Bevelon1Test, DefaultsWalkFourSidesOfTwentyStepsBackToTheStart) {
  ASSERT_EQ(Run(Unscaled()), kNoError);
  const host::Art* frame = Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->segments.size(), 160u);
  EXPECT_TRUE(frame->closed);
  const struct {
    size_t index;
    Pt point;
  } expected[] = {
      {0, {320, 300}},   {1, {325, 350}},   {38, {700, 300}},   {39, {705, 350}},   // top
      {40, {705, 330}},  {41, {755, 325}},  {79, {755, -55}},                      // right
      {80, {735, -55}},  {81, {730, -105}}, {119, {350, -105}},                    // bottom
      {120, {350, -85}}, {121, {300, -80}}, {159, {300, 300}},                     // left
  };
  for (const auto& e : expected) ExpectPoint(frame, e.index, e.point);
  for (const PathSegment& s : frame->segments) {
    EXPECT_EQ(std::memcmp(&s.in, &s.p, sizeof s.p), 0);
    EXPECT_EQ(std::memcmp(&s.out, &s.p, sizeof s.p), 0);
    EXPECT_EQ(s.corner, 0);
  }
}

// The default scaling of 96 % shrinks the finished pass about the centre of
// its bounds.
TEST_F(Bevelon1Test, APassIsScaledAboutItsOwnCentre) {
  ASSERT_EQ(Run(Defaults()), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 160u);
  ExpectNear(frame, 0, ScaledAbout({320, 300}, kCentre, 0.96));
  ExpectNear(frame, 79, ScaledAbout({755, -55}, kCentre, 0.96));
  ExpectNear(frame, 159, ScaledAbout({300, 300}, kCentre, 0.96));

  Bevelon1Parameters b = Unscaled();
  b.scalingH = 50;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* narrow = h_.paths().back();
  ExpectNear(narrow, 0, {kCentre.h + 0.5 * (320 - kCentre.h), 300});
}

// Curve handles: base points get (Bh, Bv), tips (Th, Tv), out minus in.
TEST_F(Bevelon1Test, SidesGiveTheirPointsTheirOwnHandles) {
  Bevelon1Parameters b = Unscaled();
  b.sideHandles[kB1Top] = {2, 3, 4, 5};
  b.sideHandles[kB1Right] = {-1, 0, 0, 6};
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  const PathSegment& base = frame->segments[0];
  EXPECT_EQ(base.in.h, 320 - 3.0f);
  EXPECT_EQ(base.in.v, 300 - 2.0f);
  EXPECT_EQ(base.out.h, 320 + 3.0f);
  EXPECT_EQ(base.out.v, 300 + 2.0f);
  const PathSegment& tip = frame->segments[1];
  EXPECT_EQ(tip.in.h, 325 - 5.0f);
  EXPECT_EQ(tip.in.v, 350 - 4.0f);
  const PathSegment& rightBase = frame->segments[40];
  EXPECT_EQ(rightBase.in.v, 330 + 1.0f);
  EXPECT_EQ(rightBase.out.h, 705.0f);
  const PathSegment& rightTip = frame->segments[41];
  EXPECT_EQ(rightTip.out.h, 755 + 6.0f);
}

// "Sawtooth" 3: each tooth three tips, each "Top Shift" further along and
// "Top Climb" higher than the last.
TEST_F(Bevelon1Test, SawtoothTipsStepAlongAndUp) {
  Bevelon1Parameters b = Unscaled();
  b.sawtooth = 3;
  b.topShift.start = 4;
  b.topClimb.start = 10;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 4u * 80u);
  ExpectPoint(frame, 0, {320, 300});
  ExpectPoint(frame, 1, {325, 350});
  ExpectPoint(frame, 2, {329, 360});
  ExpectPoint(frame, 3, {333, 370});
  ExpectPoint(frame, 4, {340, 300});
  // The right side starts from the top's last tip (300 + 400 + 5 + 8, 370).
  ExpectPoint(frame, 80, {713, 350});
}

// Tips before "Start(T)" stay on the walk's line; base points after
// "Finish(B)" keep the level of the point computed before them (here the
// previous tip) instead of the climb.
TEST_F(Bevelon1Test, RangesDecideWhereTipsRiseAndBasePointsClimb) {
  Bevelon1Parameters b = Unscaled();
  b.sideLimits[kB1Top].startTop = 100;
  b.sideLimits[kB1Top].finishBase = 60;
  b.climb.start = 10;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectPoint(frame, 0, {320, 310});
  ExpectPoint(frame, 1, {325, 300});  // u = 25 before Start(T): on the line
  ExpectPoint(frame, 4, {360, 310});  // acc 60: still climbs
  ExpectPoint(frame, 5, {365, 300});
  ExpectPoint(frame, 6, {380, 300});  // acc 80: the level of tip 5
  ExpectPoint(frame, 9, {405, 350});  // u = 105: rises by the cut
  ExpectPoint(frame, 10, {420, 350}); // at the level of that tip
}

// Each row's step moves its value from step to step and bounces at its
// limits; a side's factors scale step and start.
TEST_F(Bevelon1Test, RowsBounceFromStepToStepAndSidesScaleThem) {
  Bevelon1Parameters b = Unscaled();
  b.cut = {20, 50, -1000, 90};   // 50, 70, 90 (turns), 70, 50, ...
  b.sideFactors[kB1Right].cutFactor = 2;  // 100, 140, 90 (limit), ...
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectPoint(frame, 1, {325, 350});
  ExpectPoint(frame, 3, {345, 370});
  ExpectPoint(frame, 5, {365, 390});
  ExpectPoint(frame, 7, {385, 370});
  ExpectPoint(frame, 9, {405, 350});
  // The top's cut falls by 20 from step 2 on: 90 - 20 x 17 = -250 at k = 19.
  ExpectPoint(frame, 39, {705, 50});
  const Pt rightStart = {705, 50};
  ExpectPoint(frame, 41, {rightStart.h + 100, rightStart.v - 25});
  ExpectPoint(frame, 43, {rightStart.h + 90, rightStart.v - 45});
  ExpectPoint(frame, 45, {rightStart.h + 50, rightStart.v - 65});
}

// The four alternate cuts all toggle at every step of every side: the top's
// tips rise by its own every other step; after the top's 19 steps the right
// side's cut is on as the right side begins.
TEST_F(Bevelon1Test, AlternateCutsToggleAtEveryStepOfEverySide) {
  Bevelon1Parameters b = Unscaled();
  b.sideFactors[kB1Top].altCut = 30;
  b.sideFactors[kB1Right].altCut = 10;
  b.sideLimits[kB1Top].width = 380;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectPoint(frame, 1, {325, 350});
  ExpectPoint(frame, 3, {345, 380});
  ExpectPoint(frame, 5, {365, 350});
  ExpectPoint(frame, 37, {685, 350});  // k = 18: the cut off again
  ExpectPoint(frame, 39, {745, 325});  // right k = 0: 50 + 10
  ExpectPoint(frame, 41, {735, 305});  // right k = 1: 50
}

// "Skip (T)" start 1 and "Create(T)" start 1: tips at every other step,
// base points at every step.
TEST_F(Bevelon1Test, SkipAndCreateRowsLeaveOutToothGroups) {
  Bevelon1Parameters b = Unscaled();
  b.skipTop.start = 1;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 4u * 30u);
  ExpectPoint(frame, 0, {320, 300});
  ExpectPoint(frame, 1, {325, 350});
  ExpectPoint(frame, 2, {340, 300});
  ExpectPoint(frame, 3, {360, 300});
  ExpectPoint(frame, 4, {365, 350});
  ExpectPoint(frame, 5, {380, 300});

  // "Skip (B)" 2 and "Create(B)" 2: two base points, two steps without.
  b = Unscaled();
  b.skipBase.start = 2;
  b.createBase.start = 2;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* other = h_.paths().back();
  ExpectPoint(other, 0, {320, 300});
  ExpectPoint(other, 1, {325, 350});
  ExpectPoint(other, 2, {340, 300});
  ExpectPoint(other, 3, {345, 350});
  ExpectPoint(other, 4, {365, 350});  // k = 2: tip only
  ExpectPoint(other, 5, {385, 350});  // k = 3: tip only
  ExpectPoint(other, 6, {400, 300});  // k = 4: base points again
}

// "Delete" 2 on the top side: its last two points go and the right side
// starts from the point before them.
TEST_F(Bevelon1Test, DeleteRemovesTheLastPointsAndTheWalkGoesOnFromThere) {
  Bevelon1Parameters b = Unscaled();
  b.deleteCount[kB1Top] = 2;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 158u);
  ExpectPoint(frame, 37, {685, 350});
  ExpectPoint(frame, 38, {685, 330});
  ExpectPoint(frame, 39, {735, 325});
}

// A side that adds nothing to an empty path has nothing to delete: the path
// does not grow a point of unknown place, and the walk goes on from where
// it stood.
TEST_F(Bevelon1Test, DeleteOnAnEmptyPathDoesNothing) {
  Bevelon1Parameters b = Unscaled();
  b.sideLimits[kB1Top].width = 0;
  b.deleteCount[kB1Top] = 2;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 120u);
  ExpectPoint(frame, 0, {300, 280});
  ExpectPoint(frame, 1, {350, 275});
}

// ---- Passes ------------------------------------------------------------

// Three passes: three paths on three new layers, white, black, white, each
// scaled by 0.96 to the power of its number about its own centre, each
// walking on from where the last walk ended (here the start point again).
TEST_F(Bevelon1Test, PassesAlternateWhiteAndBlackAndShrinkStepByStep) {
  h_.doc().newArtStyle.fillPaint = 1;
  h_.doc().newArtStyle.fill = Four(0.3f, 0.3f, 0.3f, 0.3f);
  Bevelon1Parameters b = Defaults();
  b.multiPass = 3;
  b.whiteBlackWhite = 1;
  b.newLayer = 1;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 3u);
  ASSERT_EQ(h_.doc().layers.size(), 4u);
  const double factors[3] = {0.96, 0.9216, 0.884736};
  const float inks[3] = {0, 1, 0};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("pass " + std::to_string(p));
    const host::Art* path = paths[p];
    ASSERT_EQ(path->segments.size(), 160u);
    EXPECT_EQ(path->layer->title, " Bevelon  ");
    ExpectNear(path, 0, ScaledAbout({320, 300}, kCentre, factors[p]));
    ExpectNear(path, 159, ScaledAbout({300, 300}, kCentre, factors[p]));
    const Colour fill = path->style().fill;
    ASSERT_EQ(fill.kind, kFourColour);
    EXPECT_EQ(fill.data.four.cyan, inks[p]);
    EXPECT_EQ(fill.data.four.black, inks[p]);
  }
  for (const host::Layer* layer : h_.doc().layers) EXPECT_NE(layer->title, " Bevelon");
}

// "W-B-W" by colour kind: grey as four-colour, three-colour the other way
// round, other kinds left alone.
TEST(Bevelon1Passes, WhiteBlackWhiteByColourKind) {
  struct Case {
    const char* name;
    Colour start;
    Colour first, second;
  };
  const Case cases[] = {
      {"grey", Grey(0.5f), Grey(0), Grey(1)},
      {"three-colour", Three(0.5f, 0.5f, 0.5f), Three(1, 1, 1), Three(0, 0, 0)},
      {"pattern", Opaque(kPatternColour, 3), Opaque(kPatternColour, 3), Opaque(kPatternColour, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("bevelon-1");
    h.doc().newArtStyle.fillPaint = 1;
    h.doc().newArtStyle.fill = c.start;
    Bevelon1Parameters b = Unscaled();
    b.multiPass = 2;
    b.whiteBlackWhite = 1;
    h.host().setParameters(plugin, &b, sizeof b);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    EXPECT_TRUE(SameBytes(h.paths()[0]->style().fill, c.first));
    EXPECT_TRUE(SameBytes(h.paths()[1]->style().fill, c.second));
  }
}

// A style that cannot be read is not written: the path keeps the style the
// host gave it, never an unset record.
TEST_F(Bevelon1Test, AStyleThatCannotBeReadIsNotWritten) {
  h_.doc().newArtStyle.fillPaint = 1;
  h_.doc().newArtStyle.fill = Four(0.3f, 0.3f, 0.3f, 0.3f);
  Bevelon1Parameters b = Unscaled();
  b.whiteBlackWhite = 1;
  h_.session().failures.failOperation("GetPathStyle", kLockedLayerError);
  ASSERT_EQ(Run(b), kNoError);
  EXPECT_TRUE(SameBytes(Frame()->style(), h_.doc().newArtStyle));
}

// ---- Twist and pinch ---------------------------------------------------

// "Crunch" 90: a processed anchor at (dx, dy) from the centre moves by
// (dx + dy, dy - dx). "Skip" 1 processes anchors 1, 3, 5, ...
TEST_F(Bevelon1Test, CrunchTurnsEveryProcessedAnchor) {
  Bevelon1Parameters b = Unscaled();
  b.crunch = 90;
  b.pointSkip = 1;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectPoint(frame, 0, {320, 300});
  const double dx = 325 - kCentre.h, dy = 350 - kCentre.v;
  ExpectNear(frame, 1, {325 + dx + dy, 350 + dy - dx}, 1e-2);
  ExpectPoint(frame, 2, {340, 300});
  const PathSegment& s = frame->segments[1];
  EXPECT_EQ(std::memcmp(&s.in, &s.p, sizeof s.p), 0);  // handles keep their offsets
}

// "Pull In" turns by less the farther an anchor lies from the centre; the
// farthest ones (here at distance R = sqrt(92762.5), the first tip among
// them) stay.
TEST_F(Bevelon1Test, PullInFadesWithTheDistanceFromTheCentre) {
  Bevelon1Parameters b = Unscaled();
  b.pullIn = 60;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectNear(frame, 1, {325, 350}, 1e-2);  // dx -202.5, dy 227.5: the farthest
  const double R = std::sqrt(202.5 * 202.5 + 227.5 * 227.5);
  const double dx = 320 - kCentre.h, dy = 300 - kCentre.v;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double theta = std::atan2(dy, dx);
  const double phi = (1 - d / R) * (60 * M_PI / 180) + theta;
  ExpectNear(frame, 0,
             {320 + d * (std::cos(theta) - std::cos(phi)), 300 + d * (std::sin(theta) - std::sin(phi))},
             2e-2);
}

// When every anchor lies on the centre there is no farthest distance: the
// twist leaves the point where it is (no division by 0).
TEST_F(Bevelon1Test, ATwistOfCoincidingPointsLeavesThem) {
  Bevelon1Parameters b = Unscaled();
  b.deleteCount[kB1Left] = 200;  // the path keeps its first point only
  b.crunch = 90;
  b.pullIn = 30;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 1u);
  ExpectPoint(frame, 0, {320, 300});
}

// "Pinch" 50: processed anchors move halfway towards the centre; "Angle"
// turns them about it. "Pinch Skip" 2 processes anchors 2, 5, 8, ...
TEST_F(Bevelon1Test, PinchDrawsProcessedAnchorsTowardsTheCentreAndTurnsThem) {
  Bevelon1Parameters b = Unscaled();
  b.pinch = 50;
  b.pinchSkip = 2;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ExpectPoint(frame, 0, {320, 300});
  ExpectPoint(frame, 1, {325, 350});
  ExpectNear(frame, 2, ScaledAbout({340, 300}, kCentre, 0.5));
  ExpectPoint(frame, 3, {345, 350});
  ExpectNear(frame, 5, ScaledAbout({365, 350}, kCentre, 0.5));

  b = Unscaled();
  b.angle = 90;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* turned = h_.paths().back();
  const double dx = 320 - kCentre.h, dy = 300 - kCentre.v;
  ExpectNear(turned, 0, {kCentre.h - dy, kCentre.v + dx}, 1e-2);
}

// ---- Bounds ------------------------------------------------------------

// A gap of 0 keeps the walk at 0.1 on the side's first step forever: the
// step bound (three counts a step) ends it after 1667 steps, and the rest
// of the run, the next pass included, adds no points.
TEST_F(Bevelon1Test, TheStepBoundEndsARunThatWouldNotEnd) {
  Bevelon1Parameters b = Unscaled();
  b.gap.start = 0;
  b.multiPass = 2;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 2u);
  ASSERT_EQ(paths[0]->segments.size(), 2u * 1667u);
  ExpectNear(paths[0], 0, {300.1, 300});
  ExpectNear(paths[0], 1, {305.1, 350});
  EXPECT_TRUE(paths[1]->segments.empty());
}

// Two hundred tips a step pass what one path holds within the step bound:
// the run stops at the last point the path can hold with 'NESS', the
// points already made unchanged (no index wraps round onto the first ones).
TEST_F(Bevelon1Test, MoreTipsThanAPathHoldsStopWithTooManyPoints) {
  Bevelon1Parameters b = Unscaled();
  b.sawtooth = 200;
  b.gap.start = 1;
  b.sideLimits[kB1Top].width = 1000;
  EXPECT_EQ(Run(b), kTooManySegmentsError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 32767u);
  ExpectPoint(frame, 0, {301, 300});
  ExpectPoint(frame, 1, {306, 350});
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].first, "The filter cannot complete because a path has too many anchor points.");
  EXPECT_EQ(h_.shownErrors()[0].second, "NESS");
}

// ---- Failures ----------------------------------------------------------

TEST(Bevelon1Runs, FailingOperationsEndTheRunWhereTheyMatter) {
  struct Case {
    const char* operation;
    HostError result;
    size_t paths;
    size_t points;  // of the last path
    void (*adjust)(Bevelon1Parameters*);
  };
  const Case cases[] = {
      {"NewArt", kLockedLayerError, 0, 0, nullptr},
      {"InsertLayer", kLockedLayerError, 0, 0, [](Bevelon1Parameters* b) { b->newLayer = 1; }},
      {"SetLayerTitle", kLockedLayerError, 0, 0, [](Bevelon1Parameters* b) { b->newLayer = 1; }},
      {"SetSegments", kLockedLayerError, 1, 0, nullptr},
      {"GetArtBounds", kLockedLayerError, 1, 160, nullptr},
      {"TransformArt", kLockedLayerError, 1, 160, nullptr},
      {"GetSegmentCount", kLockedLayerError, 1, 40,
       [](Bevelon1Parameters* b) { b->deleteCount[kB1Top] = 1; }},
      {"SetSegmentCount", kLockedLayerError, 1, 40,
       [](Bevelon1Parameters* b) { b->deleteCount[kB1Top] = 1; }},
      {"GetSegments", kLockedLayerError, 1, 160,
       [](Bevelon1Parameters* b) { b->crunch = 10; }},
      // Ignored: the path stays open, or keeps the host's style.
      {"SetPathClosed", kNoError, 1, 160, nullptr},
      {"SetPathStyle", kNoError, 1, 160, [](Bevelon1Parameters* b) { b->whiteBlackWhite = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("bevelon-1");
    Bevelon1Parameters b = Defaults();
    if (c.adjust) c.adjust(&b);
    h.host().setParameters(plugin, &b, sizeof b);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), c.result);
    ASSERT_EQ(h.paths().size(), c.paths);
    if (c.paths) {
      EXPECT_EQ(h.paths().back()->segments.size(), c.points);
    }
  }
}

// ---- Dialog ------------------------------------------------------------

// Every item stores into its own field on OK (the preview off), within its
// limits.
TEST_F(Bevelon1Test, EveryItemStoresIntoItsFieldWithinItsLimits) {
  Bevelon1Parameters start = Defaults();
  start.previewOn = 0;
  h_.host().setParameters(*plugin_, &start, sizeof start);
  struct Field {
    int32_t item;
    double typed;
    const void* (*at)(const Bevelon1Parameters&);
    double stored;
    bool isReal;
  };
#define REAL(item, typed, expr, stored) \
  Field{item, typed, [](const Bevelon1Parameters& p) -> const void* { return &p.expr; }, stored, true}
#define INT(item, typed, expr, stored) \
  Field{item, typed, [](const Bevelon1Parameters& p) -> const void* { return &p.expr; }, stored, false}
  const Field fields[] = {
      REAL(4, 1.5, cut.step, 1.5), REAL(5, 2.5, cut.start, 2.5), REAL(6, -3.5, cut.minimum, -3.5),
      REAL(7, 4.5, cut.maximum, 4.5), REAL(9, 21, gap.start, 21), REAL(10, 0, gap.minimum, 0.1),
      REAL(11, 2000, gap.maximum, 1000), REAL(13, 6, shift.start, 6), REAL(17, 7, climb.start, 7),
      REAL(20, 8, topShift.step, 8), REAL(27, 9, topClimb.maximum, 9),
      INT(28, 1, skipBase.step, 1), INT(33, 2, skipTop.start, 2), INT(38, -300, createBase.minimum, -200),
      INT(43, 150, createTop.maximum, 150),
      INT(44, 3, deleteCount[kB1Top], 3), INT(62, 4, deleteCount[kB1Left], 4),
      REAL(45, 350, sideLimits[kB1Top].width, 350), REAL(52, -5, sideLimits[kB1Right].startBase, -5),
      REAL(61, 11, sideLimits[kB1Bottom].finishTop, 11), REAL(63, 12, sideLimits[kB1Left].width, 12),
      REAL(68, 13, sideHandles[kB1Top].baseV, 13), REAL(75, 14, sideHandles[kB1Right].topH, 14),
      REAL(83, 15, sideHandles[kB1Left].topH, 15),
      REAL(84, 16, sideFactors[kB1Top].cutFactor, 16), REAL(92, 0, sideFactors[kB1Right].gapFactor, 0.1),
      REAL(104, 17, sideFactors[kB1Bottom].altCut, 17), REAL(106, 18, sideFactors[kB1Left].gapFactor, 18),
      REAL(111, 19, sideFactors[kB1Left].altCut, 19),
      REAL(115, 20, crunch, 20), INT(116, 3, pointSkip, 3), REAL(117, 21, pullIn, 21),
      INT(118, 0, sawtooth, 1), REAL(119, 500, pinch, 400), INT(120, 5, pinchSkip, 5),
      REAL(121, 22, angle, 22), INT(122, 201, multiPass, 200), REAL(123, 23, startV, 23),
      REAL(124, 24, startH, 24), REAL(125, 25, scalingV, 25), REAL(126, 26, scalingH, 26),
  };
#undef REAL
#undef INT
  std::vector<Step> steps;
  for (const Field& f : fields) steps.push_back(Set(f.item, f.typed));
  steps.push_back(Check(kB1NewLayerItem, true));
  steps.push_back(Check(kB1ClosedPathItem, false));
  steps.push_back(Check(kB1WhiteBlackWhiteItem, true));
  steps.push_back(Inspect([&](host::Dialog&) { EXPECT_EQ(block()->cut.step, 0.0f); }));
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
  const Bevelon1Parameters& b = *block();
  for (const Field& f : fields) {
    SCOPED_TRACE("item " + std::to_string(f.item));
    if (f.isReal) {
      EXPECT_FLOAT_EQ(*static_cast<const float*>(f.at(b)), static_cast<float>(f.stored));
    } else {
      EXPECT_EQ(*static_cast<const int32_t*>(f.at(b)), static_cast<int32_t>(f.stored));
    }
  }
  EXPECT_EQ(b.newLayer, 1);
  EXPECT_EQ(b.closedPath, 0);
  EXPECT_EQ(b.whiteBlackWhite, 1);
  EXPECT_TRUE(h_.paths().empty());  // nothing drawn with the preview off
}

// The preview draws as the dialog opens and after each change, one frame
// at a time; Cancel takes it away and restores the block; Go draws anew.
TEST_F(Bevelon1Test, PreviewCancelAndGo) {
  const Bevelon1Parameters unscaled = Unscaled();
  h_.host().setParameters(*plugin_, &unscaled, sizeof unscaled);
  const Bevelon1Parameters before = *block();
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog&) {
                                          ASSERT_EQ(h_.paths().size(), 1u);
                                          ExpectPoint(h_.paths()[0], 0, {320, 300});
                                        }),
                                        Set(kB1StartHItem, 100), Set(kB1StartVItem, 50),
                                        Inspect([&](host::Dialog&) {
                                          ASSERT_EQ(h_.paths().size(), 1u);
                                          ExpectPoint(h_.paths()[0], 0, {120, 50});
                                        })},
                             true),
            kCancelError);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(std::memcmp(block(), &before, sizeof before), 0);

  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kB1StartHItem, 100)}), kNoError);
  const host::Art* previewed = h_.paths().back();
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_FALSE(previewed->alive);
  ExpectPoint(h_.paths()[0], 0, {120, 300});
}

// ---- Registration and suites -------------------------------------------

TEST_F(Bevelon1Test, RegistersTheFixedCategoryAndTitleWithMenuCodesB) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Bevelon");
  EXPECT_EQ(filter->category, "Corvane Kit 1");
  EXPECT_EQ(filter->title, "Bevelon...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

TEST(Bevelon1Suites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, false},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, false},
      {kTransformArtSuite, true},    {kShapeConstructionSuite, false},
      {kLayerSuite, true},           {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, false},            {kRealBezierSuite, false},   {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("bevelon-1", suites);
}

}  // namespace
}  // namespace corvane::testing
