// Tiergrow through PluginMain: the scale rules, the swapped entries of the
// Shift (y) list, the scaling points (pre- and post-points, the walking
// point), the random draw order and the layers " Tiergrow". The series
// core itself is pinned by tierspin_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugins/tiergrow/tiergrow.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
const std::vector<Pt> kBoxPts = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};

// Scaled by (gx, gy) about a, then a carried to b.
std::vector<Pt> Scaled(const std::vector<Pt>& points, double gx, double gy, Pt a, Pt b) {
  std::vector<Pt> out;
  for (Pt p : points) out.push_back({b.h + gx * (p.h - a.h), b.v + gy * (p.v - a.v)});
  return out;
}
std::vector<Pt> Scaled(const std::vector<Pt>& points, double gx, double gy, Pt a) {
  return Scaled(points, gx, gy, a, a);
}

void ExpectAnchors(const host::Art& art, const std::vector<Pt>& expected, double tolerance = 2e-3) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, tolerance);
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, tolerance);
  }
}

const Pt kCentre{110, 105};

class TiergrowTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("tiergrow"); }

  std::vector<host::Art*> Copies(const host::Art* original) {
    std::vector<host::Art*> out;
    for (host::Art* art : h_.paths())
      if (art != original) out.push_back(art);
    return out;
  }

  // The preview off first and the random cycle last, so that only Go draws.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kTierPreviewItem, false), Select(kTiergrowLayerList, 2)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty())
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    return all;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// Defaults: copy k is the box scaled by 0.96^(k + 1) about its centre, each
// copy on a new current layer " Tiergrow".
TEST_F(TiergrowTest, DefaultsScaleEachCopyAboutItsCentreOntoItsOwnLayer) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  const std::vector<host::Art*> copies = Copies(box);
  ASSERT_EQ(copies.size(), 7u);
  ASSERT_EQ(h_.doc().layers.size(), 8u);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const double g = std::pow(0.96, k + 1);
    ExpectAnchors(*copies[k], Scaled(kBoxPts, g, g, kCentre));
    EXPECT_EQ(copies[k]->layer, h_.doc().layers[k + 1]);
    EXPECT_EQ(h_.doc().layers[k + 1]->title, " Tiergrow");
  }
  EXPECT_EQ(h_.doc().currentLayer(), h_.doc().layers.back());
}

// Without "Use Original" each copy scales the previous one again by the
// accumulated factor: 0.96^((k + 1)(k + 2) / 2) in all.
TEST_F(TiergrowTest, WithoutUseOriginalTheFactorsCompound) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiergrowCopiesItem, 4), Check(kTiergrowUseOriginalItem, false)})),
            kNoError);
  const std::vector<host::Art*> copies = Copies(box);
  ASSERT_EQ(copies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const double g = std::pow(0.96, (k + 1) * (k + 2) / 2.0);
    ExpectAnchors(*copies[k], Scaled(kBoxPts, g, g, kCentre));
  }
}

struct ScaleCase {
  const char* name;
  int32_t rule;
  double percent;
  std::vector<float> cycle;
  std::vector<double> expected;  // gx of each copy
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class TiergrowScale : public TiergrowTest, public ::testing::WithParamInterface<ScaleCase> {};

// The Scale (x) rules; Scale (y) stays at 1 (" Scale Fixed Rate" of 100 %).
TEST_P(TiergrowScale, ScalesEachCopyByTheRulesFactor) {
  const ScaleCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  const int n = static_cast<int>(c.expected.size());
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiergrowCopiesItem, n), Set(kTiergrowScaleXItem, c.percent),
                                      Select(kTiergrowScaleXList, c.rule), Set(kTiergrowScaleYItem, 100),
                                      Select(kTiergrowScaleYList, 1)},
                                     c.cycle)),
            kNoError);
  const std::vector<host::Art*> copies = Copies(box);
  ASSERT_EQ(copies.size(), size_t(n));
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], Scaled(kBoxPts, c.expected[k], 1, kCentre));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TiergrowScale,
    ::testing::Values(
        ScaleCase{"default", 0, 50, {}, {0.5, 0.25, 0.125}},
        ScaleCase{"fixed_rate", 1, 50, {}, {0.5, 0.5, 0.5}},
        ScaleCase{"accelerating", 2, 50, {}, {0.5, 0.125, 0.125 / 6}},
        ScaleCase{"direction_reversal", 3, 50, {}, {2.0 / 3, 5.0 / 9, 5.0 / 9}},
        // Odd copies are not scaled; the next even copy starts again at v.
        ScaleCase{"skip_a_beat", 4, 50, {}, {0.5, 1.0, 0.5}},
        ScaleCase{"random", 5, 50, {0.5f, 0.25f}, {0.25, 0.125, 0.25}},
        ScaleCase{"rapid", 6, 50, {}, {0.25, 0.0625, 0.015625}},
        ScaleCase{"jumps", 7, 50, {}, {1.0 / 3, 1.0 / 27, 1.0 / 2187}},
        ScaleCase{"total_random", 8, 50, {0.25f, 0.5f}, {0.5, 1.0, 0.5}},
        ScaleCase{"threshold", 9, 150, {}, {1.5, 2.25, 3.375, 5.0625, 7.59375, 7.5, 11.25, 7.5}},
        ScaleCase{"either_way", 10, 50, {0.75f, 0.25f}, {1.5, 1.0, 1.5}},
        ScaleCase{"doubled_alternate", 11, 50, {}, {1.0, 0.5, 0.5}},
        ScaleCase{"addition", 12, 50, {}, {1.5, 2.0, 2.5}},
        ScaleCase{"subtraction", 13, 25, {}, {0.75, 0.5, 0.25}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// Scaling points. Scales are 50 % " Scale (x) Fixed Rate" both ways, so
// copy k is P + 0.5 (x - P) (or, with a pre- and a post-point, B + 0.5 (x - A)).
struct PointCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<float> cycle;
  int n;
  std::function<std::vector<Pt>(int k)> expected;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class TiergrowPoints : public TiergrowTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(TiergrowPoints, ScaleAboutThePointTheOptionGives) {
  const PointCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  std::vector<Step> steps = {Set(kTiergrowCopiesItem, c.n), Set(kTiergrowScaleXItem, 50),
                             Select(kTiergrowScaleXList, 1), Set(kTiergrowScaleYItem, 50),
                             Select(kTiergrowScaleYList, 1)};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  ASSERT_EQ(h_.apply(*plugin_, Quiet(steps, c.cycle)), kNoError);
  const std::vector<host::Art*> copies = Copies(box);
  ASSERT_EQ(copies.size(), size_t(c.n));
  for (int k = 0; k < c.n; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], c.expected(k));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, TiergrowPoints,
    ::testing::Values(
        // Shift (y) entry 10 uses mode 11 (sign drawn first, then the
        // amount) while Shift (x) entry 10 is mode 10: the lists' entries
        // 10 and 11 are swapped in the y list only.
        PointCase{"shift_y_entries_10_and_11_swapped",
                  {Select(kTiergrowScalingList, 14), Set(kTiergrowShiftXItem, 40),
                   Select(kTiergrowShiftXList, 10), Set(kTiergrowShiftYItem, 40),
                   Select(kTiergrowShiftYList, 10)},
                  {0.5f, 0.25f, 0.75f},
                  1,
                  [](int) { return Scaled(kBoxPts, 0.5, 0.5, {20, -30}); }},
        PointCase{"shift_y_entry_11_is_mode_10",
                  {Select(kTiergrowScalingList, 14), Set(kTiergrowShiftYItem, 40),
                   Select(kTiergrowShiftYList, 11), Select(kTiergrowShiftXList, 0)},
                  {0.25f},
                  1,
                  [](int) { return Scaled(kBoxPts, 0.5, 0.5, {0, 10}); }},
        // The copy is scaled about its centre, which then lands on the shifts.
        PointCase{"pile_on_top",
                  {Select(kTiergrowScalingList, 7), Set(kTiergrowShiftXItem, 30),
                   Select(kTiergrowShiftXList, 1), Set(kTiergrowShiftYItem, 40),
                   Select(kTiergrowShiftYList, 1)},
                  {},
                  2,
                  [](int) { return Scaled(kBoxPts, 0.5, 0.5, kCentre, {30, 40}); }},
        PointCase{"document_left_side",
                  {Select(kTiergrowScalingList, 9), Set(kTiergrowShiftXItem, 30),
                   Select(kTiergrowShiftXList, 1)},
                  {},
                  1,
                  [](int) { return Scaled(kBoxPts, 0.5, 0.5, {0, 396}, {30, 396}); }},
        PointCase{"document_right_corner", {Select(kTiergrowScalingList, 10)}, {}, 1,
                  [](int) { return Scaled(kBoxPts, 0.5, 0.5, {612, 792}); }},
        // The point starts at the selection's centre and walks 10 points
        // right with every copy.
        PointCase{"selected_paths_centre_walks",
                  {Select(kTiergrowScalingList, 15), Set(kTiergrowShiftXItem, 10),
                   Select(kTiergrowShiftXList, 1), Select(kTiergrowShiftYList, 0)},
                  {},
                  3,
                  [](int k) { return Scaled(kBoxPts, 0.5, 0.5, {110.0 + 10 * (k + 1), 105}); }},
        PointCase{"splitter3_mirrors_by_quarter",
                  {Select(kTiergrowScalingList, 20), Select(kTiergrowShiftXList, 0),
                   Select(kTiergrowShiftYList, 0)},
                  {},
                  4,
                  [](int k) {
                    const double sx = (k == 1 || k == 3) ? -1 : 1, sy = (k >= 2) ? -1 : 1;
                    return Scaled(kBoxPts, 0.5, 0.5, {sx * 110, sy * 105});
                  }},
        PointCase{"bend",
                  {Select(kTiergrowScalingList, 17), Select(kTiergrowShiftXList, 0),
                   Select(kTiergrowShiftYList, 0)},
                  {},
                  2,
                  [](int k) {
                    const double d = (k == 0) ? 500 : -250;
                    return Scaled(kBoxPts, 0.5, 0.5, {110.0 + 100 * k, 105 + d});
                  }}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// Draw order: the scale rules' draws, then the point's two (r1 for x first).
TEST_F(TiergrowTest, RandomPointDrawsAfterTheScales) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiergrowCopiesItem, 1), Set(kTiergrowScaleXItem, 50),
                                      Select(kTiergrowScaleXList, 5), Select(kTiergrowScalingList, 3)},
                                     {0.5f, 0.25f, 0.75f})),
            kNoError);
  const std::vector<host::Art*> copies = Copies(box);
  ASSERT_EQ(copies.size(), 1u);
  // gx = 0.5 * 0.5; gy = 0.96; P = (110 + 25, 105 + 75).
  ExpectAnchors(*copies[0], Scaled(kBoxPts, 0.25, 0.96, {135, 180}));
}

// The Fill/Stroke Options dialog of Tiergrow is resource 16150 and stores
// into the block's own places.
TEST_F(TiergrowTest, FillStrokeOptionsOpenFromTheirOwnResource) {
  h_.addPath(kBox);
  int32_t opened = 0;
  ASSERT_EQ(h_.apply(*plugin_, {Click(kTierFillStrokeItem),
                                Inspect([&](host::Dialog& d) { opened = d.resourceId(); }),
                                Check(29, true), Set(30, 2.5)}),
            kNoError);
  EXPECT_EQ(opened, 16150);
  const TiergrowParameters* b = h_.block<TiergrowParameters>(*plugin_);
  EXPECT_EQ(b->weightOn, 1);
  EXPECT_EQ(b->weight, 2.5f);
}

}  // namespace
}  // namespace corvane::testing
