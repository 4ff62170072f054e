// The dialog toolkit's preview cycle end to end, through PluginMain and the
// scripted dialog, with Tintshake as the vehicle: it previews and keeps
// previewCurrent. One path with a four-colour fill; its stroke is of a kind
// no channel changes, so every run spends exactly four draws on the fill.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "plugins/tintshake/tintshake.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

// Turns a percent as typed into the dialog into the fraction the fill uses, so V(20) is 0.2 and
// V(10) is 0.1.
constexpr float V(float percent) { return percent / 100.0f; }

// EXPECT_EQ on whole colours needs operator==, and the comparison is exact float equality, so an
// expected colour must be computed with the same operations the plug-in uses.
struct Cmyk {
  float c, m, y, k;
  bool operator==(const Cmyk& o) const { return c == o.c && m == o.m && y == o.y && k == o.k; }
  bool operator!=(const Cmyk& o) const { return !(*this == o); }
};

// Lets gtest print both colours when a comparison of fills fails.
std::ostream& operator<<(std::ostream& out, const Cmyk& x) {
  return out << "(" << x.c << ", " << x.m << ", " << x.y << ", " << x.k << ")";
}

// Each component differs from the others, so a run that moved a value into the wrong channel would
// not go unnoticed.
const Cmyk kOriginal{0.2f, 0.4f, 0.6f, 0.8f};

// One run of mode 0: each component plus a draw times its entered value.
Cmyk Shaken(const Cmyk& x, const Cmyk& entered, const float draws[4]) {
  // Example: for kOriginal, entered {20, 40, 60, 10} and every draw 0.5, c = 0.2 + 0.5 * 0.2 =
  // 0.3, m = 0.6, y = 0.9, k = 0.8 + 0.5 * 0.1 = 0.85.
  return {x.c + draws[0] * V(entered.c), x.m + draws[1] * V(entered.m),
          x.y + draws[2] * V(entered.y), x.k + draws[3] * V(entered.k)};
}

// The block an open dialog edits (on the first use the host learns of the
// block only when Get Parameters returns).
TintshakeParameters* Edited(host::Dialog& d) {
  // The dialog's user data is a MemHandle, and dereferencing it gives the block, so an Inspect
  // step sees the values the dialog holds before OK or Cancel.
  return static_cast<TintshakeParameters*>(*static_cast<MemHandle>(d.userData()));
}

// Uses the same draw for all four channels, which is what a scripted cycle of one value yields.
Cmyk ShakenBy(const Cmyk& x, const Cmyk& entered, float draw) {
  const float draws[4] = {draw, draw, draw, draw};
  return Shaken(x, entered, draws);
}

class PreviewCycleTest : public ::testing::Test {
 protected:
  // Every test starts from one square path whose fill is kOriginal.
  void SetUp() override {
    plugin_ = &h_.load("tintshake");
    art_ = h_.addPath({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    art_->editStyle()->fill.kind = kFourColour;
    art_->editStyle()->fill.data.four = {kOriginal.c, kOriginal.m, kOriginal.y, kOriginal.k};
    // Without this stroke kind the stroke would also take draws, and the counts asserted below (8
    // after an opened dialog and one change, drawn + 4 after a repeat) would no longer hold.
    art_->editStyle()->stroke.kind = kPatternColour;
  }

  // Reads the fill back from the art, so it shows whatever the last preview, undo or run left in
  // the document.
  Cmyk Fill() const {
    const auto f = art_->style().fill.data.four;
    return {f.cyan, f.magenta, f.yellow, f.black};
  }

  // The harness keeps this block for the plug-in between calls; the tests compare it byte for byte
  // to see what a dialog left behind.
  TintshakeParameters* block() { return h_.block<TintshakeParameters>(*plugin_); }

  // Counts only work once scriptRandom has installed the scripted source; otherwise the failure is
  // recorded and 0 is returned, so later comparisons fail as well.
  size_t Drawn() {
    auto* scripted = dynamic_cast<host::ScriptedRandom*>(h_.session().random);
    EXPECT_NE(scripted, nullptr);
    return scripted ? scripted->drawn() : 0;
  }

  // Problems met while a step runs are collected by the harness rather than returned by
  // getParameters, so each one is turned into a test failure here.
  void ExpectNoStepErrors() {
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
  host::Art* art_ = nullptr;
};

// Each change undoes the previous preview before running again. If previews stacked, three changes
// would move the fill three times instead of matching a single run over the original.
TEST_F(PreviewCycleTest, ThreeQuickChangesLeaveExactlyOnePreview) {
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  // The fourth value is never set, and the expected colour takes it as 10, the value it holds when
  // the dialog opens.
  const Cmyk once = ShakenBy(kOriginal, {20, 40, 60, 10}, 0.5f);
  const std::vector<Step> steps = {
      Set(PairEditItem(0), 20), Set(PairEditItem(1), 40), Set(PairEditItem(2), 60),
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(Fill(), once);
        // The flag is 1 because the drawn fill matches the values now in the block.
        EXPECT_EQ(Edited(d)->previewCurrent, 1);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  // At least one preview reached the screen.
  EXPECT_GT(h_.session().redraws, 0);
  // OK keeps the last preview as it is; nothing runs a fourth time.
  EXPECT_EQ(Fill(), once);
}

TEST_F(PreviewCycleTest, CancelWithPreviewOnLeavesDocumentAndBlockAsBefore) {
  // This first run leaves a document and block that differ from the defaults, so a Cancel that
  // restored defaults would fail the checks below.
  ASSERT_EQ(h_.apply(*plugin_, {Set(PairEditItem(0), 30), Select(kModeListItem, 6)}), kNoError);
  const Cmyk document = Fill();
  const TintshakeParameters kept = *block();

  // The steps touch a value, the mode, Randomise, the channel and a second value. The Inspect
  // confirms that the preview really changed the fill, so Cancel has something to undo.
  const std::vector<Step> steps = {
      Set(PairEditItem(0), 80), Select(kModeListItem, 11), Click(kRandomiseItem),
      Select(kChannelListItem, kChannelRgbStroke), Set(PairEditItem(1), -200),
      Inspect([&](host::Dialog&) { EXPECT_NE(Fill(), document); }),
  };
  // With the third argument true the dialog ends by Cancel, which getParameters reports as
  // kCancelError.
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  ExpectNoStepErrors();
  EXPECT_EQ(Fill(), document);
  // memcmp checks every byte of the block, padding included, against the copy kept before the
  // dialog.
  EXPECT_EQ(std::memcmp(block(), &kept, sizeof kept), 0);
}

// The block kept before the dialog holds previewCurrent = 1 (an accepted
// preview not yet taken by Go). Cancel gives back every value of before but
// that flag, whose preview the dialog's runs have replaced, and it does so
// even when UndoChanges fails, whose error is then the result.
TEST_F(PreviewCycleTest, CancelRestoresTheBlockAndClearsPreviewCurrentEvenWhenUndoFails) {
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  // Both rounds share one harness, so the second starts from what the first left. The entered
  // values 30 and 50 differ, so each round's accepted preview is its own.
  for (bool undoFails : {false, true}) {
    SCOPED_TRACE(undoFails ? "UndoChanges fails" : "UndoChanges succeeds");
    ASSERT_EQ(h_.getParameters(*plugin_, {Set(PairEditItem(0), undoFails ? 30 : 50)}), kNoError);
    TintshakeParameters expected = *block();
    // After OK the preview is accepted but not yet taken by Go, so the flag is 1.
    ASSERT_EQ(expected.previewCurrent, 1);
    expected.previewCurrent = 0;
    const Cmyk document = Fill();

    const std::vector<Step> steps = {
        Inspect([&](host::Dialog&) {
          // The failure is set only after the dialog has opened and drawn its first preview, so
          // only the UndoChanges made at Cancel fails.
          if (undoFails) h_.session().failures.failOperation("UndoChanges", kLockedLayerError);
        }),
        Set(PairEditItem(1), 70), Select(kModeListItem, 9), Check(kActiveItem, false),
    };
    EXPECT_EQ(h_.getParameters(*plugin_, steps, true), undoFails ? kLockedLayerError : kCancelError);
    // Clearing here keeps the failure from reaching the next round.
    h_.session().failures.clear();
    ExpectNoStepErrors();
    EXPECT_EQ(std::memcmp(block(), &expected, sizeof expected), 0);
    // A failed UndoChanges leaves the preview drawn as the dialog opened.
    if (!undoFails) {
      EXPECT_EQ(Fill(), document);
    }
  }
}

TEST_F(PreviewCycleTest, GoAfterOkKeepsTheAcceptedPreviewAndARepeatShakesAgain) {
  // Five distinct draws, so the expected fill depends on where in the cycle each run starts.
  const std::vector<float> cycle = {0.5f, 0.25f, 0.75f, 0.125f, 0.375f};
  ASSERT_TRUE(h_.scriptRandom(cycle));
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(PairEditItem(0), 50)}), kNoError);
  ExpectNoStepErrors();
  const Cmyk accepted = Fill();
  const size_t drawn = Drawn();
  const int redraws = h_.session().redraws;
  // 8 = 4 draws for the preview when the dialog opened + 4 for the change.
  ASSERT_EQ(drawn, 8u);  // the preview as the dialog opened, then the change

  // Go takes the accepted preview as the result, with no draws and no redraw, and clears the flag
  // so the next run is a fresh one.
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(Fill(), accepted);
  EXPECT_EQ(Drawn(), drawn);
  EXPECT_EQ(h_.session().redraws, redraws);
  EXPECT_EQ(block()->previewCurrent, 0);

  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  float next[4];
  // The cycle continues from position drawn. With drawn = 8, the draws are 8 % 5 = 3, then 4, 0,
  // 1, which is 0.125, 0.375, 0.5, 0.25.
  for (size_t i = 0; i < 4; ++i) next[i] = cycle[(drawn + i) % cycle.size()];
  // A repeat shakes the accepted fill again rather than the original.
  EXPECT_EQ(Fill(), Shaken(accepted, {50, 10, 10, 10}, next));
  EXPECT_EQ(Drawn(), drawn + 4);
}

TEST_F(PreviewCycleTest, PreviewTurnedOffThenOkIsUndoneAndRedoneByGo) {
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  const std::vector<Step> steps = {
      Set(PairEditItem(0), 50),
      Check(kPreviewItem, false),
      Set(PairEditItem(1), 70),  // stored, not previewed
      Inspect([&](host::Dialog& d) {
        // The fill still shows the preview made before preview was turned off; the later value of
        // 70 is stored but not drawn.
        EXPECT_EQ(Fill(), ShakenBy(kOriginal, {50, 10, 10, 10}, 0.5f));
        // The block no longer matches what is drawn, so the flag is 0.
        EXPECT_EQ(Edited(d)->previewCurrent, 0);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  // Go undoes the preview, which is no longer current, and runs once from the original with both
  // stored values.
  EXPECT_EQ(Fill(), ShakenBy(kOriginal, {50, 70, 10, 10}, 0.5f));
}

TEST_F(PreviewCycleTest, RandomiseRedrawsWithFreshDrawsOnlyWhilePreviewIsOn) {
  const std::vector<float> cycle = {0.5f, 0.25f, 0.75f, 0.125f, 0.375f};
  ASSERT_TRUE(h_.scriptRandom(cycle));
  // The opening preview uses positions 0 to 3. Randomise then runs with positions 4 to 7, which
  // are cycle[4], cycle[0], cycle[1] and cycle[2].
  const float second[4] = {cycle[4], cycle[0], cycle[1], cycle[2]};
  const Cmyk randomised = Shaken(kOriginal, {10, 10, 10, 10}, second);
  const std::vector<Step> steps = {
      Click(kRandomiseItem),
      Inspect([&](host::Dialog&) { EXPECT_EQ(Fill(), randomised); }),
      Check(kPreviewItem, false),
      Click(kRandomiseItem),
      Inspect([&](host::Dialog&) {
        EXPECT_EQ(Fill(), randomised);
        // With preview off, the second Randomise takes no draws and leaves the fill as it was.
        EXPECT_EQ(Drawn(), 8u);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
}

TEST_F(PreviewCycleTest, ResetThenCancelKeepsTheValuesOfBefore) {
  // Sets a non-default mode, value, channel and active state, so the Reset inside the dialog has
  // values to discard.
  ASSERT_EQ(h_.apply(*plugin_, {Select(kModeListItem, 9), Set(PairEditItem(3), 45),
                                Select(kChannelListItem, kChannelGreyStroke),
                                Check(kActiveItem, false)}),
            kNoError);
  const Cmyk document = Fill();
  const TintshakeParameters kept = *block();
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Click(kResetItem),
                              Inspect([](host::Dialog& d) { EXPECT_EQ(Edited(d)->channelMode[0], 0); })},
                             true),
            kCancelError);
  ExpectNoStepErrors();
  EXPECT_EQ(std::memcmp(block(), &kept, sizeof kept), 0);
  EXPECT_EQ(Fill(), document);
}

TEST_F(PreviewCycleTest, AMovedDialogReopensWhereItWasLastConfirmed) {
  // Both rectangles are 374 wide and 238 high, so they differ only in position.
  const IntRect confirmed{300, 200, 674, 438};
  const IntRect cancelled{20, 30, 394, 268};
  IntRect first{};
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) { first = d.bounds(); }),
                                        Move(confirmed)}),
            kNoError);
  // Makes sure the dialog did not already open at the confirmed place, so the checks below could
  // not pass without the move.
  ASSERT_NE(first.left, confirmed.left);
  auto expectAt = [](const IntRect& where) {
    return Inspect([where](host::Dialog& d) {
      EXPECT_EQ(d.bounds().left, where.left);
      EXPECT_EQ(d.bounds().top, where.top);
      EXPECT_EQ(d.bounds().right, where.right);
      EXPECT_EQ(d.bounds().bottom, where.bottom);
    });
  };
  // A move made before Cancel is not kept; the next opening is back at the confirmed place.
  EXPECT_EQ(h_.getParameters(*plugin_, {expectAt(confirmed), Move(cancelled)}, true), kCancelError);
  EXPECT_EQ(h_.getParameters(*plugin_, {expectAt(confirmed)}), kNoError);
  ExpectNoStepErrors();
}

// A preview that fails must not pass for the result: Go then does the work
// itself, or reports the failure. The parameter says whether the failure
// lasts into Go.
class FailedPreviewTest : public PreviewCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedPreviewTest, IsNeverKeptByGo) {
  const bool failureLasts = GetParam();
  ASSERT_TRUE(h_.scriptRandom({0.5f}));
  const std::vector<Step> steps = {
      Inspect([&](host::Dialog&) {
        // The failure is set after the opening preview, so only the preview of the change fails.
        h_.session().failures.failOperation("GetSegmentCount", kLockedLayerError);
      }),
      Set(PairEditItem(0), 50),
      Inspect([&](host::Dialog& d) {
        // A failed preview leaves the flag at 0, so Go cannot take it as the result.
        EXPECT_EQ(Edited(d)->previewCurrent, 0);
        // In the OverBeforeGo case the failure is cleared before OK, so Go's own run succeeds.
        if (!failureLasts) h_.session().failures.clear();
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  if (failureLasts) {
    // Go runs itself, meets the same failure and returns its error, leaving the fill at kOriginal.
    EXPECT_EQ(h_.go(*plugin_), kLockedLayerError);
    EXPECT_EQ(Fill(), kOriginal);
    // Exactly one error is shown to the user, as a pair of message text and code.
    ASSERT_EQ(h_.shownErrors().size(), 1u);
    EXPECT_EQ(h_.shownErrors()[0].first,
              "The filter cannot complete because a layer is locked or invisible.");
    EXPECT_EQ(h_.shownErrors()[0].second, "SEGM");
    // Clearing here keeps the failure out of the fixture's teardown.
    h_.session().failures.clear();
  } else {
    EXPECT_EQ(h_.go(*plugin_), kNoError);
    // Go's own run takes the scripted draw of 0.5 on every channel.
    EXPECT_EQ(Fill(), ShakenBy(kOriginal, {50, 10, 10, 10}, 0.5f));
  }
}

INSTANTIATE_TEST_SUITE_P(Failure, FailedPreviewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Gives the two instances readable names in place of the default 0 and
                           // 1.
                           return std::string(info.param ? "LastsIntoGo" : "OverBeforeGo");
                         });

}  // namespace
}  // namespace corvane::testing
