/*
 * Wraps host calls that deliverables repeat: fetching and disposing of the selected art list,
 * pruning compound members, taking a selection's bounds, appending segments, making a titled
 * layer, and turning or scaling art about a point. SelectedArt::Fetch builds on GetSelectedArt and
 * DisposeArtList. ClearCompoundMembers and SelectionBounds work on the list such a fetch returns.
 */
#include "framework/host.h"

HostError GetSelectedArt(const int16_t* types, int16_t typeCount, MemHandle* list,
                         int32_t* count) {
  MatchingArtSpec specs[8];
  // Only the first eight types fit the spec array; any further types are ignored.
  if (typeCount > 8) typeCount = 8;
  for (int16_t i = 0; i < typeCount; ++i) specs[i] = {types[i], 0, kArtSelected, 1};
  *list = nullptr;
  *count = 0;
  return sMatching->GetMatchingArt(specs, typeCount, list, count);
}

void DisposeArtList(MemHandle list) {
  if (list != nullptr) sMemory->DisposeHandle(list);
}

HostError ClearCompoundMembers(ArtRef* arts, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (arts[i] == nullptr) continue;
    int16_t type = 0;
    HostError error = sArt->GetArtType(arts[i], &type);
    if (error != kNoError) return error;
    if (type != kCompoundPathArt) continue;
    ArtRef member = nullptr;
    error = sArt->GetFirstChild(arts[i], &member);
    if (error != kNoError) return error;
    while (member != nullptr) {
      // Example: for [P, a, b], where P is a compound path whose members are a and b, the list
      // becomes [P, null, null]. Entries already nulled are skipped at the top of the outer loop,
      // so a cleared member is never examined again.
      for (int32_t j = 0; j < count; ++j) {
        if (arts[j] == member) arts[j] = nullptr;
      }
      error = sArt->GetNextSibling(member, &member);
      if (error != kNoError) return error;
    }
  }
  return kNoError;
}

HostError RotateArtAbout(ArtRef art, Real radians, Real cx, Real cy) {
  RealMatrix m;
  // Translate by minus the centre, rotate, then translate back, so the point (cx, cy) stays where
  // it is.
  sMath->MatrixSetTranslate(&m, -cx, -cy);
  sMath->MatrixConcatRotate(&m, radians);
  sMath->MatrixConcatTranslate(&m, cx, cy);
  return sTransform->TransformArt(art, &m, 1.0f, 15);
}

RealPoint BoundsCentre(const RealRect& b) {
  // Midpoint of each axis; for left 10 and right 30, x is 10 + 20 / 2 = 20.
  return RealPoint{b.left + (b.right - b.left) / 2, b.bottom + (b.top - b.bottom) / 2};
}

HostError SelectedArt::Fetch(const int16_t* types, int16_t typeCount) {
  // The old list is disposed of and the fields cleared first, so a failed fetch leaves an empty
  // selection rather than a stale one.
  DisposeArtList(list_);
  list_ = nullptr;
  count_ = 0;
  return GetSelectedArt(types, typeCount, &list_, &count_);
}

HostError SelectionBounds(const ArtSelection& selection, RealRect* bounds) {
  bool any = false;
  for (int32_t i = 0; i < selection.count; ++i) {
    if (selection.arts[i] == nullptr) continue;
    RealRect b;
    HostError error = sArt->GetArtBounds(selection.arts[i], &b);
    if (error != kNoError) return error;
    // The first non-null art seeds the rectangle and later ones only widen it; for example, lefts
    // of 5 and 3 give 3. Bottom keeps the minimum and top the maximum.
    if (!any) {
      *bounds = b;
      any = true;
      continue;
    }
    if (b.left < bounds->left) bounds->left = b.left;
    if (b.right > bounds->right) bounds->right = b.right;
    if (b.bottom < bounds->bottom) bounds->bottom = b.bottom;
    if (b.top > bounds->top) bounds->top = b.top;
  }
  return any ? kNoError : kNoSelectionError;
}

HostError AppendSegment(ArtRef path, int32_t* count, const PathSegment& segment) {
  // The new segment goes at index *count, and the count grows only when the host accepts it.
  if (*count < 0 || *count >= kMaxSegments) return kTooManySegmentsError;
  HostError error = sPath->SetSegments(path, static_cast<int16_t>(*count), 1, &segment);
  if (error != kNoError) return error;
  *count += 1;
  return kNoError;
}

HostError NewTitledLayer(const char* title, int32_t makeCurrent, LayerRef* made) {
  LayerRef layer = nullptr;
  HostError error = sLayer->InsertLayer(nullptr, kPlaceAboveAll, &layer);
  if (error != kNoError) return error;
  error = sLayer->SetLayerTitle(layer, title);
  if (error != kNoError) return error;
  if (makeCurrent) {
    error = sLayer->MakeLayerCurrent(layer);
    if (error != kNoError) return error;
  }
  // The layer is handed out only on success, and only when the caller asked for it.
  if (made != nullptr) *made = layer;
  return kNoError;
}

HostError ScaleArtAbout(ArtRef art, Real sx, Real sy, Real cx, Real cy) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -cx, -cy);
  sMath->MatrixConcatScale(&m, sx, sy);
  sMath->MatrixConcatTranslate(&m, cx, cy);
  return sTransform->TransformArt(art, &m, 1.0f, 15);
}
