// Dentwell through PluginMain: the scaling rules, the fifteen inset rules
// (handles kept, paint order below the source for outward insets), shifts,
// turns and the alternate flip about the three pivots, skip/create with a
// create of 0, layers that start one copy early, compound paths, the
// fill/stroke engine fed from the source path, the random draw order, the
// preview cycle, Reset, the Points Inset Options sub-dialog and failing host
// operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugins/dentwell/dentwell.h"
#include "support/colours.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

// Fill/Stroke Options items (the numbered copy of the dialog).
enum : int32_t {
  kFillCheck = 401,
  kFillList = 402,
  kFillGrey = 410,
};

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
const std::vector<Pt> kBoxPts = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
const Pt kBoxCentre{110, 105};

// A diamond about (200, 200) whose anchors lie 20 points from the centre,
// straight below, right, above and left of it: anchor k has the direction
// kDirections[k], so an anchor inset by t lies at the centre + (20 - t) times
// its direction.
const std::vector<RealPoint> kDiamond = {{200, 180}, {220, 200}, {200, 220}, {180, 200}};
const Pt kDirections[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
const Pt kDiamondCentre{200, 200};

double Rad(double degrees) { return degrees * M_PI / 180.0; }

Pt Along(Pt z, double radius, Pt direction) {
  return {z.h + radius * direction.h, z.v + radius * direction.v};
}

// Scaled by (sx, sy) about c, then moved by (dx, dy).
std::vector<Pt> Scaled(const std::vector<Pt>& points, double sx, double sy, Pt c, double dx = 0,
                       double dy = 0) {
  std::vector<Pt> out;
  for (Pt p : points) out.push_back({c.h + dx + sx * (p.h - c.h), c.v + dy + sy * (p.v - c.v)});
  return out;
}

// Turned by `radians` about c.
std::vector<Pt> Turned(const std::vector<Pt>& points, double radians, Pt c) {
  std::vector<Pt> out;
  for (Pt p : points) {
    const double x = p.h - c.h, y = p.v - c.v;
    out.push_back({c.h + x * std::cos(radians) - y * std::sin(radians),
                   c.v + x * std::sin(radians) + y * std::cos(radians)});
  }
  return out;
}

void ExpectAnchors(const host::Art& art, const std::vector<Pt>& expected, double tolerance = 2e-3) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, tolerance);
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, tolerance);
  }
}

class DentwellTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("dentwell"); }

  DentwellParameters* block() { return h_.block<DentwellParameters>(*plugin_); }

  // Every path but the ones given, in document order: the copies.
  std::vector<host::Art*> Copies(std::vector<const host::Art*> originals) {
    std::vector<host::Art*> out;
    for (host::Art* art : h_.paths()) {
      bool original = false;
      for (const host::Art* o : originals) original = original || o == art;
      if (!original) out.push_back(art);
    }
    return out;
  }

  // The preview off first and the random cycle last, so that only Go draws.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kDentwellPreviewItem, false)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty())
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    return all;
  }

  // Steps that set the inset in the Points Inset Options sub-dialog.
  static std::vector<Step> Inset(double amount, int32_t mode) {
    return {Click(kDentwellInsetButton), Set(kDentwellInsetItem, amount), Select(kDentwellInsetList, mode), Ok()};
  }

  static std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- Scaling -----------------------------------------------------------------

// Defaults: ten copies, " Even Scaling" of 3 %: copy j is the box scaled by
// 1 - 0.03 (j + 1) about its centre, the last at 70 %; every copy above its
// source on the source's layer, no new layer, the source unchanged.
TEST_F(DentwellTest, DefaultsShrinkTenCopiesEvenlyAboutTheirCentre) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  EXPECT_EQ(h_.doc().layers.size(), 1u);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 10u);
  ExpectAnchors(*box, kBoxPts, 0);
  EXPECT_EQ(h_.doc().layers[0]->art.front(), box);
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    const double s = 1 - 0.03 * (j + 1);
    ExpectAnchors(*copies[j], Scaled(kBoxPts, s, s, kBoxCentre));
  }
  ExpectAnchors(*copies[9], Scaled(kBoxPts, 0.7, 0.7, kBoxCentre));
}

struct ScaleCase {
  const char* name;
  int32_t mode;
  std::vector<float> cycle;
  std::vector<double> sx;  // change (x) 10 %
  std::vector<double> sy;  // change (y) 20 %
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class DentwellScaling : public DentwellTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DentwellScaling, ScalesEachCopyByTheRulesFactors) {
  const ScaleCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  const int n = static_cast<int>(c.sx.size());
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, n), Select(kDentwellScalingList, c.mode),
                                      Set(kDentwellChangeXItem, 10), Set(kDentwellChangeYItem, 20)},
                                     c.cycle)),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), size_t(n));
  for (int j = 0; j < n; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    ExpectAnchors(*copies[j], Scaled(kBoxPts, c.sx[j], c.sy[j], kBoxCentre));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DentwellScaling,
    ::testing::Values(
        ScaleCase{"even", kEvenScaling, {}, {0.9, 0.8, 0.7, 0.6}, {0.8, 0.6, 0.4, 0.2}},
        ScaleCase{"accumulative", kAccumulativeScaling, {}, {0.9, 0.81, 0.729, 0.6561}, {0.8, 0.64, 0.512, 0.4096}},
        // Odd copies take half a step.
        ScaleCase{"half_scaled", kHalfScaled, {}, {0.9, 0.85, 0.75, 0.7}, {0.8, 0.7, 0.5, 0.4}},
        // Step j is the change / (j + 1).
        ScaleCase{"drag", kDragScaling, {}, {0.9, 0.85, 0.85 - 0.1 / 3, 0.85 - 0.1 / 3 - 0.025},
                  {0.8, 0.7, 0.7 - 0.2 / 3, 0.7 - 0.2 / 3 - 0.05}},
        // Each step one point of a percent larger than the one before.
        ScaleCase{"increase_by_1", kIncreaseChangeBy1, {}, {0.9, 0.79, 0.67, 0.54}, {0.8, 0.59, 0.37, 0.14}},
        ScaleCase{"maximum_half", kMaximumScaleHalf, {}, {0.9, 0.8, 0.7, 0.6}, {0.8, 0.6, 0.5, 0.5}},
        // One draw for x, then one for y, copy by copy: 0.5 0.25 | 0.75 0.5 |
        // 0.25 0.75 | 0.5 0.25.
        ScaleCase{"random", kRandomScaling, {0.5f, 0.25f, 0.75f},
                  {0.95, 0.875, 0.85, 0.8}, {0.95, 0.85, 0.7, 0.65}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A negative change grows the copies; they still go above their source.
TEST_F(DentwellTest, ANegativeChangeGrowsTheCopiesAboveTheSource) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 3), Set(kDentwellChangeXItem, -10),
                                      Set(kDentwellChangeYItem, -30)})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(h_.doc().layers[0]->art.front(), box);
  for (int j = 0; j < 3; ++j) ExpectAnchors(*copies[j], Scaled(kBoxPts, 1 + 0.1 * (j + 1), 1 + 0.3 * (j + 1), kBoxCentre));
}

// ---- Insets ------------------------------------------------------------------

struct InsetCase {
  const char* name;
  int32_t mode;
  double amount;
  int copies;
  std::vector<float> cycle;
  // Where anchor k of copy j lands; u(n) is the n-th draw of the run.
  std::function<Pt(int j, int k, const std::function<double(int)>& u)> expected;
};
void PrintTo(const InsetCase& c, std::ostream* os) { *os << c.name; }

class DentwellInsets : public DentwellTest, public ::testing::WithParamInterface<InsetCase> {};

// Copy j of the diamond with I = (j + 1) * amount; anchors nearer the centre
// than their inset cross to the other side.
TEST_P(DentwellInsets, MovesEachAnchorAsTheRuleSays) {
  const InsetCase& c = GetParam();
  host::Art* diamond = h_.addPath(kDiamond);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, c.copies)}, Inset(c.amount, c.mode)), c.cycle)),
            kNoError);
  const std::vector<host::Art*> copies = Copies({diamond});
  ASSERT_EQ(copies.size(), size_t(c.copies));
  const std::vector<float> cycle = c.cycle;
  const auto u = [&cycle](int n) { return double(cycle[size_t(n) % cycle.size()]); };
  for (int j = 0; j < c.copies; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    std::vector<Pt> expected;
    for (int k = 0; k < 4; ++k) expected.push_back(c.expected(j, k, u));
    ExpectAnchors(*copies[j], expected);
  }
}

// The rules that only choose how far anchor k of copy j moves in: t(j, k, I).
InsetCase Radial(const char* name, int32_t mode, int copies, std::function<double(int j, int k, double I)> t) {
  return InsetCase{name, mode, 3, copies, {}, [t](int j, int k, const std::function<double(int)>&) {
                     const double I = 3.0 * (j + 1);
                     return Along(kDiamondCentre, 20 - t(j, k, I), kDirections[k]);
                   }};
}

// The angle of anchor k from the centre, and the anchor at distance r and
// angle a.
double AngleOf(int k) { return std::atan2(kDirections[k].v, kDirections[k].h); }
Pt AtAngle(double r, double a) { return {200 + r * std::cos(a), 200 + r * std::sin(a)}; }

INSTANTIATE_TEST_SUITE_P(
    Rules, DentwellInsets,
    ::testing::Values(
        Radial("basic", kBasicPointsInset, 3, [](int, int, double I) { return I; }),
        Radial("alternate", kAlternatePtsInset, 3, [](int j, int, double I) { return j % 2 == 0 ? I : I / 2; }),
        // Every fifth copy is not inset; the fourth crosses the centre.
        Radial("five_by_five", kFiveByFive, 6, [](int j, int, double I) { return (j % 5) * I; }),
        Radial("alternate_points", kAlternatePoints, 2, [](int, int k, double I) { return k % 2 == 0 ? I : 0; }),
        Radial("points_increase", kPointsIncrease, 2, [](int, int k, double I) { return k * I; }),
        Radial("third_point", kThirdPoint, 2, [](int, int k, double I) { return k % 3 == 0 ? I : 0; }),
        Radial("double_or_half", kDoubleOrHalfPoint, 2, [](int, int k, double I) { return k % 2 == 0 ? 2 * I : I / 2; }),
        Radial("fourway", kFourway, 2, [](int, int k, double I) { return k % 4 == 3 ? I : 0; }),
        // One selected path: its place in the list is 0.
        Radial("alternate_points_path_shift", kAlternatePointsPathShift, 2,
               [](int, int k, double I) { return k % 2 == 0 ? I : 0; }),
        Radial("third_way", kThirdWay, 2, [](int, int k, double I) { return k % 3 == 2 ? I : 0.3 * I; }),
        // Mirrored top to bottom: y = cy - (D - I) sin A.
        InsetCase{"angle_change", kAngleChange, 3, 2, {},
                  [](int j, int k, const std::function<double(int)>&) {
                    const Pt d = kDirections[k];
                    return Along(kDiamondCentre, 20 - 3.0 * (j + 1), Pt{d.h, -d.v});
                  }},
        // Through the centre: both coordinates mirrored.
        InsetCase{"flip_around", kFlipAround, 3, 2, {},
                  [](int j, int k, const std::function<double(int)>&) {
                    return Along(kDiamondCentre, -(20 - 3.0 * (j + 1)), kDirections[k]);
                  }},
        // x moves in by u I, then y by a fresh u I.
        InsetCase{"random_below_entered", kInsetToRandom, 4, 2, {0.25f, 0.5f, 0.75f},
                  [](int j, int k, const std::function<double(int)>& u) {
                    const int n = 2 * (4 * j + k);
                    const double I = 4.0 * (j + 1), a = AngleOf(k);
                    return Pt{200 + (20 - u(n) * I) * std::cos(a), 200 + (20 - u(n + 1) * I) * std::sin(a)};
                  }},
        // The angle turns by u / 3 for x and a fresh u / 3 for y.
        InsetCase{"slight_randomised_radial", kSlightRandomisedRadial, 4, 2, {0.25f, 0.5f, 0.75f},
                  [](int j, int k, const std::function<double(int)>& u) {
                    const int n = 2 * (4 * j + k);
                    const double r = 20 - 4.0 * (j + 1), a = AngleOf(k);
                    return Pt{AtAngle(r, a + u(n) / 3).h, AtAngle(r, a + u(n + 1) / 3).v};
                  }},
        // As the slight radial on even copies, turned the other way on odd ones.
        InsetCase{"random_oid", kRandomOid, 4, 2, {0.25f, 0.5f, 0.75f},
                  [](int j, int k, const std::function<double(int)>& u) {
                    const int n = 2 * (4 * j + k);
                    const double r = 20 - 4.0 * (j + 1), a = AngleOf(k), s = j % 2 == 0 ? 1 : -1;
                    return Pt{AtAngle(r, a + s * u(n) / 3).h, AtAngle(r, a + s * u(n + 1) / 3).v};
                  }}),
    [](const ::testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

// " Alternate Points (Path Shift)" counts the path's place in the selection
// into the parity: the second selected path has its odd anchors inset. The
// series run from the last selected path to the first.
TEST_F(DentwellTest, PathShiftAlternatesWithThePathsPlaceInTheSelection) {
  host::Art* first = h_.addPath(kDiamond);
  std::vector<RealPoint> moved = kDiamond;
  for (RealPoint& p : moved) p.h += 100;
  host::Art* second = h_.addPath(moved);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, 1)}, Inset(5, kAlternatePointsPathShift)))),
            kNoError);
  const std::vector<host::Art*> copies = Copies({first, second});
  ASSERT_EQ(copies.size(), 2u);
  // The second path's copy was made first and lies above the first path's.
  std::vector<Pt> secondCopy, firstCopy;
  for (int k = 0; k < 4; ++k) {
    firstCopy.push_back(Along(kDiamondCentre, k % 2 == 0 ? 15 : 20, kDirections[k]));
    secondCopy.push_back(Along({300, 200}, k % 2 == 1 ? 15 : 20, kDirections[k]));
  }
  ExpectAnchors(*copies[0], secondCopy);
  ExpectAnchors(*copies[1], firstCopy);
}

// Each handle keeps its offset from its anchor; an inset leaves the scaling
// list without effect, though the list still draws its random numbers.
TEST_F(DentwellTest, HandlesFollowTheirAnchorsAndTheScalingListOnlyDraws) {
  host::Art* diamond = h_.addPath(kDiamond);
  // Handles along the diamond's sides, inside its box.
  const Pt along[4] = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}};
  for (int k = 0; k < 4; ++k) {
    PathSegment& s = diamond->segments[k];
    s.in = RealPoint{s.p.h - float(along[k].h), s.p.v - float(along[k].v)};
    s.out = RealPoint{s.p.h + float(along[k].h), s.p.v + float(along[k].v)};
    s.corner = 0;
  }
  // Random scaling draws 0.5 and 0.25 for the copy; the random inset then
  // draws 0.75 (x) and 0.5 (y) for anchor 0, and so on.
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, 1), Select(kDentwellScalingList, kRandomScaling),
                                           Set(kDentwellChangeXItem, 30), Set(kDentwellChangeYItem, 30)},
                                          Inset(8, kInsetToRandom)),
                                     {0.5f, 0.25f, 0.75f})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({diamond});
  ASSERT_EQ(copies.size(), 1u);
  const float cycle[3] = {0.5f, 0.25f, 0.75f};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("anchor " + std::to_string(k));
    const double ux = cycle[(2 + 2 * k) % 3], uy = cycle[(3 + 2 * k) % 3], a = AngleOf(k);
    const Pt p{200 + (20 - ux * 8) * std::cos(a), 200 + (20 - uy * 8) * std::sin(a)};
    const PathSegment& s = copies[0]->segments[k];
    EXPECT_NEAR(s.p.h, p.h, 2e-3);
    EXPECT_NEAR(s.p.v, p.v, 2e-3);
    EXPECT_NEAR(s.in.h, p.h - along[k].h, 2e-3);
    EXPECT_NEAR(s.in.v, p.v - along[k].v, 2e-3);
    EXPECT_NEAR(s.out.h, p.h + along[k].h, 2e-3);
    EXPECT_NEAR(s.out.v, p.v + along[k].v, 2e-3);
    EXPECT_EQ(s.corner, 0);
  }
}

// An outward inset (accumulated inset below 0) places each copy directly
// below its source; an inward one above. The source stays as it was.
TEST(DentwellCases, OutwardInsetsGoBelowTheSourceAndInwardOnesAbove) {
  for (double amount : {-2.0, 2.0}) {
    SCOPED_TRACE(amount);
    Harness h;
    host::LoadedPlugin& plugin = h.load("dentwell");
    host::Art* under = h.addPath(kBox, true, false);
    host::Art* diamond = h.addPath(kDiamond);
    host::Art* over = h.addPath(kBox, true, false);
    ASSERT_EQ(h.apply(plugin, {Check(kDentwellPreviewItem, false), Set(kDentwellCopiesItem, 2),
                               Click(kDentwellInsetButton), Set(kDentwellInsetItem, amount), Ok()}),
              kNoError);
    const std::vector<host::Art*>& art = h.doc().layers[0]->art;
    ASSERT_EQ(art.size(), 5u);
    if (amount < 0) {
      // Each copy directly below the source: the later copy nearer to it.
      EXPECT_EQ(art[0], under);
      EXPECT_EQ(art[3], diamond);
      EXPECT_EQ(art[4], over);
      ExpectAnchors(*art[1], {{200, 178}, {222, 200}, {200, 222}, {178, 200}});
      ExpectAnchors(*art[2], {{200, 176}, {224, 200}, {200, 224}, {176, 200}});
    } else {
      EXPECT_EQ(art[0], under);
      EXPECT_EQ(art[1], diamond);
      EXPECT_EQ(art[2], over);
      ExpectAnchors(*art[3], {{200, 182}, {218, 200}, {200, 218}, {182, 200}});
      ExpectAnchors(*art[4], {{200, 184}, {216, 200}, {200, 216}, {184, 200}});
    }
    ExpectAnchors(*diamond, {{200, 180}, {220, 200}, {200, 220}, {180, 200}}, 0);
  }
}

// New layers take the copy's paint order too: with an outward inset each is
// inserted below the others (the host's place for paint order 2 without a
// reference layer), while the copies themselves still go directly below
// their source, so those layers stay empty.
TEST_F(DentwellTest, OutwardInsetsInsertTheirLayersBelow) {
  host::Art* diamond = h_.addPath(kDiamond);
  host::Layer* first = h_.doc().layers[0];
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, 2), Set(kDentwellLayersItem, 1)},
                                          Inset(-2, kBasicPointsInset)))),
            kNoError);
  const std::vector<host::Layer*>& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[2], first);
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(layers[l]->title, " Dentwell");
    EXPECT_TRUE(layers[l]->art.empty());
  }
  ASSERT_EQ(first->art.size(), 3u);
  EXPECT_EQ(first->art[2], diamond);
}

// ---- Shift, turns and the flip -------------------------------------------------

// Copy j moves by (j + 1) shifts; with an inset the anchors move first and
// the copy is then carried by the shift.
TEST_F(DentwellTest, CopiesMoveByTheAccumulatedShift) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 3), Set(kDentwellShiftXItem, 5),
                                      Set(kDentwellShiftYItem, -3)})),
            kNoError);
  std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    const double s = 1 - 0.03 * (j + 1);
    ExpectAnchors(*copies[j], Scaled(kBoxPts, s, s, kBoxCentre, 5.0 * (j + 1), -3.0 * (j + 1)));
  }

  host::Art* diamond = h_.addPath(kDiamond);
  box->selected = false;
  for (host::Art* copy : copies) copy->selected = false;
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, 2)}, Inset(4, kBasicPointsInset)))), kNoError);
  copies = Copies({box, diamond, copies[0], copies[1], copies[2]});
  ASSERT_EQ(copies.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    std::vector<Pt> expected;
    for (int k = 0; k < 4; ++k) {
      const Pt p = Along(kDiamondCentre, 20 - 4.0 * (j + 1), kDirections[k]);
      expected.push_back({p.h + 5.0 * (j + 1), p.v - 3.0 * (j + 1)});
    }
    ExpectAnchors(*copies[j], expected);
  }
}

struct TurnCase {
  const char* name;
  std::vector<Step> steps;
  Pt pivot;  // of the second selected path's copies
  bool turns;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class DentwellTurns : public DentwellTest, public ::testing::WithParamInterface<TurnCase> {};

// Copy j turns by (j + 1) tenths of the entered angle about the pivot the
// list gives. Two boxes are selected; the second one's copies are checked.
TEST_P(DentwellTurns, TurnAboutThePivotOfTheList) {
  const TurnCase& c = GetParam();
  host::Art* first = h_.addPath({{300, 300}, {340, 300}, {340, 320}, {300, 320}});  // centre (320, 310)
  host::Art* box = h_.addPath(kBox);
  std::vector<Step> steps = {Set(kDentwellCopiesItem, 2), Set(kDentwellChangeXItem, 0),
                             Set(kDentwellChangeYItem, 0), Set(kDentwellAngleItem, 50)};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  ASSERT_EQ(h_.apply(*plugin_, Quiet(steps)), kNoError);
  const std::vector<host::Art*> copies = Copies({first, box});
  ASSERT_EQ(copies.size(), 4u);
  // The second box's series is made first.
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    ExpectAnchors(*copies[j], c.turns ? Turned(kBoxPts, Rad(5.0 * (j + 1)), c.pivot) : kBoxPts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pivots, DentwellTurns,
    ::testing::Values(TurnCase{"own_centre", {}, kBoxCentre, true},
                      TurnCase{"entered_path_number",
                               {Select(kDentwellRotateList, kDentwellAroundPathNumber), Set(kDentwellPathItem, 1)},
                               {320, 310},
                               true},
                      // Beyond the selection: the first selected path.
                      TurnCase{"path_number_beyond_the_selection",
                               {Select(kDentwellRotateList, kDentwellAroundPathNumber), Set(kDentwellPathItem, 9)},
                               {320, 310},
                               true},
                      TurnCase{"entered_point",
                               {Select(kDentwellRotateList, kDentwellAroundEntered), Set(kDentwellCentreXItem, 0),
                                Set(kDentwellCentreYItem, 400)},
                               {0, 400},
                               true},
                      TurnCase{"ignored", {Select(kDentwellRotateList, kDentwellIgnoreRotate)}, {}, false}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// The path number counts the selection as the host lists it, members of a
// selected compound path included (a parent before its members): number 2
// is the compound path's first member, though the member itself is copied
// only through its parent.
TEST_F(DentwellTest, ThePathNumberCountsTheMembersOfACompoundPath) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<RealPoint> shapes[2] = {{{300, 300}, {340, 300}, {340, 320}, {300, 320}},
                                            {{400, 400}, {420, 400}, {420, 420}, {400, 420}}};
  for (const std::vector<RealPoint>& shape : shapes) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (RealPoint p : shape) member->segments.push_back(PathSegment{p, p, p, 1});
    member->closed = true;
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 1), Set(kDentwellChangeXItem, 0),
                                      Set(kDentwellChangeYItem, 0), Set(kDentwellAngleItem, 50),
                                      Select(kDentwellRotateList, kDentwellAroundPathNumber),
                                      Set(kDentwellPathItem, 2)})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({compound->members()[0], compound->members()[1], box});
  // The box's copy, then the compound path's two members.
  ASSERT_EQ(copies.size(), 3u);
  ExpectAnchors(*copies[0], Turned(kBoxPts, Rad(5), {320, 310}));
  ExpectAnchors(*copies[1], Turned({{300, 300}, {340, 300}, {340, 320}, {300, 320}}, Rad(5), {320, 310}));
}

// "&Random" draws the preview again with fresh numbers.
TEST_F(DentwellTest, RandomPreviewsAgainWithNewDraws) {
  host::Art* box = h_.addPath(kBox);
  std::vector<double> widths;
  const auto width = [&](host::Dialog&) {
    const std::vector<host::Art*> copies = Copies({box});
    ASSERT_EQ(copies.size(), 1u);
    widths.push_back(copies[0]->segments[1].p.h - copies[0]->segments[0].p.h);
  };
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kDentwellCopiesItem, 1), Set(kDentwellChangeXItem, 20),
                                        Select(kDentwellScalingList, kRandomScaling), Inspect([&](host::Dialog&) {
                                          ASSERT_TRUE(h_.scriptRandom({0.5f, 0.0f, 0.25f, 0.0f}));
                                        }),
                                        Click(kDentwellRandomItem), Inspect(width), Click(kDentwellRandomItem),
                                        Inspect(width)}),
            kNoError);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_NEAR(widths[0], 20 * (1 - 0.5 * 0.2), 2e-3);
  EXPECT_NEAR(widths[1], 20 * (1 - 0.25 * 0.2), 2e-3);
}

// With the flip and no angle, copies 0, 2, 4 turn a quarter counter-clockwise
// about their own centre and the others not at all; the flip comes before the
// turn, which then goes about the flipped copy's centre.
TEST_F(DentwellTest, AlternateFlipTurnsEveryOtherCopyAQuarter) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 4), Set(kDentwellChangeXItem, 0),
                                      Set(kDentwellChangeYItem, 0), Check(kDentwellFlipItem, true)})),
            kNoError);
  std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 4u);
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE("copy " + std::to_string(j));
    ExpectAnchors(*copies[j], j % 2 == 0 ? Turned(kBoxPts, Rad(90), kBoxCentre) : kBoxPts);
  }

  // Entered pivot with the flip: flipped about its own centre, then turned
  // about the entered point.
  for (host::Art* art : h_.paths()) art->selected = false;
  host::Art* again = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 1), Set(kDentwellAngleItem, 50),
                                      Select(kDentwellRotateList, kDentwellAroundEntered),
                                      Set(kDentwellCentreXItem, 0), Set(kDentwellCentreYItem, 0)})),
            kNoError);
  std::vector<const host::Art*> old(copies.begin(), copies.end());
  old.push_back(box);
  old.push_back(again);
  copies = Copies(old);
  ASSERT_EQ(copies.size(), 1u);
  ExpectAnchors(*copies[0], Turned(Turned(kBoxPts, Rad(90), kBoxCentre), Rad(5), {0, 0}));
}

// ---- The series ----------------------------------------------------------------

struct SkipCase {
  const char* name;
  int skip, create, copies;
  std::vector<int> made;  // the j of each copy made
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class DentwellSkips : public DentwellTest, public ::testing::WithParamInterface<SkipCase> {};

// Left-out copies leave gaps in the progression: a made copy j is scaled by
// 1 - 0.03 (j + 1) whatever was left out before it.
TEST_P(DentwellSkips, LeftOutCopiesStillAdvanceTheScale) {
  const SkipCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, c.copies), Set(kDentwellSkipItem, c.skip),
                                      Set(kDentwellCreateItem, c.create)})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), c.made.size());
  for (size_t m = 0; m < c.made.size(); ++m) {
    const double s = 1 - 0.03 * (c.made[m] + 1);
    ExpectAnchors(*copies[m], Scaled(kBoxPts, s, s, kBoxCentre));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DentwellSkips,
    ::testing::Values(SkipCase{"skip_1_create_1", 1, 1, 6, {0, 2, 4}},
                      SkipCase{"skip_2_create_3", 2, 3, 10, {0, 1, 2, 5, 6, 7}},
                      SkipCase{"skip_0_makes_all", 0, 4, 5, {0, 1, 2, 3, 4}},
                      // The create counter goes below 0 at once and never
                      // reaches 0 again: nothing is left out.
                      SkipCase{"create_0_never_skips", 5, 0, 6, {0, 1, 2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// Layers of 3: copies 0 and 1 stay where new art goes, copy 2 starts a new
// layer " Dentwell" above all, followed by 3 and 4; copy 5 starts the next.
// The count starts again for the next selected path.
TEST_F(DentwellTest, NewLayersComeOneCopyEarly) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath(kDiamond);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 7), Set(kDentwellLayersItem, 3)})), kNoError);
  const std::vector<host::Layer*>& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 5u);
  for (size_t l = 1; l < layers.size(); ++l) EXPECT_EQ(layers[l]->title, " Dentwell");
  // The second path first: 2 copies on the first layer, 3 and 2 on new ones.
  ASSERT_EQ(layers[0]->art.size(), 4u);
  EXPECT_EQ(layers[0]->art[0], first);
  EXPECT_EQ(layers[0]->art[1], second);
  ASSERT_EQ(layers[1]->art.size(), 3u);
  ASSERT_EQ(layers[2]->art.size(), 2u + 2u);  // then the first path's copies 0 and 1
  ASSERT_EQ(layers[3]->art.size(), 3u);
  ASSERT_EQ(layers[4]->art.size(), 2u);
  const double s = 1 - 0.03 * 3;  // copy 2 of the first path opens layer 3
  ExpectAnchors(*layers[3]->art[0], Scaled(kBoxPts, s, s, kBoxCentre));
  EXPECT_EQ(h_.doc().currentLayer(), layers[4]);
}

// One copy a layer: even the first copy gets a layer of its own.
TEST_F(DentwellTest, OneCopyALayerGivesEveryCopyItsOwnLayer) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 3), Set(kDentwellLayersItem, 1)})), kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 4u);
  for (size_t l = 1; l < 4; ++l) {
    EXPECT_EQ(h_.doc().layers[l]->title, " Dentwell");
    EXPECT_EQ(h_.doc().layers[l]->art.size(), 1u);
  }
}

// A compound path: without an inset the whole copy scales about the centre
// of all its members; with one, each member is inset about its own centre.
// Each copy member is coloured once.
TEST_F(DentwellTest, CompoundPathsScaleWholeAndInsetMemberByMember) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<RealPoint> shapes[2] = {kDiamond, {{280, 180}, {300, 200}, {280, 220}, {260, 200}}};
  for (const std::vector<RealPoint>& shape : shapes) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (RealPoint p : shape) member->segments.push_back(PathSegment{p, p, p, 1});
    member->closed = true;
    member->editStyle()->fillPaint = 1;
    member->editStyle()->fill = Grey(0.5f);
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();

  // The members' box runs from 180 to 300: centre (240, 200).
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 1), Set(kDentwellChangeXItem, 30),
                                      Set(kDentwellChangeYItem, 30), Click(kDentwellFillStrokeItem),
                                      Check(kFillCheck, true), Select(kFillList, kBasicGradient),
                                      Set(kFillGrey, 10), Ok()})),
            kNoError);
  std::vector<host::Art*> made = Copies({compound->members()[0], compound->members()[1]});
  ASSERT_EQ(made.size(), 2u);
  // Scaled to 70 % about (240, 200).
  ExpectAnchors(*made[0], {{212, 186}, {226, 200}, {212, 214}, {198, 200}});
  ExpectAnchors(*made[1], {{268, 186}, {282, 200}, {268, 214}, {254, 200}});
  for (const host::Art* m : made) EXPECT_FLOAT_EQ(m->style().fill.data.grey, 0.6f);
  for (const host::Art* m : compound->members()) EXPECT_FLOAT_EQ(m->style().fill.data.grey, 0.5f);

  for (host::Art* art : made) art->selected = false;
  made[0]->parent->selected = false;
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Set(kDentwellCopiesItem, 1), Click(kDentwellFillStrokeItem),
                                           Check(kFillCheck, false), Ok()},
                                          Inset(5, kBasicPointsInset)))),
            kNoError);
  std::vector<host::Art*> inset = Copies({compound->members()[0], compound->members()[1], made[0], made[1]});
  ASSERT_EQ(inset.size(), 2u);
  ExpectAnchors(*inset[0], {{200, 185}, {215, 200}, {200, 215}, {185, 200}});
  ExpectAnchors(*inset[1], {{280, 185}, {295, 200}, {280, 215}, {265, 200}});
}

// ---- Colour --------------------------------------------------------------------

// The engine takes each copy fresh from the source: " Basic Gradient" gives
// every copy the same colour, " Gradient Based On Copies" (j + 1) steps, and
// " Averaged - To Target" heads for the average fill of the selection.
TEST(DentwellCases, CopiesAreColouredFromTheSourceNotFromTheCopyBefore) {
  struct ColourCase {
    const char* name;
    int32_t mode;
    std::vector<double> greys;
  };
  const ColourCase cases[] = {
      {"basic", kBasicGradient, {0.3, 0.3, 0.3}},
      {"on_copies", kGradientOnCopies, {0.3, 0.4, 0.5}},
      // The two selected paths average 0.4: x - (j + 1)(x - 0.4) / 3.
      {"averaged", kAveragedToTarget, {0.2 + 0.2 / 3, 0.2 + 0.4 / 3, 0.4}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("dentwell");
    host::Art* box = h.addPath(kBox);
    box->editStyle()->fillPaint = 1;
    box->editStyle()->fill = Grey(0.2f);
    host::Art* other = h.addPath(kDiamond);
    other->editStyle()->fillPaint = 1;
    other->editStyle()->fill = Grey(0.6f);
    ASSERT_EQ(h.apply(plugin, {Check(kDentwellPreviewItem, false), Set(kDentwellCopiesItem, 3),
                               Click(kDentwellFillStrokeItem), Check(kFillCheck, true), Select(kFillList, c.mode),
                               Set(kFillGrey, 10), Ok()}),
              kNoError);
    // The diamond's series first, then the box's.
    const std::vector<host::Art*> paths = h.paths();
    ASSERT_EQ(paths.size(), 8u);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(paths[5 + j]->style().fill.data.grey, c.greys[j], 1e-6) << j;
    EXPECT_FLOAT_EQ(box->style().fill.data.grey, 0.2f);
  }
}

// Per copy: the scale draws (x, then y), then the engine's; a left-out copy
// still draws for its scale and nothing else. (The inset's draws come
// between the two: HandlesFollowTheirAnchorsAndTheScalingListOnlyDraws.)
TEST_F(DentwellTest, RandomDrawsFollowTheCopiesInOrder) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Grey(0.9f);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kDentwellCopiesItem, 3), Select(kDentwellScalingList, kRandomScaling),
                                      Set(kDentwellChangeXItem, 10), Set(kDentwellChangeYItem, 10),
                                      Set(kDentwellSkipItem, 1), Set(kDentwellCreateItem, 1),
                                      Click(kDentwellFillStrokeItem), Check(kFillCheck, true),
                                      Select(kFillList, kTotallyRandom), Ok()},
                                     {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 2u);
  // Copy 0: scale 0.1, 0.2, fill 0.3. Copy 1 (left out): scale 0.4, 0.5.
  // Copy 2: scale 0.6, 0.7, fill 0.8.
  ExpectAnchors(*copies[0], Scaled(kBoxPts, 1 - 0.01, 1 - 0.02, kBoxCentre));
  EXPECT_FLOAT_EQ(copies[0]->style().fill.data.grey, 0.3f);
  ExpectAnchors(*copies[1], Scaled(kBoxPts, 1 - 0.01 - 0.04 - 0.06, 1 - 0.02 - 0.05 - 0.07, kBoxCentre));
  EXPECT_FLOAT_EQ(copies[1]->style().fill.data.grey, 0.8f);
}

// ---- Preview, Go and the dialogs ---------------------------------------------

// Go keeps the accepted preview: its copies deselected and the source
// selected again. A Go sent alone makes the copies anew, selected like their
// source.
TEST_F(DentwellTest, GoKeepsTheAcceptedPreviewAndARepeatBuildsAnew) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kDentwellCopiesItem, 2)}), kNoError);
  EXPECT_EQ(block()->previewCurrent, 1);
  std::vector<host::Art*> previewed = Copies({box});
  ASSERT_EQ(previewed.size(), 2u);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(block()->previewCurrent, 0);
  EXPECT_EQ(Copies({box}), previewed);
  for (const host::Art* copy : previewed) EXPECT_FALSE(copy->selected);
  EXPECT_TRUE(box->selected);

  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> all = Copies({box});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all[2]->selected);
  EXPECT_TRUE(all[3]->selected);
}

// The Points Inset Options sub-dialog: changing only its list previews at
// once; every change stores the values and its place; OK keeps them, and the
// main dialog's Cancel takes everything back.
TEST_F(DentwellTest, TheInsetSubDialogPreviewsAndRemembersItsPlaceOnEveryChange) {
  host::Art* diamond = h_.addPath(kDiamond);
  const IntRect place{300, 200, 700, 380};
  std::vector<Pt> afterAmount, afterList;
  std::vector<Step> steps = {Set(kDentwellCopiesItem, 1), Click(kDentwellInsetButton), Move(place),
                             Set(kDentwellInsetItem, 4), Inspect([&](host::Dialog& d) {
                               EXPECT_EQ(d.item(kDentwellInsetSlider)->number().value(), 4);
                               for (const PathSegment& s : Copies({diamond})[0]->segments)
                                 afterAmount.push_back({s.p.h, s.p.v});
                             }),
                             Select(kDentwellInsetList, kPointsIncrease), Inspect([&](host::Dialog&) {
                               for (const PathSegment& s : Copies({diamond})[0]->segments)
                                 afterList.push_back({s.p.h, s.p.v});
                             }),
                             Ok()};
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ASSERT_EQ(afterAmount.size(), 4u);
  ASSERT_EQ(afterList.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Pt basic = Along(kDiamondCentre, 16, kDirections[k]), increase = Along(kDiamondCentre, 20 - 4.0 * k, kDirections[k]);
    EXPECT_NEAR(afterAmount[k].h, basic.h, 2e-3);
    EXPECT_NEAR(afterAmount[k].v, basic.v, 2e-3);
    EXPECT_NEAR(afterList[k].h, increase.h, 2e-3);
    EXPECT_NEAR(afterList[k].v, increase.v, 2e-3);
  }
  EXPECT_EQ(block()->insetAmount, 4.0f);
  EXPECT_EQ(block()->insetMode, kPointsIncrease);
  EXPECT_EQ(block()->insetBoundsSaved, 1);
  EXPECT_EQ(std::memcmp(&block()->insetDialogBounds, &place, sizeof place), 0);

  IntRect shown{};
  double amount = 0;
  int32_t mode = -1;
  const std::vector<uint8_t> kept(h_.block<uint8_t>(*plugin_), h_.block<uint8_t>(*plugin_) + sizeof(DentwellParameters));
  ASSERT_EQ(h_.getParameters(*plugin_, {Click(kDentwellInsetButton), Inspect([&](host::Dialog& d) {
                                          shown = d.bounds();
                                          amount = d.item(kDentwellInsetItem)->number().value();
                                          mode = d.item(kDentwellInsetList)->list()->selected()->id;
                                        }),
                                        Set(kDentwellInsetItem, -7), Ok()},
                             true),
            kCancelError);
  EXPECT_EQ(std::memcmp(&shown, &place, sizeof place), 0);
  EXPECT_EQ(amount, 4);
  EXPECT_EQ(mode, kPointsIncrease);
  const std::vector<uint8_t> after(h_.block<uint8_t>(*plugin_), h_.block<uint8_t>(*plugin_) + sizeof(DentwellParameters));
  EXPECT_EQ(after, kept);
}

// Reset writes every value back (the fill/stroke settings and the inset
// included), shows them, focuses "Copies" and previews the defaults; the
// remembered places stay.
TEST_F(DentwellTest, ResetRestoresEveryValueAndPreviewsTheDefaults) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
  const std::vector<uint8_t> defaults(h_.block<uint8_t>(*plugin_),
                                      h_.block<uint8_t>(*plugin_) + offsetof(DentwellParameters, finalRun));
  const IntRect place{10, 20, 500, 400};
  bool focused = false;
  double copiesShown = 0, sliderShown = 0, changeShown = 0;
  int32_t centreShown = -1;
  size_t previewed = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, Join(Join({Move(place), Set(kDentwellCopiesItem, 4),
                                                  Set(kDentwellChangeXItem, -20),
                                                  Select(kDentwellRotateList, kDentwellIgnoreRotate),
                                                  Set(kDentwellLayersItem, 2), Check(kDentwellFlipItem, true),
                                                  Click(kDentwellFillStrokeItem), Check(kFillCheck, true), Ok()},
                                                 Inset(6, kFourway)),
                                            {Click(kDentwellResetItem), Inspect([&](host::Dialog& d) {
                                               focused = d.focused == d.item(kDentwellCopiesItem);
                                               copiesShown = d.item(kDentwellCopiesItem)->number().value();
                                               sliderShown = d.item(kDentwellCopiesSlider)->number().value();
                                               changeShown = d.item(kDentwellChangeXItem)->number().value();
                                               centreShown = d.item(kDentwellRotateList)->list()->selected()->id;
                                               previewed = Copies({box}).size();
                                             })})),
            kNoError);
  EXPECT_TRUE(focused);
  EXPECT_EQ(copiesShown, 10);
  EXPECT_EQ(sliderShown, 10);
  EXPECT_EQ(changeShown, 3);
  EXPECT_EQ(centreShown, kDentwellAroundOwnCentre);
  EXPECT_EQ(previewed, 10u);
  const std::vector<uint8_t> now(h_.block<uint8_t>(*plugin_),
                                 h_.block<uint8_t>(*plugin_) + offsetof(DentwellParameters, finalRun));
  EXPECT_EQ(now, defaults);
  EXPECT_EQ(block()->mainBoundsSaved, 1);
  EXPECT_EQ(std::memcmp(&block()->mainDialogBounds, &place, sizeof place), 0);
}

TEST_F(DentwellTest, TheDialogsCarryTheirTitlesAndLists) {
  h_.addPath(kBox);
  std::string mainTitle, insetTitle;
  std::vector<std::string> scaling, centres, insets, fills;
  const auto texts = [](host::Dialog& d, int32_t item) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < d.item(item)->list()->size(); ++k) out.push_back(d.item(item)->list()->at(k)->text);
    return out;
  };
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                                          mainTitle = d.tmpl().title;
                                          scaling = texts(d, kDentwellScalingList);
                                          centres = texts(d, kDentwellRotateList);
                                        }),
                                        Click(kDentwellInsetButton), Inspect([&](host::Dialog& d) {
                                          insetTitle = d.tmpl().title;
                                          insets = texts(d, kDentwellInsetList);
                                        }),
                                        Ok(), Click(kDentwellFillStrokeItem),
                                        Inspect([&](host::Dialog& d) { fills = texts(d, kFillList); }), Ok()},
                             true),
            kCancelError);
  EXPECT_EQ(mainTitle, "Corvane Dentwell Plug-in");
  EXPECT_EQ(insetTitle, "Points Inset Options");
  EXPECT_EQ(scaling, (std::vector<std::string>{" Even Scaling", " Accumulative Scaling", " Half Scaled", " Draggggg",
                                               " Increase Change By 1%", " Maximum Scale 50% Original",
                                               " Random Scaling"}));
  EXPECT_EQ(centres, (std::vector<std::string>{" Rotate Around Path's Centre", " Rotate Around Entered Path Number",
                                               " Rotate Around Entered (x,y)", " Ignore Rotate settings"}));
  ASSERT_EQ(insets.size(), 15u);
  EXPECT_EQ(insets[0], " Basic Points Inset");
  EXPECT_EQ(insets[4], " Inset To Random < Entered");
  EXPECT_EQ(insets[7], " Random-oid");
  EXPECT_EQ(insets[13], " Alternate Points (Path Shift)");
  EXPECT_EQ(insets[14], " Third Way");
  ASSERT_EQ(fills.size(), 15u);
  EXPECT_EQ(fills.back(), " Averaged - To Target");
}

// ---- Failures ------------------------------------------------------------------

// An error ends the run with that error; the copies made before it stay.
TEST(DentwellCases, AFailingOperationEndsTheRunAndKeepsWhatWasMade) {
  struct FailureCase {
    const char* operation;
    double inset;
    int32_t layers;
    size_t copies;  // copies in the document afterwards
  };
  const FailureCase cases[] = {
      {"GetArtBounds", 0, 0, 0},  // the source's box, before any copy
      {"DuplicateArt", 0, 0, 0},
      {"TransformArt", 0, 0, 1},
      {"SetSegments", 3, 0, 1},
      {"InsertLayer", 0, 3, 2},
      {"SetLayerTitle", 0, 3, 2},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("dentwell");
    h.addPath(kBox);
    ASSERT_EQ(h.getParameters(plugin, {Check(kDentwellPreviewItem, false), Set(kDentwellCopiesItem, 5),
                                       Set(kDentwellLayersItem, c.layers), Click(kDentwellInsetButton),
                                       Set(kDentwellInsetItem, c.inset), Ok()}),
              kNoError);
    h.session().failures.failOperation(c.operation, kBadParameterError);
    EXPECT_EQ(h.go(plugin), kBadParameterError);
    h.session().failures.clear();
    EXPECT_EQ(h.paths().size(), 1 + c.copies);
  }
}

// A path on a locked layer cannot be copied: Go ends with 'SEGM' and its
// message, and nothing is added.
TEST(DentwellCases, ALockedLayerEndsGoWithItsMessage) {
  Harness h;
  host::LoadedPlugin& plugin = h.load("dentwell");
  h.addPath(kBox);
  h.doc().currentLayer()->locked = true;
  EXPECT_EQ(h.apply(plugin), kLockedLayerError);
  EXPECT_EQ(h.paths().size(), 1u);
  EXPECT_EQ(h.block<DentwellParameters>(plugin)->previewCurrent, 0);
  ASSERT_EQ(h.shownErrors().size(), 1u);
  EXPECT_EQ(h.shownErrors()[0].first, "The filter cannot complete because a layer is locked or invisible.");
  EXPECT_EQ(h.shownErrors()[0].second, "SEGM");
}

}  // namespace
}  // namespace corvane::testing
