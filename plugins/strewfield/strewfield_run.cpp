// The generator: the draws of every iteration in a fixed order, the kind
// chain, the skip/create pattern, the layers, the placements, the shape
// constructors, the colouring and the rotation.
#include <math.h>

#include "framework/copyseries.h"
#include "framework/fillstroke.h"
#include "framework/host.h"
#include "plugins/strewfield/strewfield.h"

namespace {

const char kLayerTitle[] = " Strewage";

// Placement factors, single-precision as the formulas are.
const Real kHalf = 0.5f;
const Real kTenth = 0.1f;
const Real kFifth = 0.2f;
const Real kNineTenths = 0.9f;
const Real kSeventh = 1.0f / 7.0f;

Real Draw() { return sRandom->RandomUnit(); }

// lo + u |hi - lo|: a pair whose maximum lies below its minimum draws above
// both bounds, between lo and lo + (lo - hi).
Real RangeDraw(Real lo, Real hi) { return lo + Draw() * fabsf(hi - lo); }

// Truncated towards zero, so the draw reaches hi only when lo = hi.
int32_t IntRangeDraw(int32_t lo, int32_t hi) {
  return static_cast<int32_t>(RangeDraw(static_cast<Real>(lo), static_cast<Real>(hi)));
}

// The draws every iteration makes, whatever kind it ends up with.
struct ShapeDraws {
  int32_t starPoints;
  int32_t polygonSides;
  int32_t quarterTurns;
  Real cornerRadius;
  Real arcX, arcY;
  Real decay;
  Real smallerStarRadius, largerStarRadius;
  Real polygonRadius;
  Real theta;  // radians
};

ShapeDraws DrawParameters(const StrewfieldParameters& b, Real minRadians, Real maxRadians) {
  ShapeDraws d;
  d.starPoints = IntRangeDraw(b.starPointsMin, b.starPointsMax);
  d.polygonSides = IntRangeDraw(b.polygonSidesMin, b.polygonSidesMax);
  d.quarterTurns = IntRangeDraw(b.spiralTurnsMin, b.spiralTurnsMax);
  d.cornerRadius = RangeDraw(b.rectRoundMin, b.rectRoundMax);
  d.arcX = RangeDraw(b.spiralArcXMin, b.spiralArcXMax);
  d.arcY = RangeDraw(b.spiralArcYMin, b.spiralArcYMax);
  d.decay = RangeDraw(b.spiralDecayMin, b.spiralDecayMax);
  d.smallerStarRadius = RangeDraw(b.starInnerMin, b.starInnerMax);
  d.largerStarRadius = RangeDraw(b.starOuterMin, b.starOuterMax);
  d.polygonRadius = RangeDraw(b.polygonRadiusMin, b.polygonRadiusMax);
  if (d.smallerStarRadius > d.largerStarRadius) {
    const Real larger = d.smallerStarRadius;
    d.smallerStarRadius = d.largerStarRadius;
    d.largerStarRadius = larger;
  }
  d.theta = minRadians + Draw() * (maxRadians - minRadians);
  return d;
}

// The next kind: the Even Mix cycle 1 to 5, or one draw.
int32_t NextKind(const StrewfieldParameters& b, int32_t cursor) {
  if (b.evenMix) return cursor + 1 > kStrewPolygonKind ? kStrewSpiralKind : cursor + 1;
  return static_cast<int32_t>(Draw() * 5 + 1);
}

// Each inactive kind passes its turn once down the chain spiral, circle,
// rectangle, star, polygon; past an inactive polygon nothing is made.
int32_t PassOn(const StrewfieldParameters& b, int32_t kind) {
  if (kind == kStrewSpiralKind && !b.spiralsActive) kind = kStrewCircleKind;
  if (kind == kStrewCircleKind && !b.circlesActive) kind = kStrewRectangleKind;
  if (kind == kStrewRectangleKind && !b.rectanglesActive) kind = kStrewStarKind;
  if (kind == kStrewStarKind && !b.starsActive) kind = kStrewPolygonKind;
  if (kind == kStrewPolygonKind && !b.polygonsActive) kind = kStrewNoShapeKind;
  return kind;
}

// The position of shape `index` (two draws, u1 first).
RealPoint Place(int32_t mode, int32_t index, Real w, Real h) {
  const Real u1 = Draw();
  const Real u2 = Draw();
  if (mode == kStrewFramed) mode = kStrewAlongRight + index % 4;
  switch (mode) {
    case kStrewFillBottomLeft: return {kHalf * w * u1, kHalf * h * u2};
    case kStrewFillTopRight: return {kHalf * w * (u1 + 1), kHalf * h * (u2 + 1)};
    case kStrewVerticalLine: return {w * (kHalf + kFifth * u1), h * u2};
    case kStrewAlongRight: return {kNineTenths * w + kTenth * w * u1, h * u2};
    case kStrewAlongLeft: return {kTenth * w * u1, h * u2};
    case kStrewAlongTop: return {w * u1, kNineTenths * h + kTenth * h * u2};
    case kStrewAlongBottom: return {w * u1, kTenth * h * u2};
    case kStrewCrossed:
      if (index % 2 == 0) return {w * (kHalf + u1 * kSeventh), h * u2};
      return {w * u1, h * (kHalf + u2 * kSeventh)};
    default: return {w * u1, h * u2};
  }
}

// Makes one shape of `kind` at p; circles and rectangles draw their height,
// then their width, here.
HostError Construct(const StrewfieldParameters& b, int32_t kind, const ShapeDraws& d,
                    RealPoint p, ArtRef* art) {
  switch (kind) {
    case kStrewSpiralKind: {
      const RealPoint centre = {p.h + d.arcX, p.v + d.arcY};
      return sShapes->NewSpiralShape(&centre, &p, d.decay, d.quarterTurns,
                                     b.spiralClockwise ? 0 : 1, art);
    }
    case kStrewCircleKind: {
      const Real height = RangeDraw(b.circleHeightMin, b.circleHeightMax);
      const Real width = RangeDraw(b.circleWidthMin, b.circleWidthMax);
      if (b.circleInscribed) return sShapes->NewCircleShapeA(p.h, p.v, height, width, b.reversed, art);
      return sShapes->NewCircleShapeB(p.h, p.v, height, width, b.reversed, art);
    }
    case kStrewRectangleKind: {
      const Real height = RangeDraw(b.rectHeightMin, b.rectHeightMax);
      const Real width = RangeDraw(b.rectWidthMin, b.rectWidthMax);
      if (d.cornerRadius > 0) {
        return sShapes->NewRoundedRectangleShape(p.h, p.v, height, width, d.cornerRadius,
                                                 d.cornerRadius, b.reversed, art);
      }
      return sShapes->NewRectangleShape(p.h, p.v, height, width, b.reversed, art);
    }
    case kStrewStarKind:
      return sShapes->NewStarShape(d.starPoints, p.h, p.v, d.smallerStarRadius,
                                   d.largerStarRadius, b.reversed, art);
    default:
      return sShapes->NewPolygonShape(d.polygonSides, p.h, p.v, d.polygonRadius, b.reversed,
                                      art);
  }
}

// Turns the new shape by theta about the centre of its box (measured once,
// before any turn) and then about the fixed centre, as switched on.
HostError Rotate(const StrewfieldParameters& b, ArtRef art, Real theta, int32_t aboutOwnCentre) {
  RealRect box;
  HostError error = sArt->GetArtBounds(art, &box);
  if (error != kNoError) return error;
  if (theta == 0) return kNoError;
  if (aboutOwnCentre) {
    const RealPoint c = BoundsCentre(box);
    error = RotateArtAbout(art, theta, c.h, c.v);
    if (error != kNoError) return error;
  }
  if (b.rotateAroundCentre) return RotateArtAbout(art, theta, b.centreX, b.centreY);
  return kNoError;
}

}  // namespace

HostError StrewfieldGenerate(StrewfieldParameters* block) {
  const StrewfieldParameters& b = *block;
  DocumentBounds page;
  HostError error = sDocument->GetDocumentBounds(&page);
  if (error != kNoError) return error;
  const FillStrokeRun colours = PrepareFillStroke(b.fillStroke, kPlainLists, nullptr, 0);
  if (!b.rectanglesActive && !b.polygonsActive && !b.starsActive && !b.spiralsActive &&
      !b.circlesActive) {
    return kNoError;
  }
  const int32_t aboutOwnCentre = b.rotatePath || !b.rotateAroundCentre;
  const Real minRadians = sMath->DegreesToRadians(b.rotationMin);
  const Real maxRadians = sMath->DegreesToRadians(b.rotationMax);

  const SkipCreatePattern pattern = {b.skip, b.create};
  SkipCreateState counters = SkipCreateBegin(pattern, 0, kClampedCounters);
  LayerDistribution layers = LayerDistributionBegin(b.shapesPerLayer, kFirstLayerAfterGroup);
  int32_t made = 0;
  int32_t index = 0;
  int32_t kind = 0;
  int32_t idle = 0;  // iterations in a row that reached no active kind
  while (made < b.shapeCount) {
    const ShapeDraws draws = DrawParameters(b, minRadians, maxRadians);
    kind = PassOn(b, NextKind(b, kind));
    if (!SkipCreateNext(pattern, &counters)) continue;
    if (kind == kStrewNoShapeKind) {
      SkipCreateMade(pattern, &counters);
      if (++idle >= kStrewfieldIdleBound) break;
      continue;
    }
    idle = 0;
    error = LayerDistributionBeforeItem(&layers, kLayerTitle);
    if (error != kNoError) return error;
    const RealPoint at = Place(b.placementMode, index, page.width, page.height);
    ArtRef art = nullptr;
    // A shape that was not made is neither coloured, measured nor turned.
    error = Construct(b, kind, draws, at, &art);
    if (error != kNoError) return error;
    ++made;
    ApplyFillStroke(art, colours, index, b.shapeCount);  // an uncoloured shape still counts
    error = Rotate(b, art, draws.theta, aboutOwnCentre);
    if (error != kNoError) return error;
    ++index;
    SkipCreateMade(pattern, &counters);
  }
  return kNoError;
}
