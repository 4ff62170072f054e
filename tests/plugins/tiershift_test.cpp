// Tiershift through PluginMain: the offset accumulator's variants, the
// movement patterns (including the move " Lined" keeps, and its defined
// start), the object index patterns, the random draw order and the layers
// " Tiershift". The series core itself is pinned by tierspin_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugins/tiershift/tiershift.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};

// How far a copy lies from the path it was made from (first anchors).
Pt MoveOf(const host::Art& copy, const host::Art& from) {
  return {copy.segments[0].p.h - from.segments[0].p.h, copy.segments[0].p.v - from.segments[0].p.v};
}

class TiershiftTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("tiershift"); }

  std::vector<host::Art*> Copies(std::vector<const host::Art*> originals) {
    std::vector<host::Art*> out;
    for (host::Art* art : h_.paths()) {
      bool original = false;
      for (const host::Art* o : originals) original = original || o == art;
      if (!original) out.push_back(art);
    }
    return out;
  }

  // " No Layers", the preview off first and the random cycle last, so that
  // only Go draws.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kTierPreviewItem, false), Select(kTiershiftLayerList, 2)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty())
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    return all;
  }

  void ExpectMoves(const host::Art* box, const std::vector<Pt>& expected, double tolerance = 2e-3) {
    const std::vector<host::Art*> copies = Copies({box});
    ASSERT_EQ(copies.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE("copy " + std::to_string(k));
      const Pt m = MoveOf(*copies[k], *box);
      EXPECT_NEAR(m.h, expected[k].h, tolerance);
      EXPECT_NEAR(m.v, expected[k].v, tolerance);
      // A pure move: the shape is kept.
      EXPECT_NEAR(copies[k]->segments[2].p.h - copies[k]->segments[0].p.h, 20, 1e-3);
    }
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// Defaults: copy k of every path moves by (10(k + 1), 10(k + 1)); copies
// with the same k share one new layer " Tiershift".
TEST_F(TiershiftTest, DefaultsMoveCopyKOfEveryPathOntoLayerK) {
  host::Art* a = h_.addPath(kBox);
  host::Art* b = h_.addPath({{300, 300}, {320, 300}, {320, 310}, {300, 310}});
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  const std::vector<host::Layer*>& L = h_.doc().layers;
  ASSERT_EQ(L.size(), 8u);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    EXPECT_EQ(L[k + 1]->title, " Tiershift");
    ASSERT_EQ(L[k + 1]->art.size(), 2u);
    const double d = 10.0 * (k + 1);
    // The later path of the list is copied first.
    EXPECT_NEAR(MoveOf(*L[k + 1]->art[0], *b).h, d, 1e-3);
    EXPECT_NEAR(MoveOf(*L[k + 1]->art[1], *a).h, d, 1e-3);
    EXPECT_NEAR(MoveOf(*L[k + 1]->art[1], *a).v, d, 1e-3);
  }
  EXPECT_EQ(h_.doc().currentLayer(), L.back());
}

struct MoveCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<float> cycle;
  std::vector<Pt> expected;  // the move of each copy
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class TiershiftMoves : public TiershiftTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TiershiftMoves, MoveEachCopyAsTheVariantAndPatternSay) {
  const MoveCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  std::vector<Step> steps = {Set(kTiershiftCopiesItem, double(c.expected.size()))};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  ASSERT_EQ(h_.apply(*plugin_, Quiet(steps, c.cycle)), kNoError);
  ExpectMoves(box, c.expected);
}

Step Variant(int32_t id) { return Select(kTiershiftVariantList, id); }
Step Pattern(int32_t id) { return Select(kTiershiftPatternList, id); }
Step ShiftX(double v) { return Set(kTiershiftShiftXItem, v); }
Step ShiftY(double v) { return Set(kTiershiftShiftYItem, v); }

const double kRoot200 = std::sqrt(200.0);

INSTANTIATE_TEST_SUITE_P(
    Variants, TiershiftMoves,
    ::testing::Values(
        MoveCase{"use_entered", {Variant(1)}, {}, {{10, 10}, {10, 10}}},
        MoveCase{"decreasing", {Variant(2), ShiftX(12)}, {}, {{12, 10}, {18, 15}, {22, 55.0 / 3}}},
        MoveCase{"skip_a_beat", {Variant(6)}, {}, {{10, 10}, {10, 10}, {20, 20}}},
        // y draws first.
        MoveCase{"random_translation", {Variant(7)}, {0.5f, 0.25f}, {{2.5, 5}, {5, 10}}},
        MoveCase{"total_random", {Variant(9)}, {0.5f, 0.25f}, {{2.5, 5}, {2.5, 5}}},
        // One draw, both from "Shift (y)".
        MoveCase{"total_random_constrained", {Variant(10), ShiftX(40)}, {0.5f}, {{5, 5}}},
        MoveCase{"threshold",
                 {Variant(11), ShiftX(1), ShiftY(1)},
                 {},
                 {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {5, 5}, {6, 6}, {5, 5}}},
        MoveCase{"bounce_back", {Variant(12), ShiftX(200), ShiftY(0)}, {},
                 {{200, 0}, {400, 0}, {600, 0}, {800, 0}, {600, 0}}},
        MoveCase{"drunken_path", {Variant(13)}, {0.75f, 0.25f}, {{10, -10}, {20, -20}}},
        MoveCase{"strange_route", {Variant(14)}, {}, {{10, 10}, {kRoot200 + 20, kRoot200 + 20}}},
        MoveCase{"distance_and_angle", {Variant(15), ShiftY(90)}, {}, {{0, 10}, {0, 20}}},
        MoveCase{"uniform_x_entered_y", {Variant(16)}, {}, {{10, 10}, {20, 10}}},
        MoveCase{"entered_x_uniform_y", {Variant(17)}, {}, {{10, 10}, {10, 20}}},
        MoveCase{"increase_5", {Variant(18), ShiftY(0)}, {},
                 {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {70, 0}, {90, 0}}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

double Cos(double degrees) { return std::cos(degrees * M_PI / 180.0); }
double Sin(double degrees) { return std::sin(degrees * M_PI / 180.0); }
const double kGamma = 19.09859;

INSTANTIATE_TEST_SUITE_P(
    Patterns, TiershiftMoves,
    ::testing::Values(
        MoveCase{"zigzag", {Pattern(3)}, {}, {{0, 0}, {20, 20}, {60, 0}}},
        MoveCase{"outward_cross", {Pattern(4)}, {}, {{10, 10}, {-20, 20}, {-30, -30}, {40, -40}}},
        MoveCase{"pyramid", {Pattern(5)}, {}, {{0, 0}, {200, 20}}},
        MoveCase{"up_down", {Pattern(11)}, {},
                 {{0, 0}, {20, 20}, {75, 30}, {140, -40}, {250, -50}}},
        // The copy's centre lands on (0.5 W, 0.25 H) = (306, 198).
        MoveCase{"random_throughout_document", {Pattern(12)}, {0.5f, 0.25f}, {{196, 93}}},
        MoveCase{"mission_orbit",
                 {Pattern(13)},
                 {},
                 {{10, 10}, {-20, 20}, {-30, -30}, {40, -40}, {Cos(576) * 50, Sin(288) * 50}}},
        // Fewer than four copies: no move is ever worked out, so each copy
        // stays on its path.
        MoveCase{"lined_with_three_copies_stays", {Pattern(17)}, {}, {{0, 0}, {0, 0}, {0, 0}}},
        // Nine copies, q = 2: the last copy keeps copy 7's move.
        MoveCase{"lined_keeps_the_last_move",
                 {Pattern(17)},
                 {},
                 {{10, 0}, {20, 0}, {30, 10}, {40, 10}, {50, 20}, {60, 20}, {70, 30}, {80, 30}, {80, 30}}},
        // The constant angle is in radians.
        MoveCase{"triangled",
                 {Pattern(21), Variant(1)},
                 {},
                 {{std::cos(kGamma) * 10, std::sin(kGamma) * 10}, {std::cos(kGamma) * 10, std::sin(kGamma) * 10}}},
        // The copies approach (300, 400); the last one's centre reaches it.
        MoveCase{"define_centre",
                 {Pattern(22), Variant(1), ShiftX(150), ShiftY(-150)},
                 {},
                 {{40 / 4.0, -255 / 4.0}, {40 / 2.0, -255 / 2.0}, {30, -255 * 3 / 4.0}, {40, -255}}},
        MoveCase{"alternate_directions", {Pattern(26)}, {}, {{10, 10}, {-20, -20}, {30, 30}}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Draw order: the accumulator's draws (y first), then the pattern's two.
TEST_F(TiershiftTest, RandomPatternDrawsAfterTheAccumulator) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiershiftCopiesItem, 1), Variant(7), Pattern(12)},
                                     {0.5f, 0.25f, 0.75f, 0.125f})),
            kNoError);
  ExpectMoves(box, {{0.75 * 612 - 110, 0.125 * 792 - 105}});
}

// " Bounce Back" reverses the working shift for the rest of the run: the
// second object's series (the list is worked from its last entry) starts
// in the reversed direction.
TEST_F(TiershiftTest, BounceBackReversalHoldsForTheNextObject) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath({{300, 300}, {320, 300}, {320, 310}});
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiershiftCopiesItem, 5), Variant(12), ShiftX(200), ShiftY(0)})),
            kNoError);
  std::vector<host::Art*> ofFirst, ofSecond;
  for (host::Art* art : Copies({first, second}))
    (art->segments.size() == 4 ? ofFirst : ofSecond).push_back(art);
  ASSERT_EQ(ofFirst.size(), 5u);
  ASSERT_EQ(ofSecond.size(), 5u);
  const double secondMoves[] = {200, 400, 600, 800, 600};
  const double firstMoves[] = {-200, 0, 200, 400, 600};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(MoveOf(*ofSecond[k], *second).h, secondMoves[k], 1e-3) << k;
    EXPECT_NEAR(MoveOf(*ofFirst[k], *first).h, firstMoves[k], 1e-3) << k;
  }
}

// " Path Alternate" follows the object's place in the list, not the copy.
TEST_F(TiershiftTest, PathAlternateFollowsTheObjectsPlaceInTheList) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath({{300, 300}, {320, 300}, {320, 310}});
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTiershiftCopiesItem, 2), Pattern(25)})), kNoError);
  for (host::Art* art : Copies({first, second})) {
    const bool ofFirst = art->segments.size() == 4;
    const Pt m = MoveOf(*art, ofFirst ? *first : *second);
    EXPECT_EQ(m.h > 0, ofFirst) << "entry 0 moves forwards, entry 1 backwards";
    EXPECT_NEAR(std::fabs(m.h), std::fabs(m.v), 1e-3);
  }
}

}  // namespace
}  // namespace corvane::testing
