// Replicor through PluginMain: the grid of heads and their stacks, the
// accumulators and where each one restarts, both skip/create patterns,
// passes with their colour factor, layers, the rotation centres with the
// random addition, the variants, compound paths, the order of the random
// draws, and the dialogs: the sub-dialogs closing on their own OK items,
// Reset, preview and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugins/replicor/replicor.h"
#include "support/colours.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};

double Rad(double degrees) { return degrees * M_PI / 180.0; }

// The box of width w and height h centred on (cx, cy), turned by `angle`
// radians about that centre, anchors in kBox's order.
std::vector<Pt> BoxAt(double cx, double cy, double w = 20, double h = 10, double angle = 0) {
  const Pt corners[] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  std::vector<Pt> out;
  for (Pt c : corners) {
    out.push_back({cx + c.h * std::cos(angle) - c.v * std::sin(angle),
                   cy + c.h * std::sin(angle) + c.v * std::cos(angle)});
  }
  return out;
}

// Points turned by `angle` radians about p.
std::vector<Pt> TurnedAbout(const std::vector<Pt>& points, double angle, Pt p) {
  std::vector<Pt> out;
  for (Pt a : points) {
    const double x = a.h - p.h, y = a.v - p.v;
    out.push_back({p.h + x * std::cos(angle) - y * std::sin(angle),
                   p.v + x * std::sin(angle) + y * std::cos(angle)});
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

double WidthOf(const host::Art& art) {
  double l = 1e9, r = -1e9;
  for (const PathSegment& s : art.segments) {
    l = std::min<double>(l, s.p.h);
    r = std::max<double>(r, s.p.h);
  }
  return r - l;
}

class ReplicorTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("replicor"); }

  ReplicorParameters* block() { return h_.block<ReplicorParameters>(*plugin_); }

  // Steps that switch the preview off, then the given ones, then install
  // the random cycle, so that only the run of Go draws from it.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kRepPreviewItem, false)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty()) {
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    }
    return all;
  }

  // The grid size first, then the rest.
  std::vector<Step> Grid(int columns, int copies, std::vector<Step> more = {}) {
    std::vector<Step> steps = {Set(kRepHCopiesItem, columns), Set(kRepVCopiesItem, copies)};
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  }

  // Opens a sub-dialog, sets its values and closes it with its own OK.
  static std::vector<Step> InSub(int32_t button, std::vector<Step> steps, int32_t ok) {
    std::vector<Step> all = {Click(button)};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back(Click(ok));
    return all;
  }

  static std::vector<Step> Join(std::vector<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// Tables whose every case runs on a harness of its own: the fixture's own
// harness stays without the library, which one process loads once at a time.
class ReplicorCases : public ReplicorTest {
 protected:
  void SetUp() override {}
};

// ---- The grid ----------------------------------------------------------

// The defaults: five columns of five at 50 points, the first head on the
// original's place, every copy the same size as the original, the original
// gone, no layer made. Heads are made column by column, each followed by
// its stack.
TEST_F(ReplicorTest, DefaultsMakeAFiveByFiveGridInPlaceOfTheOriginal) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  EXPECT_FALSE(box->alive);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 25u);
  for (int j = 0; j < 5; ++j) {
    for (int k = -1; k < 4; ++k) {
      SCOPED_TRACE("column " + std::to_string(j) + " copy " + std::to_string(k));
      ExpectAnchors(*copies[j * 5 + k + 1], BoxAt(110 + 50 * j, 105 + 50 * (k + 1)));
    }
  }
  EXPECT_EQ(h_.doc().layers.size(), 1u);
}

TEST_F(ReplicorTest, OneByOneMakesOneCopyOverTheOriginalAndKeepsItWhenAsked) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Grid(1, 1, {Check(kRepDeleteOriginalItem, false)}))),
            kNoError);
  ASSERT_TRUE(box->alive);
  const std::vector<host::Art*> paths = h_.paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], box);
  ExpectAnchors(*paths[1], BoxAt(110, 105));
}

// Changes accumulate along both directions: the heads shrink from the
// first one on, the stack of each head shrinks from the head's size, and
// the slants shift the heads up and the stack sideways.
TEST_F(ReplicorTest, ChangesAndSlantsAccumulateAlongBothDirections) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Grid(3, 3, {Set(kRepHChangeXItem, 10), Set(kRepHChangeYItem, 20),
                                                 Set(kRepVChangeXItem, 50), Set(kRepVChangeYItem, -10),
                                                 Set(kRepHSlantItem, 7), Set(kRepVSlantItem, 4),
                                                 Set(kRepVIntervalItem, 30),
                                                 Set(kRepHIntervalItem, 60)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 9u);
  for (int j = 0; j < 3; ++j) {
    const double hw = 20 * std::pow(0.9, j + 1), hh = 10 * std::pow(0.8, j + 1);
    for (int k = -1; k < 2; ++k) {
      SCOPED_TRACE("column " + std::to_string(j) + " copy " + std::to_string(k));
      const double w = hw * std::pow(0.5, k + 1), h = hh * std::pow(1.1, k + 1);
      ExpectAnchors(*copies[j * 3 + k + 1],
                    BoxAt(110 + 60 * j + 4 * (k + 1), 105 + 7 * j + 30 * (k + 1), w, h));
    }
  }
}

// "Scale Around Group 'Centre'": each copy is scaled about the selection's
// centre moved with it, so a copy of one selected box lands where the box
// scaled about its own centre would, and with two boxes each shrinks
// towards the middle of both.
TEST_F(ReplicorTest, ScalingAroundTheGroupCentreUsesTheMovedSelectionCentre) {
  h_.addPath(kBox);
  h_.addPath({{200, 100}, {220, 100}, {220, 110}, {200, 110}});  // centre (210, 105)
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Grid(2, 1, {Set(kRepHChangeXItem, 50),
                                                 Check(kRepGroupCentreItem, true)}))),
            kNoError);
  // The selection's centre is (160, 105); column j moves it to (160 + 50j, 105).
  // The upper box is worked first.
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 4u);
  const double scales[] = {0.5, 0.25};
  for (int j = 0; j < 2; ++j) {
    const double g = 160 + 50 * j, s = scales[j];
    ExpectAnchors(*copies[j], BoxAt(g + (210 + 50 * j - g) * s, 105, 20 * s, 10));
    ExpectAnchors(*copies[2 + j], BoxAt(g + (110 + 50 * j - g) * s, 105, 20 * s, 10));
  }
}

// Column skip/create starts create-first, the copies' skip-first; a
// left-out column or copy still moves the ones after it along.
TEST_F(ReplicorCases, SkipCreatePatternsLeaveOutColumnsAndCopiesButKeepTheirPlaces) {
  struct Case {
    const char* name;
    int skip, create;
    bool vertical;
    std::vector<int> made;  // indices of the columns, or of the copies above the head
  };
  const Case cases[] = {
      {"columns skip 1 create 2", 1, 2, false, {0, 1, 3, 4, 6}},
      {"columns skip 2 create 1", 2, 1, false, {0, 3, 6}},
      {"copies skip 1 create 1", 1, 1, true, {1, 3, 5}},
      {"copies skip 2 create 3", 2, 3, true, {2, 3, 4}},
      {"copies skip 0", 0, 5, true, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    h.addPath(kBox);
    const std::vector<Step> pattern =
        c.vertical ? std::vector<Step>{Set(kRepVSkipItem, c.skip), Set(kRepVCreateItem, c.create)}
                   : std::vector<Step>{Set(kRepHSkipItem, c.skip), Set(kRepHCreateItem, c.create)};
    ASSERT_EQ(h.apply(plugin, Join({{Check(kRepPreviewItem, false)},
                                    c.vertical ? Grid(1, 7) : Grid(7, 1),
                                    InSub(kRepSkipItem, pattern, kRepSkipOkItem)})),
              kNoError);
    EXPECT_TRUE(h.stepErrors().empty());
    const std::vector<host::Art*> copies = h.paths();
    // The vertical cases keep their head.
    ASSERT_EQ(copies.size(), c.made.size() + (c.vertical ? 1 : 0));
    for (size_t i = 0; i < c.made.size(); ++i) {
      const int at = c.made[i];
      const host::Art& copy = *copies[i + (c.vertical ? 1 : 0)];
      ExpectAnchors(copy, c.vertical ? BoxAt(110, 105 + 50 * (at + 1)) : BoxAt(110 + 50 * at, 105));
    }
  }
}

// Passes repeat the grid along the pass direction, each one passRadius
// further; the heads of pass q get the fill factor (passFill / 100)^q and
// their stacks inherit the head's colour (their own factor is 1).
TEST_F(ReplicorTest, PassesShiftTheGridAndShrinkTheHeadsColour) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Grey(0.8f);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(2, 2),
                                           InSub(kRepMultiItem,
                                                 {Set(kRepPassCountItem, 3), Set(kRepPassAngleItem, 90),
                                                  Set(kRepPassFillItem, 50)},
                                                 kRepMultiOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 12u);
  const double factors[] = {0.8, 0.4, 0.2};
  for (int q = 0; q < 3; ++q) {
    for (int j = 0; j < 2; ++j) {
      for (int k = -1; k < 1; ++k) {
        SCOPED_TRACE("pass " + std::to_string(q) + " column " + std::to_string(j) + " copy " +
                     std::to_string(k));
        const host::Art& copy = *copies[q * 4 + j * 2 + k + 1];
        ExpectAnchors(copy, BoxAt(110 + 50 * j, 105 + 50 * (k + 1) + 15 * q));
        EXPECT_NEAR(copy.style().fill.data.grey, factors[q], 1e-6);
      }
    }
  }
}

// The direction of the passes is set, not added: a pass angle of 0 turned
// into 30 degrees puts pass q at q * radius along 30 degrees.
TEST_F(ReplicorTest, PassesFollowTheirAngleAndANegativeRadius) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(1, 1),
                                           InSub(kRepMultiItem,
                                                 {Set(kRepPassCountItem, 3), Set(kRepPassRadiusItem, -20),
                                                  Set(kRepPassAngleItem, 30)},
                                                 kRepMultiOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 3u);
  for (int q = 0; q < 3; ++q) {
    ExpectAnchors(*copies[q], BoxAt(110 - 20 * q * std::cos(Rad(30)), 105 - 20 * q * std::sin(Rad(30))));
  }
}

// Layers: the first copiesPerLayer items of a pass go where new art goes,
// each later group into a new layer " Replicor" above all layers; heads and
// their copies count alike, and every pass starts counting again.
TEST_F(ReplicorTest, LayersTakeGroupsOfCopiesAndRestartWithEveryPass) {
  h_.addPath(kBox);
  host::Layer* first = h_.doc().layers[0];
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(3, 2, {Set(kRepLayersItem, 2)}),
                                           InSub(kRepMultiItem, {Set(kRepPassCountItem, 2)},
                                                 kRepMultiOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 12u);
  ASSERT_EQ(h_.doc().layers.size(), 5u);
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(h_.doc().layers[i]->title, " Replicor") << i;
  for (int q = 0; q < 2; ++q) {
    EXPECT_EQ(copies[q * 6 + 0]->layer, q == 0 ? first : h_.doc().layers[2]);
    EXPECT_EQ(copies[q * 6 + 1]->layer, copies[q * 6 + 0]->layer);
    EXPECT_EQ(copies[q * 6 + 2]->layer, h_.doc().layers[1 + 2 * q]);
    EXPECT_EQ(copies[q * 6 + 3]->layer, h_.doc().layers[1 + 2 * q]);
    EXPECT_EQ(copies[q * 6 + 4]->layer, h_.doc().layers[2 + 2 * q]);
    EXPECT_EQ(copies[q * 6 + 5]->layer, h_.doc().layers[2 + 2 * q]);
  }
}

// ---- Variants ------------------------------------------------------------

// The variant offsets: columns use their index j, the copies of a column
// k + 1 for the defined and random variants and k for the others.
TEST_F(ReplicorCases, VariantIntervalsOfBothDirections) {
  struct Case {
    int mode;
    std::vector<double> columns;  // extra x of columns 0..3, variant 10
    std::vector<double> copies;   // extra y of copies 0..3 of a column, variant 10
  };
  const Case cases[] = {
      {0, {0, 10, 20, 30}, {10, 20, 30, 40}},
      {1, {10, 0, 10, 0}, {10, 0, 10, 0}},
      {2, {10, -10, 10, -10}, {10, -10, 10, -10}},
      {3, {0, 10, 40, 90}, {0, 10, 40, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    h.addPath(kBox);
    ASSERT_EQ(h.apply(plugin, Quiet(Grid(4, 5, {Select(kRepHIntervalList, c.mode), Set(kRepHVariantItem, 10),
                                                 Select(kRepVIntervalList, c.mode),
                                                 Set(kRepVVariantItem, 10)}))),
              kNoError);
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 20u);
    for (int j = 0; j < 4; ++j) {
      const double x = 110 + 50 * j + c.columns[j];
      ExpectAnchors(*copies[j * 5], BoxAt(x, 105));
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("column " + std::to_string(j) + " copy " + std::to_string(k));
        ExpectAnchors(*copies[j * 5 + k + 1], BoxAt(x, 105 + 50 * (k + 1) + c.copies[k]));
      }
    }
  }
}

// The draws of a grid, in order: per column the random variant, then the
// random scale; per copy of its stack the random variant, then the scale.
TEST_F(ReplicorTest, RandomVariantsAndScalesDrawInOrder) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Grid(2, 2, {Select(kRepHIntervalList, 4), Set(kRepHVariantItem, 20),
                                                 Select(kRepVIntervalList, 4), Set(kRepVVariantItem, 10),
                                                 Check(kRepRandomScalingItem, true)}),
                                     {0.5f, 0.25f, 0.75f, 0.5f, 0.25f, 0.8f, 0.5f, 0.4f})),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 4u);
  // Column 0: variant 0.5 * 20 * 0 = 0, scale 0.25; its copy: variant
  // 0.75 * 10 * 1, scale 0.5 of the head's size.
  ExpectAnchors(*copies[0], BoxAt(110, 105, 5, 2.5));
  ExpectAnchors(*copies[1], BoxAt(110, 162.5, 2.5, 1.25));
  // Column 1: variant 0.25 * 20 * 1, scale 0.8; its copy: 0.5 * 10, 0.4.
  ExpectAnchors(*copies[2], BoxAt(165, 105, 16, 8));
  ExpectAnchors(*copies[3], BoxAt(165, 160, 6.4, 3.2));
}

// ---- Turning -------------------------------------------------------------

// Head j turns by the base angles plus the vertical variant angle the last
// made stack left behind (the pass start's only for column 0) plus its own
// random addition; a copy turns further by the stack's running variant and
// an addition of its own. Additions draw a sign, then a size.
TEST_F(ReplicorTest, TheStacksVariantAngleCarriesOverToTheNextHead) {
  h_.addPath(kBox);
  const std::vector<float> cycle = {
      0.5f,          // pass start, random variant: 5 degrees
      0.75f, 0.5f,   // head 0 addition: +10 -> 15 degrees
      0.2f,          // copy 0 variant: 2 degrees
      0.25f, 0.5f,   // its addition: -10 -> 15 + 2 - 10 = 7 degrees
      0.9f, 0.25f,   // head 1 addition: +5 -> 2 (left by the stack) + 5 = 7 degrees
      0.6f,          // its copy's variant: 6 degrees
      0.1f, 0.0f,    // its addition: -0 -> 7 + 6 = 13 degrees
  };
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(2, 2),
                                           InSub(kRepRotateItem,
                                                 {Set(kRepVRotationVariantItem, 10),
                                                  Select(kRepVRotationList, 3),
                                                  Set(kRepRandomAdditionItem, 20)},
                                                 kRepRotateOkItem)}),
                                     cycle)),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 4u);
  ExpectAnchors(*copies[0], BoxAt(110, 105, 20, 10, Rad(15)));
  ExpectAnchors(*copies[1], BoxAt(110, 155, 20, 10, Rad(7)));
  ExpectAnchors(*copies[2], BoxAt(160, 105, 20, 10, Rad(7)));
  ExpectAnchors(*copies[3], BoxAt(160, 155, 20, 10, Rad(13)));
}

// " Accumulated Alternate Variant" (mode 4) gives v, 0, v, ... like
// " Alternate Variant" (mode 5), since the running angle never reaches -1:
// kept as it is, whatever the name suggests. Each copy is made from the
// head, so the angles do not add up along the stack.
TEST_F(ReplicorCases, AccumulatedAlternateVariantAlternatesLikeAlternate) {
  for (int mode : {4, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    h.addPath(kBox);
    ASSERT_EQ(h.apply(plugin, Quiet(Join({Grid(1, 5),
                                          InSub(kRepRotateItem,
                                                {Set(kRepVRotationVariantItem, 12),
                                                 Select(kRepVRotationList, mode)},
                                                kRepRotateOkItem)}))),
              kNoError);
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 5u);
    const double angles[] = {0, 12, 0, 12, 0};
    for (int i = 0; i < 5; ++i) ExpectAnchors(*copies[i], BoxAt(110, 105 + 50 * i, 20, 10, Rad(angles[i])));
  }
}

// The other rotation-variant modes along the columns (the horizontal
// variant is updated after each column, so column 0 never has it).
TEST_F(ReplicorCases, HorizontalRotationVariantsTurnTheFollowingColumns) {
  struct Case {
    int mode;
    std::vector<float> cycle;
    std::vector<double> angles;  // of columns 0..3, variant 10 degrees
  };
  const Case cases[] = {
      {0, {}, {0, 10, 10, 10}},
      {1, {}, {0, 10, 20, 30}},
      {2, {0.5f, 0.2f, 0.1f, 0.9f}, {0, 5, 7, 8}},
      {3, {0.5f, 0.2f, 0.1f, 0.9f}, {0, 5, 2, 1}},
      {5, {}, {0, 10, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    h.addPath(kBox);
    std::vector<Step> steps = {Check(kRepPreviewItem, false)};
    for (const Step& s : Join({Grid(4, 1), InSub(kRepRotateItem,
                                                 {Set(kRepHRotationVariantItem, 10),
                                                  Select(kRepHRotationList, c.mode),
                                                  Set(kRepHRotationItem, 0)},
                                                 kRepRotateOkItem)}))
      steps.push_back(s);
    if (!c.cycle.empty()) {
      steps.push_back(Inspect([&h, &c](host::Dialog&) { ASSERT_TRUE(h.scriptRandom(c.cycle)); }));
    }
    ASSERT_EQ(h.apply(plugin, steps), kNoError);
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 4u);
    for (int j = 0; j < 4; ++j) {
      ExpectAnchors(*copies[j], BoxAt(110 + 50 * j, 105, 20, 10, Rad(c.angles[j])));
    }
  }
}

// "Flip 180" turns every other column a further half turn. The flip state
// is not restarted per pass: after an odd number of columns the next pass
// begins turned.
TEST_F(ReplicorTest, FlipAlternatesColumnsAndCarriesIntoTheNextPass) {
  // A triangle shows a half turn: the apex goes below.
  const std::vector<RealPoint> triangle = {{100, 100}, {120, 100}, {110, 120}};
  h_.addPath(triangle);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(3, 1),
                                           InSub(kRepRotateItem, {Check(kRepFlipItem, true)},
                                                 kRepRotateOkItem),
                                           InSub(kRepMultiItem,
                                                 {Set(kRepPassCountItem, 2), Set(kRepPassAngleItem, 90),
                                                  Set(kRepPassRadiusItem, 100)},
                                                 kRepMultiOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 6u);
  const bool flipped[] = {false, true, false, true, false, true};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const double dx = 50 * (i % 3), dy = 100 * (i / 3);
    // The box's centre is (110, 110).
    std::vector<Pt> points = {{100 + dx, 100 + dy}, {120 + dx, 100 + dy}, {110 + dx, 120 + dy}};
    if (flipped[i]) points = TurnedAbout(points, M_PI, {110 + dx, 110 + dy});
    ExpectAnchors(*copies[i], points);
  }
}

// Nor is it restarted per selected path: with one column, the path worked
// second (the lower one) is turned.
TEST_F(ReplicorTest, FlipCarriesIntoTheNextSelectedPath) {
  const std::vector<RealPoint> triangle = {{100, 100}, {120, 100}, {110, 120}};
  h_.addPath(triangle);
  h_.addPath({{300, 100}, {320, 100}, {310, 120}});
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(1, 1),
                                           InSub(kRepRotateItem, {Check(kRepFlipItem, true)},
                                                 kRepRotateOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  ExpectAnchors(*copies[0], {{300, 100}, {320, 100}, {310, 120}});
  ExpectAnchors(*copies[1], TurnedAbout({{100, 100}, {120, 100}, {110, 120}}, M_PI, {110, 110}));
}

// The rotation centres of the " Rotate ..." list, seen on the copy of the
// lower of two boxes in column 1; " Ignore Rotate settings" neither turns
// nor draws, so its draws all go to the random scales.
TEST_F(ReplicorCases, RotationCentresTurnAboutTheirPoints) {
  struct Case {
    const char* name;
    int around;
    std::vector<Step> more;
    Pt pivot;  // of the copy of the box made from column 1; (nan) for the own centre
    double angle;
  };
  const double own = std::nan("");
  const Case cases[] = {
      {"own centre", 0, {}, {own, own}, 30},
      // Path 3 of two is path 1: the lower box, centre (110, 105).
      {"path number beyond the selection", 1, {Set(kRepPathNumberItem, 3)}, {110, 105}, 30},
      {"path number 2", 1, {Set(kRepPathNumberItem, 2)}, {310, 205}, 30},
      {"entered point", 2, {Set(kRepCentreXItem, -40), Set(kRepCentreYItem, 60)}, {-40, 60}, 30},
      // The selection's centre (210, 155), moved with column 1.
      {"group centre", 3, {}, {260, 155}, 30},
      // With an addition that would draw: nothing is drawn for it.
      {"ignore", 4, {Set(kRepRandomAdditionItem, 20)}, {own, own}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    h.addPath(kBox);
    h.addPath({{300, 200}, {320, 200}, {320, 210}, {300, 210}});
    std::vector<Step> rotate = {Set(kRepHRotationItem, 30), Select(kRepRotateAroundList, c.around)};
    rotate.insert(rotate.end(), c.more.begin(), c.more.end());
    ASSERT_EQ(h.apply(plugin, Join({{Check(kRepPreviewItem, false)},
                                    Grid(2, 1, {Check(kRepRandomScalingItem, true)}),
                                    InSub(kRepRotateItem, rotate, kRepRotateOkItem),
                                    {Inspect([&h](host::Dialog&) {
                                      ASSERT_TRUE(h.scriptRandom({0.5f, 0.5f, 0.5f, 0.25f}));
                                    })}})),
              kNoError);
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 4u);
    // The lower box is worked last: its column 1 copy is the last path.
    // Its random scale is the fourth draw: a quarter.
    std::vector<Pt> expected = BoxAt(160, 105, 5, 2.5, Rad(c.angle));
    if (!std::isnan(c.pivot.h)) expected = TurnedAbout(BoxAt(160, 105, 5, 2.5), Rad(c.angle), c.pivot);
    ExpectAnchors(*copies[3], expected);
  }
}

// ---- Compound paths ------------------------------------------------------

// A compound path of two boxes (the second 40 by 10 at (200, 100)), both
// members selected too.
host::Art* AddCompound(Harness& h) {
  host::Art* compound = h.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h.doc().currentLayer();
  const std::vector<std::vector<RealPoint>> shapes = {
      kBox, {{200, 100}, {240, 100}, {240, 110}, {200, 110}}};
  for (const auto& shape : shapes) {
    host::Art* member = h.doc().createArt(host::ArtType::Path);
    for (RealPoint p : shape) {
      PathSegment s{};
      s.p = s.in = s.out = p;
      s.corner = 1;
      member->segments.push_back(s);
    }
    member->closed = true;
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h.doc().relink();
  return compound;
}

// The live compound paths of the current layer.
std::vector<host::Art*> Compounds(Harness& h) {
  std::vector<host::Art*> out;
  for (host::Art* art : h.doc().currentLayer()->art)
    if (art->alive && art->type == host::ArtType::Compound) out.push_back(art);
  return out;
}

using ReplicorCompound = ReplicorTest;

// The compound path is copied as one piece (its selected members are not
// copied on their own); the original goes with its members.
TEST_F(ReplicorCompound, IsCopiedWholeAndItsMembersNotAlone) {
  host::Art* compound = AddCompound(h_);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Grid(2, 2))), kNoError);
  EXPECT_FALSE(compound->alive);
  const std::vector<host::Art*> copies = Compounds(h_);
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_EQ(h_.paths().size(), 8u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(copies[i]->members().size(), 2u);
    const double dx = 50 * (i / 2), dy = 50 * (i % 2);
    ExpectAnchors(*copies[i]->members()[0], BoxAt(110 + dx, 105 + dy));
    ExpectAnchors(*copies[i]->members()[1], BoxAt(220 + dx, 105 + dy, 40, 10));
  }
}

// About their own centre each member turns about the centre of its own box
// with its own addition; about the group centre each member takes its own
// addition too, about the one point; about an entered point the whole copy
// takes one addition.
TEST_F(ReplicorCases, CompoundMembersTurnWithTheirOwnAdditions) {
  struct Case {
    int around;
    std::vector<double> angles;  // of member 0 and member 1, degrees
    Pt pivot0, pivot1;
  };
  // Additions: sign 0.75 (+), size 0.5 -> +10; then sign 0.25 (-), 0.25 -> -5.
  const Case cases[] = {
      {0, {40, 25}, {110, 105}, {220, 105}},
      {3, {40, 25}, {170, 105}, {170, 105}},
      {2, {40, 40}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("centre " + std::to_string(c.around));
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor");
    AddCompound(h);
    std::vector<Step> steps = Join({{Check(kRepPreviewItem, false)}, Grid(1, 1),
                                    InSub(kRepRotateItem,
                                          {Set(kRepHRotationItem, 30),
                                           Select(kRepRotateAroundList, c.around),
                                           Set(kRepRandomAdditionItem, 20)},
                                          kRepRotateOkItem)});
    steps.push_back(Inspect([&h](host::Dialog&) {
      ASSERT_TRUE(h.scriptRandom({0.75f, 0.5f, 0.25f, 0.25f}));
    }));
    ASSERT_EQ(h.apply(plugin, steps), kNoError);
    const std::vector<host::Art*> copies = Compounds(h);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(copies[0]->members().size(), 2u);
    ExpectAnchors(*copies[0]->members()[0],
                  TurnedAbout(BoxAt(110, 105), Rad(c.angles[0]), c.pivot0));
    ExpectAnchors(*copies[0]->members()[1],
                  TurnedAbout(BoxAt(220, 105, 40, 10), Rad(c.angles[1]), c.pivot1));
  }
}

// " Averaged - To Target" averages the fills of every selected entry before
// the members of a selected compound path are set aside: the compound path
// (which shows its first member's fill) and both members take part.
TEST_F(ReplicorCompound, AveragedTargetsCountTheMembersOfASelectedCompoundPath) {
  host::Art* compound = AddCompound(h_);
  compound->members()[0]->editStyle()->fillPaint = 1;
  compound->members()[0]->editStyle()->fill = Grey(0.2f);
  compound->members()[1]->editStyle()->fillPaint = 1;
  compound->members()[1]->editStyle()->fill = Grey(0.6f);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(1, 1),
                                           InSub(kRepFillStrokeItem,
                                                 {Check(kRepFillCheckItem, true), Select(kRepFillList, 14)},
                                                 kRepFillOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = Compounds(h_);
  ASSERT_EQ(copies.size(), 1u);
  // One copy in a series of one goes all the way to the target:
  // (0.2 + 0.2 + 0.6) / 3.
  for (const host::Art* member : copies[0]->members()) {
    ASSERT_EQ(member->style().fill.kind, kGreyColour);
    EXPECT_NEAR(member->style().fill.data.grey, 1.0 / 3.0, 1e-6);
  }
}

// ---- Colour --------------------------------------------------------------

// The engine colours each head by its column and each copy by its place in
// the stack, starting from the head's colour.
TEST_F(ReplicorTest, FillStrokeColoursHeadsByColumnAndCopiesFromTheirHead) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Four(0.1f, 0.2f, 0.3f, 0.4f);
  ASSERT_EQ(h_.apply(*plugin_, Quiet(Join({Grid(3, 3),
                                           InSub(kRepFillStrokeItem,
                                                 {Check(kRepFillCheckItem, true),
                                                  Set(kRepFillCyanItem, 10)},
                                                 kRepFillOkItem)}))),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 9u);
  for (int j = 0; j < 3; ++j) {
    for (int k = -1; k < 2; ++k) {
      SCOPED_TRACE("column " + std::to_string(j) + " copy " + std::to_string(k));
      // " Gradient Based On Copies": + (i + 1) 0.1 each time, magenta to
      // black + (i + 1) 0.01.
      const double steps = (j + 1) + (k + 1);
      const host::Art& copy = *copies[j * 3 + k + 1];
      ASSERT_EQ(copy.style().fill.kind, kFourColour);
      EXPECT_NEAR(copy.style().fill.data.four.cyan, 0.1 + 0.1 * steps, 1e-5);
      EXPECT_NEAR(copy.style().fill.data.four.black, 0.4 + 0.01 * steps, 1e-5);
    }
  }
}

// ---- Dialogs -------------------------------------------------------------

// The sub-dialogs close on their own OK items; their values are stored as
// they change and their places remembered; each shows what the block holds
// when it opens again.
TEST_F(ReplicorTest, SubDialogsStoreTheirValuesAndCloseOnTheirOwnOk) {
  h_.addPath(kBox);
  std::vector<int32_t> closedOpen;
  ASSERT_EQ(h_.getParameters(*plugin_, Join({
                                 {Check(kRepPreviewItem, false)},
                                 // The place is remembered with the next change.
                                 InSub(kRepSkipItem, {Move({10, 20, 484, 110}), Set(kRepVSkipItem, 2),
                                                      Set(kRepHCreateItem, 4)},
                                       kRepSkipOkItem),
                                 InSub(kRepRotateItem, {Set(158, 12.5), Select(kRepRotateAroundList, 2),
                                                        Check(kRepFlipItem, true),
                                                        Set(kRepCentreYSlider, -300)},
                                       kRepRotateOkItem),
                                 InSub(kRepMultiItem, {Set(kRepPassFillSlider, 75)}, kRepMultiOkItem),
                                 InSub(kRepFillStrokeItem, {Check(kRepWeightCheckItem, true)},
                                       kRepFillOkItem),
                             })),
            kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
  ReplicorParameters* b = block();
  EXPECT_EQ(b->vSkip, 2);
  EXPECT_EQ(b->hCreate, 4);
  EXPECT_FLOAT_EQ(b->randomAddition, 12.5f);
  EXPECT_EQ(b->rotateAround, 2);
  EXPECT_EQ(b->flip180, 1);
  EXPECT_FLOAT_EQ(b->centreY, -300.0f);  // the slider's value reached its field
  EXPECT_FLOAT_EQ(b->passFill, 75.0f);
  EXPECT_EQ(b->fillStroke.weightOn, 1);
  EXPECT_EQ(b->skipBoundsSaved, 1);
  EXPECT_EQ(b->skipDialogBounds.left, 10);
  EXPECT_EQ(b->skipDialogBounds.top, 20);
  EXPECT_EQ(b->rotateBoundsSaved, 1);
  EXPECT_EQ(b->multiBoundsSaved, 1);
  EXPECT_EQ(b->fillBoundsSaved, 1);
  EXPECT_EQ(b->mainBoundsSaved, 1);

  // Opened again (on a new path: the first preview took the original), the
  // dialogs show the kept values at the kept place.
  h_.addPath(kBox);
  double shownSkip = -1, shownY = 0;
  IntRect place{};
  ASSERT_EQ(h_.getParameters(*plugin_, Join({
                                 InSub(kRepSkipItem, {Inspect([&](host::Dialog& d) {
                                         shownSkip = d.item(kRepVSkipItem)->number().value();
                                         place = d.bounds();
                                       })},
                                       kRepSkipOkItem),
                                 InSub(kRepRotateItem, {Inspect([&](host::Dialog& d) {
                                         shownY = d.item(kRepCentreYItem)->number().value();
                                       })},
                                       kRepRotateOkItem),
                             }),
                             true),
            kCancelError);
  EXPECT_EQ(shownSkip, 2);
  EXPECT_EQ(shownY, -300);
  EXPECT_EQ(place.left, 10);
  EXPECT_EQ(place.top, 20);
}

// Typing into an edit field moves its slider and moving a slider changes
// its field, before the value is stored.
TEST_F(ReplicorTest, EditFieldsAndSlidersFollowEachOther) {
  h_.addPath(kBox);
  double slider = 0, field = 0, copiesSlider = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRepPreviewItem, false), Set(kRepHIntervalItem, 75),
                                        Set(kRepVSlantSlider, -20), Set(kRepVCopiesItem, 9),
                                        Inspect([&](host::Dialog& d) {
                                          slider = d.item(kRepHIntervalSlider)->number().value();
                                          field = d.item(kRepVSlantItem)->number().value();
                                          copiesSlider = d.item(kRepVCopiesSlider)->number().value();
                                        })}),
            kNoError);
  EXPECT_EQ(slider, 75);
  EXPECT_EQ(field, -20);
  EXPECT_EQ(copiesSlider, 9);
  EXPECT_FLOAT_EQ(block()->hInterval, 75.0f);
  EXPECT_FLOAT_EQ(block()->vSlant, -20.0f);
  EXPECT_EQ(block()->vCopies, 9);
}

// Reset puts every value back, the sub-dialogs' included, keeps the
// remembered places, and leaves the preview box as the user set it: with
// the preview off nothing is drawn and previewOn stays off.
TEST_F(ReplicorTest, ResetRestoresEveryValueButKeepsPlacesAndThePreviewBox) {
  h_.addPath(kBox);
  // What the opening preview left when the box was unticked stays as it is.
  std::vector<host::Art*> beforeReset, afterReset;
  bool previewBox = true;
  ASSERT_EQ(h_.getParameters(*plugin_, Join({
                                 {Check(kRepPreviewItem, false), Set(kRepHCopiesItem, 2),
                                  Set(kRepLayersItem, 3), Check(kRepDeleteOriginalItem, false),
                                  Select(kRepVIntervalList, 3)},
                                 InSub(kRepSkipItem, {Move({30, 40, 504, 130}), Set(kRepHSkipItem, 5)},
                                       kRepSkipOkItem),
                                 InSub(kRepMultiItem, {Set(kRepPassCountItem, 4)}, kRepMultiOkItem),
                                 InSub(kRepFillStrokeItem, {Check(kRepFillCheckItem, true)}, kRepFillOkItem),
                                 {Inspect([&](host::Dialog&) { beforeReset = h_.paths(); }),
                                  Click(kRepResetItem), Inspect([&](host::Dialog& d) {
                                    afterReset = h_.paths();
                                    previewBox = d.item(kRepPreviewItem)->checked;
                                  })},
                             })),
            kNoError);
  EXPECT_EQ(afterReset, beforeReset);
  EXPECT_FALSE(previewBox);
  ReplicorParameters* b = block();
  EXPECT_EQ(b->previewOn, 0);
  EXPECT_EQ(b->hCopies, 5);
  EXPECT_EQ(b->copiesPerLayer, 0);
  EXPECT_EQ(b->deleteOriginal, 1);
  EXPECT_EQ(b->vIntervalMode, 0);
  EXPECT_EQ(b->hSkip, 0);
  EXPECT_EQ(b->passCount, 1);
  EXPECT_EQ(b->fillStroke.fillOn, 0);
  EXPECT_EQ(b->skipBoundsSaved, 1);
  EXPECT_EQ(b->skipDialogBounds.left, 30);
}

// With the preview on, Reset draws the default grid at once.
TEST_F(ReplicorTest, ResetWithThePreviewOnDrawsTheDefaults) {
  h_.addPath(kBox);
  size_t previewed = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kRepHCopiesItem, 2), Set(kRepVCopiesItem, 2),
                                        Click(kRepResetItem),
                                        Inspect([&](host::Dialog&) { previewed = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(previewed, 25u);
  EXPECT_EQ(h_.paths().size(), 1u);
}

// "&Randomise" stores the dialog again and draws the preview anew with new
// draws; with the preview off it draws nothing.
TEST_F(ReplicorTest, RandomiseDrawsThePreviewAgainWithNewDraws) {
  h_.addPath(kBox);
  double first = 0, second = 0;
  size_t quiet = 0, before = 0;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Set(kRepHCopiesItem, 1), Set(kRepVCopiesItem, 1),
                              Inspect([&](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom({0.5f, 0.25f})); }),
                              Check(kRepRandomScalingItem, true),
                              Inspect([&](host::Dialog&) { first = WidthOf(*h_.paths()[0]); }),
                              Click(kRepRandomiseItem),
                              Inspect([&](host::Dialog&) { second = WidthOf(*h_.paths()[0]); }),
                              Check(kRepPreviewItem, false),
                              Inspect([&](host::Dialog&) { before = h_.paths().size(); }),
                              Click(kRepRandomiseItem),
                              Inspect([&](host::Dialog&) { quiet = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_NEAR(first, 10, 1e-4);
  EXPECT_NEAR(second, 5, 1e-4);
  EXPECT_EQ(quiet, before);
  EXPECT_EQ(block()->previewCurrent, 0);
}

// A preview leaves its copies unselected and the kept original selected, so
// the next preview finds the same selection; Go keeps the accepted preview.
TEST_F(ReplicorTest, PreviewsDeselectTheirCopiesAndGoKeepsTheAcceptedOne) {
  host::Art* box = h_.addPath(kBox);
  std::vector<bool> copiesSelected;
  bool originalSelected = false;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRepDeleteOriginalItem, false), Set(kRepHCopiesItem, 2),
                                        Set(kRepVCopiesItem, 2), Inspect([&](host::Dialog&) {
                                          for (host::Art* a : h_.paths())
                                            if (a != box) copiesSelected.push_back(a->selected);
                                          originalSelected = box->selected;
                                        })}),
            kNoError);
  EXPECT_EQ(copiesSelected, std::vector<bool>(4, false));
  EXPECT_TRUE(originalSelected);
  EXPECT_EQ(block()->previewCurrent, 1);
  const std::vector<host::Art*> previewed = h_.paths();
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(h_.paths(), previewed);
  EXPECT_EQ(block()->previewCurrent, 0);
}

// An error of the host ends the run and is reported; what was made stays.
TEST_F(ReplicorTest, ALockedLayerEndsTheRunWithTheHostsError) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRepPreviewItem, false)}), kNoError);
  h_.doc().currentLayer()->locked = true;
  EXPECT_EQ(h_.go(*plugin_), kLockedLayerError);
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.paths().size(), 1u);
}

}  // namespace
}  // namespace corvane::testing
