// The newer generation's table-described dialogs and the Fill/Stroke Options
// dialog end to end, through PluginMain and the scripted dialog manager,
// with the series fixture as the vehicle: store-on-change fields, a
// slider/edit pair, a list, the sub-dialog button with its own remembered
// place, Reset, the preview drawn as the dialog opens, and Go keeping an
// accepted preview.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "tests/fixture_plugins/series/series.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// Checks the series fixture's main dialog and its Fill/Stroke Options sub-dialog end to end. Each
// test scripts steps into the harness's getParameters, go, apply or repeat calls, then reads the
// kept parameter block, the dialog items and the document's paths. SeriesDialogTest loads the
// plug-in and adds one square source with a four-colour fill and a stroke. MadeBlock runs a
// cancelled first use so the later steps have a block with defaults to read and change. Steps run
// in order inside one session; Inspect steps reach the block being edited through the dialog's
// user data, while Copies separates made paths from the source. A parameterised suite traces how a
// value typed in the sub-dialog becomes the per-copy increment.
constexpr FillStrokeItems kFs = kSeriesFillStroke.items;
// A colour's value item is the fill group's first item plus that colour's value index, so cyan
// sits at kFs.fill.first + kCyanValue.
constexpr int32_t kCyanItem = kFs.fill.first + kCyanValue;
constexpr int32_t kRedItem = kFs.fill.first + kRedValue;

// The source path: a 10-point square, a four-colour fill, a 60-point stroke.
constexpr float kLeft = 100.0f;
// The cyan every fill run below starts from, and, on the next line, the stroke width the weight
// case starts from.
constexpr float kSourceCyan = 0.25f;
constexpr float kSourceWidth = 60.0f;

// The dialog's user data is a handle whose target is the block being edited, so an Inspect step
// sees what each change has stored before any OK.
SeriesParameters* Edited(host::Dialog& d) {
  return static_cast<SeriesParameters*>(*static_cast<MemHandle>(d.userData()));
}

// Compares side by side so that a failure names the edge that differs.
void ExpectBounds(const IntRect& actual, const IntRect& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

// A byte comparison that gives one yes/no, used where the test needs a guard rather than an
// expectation.
bool SameBounds(const IntRect& a, const IntRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SeriesDialogTest : public ::testing::Test {
 protected:
  // The source is a 10-point square from x = 100 to 110; the copies' fill and width are measured
  // against its cyan and stroke width.
  void SetUp() override {
    plugin_ = &h_.load(std::string(CORVANE_FIXTURE_DIR) + "/fixture_series.so");
    source_ = h_.addPath({{kLeft, 100}, {kLeft + 10, 100}, {kLeft + 10, 110}, {kLeft, 110}});
    source_->editStyle()->fillPaint = 1;
    source_->editStyle()->fill.kind = kFourColour;
    source_->editStyle()->fill.data.four = {kSourceCyan, 0.0f, 0.0f, 0.0f};
    source_->editStyle()->strokePaint = 1;
    source_->editStyle()->strokeWidth = kSourceWidth;
  }

  SeriesParameters* block() { return h_.block<SeriesParameters>(*plugin_); }

  // The kept block with its defaults, made by a cancelled first use.
  SeriesParameters* MadeBlock(bool previewOn) {
    // A use with no steps that ends in Cancel still leaves a kept block holding the defaults.
    // previewOn is then written straight into it, so the next use opens with or without a preview.
    // Returns null if no block was kept, and every caller asserts against that.
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    SeriesParameters* b = block();
    if (b != nullptr) b->previewOn = previewOn;
    return b;
  }

  // The paths made from the source, in the order they were made.
  std::vector<host::Art*> Copies() const {
    // Matches by pointer against the one source, so any other path counts as a copy, in the order
    // h_.paths() gives.
    std::vector<host::Art*> copies;
    for (host::Art* art : h_.paths()) {
      if (art != source_) copies.push_back(art);
    }
    return copies;
  }

  void ExpectNoStepErrors() {
    // Each step the harness could not carry out becomes its own failure, so one bad step does not
    // hide the others.
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
  host::Art* source_ = nullptr;
};

// ---- The main dialog ---------------------------------------------------

TEST_F(SeriesDialogTest, EachChangeIsInTheBlockAtOnceAndThePairStaysEqualBothWays) {
  ASSERT_NE(MadeBlock(false), nullptr);
  // Checks the edit field, its slider and the block together, so a change made on either side must
  // reach the other side and the store.
  auto pairShows = [](int32_t count) {
    return Inspect([count](host::Dialog& d) {
      EXPECT_EQ(d.item(kCopyCountItem)->number().value(), count);
      EXPECT_EQ(d.item(kCopyCountSlider)->number().value(), count);
      EXPECT_EQ(Edited(d)->copyCount, count);
    });
  };
  // The slider is set first and the edit field second, so the pair is tested in both directions: 7
  // from the slider, then 42 from the field.
  const std::vector<Step> steps = {
      Set(kStepItem, -12.5),
      Inspect([](host::Dialog& d) { EXPECT_EQ(Edited(d)->step, -12.5f); }),
      Set(kCopyCountSlider, 7),
      pairShows(7),
      Set(kCopyCountItem, 42),
      pairShows(42),
      Check(kSelectCopiesItem, true),
      Inspect([](host::Dialog& d) { EXPECT_EQ(Edited(d)->selectCopies, 1); }),
  };
  // Cancelled, so whatever reached the block got there before any OK.
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  // A step that found no item or could not act would otherwise pass silently here.
  ExpectNoStepErrors();
}

TEST_F(SeriesDialogTest, AListStoresItsEntryIdAndFindsItAgainOnReopening) {
  ASSERT_NE(MadeBlock(false), nullptr);
  // Two different ids, the last entry and entry 1. Each pass also sets the count to 9 + id, so the
  // slider value read on reopening belongs to that pass and not to the one before.
  for (int32_t id : {kSeriesModes - 1, 1}) {
    SCOPED_TRACE("entry " + std::to_string(id));
    ASSERT_EQ(h_.getParameters(*plugin_, {Select(kModeItem, id), Set(kCopyCountItem, 9 + id)}),
              kNoError);
    EXPECT_EQ(block()->mode, id);
    // A second use with no changes only looks at how the dialog rebuilds itself from the stored
    // block.
    ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([id](host::Dialog& d) {
                const host::List* list = d.item(kModeItem)->list();
                const host::Entry* shown = list->selected();
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->id, id);
                // The selected entry must also be the one found at index id in the list.
                EXPECT_EQ(shown, list->at(id)) << "an entry's id is its position";
                // The slider stores nothing; it shows its partner's value.
                EXPECT_EQ(d.item(kCopyCountSlider)->number().value(), 9 + id);
              })}),
              kNoError);
  }
  ExpectNoStepErrors();
}

TEST_F(SeriesDialogTest, ResetShowsTheDefaultsWhichOnlyOkKeeps) {
  SeriesParameters* b = MadeBlock(false);
  ASSERT_NE(b, nullptr);
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    // Non-default values are written straight into the block so Reset has something to change. The
    // copy in before is what Cancel must restore byte for byte.
    b->copyCount = 9, b->step = -33.0f, b->mode = 2, b->selectCopies = 1;
    const SeriesParameters before = *b;
    // The step change comes before Reset, so Reset must undo a change made in this session as well
    // as the stored values.
    const std::vector<Step> steps = {
        Set(kStepItem, 5),
        Click(kResetItem),
        Inspect([](host::Dialog& d) {
          EXPECT_EQ(d.item(kCopyCountItem)->number().value(), kDefaultCopyCount);
          EXPECT_EQ(d.item(kCopyCountSlider)->number().value(), kDefaultCopyCount);
          EXPECT_EQ(d.item(kStepItem)->number().value(), kDefaultStep);
          EXPECT_EQ(d.item(kModeItem)->list()->selected()->id, kDefaultMode);
          EXPECT_EQ(d.item(kSelectCopiesItem)->checked, kDefaultSelectCopies != 0);
        }),
    };
    // The third argument asks for the session to end with Cancel, so this pass's confirm decides
    // between OK and Cancel.
    const HostError result = h_.getParameters(*plugin_, steps, !confirm);
    if (confirm) {
      EXPECT_EQ(result, kNoError);
      EXPECT_EQ(b->copyCount, kDefaultCopyCount);
      EXPECT_EQ(b->step, kDefaultStep);
      EXPECT_EQ(b->mode, kDefaultMode);
      EXPECT_EQ(b->selectCopies, kDefaultSelectCopies);
    } else {
      EXPECT_EQ(result, kCancelError);
      // memcmp covers the whole block, so every field must be back as it was, including the step
      // changed in this session.
      EXPECT_EQ(std::memcmp(b, &before, sizeof before), 0);
    }
  }
  ExpectNoStepErrors();
}

// ---- The Fill/Stroke Options dialog ------------------------------------

TEST_F(SeriesDialogTest, SubDialogValuesLandInTheBlocksOptionsAtOnce) {
  ASSERT_NE(MadeBlock(false), nullptr);
  // The untouched options are kept so the checks below can tell that only the edited fields moved.
  const FillStrokeOptions before = block()->fillStroke;
  // Click opens the sub-dialog, and since no Ok follows, every later step acts on the sub-dialog.
  const std::vector<Step> steps = {
      Click(kFillStrokeItem),
      Check(kFs.fill.check, true),
      Select(kFs.fill.list, kApproachTarget),
      Set(kRedItem, -255),
      Select(kFs.stroke.list, kSwapAround),
      Set(kFs.stroke.first + kGreyValue, 42.125),
      Check(kFs.weight.check, true),
      Set(kFs.weight.first, -50),
      Inspect([&](host::Dialog& d) {
        const FillStrokeOptions& o = Edited(d)->fillStroke;
        EXPECT_EQ(o.fillOn, 1);
        EXPECT_EQ(o.fillMode, kApproachTarget);
        EXPECT_EQ(o.fillRed, -255.0f);
        // Fields the steps did not touch must keep their earlier values, which shows each change
        // is stored field by field.
        EXPECT_EQ(o.fillCyan, before.fillCyan);
        EXPECT_EQ(o.strokeOn, before.strokeOn);
        EXPECT_EQ(o.strokeMode, kSwapAround);
        EXPECT_EQ(o.strokeGrey, 42.125f);
        EXPECT_EQ(o.weightOn, 1);
        EXPECT_EQ(o.weightMode, before.weightMode);
        EXPECT_EQ(o.weight, -50.0f);
      }),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  ExpectNoStepErrors();
}

TEST_F(SeriesDialogTest, TheSubDialogReopensWithItsLastValuesAtItsOwnRememberedPlace) {
  ASSERT_NE(MadeBlock(false), nullptr);
  // Places chosen to differ from where each dialog first opens; the check after the session makes
  // sure of this for the sub-dialog.
  const IntRect moved{420, 310, 874, 750};
  const IntRect mainMoved{60, 50, 504, 282};
  // The last entry of the fixture's fill list, so the reopened list must find an entry at its far
  // end.
  const int32_t lastFillMode = kFillStrokeLists[kSeriesFillStroke.variant].fill.count - 1;
  IntRect mainPlace{}, firstPlace{};
  // Used twice: after the sub-dialog's OK in the same use, and again in a new use. Both times the
  // sub-dialog must reopen at moved with the values set here.
  auto showsLastValues = Inspect([&](host::Dialog& d) {
    EXPECT_EQ(d.resourceId(), kSeriesFillStroke.resourceId);
    ExpectBounds(d.bounds(), moved);
    EXPECT_EQ(d.item(kCyanItem)->number().value(), 30);
    EXPECT_EQ(d.item(kFs.fill.list)->list()->selected()->id, lastFillMode);
    EXPECT_TRUE(d.item(kFs.stroke.check)->checked);
  });
  // The main place is recorded before the sub-dialog opens. Moving the sub-dialog must store its
  // bounds and set fillBoundsSaved at once, and its OK must return the main dialog to where it
  // was. The final Move is stored when the main dialog ends with OK.
  std::vector<Step> steps = {
      Inspect([&](host::Dialog& d) { mainPlace = d.bounds(); }),
      Click(kFillStrokeItem),
      Inspect([&](host::Dialog& d) { firstPlace = d.bounds(); }),
      Move(moved),
      Set(kCyanItem, 30),
      Select(kFs.fill.list, lastFillMode),
      Check(kFs.stroke.check, true),
      Inspect([&](host::Dialog& d) {
        ExpectBounds(Edited(d)->fillDialogBounds, moved);
        EXPECT_EQ(Edited(d)->fillBoundsSaved, 1);
      }),
      Ok(),
      Inspect([&](host::Dialog& d) { ExpectBounds(d.bounds(), mainPlace); }),
      Click(kFillStrokeItem),
      showsLastValues,
      Ok(),
      Move(mainMoved),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  // Guards the test: had the sub-dialog opened at moved already, the reopening checks would prove
  // nothing.
  EXPECT_FALSE(SameBounds(firstPlace, moved));

  // A new use: each dialog where it was last left, the main one as its OK
  // stored it.
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                                           ExpectBounds(d.bounds(), mainMoved);
                                         }),
                                         Click(kFillStrokeItem), showsLastValues}),
            kNoError);
  ExpectNoStepErrors();
}

// With the preview on, the copies exist from the moment the dialog opens. Choosing the mode and
// typing 50 while the fill check is off must leave every copy at the source cyan. Ticking the
// check redraws the copies, so copy k (0-based) reaches 0.25 + (k + 1) × 0.5, for example 0.75 and
// 1.25.
TEST_F(SeriesDialogTest, WithPreviewOnTickingFillRedrawsTheCopiesWithItsMode) {
  ASSERT_NE(MadeBlock(true), nullptr);
  auto cyans = [this] {
    std::vector<float> values;
    for (host::Art* copy : Copies()) values.push_back(copy->style().fill.data.four.cyan);
    return values;
  };
  int redraws = 0;
  const std::vector<Step> steps = {
      Click(kFillStrokeItem),
      Select(kFs.fill.list, kBasicGradient),
      Set(kCyanItem, 50),
      Inspect([&](host::Dialog&) {
        const std::vector<float> unchanged(kDefaultCopyCount, kSourceCyan);
        EXPECT_EQ(cyans(), unchanged);
        // The redraw count is saved here so the next Inspect can see that ticking the check drew
        // again.
        redraws = h_.session().redraws;
      }),
      Check(kFs.fill.check, true),
      Inspect([&](host::Dialog&) {
        // 50 percent becomes 0.5 per copy, added to the copy before.
        std::vector<float> graded;
        for (int32_t k = 0; k < kDefaultCopyCount; ++k)
          graded.push_back(kSourceCyan + float(k + 1) * 0.5f);
        EXPECT_EQ(cyans(), graded);
        EXPECT_GT(h_.session().redraws, redraws);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
}

// With the preview off, the session makes no copies and draws nothing, even after OK. Go then
// makes four copies from the stored values.
TEST_F(SeriesDialogTest, WithPreviewOffNothingIsDrawnUntilGo) {
  ASSERT_NE(MadeBlock(false), nullptr);
  const int redraws = h_.session().redraws;
  const std::vector<Step> steps = {
      Set(kCopyCountItem, 4),
      Click(kFillStrokeItem),
      Check(kFs.fill.check, true),
      Set(kCyanItem, 50),
      Inspect([&](host::Dialog&) {
        EXPECT_TRUE(Copies().empty());
        EXPECT_EQ(h_.session().redraws, redraws);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  EXPECT_TRUE(Copies().empty());
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  // Each copy adds 0.5 to the one before it, so the fourth has 0.25 + 4 × 0.5 = 2.25.
  EXPECT_EQ(copies.back()->style().fill.data.four.cyan, kSourceCyan + 4 * 0.5f);
  // The copies Go makes add nothing to the session's redraw count.
  EXPECT_EQ(h_.session().redraws, redraws);
}

// A value typed in the sub-dialog, in the unit the dialog shows, becomes the
// run's increment: percent / 100, three-colour values / 255, points as
// typed. Each copy is made from the one before, so the increments add up.
struct IncrementCase {
  // Names the test instance and the printed case.
  const char* name;
  // The sub-dialog group whose check and list the case sets.
  FillStrokeGroupItems group;
  // The list entry chosen for that group.
  int32_t mode;
  // The item the value is typed into.
  int32_t valueItem;
  // The value in the unit the dialog shows.
  double typed;
  Colour fill;                        // the source's fill
  float (*read)(const host::Art&);    // what the case changes
  float start;                        // its value on the source
  float increment;                    // per copy
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const IncrementCase& c, std::ostream* os) { *os << c.name; }

// Only the first component is set; the brace initialisation zeroes the rest of the colour.
Colour ThreeColour(float red) {
  Colour c{};
  c.kind = kThreeColour;
  c.data.three = {red, 0.0f, 0.0f};
  return c;
}

Colour FourColour(float cyan) {
  Colour c{};
  c.kind = kFourColour;
  c.data.four = {cyan, 0.0f, 0.0f, 0.0f};
  return c;
}

// Red typed as 255 becomes 255 / 255 = 1 per copy from 0.5. Cyan typed as 50 becomes 0.5 per copy.
// Weight typed as -50 is taken as points, so the width goes 60, 10, then -40, below zero as the
// name says.
const IncrementCase kIncrementCases[] = {
    {"Red255AddsOne", kFs.fill, kBasicGradient, kRedItem, 255, ThreeColour(0.5f),
     [](const host::Art& a) { return a.style().fill.data.three.red; }, 0.5f, 1.0f},
    {"Cyan50AddsAHalf", kFs.fill, kBasicGradient, kCyanItem, 50, FourColour(kSourceCyan),
     [](const host::Art& a) { return a.style().fill.data.four.cyan; }, kSourceCyan, 0.5f},
    {"WeightMinus50ThinsBelowZero", kFs.weight, kBasicLineWeight, kFs.weight.first, -50,
     FourColour(kSourceCyan), [](const host::Art& a) { return a.style().strokeWidth; },
     kSourceWidth, -50.0f},
};

class SeriesIncrementTest : public SeriesDialogTest,
                            public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(SeriesIncrementTest, EachCopyMovesByTheEnteredValueInRunUnits) {
  const IncrementCase& c = GetParam();
  ASSERT_NE(MadeBlock(false), nullptr);
  // The fill is replaced after MadeBlock, before the run, so the copies start from this case's
  // colour.
  source_->editStyle()->fill = c.fill;
  const std::vector<Step> steps = {
      Click(kFillStrokeItem),
      Check(c.group.check, true),
      Select(c.group.list, c.mode),
      Set(c.valueItem, c.typed),
  };
  // The copies are counted right after this call, so a single apply must both run the dialog and
  // make the copies.
  ASSERT_EQ(h_.apply(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), size_t(kDefaultCopyCount));
  for (size_t k = 0; k < copies.size(); ++k) {
    // Copy k lies k + 1 increments from the start, because each copy is made from the one before.
    EXPECT_EQ(c.read(*copies[k]), c.start + float(k + 1) * c.increment) << "copy " << k;
  }
  // The source itself must keep its starting value.
  EXPECT_EQ(c.read(*source_), c.start);
}

// Each instance is named after its case's name, for example Red255AddsOne.
INSTANTIATE_TEST_SUITE_P(SubDialog, SeriesIncrementTest, ::testing::ValuesIn(kIncrementCases),
                         [](const ::testing::TestParamInfo<IncrementCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Cancel and Go -----------------------------------------------------

TEST_F(SeriesDialogTest, CancelAfterSubDialogChangesRestoresTheWholeBlockAndRemovesThePreview) {
  // The preview is on, so the copies exist during the session and Cancel must remove them.
  SeriesParameters* b = MadeBlock(true);
  ASSERT_NE(b, nullptr);
  const SeriesParameters before = *b;
  // A copy of the source's style, so Cancel can be shown to leave it unchanged byte for byte.
  const PathStyle style = source_->style();
  // Ok closes only the sub-dialog; the main session is then cancelled. That Cancel must undo the
  // copy count, the sub-dialog's values and its saved place, and must remove the five previewed
  // copies.
  const std::vector<Step> steps = {
      Set(kCopyCountItem, 5),
      Click(kFillStrokeItem),
      Move(IntRect{30, 40, 484, 480}),
      Check(kFs.fill.check, true),
      Set(kCyanItem, 50),
      Check(kFs.weight.check, true),
      Set(kFs.weight.first, -10),
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(Copies().size(), 5u);
        EXPECT_EQ(Edited(d)->fillStroke.fillOn, 1);
        EXPECT_EQ(Edited(d)->fillBoundsSaved, 1);
      }),
      Ok(),
  };
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  ExpectNoStepErrors();
  EXPECT_EQ(std::memcmp(b, &before, sizeof before), 0);
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(SameBytes(source_->style(), style));
}

// No MadeBlock here, so this is a first use with the default block, and the preview is drawn as
// the dialog opens.
TEST_F(SeriesDialogTest, GoKeepsExactlyTheAcceptedPreviewAndARepeatMakesTheCopiesAnew) {
  constexpr float kStep = 15.0f;
  const std::vector<Step> steps = {
      Inspect([&](host::Dialog& d) {
        EXPECT_EQ(Copies().size(), size_t(kDefaultCopyCount)) << "drawn as the dialog opened";
        EXPECT_EQ(Edited(d)->previewCurrent, 1);
      }),
      Set(kStepItem, kStep),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Art*> accepted = Copies();
  ASSERT_EQ(accepted.size(), size_t(kDefaultCopyCount));
  for (size_t k = 0; k < accepted.size(); ++k) {
    // Copy k's first point lies at kLeft + (k + 1) × 15, so copy 0 is at 115 and copy 1 at 130.
    EXPECT_EQ(accepted[k]->segments[0].p.h, kLeft + float(k + 1) * kStep) << "copy " << k;
    EXPECT_FALSE(accepted[k]->selected) << "copy " << k;
  }
  const int redraws = h_.session().redraws;

  // Go after an accepted preview must keep the same Art objects, compared by pointer. It must draw
  // nothing more and clear previewCurrent.
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  EXPECT_EQ(Copies(), accepted);
  EXPECT_EQ(h_.session().redraws, redraws);
  EXPECT_EQ(block()->previewCurrent, 0);

  // Repeat adds a new set after the kept copies. Each new copy k lies where accepted copy k lies,
  // because repeat works from the same source again.
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> all = Copies();
  ASSERT_EQ(all.size(), 2 * accepted.size());
  for (size_t k = 0; k < accepted.size(); ++k) {
    EXPECT_EQ(all[k], accepted[k]);
    EXPECT_EQ(all[accepted.size() + k]->segments[0].p.h, accepted[k]->segments[0].p.h);
  }
}

}  // namespace
}  // namespace corvane::testing
