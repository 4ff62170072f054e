// Small wrappers over host operations that many deliverables repeat.
#pragma once

#include "framework/plugin.h"

// The selected art of the given types, in the host's order (bottom to top, a
// parent before its members). *count 0 leaves *list null. The caller disposes
// of the list with DisposeArtList on every way out (or uses SelectedArt).
HostError GetSelectedArt(const int16_t* types, int16_t typeCount, MemHandle* list,
                         int32_t* count);

inline ArtRef* ArtListItems(MemHandle list) {
  return list ? static_cast<ArtRef*>(*list) : nullptr;
}

// Null is accepted.
void DisposeArtList(MemHandle list);

// Drops from the list every entry that is a member of a selected compound
// path in it (sets it to null), so each path is handled once, through its
// parent.
HostError ClearCompoundMembers(ArtRef* arts, int32_t count);

// A view of a selection list: entries may be null (members dropped by
// ClearCompoundMembers).
struct ArtSelection {
  ArtRef* arts;
  int32_t count;
};

// The selection list of one run, disposed of exactly once when it goes out
// of scope, whatever way the run ends.
class SelectedArt {
 public:
  SelectedArt() = default;
  SelectedArt(const SelectedArt&) = delete;
  SelectedArt& operator=(const SelectedArt&) = delete;
  ~SelectedArt() { DisposeArtList(list_); }

  // Fetches the selected art of the given types (replacing any list held).
  HostError Fetch(const int16_t* types, int16_t typeCount);

  ArtSelection View() const { return {ArtListItems(list_), count_}; }
  int32_t Count() const { return count_; }

 private:
  MemHandle list_ = nullptr;
  int32_t count_ = 0;
};

// The bounds of every art of the selection (null entries skipped), or
// kNoSelectionError when there is none.
HostError SelectionBounds(const ArtSelection& selection, RealRect* bounds);

// Calls work(member) for every member of a compound path in order, or
// work(art) for other art; the first error ends the walk and is returned.
template <typename Work>
HostError ForEachPath(ArtRef art, int16_t type, Work work) {
  if (type != kCompoundPathArt) return work(art);
  ArtRef member = nullptr;
  HostError error = sArt->GetFirstChild(art, &member);
  while (error == kNoError && member != nullptr) {
    error = work(member);
    if (error != kNoError) return error;
    error = sArt->GetNextSibling(member, &member);
  }
  return error;
}

template <typename Work>
HostError ForEachPath(ArtRef art, Work work) {
  int16_t type = 0;
  HostError error = sArt->GetArtType(art, &type);
  if (error != kNoError) return error;
  return ForEachPath(art, type, work);
}

// Calls work(index, segment) with every segment of the path in order, read
// afresh; the first error ends the walk and is returned.
template <typename Work>
HostError ForEachSegment(ArtRef path, Work work) {
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(path, &count);
  if (error != kNoError) return error;
  for (int16_t i = 0; i < count; ++i) {
    PathSegment segment;
    error = sPath->GetSegments(path, i, 1, &segment);
    if (error != kNoError) return error;
    error = work(i, static_cast<const PathSegment&>(segment));
    if (error != kNoError) return error;
  }
  return kNoError;
}

// Like ForEachSegment, with work(index, &segment) changing the segment,
// which is then written back. A write the host refuses (a coordinate beyond
// what a real holds) ends the walk with its error.
template <typename Work>
HostError ChangeEachSegment(ArtRef path, Work work) {
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(path, &count);
  if (error != kNoError) return error;
  for (int16_t i = 0; i < count; ++i) {
    PathSegment segment;
    error = sPath->GetSegments(path, i, 1, &segment);
    if (error != kNoError) return error;
    error = work(i, &segment);
    if (error != kNoError) return error;
    error = sPath->SetSegments(path, i, 1, &segment);
    if (error != kNoError) return error;
  }
  return kNoError;
}

// Appends a segment to a path that holds *count segments, and counts it.
// The count is kept in 32 bits so that a long run cannot wrap the host's
// 16-bit index and write over the path's first segments: a path already
// holding kMaxSegments ends the run with kTooManySegmentsError, nothing
// written.
HostError AppendSegment(ArtRef path, int32_t* count, const PathSegment& segment);

// A new layer above all layers with this title (one leading space and the
// plug-in's word, by convention). New art lands on it; with makeCurrent it
// is also made the current layer explicitly.
HostError NewTitledLayer(const char* title, int32_t makeCurrent, LayerRef* layer = nullptr);

// Turns art by radians about (cx, cy): translate, rotate, translate back,
// applied with line scale 1.0 and flags 15.
HostError RotateArtAbout(ArtRef art, Real radians, Real cx, Real cy);

// Scales art by (sx, sy) about (cx, cy) the same way.
HostError ScaleArtAbout(ArtRef art, Real sx, Real sy, Real cx, Real cy);

// The centre of a bounds rectangle.
RealPoint BoundsCentre(const RealRect& bounds);
