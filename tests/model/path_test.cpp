// The Path, Path Style and Transform Art suites, and art bounds.
#include "suite_fixture.h"

#include <cmath>
#include <limits>

namespace corvane::host::testing {
namespace {

// Every test starts with p_, a path through (0,0), (10,0) and (10,10) in base_.
class PathTest : public SuiteTest {
 protected:
  void SetUp() override { p_ = addPath(base_, {Seg(0, 0), Seg(10, 0), Seg(10, 10)}); }
  // Reads the count and then every segment. n starts at -1, so a failed count call sizes the
  // vector to 0 instead of wrapping.
  std::vector<PathSegment> segments(Art* a) {
    int16_t n = -1;
    EXPECT_EQ(path->GetSegmentCount(Ref(a), &n), kNoError);
    std::vector<PathSegment> out(size_t(std::max<int16_t>(n, 0)));
    EXPECT_EQ(path->GetSegments(Ref(a), 0, n, out.data()), kNoError);
    return out;
  }
  Art* p_ = nullptr;
};

TEST_F(PathTest, SetSegmentsOverwritesAndAppendsAtTheEnd) {
  PathSegment two[2] = {Seg(20, 20), Seg(30, 30)};
  // On the three-segment p_, index 2 is overwritten with (20,20) and (30,30) goes on as index 3,
  // giving 4 segments with index 1 left at 10.
  ASSERT_EQ(path->SetSegments(Ref(p_), 2, 2, two), kNoError);  // overwrite one, append one
  auto s = segments(p_);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1].p.h, 10.0f);
  EXPECT_EQ(s[2].p.h, 20.0f);
  EXPECT_EQ(s[3].p.h, 30.0f);
  // Starting exactly at the count appends, taking the path from 4 segments to 5.
  ASSERT_EQ(path->SetSegments(Ref(p_), 4, 1, two), kNoError);  // at index = count
  EXPECT_EQ(segments(p_).size(), 5u);
  // Starting at 6 on a 5-segment path would leave a gap, so the call is refused.
  EXPECT_EQ(path->SetSegments(Ref(p_), 6, 1, two), kBadParameterError);  // past the end
  EXPECT_EQ(path->SetSegments(Ref(p_), -1, 1, two), kBadParameterError);
  EXPECT_EQ(path->SetSegments(Ref(p_), 0, 1, nullptr), kBadParameterError);
  // None of the refused calls changed the count.
  EXPECT_EQ(segments(p_).size(), 5u);
}

TEST_F(PathTest, GetSegmentsOutOfRangeIsRefused) {
  PathSegment out[4];
  // Starting at 1 with 3 segments would need index 3 of a 3-segment path, so the read is refused.
  EXPECT_EQ(path->GetSegments(Ref(p_), 1, 3, out), kBadParameterError);
  EXPECT_EQ(path->GetSegments(Ref(p_), -1, 1, out), kBadParameterError);
  // An empty read that starts at the count is accepted.
  EXPECT_EQ(path->GetSegments(Ref(p_), 3, 0, out), kNoError);
  // Reads indices 1 and 2 into out[0] and out[1]; out[1] is the point (10,10).
  EXPECT_EQ(path->GetSegments(Ref(p_), 1, 2, out), kNoError);
  EXPECT_EQ(out[1].p.v, 10.0f);
}

TEST_F(PathTest, SetSegmentCountRepeatsTheLastSegmentOrCuts) {
  // Growing from 3 to 5 fills the new slots with copies of the last segment, (10,10).
  ASSERT_EQ(path->SetSegmentCount(Ref(p_), 5), kNoError);
  auto s = segments(p_);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[4].p.h, 10.0f);
  EXPECT_EQ(s[4].p.v, 10.0f);
  ASSERT_EQ(path->SetSegmentCount(Ref(p_), 1), kNoError);
  EXPECT_EQ(segments(p_).size(), 1u);
  EXPECT_EQ(path->SetSegmentCount(Ref(p_), -1), kBadParameterError);

  ArtRef empty = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &empty), kNoError);
  // Growing a path that has no segments gives new segments at h 0.
  ASSERT_EQ(path->SetSegmentCount(empty, 2), kNoError);
  s = segments(ArtOf(empty));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].p.h, 0.0f);
}

TEST_F(PathTest, PathsHoldAtMostTheSegmentLimit) {
  ASSERT_EQ(path->SetSegmentCount(Ref(p_), kMaxSegments), kNoError);
  PathSegment s = Seg(1, 1);
  // Index kMaxSegments would append one past the limit; overwriting at kMaxSegments - 1 keeps the
  // size at the limit.
  EXPECT_EQ(path->SetSegments(Ref(p_), kMaxSegments, 1, &s), kTooManySegmentsError);
  EXPECT_EQ(path->SetSegments(Ref(p_), kMaxSegments - 1, 1, &s), kNoError);
  EXPECT_EQ(p_->segments.size(), size_t(kMaxSegments));
}

// Infinite or undefined numbers have no place in the document: an edit that
// would store one is refused whole and changes nothing.
TEST_F(PathTest, EditsThatWouldStoreNonFiniteNumbersAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<PathSegment> before = p_->segments;
  PathSegment bad[2] = {Seg(1, 1), Seg(2, 2)};
  bad[1].in.v = std::nanf("");
  // Only the second segment is bad, yet the first is not written either: the call is refused as a
  // whole.
  EXPECT_EQ(path->SetSegments(Ref(p_), 0, 2, bad), kBadParameterError);

  RealMatrix huge{3e38f, 0, 0, 3e38f, 0, 0};  // 10 x 3e38 overflows
  EXPECT_EQ(transform->TransformArt(Ref(p_), &huge, 1, 15), kBadParameterError);
  EXPECT_EQ(p_->segments.size(), before.size());
  // p_ keeps its length and its anchors after both refusals.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(p_->segments[i].p.h, before[i].p.h);

  PathStyle st{};
  ASSERT_EQ(style->GetPathStyle(Ref(p_), &st), kNoError);
  // Kept so the check at the end can show that neither refused call changed the stroke width.
  const float width = st.strokeWidth;
  st.strokeWidth = inf;
  EXPECT_EQ(style->SetPathStyle(Ref(p_), &st), kBadParameterError);
  RealMatrix identity{1, 0, 0, 1, 0, 0};
  // The matrix is the identity, yet a non-finite line scale is still refused.
  EXPECT_EQ(transform->TransformArt(Ref(p_), &identity, inf, 16), kBadParameterError);
  EXPECT_EQ(p_->style().strokeWidth, width);
}

TEST_F(PathTest, PathOperationsNeedAPath) {
  Art* group = addContainer(base_, ArtType::Group, {});
  int16_t n = 0;
  Real length = 0;
  // A group is not a path, so the path and style calls on it are all refused.
  EXPECT_EQ(path->GetSegmentCount(Ref(group), &n), kBadParameterError);
  EXPECT_EQ(path->SetPathClosed(Ref(group), 1), kBadParameterError);
  EXPECT_EQ(path->GetPathLength(Ref(group), &length, 0), kBadParameterError);
  PathStyle st{};
  EXPECT_EQ(style->GetPathStyle(Ref(group), &st), kBadParameterError);
  EXPECT_EQ(style->SetPathStyle(Ref(group), &st), kBadParameterError);
}

TEST_F(PathTest, ClosedAndGuideFlags) {
  // 7 is nonzero and closes the path as 1 would.
  ASSERT_EQ(path->SetPathClosed(Ref(p_), 7), kNoError);
  ASSERT_EQ(path->SetPathGuide(Ref(p_), 1), kNoError);
  EXPECT_TRUE(p_->closed);
  EXPECT_TRUE(p_->guide);
  Real open = 0, closed = 0;
  ASSERT_EQ(path->SetPathClosed(Ref(p_), 0), kNoError);
  ASSERT_EQ(path->GetPathLength(Ref(p_), &open, 0), kNoError);
  ASSERT_EQ(path->SetPathClosed(Ref(p_), 1), kNoError);
  ASSERT_EQ(path->GetPathLength(Ref(p_), &closed, 0), kNoError);
  // Open: (0,0) to (10,0) to (10,10) is 10 + 10 = 20. Closing adds the way back to (0,0),
  // sqrt(200) ≈ 14.14.
  EXPECT_NEAR(open, 20.0f, 1e-4);
  EXPECT_NEAR(closed, 20.0f + std::sqrt(200.0f), 1e-3);
}

TEST_F(PathTest, CompoundStyleIsItsMembersStyle) {
  Art* m1 = addPath(base_, {Seg(0, 0)});
  Art* m2 = addPath(base_, {Seg(0, 0)});
  m1->editStyle()->strokeWidth = 3;
  m2->editStyle()->strokeWidth = 4;
  Art* compound = addContainer(base_, ArtType::Compound, {m1, m2});
  compound->editStyle()->strokeWidth = 5;
  PathStyle st{};
  // The compound reports its first member's width, 3, not its own 5 or m2's 4.
  ASSERT_EQ(style->GetPathStyle(Ref(compound), &st), kNoError);
  EXPECT_EQ(st.strokeWidth, 3.0f);
  st.strokeWidth = 8;
  st.fill.kind = kThreeColour;
  st.fill.data.three.red = 0.5f;
  // Setting the compound's style writes the new width and fill to every member.
  ASSERT_EQ(style->SetPathStyle(Ref(compound), &st), kNoError);
  for (Art* m : {m1, m2}) {
    EXPECT_EQ(m->style().strokeWidth, 8.0f);
    EXPECT_EQ(m->style().fill.data.three.red, 0.5f);
  }
  Art* emptyCompound = addContainer(base_, ArtType::Compound, {});
  emptyCompound->editStyle()->strokeWidth = 6;
  // With no members, the compound's own width, 6, is reported.
  ASSERT_EQ(style->GetPathStyle(Ref(emptyCompound), &st), kNoError);
  EXPECT_EQ(st.strokeWidth, 6.0f);
}

// --- bounds ----------------------------------------------------------------

TEST_F(PathTest, BoundsFollowTheCurveNotItsControls) {
  // A hump from (0,0) to (10,0) with both controls at height 10 peaks at 7.5.
  Art* hump = addPath(base_, {PathSegment{{0, 0}, {0, 0}, {0, 10}, 0},
                              PathSegment{{10, 0}, {10, 10}, {10, 0}, 0}});
  RealRect r{};
  // The curve runs (0,0), (0,10), (10,10), (10,0). At t = 0.5 its height is 3·0.25·0.5·10 +
  // 3·0.5·0.25·10 = 7.5, and top is the larger vertical value.
  ASSERT_EQ(art->GetArtBounds(Ref(hump), &r), kNoError);
  EXPECT_FLOAT_EQ(r.left, 0);
  EXPECT_FLOAT_EQ(r.right, 10);
  EXPECT_FLOAT_EQ(r.bottom, 0);
  EXPECT_FLOAT_EQ(r.top, 7.5f);
}

TEST_F(PathTest, BoundsOfEmptyAndCompoundArt) {
  // Starts at ones, so the zeros checked below prove the bounds were written.
  RealRect r{1, 1, 1, 1};
  ArtRef empty = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &empty), kNoError);
  ASSERT_EQ(art->GetArtBounds(empty, &r), kNoError);
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
  Art* emptyGroup = addContainer(base_, ArtType::Group, {ArtOf(empty)});
  ASSERT_EQ(art->GetArtBounds(Ref(emptyGroup), &r), kNoError);
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);

  Art* a = addPath(base_, {Seg(-5, 2), Seg(1, 3)});
  Art* b = addPath(base_, {Seg(4, -7)});
  Art* compound = addContainer(base_, ArtType::Compound, {a, b, addPath(base_, {})});
  // Across (-5,2), (1,3) and (4,-7), horizontal runs from -5 to 4 and vertical from -7 to 3.
  ASSERT_EQ(art->GetArtBounds(Ref(compound), &r), kNoError);
  EXPECT_EQ(r.left, -5.0f);
  EXPECT_EQ(r.top, 3.0f);
  EXPECT_EQ(r.right, 4.0f);
  EXPECT_EQ(r.bottom, -7.0f);
}

// --- TransformArt ------------------------------------------------------------

struct TransformCase {
  const char* name;
  RealMatrix m;
  RealPoint in, expected;
};

TEST_F(PathTest, TransformMapsAnchorsAndControls) {
  const Real r90 = 3.14159265f / 2;
  // Matrices are read as {a, b, c, d, tx, ty}, mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty);
  // translate takes (3,4) to (8,2).
  const TransformCase cases[] = {
      {"identity", {1, 0, 0, 1, 0, 0}, {3, 4}, {3, 4}},
      {"translate", {1, 0, 0, 1, 5, -2}, {3, 4}, {8, 2}},
      {"scale 0", {0, 0, 0, 0, 7, 7}, {3, 4}, {7, 7}},
      {"anticlockwise quarter", {std::cos(r90), std::sin(r90), -std::sin(r90), std::cos(r90), 0, 0},
       {1, 0}, {0, 1}},
  };
  for (const TransformCase& c : cases) {
    // The anchor and both controls start at c.in, so each of the three must arrive at expected.
    Art* a = addPath(base_, {PathSegment{c.in, c.in, c.in, 1}});
    ASSERT_EQ(transform->TransformArt(Ref(a), &c.m, 1, 15), kNoError) << c.name;
    for (RealPoint p : {a->segments[0].p, a->segments[0].in, a->segments[0].out}) {
      EXPECT_NEAR(p.h, c.expected.h, 1e-5) << c.name;
      EXPECT_NEAR(p.v, c.expected.v, 1e-5) << c.name;
    }
  }
}

TEST_F(PathTest, LineScaleAppliesOnlyWithItsFlag) {
  Art* member = addPath(base_, {Seg(1, 1)});
  Art* group = addContainer(base_, ArtType::Group, {member});
  const RealMatrix scale2{2, 0, 0, 2, 0, 0};
  // Without kTransformScaleLines, the line scale of 2 is ignored: the member's point doubles from
  // 1 to 2 but its stroke width stays 1.
  ASSERT_EQ(transform->TransformArt(Ref(group), &scale2, 2, 15), kNoError);
  EXPECT_EQ(member->style().strokeWidth, 1.0f);
  EXPECT_EQ(member->segments[0].p.h, 2.0f);
  // With the flag, the width doubles from 1 to 2 and the point from 2 to 4; transforming the group
  // reaches its member.
  ASSERT_EQ(transform->TransformArt(Ref(group), &scale2, 2, 15 | kTransformScaleLines), kNoError);
  EXPECT_EQ(member->style().strokeWidth, 2.0f);
  EXPECT_EQ(member->segments[0].p.h, 4.0f);
  EXPECT_EQ(transform->TransformArt(Ref(group), nullptr, 1, 15), kBadParameterError);
}

}  // namespace
}  // namespace corvane::host::testing
