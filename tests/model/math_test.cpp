// The Real Math and Real Bezier suites: single-precision arithmetic, points,
// matrices and curves.
#include "suite_fixture.h"

#include "host/model/geometry.h"

#include <cmath>
#include <functional>

namespace corvane::host::testing {
namespace {

constexpr Real kPi = 3.14159265f;

class MathTest : public SuiteTest {};

TEST_F(MathTest, ArithmeticEdgeCases) {
  EXPECT_EQ(math->RealDivide(3, 0), 0.0f);
  EXPECT_EQ(math->RealDivide(3, 4), 0.75f);
  EXPECT_EQ(math->SquareRoot(-4), 0.0f);
  EXPECT_EQ(math->SquareRoot(16), 4.0f);
  EXPECT_FLOAT_EQ(math->DegreesToRadians(180), kPi);
  EXPECT_FLOAT_EQ(math->ArcTangent2(1, 0), kPi / 2);
  EXPECT_FLOAT_EQ(math->Sine(kPi / 2), 1.0f);
  EXPECT_FLOAT_EQ(math->Cosine(0), 1.0f);
  EXPECT_EQ(math->RealAdd(0.5f, 0.25f), 0.75f);
  EXPECT_EQ(math->RealMultiply(1.5f, -2), -3.0f);
}

TEST_F(MathTest, PointOperations) {
  const RealPoint a{4, 6}, b{1, 2};
  RealPoint r{};
  EXPECT_EQ(math->PointAngle(&a, &a), 0.0f);
  const RealPoint up{1, 5};
  EXPECT_FLOAT_EQ(math->PointAngle(&b, &up), kPi / 2);
  EXPECT_FLOAT_EQ(math->PointDistance(&a, &b), 5.0f);
  math->PointAdd(&a, &b, &r);
  EXPECT_TRUE(r.h == 5 && r.v == 8);
  math->PointSubtract(&a, &b, &r);
  EXPECT_TRUE(r.h == 3 && r.v == 4);
  // r = b + t (a - b)
  const std::pair<Real, RealPoint> towards[] = {{0, {1, 2}}, {1, {4, 6}}, {0.25f, {1.75f, 3}},
                                                {2, {7, 10}}};
  for (const auto& [t, expected] : towards) {
    math->PointTowards(&a, &b, t, &r);
    EXPECT_FLOAT_EQ(r.h, expected.h) << t;
    EXPECT_FLOAT_EQ(r.v, expected.v) << t;
  }
}

// A matrix built with the suite, applied to a point.
struct MatrixCase {
  const char* name;
  std::function<void(const RealMathSuiteV1&, RealMatrix&)> build;
  RealPoint in, expected;
};

TEST_F(MathTest, ConcatenatedStepsApplyInOrder) {
  const MatrixCase cases[] = {
      {"identity", [](auto& m, RealMatrix& x) { m.MatrixSetIdentity(&x); }, {3, 4}, {3, 4}},
      {"translate then scale",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetTranslate(&x, 5, 6);
         m.MatrixConcatScale(&x, 2, 3);
       },
       {1, 1}, {12, 21}},
      {"scale then translate",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetIdentity(&x);
         m.MatrixConcatScale(&x, 2, 3);
         m.MatrixConcatTranslate(&x, 5, 6);
       },
       {1, 1}, {7, 9}},
      {"rotate a quarter about (10, 10)",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetTranslate(&x, -10, -10);
         m.MatrixConcatRotate(&x, kPi / 2);
         m.MatrixConcatTranslate(&x, 10, 10);
       },
       {20, 10}, {10, 20}},
      {"scale 0 about (5, 5)",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetTranslate(&x, -5, -5);
         m.MatrixConcatScale(&x, 0, 0);
         m.MatrixConcatTranslate(&x, 5, 5);
       },
       {-30, 80}, {5, 5}},
      {"two quarter turns make a half turn",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetIdentity(&x);
         m.MatrixConcatRotate(&x, kPi / 2);
         m.MatrixConcatRotate(&x, kPi / 2);
       },
       {2, 1}, {-2, -1}},
      {"turn, stretch, turn back",
       [](auto& m, RealMatrix& x) {
         m.MatrixSetTranslate(&x, 1, 0);
         m.MatrixConcatRotate(&x, kPi / 2);
         m.MatrixConcatScale(&x, 2, 3);
         m.MatrixConcatRotate(&x, -kPi / 2);
       },
       {1, 2}, {6, 4}},
  };
  for (const MatrixCase& c : cases) {
    RealMatrix x{9, 9, 9, 9, 9, 9};
    c.build(*math, x);
    const RealPoint p = Apply(x, c.in);
    EXPECT_NEAR(p.h, c.expected.h, 1e-4) << c.name;
    EXPECT_NEAR(p.v, c.expected.v, 1e-4) << c.name;
  }
}

TEST_F(MathTest, SplitBezierJoinsAtTheSplitPoint) {
  RealBezier b{}, first{}, second{};
  const RealPoint p0{0, 0}, p1{0, 10}, p2{10, 10}, p3{10, 0};
  bezier->MakeBezier(&b, &p0, &p1, &p2, &p3);
  bezier->SplitBezier(&b, 0.5f, &first, &second);
  EXPECT_TRUE(first.p0.h == 0 && first.p0.v == 0);
  EXPECT_TRUE(second.p3.h == 10 && second.p3.v == 0);
  EXPECT_FLOAT_EQ(first.p3.h, 5);
  EXPECT_FLOAT_EQ(first.p3.v, 7.5f);
  EXPECT_TRUE(first.p3.h == second.p0.h && first.p3.v == second.p0.v);
  EXPECT_FLOAT_EQ(first.p1.v, 5);
  EXPECT_FLOAT_EQ(second.p2.h, 10);
  // The halves are measured as the whole.
  EXPECT_NEAR(bezier->BezierLength(&first, 0) + bezier->BezierLength(&second, 0),
              bezier->BezierLength(&b, 0), 0.02);
}

TEST_F(MathTest, BezierLengthOfLineAndQuarterCircle) {
  const RealBezier line{{0, 0}, {0.6f, 0.8f}, {2.4f, 3.2f}, {3, 4}};
  EXPECT_NEAR(bezier->BezierLength(&line, 0), 5.0f, 1e-3);
  const Real k = 0.5522848f * 100;
  const RealBezier quarter{{100, 0}, {100, k}, {k, 100}, {0, 100}};
  EXPECT_NEAR(bezier->BezierLength(&quarter, 0), kPi * 50, 0.05);
  EXPECT_NEAR(bezier->BezierLength(&quarter, 0.001f), kPi * 50, 0.05);
}

// A straight stretch (a corner-to-corner segment: controls on the anchors,
// or on the line between them, in order) measures exactly its chord, and a
// split of it stays on it.
TEST_F(MathTest, BezierOfAStraightStretchMeasuresItsChordAndSplitsOnIt) {
  struct Case {
    const char* name;
    RealBezier b;
  };
  const Case cases[] = {
      {"corners", {{0, 0}, {0, 0}, {3, 4}, {3, 4}}},
      {"corners, diagonal", {{1.1f, 2.2f}, {1.1f, 2.2f}, {301.7f, 402.9f}, {301.7f, 402.9f}}},
      {"corners, backwards", {{500, -20}, {500, -20}, {-250.25f, 80.5f}, {-250.25f, 80.5f}}},
      {"thirds", {{0, 0}, {30, 0}, {60, 0}, {90, 0}}},
      {"uneven, in order", {{0, 10}, {0, 12}, {0, 20}, {0, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double dx = double(c.b.p3.h) - c.b.p0.h, dy = double(c.b.p3.v) - c.b.p0.v;
    EXPECT_EQ(bezier->BezierLength(&c.b, 0), static_cast<Real>(std::hypot(dx, dy)));
    for (const Real t : {0.25f, 0.5f, 0.75f}) {
      RealBezier first{}, second{};
      bezier->SplitBezier(&c.b, t, &first, &second);
      const RealPoint& m = first.p3;
      // On the line through the anchors, between them.
      const double cross = (double(m.h) - c.b.p0.h) * dy - (double(m.v) - c.b.p0.v) * dx;
      EXPECT_NEAR(cross, 0.0, 1e-4 * (dx * dx + dy * dy)) << "t " << t;
      const double along = ((double(m.h) - c.b.p0.h) * dx + (double(m.v) - c.b.p0.v) * dy) /
                           (dx * dx + dy * dy);
      EXPECT_GT(along, 0.0) << "t " << t;
      EXPECT_LT(along, 1.0) << "t " << t;
    }
  }
  // Corner to corner, the point at parameter t is 3t^2 - 2t^3 of the way:
  // at 0.25 exactly 0.15625.
  const RealBezier corners{{100, 100}, {100, 100}, {200, 100}, {200, 100}};
  RealBezier first{}, second{};
  bezier->SplitBezier(&corners, 0.25f, &first, &second);
  EXPECT_EQ(first.p3.h, 115.625f);
  EXPECT_EQ(first.p3.v, 100.0f);
}

// Lengths are never negative, whatever the curve: a point, a loop, a cusp,
// controls beyond the anchors, points at the edge of what a real holds.
TEST_F(MathTest, BezierLengthIsNeverNegative) {
  const Real big = 3.0e38f;
  const RealBezier curves[] = {
      {{7, 7}, {7, 7}, {7, 7}, {7, 7}},
      {{0, 0}, {100, 100}, {-100, 100}, {0, 0}},
      {{0, 0}, {100, 0}, {-50, 0}, {50, 0}},
      {{0, 0}, {-40, -40}, {140, 140}, {100, 100}},
      {{-big, 0}, {-big, 0}, {big, 0}, {big, 0}},
      {{-big, -big}, {big, big}, {-big, big}, {big, -big}},
  };
  for (const RealBezier& b : curves) {
    const Real length = bezier->BezierLength(&b, 0);
    EXPECT_FALSE(length < 0) << length;
    EXPECT_FALSE(std::isnan(length));
  }
  EXPECT_EQ(bezier->BezierLength(&curves[0], 0), 0.0f);
  // A curve that doubles back on its line measures the way there and back.
  EXPECT_GT(bezier->BezierLength(&curves[2], 0), 50.0f);
  // Beyond what a real holds the length is infinite, at once.
  EXPECT_EQ(bezier->BezierLength(&curves[4], 0), INFINITY);
  const Real inf = INFINITY;
  const RealBezier infinite{{0, 0}, {inf, 0}, {0, inf}, {10, 10}};
  EXPECT_EQ(bezier->BezierLength(&infinite, 0), INFINITY);
}

}  // namespace
}  // namespace corvane::host::testing
