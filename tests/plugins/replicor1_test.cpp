// Replicor-1 through PluginMain: the grid's places and sizes from the rows,
// the bounce of a row, both skip/create patterns (the vertical one starting
// with its gap, a negative skip that never counts down), passes, turns with
// their random additions, the flip, the colour rows and the random fill,
// layers, the flags without dialog items, registration, and preview, Cancel
// and Go.
#include "plugins/replicor-1/replicor1.h"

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

// 40 wide, 20 high, centred on (120, 110).
const std::vector<RealPoint> kRect = {{100, 100}, {140, 100}, {140, 120}, {100, 120}};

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

Box Around(double cx, double cy, double width, double height) {
  return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

void ExpectBoxes(const std::vector<host::Art*>& copies, const std::vector<Box>& expected) {
  ASSERT_EQ(copies.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const Box b = BoxOf(*copies[i]);
    EXPECT_NEAR(b.left, expected[i].left, 1e-3);
    EXPECT_NEAR(b.bottom, expected[i].bottom, 1e-3);
    EXPECT_NEAR(b.right, expected[i].right, 1e-3);
    EXPECT_NEAR(b.top, expected[i].top, 1e-3);
  }
}

Step SetV(int32_t row, int32_t column, double value) {
  return Set(Replicor1RowItem(kRep1VerticalFirstItem, row, column), value);
}
Step SetH(int32_t row, int32_t column, double value) {
  return Set(Replicor1RowItem(kRep1HorizontalFirstItem, row, column), value);
}
// An integer row (skip, create, layers) by its first item.
Step SetIntRow(int32_t first, int32_t column, double value) { return Set(first + column, value); }

// (x, y) turned by degrees about (cx, cy).
RealPoint Turned(RealPoint p, double degrees, double cx, double cy) {
  const double a = degrees * M_PI / 180.0;
  const double dx = p.h - cx, dy = p.v - cy;
  return RealPoint{static_cast<Real>(cx + dx * std::cos(a) - dy * std::sin(a)),
                   static_cast<Real>(cy + dx * std::sin(a) + dy * std::cos(a))};
}

// 40 by 20 beside kRect, centred on (220, 110).
const std::vector<RealPoint> kRightRect = {{200, 100}, {240, 100}, {240, 120}, {200, 120}};

// A selected compound path of corner paths, members selected too, on the
// current layer.
host::Art* AddCompound(Harness& h, const std::vector<std::vector<RealPoint>>& members) {
  host::Art* compound = h.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h.doc().currentLayer();
  for (const std::vector<RealPoint>& anchors : members) {
    host::Art* member = h.doc().createArt(host::ArtType::Path);
    for (const RealPoint& p : anchors) {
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

class Replicor1Test : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("replicor-1"); }

  EarlyReplicorParameters* block() { return h_.block<EarlyReplicorParameters>(*plugin_); }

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

// ---- The grid ----------------------------------------------------------------

struct GridCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Box> expected;  // in the order the copies are made
};

std::vector<Box> DefaultGrid() {
  std::vector<Box> boxes;
  for (int j = 0; j < 5; ++j) {
    boxes.push_back(Around(120 + 50 * j, 110, 40, 20));
    for (int k = 0; k < 4; ++k) boxes.push_back(Around(120 + 50 * j, 110 + 50 * (k + 1), 40, 20));
  }
  return boxes;
}

TEST(Replicor1Grid, CopiesFollowTheRowsThePatternsAndThePasses) {
  const std::vector<GridCase> cases = {
      {"defaults: 5 by 5 at 50 points, column 0 on the original", {}, DefaultGrid()},
      {"one column of one copy lies on the original",
       {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1)},
       {Around(120, 110, 40, 20)}},
      // step 50 %, limits 20 % and 100 %: 100, 50, 25, 20 (turn), 40, 80,
      // 100 (turn), 50.
      {"Scale(h) bounces between its limits from head to head",
       {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 8),
        SetH(kEarlyScaleHRow, kEarlyStepColumn, 50), SetH(kEarlyScaleHRow, kEarlyMinimumColumn, 20),
        SetH(kEarlyScaleHRow, kEarlyMaximumColumn, 100)},
       {Around(120, 110, 40, 20), Around(170, 110, 20, 20), Around(220, 110, 10, 20),
        Around(270, 110, 8, 20), Around(320, 110, 16, 20), Around(370, 110, 32, 20),
        Around(420, 110, 40, 20), Around(470, 110, 20, 20)}},
      {"the vertical pattern starts with its gap: copies 1 and 3 of 5",
       {Set(kRep1HCopiesItem, 1), Set(kRep1VCopiesItem, 6),
        SetIntRow(kRep1VSkipItem, kEarlyStartColumn, 1)},
       {Around(120, 110, 40, 20), Around(120, 210, 40, 20), Around(120, 310, 40, 20)}},
      {"a negative vertical skip never counts down: heads only",
       {Set(kRep1HCopiesItem, 2), Set(kRep1VCopiesItem, 3),
        SetIntRow(kRep1VSkipItem, kEarlyStartColumn, -1)},
       {Around(120, 110, 40, 20), Around(170, 110, 40, 20)}},
      // Create-first: columns 0 and 1 made, 2 left out (its distance still
      // counts), 3 and 4 made.
      {"horizontal skip 1, create 2",
       {Set(kRep1VCopiesItem, 1), SetIntRow(kRep1HSkipItem, kEarlyStartColumn, 1),
        SetIntRow(kRep1HCreateItem, kEarlyStartColumn, 2)},
       {Around(120, 110, 40, 20), Around(170, 110, 40, 20), Around(270, 110, 40, 20),
        Around(320, 110, 40, 20)}},
      {"a nudge step shifts each head by its own value, not accumulated",
       {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 3),
        SetH(kEarlyNudgeRow, kEarlyStepColumn, 10)},
       {Around(120, 110, 40, 20), Around(170, 120, 40, 20), Around(220, 130, 40, 20)}},
      // Distances 50, 60, 70 accumulate: 50, 110, 180 above the head.
      {"vertical distances accumulate along the column",
       {Set(kRep1HCopiesItem, 1), Set(kRep1VCopiesItem, 4),
        SetV(kEarlyDistanceRow, kEarlyStepColumn, 10)},
       {Around(120, 110, 40, 20), Around(120, 160, 40, 20), Around(120, 220, 40, 20),
        Around(120, 290, 40, 20)}},
      // Each copy is scaled from its head's size by its own value: 100 %,
      // then 50 %.
      {"copies scale from their head",
       {Set(kRep1HCopiesItem, 1), Set(kRep1VCopiesItem, 3),
        SetV(kEarlyScaleVRow, kEarlyStepColumn, 50), SetV(kEarlyScaleVRow, kEarlyMinimumColumn, 20)},
       {Around(120, 110, 40, 20), Around(120, 160, 40, 20), Around(120, 210, 40, 10)}},
      {"a second pass lies 15 right and 15 up",
       {Set(kRep1HCopiesItem, 1), Set(kRep1VCopiesItem, 1), Set(kRep1PassCountItem, 2)},
       {Around(120, 110, 40, 20), Around(135, 125, 40, 20)}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor-1");
    h.addPath(kRect);
    ASSERT_EQ(h.apply(plugin, c.steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    ExpectBoxes(h.paths(), c.expected);
  }
}

TEST_F(Replicor1Test, SliderAndCountBoxKeepEachOtherAndTheirFields) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kRep1VCopiesSliderItem, 3), Set(kRep1PassCountItem, 4),
                                        Inspect([](host::Dialog& d) {
                                          EXPECT_EQ(d.item(kRep1VCopiesItem)->number().value(), 3);
                                          EXPECT_EQ(d.item(kRep1PassCountSliderItem)->number().value(),
                                                    4);
                                        })}),
            kNoError);
  ExpectNoStepErrors();
  EXPECT_EQ(block()->vCopies, 3);
  EXPECT_EQ(block()->vCopiesSlider, 3);
  EXPECT_EQ(block()->passCount, 4);
  EXPECT_EQ(block()->passCountSlider, 4);
}

// Two paths: the last selected is copied first, and "Scale Select" scales
// each about the centre of the whole selection, (160, 120).
TEST_F(Replicor1Test, ScaleSelectScalesAboutTheSelectionCentre) {
  AddRect();
  h_.addPath({{200, 100}, {220, 100}, {220, 140}, {200, 140}});
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1),
                                SetH(kEarlyScaleHRow, kEarlyStartColumn, 50),
                                Check(kRep1ScaleSelectItem, true)}),
            kNoError);
  ExpectBoxes(h_.paths(), {{180, 100, 190, 140}, {130, 100, 150, 120}});
}

// ---- Turns -------------------------------------------------------------------

// With all three boxes, a head is turned about its own centre, then about
// the centre of path number 1 (here the same point), then about the entered
// centre (200, 200).
TEST_F(Replicor1Test, EachBoxSetTurnsTheHeadOnceMore) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1),
                                SetH(kEarlyRotateRow, kEarlyStartColumn, 10),
                                Check(kRep1RotateAroundItem, true),
                                Check(kRep1RotateCentreItem, true)}),
            kNoError);
  ASSERT_EQ(h_.paths().size(), 1u);
  const host::Art& head = *h_.paths()[0];
  ASSERT_EQ(head.segments.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const RealPoint expected = Turned(Turned(kRect[i], 20, 120, 110), 10, 200, 200);
    EXPECT_NEAR(head.segments[i].p.h, expected.h, 1e-3) << i;
    EXPECT_NEAR(head.segments[i].p.v, expected.v, 1e-3) << i;
  }
}

// Random angle 90: each turn draws a sign (u <= 0.5: minus) and a fraction.
// The head gets -0.5 x 90, its copy +0.5 x 90 on top, so the copy stands as
// the original did, 50 points up.
TEST_F(Replicor1Test, RandomAdditionsAreDrawnForEveryTurn) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 2),
                                        Set(kRep1HCopiesItem, 1), Set(kRep1RandomAngleItem, 90)}),
            kNoError);
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.75f, 0.5f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 2u);
  for (size_t i = 0; i < 4; ++i) {
    const RealPoint head = Turned(kRect[i], -45, 120, 110);
    EXPECT_NEAR(copies[0]->segments[i].p.h, head.h, 1e-3) << i;
    EXPECT_NEAR(copies[0]->segments[i].p.v, head.v, 1e-3) << i;
    EXPECT_NEAR(copies[1]->segments[i].p.h, kRect[i].h, 1e-3) << i;
    EXPECT_NEAR(copies[1]->segments[i].p.v, kRect[i].v + 50, 1e-3) << i;
  }
}

// Flip 180 turns every other column a half turn: the first anchor of
// column 1 sits at its top right.
TEST_F(Replicor1Test, FlipTurnsEveryOtherColumnAHalfTurn) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 3),
                                Check(kRep1Flip180Item, true)}),
            kNoError);
  const std::vector<host::Art*> heads = h_.paths();
  ASSERT_EQ(heads.size(), 3u);
  const double firstX[] = {100, 190, 200};
  const double firstY[] = {100, 120, 100};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(heads[j]->segments[0].p.h, firstX[j], 1e-3) << j;
    EXPECT_NEAR(heads[j]->segments[0].p.v, firstY[j], 1e-3) << j;
  }
}

// A compound copy turns member by member, each about its own centre with
// its own random addition: -0.5 x 90 for the first, +0.5 x 90 for the
// second.
TEST_F(Replicor1Test, CompoundMembersTurnEachAboutItsOwnCentre) {
  host::Art* compound = AddCompound(h_, {kRect, kRightRect});
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 1),
                                        Set(kRep1HCopiesItem, 1), Set(kRep1RandomAngleItem, 90)}),
            kNoError);
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.75f, 0.5f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> members = h_.paths();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_NE(members[0]->parent, compound);
  for (size_t i = 0; i < 4; ++i) {
    const RealPoint first = Turned(kRect[i], -45, 120, 110);
    const RealPoint second = Turned(kRightRect[i], 45, 220, 110);
    EXPECT_NEAR(members[0]->segments[i].p.h, first.h, 1e-3) << i;
    EXPECT_NEAR(members[0]->segments[i].p.v, first.v, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.h, second.h, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.v, second.v, 1e-3) << i;
  }
}

// Path number 2 of a selection made of a compound path and its two members
// is the first member: "Rotate Around" turns the copy about its centre
// (120, 110) although the member is copied only through its parent.
TEST_F(Replicor1Test, APathNumberMayNameACompoundMember) {
  AddCompound(h_, {kRect, kRightRect});
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1),
                                SetH(kEarlyRotateRow, kEarlyStartColumn, 90),
                                Check(kRep1RotateObjectItem, false),
                                Check(kRep1RotateAroundItem, true), Set(kRep1PathNumberItem, 2)}),
            kNoError);
  const std::vector<host::Art*> members = h_.paths();
  ASSERT_EQ(members.size(), 2u);
  for (size_t i = 0; i < 4; ++i) {
    const RealPoint first = Turned(kRect[i], 90, 120, 110);
    const RealPoint second = Turned(kRightRect[i], 90, 120, 110);
    EXPECT_NEAR(members[0]->segments[i].p.h, first.h, 1e-3) << i;
    EXPECT_NEAR(members[0]->segments[i].p.v, first.v, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.h, second.h, 1e-3) << i;
    EXPECT_NEAR(members[1]->segments[i].p.v, second.v, 1e-3) << i;
  }
}

// ---- Colours -----------------------------------------------------------------

// Fill step 90 %: the heads' fills are 1, 0.9, 0.81 times the first head's,
// magenta (channel 2 off) untouched; Weight 50 % halves every width; the
// copies of a column take their head's colours when the vertical rows stay.
TEST_F(Replicor1Test, ColourRowsScaleFromTheFirstHead) {
  AddRect();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 2), Set(kRep1HCopiesItem, 3),
                                SetH(kEarlyFillRow, kEarlyStepColumn, 90),
                                SetH(kEarlyWeightRow, kEarlyStartColumn, 50),
                                Check(kRep1Channel1Item + 1, false)}),
            kNoError);
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 6u);
  const float f[] = {1.0f, 0.9f, 0.81f};
  for (size_t j = 0; j < 3; ++j) {
    for (size_t n = 0; n < 2; ++n) {
      const host::Art& art = *copies[2 * j + n];
      SCOPED_TRACE("column " + std::to_string(j) + " copy " + std::to_string(n));
      ASSERT_EQ(art.style().fill.kind, kFourColour);
      EXPECT_NEAR(art.style().fill.data.four.cyan, 0.2f * f[j], 1e-6);
      EXPECT_FLOAT_EQ(art.style().fill.data.four.magenta, 0.4f);
      EXPECT_NEAR(art.style().fill.data.four.yellow, 0.6f * f[j], 1e-6);
      EXPECT_NEAR(art.style().fill.data.four.black, 0.8f * f[j], 1e-6);
      EXPECT_FLOAT_EQ(art.style().stroke.data.four.cyan, 0.1f);
      EXPECT_FLOAT_EQ(art.style().strokeWidth, 2.0f);
    }
  }
}

// Fill 50 % on each kind of fill: process colours are halved; a pattern
// fill gets its kept data back whole; a spot fill its kept data with the
// second and third words set to the copy's centre.
TEST(Replicor1Colours, HalfFillOnEachKindOfFill) {
  struct Case {
    const char* name;
    Colour fill;
    Colour expected;
  };
  Colour spot = Opaque(kSpotColour, 7);
  Colour spotExpected = spot;
  const float centre[2] = {120, 110};
  std::memcpy(spotExpected.data.raw + 4, centre, sizeof centre);
  const Case cases[] = {
      {"four-colour", Four(0.2f, 0.4f, 0.6f, 0.8f), Four(0.1f, 0.2f, 0.3f, 0.4f)},
      {"three-colour", Three(0.5f, 0.25f, 1.0f), Three(0.25f, 0.125f, 0.5f)},
      {"grey", Grey(0.6f), Grey(0.3f)},
      {"pattern", Opaque(kPatternColour, 3), Opaque(kPatternColour, 3)},
      {"spot", spot, spotExpected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor-1");
    host::Art* art = h.addPath(kRect);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = c.fill;
    ASSERT_EQ(h.apply(plugin, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1),
                               SetH(kEarlyFillRow, kEarlyStartColumn, 50)}),
              kNoError);
    ASSERT_EQ(h.paths().size(), 1u);
    const Colour got = h.paths()[0]->style().fill;
    EXPECT_EQ(got.kind, c.expected.kind);
    if (c.expected.kind == kFourColour || c.expected.kind == kThreeColour ||
        c.expected.kind == kGreyColour) {
      const float* g = reinterpret_cast<const float*>(got.data.raw);
      const float* e = reinterpret_cast<const float*>(c.expected.data.raw);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(g[i], e[i], 1e-6) << i;
    } else {
      EXPECT_EQ(std::memcmp(got.data.raw, c.expected.data.raw, sizeof got.data.raw), 0);
    }
  }
}

// A compound copy's members are coloured in turn from the first member's
// fill: a member whose fill is of another kind keeps its own.
TEST_F(Replicor1Test, CompoundMembersOfAnotherFillKindKeepTheirFill) {
  host::Art* compound = AddCompound(h_, {kRect, kRightRect});
  compound->members()[0]->editStyle()->fillPaint = 1;
  compound->members()[0]->editStyle()->fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
  compound->members()[1]->editStyle()->fillPaint = 1;
  compound->members()[1]->editStyle()->fill = Three(0.5f, 0.25f, 1.0f);
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 1),
                                SetH(kEarlyFillRow, kEarlyStartColumn, 50)}),
            kNoError);
  const std::vector<host::Art*> members = h_.paths();
  ASSERT_EQ(members.size(), 2u);
  const Colour halved = Four(0.1f, 0.2f, 0.3f, 0.4f);
  const Colour kept = Three(0.5f, 0.25f, 1.0f);
  ASSERT_EQ(members[0]->style().fill.kind, kFourColour);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(reinterpret_cast<const float*>(members[0]->style().fill.data.raw)[i],
                reinterpret_cast<const float*>(halved.data.raw)[i], 1e-6)
        << i;
  }
  EXPECT_TRUE(SameBytes(members[1]->style().fill, kept));
}

// Random fill: one draw per component of the head's own kind, whatever the
// channel boxes say; a pattern fill draws nothing and keeps its data.
TEST(Replicor1Colours, RandomFillDrawsOnePerComponent) {
  struct Case {
    const char* name;
    Colour fill;
    std::vector<float> head0, head1;  // components after the run
  };
  const Case cases[] = {
      {"four-colour", Four(0.2f, 0.4f, 0.6f, 0.8f), {0.125f, 0.25f, 0.375f, 0.5f},
       {0.625f, 0.75f, 0.875f, 0.0625f}},
      {"three-colour", Three(0.2f, 0.4f, 0.6f), {0.125f, 0.25f, 0.375f}, {0.5f, 0.625f, 0.75f}},
      {"grey", Grey(0.2f), {0.125f}, {0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor-1");
    host::Art* art = h.addPath(kRect);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = c.fill;
    ASSERT_EQ(h.getParameters(plugin, {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 1),
                                       Set(kRep1HCopiesItem, 2), Check(kRep1RandomFillItem, true),
                                       Check(kRep1Channel1Item, false),
                                       Check(kRep1Channel1Item + 2, false)}),
              kNoError);
    ASSERT_TRUE(h.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.0625f}));
    ASSERT_EQ(h.go(plugin), kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    for (int j = 0; j < 2; ++j) {
      const std::vector<float>& expected = j == 0 ? c.head0 : c.head1;
      const Colour got = h.paths()[j]->style().fill;
      EXPECT_EQ(got.kind, c.fill.kind);
      const float* g = reinterpret_cast<const float*>(got.data.raw);
      for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(g[i], expected[i]) << j << " " << i;
    }
  }

  Harness h;
  host::LoadedPlugin& plugin = h.load("replicor-1");
  host::Art* art = h.addPath(kRect);
  art->editStyle()->fillPaint = 1;
  art->editStyle()->fill = Opaque(kPatternColour, 5);
  ASSERT_EQ(h.getParameters(plugin, {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 1),
                                     Set(kRep1HCopiesItem, 1), Set(kRep1RandomAngleItem, 90),
                                     Check(kRep1RandomFillItem, true)}),
            kNoError);
  // Only the random angle draws: 0.75 turns the head +0.5 x 90 degrees.
  ASSERT_TRUE(h.scriptRandom({0.75f, 0.5f, 0.0f, 0.0f}));
  ASSERT_EQ(h.go(plugin), kNoError);
  ASSERT_EQ(h.paths().size(), 1u);
  const Colour kept = Opaque(kPatternColour, 5);
  EXPECT_TRUE(SameBytes(h.paths()[0]->style().fill, kept));
  const RealPoint first = Turned(kRect[0], 45, 120, 110);
  EXPECT_NEAR(h.paths()[0]->segments[0].p.h, first.h, 1e-3);
  EXPECT_NEAR(h.paths()[0]->segments[0].p.v, first.v, 1e-3);
}

// A style that could not be read is not written: every copy keeps the style
// it was duplicated with, and the run goes on.
TEST_F(Replicor1Test, RandomFillAfterAFailedStyleReadWritesNoStyle) {
  host::Art* art = AddRect();
  const PathStyle original = art->style();
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 2),
                                        Set(kRep1HCopiesItem, 2), Check(kRep1RandomFillItem, true),
                                        SetV(kEarlyWeightRow, kEarlyStartColumn, 50)}),
            kNoError);
  h_.session().failures.failOperation("GetPathStyle", kOutOfMemoryError);
  ASSERT_TRUE(h_.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f}));
  EXPECT_EQ(h_.go(*plugin_), kNoError);
  h_.session().failures.clear();
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 4u);
  for (host::Art* copy : copies) EXPECT_TRUE(SameBytes(copy->style(), original));
  ExpectBoxes(copies, {Around(120, 110, 40, 20), Around(120, 160, 40, 20), Around(170, 110, 40, 20),
                       Around(170, 160, 40, 20)});
}

// ---- Host errors -------------------------------------------------------------

// A host error ends the run with that error (reported by the framework) and
// the art made so far stays; the results of the style writes are not
// examined. Two columns of two copies unless the case says otherwise.
TEST(Replicor1Failures, HostErrorsEndTheRunWithTheirError) {
  struct Case {
    const char* operation;
    std::vector<Step> steps;
    HostError expected;
    size_t paths;  // live paths after the run, the original included while it lives
  };
  const std::vector<Case> cases = {
      {"GetArtBounds", {}, kLockedLayerError, 1},
      {"DuplicateArt", {}, kLockedLayerError, 1},
      {"TransformArt", {}, kLockedLayerError, 2},
      {"InsertLayer", {SetIntRow(kRep1LayersItem, kEarlyStartColumn, 1)}, kLockedLayerError, 2},
      {"SetLayerTitle", {SetIntRow(kRep1LayersItem, kEarlyStartColumn, 1)}, kLockedLayerError, 2},
      {"DisposeArt", {}, kLockedLayerError, 5},
      {"SetPathStyle", {SetH(kEarlyFillRow, kEarlyStartColumn, 50)}, kNoError, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor-1");
    h.addPath(kRect);
    std::vector<Step> steps = {Check(kRep1PreviewItem, false), Set(kRep1VCopiesItem, 2),
                               Set(kRep1HCopiesItem, 2)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(h.getParameters(plugin, steps), kNoError);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.go(plugin), c.expected);
    h.session().failures.clear();
    EXPECT_EQ(h.paths().size(), c.paths);
    if (c.expected != kNoError) {
      ASSERT_EQ(h.shownErrors().size(), 1u);
      EXPECT_EQ(h.shownErrors()[0].first,
                "The filter cannot complete because a layer is locked or invisible.");
      EXPECT_EQ(h.shownErrors()[0].second, "SEGM");
    }
  }
}

// ---- Layers ------------------------------------------------------------------

// Layers 2 with 3 columns of 2: the first two copies go where new art goes,
// each later pair after a new layer " Replicor".
TEST_F(Replicor1Test, LayersRowPutsEveryPairAfterANewLayer) {
  AddRect();
  host::Layer* first = h_.doc().currentLayer();
  ASSERT_EQ(h_.apply(*plugin_, {Set(kRep1VCopiesItem, 2), Set(kRep1HCopiesItem, 3),
                                SetIntRow(kRep1LayersItem, kEarlyStartColumn, 2)}),
            kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 3u);
  EXPECT_EQ(h_.doc().layers[1]->title, " Replicor");
  EXPECT_EQ(h_.doc().layers[2]->title, " Replicor");
  const std::vector<host::Art*> copies = h_.paths();
  ASSERT_EQ(copies.size(), 6u);
  // Column j (heads at 120 + 50 j) lies on layer j.
  for (host::Art* copy : copies) {
    const Box b = BoxOf(*copy);
    const int column = static_cast<int>(std::lround((b.left + 20 - 120) / 50));
    ASSERT_GE(column, 0);
    ASSERT_LT(column, 3);
    EXPECT_EQ(copy->layer, column == 0 ? first : h_.doc().layers[column]) << b.left;
  }
}

// The "Layers" row walks on with every evaluation of the run (at each pass,
// each made run of columns and each column's series), so with step 1 from 1
// its countdown grows: of three heads only the second follows a new layer.
// Held at 1, every head after the first gets one.
TEST(Replicor1Layers, TheLayersRowWalksAcrossColumnsAndSeries) {
  struct Case {
    const char* name;
    double step;
    size_t newLayers;
  };
  const Case cases[] = {{"held at 1", 0, 2}, {"step 1 from 1", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("replicor-1");
    h.addPath(kRect);
    ASSERT_EQ(h.apply(plugin, {Set(kRep1VCopiesItem, 1), Set(kRep1HCopiesItem, 3),
                               SetIntRow(kRep1LayersItem, kEarlyStartColumn, 1),
                               SetIntRow(kRep1LayersItem, kEarlyStepColumn, c.step)}),
              kNoError);
    EXPECT_EQ(h.doc().layers.size(), 1 + c.newLayers);
    EXPECT_EQ(h.paths().size(), 3u);
  }
}

// ---- Dialog and block --------------------------------------------------------

// The block's two flags without dialog items keep what they hold through the
// dialog and its OK, and a new block has them clear.
TEST_F(Replicor1Test, FlagsWithoutDialogItemsKeepTheirValues) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([](host::Dialog& d) {
                               EXPECT_EQ(d.item(306), nullptr);
                               EXPECT_EQ(d.item(307), nullptr);
                             }),
                                        Set(kRep1VCopiesItem, 2)}),
            kNoError);
  ExpectNoStepErrors();
  EXPECT_EQ(block()->unusedFlags[0], 0);
  EXPECT_EQ(block()->unusedFlags[1], 0);
  block()->unusedFlags[0] = 1;
  block()->unusedFlags[1] = 7;
  AddRect();  // the grid replaced the first
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kRep1VCopiesItem, 3)}), kNoError);
  EXPECT_EQ(block()->vCopies, 3);
  EXPECT_EQ(block()->unusedFlags[0], 1);
  EXPECT_EQ(block()->unusedFlags[1], 7);
}

TEST_F(Replicor1Test, ANewBlockHoldsTheDefaults) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([](host::Dialog& d) {
                               EXPECT_EQ(d.resourceId(), kReplicor1Dialog);
                               EXPECT_EQ(d.item(kRep1VCopiesSliderItem)->number().value(), 5);
                               EXPECT_EQ(d.item(kRep1PassCountSliderItem)->number().value(), 1);
                             })}),
            kNoError);
  const EarlyReplicorParameters& b = *block();
  for (const EarlyReplicorRows* rows : {&b.vertical, &b.horizontal}) {
    EXPECT_EQ(rows->distance.start, 50);
    EXPECT_EQ(rows->distance.minimum, -1000);
    EXPECT_EQ(rows->scaleV.step, 100);
    EXPECT_EQ(rows->weight.maximum, 1000);
    EXPECT_EQ(rows->rotate.start, 0);
  }
  EXPECT_EQ(b.rotateCentreX, 200);
  EXPECT_EQ(b.multiShiftY, 15);
  EXPECT_EQ(b.vCreate.start, 1);
  EXPECT_EQ(b.vCreate.minimum, 1);
  EXPECT_EQ(b.hSkip.maximum, 200);
  EXPECT_EQ(b.pathNumber, 1);
  EXPECT_EQ(b.vCopies, 5);
  EXPECT_EQ(b.hCopies, 5);
  EXPECT_EQ(b.passCount, 1);
  for (int32_t on : b.channel) EXPECT_EQ(on, 1);
  EXPECT_EQ(b.rotateObject, 1);
  EXPECT_EQ(b.deleteOriginal, 1);
  EXPECT_EQ(b.previewOn, 1);
  // OK keeps the grid previewed as the dialog opened for Go.
  EXPECT_EQ(b.previewCurrent, 1);
}

// With the preview off a change leaves the document as it is (the grid
// previewed as the dialog opened stays) and reaches the block through OK;
// Go then takes the old preview away and makes the grid anew.
TEST_F(Replicor1Test, PreviewOffStoresOnOkAndGoMakesTheGrid) {
  AddRect();
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Check(kRep1PreviewItem, false), Set(kRep1HCopiesItem, 2),
                              Inspect([&](host::Dialog&) {
                                EXPECT_EQ(h_.paths().size(), 25u);
                              }),
                              Set(kRep1VCopiesItem, 1)}),
            kNoError);
  EXPECT_EQ(block()->hCopies, 2);
  EXPECT_EQ(block()->previewCurrent, 0);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ExpectBoxes(h_.paths(), {Around(120, 110, 40, 20), Around(170, 110, 40, 20)});
}

// With the preview on, the dialog opens with the grid drawn and Cancel takes
// it away and restores the block.
TEST_F(Replicor1Test, TheDialogOpensWithThePreviewAndCancelTakesItAway) {
  AddRect();
  bool focused = false;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Inspect([&](host::Dialog& d) {
                                EXPECT_EQ(h_.paths().size(), 25u);
                                focused = d.focused == d.item(kRep1VCopiesItem) &&
                                          d.textSelected == d.item(kRep1VCopiesItem);
                              }),
                              Set(kRep1VCopiesItem, 2), Inspect([&](host::Dialog& d) {
                                EXPECT_EQ(h_.paths().size(), 10u);
                                EXPECT_EQ(d.item(kRep1VCopiesSliderItem)->number().value(), 2);
                              })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
  EXPECT_TRUE(focused);
  ExpectBoxes(h_.paths(), {Around(120, 110, 40, 20)});
  EXPECT_EQ(block()->vCopies, 5);
  EXPECT_EQ(block()->previewCurrent, 0);
}

// Registration and the suites obtained are checked with every deliverable's
// in tests/framework/plugin_test.cpp.

}  // namespace
}  // namespace corvane::testing
