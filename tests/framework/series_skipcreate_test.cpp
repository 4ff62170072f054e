// The Skip/Create Settings dialog and the copy series options end to end,
// through PluginMain and the scripted dialog manager, with the series
// fixture as the vehicle: the dialog as "&Skip..." opens it, edit fields and
// sliders kept equal, every change in the block at once and previewed, its
// remembered place, Cancel of the main dialog, and the copies the work makes
// with both patterns and the layer distribution.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"
#include "tests/fixture_plugins/series/series.h"

namespace corvane::testing {
namespace {

// Checks the series fixture's Skip/Create Settings sub-dialog and the copies its two patterns
// produce, scripting steps through the harness's getParameters, go and apply. The fixture keeps a
// list of sources, starting with one square at x = 100, and Copies treats every other path as
// made. CopyLefts reduces the copies to their left edges; with a fixed step, these show which copy
// indices were created. MadeBlock makes the default block through a cancelled first use and sets
// the preview on or off. kFirst and kSecond hold the item ids of the dialog's two rows, the first
// pattern and the second.
constexpr SkipCreateRowItems kFirst = kSeriesSkipCreate.rows[0];
constexpr SkipCreateRowItems kSecond = kSeriesSkipCreate.rows[1];

// The handle in the dialog's user data leads to the block being edited, which shows each stored
// change before any OK.
SeriesParameters* Edited(host::Dialog& d) {
  return static_cast<SeriesParameters*>(*static_cast<MemHandle>(d.userData()));
}

class SeriesSkipCreateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_ = &h_.load(std::string(CORVANE_FIXTURE_DIR) + "/fixture_series.so");
    // The first source goes into sources_ so that Copies can leave it out.
    sources_.push_back(Square(100));
  }

  // A selected 10-point square with its left side at x = left.
  host::Art* Square(float left) {
    // The square spans 10 points from its left side, and its first segment point is that left
    // side.
    return h_.addPath({{left, 100}, {left + 10, 100}, {left + 10, 110}, {left, 110}});
  }

  SeriesParameters* block() { return h_.block<SeriesParameters>(*plugin_); }

  // The kept block with its defaults, made by a cancelled first use.
  SeriesParameters* MadeBlock(bool previewOn) {
    // A cancelled use with no steps leaves the block with its defaults; previewOn is then written
    // into it directly.
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    SeriesParameters* b = block();
    if (b != nullptr) b->previewOn = previewOn;
    return b;
  }

  // The paths that are not sources, in the order they were made.
  std::vector<host::Art*> Copies() const {
    std::vector<host::Art*> copies;
    // Each path is checked against every source by pointer; any path that matches none of them
    // counts as a copy.
    for (host::Art* art : h_.paths()) {
      bool source = false;
      for (host::Art* s : sources_) source = source || art == s;
      if (!source) copies.push_back(art);
    }
    return copies;
  }

  // The left sides of the copies, in the order they were made.
  std::vector<float> CopyLefts() const {
    std::vector<float> lefts;
    // With the source at 100 and step s, copy index i (counting from 1) has its left side at 100 +
    // i × s, so the values show which indices were made.
    for (host::Art* copy : Copies()) lefts.push_back(copy->segments[0].p.h);
    return lefts;
  }

  void ExpectNoStepErrors() {
    for (const std::string& e : h_.stepErrors()) ADD_FAILURE() << e;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
  std::vector<host::Art*> sources_;
};

// ---- The dialog --------------------------------------------------------

TEST_F(SeriesSkipCreateTest, SkipOpensTheDialogWithItsRowsRangesAndTheBlocksValues) {
  // Non-default patterns are written into the block so the dialog must show the block's values
  // rather than the defaults.
  SeriesParameters* b = MadeBlock(false);
  ASSERT_NE(b, nullptr);
  b->copySeries.pattern = {3, 7};
  b->copySeries.secondPattern = {20, 1};
  const std::vector<Step> steps = {
      Click(kSkipItem),
      Inspect([](host::Dialog& d) {
        EXPECT_EQ(d.resourceId(), 16300);
        EXPECT_EQ(d.name(), "Skip Dialog");
        EXPECT_EQ(d.tmpl().title, "Skip/Create Settings");
        EXPECT_EQ(d.tmpl().place.cx, 237);
        EXPECT_EQ(d.tmpl().place.cy, 45);
        ASSERT_NE(d.item(1730), nullptr);
        ASSERT_NE(d.item(1731), nullptr);
        EXPECT_EQ(d.item(1730)->text(), "Vertical Skip/Create");
        EXPECT_EQ(d.item(1731)->text(), "Horizontal Skip/Create");
        // Each row is edit item, slider item, range and expected value. 170/172 and 171/173 show
        // the first pattern's 3 and 7, and 174/176 and 175/177 show the second pattern's 20 and 1.
        // Skip ranges from 0 and create from 1.
        const struct {
          int32_t edit, slider;
          double minimum, maximum, value;
        } pairs[] = {{170, 172, 0, 20, 3}, {171, 173, 1, 20, 7},
                     {174, 176, 0, 20, 20}, {175, 177, 1, 20, 1}};
        for (const auto& p : pairs) {
          SCOPED_TRACE(::testing::Message() << "items " << p.edit << "/" << p.slider);
          const host::Item* edit = d.item(p.edit);
          const host::Item* slider = d.item(p.slider);
          ASSERT_NE(edit, nullptr);
          ASSERT_NE(slider, nullptr);
          EXPECT_EQ(edit->kind(), host::ItemKind::Edit);
          EXPECT_EQ(slider->kind(), host::ItemKind::Slider);
          for (const host::Item* item : {edit, slider}) {
            EXPECT_EQ(item->number().kind(), host::NumberKind::Integer);
            EXPECT_EQ(item->number().minimum(), std::optional<double>(p.minimum));
            EXPECT_EQ(item->number().maximum(), std::optional<double>(p.maximum));
            EXPECT_EQ(item->number().value(), p.value);
          }
          // A slider's large step here is 1.
          EXPECT_EQ(slider->largeStep, 1.0);
        }
        // Focus and text selection both start in the first row's skip field.
        EXPECT_EQ(d.focused, d.item(170));
        EXPECT_EQ(d.textSelected, d.item(170));
        // Only an OK button, which carries id 1616.
        EXPECT_EQ(d.item(kOKItem), nullptr);
        EXPECT_EQ(d.item(kCancelItem), nullptr);
        ASSERT_NE(d.item(1616), nullptr);
        EXPECT_EQ(d.item(1616)->text(), "&OK");
        EXPECT_TRUE(d.item(1616)->isDefaultButton());
      }),
  };
  // Cancelled, so nothing here depends on the values being kept.
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  ExpectNoStepErrors();
}

TEST_F(SeriesSkipCreateTest, EachChangeKeepsFieldAndSliderEqualAndIsInTheBlockAtOnce) {
  ASSERT_NE(MadeBlock(false), nullptr);
  auto shows = [](int32_t edit, int32_t slider, double value) {
    return Inspect([=](host::Dialog& d) {
      EXPECT_EQ(d.item(edit)->number().value(), value) << edit;
      EXPECT_EQ(d.item(slider)->number().value(), value) << slider;
    });
  };
  // Setting an edit field must move its slider, setting a slider must move its field, and each
  // change must reach the block. Values outside a range are clamped: 0 typed as create shows 1,
  // and 25 typed as skip shows 20.
  const std::vector<Step> steps = {
      Click(kSkipItem),
      Set(kFirst.skip, 4),
      shows(kFirst.skip, kFirst.skipSlider, 4),
      Inspect([](host::Dialog& d) { EXPECT_EQ(Edited(d)->copySeries.pattern.skip, 4); }),
      Set(kSecond.createSlider, 9),
      shows(kSecond.create, kSecond.createSlider, 9),
      Inspect([](host::Dialog& d) { EXPECT_EQ(Edited(d)->copySeries.secondPattern.create, 9); }),
      // The fields keep their ranges: create never below 1, skip never above 20.
      Set(kFirst.create, 0),
      shows(kFirst.create, kFirst.createSlider, 1),
      Set(kSecond.skip, 25),
      shows(kSecond.skip, kSecond.skipSlider, 20),
      Inspect([](host::Dialog& d) {
        const CopySeriesOptions& o = Edited(d)->copySeries;
        EXPECT_EQ(o.pattern.skip, 4);
        EXPECT_EQ(o.pattern.create, 1);
        EXPECT_EQ(o.secondPattern.skip, 20);
        EXPECT_EQ(o.secondPattern.create, 9);
      }),
  };
  // Cancelled, so whatever reached the block got there before any OK.
  EXPECT_EQ(h_.getParameters(*plugin_, steps, true), kCancelError);
  ExpectNoStepErrors();
}

// With the preview on, the default copies are drawn as the dialog opens. The two pattern changes
// redraw them. After the preview is unticked, a further change reaches the block but draws
// nothing.
TEST_F(SeriesSkipCreateTest, WithPreviewOnEachChangeRedrawsTheCopiesAndWithItOffNothing) {
  ASSERT_NE(MadeBlock(true), nullptr);
  constexpr float kStep = kDefaultStep;
  int redraws = 0;
  const std::vector<Step> steps = {
      Inspect([&](host::Dialog&) {
        EXPECT_EQ(Copies().size(), size_t(kDefaultCopyCount));
        redraws = h_.session().redraws;
      }),
      Click(kSkipItem),
      // The first pattern leaves out its first skip copies: ".M."
      Set(kFirst.skip, 1),
      Inspect([&](host::Dialog& d) {
        // Skip 1 with the default create of 1 over three copies: copy 1 is left out, copy 2 is
        // made at 100 + 2s, and copy 3 is left out as the pattern repeats.
        EXPECT_EQ(CopyLefts(), std::vector<float>({100 + 2 * kStep}));
        EXPECT_GT(h_.session().redraws, redraws);
        EXPECT_EQ(Edited(d)->previewCurrent, 1);
      }),
      Set(kFirst.create, 2),  // ".MM"
      Inspect([&](host::Dialog&) {
        EXPECT_EQ(CopyLefts(), std::vector<float>({100 + 2 * kStep, 100 + 3 * kStep}));
      }),
      Ok(),
      Check(kSeriesPreviewItem, false),
      Click(kSkipItem),
      Set(kFirst.skip, 0),
      Inspect([&](host::Dialog& d) {
        // With the preview off, the skip change reaches the block, but the drawn copies stay as
        // last previewed and previewCurrent drops to 0.
        EXPECT_EQ(CopyLefts(), std::vector<float>({100 + 2 * kStep, 100 + 3 * kStep}));
        EXPECT_EQ(Edited(d)->previewCurrent, 0);
      }),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  // Go does the work anew with what the dialog left: nothing left out.
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  // Go works from the stored skip 0 and create 2, so all three copies are made.
  EXPECT_EQ(CopyLefts(), std::vector<float>({100 + kStep, 100 + 2 * kStep, 100 + 3 * kStep}));
}

TEST_F(SeriesSkipCreateTest, ThePlaceIsRememberedAndTheMainCancelRestoresTheWholeBlock) {
  // The first session moves the sub-dialog and sets the second skip, and ends with OK. Go then
  // keeps copies. The second session is cancelled after many changes and must leave both the block
  // and the kept copies as they were.
  SeriesParameters* b = MadeBlock(true);
  ASSERT_NE(b, nullptr);
  const IntRect moved{320, 210, 794, 300};
  const std::vector<Step> first = {
      Click(kSkipItem),
      Move(moved),
      Set(kSecond.skip, 2),
      Ok(),
  };
  ASSERT_EQ(h_.getParameters(*plugin_, first), kNoError);
  ExpectNoStepErrors();
  EXPECT_EQ(b->skipBoundsSaved, 1);
  // The sub-dialog's place is stored as exact bytes, with skipBoundsSaved marking it as set.
  EXPECT_EQ(std::memcmp(&b->skipDialogBounds, &moved, sizeof moved), 0);
  EXPECT_EQ(b->copySeries.secondPattern.skip, 2);

  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> kept = Copies();
  const SeriesParameters before = *b;
  const std::vector<Step> second = {
      Click(kSkipItem),
      Inspect([&](host::Dialog& d) {
        // The sub-dialog reopens at the stored place and shows the stored second skip.
        const IntRect place = d.bounds();
        EXPECT_EQ(std::memcmp(&place, &moved, sizeof moved), 0);
        EXPECT_EQ(d.item(kSecond.skip)->number().value(), 2);
      }),
      Move(IntRect{10, 10, 484, 100}),
      Set(kFirst.skip, 5),
      Set(kSecond.create, 6),
      Ok(),
      Set(kLayersItem, 3),
  };
  // The changes cover the sub-dialog's place, both patterns and the main dialog's layers field, so
  // the memcmp below checks that Cancel undid each kind.
  EXPECT_EQ(h_.getParameters(*plugin_, second, true), kCancelError);
  ExpectNoStepErrors();
  EXPECT_EQ(std::memcmp(b, &before, sizeof before), 0);
  EXPECT_EQ(Copies(), kept);
}

// ---- The work ----------------------------------------------------------------

// Three selected squares are the outer series (second pattern, create-first);
// the copies of each the inner one (first pattern, skip-first).
TEST_F(SeriesSkipCreateTest, TheCopiesFollowBothPatternsWithTheirStarts) {
  // Three sources at x = 100, 300 and 500, together with 6 copies 10 points apart and both
  // patterns at skip 1 and create 1.
  sources_.push_back(Square(300));
  sources_.push_back(Square(500));
  // With step 10, the copy at 0-based index k lies at its source's left + (k + 1) × 10, so 120
  // means index 1.
  const std::vector<Step> steps = {
      Set(kCopyCountItem, 6),
      Set(kStepItem, 10),
      Click(kSkipItem),
      Set(kFirst.skip, 1),
      Set(kFirst.create, 1),
      Set(kSecond.skip, 1),
      Set(kSecond.create, 1),
  };
  ASSERT_EQ(h_.apply(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  // Squares 0 and 2 get rows, square 1 none; in each row copies 1, 3 and 5
  // are made, each where its index puts it.
  EXPECT_EQ(CopyLefts(), std::vector<float>({120, 140, 160, 520, 540, 560}));
}

TEST_F(SeriesSkipCreateTest, NewLayersTakeTheMadeCopiesAGroupAtATime) {
  // Seven copies with skip 1 and create 2 give ".MM.MM.", so the made copies are indices 2, 3, 5
  // and 6 (counting from 1). With two copies per layer, the first two made go to the first layer
  // and the next two to the new one.
  const std::vector<Step> steps = {
      Set(kCopyCountItem, 7),
      Set(kLayersItem, 2),
      Click(kSkipItem),
      Set(kFirst.skip, 1),
      Set(kFirst.create, 2),  // ".MM.MM."
  };
  ASSERT_EQ(h_.apply(*plugin_, steps), kNoError);
  ExpectNoStepErrors();
  const std::vector<host::Layer*>& layers = h_.doc().layers;
  ASSERT_EQ(layers.size(), 2u);
  // The one added layer carries the fixture's series title.
  EXPECT_EQ(layers[1]->title, kSeriesLayerTitle);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const host::Layer* expected[] = {layers[0], layers[0], layers[1], layers[1]};
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(copies[k]->layer, expected[k]) << "copy " << k;
  }
  EXPECT_EQ(CopyLefts(), std::vector<float>({100 + 2 * kDefaultStep, 100 + 3 * kDefaultStep,
                                             100 + 5 * kDefaultStep, 100 + 6 * kDefaultStep}));
}

TEST_F(SeriesSkipCreateTest, ResetRestoresThePatternsAndTheLayers) {
  // Non-default patterns and copies per layer are written into the block. Reset in the main dialog
  // must restore the layers field and both patterns, which the session's OK then keeps.
  SeriesParameters* b = MadeBlock(false);
  ASSERT_NE(b, nullptr);
  b->copySeries.pattern = {4, 5};
  b->copySeries.secondPattern = {6, 7};
  b->copySeries.copiesPerLayer = 8;
  ASSERT_EQ(h_.getParameters(*plugin_, {Click(kResetItem),
                                        Inspect([](host::Dialog& d) {
                                          EXPECT_EQ(d.item(kLayersItem)->number().value(),
                                                    kDefaultCopiesPerLayer);
                                        }),
                                        Click(kSkipItem), Inspect([](host::Dialog& d) {
                                          EXPECT_EQ(d.item(kFirst.skip)->number().value(), 0);
                                          EXPECT_EQ(d.item(kSecond.createSlider)->number().value(), 1);
                                        })}),
            kNoError);
  ExpectNoStepErrors();
  EXPECT_EQ(b->copySeries.pattern.skip, kDefaultPattern.skip);
  EXPECT_EQ(b->copySeries.pattern.create, kDefaultPattern.create);
  // The second pattern resets to the same kDefaultPattern as the first.
  EXPECT_EQ(b->copySeries.secondPattern.skip, kDefaultPattern.skip);
  EXPECT_EQ(b->copySeries.secondPattern.create, kDefaultPattern.create);
  EXPECT_EQ(b->copySeries.copiesPerLayer, kDefaultCopiesPerLayer);
}

}  // namespace
}  // namespace corvane::testing
