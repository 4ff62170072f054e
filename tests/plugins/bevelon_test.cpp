// Bevelon through PluginMain: the frame's points against hand-worked walks
// (defaults, bases, the three skip/create modes, every variant list entry,
// the slant list with and without " All Edges", the step bound), the open
// path and the new layer, the side list's pages and the Reset button,
// preview, Cancel and Go, failing host operations, registration and suites.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/bevelon/bevelon.h"
#include "support/harness.h"
#include "support/suite_rows.h"

namespace corvane::testing {
namespace {

// The values a new block starts with.
BevelonParameters Defaults() {
  BevelonParameters b;
  std::memset(&b, 0, sizeof b);
  b.previewOn = 1;
  b.edgeChoice = kAllEdges;
  for (EdgeSet& set : b.edgeSets) set = EdgeSet{100.0f, 20.0f, 0.0f, 0.0f};
  b.create = 1;
  b.startX = 200.0f;
  b.startY = 500.0f;
  b.teethTopBottom = 10;
  b.teethLeftRight = 10;
  b.closedPath = 1;
  return b;
}

struct Pt {
  float h, v;
};

class BevelonTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("bevelon"); }

  BevelonParameters* block() { return h_.block<BevelonParameters>(*plugin_); }

  // Go sent alone with this block kept.
  HostError Run(const BevelonParameters& b) {
    h_.host().setParameters(*plugin_, &b, sizeof b);
    return h_.repeat(*plugin_);
  }

  // Makes the kept block with its defaults (a cancelled dialog), so that
  // inspections during a later dialog see the block it edits.
  void MakeBlock() {
    ASSERT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    ASSERT_NE(block(), nullptr);
  }

  // The one path of the document (the run draws from nothing).
  const host::Art* Frame() {
    const std::vector<host::Art*> paths = h_.paths();
    EXPECT_EQ(paths.size(), 1u);
    return paths.empty() ? nullptr : paths.back();
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

void ExpectPoint(const host::Art* path, size_t index, Pt expected) {
  ASSERT_NE(path, nullptr);
  ASSERT_LT(index, path->segments.size());
  const PathSegment& s = path->segments[index];
  EXPECT_EQ(s.p.h, expected.h) << "segment " << index;
  EXPECT_EQ(s.p.v, expected.v) << "segment " << index;
}

// ---- The walk ----------------------------------------------------------

TEST_F(BevelonTest, DefaultsMakeAClosedFrameOfEightyStraightCornerPoints) {
  ASSERT_EQ(Run(Defaults()), kNoError);
  const host::Art* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->closed);
  ASSERT_EQ(frame->segments.size(), 80u);
  for (const PathSegment& s : frame->segments) {
    EXPECT_EQ(std::memcmp(&s.in, &s.p, sizeof s.p), 0);
    EXPECT_EQ(std::memcmp(&s.out, &s.p, sizeof s.p), 0);
    EXPECT_EQ(s.corner, 0);
  }
  // Top: base, tip, ... from one gap past the start to the tenth tip.
  ExpectPoint(frame, 0, {220, 500});
  ExpectPoint(frame, 1, {220, 600});
  ExpectPoint(frame, 19, {400, 600});
  // Right: from the top side's closing base point (420, 500), downwards.
  ExpectPoint(frame, 20, {420, 480});
  ExpectPoint(frame, 21, {520, 480});
  ExpectPoint(frame, 39, {520, 300});
  // Bottom: from (420, 280), leftwards, tips below.
  ExpectPoint(frame, 40, {400, 280});
  ExpectPoint(frame, 41, {400, 180});
  ExpectPoint(frame, 59, {220, 180});
  // Left: from (200, 280), upwards, tips to the left; it ends at the start.
  ExpectPoint(frame, 60, {200, 300});
  ExpectPoint(frame, 61, {100, 300});
  ExpectPoint(frame, 79, {100, 480});
}

// Every side starts where the previous side's closing base point lies, so a
// base moves the base lines of the later sides by the sum of the bases.
TEST_F(BevelonTest, BasesShiftEachSideFromTheCornerThePreviousSideLeft) {
  BevelonParameters b = Defaults();
  for (EdgeSet& set : b.edgeSets) set.base = 10.0f;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 80u);
  ExpectPoint(frame, 0, {220, 510});
  ExpectPoint(frame, 1, {220, 600});
  ExpectPoint(frame, 20, {430, 490});  // from (420, 510)
  ExpectPoint(frame, 21, {520, 490});
  ExpectPoint(frame, 40, {410, 280});  // from (430, 290)
  ExpectPoint(frame, 41, {410, 190});
  ExpectPoint(frame, 60, {200, 300});  // from (210, 280)
  ExpectPoint(frame, 61, {110, 300});
  ExpectPoint(frame, 78, {200, 480});

  // "&Add Base To Height" lifts every tip by the side's base.
  b.addBaseToHeight = 1;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* lifted = h_.paths().back();
  ExpectPoint(lifted, 1, {220, 610});
  ExpectPoint(lifted, 21, {530, 490});
  ExpectPoint(lifted, 41, {410, 180});
  ExpectPoint(lifted, 61, {100, 300});
}

struct PatternCase {
  const char* name;
  int32_t mode;
  std::vector<Pt> top;  // the first points of the top side
  size_t perSide;       // points each side adds
  Pt rightFirst;        // first point of the right side
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class BevelonPatternTest : public BevelonTest, public ::testing::WithParamInterface<PatternCase> {};

// Skip 1, create 1. A left-out step still moves the walk one gap on.
TEST_P(BevelonPatternTest, SkipOneCreateOne) {
  const PatternCase& c = GetParam();
  BevelonParameters b = Defaults();
  b.skipCreateMode = c.mode;
  b.skip = 1;
  b.create = 1;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 4 * c.perSide);
  for (size_t i = 0; i < c.top.size(); ++i) ExpectPoint(frame, i, c.top[i]);
  ExpectPoint(frame, c.perSide, c.rightFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BevelonPatternTest,
    ::testing::Values(
        // Base, tip, tip, base, ...: flat tops; ten teeth span 21 gap steps,
        // the side closing at (620, 500).
        PatternCase{"SkipCreateBase", kSkipCreateBase,
                    {{220, 500}, {220, 600}, {240, 600}, {260, 500}, {260, 600}, {280, 600},
                     {300, 500}},
                    30, {620, 480}},
        // Base, tip, base, base, tip, ...: flat bottoms; the side ends with
        // its tenth tip at (580, 600) and closes at (600, 500).
        PatternCase{"SkipCreateTop", kSkipCreateTop,
                    {{220, 500}, {220, 600}, {240, 500}, {260, 500}, {260, 600}, {280, 500},
                     {300, 500}, {300, 600}},
                    29, {600, 480}},
        // Both patterns leave out the same steps.
        PatternCase{"Linked", kSkipCreateLinked,
                    {{220, 500}, {220, 600}, {260, 500}, {260, 600}, {300, 500}},
                    20, {620, 480}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

struct VariantCase {
  const char* name;
  int32_t mode;
  // Top side, steps 0, 1, 2: acc (base at 200 + acc) and tip height t.
  float acc[3];
  float t[3];
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class BevelonVariantTest : public BevelonTest, public ::testing::WithParamInterface<VariantCase> {};

// Gap variant 2 and height variant 3, both lists on the same entry.
TEST_P(BevelonVariantTest, TermsOfTheFirstSteps) {
  const VariantCase& c = GetParam();
  BevelonParameters b = Defaults();
  b.gapVariantMode = c.mode;
  b.gapVariant = 2.0f;
  b.heightVariantMode = c.mode;
  b.heightVariant = 3.0f;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  for (int k = 0; k < 3; ++k) {
    ExpectPoint(frame, 2 * k, {200.0f + c.acc[k], 500});
    ExpectPoint(frame, 2 * k + 1, {200.0f + c.acc[k], 500.0f + c.t[k]});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BevelonVariantTest,
    ::testing::Values(
        VariantCase{"Defined", kTermDefined, {22, 44, 66}, {103, 103, 103}},
        VariantCase{"Accumulate", kTermAccumulate, {20, 42, 66}, {100, 103, 106}},
        VariantCase{"Alternate", kTermAlternate, {22, 42, 64}, {103, 100, 103}},
        VariantCase{"TopBottom", kTermTopBottom, {22, 44, 66}, {103, 103, 103}},
        VariantCase{"Decreasing", kTermDecreasing,
                    {22, 43, 43.0f + 20.0f + 2.0f / 3.0f}, {103, 101.5f, 101}},
        VariantCase{"FlatChange", kTermFlatChange, {22, 45, 69}, {103, 104, 105}},
        VariantCase{"Pulsed", kTermPulsed, {22, 46, 72}, {103, 106, 109}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// " Top/Bottom use defined variant " adds nothing on the right and left.
TEST_F(BevelonTest, TopBottomVariantLeavesTheRightAndLeftSidesAlone) {
  BevelonParameters b = Defaults();
  b.gapVariantMode = b.heightVariantMode = kTermTopBottom;
  b.gapVariant = 2.0f;
  b.heightVariant = 3.0f;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  // The top side closes at 200 + 11 * 22 = 442.
  ExpectPoint(frame, 20, {442, 480});
  ExpectPoint(frame, 21, {542, 480});
  ExpectPoint(frame, 23, {542, 460});
  // The bottom side starts at (442, 280) and has the terms again.
  ExpectPoint(frame, 40, {420, 280});
  ExpectPoint(frame, 41, {420, 177});
}

// The pulse runs 1, ..., 10, 0, 1 over the steps of a side; the flat change
// adds k mod 10, so step 10 adds v again.
TEST_F(BevelonTest, PulseAndFlatChangeWrapAfterTenSteps) {
  BevelonParameters b = Defaults();
  b.teethTopBottom = 12;
  b.gapVariant = 2.0f;
  b.heightVariant = 3.0f;
  b.gapVariantMode = b.heightVariantMode = kTermPulsed;
  ASSERT_EQ(Run(b), kNoError);
  // acc after ten steps: 10 * 20 + 2 * (1 + ... + 10) = 310.
  ExpectPoint(Frame(), 21, {200 + 330, 600});  // pulse 0
  ExpectPoint(Frame(), 23, {200 + 352, 603});  // pulse 1

  b.gapVariantMode = b.heightVariantMode = kTermFlatChange;
  ASSERT_EQ(Run(b), kNoError);
  // acc after ten steps: 10 * 22 + (0 + ... + 9) = 265.
  ExpectPoint(h_.paths().back(), 21, {200 + 287, 603});
  ExpectPoint(h_.paths().back(), 23, {200 + 310, 604});
}

struct SlantCase {
  const char* name;
  int32_t edgeChoice;
  int32_t slantMode;
  float sign[kSides];  // of the slant on top, right, bottom, left
};

void PrintTo(const SlantCase& c, std::ostream* os) { *os << c.name; }

class BevelonSlantTest : public BevelonTest, public ::testing::WithParamInterface<SlantCase> {};

// Slant 5 on every side: the first tip of each side leans along +x (top,
// bottom) or +y (right, left), turned by the slant list only while every
// side shares one set.
TEST_P(BevelonSlantTest, FirstTipOfEachSide) {
  const SlantCase& c = GetParam();
  BevelonParameters b = Defaults();
  for (EdgeSet& set : b.edgeSets) set.slant = 5.0f;
  b.edgeChoice = c.edgeChoice;
  b.slantMode = c.slantMode;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  ASSERT_EQ(frame->segments.size(), 80u);
  ExpectPoint(frame, 1, {220 + 5 * c.sign[0], 600});
  ExpectPoint(frame, 21, {520, 480 + 5 * c.sign[1]});
  ExpectPoint(frame, 41, {400 + 5 * c.sign[2], 180});
  ExpectPoint(frame, 61, {100, 300 + 5 * c.sign[3]});
  // Base points do not lean, so the walk is the same.
  ExpectPoint(frame, 60, {200, 300});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BevelonSlantTest,
    ::testing::Values(SlantCase{"Basic", kAllEdges, kSlantBasic, {1, 1, 1, 1}},
                      SlantCase{"Opposite", kAllEdges, kSlantOpposite, {1, 1, -1, -1}},
                      SlantCase{"FollowAround", kAllEdges, kSlantFollowAround, {1, -1, -1, 1}},
                      SlantCase{"FollowAroundTopShown", kTopEdge, kSlantFollowAround, {1, 1, 1, 1}},
                      SlantCase{"OppositeLeftShown", kLeftEdge, kSlantOpposite, {1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<SlantCase>& info) { return std::string(info.param.name); });

// Skip 20, create 1, 100 teeth: the top side takes 4301 counts, the right
// side stops when the count reaches 5000 (after its step 340), and the
// bottom and left sides add nothing.
TEST_F(BevelonTest, TheStepBoundEndsTheRightSidePartWayAndTheLaterSidesAddNothing) {
  BevelonParameters b = Defaults();
  b.skip = 20;
  b.create = 1;
  b.teethTopBottom = b.teethLeftRight = 100;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  // Top: 100 bases and 2100 tips; right: 17 bases and 341 tips.
  ASSERT_EQ(frame->segments.size(), 2200u + 358u);
  ExpectPoint(frame, 2178, {200 + 20 * 2080, 500});  // the last base of the top
  ExpectPoint(frame, 2199, {200 + 20 * 2100, 600});  // the last tip of the top
  ExpectPoint(frame, 2200, {42220, 480});            // the top closed at x = 42220
  ExpectPoint(frame, 2557, {42320, 500 - 20 * 341}); // the right side's last tip
}

TEST_F(BevelonTest, AnOpenFrameEndsAtTheLeftSidesLastPoint) {
  BevelonParameters b = Defaults();
  b.closedPath = 0;
  ASSERT_EQ(Run(b), kNoError);
  const host::Art* frame = Frame();
  EXPECT_FALSE(frame->closed);
  ASSERT_EQ(frame->segments.size(), 80u);
  ExpectPoint(frame, 79, {100, 480});
}

TEST_F(BevelonTest, NewLayerComesOncePerRunAboveAllLayers) {
  BevelonParameters b = Defaults();
  b.newLayer = 1;
  ASSERT_EQ(Run(b), kNoError);
  ASSERT_EQ(h_.doc().layers.size(), 2u);
  EXPECT_EQ(h_.doc().layers.back()->title, " Bevelon");
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(h_.paths()[0]->layer, h_.doc().layers.back());

  // Previews and the Go after them leave one layer and one frame.
  h_.host().setParameters(*plugin_, &b, sizeof b);
  ASSERT_EQ(h_.apply(*plugin_, {Set(kBevelonHeightItem, 50), Set(kBevelonHeightItem, 60)}), kNoError);
  int made = 0;
  for (const host::Layer* layer : h_.doc().layers) made += layer->alive && layer->title == " Bevelon";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(h_.paths().size(), 2u);
}

// ---- Failures ----------------------------------------------------------

struct FailureCase {
  const char* operation;
  bool newLayer;
  HostError result;  // of the run
  size_t paths;      // live paths afterwards
};

TEST(BevelonFailures, HostErrorsEndTheRunAndAFailedCloseIsIgnored) {
  const FailureCase cases[] = {
      {"UndoChanges", false, kLockedLayerError, 0},
      {"InsertLayer", true, kLockedLayerError, 0},
      {"SetLayerTitle", true, kLockedLayerError, 0},
      {"NewArt", false, kLockedLayerError, 0},
      {"SetSegments", false, kLockedLayerError, 1},
      {"SetPathClosed", false, kNoError, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("bevelon");
    BevelonParameters b = Defaults();
    b.newLayer = c.newLayer;
    h.host().setParameters(plugin, &b, sizeof b);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), c.result);
    EXPECT_EQ(h.paths().size(), c.paths);
    if (c.paths == 1) {
      EXPECT_FALSE(h.paths()[0]->closed);
      EXPECT_EQ(h.paths()[0]->segments.size(), std::string(c.operation) == "SetSegments" ? 0u : 80u);
    }
  }
}

// ---- Dialog ------------------------------------------------------------

TEST_F(BevelonTest, TheSideListShowsAndEditsOneSetAndAllEdgesCopiesTheTopSet) {
  MakeBlock();
  ASSERT_EQ(h_.getParameters(
                *plugin_,
                {Check(kBevelonPreviewItem, false), Select(kBevelonEdgeListItem, kRightEdge), Set(kBevelonHeightItem, 50),
                 Select(kBevelonEdgeListItem, kBottomEdge),
                 Inspect([&](host::Dialog& d) {
                   // Choosing a side only shows its set and keeps the choice.
                   EXPECT_EQ(block()->edgeChoice, kBottomEdge);
                   EXPECT_EQ(d.item(kBevelonHeightItem)->number().value(), 100.0);
                   EXPECT_EQ(d.item(kBevelonHeightSliderItem)->number().value(), 100.0);
                   EXPECT_EQ(block()->edgeSets[kRightSide].height, 50.0f);
                   EXPECT_EQ(block()->edgeSets[kTopSide].height, 100.0f);
                   EXPECT_EQ(block()->edgeSets[kBottomSide].height, 100.0f);
                 }),
                 Set(kBevelonSlantSliderItem, -7),
                 Select(kBevelonEdgeListItem, kRightEdge),
                 Inspect([&](host::Dialog& d) {
                   EXPECT_EQ(d.item(kBevelonHeightItem)->number().value(), 50.0);
                   EXPECT_EQ(block()->edgeSets[kBottomSide].slant, -7.0f);
                   EXPECT_EQ(block()->edgeSets[kLeftSide].slant, 0.0f);
                 }),
                 Select(kBevelonEdgeListItem, kAllEdges),
                 Inspect([&](host::Dialog&) {
                   // Nothing copied yet: only the choice is stored.
                   EXPECT_EQ(block()->edgeSets[kRightSide].height, 50.0f);
                 }),
                 Set(kBevelonGapItem, 30)}),
            kNoError);
  for (int32_t side = 0; side < kSides; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(block()->edgeSets[side].height, 100.0f);
    EXPECT_EQ(block()->edgeSets[side].gap, 30.0f);
    EXPECT_EQ(block()->edgeSets[side].slant, 0.0f);
  }
  EXPECT_EQ(block()->changeMark, 1);
}

TEST_F(BevelonTest, EveryOtherItemReachesTheBlock) {
  ASSERT_EQ(h_.apply(*plugin_,
                     {Select(kBevelonHeightVariantListItem, kTermPulsed), Set(kBevelonHeightVariantItem, -12.5),
                      Select(kBevelonGapVariantListItem, kTermFlatChange), Set(kBevelonGapVariantSliderItem, 4),
                      Select(kBevelonSkipCreateListItem, kSkipCreateLinked), Set(kBevelonSkipSliderItem, 3),
                      Set(kBevelonCreateItem, 2), Set(kBevelonStartXItem, -40.25), Set(kBevelonStartYSliderItem, 20),
                      Set(kBevelonTeethTopBottomItem, 4), Set(kBevelonTeethLeftRightSliderItem, 6),
                      Check(kBevelonNewLayerItem, true), Check(kBevelonClosedPathItem, false),
                      Check(kBevelonAddBaseItem, true), Select(kBevelonSlantListItem, kSlantFollowAround),
                      Check(kBevelonPreviewItem, false)}),
            kNoError);
  const BevelonParameters* b = block();
  EXPECT_EQ(b->heightVariantMode, kTermPulsed);
  EXPECT_EQ(b->heightVariant, -12.5f);
  EXPECT_EQ(b->gapVariantMode, kTermFlatChange);
  EXPECT_EQ(b->gapVariant, 4.0f);
  EXPECT_EQ(b->skipCreateMode, kSkipCreateLinked);
  EXPECT_EQ(b->skip, 3);
  EXPECT_EQ(b->create, 2);
  EXPECT_EQ(b->startX, -40.25f);
  EXPECT_EQ(b->startY, 20.0f);
  EXPECT_EQ(b->teethTopBottom, 4);
  EXPECT_EQ(b->teethLeftRight, 6);
  EXPECT_EQ(b->newLayer, 1);
  EXPECT_EQ(b->closedPath, 0);
  EXPECT_EQ(b->addBaseToHeight, 1);
  EXPECT_EQ(b->slantMode, kSlantFollowAround);
  EXPECT_EQ(b->previewOn, 0);
  EXPECT_EQ(h_.paths().size(), 1u);  // Go drew with the preview off
}

// "R&eset" keeps every value (what it should restore is not settled) and
// only remembers where the dialog is, as OK does.
TEST_F(BevelonTest, ResetOnlyRemembersTheDialogsPlace) {
  const IntRect moved = {40, 50, 640, 634};
  std::vector<uint8_t> before;
  MakeBlock();
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Set(kBevelonHeightItem, 42), Move(moved),
                              Inspect([&](host::Dialog&) {
                                const uint8_t* raw = h_.block<uint8_t>(*plugin_);
                                before.assign(raw, raw + offsetof(BevelonParameters, mainDialogBounds));
                              }),
                              Click(kBevelonResetItem),
                              Inspect([&](host::Dialog& d) {
                                const uint8_t* raw = h_.block<uint8_t>(*plugin_);
                                EXPECT_EQ(std::vector<uint8_t>(
                                              raw, raw + offsetof(BevelonParameters, mainDialogBounds)),
                                          before);
                                EXPECT_EQ(d.item(kBevelonHeightItem)->number().value(), 42.0);
                                EXPECT_EQ(block()->mainBoundsSaved, 1);
                                EXPECT_EQ(block()->mainDialogBounds.left, moved.left);
                                EXPECT_EQ(block()->mainDialogBounds.bottom, moved.bottom);
                              })}),
            kNoError);
  EXPECT_EQ(block()->edgeSets[kLeftSide].height, 42.0f);
}

// The preview draws as the dialog opens; Cancel takes it away and restores
// every byte of the block.
TEST_F(BevelonTest, PreviewAtOpenAndCancelLeavesNothing) {
  MakeBlock();
  ASSERT_TRUE(h_.paths().empty());
  const std::vector<uint8_t> kept(h_.block<uint8_t>(*plugin_),
                                  h_.block<uint8_t>(*plugin_) + sizeof(BevelonParameters));
  size_t atOpen = 0, afterChange = 0;
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Inspect([&](host::Dialog&) { atOpen = h_.paths().size(); }),
                              Set(kBevelonBaseItem, 10), Set(kBevelonGapItem, 25),
                              Inspect([&](host::Dialog&) { afterChange = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(atOpen, 1u);
  EXPECT_EQ(afterChange, 1u);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(std::vector<uint8_t>(h_.block<uint8_t>(*plugin_),
                                 h_.block<uint8_t>(*plugin_) + sizeof(BevelonParameters)),
            kept);
}

// Bevelon keeps no previewCurrent: Go after an accepted preview removes it
// and draws anew, so an error of the new drawing is Go's result.
TEST_F(BevelonTest, GoAfterAnAcceptedPreviewDrawsAnew) {
  const host::Art* previewed = nullptr;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kBevelonHeightItem, 70),
                                        Inspect([&](host::Dialog&) { previewed = Frame(); })}),
            kNoError);
  ASSERT_NE(previewed, nullptr);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_FALSE(previewed->alive);
  const host::Art* drawn = Frame();
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn, previewed);
  ExpectPoint(drawn, 1, {220, 570});

  h_.session().failures.failOperation("NewArt", kLockedLayerError);
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kBevelonHeightItem, 80)}), kNoError);
  EXPECT_EQ(h_.go(*plugin_), kLockedLayerError);
}

// ---- Registration and suites -------------------------------------------

TEST_F(BevelonTest, RegistersItsFixedNamesWithMenuCodesB) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Bevelon");
  // The fixed constants' leading space is where the host reads a length.
  EXPECT_EQ(filter->category, "Corvane Kit 1.2");
  EXPECT_EQ(filter->title, "Bevelon...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

TEST(BevelonSuites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, false},
      {kPathSuite, true},            {kPathStyleSuite, false},    {kRandomSuite, false},
      {kTransformArtSuite, false},   {kShapeConstructionSuite, false},
      {kLayerSuite, true},           {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, false},            {kRealBezierSuite, false},   {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("bevelon", suites);
}

}  // namespace
}  // namespace corvane::testing
