// Tierspin through PluginMain, and with it the layer series core that
// Tiergrow and Tiershift link: the contribution accumulator, the two copy
// loops with their layers, "Use Original", compound art, the centres and
// post points of the rotation, the random draw order, preview kept on Go,
// and the Fill/Stroke Options sub-dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugins/tierspin/tierspin.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
const std::vector<Pt> kBoxPts = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};

double Rad(double degrees) { return degrees * M_PI / 180.0; }

// Turned by `angle` radians about p, then p carried to q.
std::vector<Pt> Turned(const std::vector<Pt>& points, double angle, Pt p, Pt q) {
  std::vector<Pt> out;
  for (Pt a : points) {
    const double x = a.h - p.h, y = a.v - p.v;
    out.push_back({q.h + x * std::cos(angle) - y * std::sin(angle),
                   q.v + x * std::sin(angle) + y * std::cos(angle)});
  }
  return out;
}

std::vector<Pt> Moved(const std::vector<Pt>& points, double dx, double dy) {
  return Turned(points, 0, {0, 0}, {dx, dy});
}

void ExpectAnchors(const host::Art& art, const std::vector<Pt>& expected, double tolerance = 2e-3) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, tolerance);
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, tolerance);
  }
}

class TierspinTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("tierspin"); }

  TierspinParameters* block() { return h_.block<TierspinParameters>(*plugin_); }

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

  // Steps that switch the preview off, then the given ones, then install
  // the random cycle, so that only the run of Go draws from it.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kTierPreviewItem, false)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty()) {
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    }
    return all;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// With the defaults, copy k is the box turned by 10(k + 1) degrees about its
// bottom centre (110, 100), which is then carried 50 points along that
// angle and by (100, 100); each copy gets a new current layer " Tierspin".
TEST_F(TierspinTest, DefaultsTurnEachCopyAboutTheBottomCentreOntoItsOwnLayer) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 7u);
  ASSERT_EQ(h_.doc().layers.size(), 8u);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const double a = Rad(10.0 * (k + 1));
    ExpectAnchors(*copies[k], Turned(kBoxPts, a, {110, 100},
                                     {110 + 50 * std::cos(a) + 100, 100 + 50 * std::sin(a) + 100}));
    EXPECT_EQ(copies[k]->layer, h_.doc().layers[k + 1]);
    EXPECT_EQ(h_.doc().layers[k + 1]->title, " Tierspin");
    EXPECT_FALSE(copies[k]->selected);
  }
  EXPECT_EQ(h_.doc().currentLayer(), h_.doc().layers.back());
  ExpectAnchors(*box, kBoxPts, 0);
}

// The accumulator's rules, seen through "Radius Options" (entry = mode):
// with no angle and the centre at the shifts (0, 0), copy k moves right by
// the accumulated radius.
struct ContributionCase {
  const char* name;
  int32_t mode;
  double v;
  std::vector<float> cycle;
  std::vector<double> expected;  // one per copy
};

void PrintTo(const ContributionCase& c, std::ostream* os) { *os << c.name; }

class TierspinContribution : public TierspinTest,
                             public ::testing::WithParamInterface<ContributionCase> {};

TEST_P(TierspinContribution, AccumulatesTheRadiusCopyByCopy) {
  const ContributionCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  const int n = static_cast<int>(c.expected.size());
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinCopiesItem, n), Set(kTierspinAngleItem, 0),
                                      Set(kTierspinRadiusItem, c.v),
                                      Select(kTierspinRadiusList, c.mode),
                                      Select(kTierspinCentreList, 2), Select(kTierspinShiftXList, 0),
                                      Select(kTierspinShiftYList, 0), Select(kTierspinLayerList, 2)},
                                     c.cycle)),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), c.expected.size());
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], Moved(kBoxPts, c.expected[k], 0));
  }
  EXPECT_EQ(h_.doc().layers.size(), 1u) << "no layers with \" No Layers\"";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TierspinContribution,
    ::testing::Values(
        ContributionCase{"ignore", 0, 7, {}, {0, 0, 0}},
        ContributionCase{"single_shot", 1, 7, {}, {7, 7, 7}},
        ContributionCase{"uniform", 2, 7, {}, {7, 14, 21}},
        ContributionCase{"decreasing", 3, 12, {}, {12, 18, 22}},
        ContributionCase{"increasing", 4, 2, {}, {2, 6, 12}},
        ContributionCase{"slow_start", 5, 12, {}, {3, 7, 13}},
        ContributionCase{"slow_down", 6, 1, {}, {4, 7, 9}},
        ContributionCase{"skip_a_beat", 7, 10, {}, {10, 10, 20, 20}},
        ContributionCase{"random_translation", 8, 10, {0.25f, 0.5f}, {2.5, 7.5, 10}},
        ContributionCase{"rapid", 9, 3, {}, {9, 18, 27}},
        ContributionCase{"random_up_to_entered", 10, 10, {0.25f, 0.75f}, {2.5, 7.5, 2.5}},
        // The sign is drawn first: 0.75 gives +, 0.25 gives -.
        ContributionCase{"random_either_way", 11, 10, {0.75f, 0.5f, 0.25f, 0.5f}, {5, -5, 5}},
        ContributionCase{"limits", 12, 1, {}, {1, 2, 3, 4, 5, 6, 5, 6, 5}},
        ContributionCase{"either_way", 13, 10, {0.75f, 0.25f}, {10, 0, 10}},
        ContributionCase{"doubled", 14, 5, {}, {10, 15, 25}}),
    [](const ::testing::TestParamInfo<ContributionCase>& info) { return std::string(info.param.name); });

// The rotation centres whose angle, centre or post point follow rules of
// their own. Angle 10 " Uniform", radius and shifts off unless a case says.
struct CentreCase {
  const char* name;
  std::vector<Step> steps;
  int n;
  std::function<std::vector<Pt>(int k)> expected;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class TierspinCentres : public TierspinTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(TierspinCentres, PlaceEachCopyAsTheOptionSays) {
  const CentreCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  std::vector<Step> steps = {Set(kTierspinCopiesItem, c.n), Select(kTierspinRadiusList, 0),
                             Select(kTierspinShiftXList, 0), Select(kTierspinShiftYList, 0),
                             Select(kTierspinLayerList, 2)};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  ASSERT_EQ(h_.apply(*plugin_, Quiet(steps)), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), size_t(c.n));
  for (int k = 0; k < c.n; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], c.expected(k));
  }
}

const Pt kCentre{110, 105};
const Pt kBottom{110, 100};

INSTANTIATE_TEST_SUITE_P(
    Options, TierspinCentres,
    ::testing::Values(
        // 7 div 2 = 3: copies 0-2 turn by +theta, copies 3-6 by -theta.
        CentreCase{"flipback", {Select(kTierspinCentreList, 3)}, 7,
                   [](int k) {
                     const double a = Rad(10.0 * (k + 1)) * (k + 1 > 3 ? -1 : 1);
                     return Turned(kBoxPts, a, kBottom, kBottom);
                   }},
        CentreCase{"full_circle_ends_where_it_began",
                   {Select(kTierspinCentreList, 4), Select(kTierspinAngleList, 2)}, 8,
                   [](int k) { return Turned(kBoxPts, Rad(45.0 * (k + 1)), kCentre, kCentre); }},
        // Odd copies add 28.64789 to the angle in radians, and the radius
        // offset follows that angle.
        CentreCase{"alternate_flip_adds_its_constant_in_radians",
                   {Select(kTierspinCentreList, 13), Select(kTierspinRadiusList, 1),
                    Set(kTierspinRadiusItem, 30), Select(kTierspinShiftXList, 1),
                    Set(kTierspinShiftXItem, 40), Select(kTierspinShiftYList, 1),
                    Set(kTierspinShiftYItem, 60)},
                   3,
                   [](int k) {
                     double a = Rad(10.0 * (k + 1));
                     if (k % 2 == 1) a += 28.64789;
                     return Turned(kBoxPts, a, {40, 60},
                                   {40 + 30 * std::cos(a), 60 + 30 * std::sin(a)});
                   }},
        // Fewer than four copies: the worm's post point is never worked out,
        // so every copy only turns about its own centre.
        CentreCase{"worm_with_three_copies_turns_in_place",
                   {Select(kTierspinCentreList, 8), Select(kTierspinRadiusList, 1),
                    Select(kTierspinShiftXList, 1)},
                   3, [](int k) { return Turned(kBoxPts, Rad(10.0 * (k + 1)), kCentre, kCentre); }},
        CentreCase{"splitter_with_three_copies_turns_in_place",
                   {Select(kTierspinCentreList, 9), Select(kTierspinRadiusList, 1)}, 3,
                   [](int k) { return Turned(kBoxPts, Rad(10.0 * (k + 1)), kCentre, kCentre); }},
        // Six copies, q = 1: copy k < 5 is pushed (k + 1) times the radius
        // offset; copy 5 keeps copy 4's post point with its own angle.
        CentreCase{"split_radius_keeps_the_last_post_point",
                   {Select(kTierspinCentreList, 6), Select(kTierspinRadiusList, 1),
                    Set(kTierspinRadiusItem, 20)},
                   6,
                   [](int k) {
                     const double a4 = Rad(50);
                     const Pt q4 = {110 + 5 * 20 * std::cos(a4), 105 + 5 * 20 * std::sin(a4)};
                     const double a = Rad(10.0 * (k + 1));
                     if (k == 5) return Turned(kBoxPts, a, kCentre, q4);
                     return Turned(kBoxPts, a, kCentre,
                                   {110 + (k + 1) * 20 * std::cos(a), 105 + (k + 1) * 20 * std::sin(a)});
                   }},
        CentreCase{"document_centre",
                   {Select(kTierspinCentreList, 5), Select(kTierspinShiftXList, 1),
                    Set(kTierspinShiftXItem, 5)},
                   2,
                   [](int k) {
                     return Turned(kBoxPts, Rad(10.0 * (k + 1)), {306, 396}, {311, 396});
                   }}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

// Random draws come in order: the accumulators' first (angle, radius,
// shifts), then the two of " Rotate Randomised " for the centre.
TEST_F(TierspinTest, RandomCentreDrawsAfterTheAccumulators) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinCopiesItem, 2), Select(kTierspinCentreList, 12),
                                      Select(kTierspinRadiusList, 8), Set(kTierspinRadiusItem, 40),
                                      Select(kTierspinShiftXList, 0), Select(kTierspinShiftYList, 0),
                                      Select(kTierspinLayerList, 2)},
                                     {0.5f, 0.25f, 0.75f, 0.25f, 0.5f, 0.5f})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 2u);
  // Copy 0: radius 0.5 * 40 = 20; centre (0.25 W, 0.75 H) = (153, 594).
  double a = Rad(10);
  ExpectAnchors(*copies[0], Turned(kBoxPts, a, {153, 594},
                                   {153 + 20 * std::cos(a), 594 + 20 * std::sin(a)}));
  // Copy 1: radius 20 + 0.25 * 40 = 30; centre (0.5 W, 0.5 H) = (306, 396).
  a = Rad(20);
  ExpectAnchors(*copies[1], Turned(kBoxPts, a, {306, 396},
                                   {306 + 30 * std::cos(a), 396 + 30 * std::sin(a)}));
}

// Without "Use Original" each copy is made from the one before, so the
// turns add up: 10, 10 + 20, 10 + 20 + 30 degrees about the copies' centre
// (which stays at the box's centre).
TEST_F(TierspinTest, WithoutUseOriginalEachCopyTurnsThePreviousOne) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinCopiesItem, 3), Select(kTierspinCentreList, 4),
                                      Select(kTierspinRadiusList, 0), Select(kTierspinShiftXList, 0),
                                      Select(kTierspinShiftYList, 0), Select(kTierspinLayerList, 2),
                                      Check(kTierspinUseOriginalItem, false)})),
            kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 3u);
  const double totals[] = {10, 30, 60};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], Turned(kBoxPts, Rad(totals[k]), kCentre, kCentre));
  }
}

// " Layer Each Path" with three copies a layer: the first two copies stay on
// the layer that was current, the next three go to a first new layer, the
// last two to a second; the second path's first two copies join the last
// layer made for the first (the list is worked from its last entry).
TEST_F(TierspinTest, LayersTakeTheirCountOfCopies) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath({{300, 300}, {320, 300}, {320, 310}});
  host::Layer* start = h_.doc().currentLayer();
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinLayersItem, 3)})), kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 5u);
  auto layerOf = [&](host::Art* original, int k) {
    std::vector<host::Art*> mine;
    for (host::Art* art : Copies({first, second}))
      if (art->segments.size() == original->segments.size()) mine.push_back(art);
    return mine.at(k)->layer;
  };
  const std::vector<host::Layer*>& L = h_.doc().layers;
  const host::Layer* expectSecond[] = {start, start, L[1], L[1], L[1], L[2], L[2]};
  const host::Layer* expectFirst[] = {L[2], L[2], L[3], L[3], L[3], L[4], L[4]};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    EXPECT_EQ(layerOf(second, k), expectSecond[k]);
    EXPECT_EQ(layerOf(first, k), expectFirst[k]);
  }
  for (size_t i = 1; i < L.size(); ++i) EXPECT_EQ(L[i]->title, " Tierspin");
}

// " All Paths/Layer": copy k of every path shares layer k, whatever "Use
// Original" says (every copy is made from its path).
TEST_F(TierspinTest, AllPathsPerLayerPutsCopyKOfEveryPathOnLayerK) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath({{300, 300}, {320, 300}, {320, 310}});
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinCopiesItem, 3), Select(kTierspinLayerList, 1),
                                      Select(kTierspinCentreList, 4), Select(kTierspinRadiusList, 0),
                                      Select(kTierspinShiftXList, 0), Select(kTierspinShiftYList, 0),
                                      Check(kTierspinUseOriginalItem, false)})),
            kNoError);
  const std::vector<host::Layer*>& L = h_.doc().layers;
  ASSERT_EQ(L.size(), 4u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("layer " + std::to_string(k + 1));
    ASSERT_EQ(L[k + 1]->art.size(), 2u);
    EXPECT_EQ(L[k + 1]->title, " Tierspin");
    // The later path in the list is copied first.
    EXPECT_EQ(L[k + 1]->art[0]->segments.size(), 3u);
    ExpectAnchors(*L[k + 1]->art[1], Turned(kBoxPts, Rad(10.0 * (k + 1)), kCentre, kCentre));
  }
  ExpectAnchors(*first, kBoxPts, 0);
  ASSERT_EQ(second->segments.size(), 3u);
  EXPECT_EQ(second->segments[0].p.h, 300.0f);
}

// A compound path selected with its members makes one series of compound
// copies, every member turned with it.
TEST_F(TierspinTest, ACompoundPathMakesOneSeries) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<std::vector<RealPoint>> shapes = {kBox, {{104, 102}, {108, 102}, {108, 106}}};
  for (const auto& shape : shapes) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (const RealPoint& p : shape) member->segments.push_back(PathSegment{p, p, p, 1});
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
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kTierspinCopiesItem, 2), Select(kTierspinLayerList, 2),
                                      Select(kTierspinCentreList, 4), Select(kTierspinRadiusList, 0),
                                      Select(kTierspinShiftXList, 0), Select(kTierspinShiftYList, 0)})),
            kNoError);
  ASSERT_EQ(layer->art.size(), 3u) << "the compound path and two compound copies";
  for (int k = 0; k < 2; ++k) {
    const host::Art* copy = layer->art[k + 1];
    ASSERT_EQ(copy->type, host::ArtType::Compound);
    ASSERT_EQ(copy->members().size(), 2u);
    ExpectAnchors(*copy->members()[0], Turned(kBoxPts, Rad(10.0 * (k + 1)), kCentre, kCentre));
  }
}

// A random preview accepted with OK is the result: Go adds nothing and
// draws nothing; a later Go alone builds a new series with new draws.
TEST_F(TierspinTest, GoKeepsTheAcceptedPreview) {
  host::Art* box = h_.addPath(kBox);
  std::vector<std::vector<Pt>> previewed;
  ASSERT_EQ(h_.apply(*plugin_, {Set(kTierspinCopiesItem, 3), Select(kTierspinCentreList, 12),
                                Select(kTierspinLayerList, 2), Click(kTierRandomItem),
                                Inspect([&](host::Dialog&) {
                                  for (host::Art* art : Copies({box})) {
                                    std::vector<Pt> pts;
                                    for (const PathSegment& s : art->segments) pts.push_back({s.p.h, s.p.v});
                                    previewed.push_back(pts);
                                  }
                                })}),
            kNoError);
  ASSERT_EQ(previewed.size(), 3u);
  std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 3u);
  for (int k = 0; k < 3; ++k) ExpectAnchors(*copies[k], previewed[k], 0);
  EXPECT_EQ(block()->previewCurrent, 0);

  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  copies = Copies({box});
  ASSERT_EQ(copies.size(), 6u);
  EXPECT_NE(copies[3]->segments[0].p.h, copies[0]->segments[0].p.h);
}

// The Fill/Stroke Options sub-dialog stores into the block's own places and
// redraws the preview; the series is then coloured copy by copy.
TEST_F(TierspinTest, FillStrokeOptionsStoreAndColourTheCopies) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill.kind = kGreyColour;
  box->editStyle()->fill.data.grey = 0.0f;
  ASSERT_EQ(h_.apply(*plugin_, {Set(kTierspinCopiesItem, 2), Select(kTierspinLayerList, 2),
                                Click(kTierFillStrokeItem), Check(11, true), Select(37, 1),
                                Set(19, 10), Ok()}),
            kNoError);
  EXPECT_EQ(block()->fillOn, 1);
  EXPECT_EQ(block()->fillMode, 1);
  EXPECT_EQ(block()->fillValues[7], 10.0f);
  EXPECT_EQ(block()->fillBoundsSaved, 1);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 2u);
  // " Gradient On Copies": grey 0 plus (k + 1) times 10 %.
  EXPECT_FLOAT_EQ(copies[0]->style().fill.data.grey, 0.1f);
  EXPECT_FLOAT_EQ(copies[1]->style().fill.data.grey, 0.2f);
  EXPECT_EQ(box->style().fill.data.grey, 0.0f);
}

// Cancel after previews leaves the document as it was.
TEST_F(TierspinTest, CancelRemovesThePreviewedCopies) {
  host::Art* box = h_.addPath(kBox);
  size_t during = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTierspinCopiesItem, 4),
                                         Inspect([&](host::Dialog&) { during = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(during, 5u);
  EXPECT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(h_.doc().layers.size(), 1u);
  EXPECT_TRUE(box->selected);
}

}  // namespace
}  // namespace corvane::testing
