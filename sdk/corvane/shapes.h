/* Ready-made shapes. Each constructor makes a new path on top of the current
 * layer with the host's default style, unselected, and returns it in *art
 * (left untouched when the constructor fails: no art is made then).
 *
 * Coordinates are points with y growing upwards. Every closed shape runs
 * clockwise as seen on the page, from the start point its comment names; a
 * nonzero `reversed` makes the same outline run anticlockwise, its segments
 * in the opposite order (so a reversed path starts at the last segment of
 * the plain one). Straight sides are corner segments whose controls lie on
 * their anchors; quarter ellipses are single smooth curves.
 *
 * Sizes are taken by magnitude where a negative one has no other meaning
 * (rectangle sides, corner radii). Failures: kBadParameterError for a null
 * art or point pointer or too few vertices, kTooManySegmentsError for more
 * vertices than a path holds, kLockedLayerError when the current layer takes
 * no new art. */
#ifndef CORVANE_SDK_SHAPES_H
#define CORVANE_SDK_SHAPES_H

#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kShapeConstructionSuite "AI Shape Construction Suite"
#define kShapeConstructionSuiteVersion 4

typedef struct ShapeConstructionSuiteV4 {
  /* Rectangle with the given edges: four corner segments, closed, starting
   * at the top-left corner (then top-right, bottom-right, bottom-left). The
   * edges may come in either order: the higher of top and bottom is the top,
   * the lesser of left and right the left. */
  HostError (*NewRectanglePath)(Real top, Real left, Real bottom, Real right,
                                int32_t reversed, ArtRef* art);
  /* Rectangle of height x width whose centre is (x, y); corners and start as
   * NewRectanglePath (top-left first). */
  HostError (*NewRectangleShape)(Real x, Real y, Real height, Real width,
                                 int32_t reversed, ArtRef* art);
  /* As NewRectangleShape with each corner rounded by a quarter ellipse of
   * radii radiusH (along the top and bottom) and radiusV (along the sides),
   * each capped at half the side it rounds: eight segments, the two ends of
   * each straight side, starting at the left end of the top side. The
   * bounds are those of the plain rectangle. */
  HostError (*NewRoundedRectangleShape)(Real x, Real y, Real height, Real width,
                                        Real radiusH, Real radiusV, int32_t reversed,
                                        ArtRef* art);
  /* Ellipse inscribed in the height x width rectangle whose centre is
   * (x, y): radii width / 2 and height / 2, four smooth segments at its top,
   * right, bottom and left, starting at the top. */
  HostError (*NewCircleShapeA)(Real x, Real y, Real height, Real width,
                               int32_t reversed, ArtRef* art);
  /* Ellipse of the same proportions circumscribing that rectangle (through
   * its corners): radii sqrt(2) times those of NewCircleShapeA, the same
   * centre, segments and start. */
  HostError (*NewCircleShapeB)(Real x, Real y, Real height, Real width,
                               int32_t reversed, ArtRef* art);
  /* Regular polygon of sides corners (at least 2; two make a closed
   * straight line through the centre), each at radius from its centre
   * (x, y): closed, corner segments, starting at the corner straight above
   * the centre (x, y + radius). */
  HostError (*NewPolygonShape)(int32_t sides, Real x, Real y, Real radius,
                               int32_t reversed, ArtRef* art);
  /* Star of points tips (at least 2) at outerRadius from its centre (x, y),
   * each followed by an inner corner at innerRadius halfway round to the
   * next tip: 2 x points corner segments, closed, starting at the tip
   * straight above the centre (x, y + outerRadius). The radii are used as
   * given, so an inner radius larger than the outer one makes the inner
   * corners the outermost. */
  HostError (*NewStarShape)(int32_t points, Real x, Real y, Real innerRadius,
                            Real outerRadius, int32_t reversed, ArtRef* art);
  /* Open spiral of quarterTurns quarter-circle arcs (at least 1), one smooth
   * curve each, so quarterTurns + 1 segments. It starts at *start; the
   * first arc is centred on *centre, so its radius is the distance between
   * the two. Each later arc continues the previous one without a kink, with
   * its radius the previous one's times decay / 100 (decay is a percentage:
   * 100 keeps the radius and traces the first circle again, below 100 the
   * spiral winds inwards, above 100 outwards) and its centre on the line
   * from the arc's start to the previous centre. anticlockwise nonzero
   * turns anticlockwise, 0 clockwise. `reversed` does not apply: a spiral
   * always runs from its start. */
  HostError (*NewSpiralShape)(const RealPoint* centre, const RealPoint* start, Real decay,
                              int32_t quarterTurns, int32_t anticlockwise, ArtRef* art);
} ShapeConstructionSuiteV4;

#ifdef __cplusplus
}
#endif

#endif
