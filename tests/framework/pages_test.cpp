// The toolkit's pages and re-preview button, driven through Tintshake, whose
// channel list chooses which block fields the mode list, the active box and
// the four edit/slider pairs show.
#include <gtest/gtest.h>

#include <vector>

#include "host/dialogs/dialog.h"
#include "plugins/tintshake/tintshake.h"
#include "support/colours.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_ = &h_.load("tintshake");
    art_ = h_.addPath({{0, 0}, {10, 0}, {10, 10}});
    art_->editStyle()->fillPaint = 1;
    art_->editStyle()->fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
    art_->editStyle()->strokePaint = 1;
    art_->editStyle()->stroke = Grey(0.5f);
  }

  TintshakeParameters* block() { return h_.block<TintshakeParameters>(*plugin_); }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
  host::Art* art_ = nullptr;
};

// A list on every page is filled once; later pages only select in it.
TEST_F(PagesTest, AListSharedByThePagesKeepsOneSetOfEntries) {
  std::vector<int32_t> sizes;
  auto look = [&](host::Dialog& d) { sizes.push_back(d.item(kModeListItem)->list()->size()); };
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Inspect(look), Select(kChannelListItem, kChannelRgbStroke),
                              Inspect(look), Select(kChannelListItem, kChannelGreyFill),
                              Select(kChannelListItem, kChannelCmykFill), Inspect(look)},
                             true),
            kCancelError);
  EXPECT_EQ(sizes, (std::vector<int32_t>{kTintshakeModes, kTintshakeModes, kTintshakeModes}));
}

// Items a page does not use are disabled and keep what they showed; a
// change on the page stores only the page's own fields.
TEST_F(PagesTest, ItemsAPageLeavesOutAreDisabledKeepTheirValueAndAreNotStored) {
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kPreviewItem, false)}, true), kCancelError);
  block()->fillValue[kBlack] = 44;
  block()->fillValue[kGrey] = 7;
  ASSERT_EQ(h_.getParameters(
                *plugin_,
                {Check(kPreviewItem, false), Select(kChannelListItem, kChannelGreyFill),
                 Inspect([](host::Dialog& d) {
                   EXPECT_FALSE(d.item(PairEditItem(3))->enabled);
                   EXPECT_FALSE(d.item(PairSliderItem(3))->enabled);
                   EXPECT_EQ(d.item(PairEditItem(3))->number().value(), 44);
                   EXPECT_EQ(d.item(PairEditItem(0))->number().value(), 7);
                 }),
                 Set(kFirstEditItem, 9)}),
            kNoError);
  EXPECT_EQ(block()->fillValue[kGrey], 9.0f);
  EXPECT_EQ(block()->fillValue[kBlack], 44.0f);
  EXPECT_EQ(block()->fillValue[kCyan], 10.0f);
  EXPECT_EQ(block()->channel, kChannelGreyFill);
}

// "&Randomise" stores the dialog and, with the preview on, draws anew with
// fresh random draws: one result in the document each time, never stacked.
TEST_F(PagesTest, RandomiseDrawsAFreshPreviewOnlyWhenThePreviewIsOn) {
  ASSERT_TRUE(h_.scriptRandom({0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f}));
  std::vector<float> cyan;
  auto look = [&](host::Dialog&) { cyan.push_back(art_->style().fill.data.four.cyan); };
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Inspect(look), Click(kRandomiseItem), Inspect(look),
                              Check(kPreviewItem, false), Inspect(look), Click(kRandomiseItem),
                              Inspect(look)},
                             true),
            kCancelError);
  ASSERT_EQ(cyan.size(), 4u);
  EXPECT_FLOAT_EQ(cyan[0], 0.2f + 0.5f * 0.1f);   // the preview drawn as the dialog opened
  EXPECT_FLOAT_EQ(cyan[1], 0.2f + 0.25f * 0.1f);  // drawn again, not added to the first
  EXPECT_FLOAT_EQ(cyan[2], cyan[1]);              // turning the preview off draws nothing
  EXPECT_FLOAT_EQ(cyan[3], cyan[1]);              // nor does Randomise with it off
  EXPECT_EQ(art_->style().fill.data.four.cyan, 0.2f);  // Cancel took the preview away
  EXPECT_TRUE(h_.stepErrors().empty());
}

}  // namespace
}  // namespace corvane::testing
