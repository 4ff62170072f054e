// What the editor marks as edited, so that a file writer can leave the rest
// of a file as it was.
#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>
#include <gtest/gtest.h>

namespace corvane::host::testing {
namespace {

PathSegment Point(float x, float y) { return PathSegment{{x, y}, {x, y}, {x, y}, 1}; }

TEST(ArtEdits, EachChangeMarksWhatItChangedAndUndoTakesTheMarksBack) {
  Document document;
  Layer* layer = document.addLayer("L");
  Art* path = document.createArt(ArtType::Path);
  path->segments = {Point(0, 0), Point(1, 1)};
  Art* member = document.createArt(ArtType::Path);
  Art* compound = document.createArt(ArtType::Compound);
  compound->editMembers() = {member};
  layer->art = {path, compound};
  document.relink();
  Journal journal;
  journal.begin();
  Editor editor(document, &journal);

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

}  // namespace
}  // namespace corvane::host::testing
