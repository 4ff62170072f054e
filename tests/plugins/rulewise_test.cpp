// Rulewise through PluginMain: the bars and lines of both directions at exact
// positions, the turn and the compounding scale about each element's own
// centre, the fill/stroke engine along the set (a scripted random cycle for
// the draw order), guides, the preview cycle (an accepted preview kept on
// Go, Cancel, Reset, "&Random"), failing host operations and a locked layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/rulewise/rulewise.h"
#include "support/harness.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// Fill/Stroke Options items (the numbered copy of the dialog).
enum : int32_t {
  kStrokeCheck = 411,
  kStrokeList = 412,
  kStrokeGrey = 420,
  kWeightCheck = 421,
  kWeightList = 422,
  kWeightValue = 423,
};

RealRect BoundsOf(const host::Art* art) {
  RealRect r{art->segments[0].p.h, art->segments[0].p.v, art->segments[0].p.h, art->segments[0].p.v};
  for (const PathSegment& s : art->segments) {
    r.left = std::fmin(r.left, s.p.h);
    r.right = std::fmax(r.right, s.p.h);
    r.bottom = std::fmin(r.bottom, s.p.v);
    r.top = std::fmax(r.top, s.p.v);
  }
  return r;
}

void ExpectAnchors(const host::Art* art, const std::vector<RealPoint>& expected) {
  ASSERT_EQ(art->segments.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    const PathSegment& s = art->segments[k];
    EXPECT_EQ(s.p.h, expected[k].h) << "anchor " << k;
    EXPECT_EQ(s.p.v, expected[k].v) << "anchor " << k;
    EXPECT_EQ(std::memcmp(&s.in, &s.p, sizeof s.p), 0) << "in control on anchor " << k;
    EXPECT_EQ(std::memcmp(&s.out, &s.p, sizeof s.p), 0) << "out control on anchor " << k;
  }
}

class RulewiseTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("rulewise"); }

  RulewiseParameters* block() { return h_.block<RulewiseParameters>(*plugin_); }

  // Get Parameters with the preview off from the start, so Go builds the set
  // with the values of the steps (the preview drawn as the dialog opened is
  // removed by Go's UndoChanges).
  HostError WithoutPreview(std::vector<Step> steps) {
    steps.insert(steps.begin(), Check(kRulewisePreviewItem, false));
    return h_.getParameters(*plugin_, steps);
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- Elements ------------------------------------------------------------

TEST_F(RulewiseTest, DefaultsGiveTwentyBarsStackedUpwardsFromTheStart) {
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 20u);
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const float y = 200.0f + 20.0f * i;
    // Clockwise from the top-left corner, 500 long and 4 thick.
    ExpectAnchors(bars[i], {{200, y + 4}, {700, y + 4}, {700, y}, {200, y}});
    EXPECT_TRUE(bars[i]->closed);
    EXPECT_FALSE(bars[i]->guide);
    EXPECT_TRUE(SameBytes(bars[i]->style(), h_.doc().newArtStyle));
  }
}

// Element i lies r = i * interval along the stack; a negative interval stacks
// downwards (" Vertical") or to the left (" Horizontal"). Lines are closed
// two-point paths stroked as thick as the bars, their points half a
// thickness back along the line.
TEST(RulewiseCases, BarsAndLinesOfBothDirectionsLieWhereTheStartAndIntervalSay) {
  struct Case {
    const char* name;
    int32_t lineType;
    int32_t direction;
    std::vector<RealPoint> (*anchors)(float r);  // X = 10, Y = 20, t = 4, L = 100
  };
  const Case cases[] = {
      {"vertical bars", kRectangles, kVertical,
       [](float r) { return std::vector<RealPoint>{{10, 24 + r}, {110, 24 + r}, {110, 20 + r}, {10, 20 + r}}; }},
      {"horizontal bars", kRectangles, kHorizontal,
       [](float r) { return std::vector<RealPoint>{{10 + r, 120}, {14 + r, 120}, {14 + r, 20}, {10 + r, 20}}; }},
      {"vertical lines", kLineMode, kVertical,
       [](float r) { return std::vector<RealPoint>{{8, 20 + r}, {108, 20 + r}}; }},
      {"horizontal lines", kLineMode, kHorizontal,
       [](float r) { return std::vector<RealPoint>{{10 + r, 18}, {10 + r, 118}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    host::LoadedPlugin& plugin = h.load("rulewise");
    ASSERT_EQ(h.apply(plugin, {Select(kLineTypeItem, c.lineType), Select(kDirectionItem, c.direction),
                               Set(kTotalLinesItem, 3), Set(kIntervalItem, -30), Set(kLengthItem, 100),
                               Set(kStartXItem, 10), Set(kStartYItem, 20)}),
              kNoError);
    const std::vector<host::Art*> made = h.paths();
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("element " + std::to_string(i));
      ExpectAnchors(made[i], c.anchors(-30.0f * i));
      EXPECT_TRUE(made[i]->closed);
      const bool line = c.lineType == kLineMode;
      for (const PathSegment& s : made[i]->segments) EXPECT_EQ(s.corner, line ? 0 : 1);
      if (line) {
        EXPECT_EQ(made[i]->style().strokePaint, 1);
        EXPECT_EQ(made[i]->style().strokeWidth, 4.0f);
      }
    }
  }
}

// Element i is scaled by (fx^i, fy^i) about its own centre.
TEST_F(RulewiseTest, TheScaleCompoundsFromOneElementToTheNextAboutItsCentre) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kTotalLinesItem, 4), Set(kScaleXItem, 50), Set(kScaleYItem, 200)}),
            kNoError);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 4u);
  const float fx[] = {1, 0.5f, 0.25f, 0.125f}, fy[] = {1, 2, 4, 8};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const float cy = 202.0f + 20.0f * i;  // centre (450, cy)
    const RealRect r = BoundsOf(bars[i]);
    EXPECT_EQ(r.left, 450 - 250 * fx[i]);
    EXPECT_EQ(r.right, 450 + 250 * fx[i]);
    EXPECT_EQ(r.bottom, cy - 2 * fy[i]);
    EXPECT_EQ(r.top, cy + 2 * fy[i]);
  }
}

// The turn comes before the scale: a bar turned upright and then halved in x
// is 2 wide and 500 high (halved first it would be 4 by 250).
TEST_F(RulewiseTest, EachElementTurnsAboutItsOwnCentreBeforeItIsScaled) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kTotalLinesItem, 2), Set(kRulewiseAngleItem, 90), Set(kScaleXItem, 50)}),
            kNoError);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 2u);
  const float widths[] = {4, 2};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const RealRect r = BoundsOf(bars[i]);
    const float cy = 202.0f + 20.0f * i;
    EXPECT_NEAR(r.left, 450 - widths[i] / 2, 1e-3);
    EXPECT_NEAR(r.right, 450 + widths[i] / 2, 1e-3);
    EXPECT_NEAR(r.bottom, cy - 250, 1e-3);
    EXPECT_NEAR(r.top, cy + 250, 1e-3);
  }
}

// A line turns about the centre of its points: (X + L/2 - t/2, Y).
TEST_F(RulewiseTest, ALineTurnsAboutTheCentreOfItsPoints) {
  Harness& h = h_;
  host::LoadedPlugin& plugin = *plugin_;
  ASSERT_EQ(h.apply(plugin, {Select(kLineTypeItem, kLineMode), Set(kTotalLinesItem, 1), Set(kRulewiseAngleItem, 90)}),
            kNoError);
  ASSERT_EQ(h.paths().size(), 1u);
  const RealRect line = BoundsOf(h.paths()[0]);
  EXPECT_NEAR(line.left, 448, 1e-3);
  EXPECT_NEAR(line.right, 448, 1e-3);
  EXPECT_NEAR(line.bottom, -50, 1e-3);
  EXPECT_NEAR(line.top, 450, 1e-3);
}

TEST_F(RulewiseTest, NoLinesDrawNothingAndAPreviewOnlyRedraws) {
  int redrawsBefore = 0;
  int redrawsAfter = 0;
  size_t shown = 99;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog&) { redrawsBefore = h_.session().redraws; }),
                                        Set(kTotalLinesItem, 0), Inspect([&](host::Dialog&) {
                                          redrawsAfter = h_.session().redraws;
                                          shown = h_.paths().size();
                                        })}),
            kNoError);
  EXPECT_EQ(redrawsAfter, redrawsBefore + 1);
  EXPECT_EQ(shown, 0u);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_TRUE(h_.paths().empty());
}

// ---- Fill/stroke engine and guides ---------------------------------------

// New art strokes with grey 1 at width 1; "Gradient Based On Copies" adds
// (i + 1) v, "Line Weight Based On Copies" (i + 1) Q.
TEST_F(RulewiseTest, TheEngineColoursEachElementByItsPlaceInTheSet) {
  ASSERT_EQ(h_.apply(*plugin_, {Set(kTotalLinesItem, 4), Click(kRulewiseFillItem), Check(kStrokeCheck, true),
                                Select(kStrokeList, 1), Set(kStrokeGrey, -20), Check(kWeightCheck, true),
                                Select(kWeightList, 1), Set(kWeightValue, 0.5), Ok()}),
            kNoError);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    ASSERT_EQ(bars[i]->style().stroke.kind, kGreyColour);
    EXPECT_EQ(bars[i]->style().stroke.data.grey, 1.0f + (i + 1) * (-20.0f / 100.0f));
    EXPECT_EQ(bars[i]->style().strokeWidth, 1.0f + (i + 1) * 0.5f);
  }
}

// One draw per grey component, element by element, in the order they are
// made.
TEST_F(RulewiseTest, RandomDrawsGoToTheElementsInTheOrderTheyAreMade) {
  ASSERT_EQ(WithoutPreview({Set(kTotalLinesItem, 4), Click(kRulewiseFillItem), Check(kStrokeCheck, true),
                            Select(kStrokeList, kTotallyRandom), Ok()}),
            kNoError);
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.75f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> bars = h_.paths();
  ASSERT_EQ(bars.size(), 4u);
  const float expected[] = {0.25f, 0.5f, 0.75f, 0.25f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bars[i]->style().stroke.data.grey, expected[i]) << "bar " << i;
}

// The guide types make guides, coloured by the engine before they become
// guides; the other types make none.
TEST(RulewiseCases, GuideTypesMakeGuidesColouredFirst) {
  const struct {
    int32_t type;
    bool guide;
    size_t segments;
  } cases[] = {{kRectangles, false, 4}, {kLineMode, false, 2}, {kRectangleGuides, true, 4}, {kLineGuides, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Harness h;
    host::LoadedPlugin& plugin = h.load("rulewise");
    ASSERT_EQ(h.apply(plugin, {Select(kLineTypeItem, c.type), Set(kTotalLinesItem, 2), Click(kRulewiseFillItem),
                               Check(kStrokeCheck, true), Select(kStrokeList, 0), Set(kStrokeGrey, -50), Ok()}),
              kNoError);
    ASSERT_EQ(h.paths().size(), 2u);
    for (const host::Art* art : h.paths()) {
      EXPECT_EQ(art->guide, c.guide);
      EXPECT_EQ(art->segments.size(), c.segments);
      EXPECT_EQ(art->style().stroke.data.grey, 0.5f);
    }
  }
}

// ---- The preview cycle ---------------------------------------------------

// OK after a preview keeps it as the result, random draws included: Go adds
// nothing. A second Go for the same block builds a new set with new draws.
TEST_F(RulewiseTest, GoKeepsTheAcceptedPreviewAndASecondGoBuildsAnew) {
  ASSERT_TRUE(h_.scriptRandom({0.25f}));
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTotalLinesItem, 3), Click(kRulewiseFillItem), Check(kStrokeCheck, true),
                                        Select(kStrokeList, kTotallyRandom), Ok()}),
            kNoError);
  EXPECT_EQ(block()->previewCurrent, 1);
  ASSERT_TRUE(h_.scriptRandom({0.75f}));
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(block()->previewCurrent, 0);
  ASSERT_EQ(h_.paths().size(), 3u);
  for (const host::Art* art : h_.paths()) EXPECT_EQ(art->style().stroke.data.grey, 0.25f);

  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> all = h_.paths();
  ASSERT_EQ(all.size(), 6u);
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(all[i]->style().stroke.data.grey, 0.75f);
}

// With the preview turned off the last preview stays until Go, whose
// UndoChanges removes it before the set is built: one set, never two.
TEST_F(RulewiseTest, PreviewOffThenOkMakesGoReplaceTheOldPreview) {
  size_t shownBeforeGo = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTotalLinesItem, 5), Check(kRulewisePreviewItem, false),
                                        Set(kTotalLinesItem, 2),
                                        Inspect([&](host::Dialog&) { shownBeforeGo = h_.paths().size(); })}),
            kNoError);
  EXPECT_EQ(shownBeforeGo, 5u);
  EXPECT_EQ(block()->previewCurrent, 0);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(h_.paths().size(), 2u);
}

TEST_F(RulewiseTest, CancelRemovesThePreviewAndRestoresEveryByteOfTheBlock) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTotalLinesItem, 2)}), kNoError);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ASSERT_EQ(h_.paths().size(), 2u);
  const std::vector<uint8_t> before(h_.block<uint8_t>(*plugin_),
                                    h_.block<uint8_t>(*plugin_) + sizeof(RulewiseParameters));
  size_t previewed = 0;
  EXPECT_EQ(h_.getParameters(*plugin_, {Set(kTotalLinesItem, 7), Click(kRulewiseFillItem), Check(kStrokeCheck, true), Ok(),
                                        Inspect([&](host::Dialog&) { previewed = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(previewed, 9u);
  EXPECT_EQ(h_.paths().size(), 2u);
  const std::vector<uint8_t> after(h_.block<uint8_t>(*plugin_),
                                   h_.block<uint8_t>(*plugin_) + sizeof(RulewiseParameters));
  EXPECT_EQ(after, before);
}

// Reset writes every dialog value and the fill/stroke settings back, shows
// them, focuses "Total Lines" and previews the defaults.
TEST_F(RulewiseTest, ResetRestoresTheDefaultsEverywhereAndPreviewsThem) {
  ASSERT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
  const std::vector<uint8_t> defaults(h_.block<uint8_t>(*plugin_),
                                      h_.block<uint8_t>(*plugin_) + offsetof(RulewiseParameters, finalRun));
  bool focused = false;
  double shownLines = 0, shownSlider = 0, shownAngle = 1;
  int32_t shownType = -1;
  size_t previewed = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Select(kLineTypeItem, kLineGuides), Set(kRulewiseAngleItem, 45),
                                        Set(kTotalLinesItem, 3), Check(kRulewisePreviewItem, false),
                                        Click(kRulewiseFillItem), Check(kStrokeCheck, true), Set(kStrokeGrey, 30), Ok(),
                                        Click(kRulewiseResetItem), Inspect([&](host::Dialog& d) {
                                          focused = d.focused == d.item(kTotalLinesItem);
                                          shownLines = d.item(kTotalLinesItem)->number().value();
                                          shownSlider = d.item(kTotalLinesSlider)->number().value();
                                          shownAngle = d.item(kRulewiseAngleItem)->number().value();
                                          shownType = d.item(kLineTypeItem)->list()->selected()->id;
                                          previewed = h_.paths().size();
                                        })}),
            kNoError);
  EXPECT_TRUE(focused);
  EXPECT_EQ(shownLines, 20);
  EXPECT_EQ(shownSlider, 20);
  EXPECT_EQ(shownAngle, 0);
  EXPECT_EQ(shownType, kRectangles);
  EXPECT_EQ(previewed, 20u);
  const std::vector<uint8_t> now(h_.block<uint8_t>(*plugin_),
                                 h_.block<uint8_t>(*plugin_) + offsetof(RulewiseParameters, finalRun));
  EXPECT_EQ(now, defaults);
  EXPECT_EQ(block()->previewCurrent, 1);
}

// "&Random" stores the dialog again and previews afresh, with new draws.
TEST_F(RulewiseTest, RandomDrawsThePreviewAgainWithNewDraws) {
  float first = -1, second = -1;
  size_t count = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTotalLinesItem, 1), Click(kRulewiseFillItem), Check(kStrokeCheck, true),
                                        Select(kStrokeList, kTotallyRandom), Ok(), Inspect([&](host::Dialog&) {
                                          ASSERT_TRUE(h_.scriptRandom({0.125f, 0.625f}));
                                        }),
                                        Click(kRulewiseRandomItem),
                                        Inspect([&](host::Dialog&) { first = h_.paths()[0]->style().stroke.data.grey; }),
                                        Click(kRulewiseRandomItem), Inspect([&](host::Dialog&) {
                                          second = h_.paths()[0]->style().stroke.data.grey;
                                          count = h_.paths().size();
                                        })}),
            kNoError);
  EXPECT_EQ(first, 0.125f);
  EXPECT_EQ(second, 0.625f);
  EXPECT_EQ(count, 1u);
}

// Edit field and slider of a pair show the same block field whichever moves.
TEST_F(RulewiseTest, EditFieldsAndSlidersShowTheSameValue) {
  const struct {
    int32_t moved;
    int32_t other;
    double value;
  } pairs[] = {{kTotalLinesSlider, kTotalLinesItem, 12}, {kIntervalSlider, kIntervalItem, -40},
               {kStartXSlider, kStartXItem, -300},      {kStartYItem, kStartYSlider, 640},
               {kScaleYSlider, kScaleYItem, 150},       {kRulewiseAngleItem, kRulewiseAngleSlider, -90}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.moved);
    double other = 0;
    ASSERT_EQ(h_.getParameters(*plugin_, {Check(kRulewisePreviewItem, false), Set(p.moved, p.value),
                                          Inspect([&](host::Dialog& d) { other = d.item(p.other)->number().value(); })}),
              kNoError);
    EXPECT_EQ(other, p.value);
  }
  const RulewiseParameters* b = block();
  EXPECT_EQ(b->totalLines, 12);
  EXPECT_EQ(b->interval, -40.0f);
  EXPECT_EQ(b->startX, -300.0f);
  EXPECT_EQ(b->startY, 640.0f);
  EXPECT_EQ(b->scaleY, 150.0f);
  EXPECT_EQ(b->angle, -90.0f);
}

// Each dialog remembers its own place: the main dialog when OK is pressed,
// the Fill/Stroke Options dialog on every change.
TEST_F(RulewiseTest, EachDialogReopensWhereItWasLeft) {
  const IntRect mainPlace{40, 30, 564, 442}, fillPlace{300, 200, 754, 640};
  ASSERT_EQ(h_.getParameters(*plugin_, {Move(mainPlace), Click(kRulewiseFillItem), Move(fillPlace),
                                        Check(kStrokeCheck, true), Ok()}),
            kNoError);
  IntRect mainShown{}, fillShown{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { mainShown = d.bounds(); }),
                                        Click(kRulewiseFillItem),
                                        Inspect([&](host::Dialog& d) { fillShown = d.bounds(); }), Ok()}),
            kNoError);
  EXPECT_EQ(std::memcmp(&mainShown, &mainPlace, sizeof mainPlace), 0);
  EXPECT_EQ(std::memcmp(&fillShown, &fillPlace, sizeof fillPlace), 0);
  EXPECT_EQ(block()->mainBoundsSaved, 1);
  EXPECT_EQ(block()->fillBoundsSaved, 1);
  EXPECT_EQ(block()->fillStroke.strokeOn, 1);
}

// ---- Failures --------------------------------------------------------------

// An error ends the run with that error; what was made before it stays.
TEST(RulewiseCases, AFailingOperationEndsTheRunAndKeepsWhatWasMade) {
  struct FailureCase {
    const char* operation;
    int32_t lineType;
    size_t left;  // paths in the document afterwards
  };
  const FailureCase cases[] = {
      {"UndoChanges", kRectangles, 3},  // the old preview cannot be removed
      {"NewRectanglePath", kRectangles, 0},
      {"NewArt", kLineMode, 0},
      {"SetSegments", kLineMode, 1},
      {"SetPathClosed", kLineMode, 1},
      {"GetArtBounds", kRectangles, 1},
      {"TransformArt", kRectangles, 1},
      {"SetPathStyle", kRectangles, 1},
      {"SetPathGuide", kRectangleGuides, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("rulewise");
    ASSERT_EQ(h.getParameters(plugin, {Select(kLineTypeItem, c.lineType), Set(kTotalLinesItem, 3),
                                       Check(kRulewisePreviewItem, false)}),
              kNoError);
    h.session().failures.failOperation(c.operation, kBadParameterError);
    EXPECT_EQ(h.go(plugin), kBadParameterError);
    h.session().failures.clear();
    EXPECT_EQ(h.paths().size(), c.left);
  }
}

// New art cannot land on a locked current layer: Go ends with 'SEGM' and its
// message, and the document keeps nothing of the run.
TEST(RulewiseCases, ALockedCurrentLayerEndsGoWithItsMessage) {
  for (int32_t type : {kRectangles, kLineGuides}) {
    SCOPED_TRACE(type);
    Harness h;
    host::LoadedPlugin& plugin = h.load("rulewise");
    h.doc().currentLayer()->locked = true;
    EXPECT_EQ(h.apply(plugin, {Select(kLineTypeItem, type)}), kLockedLayerError);
    EXPECT_TRUE(h.paths().empty());
    EXPECT_EQ(h.block<RulewiseParameters>(plugin)->previewCurrent, 0);
    ASSERT_EQ(h.shownErrors().size(), 1u);  // the failed previews are not reported
    EXPECT_EQ(h.shownErrors()[0].first, "The filter cannot complete because a layer is locked or invisible.");
    EXPECT_EQ(h.shownErrors()[0].second, "SEGM");
  }
}

// ---- Dialogs ---------------------------------------------------------------

TEST_F(RulewiseTest, TheDialogsCarryTheirListsAndTitles) {
  std::vector<std::string> types, directions, fillModes;
  std::string fillTitle;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                                          for (int32_t k = 0; k < d.item(kLineTypeItem)->list()->size(); ++k)
                                            types.push_back(d.item(kLineTypeItem)->list()->at(k)->text);
                                          for (int32_t k = 0; k < d.item(kDirectionItem)->list()->size(); ++k)
                                            directions.push_back(d.item(kDirectionItem)->list()->at(k)->text);
                                        }),
                                        Click(kRulewiseFillItem), Inspect([&](host::Dialog& d) {
                                          fillTitle = d.tmpl().title;
                                          for (int32_t k = 0; k < d.item(402)->list()->size(); ++k)
                                            fillModes.push_back(d.item(402)->list()->at(k)->text);
                                        }),
                                        Ok()},
                             true),
            kCancelError);
  EXPECT_EQ(types, (std::vector<std::string>{" Rectangles", " Line-Mode ", " Rectangle Guides", " Line Guides"}));
  EXPECT_EQ(directions, (std::vector<std::string>{" Vertical", " Horizontal"}));
  EXPECT_EQ(fillTitle, "Vertical Fill/Stroke Options");
  ASSERT_EQ(fillModes.size(), 14u);  // nothing is selected to average
  EXPECT_EQ(fillModes.back(), " Approach Target");
}

}  // namespace
}  // namespace corvane::testing
