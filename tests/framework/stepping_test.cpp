// Step routines, bounce rows and the scale-from-original routines, the
// latter against the real host's path style suite.
#include "framework/stepping.h"

#include <gtest/gtest.h>

#include "support/hosted.h"
#include "support/colours.h"

#include <cstring>
#include <vector>

#include "host/loader/plugin_host.h"
#include "host/model/document.h"
#include "host/session.h"
#include "support/bytes.h"

namespace {

namespace host = corvane::host;
using corvane::testing::Four;
using corvane::testing::Grey;
using corvane::testing::Opaque;
using corvane::testing::Three;

// ---- Bounce sequences --------------------------------------------------------

struct RealSequence {
  // Only names the sequence in SCOPED_TRACE output, so a failing case can be told apart.
  const char* name;
  // Chooses RefreshMultiply over RefreshAdd. The same row fields then act as a factor instead of
  // an increment.
  bool multiply;
  // Initialised in the order step, start, minimum, maximum, which is the field order the
  // PercentRow test reads back.
  BounceRow row;
  std::vector<float> expected;  // refreshes with counters 0, 1, 2, ...
};

TEST(BounceRows, RealRowsBounceBetweenTheirLimits) {
  // First case traced: start 0 with step 2 gives 0, 2, 4. 6 would pass the maximum 5, so the value
  // stops at 5 and the direction turns: 3, 1, -1. At the minimum it turns again: 1, 3. An
  // overshoot is clamped to the limit and never reflected past it. The multiply case does the
  // same: 8 x 2 clamps to 10, and .625 / 2 clamps to .5.
  const RealSequence cases[] = {
      {"add, turning at both limits", false, {2, 0, -1, 5}, {0, 2, 4, 5, 3, 1, -1, 1, 3}},
      {"add, landing on the limit turns", false, {1, 3, 0, 5}, {3, 4, 5, 4, 3}},
      {"add, start above the maximum", false, {1, 10, 0, 5}, {10, 5, 4}},
      {"add, negative step goes down first", false, {-2, 1, -4, 4}, {1, -1, -3, -4, -2}},
      {"add, step 0 stays at start, even outside the limits", false, {0, 7, 0, 5}, {7, 7, 7}},
      {"multiply, turning at both limits", true, {2, 1, .5f, 10},
       {1, 2, 4, 8, 10, 5, 2.5f, 1.25f, .625f, .5f, 1}},
      {"multiply, step 1 stays at start, even outside the limits", true, {1, 150, 0, 100},
       {150, 150, 150}},
  };
  for (const RealSequence& c : cases) {
    SCOPED_TRACE(c.name);
    BounceState state = {};
    for (size_t counter = 0; counter < c.expected.size(); ++counter) {
      // Counter 0 always yields the row's start, even one outside the limits, so a zeroed state is
      // enough before the loop.
      Real value = c.multiply ? RefreshMultiply(c.row, &state, static_cast<int32_t>(counter))
                              : RefreshAdd(c.row, &state, static_cast<int32_t>(counter));
      EXPECT_FLOAT_EQ(value, c.expected[counter]) << "counter " << counter;
      // The state carries the value forward, so what is returned must match state.value after
      // every refresh.
      EXPECT_EQ(state.value, value);
    }
  }
}

TEST(BounceRows, IntegerRowsBounceBetweenTheirLimits) {
  struct Case {
    const char* name;
    IntBounceRow row;
    std::vector<int32_t> expected;
  };
  // First case traced with step 3 between 0 and 7: 0, 3, 6, then 9 is clamped to 7 and the
  // direction turns. Next come 4, 1, then 0 is reached from -2 by clamping, and the climb goes
  // back to 3.
  const Case cases[] = {
      {"turning at both limits", {3, 0, 0, 7}, {0, 3, 6, 7, 4, 1, 0, 3}},
      {"step 0 stays at start, even outside the limits", {0, 4, 0, 1}, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntBounceState state = {};
    for (size_t counter = 0; counter < c.expected.size(); ++counter) {
      EXPECT_EQ(RefreshInteger(c.row, &state, static_cast<int32_t>(counter)), c.expected[counter])
          << "counter " << counter;
    }
  }
}

// Row step 2, start 0, limits -1 and 3: counters 0, 1, 2 give 0, 2, 3, where the maximum turns the
// direction to 1.
TEST(BounceRows, ACounterOf0StartsAgainWithTheDirectionKept) {
  const BounceRow row = {2, 0, -1, 3};
  BounceState state = {};
  for (int32_t counter = 0; counter < 3; ++counter) RefreshAdd(row, &state, counter);
  ASSERT_EQ(state.direction, 1);  // 0, 2, 3: turned at the maximum
  // Counter 0 restarts at the start value but leaves the turned direction in place. Only clearing
  // the state resets it to 0, after which counter 1 climbs to 2 again.
  EXPECT_EQ(RefreshAdd(row, &state, 0), 0.0f);
  EXPECT_EQ(state.direction, 1);
  state = {};
  EXPECT_EQ(RefreshAdd(row, &state, 0), 0.0f);
  EXPECT_EQ(RefreshAdd(row, &state, 1), 2.0f);
}

TEST(StepRoutines, MultiplyBackByStep0GivesZero) {
  struct Case {
    int32_t direction;
    Real lower;
    Real expected;
    int32_t directionAfter;
  };
  // In every case the value 4 and a last argument of 0 give 0. Only a lower limit of 1 pulls that
  // 0 up to the limit and flips the direction from 1 to 0.
  const Case cases[] = {
      {1, -1, 0, 1},  // 0 lies inside the limits
      {1, 1, 1, 0},   // 0 lies below them: the minimum, turned round
      {0, -1, 0, 0},  // forwards: 4 x 0
  };
  for (const Case& c : cases) {
    int32_t direction = c.direction;
    Real value = 4;
    StepBounceMultiply(1, 9, &direction, c.lower, 10, &value, 0);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(direction, c.directionAfter);
  }
}

// A first argument of 0 makes each routine hand back its second argument, whatever the value held.
// The integer one also leaves the direction at 1.
TEST(StepRoutines, NotEnabledGivesTheBaseAndKeepsTheDirection) {
  int32_t direction = 1;
  Real value = 3;
  StepBounceAdd(0, 8, &direction, 0, 5, &value, 1);
  EXPECT_EQ(value, 8.0f);
  StepBounceMultiply(0, 6, &direction, 0, 5, &value, 2);
  EXPECT_EQ(value, 6.0f);
  int32_t count = 3;
  StepBounceInteger(0, 9, &direction, 0, 5, &count, 1);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(direction, 1);
}

// ---- Routines that use the host -----------------------------------------------

class HostedStepping : public corvane::testing::HostedFramework {
 protected:
  // Obtain fills sStyle and sMath before each test. Every routine below reads and writes path
  // styles of art added to the hosted document.
  void SetUp() override {
    Obtain(kPathStyleSuite, kPathStyleSuiteVersion, &sStyle);
    Obtain(kRealMathSuite, kRealMathSuiteVersion, &sMath);
  }
};

TEST_F(HostedStepping, PercentRowsBecomeFractions) {
  // Each of the four fields is divided by 100: 90 to .9, 100 to 1, 10 to .1, -250 to -2.5. A
  // negative maximum below the minimum is passed through unchanged.
  const BounceRow row = PercentRow(BounceRow{90, 100, 10, -250});
  EXPECT_FLOAT_EQ(row.step, .9f);
  EXPECT_FLOAT_EQ(row.start, 1.0f);
  EXPECT_FLOAT_EQ(row.minimum, .1f);
  EXPECT_FLOAT_EQ(row.maximum, -2.5f);
}

// The first call keeps the colour; later calls on other art scale the kept
// colour, each enabled component only.
TEST_F(HostedStepping, FillColoursAreScaledFromTheFirstArtsFill) {
  struct Case {
    const char* name;
    Colour first, later;
    // One flag per colour component. A component whose flag is 0 keeps the later art's own value.
    int32_t enables[4];
    Real factor;
    Colour expected;
  };
  // First case traced: enables 1, 0, 1, 0 with factor .5 give .2 x .5 = .1 and .6 x .5 = .3, while
  // components 1 and 3 keep the later .9. The three-colour case shows 1.2, so the result is not
  // clamped to 1. A grey reads only the first flag.
  const Case cases[] = {
      {"four-colour", Four(.2f, .4f, .6f, .8f), Four(.9f, .9f, .9f, .9f), {1, 0, 1, 0}, .5f,
       Four(.1f, .9f, .3f, .9f)},
      {"three-colour", Three(.2f, .4f, .6f), Three(0, 0, 0), {1, 1, 1, 1}, 2.0f,
       Three(.4f, .8f, 1.2f)},
      {"grey follows channel 1", Grey(.6f), Grey(.1f), {1, 0, 0, 0}, .5f, Grey(.3f)},
      {"grey with channel 1 off", Grey(.6f), Grey(.1f), {0, 1, 1, 1}, .5f, Grey(.1f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A first flag of 1 makes the next call keep that art's fill in kept. The call clears the flag
    // to 0, so later calls scale instead of capturing.
    int32_t first = 1;
    Colour kept{};
    ArtRef a = AddPath(c.first, Grey(1), 1);
    ArtRef b = AddPath(c.later, Grey(1), 1);
    // The last two arguments only matter for spot fills; here they are 0.
    ASSERT_EQ(ScaleFillFromOriginal(&first, a, 1.0f, c.enables, &kept, 0, 0), kNoError);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(ScaleFillFromOriginal(&first, b, c.factor, c.enables, &kept, 0, 0), kNoError);
    const Colour got = StyleOf(b).fill;
    ASSERT_EQ(got.kind, c.expected.kind);
    Real actual[4], expected[4];  // the first four reals of the data, whatever the kind
    std::memcpy(actual, got.data.raw, sizeof actual);
    std::memcpy(expected, c.expected.data.raw, sizeof expected);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(actual[k], expected[k]) << k;
  }
}

// Only a fill of the kept kind is rewritten: the kept components would be
// read as another kind's (a four-colour black as a three-colour nothing, a
// grey as a cyan), and a pattern's or spot's data would land in a colour
// that has none. The first art's fill decides, whatever comes later.
TEST_F(HostedStepping, AFillOfAnotherKindThanTheKeptOneStaysAsItIs) {
  struct Case {
    const char* name;
    Colour first, later;
  };
  const Case cases[] = {
      {"four-colour kept, three-colour later", Four(.2f, .4f, .6f, .8f), Three(.1f, .3f, .5f)},
      {"four-colour kept, grey later", Four(.2f, .4f, .6f, .8f), Grey(.7f)},
      {"grey kept, four-colour later", Grey(.6f), Four(.1f, .2f, .3f, .4f)},
      {"three-colour kept, pattern later", Three(.2f, .4f, .6f), Opaque(kPatternColour, 9)},
      {"pattern kept, four-colour later", Opaque(kPatternColour, 1), Four(.1f, .2f, .3f, .4f)},
      {"spot kept, grey later", Opaque(kSpotColour, 1), Grey(.25f)},
      {"grey kept, spot later", Grey(.6f), Opaque(kSpotColour, 50)},
  };
  const int32_t all[4] = {1, 1, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t first = 1;
    Colour kept{};
    ArtRef a = AddPath(c.first, Grey(1), 1);
    ArtRef b = AddPath(c.later, Grey(1), 1);
    // 7 and 8 are the two words a spot fill would receive. They play no part when the kinds
    // differ.
    ASSERT_EQ(ScaleFillFromOriginal(&first, a, 1.0f, all, &kept, 7, 8), kNoError);
    ASSERT_EQ(ScaleFillFromOriginal(&first, b, .5f, all, &kept, 7, 8), kNoError);
    // SameBytes checks the whole colour, kind and data, so the later fill must be untouched, not
    // just its kind.
    EXPECT_TRUE(corvane::SameBytes(StyleOf(b).fill, c.later));
    // A later art of the kept kind is still scaled from the kept fill.
    ArtRef same = AddPath(c.first, Grey(1), 1);
    // Kept was not replaced by the mismatching art, so an art of the first art's kind still
    // matches and is rewritten.
    ASSERT_EQ(ScaleFillFromOriginal(&first, same, 1.0f, all, &kept, 7, 8), kNoError);
    EXPECT_EQ(StyleOf(same).fill.kind, c.first.kind);
  }
  // Strokes alike: a grey stroke after a kept four-colour one keeps its grey.
  int32_t first = 1;
  Colour kept{};
  // ScaleStrokeFromOriginal takes no spot words, unlike the fill routine.
  ArtRef a = AddPath(Grey(0), Four(.2f, .4f, .6f, .8f), 1);
  ArtRef b = AddPath(Grey(0), Grey(.3f), 1);
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, a, 1.0f, all, &kept), kNoError);
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, b, .5f, all, &kept), kNoError);
  EXPECT_EQ(StyleOf(b).stroke.kind, kGreyColour);
  EXPECT_FLOAT_EQ(StyleOf(b).stroke.data.grey, .3f);
}

TEST_F(HostedStepping, PatternFillsGetTheKeptDataBackWhole) {
  const int32_t all[4] = {1, 1, 1, 1};
  int32_t first = 1;
  Colour kept{};
  ArtRef a = AddPath(Opaque(kPatternColour, 1), Grey(1), 1);
  ArtRef b = AddPath(Opaque(kPatternColour, 100), Grey(1), 1);
  // Factor .5 makes no difference for a pattern; its data is copied as kept.
  ASSERT_EQ(ScaleFillFromOriginal(&first, a, .5f, all, &kept, 7, 8), kNoError);
  ASSERT_EQ(ScaleFillFromOriginal(&first, b, .5f, all, &kept, 7, 8), kNoError);
  // All 64 bytes of the kept pattern replace the later art's data.
  EXPECT_EQ(std::memcmp(StyleOf(b).fill.data.raw, Opaque(kPatternColour, 1).data.raw, 64), 0);
}

TEST_F(HostedStepping, SpotFillsGetTheKeptDataWithTheTwoGivenWords) {
  const int32_t all[4] = {1, 1, 1, 1};
  int32_t first = 1;
  Colour kept{};
  const Colour original = Opaque(kSpotColour, 1);
  const Colour other = Opaque(kSpotColour, 100);
  ArtRef a = AddPath(original, Grey(1), 1);
  ArtRef b = AddPath(other, Grey(1), 1);
  ASSERT_EQ(ScaleFillFromOriginal(&first, a, .5f, all, &kept, 7, 8), kNoError);
  // Spot fill layout shown by this test: bytes 0 to 3 and 12 to 51 come from the kept fill, bytes
  // 4 to 11 take the two given reals, and the rest stays the art's own.
  ASSERT_EQ(ScaleFillFromOriginal(&first, b, .5f, all, &kept, 120.5f, -3.25f), kNoError);
  const Colour fill = StyleOf(b).fill;
  const uint8_t* got = fill.data.raw;
  Real words[2];
  // The two given Reals are written side by side starting at byte 4.
  std::memcpy(words, got + 4, 8);
  EXPECT_EQ(words[0], 120.5f);
  EXPECT_EQ(words[1], -3.25f);
  EXPECT_EQ(std::memcmp(got, original.data.raw, 4), 0);
  EXPECT_EQ(std::memcmp(got + 12, original.data.raw + 12, 52 - 12), 0);
  EXPECT_EQ(std::memcmp(got + 52, other.data.raw + 52, 12), 0);  // past the 52 bytes: kept
}

TEST_F(HostedStepping, StrokeColoursScaleButOpaqueStrokesStay) {
  const int32_t all[4] = {1, 1, 1, 1};
  int32_t first = 1;
  Colour kept{};
  ArtRef a = AddPath(Grey(0), Four(.2f, .4f, .6f, .8f), 1);
  ArtRef b = AddPath(Grey(0), Four(0, 0, 0, 0), 1);
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, a, 1.0f, all, &kept), kNoError);
  // Scaled from the kept .2 and .8 with factor .5, not from the later art's zeros.
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, b, .5f, all, &kept), kNoError);
  EXPECT_FLOAT_EQ(StyleOf(b).stroke.data.four.cyan, .1f);
  EXPECT_FLOAT_EQ(StyleOf(b).stroke.data.four.black, .4f);

  // Resetting only the flag makes the spot stroke replace the kept four-colour stroke.
  first = 1;
  ArtRef spot = AddPath(Grey(0), Opaque(kSpotColour, 1), 1);
  ArtRef later = AddPath(Grey(0), Opaque(kSpotColour, 100), 1);
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, spot, .5f, all, &kept), kNoError);
  ASSERT_EQ(ScaleStrokeFromOriginal(&first, later, .5f, all, &kept), kNoError);
  // Unlike a spot fill, a spot stroke keeps all 64 of its own bytes.
  EXPECT_EQ(std::memcmp(StyleOf(later).stroke.data.raw, Opaque(kSpotColour, 100).data.raw, 64), 0);
}

TEST_F(HostedStepping, StrokeWidthsScaleFromTheFirstWidth) {
  struct Step {
    Real width;  // of the art handed in
    Real factor;
    Real expected;
  };
  // The first width 2 becomes the base. Later widths are base x factor: 2 x 2 = 4 and 2 x .5 = 1.
  // A factor of 1 leaves the art's own width, 9, untouched.
  const Step steps[] = {{2, 1.5f, 3}, {7, 2, 4}, {9, 1, 9}, {5, .5f, 1}};
  Real base = 0;
  for (const Step& s : steps) {
    ArtRef art = AddPath(Grey(0), Grey(1), s.width);
    ASSERT_EQ(ScaleStrokeWidth(art, &base, s.factor), kNoError);
    EXPECT_EQ(StyleOf(art).strokeWidth, s.expected);
    // The base is captured once and never follows later widths.
    EXPECT_EQ(base, 2.0f);
  }
}

TEST_F(HostedStepping, AFactorOf1StillTakesTheBase) {
  Real base = 0;
  ArtRef art = AddPath(Grey(0), Grey(1), 6);
  // Even with a factor of 1 the first call must capture the base; width 6 is both kept and left on
  // the art.
  ASSERT_EQ(ScaleStrokeWidth(art, &base, 1.0f), kNoError);
  EXPECT_EQ(base, 6.0f);
  EXPECT_EQ(StyleOf(art).strokeWidth, 6.0f);
}

TEST_F(HostedStepping, StyleErrorsAreReturnedAndTheFirstFlagStaysSet) {
  const int32_t all[4] = {1, 1, 1, 1};
  int32_t first = 1;
  Colour kept{};
  Real base = 0;
  ArtRef art = AddPath(Grey(.5f), Grey(.5f), 2);
  // When reading the style fails, the error comes back and nothing is captured: the flag stays 1
  // and the base stays 0.
  session_.failures.failOperation("GetPathStyle", kLockedLayerError);
  EXPECT_EQ(ScaleFillFromOriginal(&first, art, .5f, all, &kept, 0, 0), kLockedLayerError);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(ScaleStrokeFromOriginal(&first, art, .5f, all, &kept), kLockedLayerError);
  EXPECT_EQ(ScaleStrokeWidth(art, &base, 2), kLockedLayerError);
  EXPECT_EQ(base, 0.0f);
  session_.failures.clear();
  // When writing fails, the error also comes back. The art keeps its grey .5 and width 2, as the
  // checks after clearing show.
  session_.failures.failOperation("SetPathStyle", kLockedLayerError);
  EXPECT_EQ(ScaleFillFromOriginal(&first, art, .5f, all, &kept, 0, 0), kLockedLayerError);
  EXPECT_EQ(ScaleStrokeWidth(art, &base, 2), kLockedLayerError);
  session_.failures.clear();
  EXPECT_EQ(StyleOf(art).fill.data.grey, .5f);
  EXPECT_EQ(StyleOf(art).strokeWidth, 2.0f);
}

}  // namespace
