// Editor operations that change what an art is: selection, segments, flags,
// style and geometry.
#include "host/model/editor.h"
#include "host/model/geometry.h"
#include "host/model/journal.h"
#include "host/model/style_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane::host {
namespace {

// The document never holds infinite or undefined numbers: no file form can
// keep them and no later computation recovers from them. An edit that would
// store one is refused whole, before anything changes.
bool Finite(const RealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }
// A segment counts as finite only when its anchor and both control points are, so one undefined
// coordinate in any of the three refuses it.
bool Finite(const PathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }

// Only the numeric measures of a style are tested here; an empty dash list passes.
bool FiniteMeasures(const PathStyle& style) {
  if (!std::isfinite(style.strokeWidth) || !std::isfinite(style.dashOffset) ||
      !std::isfinite(style.miterLimit))
    return false;
  for (Real dash : style.dashes)
    if (!std::isfinite(dash)) return false;
  return true;
}

// Sets the style and marks the properties it changes (Art::styleChanges).
void ChangeStyle(Art& art, const PathStyle& style) {
  // Compares encoded style codes byte by byte, so a style that encodes the same as the stored one
  // returns before anything is marked: setting an unchanged style adds no change bits. Otherwise
  // the changed-property bits are OR-ed into styleChanges, so bits from earlier changes in the
  // same art stay set, and then the new code replaces the old.
  uint8_t code[kMaxStyleCode];
  const size_t length = EncodeStyle(style, code);
  const StoredStyle& stored = art.storedStyle();
  if (length == stored.length() && std::memcmp(code, stored.code(), length) == 0) return;
  art.styleChanges |= StyleChangesOfCodes(stored.code(), code);
  art.restoreStyle(code, length);
}

}  // namespace

// Journals a content snapshot only and sets no edit bits; without a journal it does nothing.
void Editor::changing(Art& art) {
  if (journal_) journal_->artChanging(art, false);
}

// The geometry bit tells the journal to also save segments and the closed flag. The edit bits are
// set whether or not there is a journal.
void Editor::editing(Art& art, uint8_t what) {
  if (journal_) journal_->artChanging(art, (what & kEditedGeometry) != 0);
  art.edits |= what;
}

HostError Editor::setSelected(Art& art, bool selected) {
  if (HostError e = checkArt(&art)) return e;
  if (HostError e = checkEditable(art)) return e;
  // Walks the art and, for groups and compound paths, its members. Members already in the
  // requested state are skipped, so they get no journal record, and Foreign members are left
  // alone. Selection uses changing(), not editing(), so it leaves the edit bits untouched.
  ForEachArt(std::vector<Art*>{&art}, [&](Art& each) {
    if (each.selected == selected || each.type == ArtType::Foreign) return;
    changing(each);
    each.selected = selected;
  });
  return kNoError;
}

HostError Editor::setSegmentCount(Art& path, int count) {
  if (HostError e = checkPath(&path)) return e;
  // A negative count is refused as a bad parameter even on a locked layer; the segment limit is
  // only tested once the layer is known to be editable.
  if (count < 0) return kBadParameterError;
  if (HostError e = checkEditable(path)) return e;
  if (count > kMaxSegments) return kTooManySegmentsError;
  editing(path, kEditedGeometry);
  // Growing repeats the last segment: two segments grown to four give slots 2 and 3 equal to slot
  // 1. An empty path grows with default segments, and shrinking drops segments from the end.
  const PathSegment last = path.segments.empty() ? PathSegment{} : path.segments.back();
  path.segments.resize(static_cast<size_t>(count), last);
  return kNoError;
}

HostError Editor::getSegments(const Art& path, int first, int count, PathSegment* out) const {
  if (HostError e = checkPath(&path)) return e;
  if (first < 0 || count < 0 || (count > 0 && !out)) return kBadParameterError;
  // Summed as size_t, so a large first plus count cannot overflow int. Reading needs no editable
  // layer.
  if (static_cast<size_t>(first) + static_cast<size_t>(count) > path.segments.size()) {
    return kBadParameterError;
  }
  std::copy_n(path.segments.begin() + first, count, out);
  return kNoError;
}

HostError Editor::setSegments(Art& path, int first, int count, const PathSegment* segments) {
  if (HostError e = checkPath(&path)) return e;
  if (first < 0 || count < 0 || (count > 0 && !segments)) return kBadParameterError;
  // first may equal the current size, which appends, but not exceed it. With 3 segments, first 3
  // and count 2 give end 5: the path is resized to 5 and slots 3 and 4 are overwritten, so no
  // default segment is left behind.
  if (static_cast<size_t>(first) > path.segments.size()) return kBadParameterError;
  if (HostError e = checkEditable(path)) return e;
  const size_t end = static_cast<size_t>(first) + static_cast<size_t>(count);
  if (end > static_cast<size_t>(kMaxSegments)) return kTooManySegmentsError;
  // Checked before editing(), so a refused call leaves no journal record and no edit bit.
  if (!std::all_of(segments, segments + count, [](const PathSegment& s) { return Finite(s); }))
    return kBadParameterError;
  editing(path, kEditedGeometry);
  if (end > path.segments.size()) path.segments.resize(end);
  std::copy_n(segments, count, path.segments.begin() + first);
  return kNoError;
}

HostError Editor::setClosed(Art& path, bool closed) {
  if (HostError e = checkPath(&path)) return e;
  if (HostError e = checkEditable(path)) return e;
  editing(path, kEditedGeometry);
  path.closed = closed;
  return kNoError;
}

HostError Editor::setGuide(Art& path, bool guide) {
  if (HostError e = checkPath(&path)) return e;
  if (HostError e = checkEditable(path)) return e;
  editing(path, kEditedFlags);
  path.guide = guide;
  return kNoError;
}

HostError Editor::getStyle(const Art& art, PathStyle* style) const {
  if (HostError e = checkArt(&art)) return e;
  // Groups carry no style of their own to report.
  if (!style || art.type == ArtType::Group) return kBadParameterError;
  // A compound path shows the style of its first member path.
  const Art* source = &art;
  for (const Art* member : art.members()) {
    if (member->type == ArtType::Path) {
      source = member;
      break;
    }
  }
  source->storedStyle().get(*style);
  return kNoError;
}

HostError Editor::setStyle(Art& art, const PathStyle& style) {
  if (HostError e = checkArt(&art)) return e;
  if (art.type == ArtType::Group) return kBadParameterError;
  // Style measures are checked before editability and before anything is journalled.
  if (!FiniteMeasures(style)) return kBadParameterError;
  if (HostError e = checkEditable(art)) return e;
  // A compound path keeps one style for all its members, and its own for
  // when it has none.
  editing(art, kEditedStyle);
  // The compound itself is journalled and changed, and so is each Path member; members of other
  // types are skipped.
  ChangeStyle(art, style);
  for (Art* member : art.members()) {
    if (member->type != ArtType::Path) continue;
    editing(*member, kEditedStyle);
    ChangeStyle(*member, style);
  }
  return kNoError;
}

// Runs in two passes over the same arts. The first only checks that every mapped point, and with
// scaleLines the scaled stroke width, stays finite. The second applies the change, so one
// overflowing point refuses the whole transform and leaves every path untouched.
HostError Editor::transform(Art& art, const RealMatrix& matrix, Real lineScale, bool scaleLines) {
  if (HostError e = checkArt(&art)) return e;
  if (HostError e = checkEditable(art)) return e;
  bool finite = true;
  ForEachArt(std::vector<Art*>{&art}, [&](Art& each) {
    // Only paths and compound paths carry segments; groups are traversed for their members.
    if (each.type != ArtType::Path && each.type != ArtType::Compound) return;
    for (const PathSegment& s : each.segments)
      finite = finite && Finite(Apply(matrix, s.p)) && Finite(Apply(matrix, s.in)) &&
               Finite(Apply(matrix, s.out));
    if (scaleLines) finite = finite && std::isfinite(each.style().strokeWidth * lineScale);
  });
  if (!finite) return kBadParameterError;
  ForEachArt(std::vector<Art*>{&art}, [&](Art& each) {
    if (each.type != ArtType::Path && each.type != ArtType::Compound) return;
    // Journalled before the points move, so the saved geometry is the one from before the
    // transform. With scaleLines the style bit is added as well.
    editing(each, scaleLines ? kEditedGeometry | kEditedStyle : kEditedGeometry);
    for (PathSegment& s : each.segments) {
      s.p = Apply(matrix, s.p);
      s.in = Apply(matrix, s.in);
      s.out = Apply(matrix, s.out);
    }
    // A compound path's own style stands for its members' (see setStyle).
    if (scaleLines) {
      PathStyle style = each.style();
      // For example, a stroke width of 2 with a lineScale of 1.5 becomes 3.
      style.strokeWidth *= lineScale;
      ChangeStyle(each, style);
    }
  });
  return kNoError;
}

}  // namespace corvane::host
