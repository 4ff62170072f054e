/*
 * Builds the three points of a wedge through the host's path, bezier and math suites: WedgeEdge
 * writes points 0 and 1 and returns the stretch, whose curve DividePoint and StretchLength read
 * and WedgeApex uses to place the apex that WedgeTip then writes as point 2.
 */
#include "plugins/wedgecut/wedge.h"

#include "framework/host.h"

namespace {

// Adds the offset to the anchor and both control points alike, so the curve's shape is kept while
// every other field of the segment is copied unchanged.
PathSegment Shifted(const PathSegment& segment, const RealPoint& shift) {
  PathSegment moved = segment;
  sMath->PointAdd(&segment.p, &shift, &moved.p);
  sMath->PointAdd(&segment.in, &shift, &moved.in);
  sMath->PointAdd(&segment.out, &shift, &moved.out);
  return moved;
}

}  // namespace

HostError WedgeEdge(ArtRef path, ArtRef wedge, int32_t first, int32_t second,
                    const RealPoint& shift, WedgeStretch* stretch) {
  HostError error = sPath->GetSegments(path, static_cast<int16_t>(first), 1, &stretch->a);
  if (error != kNoError) return error;
  PathSegment point = Shifted(stretch->a, shift);
  error = sPath->SetSegments(wedge, 0, 1, &point);
  if (error != kNoError) return error;
  error = sPath->GetSegments(path, static_cast<int16_t>(second), 1, &stretch->b);
  if (error != kNoError) return error;
  point = Shifted(stretch->b, shift);
  return sPath->SetSegments(wedge, 1, 1, &point);
}

static RealBezier StretchCurve(const WedgeStretch& stretch) {
  RealBezier curve;
  sBezier->MakeBezier(&curve, &stretch.a.p, &stretch.a.out, &stretch.b.in, &stretch.b.p);
  return curve;
}

RealPoint DividePoint(const WedgeStretch& stretch, Real t) {
  const RealBezier curve = StretchCurve(stretch);
  RealBezier first, second;
  // The first half ends on the curve at t: t = 0.5 is the parameter midpoint, which need not be
  // halfway along the curve's length.
  sBezier->SplitBezier(&curve, t, &first, &second);
  return first.p3;
}

Real StretchLength(const WedgeStretch& stretch) {
  const RealBezier curve = StretchCurve(stretch);
  const Real length = sBezier->BezierLength(&curve, 0.0f);
  return length < 0.0f ? -length : length;
}

RealPoint WedgeApex(const RealPoint& base, const RealPoint& divide, Real t) {
  RealPoint apex;
  sMath->PointTowards(&base, &divide, t, &apex);
  return apex;
}

HostError WedgeTip(ArtRef wedge, const RealPoint& apex, const RealPoint& shift) {
  PathSegment tip = {};
  sMath->PointAdd(&apex, &shift, &tip.p);
  // Control points on the anchor make the two edges meeting at the apex straight.
  tip.in = tip.p;
  tip.out = tip.p;
  tip.corner = 1;
  return sPath->SetSegments(wedge, 2, 1, &tip);
}

HostError ArtCentre(ArtRef art, RealRect* bounds, RealPoint* centre) {
  HostError error = sArt->GetArtBounds(art, bounds);
  if (error != kNoError) return error;
  *centre = BoundsCentre(*bounds);
  return kNoError;
}
