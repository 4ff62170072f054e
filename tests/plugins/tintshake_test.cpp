// Tintshake through PluginMain: every mode on every colour model against
// exact single-precision results with a scripted random source, the channel
// a colour follows, inactive channels, colour kinds left alone, the order of
// draws, failing host operations, the selection check, registration and
// suites, and the channel page of the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/tintshake/tintshake.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"

namespace corvane::testing {
namespace {

// A four-point square shared by every path the tests add; its shape plays no part in any expected
// colour.
const std::vector<RealPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

// The scripted draws, in the order the run takes them.
constexpr float R1 = 0.5f, R2 = 0.25f, R3 = 0.75f, R4 = 0.125f, R5 = 0.375f;
// Run scripts this list afresh before each Go, so every run starts again at R1. No expected value
// in this file uses R5.
const std::vector<float> kDraws = {R1, R2, R3, R4, R5};

// An entered value as the run uses it.
constexpr float V(float percent) { return percent / 100.0f; }

// Lists a colour's components in its model's order so that ExpectColour can compare them one by
// one. Any other kind yields an empty list, and so nothing is compared for it.
std::vector<float> Components(const Colour& c) {
  switch (c.kind) {
    case kFourColour: return {c.data.four.cyan, c.data.four.magenta, c.data.four.yellow, c.data.four.black};
    case kThreeColour: return {c.data.three.red, c.data.three.green, c.data.three.blue};
    case kGreyColour: return {c.data.grey};
    default: return {};
  }
}

// Exact equality: the run computes in single precision as the table says.
void ExpectColour(const Colour& actual, const Colour& expected) {
  // ASSERT_EQ returns from this function when the kinds differ, so components of different models
  // are never compared by index.
  ASSERT_EQ(actual.kind, expected.kind);
  // Pattern and spot colours have no components a channel changes, so their whole raw payload must
  // match byte for byte.
  if (expected.kind == kPatternColour || expected.kind == kSpotColour) {
    EXPECT_EQ(std::memcmp(actual.data.raw, expected.data.raw, sizeof actual.data.raw), 0);
    return;
  }
  // The kinds already match, so both lists have the same length. The expected colours are built
  // from the same single-precision products, such as 0.5f * 0.1f for R1 * V(10), so exact equality
  // holds only if the run uses the same operations.
  const std::vector<float> a = Components(actual), e = Components(expected);
  for (size_t k = 0; k < e.size(); ++k) EXPECT_EQ(a[k], e[k]) << "component " << k;
}

// Where the values of a colour model start in fillValue / strokeValue.
int32_t FirstValue(int32_t kind) {
  // The value arrays hold every model's components side by side. The channel page test shows the
  // layout: with fillValue[k] = 11 + k, CMYK shows 11 to 14, RGB 15 to 17 and grey 18. Any kind
  // other than four- or three-colour maps to the grey slot.
  return kind == kFourColour ? kCyan : kind == kThreeColour ? kRed : kGrey;
}

// The fill channel whose mode, active flag and fillValue entries govern a fill of this kind.
// Strokes are governed by the separate stroke channels.
int32_t FillChannel(int32_t kind) {
  return kind == kFourColour ? kChannelCmykFill : kind == kThreeColour ? kChannelRgbFill : kChannelGreyFill;
}

// gtest makes a new fixture for each test, so each test has its own Harness and loads the plugin
// afresh.
class TintshakeTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("tintshake"); }

  // A typed view of the kept block. The tests edit it in place, and the next Go reads it.
  TintshakeParameters* block() { return h_.block<TintshakeParameters>(*plugin_); }

  // Makes the kept block with its defaults through a cancelled dialog. The
  // path that makes the selection valid is deselected afterwards, so it
  // takes no draws in later runs.
  TintshakeParameters* DefaultBlock() {
    host::Art* decoy = h_.addPath(kSquare);
    // The cancelled dialog still leaves a block holding the defaults, which the tests then edit
    // field by field.
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    decoy->selected = false;
    return block();
  }

  // Both paint flags are set so that the fill and the stroke each count as painted. Because runs
  // visit the most recently added path first, a path added later takes the earlier draws.
  host::Art* AddPath(const Colour& fill, const Colour& stroke) {
    host::Art* art = h_.addPath(kSquare);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = fill;
    art->editStyle()->strokePaint = 1;
    art->editStyle()->stroke = stroke;
    return art;
  }

  // Go sent alone with the kept block, the draws starting at kDraws[0].
  HostError Run() {
    // EXPECT rather than ASSERT, so a refused script is reported and the Go still runs.
    EXPECT_TRUE(h_.scriptRandom(kDraws));
    return h_.repeat(*plugin_);
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- Modes -------------------------------------------------------------

struct ModeCase {
  const char* name;
  // The mode is written to the fill channel of the colour's model. The same number acts
  // differently per model: 2 keeps the entered black for four-colour but acts as mode 0 for
  // three-colour and grey.
  int32_t mode;
  Colour before;
  std::vector<float> entered;  // the channel's values in component order, percent
  Colour after;
};

// Mode 4 adds one amount to every component: the first draw times the mean of the current
// components. Here 0.5 * 2.0 * 0.25 gives 0.25, and the entered values play no part.
constexpr float kAverage4 = R1 * (0.2f + 0.4f + 0.6f + 0.8f) * 0.25f;
// Division by three is written as a multiplication by 0.33333334f, one third in single precision.
// This gives 0.5 * 1.5 * 0.33333334, about 0.25.
constexpr float kAverage3 = R1 * (0.1f + 0.5f + 0.9f) * 0.33333334f;

// Shown by the test runner in place of the record's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Every four-colour case starts at 0.2, 0.4, 0.6, 0.8 and enters 10, 20, 30, 40, so each
// component's result traces back to one draw and one value.
std::vector<ModeCase> ModeCases() {
  const Colour four = Four(0.2f, 0.4f, 0.6f, 0.8f);
  const std::vector<float> fourIn = {10, 20, 30, 40};
  const Colour three = Three(0.1f, 0.5f, 0.9f);
  // Values outside 0 to 100 are used as entered. In mode 0, red becomes 0.1 + 0.5 * 2.55 = 1.375
  // and green becomes 0.5 + 0.25 * -1 = 0.25.
  const std::vector<float> threeIn = {255, -100, 50};
  const Colour grey = Grey(0.3f);
  const std::vector<float> greyIn = {40};
  // Three-colour modes 0, 2 and 3 share this result: each component plus its own draw times its
  // own value.
  const Colour threeAsMode0 =
      Three(0.1f + R1 * V(255), 0.5f + R2 * V(-100), 0.9f + R3 * V(50));
  const Colour greyAsMode0 = Grey(0.3f + R1 * V(40));
  // Traced cases: Four10 adds the values without a draw and goes below zero unclamped (0.2 - 1 =
  // -0.8). Three11 sets each component to a draw times 2.55 (0.5 gives 1.275). Four12 draws like
  // 11 but keeps black at 0.8. Grey4 scales the grey by one plus the first draw (0.3 * 1.5 = 0.45)
  // and ignores the entered 40.
  return {
      {"Four0", 0, four, fourIn,
       Four(0.2f + R1 * V(10), 0.4f + R2 * V(20), 0.6f + R3 * V(30), 0.8f + R4 * V(40))},
      {"Four1", 1, four, fourIn, Four(R1 * V(10), R2 * V(20), R3 * V(30), R4 * V(40))},
      {"Four2BlackAsEntered", 2, four, fourIn,
       Four(0.2f + R1 * V(10), 0.4f + R2 * V(20), 0.6f + R3 * V(30), V(40))},
      {"Four3BlackRandomised", 3, four, fourIn,
       Four(0.2f + R1 * V(10), 0.4f + R2 * V(20), 0.6f + R3 * V(30), R4 * V(40))},
      {"Four4", 4, four, fourIn,
       Four(0.2f + kAverage4, 0.4f + kAverage4, 0.6f + kAverage4, 0.8f + kAverage4)},
      {"Four5", 5, four, fourIn,
       Four(0.2f + kAverage4, 0.4f + kAverage4, 0.6f + kAverage4, R2 * V(40))},
      {"Four6OneDraw", 6, four, fourIn,
       Four(0.2f + R1 * V(10), 0.4f + R1 * V(20), 0.6f + R1 * V(30), 0.8f + R1 * V(40))},
      {"Four7", 7, four, fourIn,
       Four(0.2f * (1.0f + R1 * V(10)), 0.4f * (1.0f + R2 * V(20)), 0.6f * (1.0f + R3 * V(30)),
            0.8f * (1.0f + R4 * V(40)))},
      {"Four8", 8, four, fourIn,
       Four(R1 * 0.2f * V(10), R2 * 0.4f * V(20), R3 * 0.6f * V(30), R4 * 0.8f * V(40))},
      {"Four9", 9, four, fourIn, Four(0.2f * V(10), 0.4f * V(20), 0.6f * V(30), 0.8f * V(40))},
      {"Four10MinusHundredGoesBelowZero", 10, four, {-100, -100, -100, -100},
       Four(0.2f - 1.0f, 0.4f - 1.0f, 0.6f - 1.0f, 0.8f - 1.0f)},
      {"Four11", 11, four, fourIn, Four(R1, R2, R3, R4)},
      {"Four12KeepsBlack", 12, four, fourIn, Four(R1, R2, R3, 0.8f)},
      {"Three0", 0, three, threeIn, threeAsMode0},
      {"Three2AsMode0", 2, three, threeIn, threeAsMode0},
      {"Three3AsMode0", 3, three, threeIn, threeAsMode0},
      {"Three4", 4, three, threeIn,
       Three(0.1f + kAverage3, 0.5f + kAverage3, 0.9f + kAverage3)},
      {"Three5AsMode4", 5, three, threeIn,
       Three(0.1f + kAverage3, 0.5f + kAverage3, 0.9f + kAverage3)},
      {"Three6OneDraw", 6, three, threeIn,
       Three(0.1f + R1 * V(255), 0.5f + R1 * V(-100), 0.9f + R1 * V(50))},
      {"Three10", 10, three, threeIn, Three(0.1f + V(255), 0.5f + V(-100), 0.9f + V(50))},
      {"Three11UpTo255", 11, three, threeIn, Three(2.55f * R1, 2.55f * R2, 2.55f * R3)},
      {"Three12", 12, three, threeIn, Three(2.55f * R1, 2.55f * R2, 2.55f * R3)},
      {"Grey0", 0, grey, greyIn, greyAsMode0},
      {"Grey1", 1, grey, greyIn, Grey(R1 * V(40))},
      {"Grey2AsMode0", 2, grey, greyIn, greyAsMode0},
      {"Grey3AsMode0", 3, grey, greyIn, greyAsMode0},
      {"Grey4", 4, grey, greyIn, Grey(0.3f * (1.0f + R1))},
      {"Grey5AsMode4", 5, grey, greyIn, Grey(0.3f * (1.0f + R1))},
      {"Grey7", 7, grey, greyIn, Grey(0.3f * (1.0f + R1 * V(40)))},
      {"Grey11", 11, grey, greyIn, Grey(R1)},
      {"Grey12", 12, grey, greyIn, Grey(R1)},
  };
}

// Each parameter runs in its own fixture, so DefaultBlock starts from fresh defaults for every
// case.
class TintshakeModeTest : public TintshakeTest,
                          public ::testing::WithParamInterface<ModeCase> {};

// Each case changes a fill through its channel; the stroke is of a kind no
// channel changes, so every draw goes to the fill.
TEST_P(TintshakeModeTest, ChangesTheFillAsTheModeSays) {
  const ModeCase& c = GetParam();
  TintshakeParameters* b = DefaultBlock();
  ASSERT_NE(b, nullptr);
  const int32_t channel = FillChannel(c.before.kind);
  b->channelMode[channel] = c.mode;
  // Slots past c.entered keep their defaults; for grey only fillValue[kGrey] changes.
  for (size_t k = 0; k < c.entered.size(); ++k) b->fillValue[FirstValue(c.before.kind) + k] = c.entered[k];
  host::Art* art = AddPath(c.before, Opaque(kPatternColour));

  ASSERT_EQ(Run(), kNoError);
  ExpectColour(art->style().fill, c.after);
  ExpectColour(art->style().stroke, Opaque(kPatternColour));
}

// gtest accepts only letters, digits and underscores in parameter names, so the case names contain
// no spaces.
INSTANTIATE_TEST_SUITE_P(AllModels, TintshakeModeTest, ::testing::ValuesIn(ModeCases()),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Which colours change, and how the draws are spent -----------------

TEST_F(TintshakeTest, DefaultsRaiseTheFourColourFillAndWriteTheStrokeBackUnchanged) {
  // In the default block every mode is 0, the fill values are 10 and the stroke values are 0 (the
  // reset test shows the same values). The fill therefore rises by R1 to R4 times 0.1, while the
  // stroke gets zero additions.
  DefaultBlock();
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Four(0.1f, 0.3f, 0.5f, 0.7f));
  ASSERT_EQ(Run(), kNoError);
  ExpectColour(art->style().fill,
               Four(0.2f + R1 * V(10), 0.4f + R2 * V(10), 0.6f + R3 * V(10), 0.8f + R4 * V(10)));
  ExpectColour(art->style().stroke, Four(0.1f, 0.3f, 0.5f, 0.7f));
}

// Mode 9 multiplies each component by its value without a draw (0.2 * 0.1 = 0.02). Mode 10 adds
// the stroke values (0.1 + 0.5 = 0.6 for red).
TEST_F(TintshakeTest, FillAndStrokeFollowTheChannelsOfTheirOwnModel) {
  TintshakeParameters* b = DefaultBlock();
  b->channelMode[kChannelCmykFill] = 9;
  b->channelMode[kChannelCmykStroke] = 11;  // a four-colour stroke would be randomised
  b->channelMode[kChannelRgbStroke] = 10;
  b->strokeValue[kRed] = 50, b->strokeValue[kGreen] = -50, b->strokeValue[kBlue] = 20;
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Three(0.1f, 0.5f, 0.9f));
  ASSERT_EQ(Run(), kNoError);
  ExpectColour(art->style().fill, Four(0.2f * V(10), 0.4f * V(10), 0.6f * V(10), 0.8f * V(10)));
  ExpectColour(art->style().stroke, Three(0.1f + V(50), 0.5f + V(-50), 0.9f + V(20)));
}

// Mode 11 would randomise the RGB fill if its channel were active. The CMYK fill uses mode 9,
// which needs no draws, so the order in which the two paths are worked does not matter.
TEST_F(TintshakeTest, AnInactiveChannelLeavesItsColoursAlone) {
  TintshakeParameters* b = DefaultBlock();
  b->channelActive[kChannelRgbFill] = 0;
  b->channelMode[kChannelRgbFill] = 11;
  b->channelMode[kChannelCmykFill] = 9;
  host::Art* rgb = AddPath(Three(0.1f, 0.5f, 0.9f), Opaque(kPatternColour));
  host::Art* cmyk = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Opaque(kPatternColour));
  ASSERT_EQ(Run(), kNoError);
  ExpectColour(rgb->style().fill, Three(0.1f, 0.5f, 0.9f));
  ExpectColour(cmyk->style().fill, Four(0.2f * V(10), 0.4f * V(10), 0.6f * V(10), 0.8f * V(10)));
}

class TintshakeOpaqueFillTest : public TintshakeTest,
                                public ::testing::WithParamInterface<int32_t> {};

TEST_P(TintshakeOpaqueFillTest, StaysWhileTheStrokeFollowsItsChannel) {
  host::Art* art = AddPath(Opaque(GetParam()), Grey(0.5f));
  // With the preview off, the dialog changes nothing, so the stroke is changed once, by the Go
  // that follows: 0.5 + 0.25 = 0.75.
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kPreviewItem, false),
                                        Select(kChannelListItem, kChannelGreyStroke),
                                        Select(kModeListItem, 10), Set(kFirstEditItem, 25)}),
            kNoError);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ExpectColour(art->style().fill, Opaque(GetParam()));
  ExpectColour(art->style().stroke, Grey(0.5f + V(25)));
}

// Runs the same test once with a pattern fill and once with a spot fill.
INSTANTIATE_TEST_SUITE_P(PatternAndSpot, TintshakeOpaqueFillTest,
                         ::testing::Values(kPatternColour, kSpotColour),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == kPatternColour ? std::string("Pattern")
                                                               : std::string("Spot");
                         });

TEST_F(TintshakeTest, PathsAreVisitedFromTheLastSelectedToTheFirst) {
  TintshakeParameters* b = DefaultBlock();
  b->channelMode[kChannelGreyFill] = 1;
  host::Art* bottom = AddPath(Grey(0.3f), Opaque(kSpotColour));
  host::Art* top = AddPath(Grey(0.3f), Opaque(kSpotColour));
  ASSERT_EQ(Run(), kNoError);
  ExpectColour(top->style().fill, Grey(R1 * V(10)));
  ExpectColour(bottom->style().fill, Grey(R2 * V(10)));
}

// ---- Failures ----------------------------------------------------------

// An error before any colour change ends the run with that error; a style
// that cannot be read or written leaves its path as it was and the run
// succeeds.
TEST_F(TintshakeTest, AFailingOperationLeavesTheColoursAndEndsTheRunOnlyBeforeAnyChange) {
  struct FailureCase {
    const char* operation;
    HostError result;
  };
  // The first three operations come before any change and end the run with their error. A failed
  // style read or write is passed over, and the run succeeds.
  const FailureCase cases[] = {
      {"UndoChanges", kLockedLayerError},
      {"GetMatchingArt", kLockedLayerError},
      {"GetSegmentCount", kLockedLayerError},
      {"GetPathStyle", kNoError},
      {"SetPathStyle", kNoError},
  };
  DefaultBlock();
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Grey(0.5f));
    // Only the named host operation returns the error. It is cleared after each run so that the
    // next case starts clean.
    h_.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(Run(), c.result);
    h_.session().failures.clear();
    ExpectColour(art->style().fill, Four(0.2f, 0.4f, 0.6f, 0.8f));
    ExpectColour(art->style().stroke, Grey(0.5f));
    // Deselected so that the next case's run works only its own new path.
    art->selected = false;
  }
}

// The preview's colours are in the document even when the redraw that would
// show them fails, so they remain the result that Go keeps.
TEST_F(TintshakeTest, APreviewWhoseRedrawFailsIsStillTheAcceptedResult) {
  // No DefaultBlock: the dialog opens with its defaults and previews at once, spending R1 to R4 on
  // the fill.
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Opaque(kPatternColour));
  const Colour previewed =
      Four(0.2f + R1 * V(10), 0.4f + R2 * V(10), 0.6f + R3 * V(10), 0.8f + R4 * V(10));
  ASSERT_TRUE(h_.scriptRandom(kDraws));
  h_.session().failures.failOperation("RedrawDocument", kLockedLayerError);
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog&) {
              ExpectColour(art->style().fill, previewed);
            })}),
            kNoError);
  // The flag marks the document as already holding the preview, so the Go below leaves the fill as
  // previewed instead of shifting it a second time.
  EXPECT_EQ(block()->previewCurrent, 1);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  ExpectColour(art->style().fill, previewed);
  // The failed redraw is not shown to the user as an error.
  EXPECT_TRUE(h_.shownErrors().empty());
}

// ---- Selection, registration, suites -----------------------------------

TEST_F(TintshakeTest, NoSelectedPathMeansNoDialogAndNoBlock) {
  // The path is added without being selected, so the selection check fails before any dialog
  // opens.
  host::Art* art = h_.addPath(kSquare, true, false);
  EXPECT_EQ(h_.getParameters(*plugin_, {Inspect([](host::Dialog&) { ADD_FAILURE() << "dialog opened"; })}),
            kNoSelectionError);
  EXPECT_EQ(plugin_->parameters, nullptr);
  ASSERT_EQ(h_.shownErrors().size(), 1u);
  EXPECT_EQ(h_.shownErrors()[0].first, "The selection is not valid for this filter.");
  EXPECT_EQ(h_.shownErrors()[0].second, "!sel");

  art->selected = true;
  // With the path selected, apply succeeds and keeps a block. The repeat below then fails on the
  // selection again, so Go alone also checks the selection.
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  art->selected = false;
  EXPECT_EQ(h_.repeat(*plugin_), kNoSelectionError);
}

// A kept handle too small for the record (as kept by a build whose record
// was smaller) is never read or written by Go.
TEST_F(TintshakeTest, GoWithAKeptBlockTooSmallForTheRecordTouchesNothing) {
  host::Art* art = AddPath(Four(0.2f, 0.4f, 0.6f, 0.8f), Grey(0.5f));
  const int32_t channelOnly = kChannelCmykFill;
  // Only a single int32 is kept as the block, far smaller than TintshakeParameters.
  h_.host().setParameters(*plugin_, &channelOnly, sizeof channelOnly);
  EXPECT_EQ(Run(), kNoParametersError);
  ExpectColour(art->style().fill, Four(0.2f, 0.4f, 0.6f, 0.8f));
  ExpectColour(art->style().stroke, Grey(0.5f));
}

// The segment count is read during the selection check. Its error is returned as is, no dialog
// opens and no block is kept.
TEST_F(TintshakeTest, AnUnreadableSegmentCountEndsGetParametersBeforeTheBlockIsMade) {
  h_.addPath(kSquare);
  h_.session().failures.failOperation("GetSegmentCount", kLockedLayerError);
  EXPECT_EQ(h_.getParameters(*plugin_), kLockedLayerError);
  EXPECT_EQ(plugin_->parameters, nullptr);
}

TEST_F(TintshakeTest, RegistersFromItsStringTableWithMenuCodesA) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Tintshake Filter");
  EXPECT_EQ(filter->category, "Corvane Kit 1.2");
  EXPECT_EQ(filter->title, "Tintshake...");
  EXPECT_EQ(filter->action, 1);
  // Only the third of the six conditions is nonzero, and each is compared exactly.
  const int32_t expected[6] = {0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

// A refused suite fails the message exactly when the deliverable obtains it.
TEST(TintshakeSuites, ObtainsExactlyTheSuitesOfItsTable) {
  // Each row pairs a suite with whether getParameters obtains it. For the four rows marked false,
  // refusing that suite must leave the message succeeding.
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, true},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, true},
      {kTransformArtSuite, false},   {kShapeConstructionSuite, false},
      {kLayerSuite, false},          {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, true},             {kRealBezierSuite, false},   {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  // A selected path lets getParameters pass the selection check and reach the suites the dialog
  // needs.
  ExpectGetParametersSuites("tintshake", suites, [](Harness& h) { h.addPath(kSquare); });
}

// ---- The channel page --------------------------------------------------

struct Shown {
  int32_t mode;
  bool active;
  std::string activeText;
  std::vector<std::string> labels;
  std::vector<double> values;  // edit fields of the pairs in use
  std::vector<bool> enabled;   // edit fields 7, 9, 11, 13
};

// Reads every pair and checks that each slider agrees with its edit field in enabled state and in
// value. Values are collected only from enabled pairs, so their count equals the components of the
// shown channel's model.
Shown Read(host::Dialog& d) {
  Shown s;
  const host::Entry* mode = d.item(kModeListItem)->list()->selected();
  // -1 when no mode entry is selected.
  s.mode = mode ? mode->id : -1;
  s.active = d.item(kActiveItem)->checked;
  s.activeText = d.item(kActiveItem)->text();
  for (int32_t pair = 0; pair < kTintshakePairs; ++pair) {
    s.labels.push_back(d.item(kFirstLabelItem + pair)->text());
    const host::Item* edit = d.item(PairEditItem(pair));
    const host::Item* slider = d.item(PairSliderItem(pair));
    s.enabled.push_back(edit->enabled);
    EXPECT_EQ(slider->enabled, edit->enabled) << "pair " << pair;
    if (edit->enabled) {
      s.values.push_back(edit->number().value());
      EXPECT_EQ(slider->number().value(), edit->number().value()) << "pair " << pair;
    }
  }
  return s;
}

TEST_F(TintshakeTest, EachChannelShowsItsOwnStoredValuesAndSwitchingChangesOnlyTheChannel) {
  TintshakeParameters* b = DefaultBlock();
  b->previewOn = 0;
  for (int32_t c = 0; c < kTintshakeChannels; ++c) {
    // Modes 3 to 8 and alternating active flags give each channel something distinct to show. With
    // the preview off, switching channels stores nothing but the channel.
    b->channelMode[c] = c + 3;
    b->channelActive[c] = c % 2;
  }
  for (int32_t k = 0; k < kTintshakeComponents; ++k) {
    b->fillValue[k] = 11.0f + k;
    b->strokeValue[k] = -21.0f - k;
  }
  const TintshakeParameters before = *b;
  AddPath(Grey(0.5f), Grey(0.5f));

  struct Expected {
    int32_t channel;
    std::string activeText;
    std::vector<std::string> labels;
    std::vector<double> values;
  };
  // The pages are visited out of channel order, so each page must be read from the block and not
  // left over from the page before. Grey stroke shows -28, since strokeValue[7] = -21 - 7.
  const std::vector<Expected> pages = {
      {kChannelRgbStroke, "Active Stroke (RGB)", {"Red", "Green", "Blue", ""}, {-25, -26, -27}},
      {kChannelGreyFill, "Active Fill (Greyscale)", {"Greyscale", "", "", ""}, {18}},
      {kChannelCmykStroke, "Active Stroke (CMYK)", {"Cyan", "Magenta", "Yellow", "Black"},
       {-21, -22, -23, -24}},
      {kChannelRgbFill, "Active Fill (RGB)", {"Red", "Green", "Blue", ""}, {15, 16, 17}},
      {kChannelGreyStroke, "Active Stroke (Greyscale)", {"Greyscale", "", "", ""}, {-28}},
      {kChannelCmykFill, "Active Fill (CMYK)", {"Cyan", "Magenta", "Yellow", "Black"},
       {11, 12, 13, 14}},
  };
  std::vector<Step> steps;
  for (const Expected& page : pages) {
    steps.push_back(Select(kChannelListItem, page.channel));
    // The page is captured by copy because the step runs later, inside getParameters, after this
    // loop has moved on.
    steps.push_back(Inspect([&, page](host::Dialog& d) {
      SCOPED_TRACE("channel " + std::to_string(page.channel));
      const Shown s = Read(d);
      EXPECT_EQ(s.mode, page.channel + 3);
      EXPECT_EQ(s.active, page.channel % 2 == 1);
      EXPECT_EQ(s.activeText, page.activeText);
      EXPECT_EQ(s.labels, page.labels);
      EXPECT_EQ(s.values, page.values);
      for (size_t pair = 0; pair < 4; ++pair) EXPECT_EQ(s.enabled[pair], pair < page.values.size());
      TintshakeParameters expected = before;
      expected.channel = page.channel;
      // The dialog's bounds may be recorded while it is open, so they are copied from the live
      // block and left out of the comparison.
      expected.dialogBounds = block()->dialogBounds;
      expected.dialogBoundsValid = block()->dialogBoundsValid;
      EXPECT_EQ(std::memcmp(block(), &expected, sizeof expected), 0);
    }));
  }
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

// A CMYK fill set to mode 7 with a cyan of 55 is changed too, showing that reset covers every
// channel and not just the one on screen.
TEST_F(TintshakeTest, ResetOnChannelFourKeepsItShownWithTheDefaults) {
  TintshakeParameters* b = DefaultBlock();
  b->previewOn = 0;
  b->channelMode[kChannelCmykFill] = 7;
  b->fillValue[kCyan] = 55;
  AddPath(Grey(0.5f), Grey(0.5f));
  const std::vector<Step> steps = {
      Select(kChannelListItem, kChannelRgbStroke),
      Select(kModeListItem, 11),
      Set(kFirstEditItem, 200),
      Click(kResetItem),
      Inspect([&](host::Dialog& d) {
        // The reset keeps the RGB stroke channel selected while restoring every mode to 0, every
        // flag to active, fill values to 10 and stroke values to 0. The preview switch stays off.
        EXPECT_EQ(d.item(kChannelListItem)->list()->selected()->id, kChannelRgbStroke);
        const Shown s = Read(d);
        EXPECT_EQ(s.mode, 0);
        EXPECT_TRUE(s.active);
        EXPECT_EQ(s.labels, (std::vector<std::string>{"Red", "Green", "Blue", ""}));
        EXPECT_EQ(s.values, (std::vector<double>{0, 0, 0}));
        const TintshakeParameters* now = block();
        EXPECT_EQ(now->channel, kChannelRgbStroke);
        for (int32_t c = 0; c < kTintshakeChannels; ++c) {
          EXPECT_EQ(now->channelMode[c], 0);
          EXPECT_EQ(now->channelActive[c], 1);
        }
        for (int32_t k = 0; k < kTintshakeComponents; ++k) {
          EXPECT_EQ(now->fillValue[k], 10.0f);
          EXPECT_EQ(now->strokeValue[k], 0.0f);
        }
        EXPECT_EQ(now->previewOn, 0);
      }),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

TEST_F(TintshakeTest, EditAndSliderOfAPairStayEqualWhicheverIsMoved) {
  DefaultBlock()->previewOn = 0;
  AddPath(Grey(0.5f), Grey(0.5f));
  // With the default channel showing CMYK fill, pair 1 stores magenta and pair 2 stores yellow.
  // The values are stored at once, although the preview is off, and 42.5 shows that fractions are
  // kept.
  const std::vector<Step> steps = {
      Set(PairEditItem(1), 42.5),
      Set(PairSliderItem(2), 33),
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(d.item(PairSliderItem(1))->number().value(), 42.5);
        EXPECT_EQ(d.item(PairEditItem(2))->number().value(), 33);
        EXPECT_EQ(block()->fillValue[kMagenta], 42.5f);
        EXPECT_EQ(block()->fillValue[kYellow], 33.0f);
      }),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
}

}  // namespace
}  // namespace corvane::testing
