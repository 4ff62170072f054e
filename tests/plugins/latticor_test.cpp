// Latticor through PluginMain: the bars of both sets from their rows, the
// bounce of a row, the skip/create pattern and its rows, the link interval
// (one bar included), layers, turn and scale, the colour rows and the
// random fill, registration, and the dialog's preview, Cancel and Go.
#include "plugins/latticor/latticor.h"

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

void ExpectBoxes(const std::vector<host::Art*>& bars, const std::vector<Box>& expected,
                 double tolerance) {
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    ASSERT_EQ(bars[i]->segments.size(), 4u);
    const Box b = BoxOf(*bars[i]);
    EXPECT_NEAR(b.left, expected[i].left, tolerance);
    EXPECT_NEAR(b.bottom, expected[i].bottom, tolerance);
    EXPECT_NEAR(b.right, expected[i].right, tolerance);
    EXPECT_NEAR(b.top, expected[i].top, tolerance);
  }
}

// A vertical-set bar (along x) and a horizontal-set bar (along y).
Box Across(double x, double length, double y, double thickness) {
  return {x, y, x + length, y + thickness};
}
Box Upright(double x, double thickness, double y, double length) {
  return {x, y, x + thickness, y + length};
}

Step SetRow(int32_t first, int32_t row, int32_t column, double value) {
  return Set(LatticorRowItem(first, row, column), value);
}
Step SetV(int32_t row, int32_t column, double value) {
  return SetRow(kLatVerticalFirstItem, row, column, value);
}

class LatticorTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("latticor"); }

  LatticorParameters* block() { return h_.block<LatticorParameters>(*plugin_); }

  void ExpectNoStepErrors() {
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- The bars ------------------------------------------------------------

struct GridCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Box> expected;
};

const std::vector<Box> kDefaultUpright = {Upright(200, 4, 200, 500), Upright(366, 4, 200, 500),
                                          Upright(532, 4, 200, 500), Upright(698, 4, 200, 500)};

std::vector<Box> Join(std::vector<Box> a, const std::vector<Box>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LatticorGrid, BarsFollowTheRowsThePatternAndTheLink) {
  const double third = 496.0 / 3.0;
  const std::vector<GridCase> cases = {
      {"defaults: four bars a set, 166 apart",
       {},
       Join({Across(200, 500, 200, 4), Across(200, 500, 366, 4), Across(200, 500, 532, 4),
             Across(200, 500, 698, 4)},
            kDefaultUpright)},
      // (500 - 4 - 0) / 3 apart: the last bar ends at 700, where the other
      // set's bars end.
      {"link interval",
       {Check(kLatLinkIntervalItem, true)},
       Join({Across(200, 500, 200, 4), Across(200, 500, 200 + third, 4),
             Across(200, 500, 200 + 2 * third, 4), Across(200, 500, 696, 4)},
            {Upright(200, 4, 200, 500), Upright(200 + third, 4, 200, 500),
             Upright(200 + 2 * third, 4, 200, 500), Upright(696, 4, 200, 500)})},
      {"vertical alt. thickness 2: bars 1 and 3 are 6 high",
       {Set(kLatVerticalAltItem, 2)},
       Join({Across(200, 500, 200, 4), Across(200, 500, 366, 6), Across(200, 500, 532, 4),
             Across(200, 500, 698, 6)},
            kDefaultUpright)},
      // Alt. 2 with the link: (500 - 4 - 2) / 3 apart; the last bar, 6 high,
      // still ends at 700.
      {"alt. thickness with the link",
       {Set(kLatVerticalAltItem, 2), Check(kLatLinkIntervalItem, true), Set(kLatHorizontalCountItem, 0)},
       {Across(200, 500, 200, 4), Across(200, 500, 200 + 494.0 / 3, 6),
        Across(200, 500, 200 + 2 * 494.0 / 3, 4), Across(200, 500, 694, 6)}},
      {"skip 1, create 1: positions 0 and 2 of each set",
       {SetRow(kLatSkipItem, 0, kLatStartColumn, 1)},
       {Across(200, 500, 200, 4), Across(200, 500, 532, 4), Upright(200, 4, 200, 500),
        Upright(532, 4, 200, 500)}},
      // The last position would be left out, so the pass grows to five:
      // 0, 2 and 4 made, (500 - 4) / 4 = 124 apart.
      {"skip 1, create 1 with the link: five positions",
       {SetRow(kLatSkipItem, 0, kLatStartColumn, 1), Check(kLatLinkIntervalItem, true),
        Set(kLatHorizontalCountItem, 0)},
       {Across(200, 500, 200, 4), Across(200, 500, 448, 4), Across(200, 500, 696, 4)}},
      {"vertical skip off: the vertical set keeps every bar",
       {SetRow(kLatSkipItem, 0, kLatStartColumn, 1), Check(kLatVerticalSkipItem, false)},
       {Across(200, 500, 200, 4), Across(200, 500, 366, 4), Across(200, 500, 532, 4),
        Across(200, 500, 698, 4), Upright(200, 4, 200, 500), Upright(532, 4, 200, 500)}},
      // Skip 1 and create 2 at first; each run of made bars ends with the
      // rows evaluated again (create start 2, step 1: 2, then 3, then 4).
      {"skip 1 create 2 then 3: the pattern grows",
       {SetRow(kLatSkipItem, 0, kLatStartColumn, 1), SetRow(kLatCreateItem, 0, kLatStepColumn, 1),
        SetRow(kLatCreateItem, 0, kLatStartColumn, 2), Set(kLatVerticalCountItem, 7),
        Set(kLatHorizontalCountItem, 0), SetV(kLatDistanceRow, kLatStartColumn, 10)},
       {Across(200, 500, 200, 4), Across(200, 500, 210, 4), Across(200, 500, 230, 4),
        Across(200, 500, 240, 4), Across(200, 500, 250, 4)}},
      // Distances 166, 176, 186 (the maximum: the direction turns), 176.
      {"distance bounces at its maximum",
       {SetV(kLatDistanceRow, kLatStepColumn, 10), SetV(kLatDistanceRow, kLatMaximumColumn, 186),
        Set(kLatVerticalCountItem, 5), Set(kLatHorizontalCountItem, 0)},
       {Across(200, 500, 200, 4), Across(200, 500, 366, 4), Across(200, 500, 542, 4),
        Across(200, 500, 728, 4), Across(200, 500, 904, 4)}},
      // Height from 500 by -100 with minimum 300: 500, 400, 300, 400.
      {"height, start x and thickness rows step per bar",
       {SetV(kLatHeightRow, kLatStepColumn, -100), SetV(kLatHeightRow, kLatMinimumColumn, 300),
        SetV(kLatStartXRow, kLatStepColumn, 10), SetV(kLatThicknessRow, kLatStepColumn, 1),
        Set(kLatHorizontalCountItem, 0)},
       {Across(200, 500, 200, 4), Across(210, 400, 366, 5), Across(220, 300, 532, 6),
        Across(230, 400, 698, 7)}},
      {"counts 0 make nothing", {Set(kLatVerticalCountItem, 0), Set(kLatHorizontalCountItem, 0)}, {}},
      {"the slider sets the count",
       {Set(kLatVerticalSliderItem, 1), Set(kLatHorizontalSliderItem, 0)},
       {Across(200, 500, 200, 4)}},
      // Turned 90 degrees about its centre (450, 202).
      {"angle 90 about the bar's centre",
       {SetV(kLatAngleRow, kLatStartColumn, 90), Set(kLatVerticalCountItem, 1),
        Set(kLatHorizontalCountItem, 0)},
       {{448, -48, 452, 452}}},
      // About (100, 100): (200, 200) goes to (0, 200), (700, 204) to (-4, 700).
      {"angle 90 about the entered centre",
       {SetV(kLatAngleRow, kLatStartColumn, 90), Check(kLatRotateCentreItem, true),
        Set(kLatVerticalCountItem, 1), Set(kLatHorizontalCountItem, 0)},
       {{-4, 200, 0, 700}}},
      {"scale x 50 and y 200 about the bar's centre",
       {SetRow(kLatScaleXItem, 0, kLatStartColumn, 50), SetRow(kLatScaleYItem, 0, kLatStartColumn, 200),
        Set(kLatVerticalCountItem, 1), Set(kLatHorizontalCountItem, 1)},
       {{325, 198, 575, 206}, {201, -50, 203, 950}}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("latticor");
    ASSERT_EQ(h.apply(plugin, c.steps), kNoError);
    for (const std::string& e : h.stepErrors()) ADD_FAILURE() << e;
    ExpectBoxes(h.paths(), c.expected, 2e-3);
  }
}

// One bar in a linked pass has no other bar to space from: it stays at the
// start instead of landing at a place that is not a number.
TEST_F(LatticorTest, ALinkedPassOfOneBarStaysAtTheStart) {
  ASSERT_EQ(h_.apply(*plugin_, {Check(kLatLinkIntervalItem, true), Set(kLatVerticalCountItem, 1),
                                Set(kLatHorizontalCountItem, 1)}),
            kNoError);
  ExpectNoStepErrors();
  ExpectBoxes(h_.paths(), {Across(200, 500, 200, 4), Upright(200, 4, 200, 500)}, 1e-4);
}

// A skip of 1 in a linked pass of two positions: the pass grows to three,
// the last made, so the bars are two intervals of 248 apart.
TEST_F(LatticorTest, ALinkedPassGrowsUntilItsLastPositionIsMade) {
  ASSERT_EQ(h_.apply(*plugin_, {SetRow(kLatSkipItem, 0, kLatStartColumn, 1),
                                Check(kLatLinkIntervalItem, true), Set(kLatVerticalCountItem, 2),
                                Set(kLatHorizontalCountItem, 0)}),
            kNoError);
  ExpectBoxes(h_.paths(), {Across(200, 500, 200, 4), Across(200, 500, 696, 4)}, 1e-3);
}

// ---- Layers --------------------------------------------------------------

TEST_F(LatticorTest, LayersStartTwoPutsANewLayerBeforeBarsTwoAndFour) {
  ASSERT_EQ(h_.apply(*plugin_, {SetRow(kLatLayersItem, 0, kLatStartColumn, 2),
                                Set(kLatVerticalCountItem, 5), Set(kLatHorizontalCountItem, 0)}),
            kNoError);
  const auto& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 3u);
  for (size_t i = 1; i < layers.size(); ++i) EXPECT_EQ(layers[i]->title, " Latticor");
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 5u);
  std::vector<host::Layer*> expected = {layers[0], layers[0], layers[1], layers[1], layers[2]};
  for (size_t i = 0; i < 5; ++i) {
    // Bars are found in document order, layer by layer; match by place.
    const Box b = BoxOf(*bars[i]);
    const int position = static_cast<int>(std::lround((b.bottom - 200) / 166));
    EXPECT_EQ(bars[i]->layer, expected[position]) << "bar at " << b.bottom;
  }
}

TEST_F(LatticorTest, LayersStartMinusOneMakesOneLayerBeforeEachPass) {
  ASSERT_EQ(h_.apply(*plugin_, {SetRow(kLatLayersItem, 0, kLatStartColumn, -1)}), kNoError);
  const auto& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 3u);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 8u);
  int onSecond = 0, onThird = 0;
  for (host::Art* bar : bars) {
    const Box b = BoxOf(*bar);
    const bool vertical = b.right - b.left > b.top - b.bottom;
    EXPECT_EQ(bar->layer, vertical ? layers[1] : layers[2]);
    onSecond += bar->layer == layers[1];
    onThird += bar->layer == layers[2];
  }
  EXPECT_EQ(onSecond, 4);
  EXPECT_EQ(onThird, 4);
}

// With skip 0 the rows are evaluated once more after the first bar (layers
// 1, then 2) and never again: the create counter has gone below 0. So new
// layers come before bars 1, 3 and 5; rows evaluated after every bar would
// stretch the groups (3, 4, ...) and leave bar 5 without one.
TEST_F(LatticorTest, WithSkipZeroTheRowsAreEvaluatedOnceAfterTheFirstBar) {
  ASSERT_EQ(h_.apply(*plugin_, {SetRow(kLatLayersItem, 0, kLatStepColumn, 1),
                                SetRow(kLatLayersItem, 0, kLatStartColumn, 1),
                                Set(kLatVerticalCountItem, 6), Set(kLatHorizontalCountItem, 0)}),
            kNoError);
  ExpectNoStepErrors();
  const auto& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 4u);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 6u);
  const size_t expected[] = {0, 1, 1, 2, 2, 3};
  for (host::Art* bar : bars) {
    const int position = static_cast<int>(std::lround((BoxOf(*bar).bottom - 200) / 166));
    ASSERT_GE(position, 0);
    ASSERT_LT(position, 6);
    EXPECT_EQ(bar->layer, layers[expected[position]]) << "bar " << position;
  }
}

TEST_F(LatticorTest, ARefusedLayerEndsTheRunWithItsError) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kLatticorPreviewItem, false),
                                        SetRow(kLatLayersItem, 0, kLatStartColumn, 1)}),
            kNoError);
  h_.session().failures.failOperation("InsertLayer", kOutOfMemoryError);
  EXPECT_EQ(h_.go(*plugin_), kOutOfMemoryError);
  h_.session().failures.clear();
  // Bar 0 was made before the first layer was due; it stays.
  ExpectBoxes(h_.paths(), {Across(200, 500, 200, 4)}, 1e-4);
}

TEST_F(LatticorTest, ARefusedBarEndsTheRunWithItsErrorShown) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kLatticorPreviewItem, false)}), kNoError);
  h_.session().failures.failOperation("NewRectanglePath", kOutOfMemoryError);
  EXPECT_EQ(h_.go(*plugin_), kOutOfMemoryError);
  h_.session().failures.clear();
  EXPECT_TRUE(h_.paths().empty());
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].first,
            "The filter cannot complete because there isn't enough memory (RAM) available.");
}

// ---- Colours ---------------------------------------------------------------

// Every bar is coloured from the first bar's colours: fill 50 % halves each
// enabled component, channel 2 off keeps magenta; the line row doubles the
// stroke bar by bar (factor 2 then 4, stopped by nothing below 10); weight
// 300 % triples the first bar's width.
TEST_F(LatticorTest, FillLineAndWeightRowsScaleTheFirstBarsValues) {
  h_.doc().newArtStyle.fillPaint = 1;
  h_.doc().newArtStyle.fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
  h_.doc().newArtStyle.strokePaint = 1;
  h_.doc().newArtStyle.stroke = Four(0.1f, 0.1f, 0.1f, 0.1f);
  h_.doc().newArtStyle.strokeWidth = 2;
  ASSERT_EQ(h_.apply(*plugin_, {SetV(kLatFillRow, kLatStartColumn, 50),
                                Check(kLatChannel1Item + 1, false),
                                SetV(kLatLineRow, kLatStepColumn, 200),
                                SetV(kLatWeightRow, kLatStartColumn, 300),
                                Set(kLatVerticalCountItem, 3), Set(kLatHorizontalCountItem, 0)}),
            kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 3u);
  const float line[] = {1.0f, 2.0f, 4.0f};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const PathStyle s = bars[i]->style();
    ASSERT_EQ(s.fill.kind, kFourColour);
    EXPECT_FLOAT_EQ(s.fill.data.four.cyan, 0.1f);
    EXPECT_FLOAT_EQ(s.fill.data.four.magenta, 0.4f);
    EXPECT_FLOAT_EQ(s.fill.data.four.yellow, 0.3f);
    EXPECT_FLOAT_EQ(s.fill.data.four.black, 0.4f);
    EXPECT_FLOAT_EQ(s.stroke.data.four.cyan, 0.1f * line[i]);
    EXPECT_FLOAT_EQ(s.stroke.data.four.black, 0.1f * line[i]);
    EXPECT_FLOAT_EQ(s.strokeWidth, 6.0f);
  }
}

struct RandomCase {
  const char* name;
  Colour before;
  Colour first, second;  // the vertical bar's fill, the horizontal bar's
};

// One bar a set; the vertical bar draws first, component by component.
TEST(LatticorRandomFill, DrawsEveryComponentOfTheFillsKindInOrder) {
  const std::vector<RandomCase> cases = {
      {"four-colour", Four(0.9f, 0.9f, 0.9f, 0.9f), Four(0.125f, 0.25f, 0.375f, 0.5f),
       Four(0.625f, 0.75f, 0.875f, 0.0625f)},
      {"three-colour", Three(0.9f, 0.9f, 0.9f), Three(0.125f, 0.25f, 0.375f),
       Three(0.5f, 0.625f, 0.75f)},
      {"grey", Grey(0.9f), Grey(0.125f), Grey(0.25f)},
      // Other kinds are not drawn for: the first bar's fill is put back.
      {"pattern", Opaque(kPatternColour, 7), Opaque(kPatternColour, 7),
       Opaque(kPatternColour, 7)},
  };
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("latticor");
    h.doc().newArtStyle.fill = c.before;
    ASSERT_EQ(h.getParameters(plugin, {Check(kLatRandomFillItem, true),
                                       Check(kLatChannel1Item, false),  // draws all the same
                                       Set(kLatVerticalCountItem, 1),
                                       Set(kLatHorizontalCountItem, 1)}),
              kNoError);
    ASSERT_TRUE(h.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.0625f}));
    ASSERT_EQ(h.go(plugin), kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    EXPECT_TRUE(SameBytes(h.paths()[0]->style().fill, c.first));
    EXPECT_TRUE(SameBytes(h.paths()[1]->style().fill, c.second));
  }
}

// A style that could not be read is not written: the bar keeps the style it
// was made with (not one left from an earlier bar, nor an unset one), and
// the run goes on.
TEST_F(LatticorTest, RandomFillAfterAFailedStyleReadWritesNoStyle) {
  h_.doc().newArtStyle.fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
  h_.doc().newArtStyle.strokeWidth = 3;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kLatRandomFillItem, true),
                                        Set(kLatVerticalCountItem, 2),
                                        Set(kLatHorizontalCountItem, 0)}),
            kNoError);
  const PathStyle made = h_.doc().newArtStyle;
  h_.session().failures.failOperation("GetPathStyle", kOutOfMemoryError);
  ASSERT_TRUE(h_.scriptRandom({0.125f, 0.25f, 0.375f, 0.5f}));
  EXPECT_EQ(h_.go(*plugin_), kNoError);
  h_.session().failures.clear();
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 2u);
  for (host::Art* bar : bars) EXPECT_TRUE(SameBytes(bar->style(), made));
  ExpectBoxes(bars, {Across(200, 500, 200, 4), Across(200, 500, 366, 4)}, 1e-4);
}

// ---- Registration and suites -------------------------------------------------

TEST_F(LatticorTest, RegistersUnderTheKitWithMenuCodesB) {
  ASSERT_EQ(h_.session().filters.size(), 1u);
  const host::FilterRegistration& filter = *h_.session().filters[0];
  EXPECT_EQ(filter.name, "Latticor");
  EXPECT_EQ(filter.category, "Corvane Kit 1");
  EXPECT_EQ(filter.title, "Latticor...");
  EXPECT_EQ(filter.action, 1);
  const int32_t codes[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter.conditions[i], codes[i]) << "condition " << i;
  EXPECT_EQ(filter.menuExtraCalls, 0);
}

// ---- Dialog ------------------------------------------------------------------

TEST_F(LatticorTest, TheDialogOpensWithThePreviewDrawnAndCancelTakesItAway) {
  bool focused = false;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
    EXPECT_EQ(d.resourceId(), kLatticorDialog);
    EXPECT_EQ(h_.paths().size(), 8u);
    EXPECT_GT(h_.session().redraws, 0);
    focused = d.focused == d.item(kLatVerticalCountItem) &&
              d.textSelected == d.item(kLatVerticalCountItem);
  }),
                                        Set(kLatVerticalCountItem, 2), Inspect([&](host::Dialog& d) {
                                          EXPECT_EQ(h_.paths().size(), 6u);
                                          EXPECT_EQ(d.item(kLatVerticalSliderItem)->number().value(), 2);
                                        })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
  EXPECT_TRUE(focused);
  EXPECT_TRUE(h_.paths().empty());
  EXPECT_EQ(block()->verticalCount, 4);
}

// No preview is kept for Go: Go takes the preview away and draws anew.
TEST_F(LatticorTest, GoAfterAPreviewDrawsTheGridOnceWithNewDraws) {
  h_.doc().newArtStyle.fill = Grey(0.9f);
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.75f}));
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kLatVerticalCountItem, 1),
                                        Set(kLatHorizontalCountItem, 0),
                                        Check(kLatRandomFillItem, true),
                                        Inspect([&](host::Dialog&) {
                                          ASSERT_EQ(h_.paths().size(), 1u);
                                          EXPECT_EQ(h_.paths()[0]->style().fill.data.grey, 0.25f);
                                        })}),
            kNoError);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(h_.paths()[0]->style().fill.data.grey, 0.5f);
  EXPECT_EQ(block()->finalRun, 1);
}

// With the preview off a change stores nothing until OK.
TEST_F(LatticorTest, WithThePreviewOffAChangeStoresNothingUntilOk) {
  ASSERT_EQ(h_.getParameters(*plugin_), kNoError);  // the block, kept by the host
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kLatticorPreviewItem, false),
                                        Set(kLatHorizontalCountItem, 7),
                                        Inspect([&](host::Dialog&) {
                                          EXPECT_EQ(block()->horizontalCount, 4);
                                        })}),
            kNoError);
  EXPECT_EQ(block()->horizontalCount, 7);
  EXPECT_EQ(block()->previewOn, 0);
}

TEST_F(LatticorTest, DefaultsAreWrittenIntoANewBlock) {
  ASSERT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
  const LatticorParameters* b = block();
  ASSERT_NE(b, nullptr);
  for (const BarSet* set : {&b->vertical, &b->horizontal}) {
    EXPECT_EQ(set->distance.start, 166);
    EXPECT_EQ(set->distance.minimum, -1000);
    EXPECT_EQ(set->thickness.start, 4);
    EXPECT_EQ(set->height.start, 500);
    EXPECT_EQ(set->startX.start, 200);
    EXPECT_EQ(set->startY.start, 200);
    EXPECT_EQ(set->angle.start, 0);
    EXPECT_EQ(set->fill.step, 100);
    EXPECT_EQ(set->weight.maximum, 1000);
  }
  EXPECT_EQ(b->scaleY.step, 100);
  EXPECT_EQ(b->rotateCentreX, 100);
  EXPECT_EQ(b->create.start, 1);
  EXPECT_EQ(b->create.minimum, 1);
  EXPECT_EQ(b->skip.maximum, 200);
  EXPECT_EQ(b->previewOn, 1);
  EXPECT_EQ(b->channelOn[3], 1);
  EXPECT_EQ(b->verticalSkip, 1);
  EXPECT_EQ(b->horizontalSkip, 1);
}

TEST_F(LatticorTest, TheDialogCarriesEveryLabelOfItsRowsAndValues) {
  const std::vector<std::pair<int32_t, std::string>> boxes = {
      {kLatticorPreviewItem, "Preview"},     {kLatRotateCentreItem, "Rotate Centre"},
      {kLatLinkIntervalItem, "Link Interval"}, {kLatChannel1Item, "Channel 1"},
      {kLatChannel1Item + 3, "Channel 4"},   {kLatRandomFillItem, "Random Fill"},
      {kLatVerticalSkipItem, "Vertical Skip"}, {kLatHorizontalSkipItem, "Horizontal Skip"},
      {1, "&OK"},                            {2, "&Cancel"}};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
    std::vector<std::string> texts;
    for (const auto& item : d.items()) texts.push_back(item->text());
    auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
    for (const char* row : {"Distance", "Thickness", "Height", "Start(X)", "Start(Y)", "Angle",
                            "Fill", "Line", "Weight"}) {
      EXPECT_EQ(count(row), 2) << row;
    }
    for (const char* head : {"Uniform", "Start", "Minumum", "Maximum"}) {
      EXPECT_EQ(count(head), 3) << head;
    }
    for (const char* label :
         {"Skip", "Create", "Layers", "Scale X", "Scale Y", "General", "Alt. Thickness"}) {
      EXPECT_EQ(count(label), 1) << label;
    }
    // Group, count and alt. thickness labels.
    EXPECT_EQ(count("Vertical"), 3);
    EXPECT_EQ(count("Horizontal"), 3);
    for (const auto& [id, label] : boxes) EXPECT_EQ(d.item(id)->text(), label) << id;
    EXPECT_EQ(d.tmpl().title, "Corvane Latticor Plug-in");
  })},
                             true),
            kCancelError);
}

}  // namespace
}  // namespace corvane::testing
