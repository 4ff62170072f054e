// The Shape Construction suite.
#include "suite_fixture.h"

#include <cmath>
#include <functional>

namespace corvane::host::testing {
namespace {

class ShapesTest : public SuiteTest {
 protected:
  RealRect bounds(ArtRef a) {
    RealRect r{};
    EXPECT_EQ(art->GetArtBounds(a, &r), kNoError);
    return r;
  }
  static void ExpectAt(const RealPoint& p, Real h, Real v, const char* what) {
    EXPECT_NEAR(p.h, h, 1e-4) << what;
    EXPECT_NEAR(p.v, v, 1e-4) << what;
  }
};

TEST_F(ShapesTest, RectangleRunsClockwiseFromTopLeft) {
  ArtRef r = nullptr;
  ASSERT_EQ(shapes->NewRectanglePath(10, 1, 2, 5, 0, &r), kNoError);
  const Art& a = *ArtOf(r);
  ASSERT_EQ(a.segments.size(), 4u);
  EXPECT_TRUE(a.closed);
  ExpectAt(a.segments[0].p, 1, 10, "top-left");
  ExpectAt(a.segments[1].p, 5, 10, "top-right");
  ExpectAt(a.segments[2].p, 5, 2, "bottom-right");
  ExpectAt(a.segments[3].p, 1, 2, "bottom-left");
  for (const PathSegment& s : a.segments) {
    EXPECT_TRUE(s.corner);
    ExpectAt(s.in, s.p.h, s.p.v, "in on anchor");
    ExpectAt(s.out, s.p.h, s.p.v, "out on anchor");
  }
  ArtRef rev = nullptr;
  ASSERT_EQ(shapes->NewRectangleShape(3, 6, 8, 4, 1, &rev), kNoError);
  const Art& b = *ArtOf(rev);
  for (size_t i = 0; i < 4; ++i) ExpectAt(b.segments[i].p, a.segments[3 - i].p.h, a.segments[3 - i].p.v, "reversed");
}

// Callers pass the edges in either order (the lower edge as `top`, the right
// edge first, a negative height or width): every order gives the same
// rectangle, clockwise from its top-left corner.
TEST_F(ShapesTest, RectangleEdgesInEitherOrderGiveTheSameRectangle) {
  struct Edges {
    const char* name;
    Real top, left, bottom, right;
  };
  const Edges orders[] = {
      {"top above bottom", 10, 1, 2, 5},
      {"top below bottom", 2, 1, 10, 5},
      {"right before left", 10, 5, 2, 1},
      {"both swapped", 2, 5, 10, 1},
  };
  for (const Edges& e : orders) {
    SCOPED_TRACE(e.name);
    for (int32_t reversed : {0, 1}) {
      ArtRef r = nullptr;
      ASSERT_EQ(shapes->NewRectanglePath(e.top, e.left, e.bottom, e.right, reversed, &r), kNoError);
      const Art& a = *ArtOf(r);
      ASSERT_EQ(a.segments.size(), 4u);
      const RealPoint expected[4] = {{1, 10}, {5, 10}, {5, 2}, {1, 2}};
      for (size_t i = 0; i < 4; ++i) {
        const RealPoint& corner = expected[reversed ? 3 - i : i];
        ExpectAt(a.segments[i].p, corner.h, corner.v, "corner");
      }
    }
  }
  // A shape of negative height and width is the rectangle of their sizes.
  ArtRef negative = nullptr, positive = nullptr;
  ASSERT_EQ(shapes->NewRectangleShape(3, 6, -8, -4, 0, &negative), kNoError);
  ASSERT_EQ(shapes->NewRectangleShape(3, 6, 8, 4, 0, &positive), kNoError);
  for (size_t i = 0; i < 4; ++i) {
    ExpectAt(ArtOf(negative)->segments[i].p, ArtOf(positive)->segments[i].p.h,
             ArtOf(positive)->segments[i].p.v, "negative sizes");
  }
}

TEST_F(ShapesTest, CircleAIsInscribedAndCircleBCircumscribed) {
  ArtRef a = nullptr, b = nullptr;
  ASSERT_EQ(shapes->NewCircleShapeA(10, 20, 40, 60, 0, &a), kNoError);
  ASSERT_EQ(shapes->NewCircleShapeB(10, 20, 40, 60, 0, &b), kNoError);
  const RealRect ra = bounds(a), rb = bounds(b);
  EXPECT_NEAR(ra.left, -20, 1e-3);
  EXPECT_NEAR(ra.right, 40, 1e-3);
  EXPECT_NEAR(ra.top, 40, 1e-3);
  EXPECT_NEAR(ra.bottom, 0, 1e-3);
  const Real s = std::sqrt(2.0f);
  EXPECT_NEAR(rb.left, 10 - 30 * s, 1e-3);
  EXPECT_NEAR(rb.top, 20 + 20 * s, 1e-3);
  // The rectangle's corner lies on circle B: (30/rx)^2 + (20/ry)^2 = 1.
  const Art& ellipse = *ArtOf(b);
  ASSERT_EQ(ellipse.segments.size(), 4u);
  ExpectAt(ellipse.segments[0].p, 10, 20 + 20 * s, "B starts at the top");
  EXPECT_NEAR(ellipse.segments[0].out.h - 10, 0.5522848f * 30 * s, 1e-3);
}

TEST_F(ShapesTest, PolygonAndStarStartStraightUp) {
  ArtRef square = nullptr, star = nullptr;
  ASSERT_EQ(shapes->NewPolygonShape(4, 1, 1, 10, 0, &square), kNoError);
  const Art& sq = *ArtOf(square);
  ASSERT_EQ(sq.segments.size(), 4u);
  ExpectAt(sq.segments[0].p, 1, 11, "up");
  ExpectAt(sq.segments[1].p, 11, 1, "right");
  ExpectAt(sq.segments[2].p, 1, -9, "down");
  ExpectAt(sq.segments[3].p, -9, 1, "left");

  // Two sides: a closed straight line through the centre, top then bottom.
  ArtRef line = nullptr;
  ASSERT_EQ(shapes->NewPolygonShape(2, 1, 1, 10, 0, &line), kNoError);
  const Art& ln = *ArtOf(line);
  ASSERT_EQ(ln.segments.size(), 2u);
  ExpectAt(ln.segments[0].p, 1, 11, "top");
  ExpectAt(ln.segments[1].p, 1, -9, "bottom");
  EXPECT_TRUE(ln.closed);

  ASSERT_EQ(shapes->NewStarShape(3, 0, 0, 5, 10, 0, &star), kNoError);
  const Art& st = *ArtOf(star);
  ASSERT_EQ(st.segments.size(), 6u);
  ExpectAt(st.segments[0].p, 0, 10, "first tip");
  // First inner vertex halfway (60 degrees clockwise) to the second tip.
  ExpectAt(st.segments[1].p, 5 * std::sin(3.14159265f / 3), 5 * std::cos(3.14159265f / 3), "inner");
  ExpectAt(st.segments[3].p, 0, -5, "inner opposite the first tip");
  EXPECT_TRUE(st.closed);
}

TEST_F(ShapesTest, VertexCountsAreChecked) {
  ArtRef a = nullptr;
  EXPECT_EQ(shapes->NewPolygonShape(1, 0, 0, 10, 0, &a), kBadParameterError);
  EXPECT_EQ(shapes->NewStarShape(1, 0, 0, 5, 10, 0, &a), kBadParameterError);
  EXPECT_EQ(shapes->NewPolygonShape(kMaxSegments + 1, 0, 0, 10, 0, &a), kTooManySegmentsError);
  EXPECT_EQ(shapes->NewStarShape(20000, 0, 0, 5, 10, 0, &a), kTooManySegmentsError);
  const RealPoint c{0, 0}, s{1, 0};
  EXPECT_EQ(shapes->NewSpiralShape(&c, &s, 0.9f, 0, 1, &a), kBadParameterError);
  EXPECT_EQ(shapes->NewSpiralShape(nullptr, &s, 0.9f, 4, 1, &a), kBadParameterError);
  EXPECT_EQ(shapes->NewSpiralShape(&c, &s, 0.9f, kMaxSegments, 1, &a), kTooManySegmentsError);
  EXPECT_EQ(a, nullptr);
  EXPECT_TRUE(base_->art.empty());
}

TEST_F(ShapesTest, SpiralArcsShrinkByDecay) {
  ArtRef a = nullptr;
  const RealPoint centre{0, 0}, start{10, 0};
  ASSERT_EQ(shapes->NewSpiralShape(&centre, &start, 50, 3, 1, &a), kNoError);
  const Art& sp = *ArtOf(a);
  EXPECT_FALSE(sp.closed);
  ASSERT_EQ(sp.segments.size(), 4u);
  ExpectAt(sp.segments[0].p, 10, 0, "start");
  ExpectAt(sp.segments[1].p, 0, 10, "after a quarter turn anticlockwise");
  // Second arc: radius 5 about (0, 5).
  ExpectAt(sp.segments[2].p, -5, 5, "second arc end");
  // Third arc: radius 2.5 about (-2.5, 5).
  ExpectAt(sp.segments[3].p, -2.5f, 2.5f, "third arc end");
  ExpectAt(sp.segments[0].out, 10, 5.522848f, "first control along the tangent");

  ASSERT_EQ(shapes->NewSpiralShape(&centre, &start, 100, 1, 0, &a), kNoError);
  ExpectAt(ArtOf(a)->segments[1].p, 0, -10, "clockwise");
}

// Decay is a percentage of the previous arc's radius: 100 keeps it, so the
// spiral retraces its first circle; 200 doubles each arc. A spiral of the
// sizes a dialog offers (20 quarter turns, first radius about 70 points)
// stays on the page at 100 percent instead of growing a hundredfold per arc.
TEST_F(ShapesTest, SpiralDecayIsAPercentageOfThePreviousRadius) {
  const RealPoint centre{0, 0}, start{0, -8};
  struct Case {
    Real decay;
    Real radii[4];  // of the arcs 1 to 4
  };
  const Case cases[] = {
      {100, {8, 8, 8, 8}},
      {200, {8, 16, 32, 64}},
      {25, {8, 2, 0.5f, 0.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decay);
    ArtRef a = nullptr;
    ASSERT_EQ(shapes->NewSpiralShape(&centre, &start, c.decay, 4, 0, &a), kNoError);
    const Art& sp = *ArtOf(a);
    ASSERT_EQ(sp.segments.size(), 5u);
    // Each arc turns a quarter clockwise, so the chord of arc k joins two
    // anchors sqrt(2) radii apart.
    for (size_t k = 0; k < 4; ++k) {
      const double dh = sp.segments[k + 1].p.h - sp.segments[k].p.h;
      const double dv = sp.segments[k + 1].p.v - sp.segments[k].p.v;
      EXPECT_NEAR(std::hypot(dh, dv), c.radii[k] * std::sqrt(2.0), 1e-3) << "arc " << k + 1;
    }
  }
  // At 100 percent the arcs lie on the first circle: from (0, -8) clockwise
  // through (-8, 0), (0, 8), (8, 0) and back.
  ArtRef circle = nullptr;
  ASSERT_EQ(shapes->NewSpiralShape(&centre, &start, 100, 4, 0, &circle), kNoError);
  ExpectAt(ArtOf(circle)->segments[1].p, -8, 0, "a quarter clockwise");
  ExpectAt(ArtOf(circle)->segments[2].p, 0, 8, "half");
  ExpectAt(ArtOf(circle)->segments[4].p, 0, -8, "round again");

  ArtRef wide = nullptr;
  const RealPoint offset{50, 50}, origin{0, 0};
  ASSERT_EQ(shapes->NewSpiralShape(&offset, &origin, 100, 20, 1, &wide), kNoError);
  const RealRect r = bounds(wide);
  const double radius = 50 * std::sqrt(2.0);
  EXPECT_NEAR(r.left, 50 - radius, 2e-2);
  EXPECT_NEAR(r.right, 50 + radius, 2e-2);
  EXPECT_NEAR(r.top, 50 + radius, 2e-2);
  EXPECT_NEAR(r.bottom, 50 - radius, 2e-2);
}

// Twice the signed area enclosed by the anchors (shoelace): negative for a
// clockwise run with y growing upwards.
double SignedArea(const Art& a) {
  double sum = 0;
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const RealPoint& p = a.segments[i].p;
    const RealPoint& q = a.segments[(i + 1) % a.segments.size()].p;
    sum += double(p.h) * q.v - double(q.h) * p.v;
  }
  return sum;
}

// Every closed constructor starts where its contract says and runs
// clockwise; `reversed` traces the same outline anticlockwise, segment by
// segment backwards with the controls swapped.
TEST_F(ShapesTest, EveryClosedShapeStartsWhereDocumentedAndRunsClockwise) {
  using Make = std::function<HostError(int32_t reversed, ArtRef*)>;
  struct Case {
    const char* name;
    Make make;
    RealPoint start;
    size_t segments;
  };
  const double s2 = std::sqrt(2.0);
  const Case cases[] = {
      {"NewRectanglePath", [&](int32_t r, ArtRef* a) { return shapes->NewRectanglePath(30, 10, 20, 50, r, a); },
       {10, 30}, 4},
      {"NewRectangleShape", [&](int32_t r, ArtRef* a) { return shapes->NewRectangleShape(100, 200, 40, 60, r, a); },
       {70, 220}, 4},
      {"NewRoundedRectangleShape",
       [&](int32_t r, ArtRef* a) { return shapes->NewRoundedRectangleShape(100, 200, 40, 60, 5, 5, r, a); },
       {75, 220}, 8},
      {"NewCircleShapeA", [&](int32_t r, ArtRef* a) { return shapes->NewCircleShapeA(100, 200, 40, 60, r, a); },
       {100, 220}, 4},
      {"NewCircleShapeB", [&](int32_t r, ArtRef* a) { return shapes->NewCircleShapeB(100, 200, 40, 60, r, a); },
       {100, static_cast<Real>(200 + 20 * s2)}, 4},
      {"NewPolygonShape", [&](int32_t r, ArtRef* a) { return shapes->NewPolygonShape(5, 100, 200, 30, r, a); },
       {100, 230}, 5},
      {"NewStarShape", [&](int32_t r, ArtRef* a) { return shapes->NewStarShape(6, 100, 200, 10, 30, r, a); },
       {100, 230}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtRef plain = nullptr, reversed = nullptr;
    ASSERT_EQ(c.make(0, &plain), kNoError);
    ASSERT_EQ(c.make(1, &reversed), kNoError);
    const Art& p = *ArtOf(plain);
    const Art& r = *ArtOf(reversed);
    EXPECT_TRUE(p.closed);
    EXPECT_TRUE(r.closed);
    ASSERT_EQ(p.segments.size(), c.segments);
    ASSERT_EQ(r.segments.size(), c.segments);
    ExpectAt(p.segments[0].p, c.start.h, c.start.v, "start");
    EXPECT_LT(SignedArea(p), 0) << "clockwise";
    EXPECT_GT(SignedArea(r), 0) << "reversed runs anticlockwise";
    EXPECT_NEAR(SignedArea(r), -SignedArea(p), 1e-2);
    for (size_t i = 0; i < c.segments; ++i) {
      const PathSegment& a = p.segments[i];
      const PathSegment& b = r.segments[c.segments - 1 - i];
      ExpectAt(b.p, a.p.h, a.p.v, "same anchor backwards");
      ExpectAt(b.in, a.out.h, a.out.v, "in control is the plain out control");
      ExpectAt(b.out, a.in.h, a.in.v, "out control is the plain in control");
    }
  }
}

TEST_F(ShapesTest, RoundedRectangleKeepsItsBoundsAndNewShapesAreUnselected) {
  doc_.newArtStyle.strokeWidth = 3;
  ArtRef a = nullptr;
  ASSERT_EQ(shapes->NewRoundedRectangleShape(0, 0, 20, 40, 5, 50, 0, &a), kNoError);
  const Art& rr = *ArtOf(a);
  ASSERT_EQ(rr.segments.size(), 8u);
  const RealRect r = bounds(a);
  EXPECT_NEAR(r.left, -20, 1e-3);
  EXPECT_NEAR(r.right, 20, 1e-3);
  EXPECT_NEAR(r.top, 10, 1e-3);
  EXPECT_NEAR(r.bottom, -10, 1e-3);
  ExpectAt(rr.segments[0].p, -15, 10, "left end of the top side");
  ExpectAt(rr.segments[2].p, 20, 0, "vertical radius capped at half the height");
  EXPECT_FALSE(rr.selected);
  EXPECT_EQ(rr.style().strokeWidth, 3.0f);
  EXPECT_EQ(base_->art.back(), &rr);
}

}  // namespace
}  // namespace corvane::host::testing
