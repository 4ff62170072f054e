// The wedge both editions of Wedgecut cut: a closed three-point path made of
// two anchor points of a path, with the curve of the path between them, and
// an apex on the line from the point dividing that stretch towards a base
// point. Wedgecut and its earlier edition link this file.
#pragma once

#include "framework/plugin.h"

// One stretch of a path, from anchor A to anchor B, as a wedge takes it.
struct WedgeStretch {
  PathSegment a;  // as read from the path, before any shift
  PathSegment b;
};

// Makes the wedge's first two points: anchor `first` of the path (A) and
// anchor `second` (B), each with both control points moved by shift, so the
// wedge runs from A to B along the path's curve. Reads A, writes it, reads B,
// writes it; the first error ends the step and is returned.
HostError WedgeEdge(ArtRef path, ArtRef wedge, int32_t first, int32_t second,
                    const RealPoint& shift, WedgeStretch* stretch);

// The point at parameter t of the stretch's curve (A's anchor and
// out-control, B's in-control and anchor).
RealPoint DividePoint(const WedgeStretch& stretch, Real t);

// The length of the stretch's curve, never negative.
Real StretchLength(const WedgeStretch& stretch);

// The apex at the fraction t of the way from the dividing point towards the
// base point: t = 0 gives the dividing point, 1 the base, -1 the mirror of
// the base beyond the dividing point.
RealPoint WedgeApex(const RealPoint& base, const RealPoint& divide, Real t);

// Writes the apex, moved by shift and with both control points on it, as
// the wedge's third point.
HostError WedgeTip(ArtRef wedge, const RealPoint& apex, const RealPoint& shift);

// The centre of the art's bounds.
HostError ArtCentre(ArtRef art, RealRect* bounds, RealPoint* centre);
