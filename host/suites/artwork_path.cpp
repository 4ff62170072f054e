// "AI Path Suite" 4, "AI Path Style Suite" 4 and "AI Transform Art Suite" 1.
#include "host/model/geometry.h"
#include "host/suites/artwork_support.h"

namespace corvane::host::artwork {

namespace {

HostError GetSegmentCount(ArtRef path, int16_t* count) {
  return Run("GetSegmentCount", [&](Editor& editor, Session&) -> HostError {
    if (!count) return kBadParameterError;
    // checkPath runs before the segments are read; their number is narrowed to int16_t, the
    // suite's count type.
    if (HostError e = editor.checkPath(ToArt(path))) return e;
    *count = static_cast<int16_t>(ToArt(path)->segments.size());
    return kNoError;
  });
}

HostError SetSegmentCount(ArtRef path, int16_t count) {
  return Run("SetSegmentCount", [&](Editor& editor, Session&) -> HostError {
    return editor.setSegmentCount(*ToArt(path), count);
  });
}

HostError GetSegments(ArtRef path, int16_t first, int16_t count, PathSegment* segments) {
  return Run("GetSegments", [&](Editor& editor, Session&) -> HostError {
    return editor.getSegments(*ToArt(path), first, count, segments);
  });
}

HostError SetSegments(ArtRef path, int16_t first, int16_t count, const PathSegment* segments) {
  return Run("SetSegments", [&](Editor& editor, Session&) -> HostError {
    return editor.setSegments(*ToArt(path), first, count, segments);
  });
}

HostError SetPathClosed(ArtRef path, int32_t closed) {
  return Run("SetPathClosed", [&](Editor& editor, Session&) -> HostError {
    // Any non-zero closed closes the path.
    return editor.setClosed(*ToArt(path), closed != 0);
  });
}

HostError SetPathGuide(ArtRef path, int32_t guide) {
  return Run("SetPathGuide", [&](Editor& editor, Session&) -> HostError {
    // Any non-zero guide makes the path a guide.
    return editor.setGuide(*ToArt(path), guide != 0);
  });
}

HostError GetPathLength(ArtRef path, Real* length, Real flatness) {
  return Run("GetPathLength", [&](Editor& editor, Session&) -> HostError {
    // Both the output and the path are checked before PathLength runs; its result, from the art's
    // segments, its closed flag and the caller's flatness, is cast to Real.
    if (!length) return kBadParameterError;
    if (HostError e = editor.checkPath(ToArt(path))) return e;
    const Art& art = *ToArt(path);
    *length = static_cast<Real>(PathLength(art.segments, art.closed, flatness));
    return kNoError;
  });
}

HostError GetPathStyle(ArtRef art, PathStyle* style) {
  return Run("GetPathStyle", [&](Editor& editor, Session&) -> HostError {
    // The style pointer goes to getStyle as given, null included.
    return editor.getStyle(*ToArt(art), style);
  });
}

HostError SetPathStyle(ArtRef art, const PathStyle* style) {
  return Run("SetPathStyle", [&](Editor& editor, Session&) -> HostError {
    // setStyle takes a reference, so a null style must be refused before the dereference.
    if (!style) return kBadParameterError;
    return editor.setStyle(*ToArt(art), *style);
  });
}

HostError TransformArt(ArtRef art, const RealMatrix* matrix, Real lineScale, int32_t flags) {
  return Run("TransformArt", [&](Editor& editor, Session&) -> HostError {
    // The matrix is checked for the same reason; of flags only kTransformScaleLines is read, the
    // other bits are ignored, and lineScale is passed on unchanged.
    if (!matrix) return kBadParameterError;
    return editor.transform(*ToArt(art), *matrix, lineScale, (flags & kTransformScaleLines) != 0);
  });
}

}  // namespace

const PathSuiteV4& PathSuite() {
  // Positional initialisation: these seven entries must follow the order of PathSuiteV4's fields.
  static const PathSuiteV4 table = {GetSegmentCount, SetSegmentCount, GetSegments,  SetSegments,
                                    SetPathClosed,   SetPathGuide,    GetPathLength};
  return table;
}

const PathStyleSuiteV4& PathStyleSuite() {
  // GetPathStyle then SetPathStyle, in the order of PathStyleSuiteV4's fields.
  static const PathStyleSuiteV4 table = {GetPathStyle, SetPathStyle};
  return table;
}

const TransformArtSuiteV1& TransformArtSuite() {
  static const TransformArtSuiteV1 table = {TransformArt};
  return table;
}

}  // namespace corvane::host::artwork
