// What the editor marks as edited, so that a file writer can leave the rest
// of a file as it was.
#include "host/model/editor.h"
#include "host/model/journal.h"
#include "host/model/style_changes.h"
#include "host/model/style_code.h"

#include <corvane/art.h>
#include <gtest/gtest.h>

#include <random>

namespace corvane::host::testing {
namespace {

PathSegment Point(float x, float y) { return PathSegment{{x, y}, {x, y}, {x, y}, 1}; }

// A layer with a path and a compound path of one member, edited under a
// journal.
class ArtEdits : public ::testing::Test {
 protected:
  ArtEdits() {
    path->segments = {Point(0, 0), Point(1, 1)};
    compound->editMembers() = {member};
    layer->art = {path, compound};
    document.relink();
    journal.begin();
  }

  Document document;
  Layer* layer = document.addLayer("L");
  Art* path = document.createArt(ArtType::Path);
  Art* member = document.createArt(ArtType::Path);
  Art* compound = document.createArt(ArtType::Compound);
  Journal journal;
  Editor editor{document, &journal};
};

TEST_F(ArtEdits, EachChangeMarksWhatItChangedAndUndoTakesTheMarksBack) {
  ASSERT_EQ(editor.setSelected(*path, true), kNoError);
  EXPECT_EQ(path->edits, 0) << "selection is no edit of the art";
  PathStyle style = path->style();
  style.strokeWidth = 3;
  ASSERT_EQ(editor.setStyle(*path, style), kNoError);
  EXPECT_EQ(path->edits, kEditedStyle);
  ASSERT_EQ(editor.setClosed(*path, true), kNoError);
  EXPECT_EQ(path->edits, kEditedStyle | kEditedGeometry);
  ASSERT_EQ(editor.setGuide(*path, true), kNoError);
  EXPECT_EQ(path->edits, kEditedStyle | kEditedGeometry | kEditedFlags);
  RealMatrix scale{2, 0, 0, 2, 0, 0};
  ASSERT_EQ(editor.transform(*member, scale, 2, true), kNoError);
  EXPECT_EQ(member->edits, kEditedGeometry | kEditedStyle);
  // A compound path is one outline: members added or removed edit it.
  Art* added = nullptr;
  ASSERT_EQ(editor.newArt(ArtType::Path, kPlaceInsideOnTop, compound, &added), kNoError);
  EXPECT_EQ(compound->edits, kEditedGeometry);

  journal.undo(document);
  EXPECT_EQ(path->edits, 0);
  EXPECT_EQ(member->edits, 0);
  EXPECT_EQ(compound->edits, 0);

  journal.begin();
  ASSERT_EQ(editor.disposeArt(*member), kNoError);
  EXPECT_EQ(compound->edits, kEditedGeometry);
  // A copy is new art, not an edit of its source.
  Art* copy = nullptr;
  ASSERT_EQ(editor.duplicateArt(*path, kPlaceAbove, path, &copy), kNoError);
  EXPECT_EQ(path->edits, 0);
  EXPECT_EQ(copy->sourceElement, 0u);
}

uint16_t CodeChanges(const PathStyle& before, const PathStyle& after) {
  uint8_t a[kMaxStyleCode], b[kMaxStyleCode];
  EncodeStyle(before, a);
  EncodeStyle(after, b);
  return StyleChangesOfCodes(a, b);
}

// Each field of a style maps to its own change bit; equal styles have none.
TEST(StyleChanges, NameEachPropertyThatDiffers) {
  PathStyle base{};
  base.fillPaint = 1;
  base.strokePaint = 1;
  base.strokeWidth = 1;
  base.miterLimit = 4;
  base.dashCount = 2;
  base.dashes[0] = 3;
  base.dashes[1] = 1;
  struct Case {
    const char* what;
    void (*change)(PathStyle&);
    uint16_t expected;
  };
  const Case cases[] = {
      {"fill off", [](PathStyle& s) { s.fillPaint = 0; }, kChangedFillPaint},
      {"fill colour", [](PathStyle& s) { s.fill.data.three.red = 0.5f; }, kChangedFillColour},
      {"fill kind", [](PathStyle& s) { s.fill.kind = kThreeColour; }, kChangedFillColour},
      {"fill overprint", [](PathStyle& s) { s.fillOverprint = 1; }, kChangedFillOverprint},
      {"even-odd", [](PathStyle& s) { s.evenOdd = 1; }, kChangedFillRule},
      {"stroke off", [](PathStyle& s) { s.strokePaint = 0; }, kChangedStrokePaint},
      {"stroke colour", [](PathStyle& s) { s.stroke.data.grey = 0.5f; }, kChangedStrokeColour},
      {"stroke overprint", [](PathStyle& s) { s.strokeOverprint = 7; }, kChangedStrokeOverprint},
      {"width", [](PathStyle& s) { s.strokeWidth = 2; }, kChangedStrokeWidth},
      {"cap", [](PathStyle& s) { s.cap = 1; }, kChangedCap},
      {"join", [](PathStyle& s) { s.join = 2; }, kChangedJoin},
      {"miter limit", [](PathStyle& s) { s.miterLimit = 10; }, kChangedMiterLimit},
      {"dash count", [](PathStyle& s) { s.dashCount = 1; }, kChangedDashes},
      {"a dash in use", [](PathStyle& s) { s.dashes[1] = 2; }, kChangedDashes},
      {"a dash not in use", [](PathStyle& s) { s.dashes[4] = 2; }, 0},
      {"dash offset", [](PathStyle& s) { s.dashOffset = 1; }, kChangedDashOffset},
      {"fill and width", [](PathStyle& s) { s.fill.data.three.blue = 1; s.strokeWidth = 5; },
       kChangedFillColour | kChangedStrokeWidth},
  };
  EXPECT_EQ(StyleChanges(base, base), 0);
  for (const Case& c : cases) {
    PathStyle after = base;
    c.change(after);
    EXPECT_EQ(StyleChanges(base, after), c.expected) << c.what;
    EXPECT_EQ(CodeChanges(base, after), c.expected) << c.what;
  }
  PathStyle one = base, two = base;
  one.fillOverprint = 1;
  two.fillOverprint = 2;
  EXPECT_EQ(StyleChanges(one, two), 0) << "overprint is on or off";
  EXPECT_EQ(CodeChanges(one, two), 0);
  PathStyle zero = base, minusZero = base;
  zero.strokeWidth = 0;
  minusZero.strokeWidth = -0.0f;
  EXPECT_EQ(StyleChanges(zero, minusZero), kChangedStrokeWidth) << "measures compare by their bytes";
  EXPECT_EQ(CodeChanges(zero, minusZero), kChangedStrokeWidth);
}

// The codes' comparison gives what the styles' does, over styles whose words
// are zero or not at random, as codes keep only the words that are not.
TEST(StyleChanges, OfCodesAgreeWithTheStyles) {
  std::mt19937 random(7);
  auto randomStyle = [&] {
    PathStyle style{};
    auto* words = reinterpret_cast<uint32_t*>(&style);
    for (size_t i = 0; i < sizeof style / 4; ++i) {
      const uint32_t pick = random() % 8;
      words[i] = pick < 5 ? 0 : pick == 5 ? 1 : static_cast<uint32_t>(random());
    }
    style.dashCount = static_cast<int32_t>(random() % 9) - 1;  // -1 to 7
    return style;
  };
  for (int i = 0; i < 20000; ++i) {
    const PathStyle before = randomStyle();
    PathStyle after = i % 3 == 0 ? before : randomStyle();
    if (i % 3 == 0) reinterpret_cast<uint32_t*>(&after)[random() % (sizeof after / 4)] ^= 1u << (random() % 32);
    ASSERT_EQ(CodeChanges(before, after), StyleChanges(before, after)) << "case " << i;
  }
}

// The change bits gather over a span's edits, and undo takes back those of
// the span it reverts, keeping those of earlier spans.
TEST_F(ArtEdits, StyleChangeBitsGatherAndUndoTakesBackTheSpans) {
  PathStyle style = path->style();
  ASSERT_EQ(editor.setStyle(*path, style), kNoError);
  EXPECT_EQ(path->styleChanges, 0u) << "the same style changes nothing";
  style.fillPaint = 1;
  style.fill.data.three.red = 1;
  ASSERT_EQ(editor.setStyle(*path, style), kNoError);
  EXPECT_EQ(path->styleChanges, kChangedFillPaint | kChangedFillColour);
  journal.begin();
  style.cap = 1;
  ASSERT_EQ(editor.setStyle(*path, style), kNoError);
  RealMatrix scale{2, 0, 0, 2, 0, 0};
  ASSERT_EQ(editor.transform(*path, scale, 2, true), kNoError);
  EXPECT_EQ(path->styleChanges, kChangedFillPaint | kChangedFillColour | kChangedCap | kChangedStrokeWidth);
  ASSERT_EQ(editor.transform(*path, scale, 2, false), kNoError);
  // A compound path's style is its members' too.
  PathStyle dashed = compound->style();
  dashed.dashCount = 1;
  dashed.dashes[0] = 4;
  ASSERT_EQ(editor.setStyle(*compound, dashed), kNoError);
  EXPECT_EQ(compound->styleChanges, kChangedDashes);
  EXPECT_EQ(member->styleChanges, kChangedDashes);

  journal.undo(document);
  EXPECT_EQ(path->styleChanges, kChangedFillPaint | kChangedFillColour);
  EXPECT_EQ(path->edits, kEditedStyle);
  EXPECT_EQ(compound->styleChanges, 0u);
  EXPECT_EQ(member->styleChanges, 0u);
  EXPECT_EQ(path->style().cap, 0);
}

}  // namespace
}  // namespace corvane::host::testing
