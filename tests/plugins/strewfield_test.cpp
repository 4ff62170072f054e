// Strewfield through PluginMain: each kind's shape from scripted draws (the
// draw order, the constructor arguments, the range draws kept as they are,
// the rotation pair and both rotation switches), the kind cycle and chain,
// skip/create, layers, the ten placements, colouring along the series, the
// faults mended (a constructor's error ends the run; a run always ends),
// failing host operations, the dialog's pages, Reset, the sub-dialogs,
// preview, Cancel and Go, registration and suites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/session.h"
#include "plugins/strewfield/strewfield.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"

namespace corvane::testing {
namespace {

// The values a new block starts with.
StrewfieldParameters Defaults() {
  StrewfieldParameters b;
  std::memset(&b, 0, sizeof b);
  b.previewOn = 1;
  b.shapeCount = 40;
  b.rectanglesActive = b.polygonsActive = b.starsActive = b.spiralsActive = b.circlesActive = 1;
  b.rectHeightMin = 40, b.rectHeightMax = 100;
  b.rectWidthMin = 40, b.rectWidthMax = 100;
  b.polygonSidesMin = 3, b.polygonSidesMax = 10;
  b.polygonRadiusMin = 50, b.polygonRadiusMax = 100;
  b.starPointsMin = 4, b.starPointsMax = 16;
  b.starInnerMin = 20, b.starInnerMax = 100;
  b.starOuterMin = 20, b.starOuterMax = 100;
  b.spiralTurnsMin = 2, b.spiralTurnsMax = 20;
  b.spiralArcXMin = 20, b.spiralArcXMax = 50;
  b.spiralArcYMin = 20, b.spiralArcYMax = 50;
  b.spiralDecayMin = 50, b.spiralDecayMax = 100;
  b.spiralClockwise = 1;
  b.circleInscribed = 1;
  b.circleHeightMin = 40, b.circleHeightMax = 100;
  b.circleWidthMin = 40, b.circleWidthMax = 100;
  b.centreX = b.centreY = 200;
  b.evenMix = 1;
  b.create = 1;
  b.createSlider = 1;
  FillStrokeOptions& fs = b.fillStroke;
  fs.fillMode = fs.strokeMode = 1;
  for (Real* v : {&fs.fillCyan, &fs.fillMagenta, &fs.fillYellow, &fs.fillBlack, &fs.fillRed,
                  &fs.fillGreen, &fs.fillBlue, &fs.fillGrey, &fs.strokeCyan, &fs.strokeMagenta,
                  &fs.strokeYellow, &fs.strokeBlack, &fs.strokeRed, &fs.strokeGreen,
                  &fs.strokeBlue, &fs.strokeGrey}) {
    *v = 1;
  }
  return b;
}

// Only the kinds named are active (the shape list's page numbers).
StrewfieldParameters Only(const std::vector<int32_t>& pages, int32_t count = 1) {
  StrewfieldParameters b = Defaults();
  b.rectanglesActive = b.polygonsActive = b.starsActive = b.spiralsActive = b.circlesActive = 0;
  for (int32_t page : pages) {
    switch (page) {
      case kStrewRectanglesPage: b.rectanglesActive = 1; break;
      case kStrewPolygonsPage: b.polygonsActive = 1; break;
      case kStrewStarsPage: b.starsActive = 1; break;
      case kStrewSpiralsPage: b.spiralsActive = 1; break;
      case kStrewCirclesPage: b.circlesActive = 1; break;
    }
  }
  b.shapeCount = count;
  return b;
}

constexpr float kW = 612, kH = 792;  // the harness's page
const double kPi = 3.14159265358979323846;

// The draws of one iteration with Even Mix (no kind draw): star points,
// polygon sides, quarter turns, corner radius, arc x, arc y, decay, first
// and second star radius, polygon radius, angle; then the position and, for
// circles and rectangles, height and width.
std::vector<float> Iteration(std::vector<float> parameters, float u1, float u2, float height = 0,
                             float width = 0) {
  parameters.push_back(u1);
  parameters.push_back(u2);
  parameters.push_back(height);
  parameters.push_back(width);
  return parameters;
}

const std::vector<float> kHalves = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0};

class StrewfieldTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("strewfield"); }

  StrewfieldParameters* block() { return h_.block<StrewfieldParameters>(*plugin_); }

  // Go sent alone with this block kept.
  HostError Run(const StrewfieldParameters& b) {
    h_.host().setParameters(*plugin_, &b, sizeof b);
    return h_.repeat(*plugin_);
  }

  HostError Run(const StrewfieldParameters& b, std::vector<float> cycle) {
    EXPECT_TRUE(h_.scriptRandom(std::move(cycle)));
    return Run(b);
  }

  size_t Drawn() { return static_cast<host::ScriptedRandom*>(h_.session().random)->drawn(); }

  // Makes the kept block with its defaults (a cancelled dialog), so that
  // inspections during a later dialog see the block it edits.
  void MakeBlock() {
    ASSERT_EQ(h_.getParameters(*plugin_, {Check(kStrewfieldPreviewItem, false)}, true), kCancelError);
    ASSERT_NE(block(), nullptr);
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

void ExpectAt(const RealPoint& p, double h, double v, const char* what, double tolerance = 2e-3) {
  EXPECT_NEAR(p.h, h, tolerance) << what;
  EXPECT_NEAR(p.v, v, tolerance) << what;
}

RealRect BoundsOf(const host::Art* art) {
  const RealPoint& p = art->segments[0].p;
  RealRect r{p.h, p.v, p.h, p.v};
  for (const PathSegment& s : art->segments) {
    r.left = std::min(r.left, s.p.h);
    r.right = std::max(r.right, s.p.h);
    r.top = std::max(r.top, s.p.v);
    r.bottom = std::min(r.bottom, s.p.v);
  }
  return r;
}

// ---- One shape of each kind ---------------------------------------------

// Without Even Mix the twelfth draw picks the kind (trunc(5u + 1): 0.5 gives
// 3, a rectangle); the position and the rectangle's height and width follow.
TEST_F(StrewfieldTest, ARectangleFromTheDrawsInTheirOrder) {
  StrewfieldParameters b = Only({kStrewRectanglesPage});
  b.evenMix = 0;
  ASSERT_EQ(Run(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f}), kNoError);
  EXPECT_EQ(Drawn(), 16u);
  const std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 1u);
  const host::Art& r = *paths[0];
  EXPECT_TRUE(r.closed);
  // Centre (612 / 4, 792 / 2), height 40 + 30, width 40 + 15: from the
  // top-left corner clockwise.
  ASSERT_EQ(r.segments.size(), 4u);
  ExpectAt(r.segments[0].p, 125.5, 431, "top-left");
  ExpectAt(r.segments[1].p, 180.5, 431, "top-right");
  ExpectAt(r.segments[2].p, 180.5, 361, "bottom-right");
  ExpectAt(r.segments[3].p, 125.5, 361, "bottom-left");
  for (const PathSegment& s : r.segments) EXPECT_TRUE(s.corner);
}

struct KindCase {
  const char* name;
  int32_t page;
  bool inscribed;
  bool reversed;
  Real roundMax;
  size_t segments;
  bool closed;
  std::vector<RealPoint> first;  // the first anchors, in order
  RealRect bounds;               // of the anchors; left 0 and right 0: not checked
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class StrewfieldKindTest : public StrewfieldTest, public ::testing::WithParamInterface<KindCase> {};

// One shape at (306, 198) (u1 0.5, u2 0.25) from the draws of kHalves: star
// points 4 + 6 = 10, polygon sides trunc(3 + 3.5) = 6, quarter turns
// 2 + 9 = 11, corner radius half the rounding range, arcs 30 and 40 (ranges
// of one value), decay 50 %, star radii 60 and 20 (swapped: the smaller is
// the inner one), polygon radius 75; circle and rectangle height 70, width
// 55.
TEST_P(StrewfieldKindTest, ConstructorArgumentsFromTheDraws) {
  const KindCase& c = GetParam();
  StrewfieldParameters b = Only({c.page});
  b.spiralArcXMin = b.spiralArcXMax = 30;
  b.spiralArcYMin = b.spiralArcYMax = 40;
  b.circleInscribed = c.inscribed;
  b.reversed = c.reversed;
  b.rectRoundMax = c.roundMax;
  ASSERT_EQ(Run(b, Iteration(kHalves, 0.5f, 0.25f, 0.5f, 0.25f)), kNoError);
  const std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 1u);
  const host::Art& a = *paths[0];
  EXPECT_EQ(a.closed, c.closed);
  ASSERT_EQ(a.segments.size(), c.segments);
  for (size_t i = 0; i < c.first.size(); ++i) {
    ExpectAt(a.segments[i].p, c.first[i].h, c.first[i].v, ("anchor " + std::to_string(i)).c_str());
  }
  if (c.bounds.left != 0 || c.bounds.right != 0) {
    const RealRect r = BoundsOf(&a);
    EXPECT_NEAR(r.left, c.bounds.left, 2e-3);
    EXPECT_NEAR(r.top, c.bounds.top, 2e-3);
    EXPECT_NEAR(r.right, c.bounds.right, 2e-3);
    EXPECT_NEAR(r.bottom, c.bounds.bottom, 2e-3);
  }
}

const double kRoot2 = std::sqrt(2.0);

RealPoint Pt(double h, double v) { return {static_cast<Real>(h), static_cast<Real>(v)}; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, StrewfieldKindTest,
    ::testing::Values(
        // Start (306, 198), first arc centred 30 right and 40 up, clockwise:
        // the start's radius (-30, -40) turned a quarter clockwise ends at
        // (-40, 30) from the centre; the second arc has half the radius.
        KindCase{"Spiral", kStrewSpiralsPage, true, false, 0, 12, false,
                 {{306, 198}, {296, 268}, {331, 273}}, {}},
        KindCase{"CircleInscribed", kStrewCirclesPage, true, false, 0, 4, true,
                 {{306, 233}, {333.5, 198}, {306, 163}, {278.5, 198}},
                 {278.5f, 233, 333.5f, 163}},
        KindCase{"CircleCircumscribed", kStrewCirclesPage, false, false, 0, 4, true,
                 {Pt(306, 198 + 35 * kRoot2), Pt(306 + 27.5 * kRoot2, 198)}, {}},
        KindCase{"Rectangle", kStrewRectanglesPage, true, false, 0, 4, true,
                 {{278.5f, 233}, {333.5f, 233}, {333.5f, 163}, {278.5f, 163}}, {}},
        KindCase{"RectangleReversed", kStrewRectanglesPage, true, true, 0, 4, true,
                 {{278.5f, 163}, {333.5f, 163}, {333.5f, 233}, {278.5f, 233}}, {}},
        // Corner radius 0 + 0.5 * 20 = 10: the top side starts 10 in.
        KindCase{"RoundedRectangle", kStrewRectanglesPage, true, false, 20, 8, true,
                 {{288.5f, 233}, {323.5f, 233}, {333.5f, 223}}, {278.5f, 233, 333.5f, 163}},
        // Ten tips at 60, inner corners at 20, the first tip straight up.
        KindCase{"Star", kStrewStarsPage, true, false, 0, 20, true,
                 {{306, 258}, Pt(306 + 20 * std::sin(kPi / 10), 198 + 20 * std::cos(kPi / 10))}, {}},
        KindCase{"Polygon", kStrewPolygonsPage, true, false, 0, 6, true,
                 {{306, 273}, Pt(306 + 75 * std::sin(kPi / 3), 198 + 37.5)}, {}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A spiral's decay is a percentage: 100 keeps every arc's radius, so the
// spiral winds round its first circle (chord of a quarter arc: radius times
// the square root of 2) instead of growing a hundredfold per arc.
TEST_F(StrewfieldTest, SpiralDecayIsReadAsAPercentage) {
  StrewfieldParameters b = Only({kStrewSpiralsPage});
  b.spiralArcXMin = b.spiralArcXMax = 30;
  b.spiralArcYMin = b.spiralArcYMax = 40;
  b.spiralDecayMin = b.spiralDecayMax = 100;
  b.spiralClockwise = 0;
  ASSERT_EQ(Run(b, Iteration(kHalves, 0.5f, 0.25f)), kNoError);
  const host::Art& s = *h_.paths().at(0);
  ASSERT_EQ(s.segments.size(), 12u);
  for (size_t k = 0; k + 1 < s.segments.size(); ++k) {
    const double chord = std::hypot(s.segments[k + 1].p.h - s.segments[k].p.h,
                                    s.segments[k + 1].p.v - s.segments[k].p.v);
    EXPECT_NEAR(chord, 50 * kRoot2, 1e-2) << "arc " << k;
  }
  // Anticlockwise: (-30, -40) from the centre turns to (40, -30).
  ExpectAt(s.segments[1].p, 376, 208, "a quarter anticlockwise");
}

// ---- Range draws ----------------------------------------------------------

struct RangeCase {
  const char* name;
  int32_t pointsMin, pointsMax;
  float draw;
  size_t segments;  // twice the star's points
};

// Integer pairs are truncated and never reach their maximum unless the two
// are equal; a pair whose maximum lies below its minimum draws above both.
TEST_F(StrewfieldTest, IntegerRangeDrawsKeepTheirTruncationAndOrder) {
  const RangeCase cases[] = {
      {"just below the maximum", 4, 16, 0.99f, 2 * 15},
      {"at the minimum", 4, 16, 0, 2 * 4},
      {"a pair of one value", 5, 5, 0.99f, 2 * 5},
      {"maximum below the minimum", 16, 4, 0.5f, 2 * 22},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StrewfieldParameters b = Only({kStrewStarsPage});
    b.starPointsMin = c.pointsMin;
    b.starPointsMax = c.pointsMax;
    std::vector<float> draws = kHalves;
    draws[0] = c.draw;
    ASSERT_EQ(Run(b, Iteration(draws, 0.5f, 0.5f)), kNoError);
    EXPECT_EQ(h_.paths().back()->segments.size(), c.segments);
  }
}

// Real pairs alike: a polygon radius pair 100 and 40 draws between 100 and
// 160; a first star radius above the second is swapped so the tips take the
// larger one.
TEST_F(StrewfieldTest, RealRangeDrawsAboveBothBoundsAndStarRadiiSwapped) {
  StrewfieldParameters b = Only({kStrewPolygonsPage});
  b.polygonRadiusMin = 100;
  b.polygonRadiusMax = 40;
  ASSERT_EQ(Run(b, Iteration(kHalves, 0.5f, 0.5f)), kNoError);
  ExpectAt(h_.paths().back()->segments[0].p, 306, 396 + 130, "radius 100 + 0.5 * 60");

  b = Only({kStrewStarsPage});
  b.starInnerMin = b.starInnerMax = 90;
  b.starOuterMin = b.starOuterMax = 30;
  ASSERT_EQ(Run(b, Iteration(kHalves, 0.5f, 0.5f)), kNoError);
  const host::Art& star = *h_.paths().back();
  ExpectAt(star.segments[0].p, 306, 396 + 90, "the tip on the larger radius");
  EXPECT_NEAR(std::hypot(star.segments[1].p.h - 306, star.segments[1].p.v - 396), 30, 1e-3);
}

// ---- Rotation -----------------------------------------------------------

struct RotationCase {
  const char* name;
  Real stored[2];  // rotationMax (kept first), rotationMin
  float draw;
  bool rotatePath, rotateAroundCentre;
  RealPoint topLeft;  // where the rectangle's first corner ends
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class StrewfieldRotationTest : public StrewfieldTest,
                               public ::testing::WithParamInterface<RotationCase> {};

// The rectangle 55 by 70 about (306, 198) has its first corner at
// (278.5, 233). theta = min + u (max - min) in radians; the pair is kept
// "Maximum" first, so the drawn angle starts from the second stored value.
TEST_P(StrewfieldRotationTest, FirstCornerAfterTheTurns) {
  const RotationCase& c = GetParam();
  StrewfieldParameters b = Only({kStrewRectanglesPage});
  b.rotationMax = c.stored[0];
  b.rotationMin = c.stored[1];
  b.rotatePath = c.rotatePath;
  b.rotateAroundCentre = c.rotateAroundCentre;
  std::vector<float> draws = kHalves;
  draws[10] = c.draw;
  ASSERT_EQ(Run(b, Iteration(draws, 0.5f, 0.25f, 0.5f, 0.25f)), kNoError);
  ExpectAt(h_.paths().at(0)->segments[0].p, c.topLeft.h, c.topLeft.v, "first corner");
}

INSTANTIATE_TEST_SUITE_P(
    Switches, StrewfieldRotationTest,
    ::testing::Values(
        RotationCase{"NoAngleNoTurn", {0, 0}, 0.7f, false, false, {278.5f, 233}},
        // Maximum 90, minimum 0, u 0: theta is the minimum, 0.
        RotationCase{"MinimumFirstInTheDraw", {90, 0}, 0, false, false, {278.5f, 233}},
        // Maximum 0, minimum 90, u 0: a quarter turn about the own centre,
        // as neither box is set: (-27.5, 35) becomes (-35, -27.5).
        RotationCase{"PairEitherWayRound", {0, 90}, 0, false, false, {271, 170.5f}},
        // Maximum 0, minimum 90, u 0.5: 45 degrees.
        RotationCase{"HalfWay", {0, 90}, 0.5f, true, false,
                     Pt(306 + (-27.5 - 35) / kRoot2, 198 + (35 - 27.5) / kRoot2)},
        // About (200, 200) only: (78.5, 33) turns to (-33, 78.5).
        RotationCase{"AboutTheFixedCentre", {90, 90}, 0, false, true, {167, 278.5f}},
        // Both: first about the own centre to (271, 170.5), then about
        // (200, 200): (71, -29.5) turns to (29.5, 71).
        RotationCase{"OwnCentreThenFixedCentre", {90, 90}, 0, true, true, {229.5f, 271}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// ---- Kinds, skip/create, layers -------------------------------------------

// What a shape is, from its form: spirals are open, circles four smooth
// segments, rectangles four corners, stars (10 points) 20 and polygons (6
// sides) 6 segments with the draws of 0.5.
char KindOf(const host::Art* a) {
  if (!a->closed) return 'S';
  if (a->segments.size() == 4) return a->segments[0].corner ? 'R' : 'C';
  if (a->segments.size() == 20) return 'T';
  if (a->segments.size() == 6) return 'P';
  return '?';
}

std::string Kinds(const Harness& h) {
  std::string kinds;
  for (const host::Art* a : h.paths()) kinds += KindOf(a);
  return kinds;
}

struct SequenceCase {
  const char* name;
  bool polygons;
  bool evenMix;
  int32_t skip, create;
  int32_t count;
  std::vector<float> cycle;
  const char* kinds;
};

// Even Mix cycles spiral, circle, rectangle, star, polygon; an inactive
// polygon leaves every fifth iteration empty. Skipped iterations and empty
// ones still advance the cycle, and both count towards the create counter.
TEST(StrewfieldSeries, KindsFollowTheCycleTheChainAndTheSkipCreatePattern) {
  const SequenceCase cases[] = {
      {"even mix", true, true, 0, 1, 7, {0.5f}, "SCRTPSC"},
      {"even mix without polygons", false, true, 0, 1, 6, {0.5f}, "SCRTSC"},
      // Iterations 4 and 5 are skipped.
      {"skip 2 create 3", true, true, 2, 3, 6, {0.5f}, "SCRSCR"},
      // S made, C skipped, R made, T skipped, the empty polygon turn counts
      // as made, S skipped, C made, R skipped, T made, P skipped, S made.
      {"an empty turn advances the create counter", false, true, 1, 1, 5, {0.5f}, "SRCTS"},
      // Without Even Mix every kind draw of 0.5 gives trunc(3.5): rectangles.
      {"drawn kinds", true, false, 0, 1, 3, {0.5f}, "RRR"},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("strewfield");
    StrewfieldParameters b = Defaults();
    b.polygonsActive = c.polygons;
    b.evenMix = c.evenMix;
    b.skip = c.skip;
    b.create = c.create;
    b.shapeCount = c.count;
    ASSERT_TRUE(h.scriptRandom(c.cycle));
    h.host().setParameters(plugin, &b, sizeof b);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    EXPECT_EQ(Kinds(h), c.kinds);
  }
}

// Without Even Mix an inactive kind gives its draw to the next active kind
// of the chain; past an inactive polygon nothing is made that iteration.
TEST_F(StrewfieldTest, DrawnKindsPassDownTheChain) {
  struct Case {
    const char* name;
    std::vector<int32_t> active;
    float kindDraw;
    const char* kinds;  // "" when nothing is made
  };
  const Case cases[] = {
      {"spiral drawn", {kStrewSpiralsPage, kStrewCirclesPage}, 0.1f, "S"},
      {"circle drawn", {kStrewSpiralsPage, kStrewCirclesPage}, 0.3f, "C"},
      {"spiral passes to the circle", {kStrewCirclesPage}, 0.1f, "C"},
      {"spiral passes down to the star", {kStrewStarsPage}, 0.0f, "T"},
      {"rectangle passes to the polygon", {kStrewPolygonsPage}, 0.5f, "P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrewfieldParameters b = Only(c.active);
    b.evenMix = 0;
    std::vector<float> draws = kHalves;
    draws.push_back(c.kindDraw);
    const size_t before = h_.paths().size();
    ASSERT_EQ(Run(b, Iteration(draws, 0.5f, 0.5f, 0.5f, 0.5f)), kNoError);
    std::string kinds;
    for (size_t i = before; i < h_.paths().size(); ++i) kinds += KindOf(h_.paths()[i]);
    EXPECT_EQ(kinds, c.kinds);
  }
}

// With every draw at 0.9 and polygons off, no iteration reaches an active
// kind; the run still ends, having made nothing, and an empty iteration
// draws eleven values and the kind, never a position.
TEST_F(StrewfieldTest, ARunAlwaysEndsWhenTheKindDrawStarves) {
  StrewfieldParameters b = Defaults();
  b.polygonsActive = 0;
  b.evenMix = 0;
  b.shapeCount = 3;
  ASSERT_EQ(Run(b, {0.9f}), kNoError);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(Drawn(), 12u * kStrewfieldIdleBound);

  // A skip pattern between the empty turns does not keep it going either.
  b.skip = 3;
  ASSERT_EQ(Run(b, {0.9f}), kNoError);
  EXPECT_TRUE(h_.paths().empty());
}

// With none of the kinds active nothing is drawn and nothing is made; the
// previous preview is still removed.
TEST_F(StrewfieldTest, NoActiveKindMakesNothingAndDrawsNothing) {
  StrewfieldParameters b = Only({});
  b.shapeCount = 40;
  ASSERT_EQ(Run(b, {0.5f}), kNoError);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(Drawn(), 0u);
}

struct LayerCase {
  int32_t perLayer;
  int32_t count;
  std::vector<size_t> layerOfShape;  // 0: the first layer, k: the k-th new layer
};

TEST(StrewfieldSeries, ShapesPerLayerStartsANewLayerBeforeEachLaterGroup) {
  const LayerCase cases[] = {
      {0, 3, {0, 0, 0}},
      {1, 3, {0, 1, 2}},
      {2, 5, {0, 0, 1, 1, 2}},
      {5, 11, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.perLayer);
    Harness h;
    host::LoadedPlugin& plugin = h.load("strewfield");
    StrewfieldParameters b = Only({kStrewRectanglesPage}, c.count);
    b.shapesPerLayer = c.perLayer;
    h.host().setParameters(plugin, &b, sizeof b);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    const std::vector<host::Art*> shapes = h.paths();
    ASSERT_EQ(shapes.size(), static_cast<size_t>(c.count));
    const size_t newLayers = c.layerOfShape.back();
    ASSERT_EQ(h.doc().layers.size(), 1 + newLayers);
    for (size_t k = 1; k <= newLayers; ++k) EXPECT_EQ(h.doc().layers[k]->title, " Strewage");
    for (size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i]->layer, h.doc().layers[c.layerOfShape[i]]) << "shape " << i;
    }
  }
}

// ---- Placements ---------------------------------------------------------

struct PlacementCase {
  const char* name;
  int32_t mode;
  std::vector<RealPoint> centres;  // of shapes 0, 1, ...
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class StrewfieldPlacementTest : public StrewfieldTest,
                                public ::testing::WithParamInterface<PlacementCase> {};

// u1 0.25, u2 0.75 on the 612 by 792 page; four-sided polygons (every kind
// of the Even Mix cycle passes down to them) whose box is centred on their
// position.
TEST_P(StrewfieldPlacementTest, ShapeCentres) {
  const PlacementCase& c = GetParam();
  StrewfieldParameters b = Only({kStrewPolygonsPage}, static_cast<int32_t>(c.centres.size()));
  b.polygonSidesMin = b.polygonSidesMax = 4;
  b.placementMode = c.mode;
  std::vector<float> draws(11, 0.0f);
  draws.push_back(0.25f);
  draws.push_back(0.75f);
  ASSERT_EQ(Run(b, draws), kNoError);
  const std::vector<host::Art*> shapes = h_.paths();
  ASSERT_EQ(shapes.size(), c.centres.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    const RealRect r = BoundsOf(shapes[i]);
    const RealPoint centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ExpectAt(centre, c.centres[i].h, c.centres[i].v, ("shape " + std::to_string(i)).c_str());
  }
}

const RealPoint kRight = {0.9f * kW + 0.1f * kW * 0.25f, kH * 0.75f};
const RealPoint kLeft = {0.1f * kW * 0.25f, kH * 0.75f};
const RealPoint kTop = {kW * 0.25f, 0.9f * kH + 0.1f * kH * 0.75f};
const RealPoint kBottom = {kW * 0.25f, 0.1f * kH * 0.75f};
const RealPoint kVerticalBand = {static_cast<Real>(kW * (0.5 + 0.25 / 7)), kH * 0.75f};
const RealPoint kHorizontalBand = {kW * 0.25f, static_cast<Real>(kH * (0.5 + 0.75 / 7))};

INSTANTIATE_TEST_SUITE_P(
    Modes, StrewfieldPlacementTest,
    ::testing::Values(
        PlacementCase{"FillDocument", kStrewFillDocument, {{153, 594}}},
        PlacementCase{"FillBottomLeftCorner", kStrewFillBottomLeft, {{76.5f, 297}}},
        PlacementCase{"FillTopRightCorner", kStrewFillTopRight, {{382.5f, 693}}},
        PlacementCase{"VerticalLine", kStrewVerticalLine, {{336.6f, 594}}},
        PlacementCase{"AlongRight", kStrewAlongRight, {{566.1f, 594}}},
        PlacementCase{"AlongLeft", kStrewAlongLeft, {{15.3f, 594}}},
        PlacementCase{"AlongTop", kStrewAlongTop, {{153, 772.2f}}},
        PlacementCase{"AlongBottom", kStrewAlongBottom, {{153, 59.4f}}},
        PlacementCase{"Framed", kStrewFramed, {kRight, kLeft, kTop, kBottom, kRight}},
        PlacementCase{"Crossed", kStrewCrossed,
                      {kVerticalBand, kHorizontalBand, kVerticalBand, kHorizontalBand}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// ---- Colouring ------------------------------------------------------------

// The fill/stroke engine gets the count of finished shapes as the copy
// index and shapeCount as the series length: empty and skipped iterations
// count for neither.
TEST_F(StrewfieldTest, ShapesAreColouredByTheirPlaceInTheSeries) {
  h_.doc().newArtStyle.fillPaint = 1;
  h_.doc().newArtStyle.fill = Grey(0);
  h_.doc().newArtStyle.strokePaint = 1;
  h_.doc().newArtStyle.stroke = Grey(0);
  StrewfieldParameters b = Defaults();
  b.polygonsActive = 0;
  b.skip = 1;
  b.create = 2;
  b.shapeCount = 6;
  b.fillStroke.fillOn = 1;
  b.fillStroke.fillMode = 1;  // " Gradient Based On Copies": + (i + 1) v
  b.fillStroke.fillGrey = 10;
  b.fillStroke.strokeOn = 1;
  b.fillStroke.strokeMode = 4;  // " Swap Around": + (n - i) v
  b.fillStroke.strokeGrey = 5;
  ASSERT_EQ(Run(b, {0.5f}), kNoError);
  // S, C, (R skipped), T, (the empty polygon turn counted), (S skipped), C,
  // R, (T skipped), (the empty turn counted), S.
  EXPECT_EQ(Kinds(h_), "SCTCRS");
  const std::vector<host::Art*> shapes = h_.paths();
  ASSERT_EQ(shapes.size(), 6u);
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(shapes[i]->style().fill.kind, kGreyColour);
    EXPECT_FLOAT_EQ(shapes[i]->style().fill.data.grey, 0.1f * (i + 1));
    EXPECT_FLOAT_EQ(shapes[i]->style().stroke.data.grey, 0.05f * (6 - i));
  }
}

// ---- Failures ------------------------------------------------------------

// Sides 2 to 4: the first iteration draws 3 sides, the second 2.
std::vector<float> ThreeSidesThenTwo() {
  std::vector<float> first = Iteration(kHalves, 0.5f, 0.5f);
  first.resize(13);
  std::vector<float> second = first;
  second[1] = 0;
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

StrewfieldParameters PolygonsOfTwoToFourSides() {
  StrewfieldParameters b = Only({kStrewPolygonsPage}, 3);
  b.polygonSidesMin = 2;
  b.polygonSidesMax = 4;
  b.rotationMin = b.rotationMax = 90;
  return b;
}

// A shape constructor that fails ends the run with its error: nothing is
// coloured, measured or turned that was not made, and the shapes made
// before stay.
TEST_F(StrewfieldTest, AConstructorsErrorEndsTheRunAndTheShapesBeforeStay) {
  h_.session().failures.failOperation("NewPolygonShape", kBadParameterError, 1);
  ASSERT_EQ(Run(PolygonsOfTwoToFourSides(), ThreeSidesThenTwo()), kBadParameterError);
  EXPECT_EQ(Drawn(), 26u);
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(h_.paths()[0]->segments.size(), 3u);
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].second, "PARM");
}

// Two sides, which the dialog allows, make a closed straight line.
TEST_F(StrewfieldTest, APolygonOfTwoSidesIsAClosedLine) {
  std::vector<float> draws = ThreeSidesThenTwo();
  draws.resize(26);
  StrewfieldParameters b = PolygonsOfTwoToFourSides();
  b.shapeCount = 2;
  ASSERT_EQ(Run(b, draws), kNoError);
  ASSERT_EQ(h_.paths().size(), 2u);
  EXPECT_EQ(h_.paths()[0]->segments.size(), 3u);
  EXPECT_EQ(h_.paths()[1]->segments.size(), 2u);
  EXPECT_TRUE(h_.paths()[1]->closed);
}

// Each constructor's failure ends the run with its error after the shapes
// of an earlier run, which stay.
TEST(StrewfieldFailures, EachConstructorsErrorEndsTheRun) {
  struct Case {
    const char* operation;
    int32_t page;
    bool inscribed;
    Real roundMax;
  };
  const Case cases[] = {
      {"NewSpiralShape", kStrewSpiralsPage, true, 0},
      {"NewCircleShapeA", kStrewCirclesPage, true, 0},
      {"NewCircleShapeB", kStrewCirclesPage, false, 0},
      {"NewRectangleShape", kStrewRectanglesPage, true, 0},
      {"NewRoundedRectangleShape", kStrewRectanglesPage, true, 20},
      {"NewStarShape", kStrewStarsPage, true, 0},
      {"NewPolygonShape", kStrewPolygonsPage, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("strewfield");
    // Two rectangles first (Even Mix: the spiral and circle turns pass on
    // when inactive, so the chosen kind comes third).
    StrewfieldParameters first = Only({kStrewRectanglesPage}, 2);
    h.host().setParameters(plugin, &first, sizeof first);
    ASSERT_EQ(h.repeat(plugin), kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    StrewfieldParameters b = Only({c.page}, 2);
    b.circleInscribed = c.inscribed;
    b.rectRoundMin = b.rectRoundMax = c.roundMax;
    b.rotationMin = b.rotationMax = 90;
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    h.host().setParameters(plugin, &b, sizeof b);
    EXPECT_EQ(h.repeat(plugin), kLockedLayerError);
    EXPECT_EQ(h.paths().size(), 2u);
  }
}

struct FailureCase {
  const char* operation;
  bool layers;
  HostError result;  // of the run
  size_t shapes;     // live paths afterwards
};

// Host errors of the run end it; a colour that cannot be written leaves the
// shape as the constructor made it and the run goes on.
TEST(StrewfieldFailures, HostErrorsEndTheRunButAnUncolouredShapeStillCounts) {
  const FailureCase cases[] = {
      {"UndoChanges", false, kLockedLayerError, 0},
      {"GetDocumentBounds", false, kLockedLayerError, 0},
      {"InsertLayer", true, kLockedLayerError, 1},
      {"SetLayerTitle", true, kLockedLayerError, 1},
      {"GetArtBounds", false, kLockedLayerError, 1},
      {"TransformArt", false, kLockedLayerError, 1},
      {"SetPathStyle", false, kNoError, 3},
      {"GetPathStyle", false, kNoError, 3},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("strewfield");
    StrewfieldParameters b = Only({kStrewRectanglesPage}, 3);
    b.shapesPerLayer = c.layers ? 1 : 0;
    b.rotationMin = b.rotationMax = 30;
    b.fillStroke.fillOn = 1;
    h.host().setParameters(plugin, &b, sizeof b);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), c.result);
    EXPECT_EQ(h.paths().size(), c.shapes);
  }
}

// ---- Dialog ---------------------------------------------------------------

struct PageLook {
  int32_t page;
  const char* kindText;
  bool secondEnabled;
  const char* secondText;  // when enabled
  const char* labels[kStrewfieldRows];  // "" for a disabled row
  const char* units[kStrewfieldRows];
  bool integerFirstRow;
  double firstRowMaximum;
};

// Each page relabels the kind box, enables or disables the second box and
// the rows, and sets up each row as an integer or a real pair with its
// range; a disabled row loses its label and unit texts.
TEST_F(StrewfieldTest, TheShapeListSwitchesTheRowsLabelsUnitsRangesAndKinds) {
  const PageLook looks[] = {
      {kStrewRectanglesPage, "Rectangles", false, nullptr, {"Vertical", "Horizontal", "Rounded", ""},
       {"Pts", "Pts", "Pts", ""}, false, 300},
      {kStrewPolygonsPage, "Polygons", false, nullptr, {"Points", "Radius", "", ""},
       {"", "Pts", "", ""}, true, 50},
      {kStrewStarsPage, "Stars", false, nullptr, {"Points", "Inner Radius", "Outer Radius", ""},
       {"", "Pts", "Pts", ""}, true, 50},
      {kStrewSpiralsPage, "Spirls", true, "Clockwise", {"1/4 Turns", "Arc (x)", "Arc (y)", "Decay"},
       {"", "Pts", "Pts", "%"}, true, 50},
      {kStrewCirclesPage, "Circles", true, "Inscribed", {"Vertical Size", "Horizontal Size", "", ""},
       {"Pts", "Pts", "", ""}, false, 300},
  };
  MakeBlock();
  std::vector<Step> steps;
  for (const PageLook& look : looks) {
    steps.push_back(Select(kStrewShapeListItem, look.page));
    steps.push_back(Inspect([look](host::Dialog& d) {
      SCOPED_TRACE(look.kindText);
      EXPECT_EQ(d.item(kStrewKindActiveItem)->text(), look.kindText);
      EXPECT_EQ(d.item(kStrewSecondFlagItem)->enabled, look.secondEnabled);
      if (look.secondEnabled) {
        EXPECT_EQ(d.item(kStrewSecondFlagItem)->text(), look.secondText);
      }
      for (int32_t r = 0; r < kStrewfieldRows; ++r) {
        SCOPED_TRACE(r);
        const bool enabled = look.labels[r][0] != '\0';
        EXPECT_EQ(d.item(kStrewRowLabelItem + kStrewRowStride * r)->text(), look.labels[r]);
        EXPECT_EQ(d.item(kStrewRowUnitItem + kStrewRowStride * r)->text(), look.units[r]);
        for (int32_t first : {kStrewRowMinItem, kStrewRowMaxItem, kStrewRowMinSlider, kStrewRowMaxSlider}) {
          EXPECT_EQ(d.item(first + kStrewRowStride * r)->enabled, enabled) << "item " << first + kStrewRowStride * r;
        }
      }
      const host::NumberValue& min = d.item(kStrewRowMinItem)->number();
      EXPECT_EQ(min.kind(), look.integerFirstRow ? host::NumberKind::Integer : host::NumberKind::Real);
      EXPECT_EQ(min.maximum(), std::optional<double>(look.firstRowMaximum));
      EXPECT_EQ(d.item(kStrewRowMinSlider)->smallStep, 1.0);
    }));
  }
  ASSERT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

// A change on a page stores that page's fields only; the other pages keep
// theirs, and a typed real in an integer row is stored rounded.
TEST_F(StrewfieldTest, EachPageStoresItsOwnFields) {
  ASSERT_EQ(h_.apply(*plugin_,
                     {Check(kStrewfieldPreviewItem, false), Select(kStrewShapeListItem, kStrewSpiralsPage),
                      Set(kStrewRowMinItem, 3), Set(kStrewRowMaxSlider, 9), Set(kStrewRowMinItem + 3 * kStrewRowStride, 75.5),
                      Check(kStrewSecondFlagItem, false), Check(kStrewKindActiveItem, false),
                      Select(kStrewShapeListItem, kStrewPolygonsPage), Set(kStrewRowMaxItem, 12.4),
                      Set(kStrewRowMinItem + kStrewRowStride, 60.25), Select(kStrewShapeListItem, kStrewCirclesPage),
                      Check(kStrewSecondFlagItem, false), Set(kStrewRowMaxItem + kStrewRowStride, 250)}),
            kNoError);
  const StrewfieldParameters* b = block();
  EXPECT_EQ(b->spiralTurnsMin, 3);
  EXPECT_EQ(b->spiralTurnsMax, 9);
  EXPECT_EQ(b->spiralDecayMin, 75.5f);
  EXPECT_EQ(b->spiralClockwise, 0);
  EXPECT_EQ(b->spiralsActive, 0);
  EXPECT_EQ(b->polygonSidesMax, 12);
  EXPECT_EQ(b->polygonRadiusMin, 60.25f);
  EXPECT_EQ(b->circleInscribed, 0);
  EXPECT_EQ(b->circleWidthMax, 250.0f);
  EXPECT_EQ(b->shownKind, kStrewCirclesPage);
  // The other pages' values stay.
  EXPECT_EQ(b->rectHeightMin, 40.0f);
  EXPECT_EQ(b->starPointsMax, 16);
  EXPECT_EQ(b->polygonSidesMin, 3);
  EXPECT_EQ(b->rectanglesActive, 1);
  EXPECT_EQ(b->polygonsActive, 1);
  EXPECT_EQ(b->circlesActive, 1);
}

TEST_F(StrewfieldTest, EveryOtherItemReachesTheBlock) {
  ASSERT_EQ(h_.apply(*plugin_,
                     {Check(kStrewfieldPreviewItem, false), Set(kStrewShapeCountSlider, 7),
                      Select(kStrewPlacementListItem, kStrewCrossed), Set(kStrewRotationMinItem, 30),
                      Set(kStrewRotationMaxSlider, 120), Check(kStrewRotatePathItem, true),
                      Check(kStrewRotateCentreItem, true), Set(kStrewCentreXItem, -150.5), Set(kStrewCentreYItem, 999),
                      Check(kStrewEvenMixItem, false), Check(kStrewReversedItem, true), Set(kStrewLayersItem, 3)}),
            kNoError);
  const StrewfieldParameters* b = block();
  EXPECT_EQ(b->shapeCount, 7);
  EXPECT_EQ(b->placementMode, kStrewCrossed);
  // Each rotation box keeps its own field: "Minimum" the second one.
  EXPECT_EQ(b->rotationMin, 30.0f);
  EXPECT_EQ(b->rotationMax, 120.0f);
  EXPECT_EQ(b->rotatePath, 1);
  EXPECT_EQ(b->rotateAroundCentre, 1);
  EXPECT_EQ(b->centreX, -150.5f);
  EXPECT_EQ(b->centreY, 999.0f);
  EXPECT_EQ(b->evenMix, 0);
  EXPECT_EQ(b->reversed, 1);
  EXPECT_EQ(b->shapesPerLayer, 3);
  EXPECT_EQ(b->previewOn, 0);
  EXPECT_EQ(h_.paths().size(), 7u);  // Go made them with the preview off

  // Reopened, each rotation bound shows in its own boxes.
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Inspect([](host::Dialog& d) {
                               EXPECT_EQ(d.item(kStrewRotationMinItem)->number().value(), 30.0);
                               EXPECT_EQ(d.item(kStrewRotationMinSlider)->number().value(), 30.0);
                               EXPECT_EQ(d.item(kStrewRotationMaxItem)->number().value(), 120.0);
                               EXPECT_EQ(d.item(kStrewRotationMaxSlider)->number().value(), 120.0);
                               EXPECT_EQ(d.item(kStrewShapeCountItem)->number().value(), 7.0);
                             })},
                             true),
            kCancelError);
}

// A minimum above its maximum is stored as it was typed.
TEST_F(StrewfieldTest, AMinimumAboveItsMaximumIsStoredUnchanged) {
  ASSERT_EQ(h_.apply(*plugin_, {Check(kStrewfieldPreviewItem, false), Set(kStrewRowMinItem, 250),
                                Set(kStrewRowMaxItem, 10)}),
            kNoError);
  EXPECT_EQ(block()->rectHeightMin, 250.0f);
  EXPECT_EQ(block()->rectHeightMax, 10.0f);
}

// Switching the page shows that kind's values and draws no preview; the
// next change previews again.
TEST_F(StrewfieldTest, SwitchingThePageMakesNoPreview) {
  std::vector<const host::Art*> atOpen, afterSwitch, afterChange;
  auto take = [&](std::vector<const host::Art*>* into) {
    return Inspect([this, into](host::Dialog&) {
      for (const host::Art* a : h_.paths()) into->push_back(a);
    });
  };
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {take(&atOpen), Select(kStrewShapeListItem, kStrewStarsPage),
                              Inspect([](host::Dialog& d) {
                                EXPECT_EQ(d.item(kStrewRowMinItem)->number().value(), 4.0);
                                EXPECT_EQ(d.item(kStrewRowMaxSlider)->number().value(), 16.0);
                                EXPECT_EQ(d.item(kStrewRowMinItem + 2 * kStrewRowStride)->number().value(), 20.0);
                              }),
                              take(&afterSwitch), Set(kStrewShapeCountItem, 5), take(&afterChange)},
                             true),
            kCancelError);
  EXPECT_EQ(atOpen.size(), 40u);  // the preview as the dialog opened
  EXPECT_EQ(afterSwitch, atOpen);
  ASSERT_EQ(afterChange.size(), 5u);
  EXPECT_FALSE(atOpen[0]->alive);
  EXPECT_TRUE(h_.paths().empty());  // Cancel took the preview away
}

// "&Randomise" draws the preview again with fresh draws; switching every
// kind off previews nothing, which still takes the last preview away.
TEST_F(StrewfieldTest, RandomiseRedrawsAndNoActiveKindClearsThePreview) {
  std::vector<host::Art*> before, after;
  std::vector<size_t> counts;
  auto count = [&] { return Inspect([&](host::Dialog&) { counts.push_back(h_.paths().size()); }); };
  ASSERT_EQ(h_.getParameters(
                *plugin_,
                {Set(kStrewShapeCountItem, 5), Inspect([&](host::Dialog&) { before = h_.paths(); }),
                 Click(kStrewRandomiseItem), Inspect([&](host::Dialog&) { after = h_.paths(); }),
                 Check(kStrewKindActiveItem, false), Select(kStrewShapeListItem, kStrewPolygonsPage),
                 Check(kStrewKindActiveItem, false), Select(kStrewShapeListItem, kStrewStarsPage),
                 Check(kStrewKindActiveItem, false), Select(kStrewShapeListItem, kStrewSpiralsPage),
                 Check(kStrewKindActiveItem, false), count(),
                 Select(kStrewShapeListItem, kStrewCirclesPage), Check(kStrewKindActiveItem, false),
                 count()},
                true),
            kCancelError);
  ASSERT_EQ(before.size(), 5u);
  ASSERT_EQ(after.size(), 5u);
  for (const host::Art* a : before) EXPECT_FALSE(a->alive);
  // Fresh draws: the first spiral starts elsewhere.
  EXPECT_NE(std::memcmp(&before[0]->segments[0].p, &after[0]->segments[0].p, sizeof(RealPoint)), 0);
  EXPECT_EQ(counts, (std::vector<size_t>{5, 0}));
}

// Reset writes every default (the fill/stroke and skip/create values too),
// ends on the rectangles page with the first entries selected, keeps the
// remembered rectangles, and previews.
TEST_F(StrewfieldTest, ResetRestoresTheDefaultsOnTheRectanglesPage) {
  MakeBlock();
  block()->mainBoundsSaved = 1;
  block()->mainDialogBounds = IntRect{5, 6, 7, 8};
  block()->fillStroke.fillOn = 1;
  block()->skip = 4;
  block()->skipSlider = 4;
  const PluginRef ref = block()->pluginRef;
  ASSERT_EQ(h_.getParameters(
                *plugin_,
                {Select(kStrewPlacementListItem, kStrewFramed), Set(kStrewShapeCountItem, 9), Set(kStrewCentreXItem, 5),
                 Select(kStrewShapeListItem, kStrewSpiralsPage), Set(kStrewRowMaxItem + 3 * kStrewRowStride, 20),
                 Check(kStrewfieldPreviewItem, false), Click(kStrewfieldResetItem),
                 Inspect([&](host::Dialog& d) {
                   EXPECT_EQ(d.item(kStrewShapeListItem)->list()->selected()->id, kStrewRectanglesPage);
                   EXPECT_EQ(d.item(kStrewPlacementListItem)->list()->selected()->id, kStrewFillDocument);
                   EXPECT_EQ(d.item(kStrewKindActiveItem)->text(), "Rectangles");
                   EXPECT_FALSE(d.item(kStrewSecondFlagItem)->enabled);
                   EXPECT_EQ(d.item(kStrewRowLabelItem + 3 * kStrewRowStride)->text(), "");
                   EXPECT_EQ(d.item(kStrewRowMinItem)->number().value(), 40.0);
                   EXPECT_EQ(d.item(kStrewShapeCountItem)->number().value(), 40.0);
                   EXPECT_EQ(d.item(kStrewShapeCountSlider)->number().value(), 40.0);
                   EXPECT_TRUE(d.item(kStrewfieldPreviewItem)->checked);
                   EXPECT_EQ(d.focused, d.item(kStrewShapeCountItem));
                   EXPECT_EQ(h_.paths().size(), 40u);  // previewed with the defaults
                 })}),
            kNoError);
  const StrewfieldParameters expected = Defaults();
  EXPECT_EQ(std::memcmp(block(), &expected, offsetof(StrewfieldParameters, finalRun)), 0);
  EXPECT_EQ(block()->spiralDecayMax, 100.0f);
  EXPECT_EQ(block()->fillStroke.fillOn, 0);
  EXPECT_EQ(block()->skip, 0);
  EXPECT_EQ(block()->skipSlider, 0);
  EXPECT_EQ(block()->previewCurrent, 1);  // the last preview is the result
  EXPECT_EQ(block()->pluginRef, ref);
}

// The Fill/Stroke Options and Skip/Create Settings dialogs store every
// change into the block and redraw the preview.
TEST_F(StrewfieldTest, SubDialogsStoreTheirValuesAndPreview) {
  h_.doc().newArtStyle.fillPaint = 1;
  h_.doc().newArtStyle.fill = Grey(0);
  std::vector<const host::Art*> inFill, inSkip;
  ASSERT_EQ(h_.getParameters(
                *plugin_,
                {Set(kStrewShapeCountItem, 4), Click(kStrewfieldFillItem), Check(60, true), Select(61, 0),
                 Set(69, 20), Inspect([&](host::Dialog& d) {
                   EXPECT_EQ(d.name(), "Fill Dialog");
                   EXPECT_EQ(d.resourceId(), 16200);
                   for (const host::Art* a : h_.paths()) inFill.push_back(a);
                 }),
                 Ok(), Click(kStrewfieldSkipItem), Set(51, 1), Set(54, 3),
                 Inspect([&](host::Dialog& d) {
                   EXPECT_EQ(d.name(), "Skip Dialog");
                   EXPECT_EQ(d.item(52)->number().value(), 3.0);
                   for (const host::Art* a : h_.paths()) inSkip.push_back(a);
                 }),
                 Ok()}),
            kNoError);
  const StrewfieldParameters* b = block();
  EXPECT_EQ(b->fillStroke.fillOn, 1);
  EXPECT_EQ(b->fillStroke.fillMode, 0);
  EXPECT_EQ(b->fillStroke.fillGrey, 20.0f);
  EXPECT_EQ(b->skip, 1);
  EXPECT_EQ(b->skipSlider, 1);
  EXPECT_EQ(b->create, 3);
  EXPECT_EQ(b->createSlider, 3);
  EXPECT_EQ(b->fillBoundsSaved, 1);
  EXPECT_EQ(b->skipBoundsSaved, 1);
  ASSERT_EQ(inFill.size(), 4u);
  for (const host::Art* a : inFill) EXPECT_FLOAT_EQ(a->style().fill.data.grey, 0.2f);
  ASSERT_EQ(inSkip.size(), 4u);
  EXPECT_FALSE(inFill[0]->alive);
  // Go keeps the accepted preview.
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> kept = h_.paths();
  EXPECT_EQ(std::vector<const host::Art*>(kept.begin(), kept.end()), inSkip);
}

// OK after a preview: Go keeps it and draws nothing; a later Go alone draws
// anew. Cancel restores every byte of the block and removes the preview.
TEST_F(StrewfieldTest, GoKeepsTheAcceptedPreviewAndCancelRestoresEverything) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kStrewShapeCountItem, 6)}), kNoError);
  const std::vector<host::Art*> previewed = h_.paths();
  ASSERT_EQ(previewed.size(), 6u);
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(h_.paths(), previewed);
  EXPECT_EQ(Drawn(), 0u);
  EXPECT_EQ(block()->previewCurrent, 0);

  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  EXPECT_EQ(h_.paths().size(), 12u);

  const std::vector<uint8_t> kept(h_.block<uint8_t>(*plugin_),
                                  h_.block<uint8_t>(*plugin_) + sizeof(StrewfieldParameters));
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Set(kStrewShapeCountItem, 3), Select(kStrewShapeListItem, kStrewStarsPage),
                              Set(kStrewRowMinItem, 8), Click(kStrewfieldSkipItem), Set(51, 5), Ok(),
                              Move(IntRect{1, 2, 300, 400})},
                             true),
            kCancelError);
  EXPECT_EQ(h_.paths().size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(h_.block<uint8_t>(*plugin_),
                                 h_.block<uint8_t>(*plugin_) + sizeof(StrewfieldParameters)),
            kept);
}

// Turning the preview off leaves the last preview where it is until Go,
// which removes it and draws anew.
TEST_F(StrewfieldTest, WithThePreviewTurnedOffGoRemovesTheLastPreviewAndDraws) {
  std::vector<host::Art*> previewed;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Check(kStrewfieldPreviewItem, false), Set(kStrewShapeCountItem, 3),
                              Inspect([&](host::Dialog&) { previewed = h_.paths(); })}),
            kNoError);
  EXPECT_EQ(previewed.size(), 40u);  // drawn as the dialog opened
  EXPECT_EQ(block()->previewCurrent, 0);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(h_.paths().size(), 3u);
  for (const host::Art* a : previewed) EXPECT_FALSE(a->alive);
}

// The dialog remembers where it was put when closed with OK.
TEST_F(StrewfieldTest, OkRemembersTheDialogsPlace) {
  const IntRect moved = {40, 50, 640, 634};
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kStrewfieldPreviewItem, false), Move(moved)}), kNoError);
  EXPECT_EQ(block()->mainBoundsSaved, 1);
  EXPECT_EQ(block()->mainDialogBounds.left, moved.left);
  EXPECT_EQ(block()->mainDialogBounds.bottom, moved.bottom);
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                                          EXPECT_EQ(d.bounds().left, moved.left);
                                          EXPECT_EQ(d.bounds().top, moved.top);
                                        })},
                             true),
            kCancelError);
}

// ---- Registration and suites --------------------------------------------

TEST_F(StrewfieldTest, RegistersItsFixedNamesWithMenuCodesB) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Strewfield");
  EXPECT_EQ(filter->category, "Corvane Kit 1.2");
  EXPECT_EQ(filter->title, "Strewfield...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

TEST(StrewfieldSuites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, true},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, true},
      {kTransformArtSuite, true},    {kShapeConstructionSuite, true},
      {kLayerSuite, true},           {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, false},            {kRealBezierSuite, false},   {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("strewfield", suites, {}, {Check(kStrewfieldPreviewItem, false)});
}

}  // namespace
}  // namespace corvane::testing
