// Tintshake's earlier edition through PluginMain: components moved up or
// down by a random share of their channel's amount against exact
// single-precision results with a scripted random source, ranges, model
// switches, active flags, "Fill Only"/"Stroke Only", "Total Random",
// "Average Add", the order of draws, colour kinds left alone, failing host
// operations, registration, suites and the dialog's slider/field pairs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/tintshake-1/tintshake1.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"

namespace corvane::testing {
namespace {

const std::vector<RealPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

// An entered value as the run uses it.
constexpr float V(float percent) { return percent / 100.0f; }

// The shift of a component: sign from the first draw (down when it is at
// least 0.5), share from the second.
constexpr float Shift(float first, float second, float amount, float add = 0.0f) {
  return (first >= 0.5f ? -1.0f : 1.0f) * second * V(amount) + add;
}

std::vector<float> Components(const Colour& c) {
  switch (c.kind) {
    case kFourColour: return {c.data.four.cyan, c.data.four.magenta, c.data.four.yellow, c.data.four.black};
    case kThreeColour: return {c.data.three.red, c.data.three.green, c.data.three.blue};
    case kGreyColour: return {c.data.grey};
    default: return {};
  }
}

// Exact: the run computes in single precision. Kinds 2 and 4 bytewise.
void ExpectColour(const Colour& actual, const Colour& expected) {
  ASSERT_EQ(actual.kind, expected.kind);
  if (expected.kind == kPatternColour || expected.kind == kSpotColour) {
    EXPECT_EQ(std::memcmp(actual.data.raw, expected.data.raw, sizeof actual.data.raw), 0);
    return;
  }
  const std::vector<float> a = Components(actual), e = Components(expected);
  for (size_t k = 0; k < e.size(); ++k) EXPECT_EQ(a[k], e[k]) << "component " << k;
}

class Tintshake1Test : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("tintshake-1"); }

  Tintshake1Parameters* block() { return h_.block<Tintshake1Parameters>(*plugin_); }

  // The kept block with its defaults, through a cancelled dialog; the path
  // that made the selection valid is deselected afterwards.
  Tintshake1Parameters* DefaultBlock() {
    host::Art* decoy = h_.addPath(kSquare);
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    decoy->selected = false;
    return block();
  }

  host::Art* AddPath(const Colour& fill, const Colour& stroke) {
    host::Art* art = h_.addPath(kSquare);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = fill;
    art->editStyle()->strokePaint = 1;
    art->editStyle()->stroke = stroke;
    return art;
  }

  // Go sent alone with the kept block, the draws starting at draws[0].
  HostError Run(const std::vector<float>& draws) {
    EXPECT_TRUE(h_.scriptRandom(draws));
    return h_.repeat(*plugin_);
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- Defaults and the shifts -------------------------------------------

TEST_F(Tintshake1Test, DefaultsMoveEveryFillAndStrokeComponentByOneShareOfTen) {
  const Tintshake1Parameters* b = DefaultBlock();
  ASSERT_NE(b, nullptr);
  for (int k = 0; k < kTintshake1Channels; ++k) {
    EXPECT_EQ(b->fillAmount[k], 10.0f);
    EXPECT_EQ(b->lineAmount[k], 10.0f);
    EXPECT_EQ(b->range[k].low, 0.0f);
    EXPECT_EQ(b->range[k].high, 100.0f);
    EXPECT_EQ(b->fillActive[k], 1);
    EXPECT_EQ(b->lineActive[k], 1);
  }
  for (float slider : b->sliderValue) EXPECT_EQ(slider, 10.0f);
  EXPECT_EQ(b->useCmyk + b->useRgb + b->useGrey + b->previewOn + b->fillOnly + b->strokeOnly, 6);
  EXPECT_EQ(b->totalRandom, 0);
  EXPECT_EQ(b->averageAdd, 0);

  // Fill: first draw 0.75 (down), share 0.5; stroke: 0.25 (up), share 0.125.
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Three(0.1f, 0.5f, 0.9f));
  ASSERT_EQ(Run({0.75f, 0.5f, 0.25f, 0.125f}), kNoError);
  const float down = Shift(0.75f, 0.5f, 10), up = Shift(0.25f, 0.125f, 10);
  EXPECT_EQ(down, -0.05f);
  ExpectColour(art->style().fill, Four(0.2f + down, 0.4f + down, 0.6f + down, 0.8f + down));
  ExpectColour(art->style().stroke, Three(0.1f + up, 0.5f + up, 0.9f + up));
}

// Each channel has its own amount; the sign and share are drawn once per
// paint, so all four channels move the same way. A first draw of exactly
// 0.5 moves down.
TEST_F(Tintshake1Test, EachChannelShiftsByItsOwnAmountInOneDirection) {
  struct Case {
    const char* name;
    float first;
    float sign;
  };
  const Case cases[] = {{"half moves down", 0.5f, -1.0f}, {"just below half moves up", 0.4999f, 1.0f},
                        {"zero moves up", 0.0f, 1.0f}};
  Tintshake1Parameters* b = DefaultBlock();
  const float amounts[4] = {10, 20, 40, 80};
  for (int k = 0; k < 4; ++k) b->fillAmount[k] = amounts[k];
  b->strokeOnly = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Grey(0.5f));
    ASSERT_EQ(Run({c.first, 0.25f}), kNoError);
    ExpectColour(art->style().fill,
                 Four(0.2f + c.sign * 0.25f * V(10), 0.4f + c.sign * 0.25f * V(20),
                      0.6f + c.sign * 0.25f * V(40), 0.8f + c.sign * 0.25f * V(80)));
    ExpectColour(art->style().stroke, Grey(0.5f));
    art->selected = false;
  }
}

// ---- Ranges, switches and active flags ---------------------------------

// Only a component whose current value lies within its channel's range
// (ends included) moves; the stroke uses the same four ranges.
TEST_F(Tintshake1Test, OnlyComponentsWithinTheirChannelsRangeMove) {
  struct Case {
    float cyan;
    bool moves;
  };
  const Case cases[] = {{0.4f, false}, {0.5f, true}, {0.75f, true}, {1.0f, true}, {1.25f, false}};
  Tintshake1Parameters* b = DefaultBlock();
  b->range[0] = ChannelRange{50, 100};
  const float up = Shift(0.25f, 0.5f, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cyan);
    host::Art* art = AddPath(Four(c.cyan, 0.4f, 0.6f, 0.8f), Four(c.cyan, 0.1f, 0.1f, 0.1f));
    ASSERT_EQ(Run({0.25f, 0.5f}), kNoError);
    const float cyan = c.moves ? c.cyan + up : c.cyan;
    ExpectColour(art->style().fill, Four(cyan, 0.4f + up, 0.6f + up, 0.8f + up));
    ExpectColour(art->style().stroke, Four(cyan, 0.1f + up, 0.1f + up, 0.1f + up));
    art->selected = false;
  }
}

// A colour model switched off leaves colours of that model alone; a grey
// colour is channel 1.
TEST_F(Tintshake1Test, ModelSwitchesChooseWhichColoursMove) {
  Tintshake1Parameters* b = DefaultBlock();
  b->fillAmount[0] = 30;
  b->strokeOnly = 0;
  const float first = Shift(0.25f, 0.5f, 30), up = Shift(0.25f, 0.5f, 10);
  struct Case {
    const char* name;
    int32_t Tintshake1Parameters::*model;
    Colour colour;
    Colour moved;  // with the switch on
  };
  const Case cases[] = {
      {"CMYK", &Tintshake1Parameters::useCmyk, Four(0.2f, 0.4f, 0.6f, 0.8f),
       Four(0.2f + first, 0.4f + up, 0.6f + up, 0.8f + up)},
      {"RGB", &Tintshake1Parameters::useRgb, Three(0.1f, 0.5f, 0.9f),
       Three(0.1f + first, 0.5f + up, 0.9f + up)},
      {"Grey", &Tintshake1Parameters::useGrey, Grey(0.3f), Grey(0.3f + first)},
  };
  for (const Case& c : cases) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
      b->useCmyk = b->useRgb = b->useGrey = 1;
      b->*c.model = on ? 1 : 0;
      host::Art* art = AddPath(c.colour, Grey(0));
      ASSERT_EQ(Run({0.25f, 0.5f}), kNoError);
      ExpectColour(art->style().fill, on ? c.moved : c.colour);
      art->selected = false;
    }
  }

  // The draws of a colour left alone are taken all the same: the path
  // worked second gets the second pair.
  b->useCmyk = 1;
  b->useGrey = 0;
  host::Art* second = AddPath(Four(0.5f, 0.5f, 0.5f, 0.5f), Grey(0));
  host::Art* firstWorked = AddPath(Grey(0.3f), Grey(0));
  ASSERT_EQ(Run({0.25f, 0.5f, 0.75f, 0.125f}), kNoError);
  ExpectColour(firstWorked->style().fill, Grey(0.3f));
  const float down1 = Shift(0.75f, 0.125f, 30), down = Shift(0.75f, 0.125f, 10);
  ExpectColour(second->style().fill, Four(0.5f + down1, 0.5f + down, 0.5f + down, 0.5f + down));
}

TEST_F(Tintshake1Test, InactiveChannelsKeepTheirComponents) {
  Tintshake1Parameters* b = DefaultBlock();
  b->fillActive[1] = 0;
  b->fillActive[3] = 0;
  b->lineActive[0] = 0;
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Three(0.1f, 0.5f, 0.9f));
  ASSERT_EQ(Run({0.25f, 0.5f, 0.75f, 0.25f}), kNoError);
  const float up = Shift(0.25f, 0.5f, 10), down = Shift(0.75f, 0.25f, 10);
  ExpectColour(art->style().fill, Four(0.2f + up, 0.4f, 0.6f + up, 0.8f));
  ExpectColour(art->style().stroke, Three(0.1f, 0.5f + down, 0.9f + down));
}

// The fill's draws are taken even when "Fill Only" is off; the stroke's
// only when "Stroke Only" is on.
TEST_F(Tintshake1Test, FillOnlyAndStrokeOnlyChooseThePaintsAndTheDraws) {
  struct Case {
    const char* name;
    int32_t fillOnly, strokeOnly;
    float fillShift, strokeShift, nextFillShift;  // the next path worked
  };
  const std::vector<float> draws = {0.25f, 0.5f, 0.75f, 0.125f, 0.0f, 0.375f};
  const float a = Shift(0.25f, 0.5f, 10), b2 = Shift(0.75f, 0.125f, 10), c = Shift(0.0f, 0.375f, 10);
  const Case cases[] = {
      {"both", 1, 1, a, b2, c},
      {"fill only", 1, 0, a, 0, b2},
      {"stroke only", 0, 1, 0, b2, c},
      {"neither", 0, 0, 0, 0, 0},
  };
  Tintshake1Parameters* b = DefaultBlock();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    b->fillOnly = k.fillOnly;
    b->strokeOnly = k.strokeOnly;
    host::Art* second = AddPath(Grey(0.5f), Grey(0.5f));
    host::Art* first = AddPath(Grey(0.5f), Grey(0.5f));  // worked first
    ASSERT_EQ(Run(draws), kNoError);
    ExpectColour(first->style().fill, Grey(0.5f + k.fillShift));
    ExpectColour(first->style().stroke, Grey(0.5f + k.strokeShift));
    if (k.fillOnly) ExpectColour(second->style().fill, Grey(0.5f + k.nextFillShift));
    first->selected = second->selected = false;
  }
}

// ---- Total Random and Average Add --------------------------------------

// Each active component a fresh draw, three-colour ones times 2.55, with no
// regard for the model switches or ranges.
TEST_F(Tintshake1Test, TotalRandomSetsEachActiveComponentToADraw) {
  Tintshake1Parameters* b = DefaultBlock();
  b->totalRandom = 1;
  b->fillActive[1] = 0;
  b->useRgb = 0;
  b->useCmyk = 0;
  b->range[0] = ChannelRange{90, 100};
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Three(0.1f, 0.5f, 0.9f));
  ASSERT_EQ(Run({0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 0.875f}), kNoError);
  ExpectColour(art->style().fill, Four(0.5f, 0.4f, 0.25f, 0.75f));
  ExpectColour(art->style().stroke, Three(2.55f * 0.125f, 2.55f * 0.375f, 2.55f * 0.875f));

  // A grey takes its draw only when channel 1 is active.
  b->fillActive[0] = 0;
  b->strokeOnly = 0;
  art->selected = false;
  host::Art* grey = AddPath(Grey(0.3f), Grey(0.3f));
  ASSERT_EQ(Run({0.5f}), kNoError);
  ExpectColour(grey->style().fill, Grey(0.3f));
  ExpectColour(grey->style().stroke, Grey(0.3f));
}

// One draw at the start of the run, added to every changed component of
// every path.
TEST_F(Tintshake1Test, AverageAddAddsOneAmountDrawnOncePerRun) {
  Tintshake1Parameters* b = DefaultBlock();
  b->averageAdd = 1;
  b->strokeOnly = 0;
  host::Art* second = AddPath(Grey(0.5f), Grey(0.5f));
  host::Art* first = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Grey(0.5f));
  ASSERT_EQ(Run({0.125f, 0.75f, 0.5f, 0.25f, 0.25f}), kNoError);
  const float d1 = Shift(0.75f, 0.5f, 10, 0.125f);
  ExpectColour(first->style().fill, Four(0.2f + d1, 0.4f + d1, 0.6f + d1, 0.8f + d1));
  ExpectColour(second->style().fill, Grey(0.5f + Shift(0.25f, 0.25f, 10, 0.125f)));
  ExpectColour(second->style().stroke, Grey(0.5f));

  b->totalRandom = 1;
  first->selected = second->selected = false;
  host::Art* art = AddPath(Three(0, 0, 0), Grey(0));
  ASSERT_EQ(Run({0.125f, 0.5f, 0.25f, 0.75f}), kNoError);
  ExpectColour(art->style().fill,
               Three(2.55f * 0.5f + 0.125f, 2.55f * 0.25f + 0.125f, 2.55f * 0.75f + 0.125f));
}

// ---- Kinds no channel changes, failures --------------------------------

TEST_F(Tintshake1Test, PatternAndSpotColoursStayWhileTheOtherPaintMoves) {
  for (const int32_t kind : {kPatternColour, kSpotColour}) {
    SCOPED_TRACE(kind);
    Tintshake1Parameters* b = DefaultBlock();
    b->totalRandom = kind == kSpotColour;
    host::Art* art = AddPath(Opaque(kind, 7), Grey(0.5f));
    ASSERT_EQ(Run({0.25f, 0.5f, 0.25f, 0.5f}), kNoError);
    ExpectColour(art->style().fill, Opaque(kind, 7));
    ExpectColour(art->style().stroke, Grey(b->totalRandom ? 0.25f : 0.5f + Shift(0.25f, 0.5f, 10)));
    art->selected = false;
  }
}

// An error before any colour changes ends the run with it; a style that
// cannot be read or written leaves its path as it was.
TEST_F(Tintshake1Test, AFailingOperationEndsTheRunOnlyBeforeAnyChange) {
  struct Case {
    const char* operation;
    HostError result;
  };
  const Case cases[] = {
      {"UndoChanges", kLockedLayerError},
      {"GetMatchingArt", kLockedLayerError},
      {"GetSegmentCount", kLockedLayerError},
      {"GetPathStyle", kNoError},
      {"SetPathStyle", kNoError},
  };
  DefaultBlock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Grey(0.5f));
    h_.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(Run({0.25f, 0.5f}), c.result);
    h_.session().failures.clear();
    ExpectColour(art->style().fill, Four(0.2f, 0.4f, 0.6f, 0.8f));
    ExpectColour(art->style().stroke, Grey(0.5f));
    art->selected = false;
  }
}

// ---- Dialog, preview, selection ----------------------------------------

// A field and its slider show one value: typing moves the slider, dragging
// the slider types the number. Both are kept, and both stop at 0 and 100.
TEST_F(Tintshake1Test, FieldsAndSlidersFollowEachOther) {
  DefaultBlock()->previewOn = 0;
  h_.addPath(kSquare);
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTs1LineAmountItem + 1, 40),
                                        Inspect([&](host::Dialog& d) {
                                          EXPECT_EQ(d.item(kTs1LineSliderItem + 1)->number().value(), 40.0);
                                          // Preview off: nothing stored before OK.
                                          EXPECT_EQ(block()->lineAmount[1], 10.0f);
                                        }),
                                        Set(kTs1FillSliderItem + 3, 25),
                                        Inspect([&](host::Dialog& d) {
                                          EXPECT_EQ(d.item(kTs1FillAmountItem + 3)->number().value(), 25.0);
                                        }),
                                        Set(kTs1FillAmountItem, 150), Set(kTs1RangeHighItem + 2, 62.5),
                                        Set(kTs1RangeLowItem + 2, -5), Check(kTs1TotalRandomItem, true),
                                        Check(kTs1RgbItem, false), Check(kTs1LineActiveItem + 3, false)}),
            kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
  const Tintshake1Parameters* b = block();
  EXPECT_EQ(b->lineAmount[1], 40.0f);
  EXPECT_EQ(b->sliderValue[4 + 1], 40.0f);
  EXPECT_EQ(b->fillAmount[3], 25.0f);
  EXPECT_EQ(b->sliderValue[3], 25.0f);
  EXPECT_EQ(b->fillAmount[0], 100.0f);
  EXPECT_EQ(b->sliderValue[0], 100.0f);
  EXPECT_EQ(b->range[2].high, 62.5f);
  EXPECT_EQ(b->range[2].low, 0.0f);
  EXPECT_EQ(b->totalRandom, 1);
  EXPECT_EQ(b->useRgb, 0);
  EXPECT_EQ(b->lineActive[3], 0);
  EXPECT_EQ(b->lineActive[2], 1);
}

// With the preview on, each change stores the dialog and previews from the
// original colours; "&Random" draws anew; OK keeps the last preview and Go
// adds nothing. Cancel puts document and block back.
TEST_F(Tintshake1Test, PreviewRandomOkAndCancel) {
  host::Art* art = AddPath(Grey(0.5f), Opaque(kSpotColour));
  // Draws: the opening preview takes (0.25, 0.5) for the fill and two for
  // the stroke (a spot colour, left alone); "&Random" (0.75, 0.125).
  ASSERT_TRUE(h_.scriptRandom({0.25f, 0.5f, 0.9f, 0.9f, 0.75f, 0.125f}));
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog&) {
                                          ExpectColour(art->style().fill, Grey(0.5f + Shift(0.25f, 0.5f, 10)));
                                        }),
                                        Click(kTs1RandomItem)}),
            kNoError);
  const Colour previewed = Grey(0.5f + Shift(0.75f, 0.125f, 10));
  ExpectColour(art->style().fill, previewed);
  EXPECT_EQ(block()->previewCurrent, 1);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ExpectColour(art->style().fill, previewed);
  EXPECT_EQ(block()->previewCurrent, 0);

  const Tintshake1Parameters before = *block();
  const Colour kept = art->style().fill;
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(kTs1FillAmountItem, 80), Set(kTs1FillAmountItem, 60)}, true),
            kCancelError);
  ExpectColour(art->style().fill, kept);
  EXPECT_EQ(std::memcmp(block(), &before, sizeof before), 0);
}

TEST_F(Tintshake1Test, NoSelectedPathMeansNoDialogAndNoBlock) {
  host::Art* art = h_.addPath(kSquare, true, false);
  EXPECT_EQ(h_.getParameters(*plugin_, {Inspect([](host::Dialog&) { ADD_FAILURE() << "dialog opened"; })}),
            kNoSelectionError);
  EXPECT_EQ(plugin_->parameters, nullptr);
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].first, "The selection is not valid for this filter.");
  EXPECT_EQ(h_.shownErrors()[0].second, "!sel");
  art->selected = true;
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  art->selected = false;
  EXPECT_EQ(h_.repeat(*plugin_), kNoSelectionError);
}

// ---- Registration and suites -------------------------------------------

TEST_F(Tintshake1Test, RegistersTheTableCategoryAndTitleWithMenuCodesA) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Tintshake Filter");
  EXPECT_EQ(filter->category, "Corvane Kit 1");
  EXPECT_EQ(filter->title, "Tintshake...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

TEST(Tintshake1Suites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, true},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, true},
      {kTransformArtSuite, false},   {kShapeConstructionSuite, false},
      {kLayerSuite, false},          {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, false},            {kRealBezierSuite, false},   {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("tintshake-1", suites, [](Harness& h) { h.addPath(kSquare); });
}

}  // namespace
}  // namespace corvane::testing
