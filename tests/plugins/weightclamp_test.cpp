// Weightclamp through PluginMain: the clamp, the dialog's fields and the
// kept block, and the failures the filter passes over or reports.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "plugins/weightclamp/weightclamp.h"
#include "support/harness.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// Each test gets a fresh harness with the plugin already loaded. The member order matters: h is
// declared before plugin, so it is built before h.load runs in plugin's initializer.
class WeightclampTest : public ::testing::Test {
 protected:
  // Makes a three-point path with stroke paint on and the given width, so the clamp has a stroke
  // to act on.
  host::Art* pathWithWidth(float width) {
    host::Art* art = h.addPath({{0, 0}, {10, 0}, {10, 10}});
    art->editStyle()->strokePaint = 1;
    art->editStyle()->strokeWidth = width;
    return art;
  }
  // Reads the plugin's kept parameter block, so tests can check what a run or the dialog stored.
  WeightclampParameters* block() { return h.block<WeightclampParameters>(plugin); }

  Harness h;
  host::LoadedPlugin& plugin = h.load("weightclamp");
};

struct ClampCase {
  const char* name;
  double minimum, maximum;  // typed into the dialog
  float before, after;
};

// Makes gtest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class WeightclampClampTest : public WeightclampTest,
                             public ::testing::WithParamInterface<ClampCase> {};

TEST_P(WeightclampClampTest, HoldsTheStrokeWidthInTheRange) {
  const ClampCase& c = GetParam();
  host::Art* art = pathWithWidth(c.before);
  // Each Set step types a value into its dialog field before the run, so the filter draws its
  // range from the dialog rather than from the defaults.
  ASSERT_EQ(h.apply(plugin, {Set(kMinimumItem, c.minimum), Set(kMaximumItem, c.maximum)}), kNoError);
  EXPECT_FLOAT_EQ(art->style().strokeWidth, c.after);
}

// Reversed bounds are ordered before clamping. For example, 10 and 2 become the range 2 to 10, so
// a width of 1 rises to 2, a width of 12 falls to 10 and a width of 5 stays. The name lambda gives
// each case its test-name suffix, so every name must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightclampClampTest,
    ::testing::Values(ClampCase{"DefaultsLowerAWideStroke", 0, 50, 60, 50},
                      ClampCase{"DefaultsKeepAThinStroke", 0, 50, 0.25f, 0.25f},
                      ClampCase{"ReversedRangeRaisesToTheSmaller", 10, 2, 1, 2},
                      ClampCase{"ReversedRangeLowersToTheLarger", 10, 2, 12, 10},
                      ClampCase{"ReversedRangeKeepsAWidthInside", 10, 2, 5, 5},
                      ClampCase{"EqualBoundsRaise", 3, 3, 1, 3},
                      ClampCase{"EqualBoundsLower", 3, 3, 7, 3},
                      ClampCase{"WidthOnTheUpperBound", 2, 10, 10, 10},
                      ClampCase{"WidthOnTheLowerBound", 2, 10, 2, 2},
                      ClampCase{"UnpaintedZeroWidthRaised", 1, 5, 0, 1}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

TEST_F(WeightclampTest, FirstUseShowsTheDefaults) {
  // Starts at -1 so that, if the Inspect callback never runs, the default checks below fail.
  float shownMin = -1, shownMax = -1;
  ASSERT_EQ(h.getParameters(plugin, {Inspect([&](host::Dialog& d) {
                                       shownMin = d.item(kMinimumItem)->number().asReal();
                                       shownMax = d.item(kMaximumItem)->number().asReal();
                                     })}),
            kNoError);
  EXPECT_EQ(shownMin, 0.0f);
  EXPECT_EQ(shownMax, 50.0f);
  EXPECT_EQ(block()->minimumWidth, 0.0f);
  EXPECT_EQ(block()->maximumWidth, 50.0f);
}

TEST_F(WeightclampTest, KeepsTheValuesAsTypedAndShowsThemNextTime) {
  pathWithWidth(1);
  ASSERT_EQ(h.apply(plugin, {Set(kMinimumItem, 10), Set(kMaximumItem, 2)}), kNoError);
  // Not ordered when stored: the run orders them for itself.
  EXPECT_EQ(block()->minimumWidth, 10.0f);
  EXPECT_EQ(block()->maximumWidth, 2.0f);

  // Both fields should show the reversed pair as it was stored, not reordered.
  float shownMin = 0, shownMax = 0;
  ASSERT_EQ(h.getParameters(plugin, {Inspect([&](host::Dialog& d) {
                                       shownMin = d.item(kMinimumItem)->number().asReal();
                                       shownMax = d.item(kMaximumItem)->number().asReal();
                                     })}),
            kNoError);
  EXPECT_EQ(shownMin, 10.0f);
  EXPECT_EQ(shownMax, 2.0f);
}

// Both fields hold what is typed to 0 to 10000 and to five decimals.
TEST_F(WeightclampTest, TypedValuesAreHeldToTheFieldRangeAndPrecision) {
  struct Typed {
    double minimum, maximum;
    float keptMinimum, keptMaximum;
  };
  // The first entry shows clamping to the field range: -5 becomes 0 and 20000 becomes 10000. The
  // second shows rounding to five decimals: 1.234567 becomes 1.23457.
  for (const Typed& t : {Typed{-5, 20000, 0, 10000}, Typed{1.234567, 9.876543, 1.23457f, 9.87654f}}) {
    ASSERT_EQ(h.getParameters(plugin, {Set(kMinimumItem, t.minimum), Set(kMaximumItem, t.maximum)}),
              kNoError);
    EXPECT_FLOAT_EQ(block()->minimumWidth, t.keptMinimum) << t.minimum;
    EXPECT_FLOAT_EQ(block()->maximumWidth, t.keptMaximum) << t.maximum;
  }
}

// The dialog the host builds from the deliverable's resource 16000.
TEST_F(WeightclampTest, DialogCarriesItsTitleSizeItemsAndLabels) {
  host::DialogTemplate shown;
  // The template is copied out of the lambda so it can be checked after the dialog closes.
  ASSERT_EQ(h.getParameters(plugin, {Inspect([&](host::Dialog& d) { shown = d.tmpl(); })}),
            kNoError);
  EXPECT_EQ(shown.title, "Corvane Weightclamp Plugin");
  EXPECT_EQ(shown.place.cx, 219);
  EXPECT_EQ(shown.place.cy, 102);
  struct Control {
    int32_t id;
    host::ControlClass cls;
    const char* text;
  };
  for (const Control& e : {Control{kMinimumItem, host::ControlClass::Edit, ""},
                           Control{kMaximumItem, host::ControlClass::Edit, ""},
                           Control{kOKItem, host::ControlClass::Button, "&OK"},
                           Control{kCancelItem, host::ControlClass::Button, "&Cancel"}}) {
    const host::DialogControl* control = shown.control(e.id);
    ASSERT_NE(control, nullptr) << e.id;
    EXPECT_EQ(control->cls, e.cls) << e.id;
    EXPECT_EQ(control->text, e.text) << e.id;
  }
  // A multiset counts duplicates, so a label that appears twice gives a count of 2 and fails the
  // check for exactly one.
  std::multiset<std::string> labels;
  for (const host::DialogControl& control : shown.controls) {
    if (control.cls == host::ControlClass::Static) labels.insert(control.text);
  }
  for (const char* label : {"Line Width (pts)", "Min", "Max"}) {
    EXPECT_EQ(labels.count(label), 1u) << label;
  }
}

TEST_F(WeightclampTest, CancelKeepsTheOldValues) {
  ASSERT_EQ(h.getParameters(plugin, {Set(kMinimumItem, 4), Set(kMaximumItem, 8)}), kNoError);
  // The true argument cancels the dialog, so the values typed here must not replace the 4 and 8
  // stored by the first call.
  EXPECT_EQ(h.getParameters(plugin, {Set(kMinimumItem, 1), Set(kMaximumItem, 2)}, true),
            kCancelError);
  EXPECT_EQ(block()->minimumWidth, 4.0f);
  EXPECT_EQ(block()->maximumWidth, 8.0f);
}

// With the default range of 0 to 50, a width of 80 drops to 50. SameBytes compares the whole
// style, so a change to any other field fails the test.
TEST_F(WeightclampTest, ChangesNothingButTheWidth) {
  host::Art* art = pathWithWidth(80);
  art->editStyle()->fillPaint = 1;
  art->editStyle()->fill.kind = kFourColour;
  art->editStyle()->fill.data.four = {0.1f, 0.2f, 0.3f, 0.4f};
  art->editStyle()->stroke.kind = kThreeColour;
  art->editStyle()->stroke.data.three = {0.5f, 0.6f, 0.7f};
  art->editStyle()->dashCount = 2;
  art->editStyle()->dashes[0] = 3;
  art->editStyle()->dashes[1] = 1;
  art->editStyle()->join = 1;
  PathStyle expected = art->style();
  expected.strokeWidth = 50;
  ASSERT_EQ(h.apply(plugin), kNoError);
  EXPECT_TRUE(SameBytes(art->style(), expected));
}

TEST_F(WeightclampTest, ClampsSelectedMembersOfACompoundPath) {
  // The compound is built by hand: two selected member paths on the current layer, with widths 70
  // and 90, both above the default maximum of 50.
  host::Art* compound = h.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h.doc().currentLayer();
  for (float width : {70.0f, 90.0f}) {
    host::Art* member = h.doc().createArt(host::ArtType::Path);
    member->segments = {PathSegment{{0, 0}, {0, 0}, {0, 0}, 1}};
    member->editStyle()->strokeWidth = width;
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  ASSERT_EQ(h.apply(plugin), kNoError);
  EXPECT_EQ(compound->members()[0]->style().strokeWidth, 50.0f);
  EXPECT_EQ(compound->members()[1]->style().strokeWidth, 50.0f);
}

TEST_F(WeightclampTest, PassesOverStylesItCannotReadOrWrite) {
  host::Art* art = pathWithWidth(60);
  // A failed style read makes the filter skip that art. The run still returns kNoError and the
  // width stays 60.
  h.session().failures.failOperation("GetPathStyle", kBadParameterError);
  EXPECT_EQ(h.apply(plugin), kNoError);
  EXPECT_EQ(art->style().strokeWidth, 60.0f);

  // The failures are cleared first so the style can be read again. Only the write fails on the
  // repeat run, which uses the parameters kept from the first run.
  h.session().failures.clear();
  h.session().failures.failOperation("SetPathStyle", kLockedLayerError);
  EXPECT_EQ(h.repeat(plugin), kNoError);
  EXPECT_EQ(art->style().strokeWidth, 60.0f);
}

TEST_F(WeightclampTest, ReturnsTheErrorOfTheSelectionQuery) {
  host::Art* art = pathWithWidth(60);
  // A failed selection query is returned as the run's own result, and no width is touched.
  h.session().failures.failOperation("GetMatchingArt", kOutOfMemoryError);
  EXPECT_EQ(h.apply(plugin), kOutOfMemoryError);
  EXPECT_EQ(art->style().strokeWidth, 60.0f);
}

TEST_F(WeightclampTest, ALockedLayerLeavesTheWidthAndTheRunSucceeds) {
  host::Art* art = pathWithWidth(60);
  // With the layer locked, the run still reports success but leaves the width unchanged.
  h.doc().currentLayer()->locked = true;
  EXPECT_EQ(h.apply(plugin), kNoError);
  EXPECT_EQ(art->style().strokeWidth, 60.0f);
}

}  // namespace
}  // namespace corvane::testing
