// Ringcaster-1 through PluginMain: the ring's angles and pushes from the
// rows, the alternate push on odd steps, the main and factor patterns, the
// ring centre boxes and their order, passes and their factors, the colour
// rows from each copy's own colours (process colours only) and the random
// colour, layers, registration, and preview, Cancel and Go.
#include "plugins/ringcaster-1/ringcaster1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/colours.h"
#include "support/harness.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// 40 wide, 20 high, centred on (120, 110); its bottom point is (120, 100).
const std::vector<RealPoint> kRect = {{100, 100}, {140, 100}, {140, 120}, {100, 120}};

// The step of ten copies spread over a full turn: the arc plus 0.0001
// radians, divided by the count.
const double kTenthTurn = (2 * M_PI + 0.0001) / 10;

struct Box {
  double left, bottom, right, top;
};

Box BoxOf(const host::Art& art) {
  Box b{1e30, 1e30, -1e30, -1e30};
  for (const PathSegment& s : art.segments) {
    b.left = std::min<double>(b.left, s.p.h);
    b.right = std::max<double>(b.right, s.p.h);
    b.bottom = std::min<double>(b.bottom, s.p.v);
    b.top = std::max<double>(b.top, s.p.v);
  }
  return b;
}

RealPoint CentreOf(const host::Art& art) {
  const Box b = BoxOf(art);
  return {static_cast<Real>((b.left + b.right) / 2), static_cast<Real>((b.bottom + b.top) / 2)};
}

double EdgeLength(const host::Art& art, size_t from) {
  const RealPoint a = art.segments[from].p;
  const RealPoint b = art.segments[(from + 1) % art.segments.size()].p;
  return std::hypot(b.h - a.h, b.v - a.v);
}

// A copy of kRect turned by radians about the pivot, then pushed by
// distance along the line from the pivot through its turned centre.
std::vector<RealPoint> RingCopy(double radians, RealPoint pivot, double distance) {
  const double c = std::cos(radians), s = std::sin(radians);
  auto turn = [&](RealPoint p) {
    const double dx = p.h - pivot.h, dy = p.v - pivot.v;
    return std::pair<double, double>{pivot.h + dx * c - dy * s, pivot.v + dx * s + dy * c};
  };
  const auto centre = turn({120, 110});
  const double phi = std::atan2(centre.second - pivot.v, centre.first - pivot.h);
  std::vector<RealPoint> anchors;
  for (const RealPoint& p : kRect) {
    const auto t = turn(p);
    anchors.push_back({static_cast<Real>(t.first + distance * std::cos(phi)),
                       static_cast<Real>(t.second + distance * std::sin(phi))});
  }
  return anchors;
}

void ExpectAnchors(const host::Art& art, const std::vector<RealPoint>& expected) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, 2e-3) << "anchor " << i;
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, 2e-3) << "anchor " << i;
  }
}

Step SetRow(int32_t first, int32_t column, double value) { return Set(first + column, value); }

class Ringcaster1Test : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("ringcaster-1"); }

  EarlyRingcasterParameters* block() { return h_.block<EarlyRingcasterParameters>(*plugin_); }

  host::Art* AddRect(const Colour& fill = Four(0.2f, 0.4f, 0.6f, 0.8f)) {
    host::Art* art = h_.addPath(kRect);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = fill;
    art->editStyle()->strokePaint = 1;
    art->editStyle()->stroke = Four(0.1f, 0.3f, 0.5f, 0.7f);
    art->editStyle()->strokeWidth = 4;
    return art;
  }

  void ExpectNoStepErrors() {
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- The ring ----------------------------------------------------------------

struct RingCase {
  const char* name;
  std::vector<Step> steps;
  // Per copy, in the order made: the ring angle and the push.
  std::vector<std::pair<double, double>> copies;
};

TEST(Ringcaster1Ring, CopiesTurnAboutTheBottomPointAndArePushedOut) {
  const RealPoint bottom = {120, 100};
  std::vector<std::pair<double, double>> defaults, alternate, everyOther, spiral;
  for (int k = 0; k < 10; ++k) {
    defaults.push_back({k * kTenthTurn, 30});
    alternate.push_back({k * kTenthTurn, k % 2 ? 40 : 30});
    if (k % 2 == 0) everyOther.push_back({k * kTenthTurn, 30});
  }
  const double third = (2 * M_PI + 0.0001) / 3;
  const double degree = M_PI / 180;
  const std::vector<RingCase> cases = {
      {"defaults: ten copies over a full turn, 30 points out", {}, defaults},
      {"the alternate push goes to odd steps", {Set(kRing1AlternateShiftItem, 10)}, alternate},
      {"skip 1, create 1: steps 0, 2, 4, 6, 8",
       {SetRow(kRing1SkipItem, 1, 1)},
       everyOther},
      {"object shift 5: each copy 5 further than the one before",
       {Set(kRing1CopiesItem, 3), Set(kRing1PathShiftItem, 5)},
       {{0, 30}, {third, 35}, {2 * third, 40}}},
      {"an angle override is the step, whatever the count",
       {Set(kRing1CopiesItem, 3), Set(kRing1UseAngleItem, 36)},
       {{0, 30}, {36 * degree, 30}, {72 * degree, 30}}},
      {"the angle shift turns every step further",
       {Set(kRing1CopiesItem, 2), SetRow(kRing1AngleShiftItem, 1, 10)},
       {{10 * degree, 30}, {10 * degree + (2 * M_PI + 0.0001) / 2, 30}}},
      {"a 360 override of 90 spreads the steps over a quarter turn",
       {Set(kRing1CopiesItem, 2), Set(kRing1ArcOverrideItem, 90)},
       {{0, 30}, {(M_PI / 2 + 0.0001) / 2, 30}}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    h.addPath(kRect);
    ASSERT_EQ(h.apply(plugin, c.steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), c.copies.size());
    for (size_t i = 0; i < copies.size(); ++i) {
      SCOPED_TRACE("copy " + std::to_string(i));
      ExpectAnchors(*copies[i], RingCopy(c.copies[i].first, bottom, c.copies[i].second));
    }
  }
}

// One copy (no turn), pushed 30 points from the ring centre the boxes choose
// along the line to the copy's centre (120, 110); the first box set in the
// order bottom, entered centre, object, top left ... bottom right, path
// number, path point wins.
TEST(Ringcaster1Ring, TheRingCentreIsTheFirstBoxSet) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    RealPoint centre;  // the ring centre the push starts from
  };
  const std::vector<Case> cases = {
      {"bottom point by default", {}, {120, 100}},
      {"bottom wins over the object's centre", {Check(kRing1RotateObjectItem, true)}, {120, 100}},
      {"top left", {Check(kRing1BoxFirstItem + kBoxBottom, false),
                    Check(kRing1BoxFirstItem + kBoxTopLeft, true)}, {100, 120}},
      {"middle right before bottom right",
       {Check(kRing1BoxFirstItem + kBoxBottom, false),
        Check(kRing1BoxFirstItem + kBoxBottomRight, true),
        Check(kRing1BoxFirstItem + kBoxMiddleRight, true)},
       {140, 110}},
      {"no box: the bottom point", {Check(kRing1BoxFirstItem + kBoxBottom, false)}, {120, 100}},
      {"the third anchor point", {Check(kRing1BoxFirstItem + kBoxBottom, false),
                                  Check(kRing1RotatePointItem, true),
                                  Set(kRing1PointNumberItem, 3)}, {140, 120}},
      {"a point number past the last point: the first",
       {Check(kRing1BoxFirstItem + kBoxBottom, false), Check(kRing1RotatePointItem, true),
        Set(kRing1PointNumberItem, 9)},
       {100, 100}},
      // The push runs from the entered centre through the selection's.
      {"the entered centre", {Check(kRing1RotateCentreItem, true), Check(kRing1BoxFirstItem + kBoxBottom, false)},
       {200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    h.addPath(kRect);
    std::vector<Step> steps = {Set(kRing1CopiesItem, 1)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(h.apply(plugin, steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    ASSERT_EQ(h.paths().size(), 1u);
    const double dx = 120 - c.centre.h, dy = 110 - c.centre.v;
    const double d = std::hypot(dx, dy);
    const RealPoint got = CentreOf(*h.paths()[0]);
    EXPECT_NEAR(got.h, 120 + 30 * dx / d, 1e-3);
    EXPECT_NEAR(got.v, 110 + 30 * dy / d, 1e-3);
    const Box b = BoxOf(*h.paths()[0]);
    EXPECT_NEAR(b.right - b.left, 40, 1e-3);
    EXPECT_NEAR(b.top - b.bottom, 20, 1e-3);
  }
}

// "Rotate Point" on a compound path counts the points of its members in
// turn: point 6 is the second anchor (240, 100) of the second member. The
// copy of the pair (centre (170, 110)) is pushed 30 points from there.
TEST_F(Ringcaster1Test, RotatePointCountsThePointsOfACompoundsMembers) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<RealPoint> right = {{200, 100}, {240, 100}, {240, 120}, {200, 120}};
  for (const std::vector<RealPoint>* anchors : {&kRect, &right}) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (const RealPoint& p : *anchors) {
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
  h_.doc().relink();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 1), Check(kRing1BoxFirstItem + kBoxBottom, false),
                                Check(kRing1RotatePointItem, true), Set(kRing1PointNumberItem, 6)}),
            kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> members = h_.paths();
  ASSERT_EQ(members.size(), 2u);
  // From (240, 100) to (170, 110): 30 points along (-70, 10) / |(-70, 10)|.
  const double d = std::hypot(70.0, 10.0);
  const double dx = -70 * 30 / d, dy = 10 * 30 / d;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(members[0]->segments[i].p.h, kRect[i].h + dx, 1e-3) << i;
    EXPECT_NEAR(members[0]->segments[i].p.v, kRect[i].v + dy, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.h, right[i].h + dx, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.v, right[i].v + dy, 1e-3) << i;
  }
}

// Pass 1 is pushed a further 120 (the Multi R. Shift start) and its x
// scale is the Multi factor 50 % times the row's 100 %.
TEST_F(Ringcaster1Test, ASecondPassIsPushedFurtherAndScaledByItsFactor) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 1), Set(kRing1PassCountItem, 2),
                                Set(kRing1MultiFirstItem + kPassScaleH, 50)}),
            kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  const Box first = BoxOf(*copies[0]);
  const Box second = BoxOf(*copies[1]);
  EXPECT_NEAR(first.left, 100, 1e-3);
  EXPECT_NEAR(first.bottom, 130, 1e-3);
  EXPECT_NEAR(first.right, 140, 1e-3);
  EXPECT_NEAR(second.left, 110, 1e-3);
  EXPECT_NEAR(second.right, 130, 1e-3);
  EXPECT_NEAR(second.bottom, 250, 1e-3);
  EXPECT_NEAR(second.top, 270, 1e-3);
}

// Pattern 1 at 50 % with skip 1, create 1 marks steps 0, 2, ...: they get
// half of every ticked target (both scales here; x only when the y box is
// off), odd steps the full value. Steps half a turn apart keep the sides
// along the axes the scale works in.
TEST(Ringcaster1Patterns, MarkedStepsGetThePatternFactor) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double markedWidth, markedHeight;
  };
  const std::vector<Case> cases = {
      {"every target ticked", {}, 20, 10},
      {"Scale(v) not ticked", {Check(kRing1TargetFirstItem + kTargetScaleV, false)}, 20, 20},
      {"pattern 2 at 50 % on every step as well",
       {SetRow(kRing1Pattern2Item, 1, 50)}, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    h.addPath(kRect);
    std::vector<Step> steps = {Set(kRing1CopiesItem, 4), Set(kRing1UseAngleItem, 180),
                               SetRow(kRing1Pattern1Item, 1, 50),
                               Set(kRing1Pattern1SkipItem, 1), Set(kRing1Pattern1CreateItem, 1)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(h.apply(plugin, steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 4u);
    const bool bothHalved = c.markedWidth == 10;
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE("step " + std::to_string(k));
      const bool marked = k % 2 == 0;
      // Pattern 2 marks every step: odd steps get its half too.
      const double width = marked ? c.markedWidth : (bothHalved ? 20 : 40);
      const double height = marked ? c.markedHeight : (bothHalved ? 10 : 20);
      EXPECT_NEAR(EdgeLength(*copies[k], 0), width, 1e-3);
      EXPECT_NEAR(EdgeLength(*copies[k], 1), height, 1e-3);
    }
  }
}

// Object Rotate 90 turns every copy about its own centre; A. Flip 180 adds a
// half turn to every other step. Steps half a turn apart: step 0 pushed up
// to (120, 140), step 1 turned over and pushed down to (120, 60), both
// standing as the original turned a quarter turn (step 1: 180 + 90 + 180).
TEST_F(Ringcaster1Test, ObjectRotateAndTheAlternateFlipTurnEachCopyAboutItself) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 2), Set(kRing1UseAngleItem, 180),
                                Set(kRing1PathRotateItem, 90), Check(kRing1AlternateFlipItem, true)}),
            kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  const double centreY[] = {140, 60};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    std::vector<RealPoint> expected;
    for (const RealPoint& p : kRect) {
      // A quarter turn about (120, 110), then moved to the copy's centre.
      expected.push_back({static_cast<Real>(120 - (p.v - 110)),
                          static_cast<Real>(centreY[k] + (p.h - 120))});
    }
    ExpectAnchors(*copies[k], expected);
  }
}

// With the entered centre (0, 0) and "Scale Selected Centre", the copies of
// two paths are pushed away from (0, 0) along the line through the
// selection's centre (160, 120), by 30 points: (24, 18); then scaled about
// that moved centre (184, 138), so the pair keeps its arrangement.
TEST_F(Ringcaster1Test, ScaleSelectedCentreScalesAboutTheMovedSelectionCentre) {
  AddRect();
  h_.addPath({{200, 100}, {220, 100}, {220, 140}, {200, 140}});
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 1), Check(kRing1BoxFirstItem + kBoxBottom, false),
                                Check(kRing1RotateCentreItem, true), Set(kRing1RotateCentreXItem, 0),
                                Set(kRing1RotateCentreYItem, 0), Check(kRing1ScaleSelectedCentreItem, true),
                                SetRow(kRing1ScaleHItem, 1, 50)}),
            kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  const Box expected[] = {{204, 118, 214, 158}, {154, 118, 174, 138}};
  for (size_t i = 0; i < 2; ++i) {
    const Box b = BoxOf(*copies[i]);
    EXPECT_NEAR(b.left, expected[i].left, 1e-3) << i;
    EXPECT_NEAR(b.bottom, expected[i].bottom, 1e-3) << i;
    EXPECT_NEAR(b.right, expected[i].right, 1e-3) << i;
    EXPECT_NEAR(b.top, expected[i].top, 1e-3) << i;
  }
}

// A host error ends the run with that error (reported by the framework) and
// the art made so far stays; the results of the style writes are not
// examined. Two ring steps.
TEST(Ringcaster1Failures, HostErrorsEndTheRunWithTheirError) {
  struct Case {
    const char* operation;
    std::vector<Step> steps;
    HostError expected;
    size_t paths;  // live paths after the run, the original included while it lives
  };
  const std::vector<Case> cases = {
      {"DuplicateArt", {}, kLockedLayerError, 1},
      {"GetSegments", {Check(kRing1RotatePointItem, true)}, kLockedLayerError, 1},
      {"TransformArt", {}, kLockedLayerError, 2},
      {"InsertLayer", {SetRow(kRing1LayersItem, 1, 1)}, kLockedLayerError, 2},
      {"DisposeArt", {}, kLockedLayerError, 3},
      {"SetPathStyle", {SetRow(kRing1FillItem, 1, 50)}, kNoError, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    h.addPath(kRect);
    std::vector<Step> steps = {Check(kRing1PreviewItem, false), Set(kRing1CopiesItem, 2)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(h.getParameters(plugin, steps), kNoError);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.go(plugin), c.expected);
    h.session().failures.clear();
    EXPECT_EQ(h.paths().size(), c.paths);
    if (c.expected != kNoError) {
      ASSERT_EQ(h.shownErrors().size(), 1u);
      EXPECT_EQ(h.shownErrors()[0].second, "SEGM");
    }
  }
}

// ---- Colours -----------------------------------------------------------------

// Fill 50 %: each copy's own fill halves in every ticked channel (yellow,
// channel 3, not); only process colours change: pattern and spot fills stay
// as they are, bytewise. Weight 50 % halves the stroke width.
TEST(Ringcaster1Colours, FillRowScalesEachCopysOwnProcessColours) {
  struct Case {
    const char* name;
    Colour fill;
    Colour expected;
  };
  const Case cases[] = {
      {"four-colour", Four(0.2f, 0.4f, 0.6f, 0.8f), Four(0.1f, 0.2f, 0.6f, 0.4f)},
      {"three-colour", Three(0.5f, 0.25f, 1.0f), Three(0.25f, 0.125f, 1.0f)},
      {"grey", Grey(0.6f), Grey(0.3f)},
      {"pattern", Opaque(kPatternColour, 3), Opaque(kPatternColour, 3)},
      {"spot", Opaque(kSpotColour, 9), Opaque(kSpotColour, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    host::Art* art = h.addPath(kRect);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = c.fill;
    art->editStyle()->strokeWidth = 4;
    ASSERT_EQ(h.apply(plugin, {Set(kRing1CopiesItem, 2), SetRow(kRing1FillItem, 1, 50),
                               SetRow(kRing1WeightItem, 1, 50),
                               Check(kRing1Channel1Item + 2, false)}),
              kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    for (const host::Art* copy : h.paths()) {
      const Colour got = copy->style().fill;
      EXPECT_EQ(got.kind, c.expected.kind);
      EXPECT_FLOAT_EQ(copy->style().strokeWidth, 2.0f);
      if (c.expected.kind == kPatternColour || c.expected.kind == kSpotColour) {
        EXPECT_EQ(std::memcmp(got.data.raw, c.expected.data.raw, sizeof got.data.raw), 0);
        continue;
      }
      const float* g = reinterpret_cast<const float*>(got.data.raw);
      const float* e = reinterpret_cast<const float*>(c.expected.data.raw);
      const int n = c.expected.kind == kFourColour ? 4 : c.expected.kind == kThreeColour ? 3 : 1;
      for (int i = 0; i < n; ++i) EXPECT_NEAR(g[i], e[i], 1e-6) << i;
    }
  }
}

// Each copy of a compound path is coloured member by member from its first
// member's fill: a member whose fill is of another kind keeps its own.
TEST_F(Ringcaster1Test, CompoundMembersOfAnotherFillKindKeepTheirFill) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<RealPoint> right = {{200, 100}, {240, 100}, {240, 120}, {200, 120}};
  const Colour fills[2] = {Grey(0.6f), Three(0.5f, 0.25f, 1.0f)};
  int n = 0;
  for (const std::vector<RealPoint>* anchors : {&kRect, &right}) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (const RealPoint& p : *anchors) {
      PathSegment s{};
      s.p = s.in = s.out = p;
      s.corner = 1;
      member->segments.push_back(s);
    }
    member->closed = true;
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    member->editStyle()->fillPaint = 1;
    member->editStyle()->fill = fills[n++];
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 2), SetRow(kRing1FillItem, 1, 50)}), kNoError);
  const std::vector<host::Art*> members = h_.paths();
  ASSERT_EQ(members.size(), 4u);
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ASSERT_EQ(members[2 * k]->style().fill.kind, kGreyColour);
    EXPECT_NEAR(members[2 * k]->style().fill.data.grey, 0.3f, 1e-6);
    EXPECT_TRUE(SameBytes(members[2 * k + 1]->style().fill, fills[1]));
  }
}

// Random colour: four fresh draws per four-colour copy, in copy order.
TEST_F(Ringcaster1Test, RandomColourDrawsEachCopysFill) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRing1PreviewItem, false), Set(kRing1CopiesItem, 2),
                                        Check(kRing1RandomColourItem, true)}),
            kNoError);
  ASSERT_TRUE(h_.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.0625f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  const float expected[2][4] = {{0.125f, 0.25f, 0.375f, 0.5f}, {0.625f, 0.75f, 0.875f, 0.0625f}};
  for (size_t k = 0; k < 2; ++k) {
    const Colour fill = copies[k]->style().fill;
    ASSERT_EQ(fill.kind, kFourColour);
    EXPECT_FLOAT_EQ(fill.data.four.cyan, expected[k][0]);
    EXPECT_FLOAT_EQ(fill.data.four.magenta, expected[k][1]);
    EXPECT_FLOAT_EQ(fill.data.four.yellow, expected[k][2]);
    EXPECT_FLOAT_EQ(fill.data.four.black, expected[k][3]);
  }
}

// A style that could not be read is not written, with random colour or
// scaled colours alike: the copies keep the style they were made with, and
// the ring is made all the same.
TEST(Ringcaster1Colours, AFailedStyleReadWritesNoStyle) {
  struct Case {
    const char* name;
    Step colour;
  };
  const Case cases[] = {{"random colour", Check(kRing1RandomColourItem, true)},
                        {"fill 50 %", SetRow(kRing1FillItem, 1, 50)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster-1");
    host::Art* art = h.addPath(kRect);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
    art->editStyle()->strokeWidth = 4;
    const PathStyle original = art->style();
    ASSERT_EQ(h.getParameters(plugin, {Check(kRing1PreviewItem, false), Set(kRing1CopiesItem, 2),
                                       SetRow(kRing1WeightItem, 1, 50), c.colour}),
              kNoError);
    h.session().failures.failOperation("GetPathStyle", kOutOfMemoryError);
    ASSERT_TRUE(h.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_EQ(h.go(plugin), kNoError);
    h.session().failures.clear();
    const std::vector<host::Art*> copies = h.paths();
    ASSERT_EQ(copies.size(), 2u);
    for (host::Art* copy : copies) EXPECT_TRUE(SameBytes(copy->style(), original));
    ExpectAnchors(*copies[1], RingCopy((2 * M_PI + 0.0001) / 2, {120, 100}, 30));
  }
}

// ---- Layers ------------------------------------------------------------------

// Layers 2 over five ring steps: steps 0 and 1 go where new art goes, 2 and
// 3 after a new layer " Ringcaster", 4 after another.
TEST_F(Ringcaster1Test, LayersRowPutsEveryPairOfStepsAfterANewLayer) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRing1CopiesItem, 5), SetRow(kRing1LayersItem, 1, 2)}),
            kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 3u);
  EXPECT_EQ(h_.doc().layers[1]->title, " Ringcaster");
  EXPECT_EQ(h_.doc().layers[2]->title, " Ringcaster");
  EXPECT_EQ(h_.doc().layers[0]->art.size(), 2u);
  EXPECT_EQ(h_.doc().layers[1]->art.size(), 2u);
  EXPECT_EQ(h_.doc().layers[2]->art.size(), 1u);
  EXPECT_EQ(h_.paths().size(), 5u);
}

// ---- Dialog and block --------------------------------------------------------

TEST_F(Ringcaster1Test, TheDialogOpensWithThePreviewAndCancelTakesItAway) {
  AddRect();
  bool focused = false;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Inspect([&](host::Dialog& d) {
                                EXPECT_EQ(d.resourceId(), kRingcaster1Dialog);
                                EXPECT_EQ(h_.paths().size(), 10u);
                                focused = d.focused == d.item(kRing1PassRadialItem) &&
                                          d.textSelected == d.item(kRing1PassRadialItem);
                              }),
                              Set(kRing1CopiesSliderItem, 3), Inspect([&](host::Dialog& d) {
                                EXPECT_EQ(h_.paths().size(), 3u);
                                EXPECT_EQ(d.item(kRing1CopiesItem)->number().value(), 3);
                              })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
  EXPECT_TRUE(focused);
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(BoxOf(*h_.paths()[0]).left, 100);
  EXPECT_EQ(block()->copies, 10);
  EXPECT_EQ(block()->copiesSlider, 10);
  EXPECT_EQ(block()->previewCurrent, 0);
}

TEST_F(Ringcaster1Test, ANewBlockHoldsTheDefaults) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_), kNoError);
  const EarlyRingcasterParameters& b = *block();
  EXPECT_EQ(b.passRadialShift.start, 120);
  EXPECT_EQ(b.passRadialShift.minimum, -1000);
  EXPECT_EQ(b.scaleV.step, 100);
  EXPECT_EQ(b.pattern2.maximum, 1000);
  for (Real f : b.passFactor) EXPECT_EQ(f, 100);
  EXPECT_EQ(b.arcOverride, 360);
  EXPECT_EQ(b.initialGap, 30);
  EXPECT_EQ(b.rotateCentreX, 200);
  EXPECT_EQ(b.create.start, 1);
  EXPECT_EQ(b.create.minimum, 1);
  EXPECT_EQ(b.skip.maximum, 200);
  EXPECT_EQ(b.pattern1Create, 1);
  EXPECT_EQ(b.copies, 10);
  EXPECT_EQ(b.passCount, 1);
  for (int32_t on : b.channel) EXPECT_EQ(on, 1);
  for (int32_t on : b.patternTarget) EXPECT_EQ(on, 1);
  for (int32_t i = 0; i < kBoxPoints; ++i) EXPECT_EQ(b.boxPoint[i], i == kBoxBottom ? 1 : 0);
  EXPECT_EQ(b.deleteOriginal, 1);
  EXPECT_EQ(b.previewOn, 1);
  // OK keeps the ring previewed as the dialog opened for Go.
  EXPECT_EQ(b.previewCurrent, 1);
}

// Registration and the suites obtained are checked with every deliverable's
// in tests/framework/plugin_test.cpp.

}  // namespace
}  // namespace corvane::testing
