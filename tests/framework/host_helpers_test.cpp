// The framework's host helpers called directly over a real host document:
// the scoped selection list, the compound-member and segment walks, titled
// layers, selection bounds, turning and scaling about a point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/host.h"
#include "host/memory.h"
#include "support/hosted.h"

namespace corvane::testing {
namespace {

// These are the suites the helpers call: memory for the selection list handle, matching art for
// the query, and art, path, layer, transform and math for the walks and transforms.
class HostHelpers : public HostedFramework {
 protected:
  void SetUp() override {
    Obtain(kMdMemorySuite, kMdMemorySuiteVersion, &sMemory);
    Obtain(kMatchingArtSuite, kMatchingArtSuiteVersion, &sMatching);
    Obtain(kArtSuite, kArtSuiteVersion, &sArt);
    Obtain(kPathSuite, kPathSuiteVersion, &sPath);
    Obtain(kLayerSuite, kLayerSuiteVersion, &sLayer);
    Obtain(kTransformArtSuite, kTransformArtSuiteVersion, &sTransform);
    Obtain(kRealMathSuite, kRealMathSuiteVersion, &sMath);
  }

  // In this host, an ArtRef is a host::Art pointer, so tests cast it back to read and edit the
  // model directly.
  host::Art* Path(ArtRef ref) { return reinterpret_cast<host::Art*>(ref); }

  // The new path's segments are overwritten in the model as four corners, anticlockwise from
  // (left, bottom). Each corner's in and out handles sit on the point, so every edge is straight.
  // The selected flag is also set directly, without the host.
  ArtRef AddSquare(float left, float bottom, float side, bool selected = true) {
    ArtRef ref = AddPath(Grey(0), Grey(0), 1);
    host::Art* art = Path(ref);
    art->segments.resize(4);
    const RealPoint corners[4] = {
        {left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
    for (int i = 0; i < 4; ++i) {
      art->segments[i].p = art->segments[i].in = art->segments[i].out = corners[i];
      art->segments[i].corner = 1;
    }
    art->selected = selected;
    return ref;
  }

  // A selected compound path of two selected members on the layer.
  host::Art* AddCompound() {
    // Each member starts as a square on the layer. pop_back then takes it off the layer's
    // top-level list, so it exists only as a compound member. relink runs after all these direct
    // edits to parent, members and layer.
    host::Art* compound = doc_.createArt(host::ArtType::Compound);
    for (int i = 0; i < 2; ++i) {
      host::Art* member = Path(AddSquare(10.0f * i, 0, 5));
      layer_->art.pop_back();
      member->parent = compound;
      compound->editMembers().push_back(member);
    }
    compound->selected = true;
    compound->layer = layer_;
    layer_->art.push_back(compound);
    doc_.relink();
    return compound;
  }

  // This local Grey builds the colour by hand and hides the support helper inside the fixture.
  static Colour Grey(Real g) {
    Colour c{};
    c.kind = kGreyColour;
    c.data.grey = g;
    return c;
  }
};

const int16_t kPathTypes[] = {kPathArt};
const int16_t kPathsAndCompounds[] = {kCompoundPathArt, kPathArt};

// LiveMemHandles counts open memory handles. A fetch holds exactly one. A second fetch frees the
// first list, so the count stays at live + 1, and leaving the scope brings it back to live. Only
// two of the three squares are selected.
TEST_F(HostHelpers, ASelectionListIsDisposedOfOnceWhateverWayTheScopeEnds) {
  AddSquare(0, 0, 10);
  AddSquare(20, 0, 10, false);
  AddSquare(40, 0, 10);
  const size_t live = host::LiveMemHandles();
  {
    SelectedArt selection;
    EXPECT_EQ(selection.Count(), 0);
    ASSERT_EQ(selection.Fetch(kPathTypes, 1), kNoError);
    EXPECT_EQ(selection.Count(), 2);
    EXPECT_EQ(host::LiveMemHandles(), live + 1);
    // A second fetch replaces the list; the first one goes at once.
    ASSERT_EQ(selection.Fetch(kPathTypes, 1), kNoError);
    EXPECT_EQ(host::LiveMemHandles(), live + 1);
    const ArtSelection view = selection.View();
    ASSERT_EQ(view.count, 2);
    // The view follows document order: the first and third squares, with left edges 0 and 40.
    EXPECT_EQ(Path(view.arts[0])->segments[0].p.h, 0.0f);
    EXPECT_EQ(Path(view.arts[1])->segments[0].p.h, 40.0f);
  }
  EXPECT_EQ(host::LiveMemHandles(), live);

  // A failed query leaves nothing to dispose of.
  session_.failures.failOperation("GetMatchingArt", kLockedLayerError);
  {
    SelectedArt selection;
    EXPECT_EQ(selection.Fetch(kPathTypes, 1), kLockedLayerError);
    EXPECT_EQ(selection.Count(), 0);
  }
  EXPECT_EQ(host::LiveMemHandles(), live);
}

TEST_F(HostHelpers, ForEachPathVisitsTheMembersOfACompoundInOrderOrTheArtItself) {
  host::Art* compound = AddCompound();
  ArtRef lone = AddSquare(100, 0, 5);
  std::vector<ArtRef> visited;
  auto record = [&](ArtRef art) {
    visited.push_back(art);
    return kNoError;
  };
  // The compound is entered and its members are visited in order. The lone path matches the
  // kPathArt filter and is visited itself.
  ASSERT_EQ(ForEachPath(reinterpret_cast<ArtRef>(compound), record), kNoError);
  ASSERT_EQ(ForEachPath(lone, kPathArt, record), kNoError);
  ASSERT_EQ(visited.size(), 3u);
  EXPECT_EQ(Path(visited[0]), compound->members()[0]);
  EXPECT_EQ(Path(visited[1]), compound->members()[1]);
  EXPECT_EQ(visited[2], lone);

  // The first error ends the walk and is passed up unchanged.
  visited.clear();
  // The callback fails on the first member, so exactly one visit is recorded.
  EXPECT_EQ(ForEachPath(reinterpret_cast<ArtRef>(compound),
                        [&](ArtRef art) {
                          visited.push_back(art);
                          return kTooManySegmentsError;
                        }),
            kTooManySegmentsError);
  EXPECT_EQ(visited.size(), 1u);
}

TEST_F(HostHelpers, SegmentWalksReadEverySegmentAndWriteBackOnlyWhenChanging) {
  ArtRef square = AddSquare(0, 0, 10);
  std::vector<int16_t> indices;
  ASSERT_EQ(ForEachSegment(square,
                           [&](int16_t i, const PathSegment& s) {
                             indices.push_back(i);
                             EXPECT_EQ(s.p.h, Path(square)->segments[i].p.h);
                             return kNoError;
                           }),
            kNoError);
  EXPECT_EQ(indices, (std::vector<int16_t>{0, 1, 2, 3}));

  // The changes are written back, so every point rises by 5 from its bottom of 0 or top of 10.
  ASSERT_EQ(ChangeEachSegment(square,
                              [](int16_t, PathSegment* s) {
                                s->p.v += 5;
                                return kNoError;
                              }),
            kNoError);
  for (const PathSegment& s : Path(square)->segments) EXPECT_GE(s.p.v, 5.0f);

  // A write the host refuses ends the walk with its error; the segments
  // before it keep their change.
  ASSERT_EQ(ChangeEachSegment(square,
                              [](int16_t i, PathSegment* s) {
                                s->p.h = i == 2 ? INFINITY : s->p.h + 1;
                                return kNoError;
                              }),
            kBadParameterError);
  EXPECT_EQ(Path(square)->segments[0].p.h, 1.0f);
  EXPECT_EQ(Path(square)->segments[1].p.h, 11.0f);
  EXPECT_EQ(Path(square)->segments[2].p.h, 10.0f);
  EXPECT_EQ(Path(square)->segments[3].p.h, 0.0f);
}

TEST_F(HostHelpers, NewTitledLayerGoesAboveAllAndIsMadeCurrentOnlyWhenAsked) {
  LayerRef made = nullptr;
  // With a second argument of 0 the current layer stays put, and with 1 the new layer becomes
  // current. Each new layer goes on top, and titles keep their spaces exactly.
  ASSERT_EQ(NewTitledLayer(" Hubtug ", 0, &made), kNoError);
  ASSERT_EQ(NewTitledLayer(" Tierspin", 1), kNoError);
  ASSERT_EQ(doc_.layers.size(), 3u);
  EXPECT_EQ(doc_.layers[1]->title, " Hubtug ");
  EXPECT_EQ(reinterpret_cast<host::Layer*>(made), doc_.layers[1]);
  EXPECT_EQ(doc_.layers[2]->title, " Tierspin");
  EXPECT_EQ(doc_.currentLayer(), doc_.layers[2]);

  session_.failures.failOperation("SetLayerTitle", kLockedLayerError);
  EXPECT_EQ(NewTitledLayer(" Sagline", 0), kLockedLayerError);
}

TEST_F(HostHelpers, SelectionBoundsCoverEveryEntryAndSkipDroppedOnes) {
  ArtRef a = AddSquare(0, 0, 10);
  ArtRef b = AddSquare(30, -20, 5);
  ArtRef list[] = {a, nullptr, b};
  RealRect bounds{};
  // The bounds are the union of (0, 0, side 10) and (30, −20, side 5): left 0, right 35, bottom
  // −20, top 10. The null entry is skipped. A list holding only nulls gives kNoSelectionError.
  ASSERT_EQ(SelectionBounds(ArtSelection{list, 3}, &bounds), kNoError);
  EXPECT_EQ(bounds.left, 0.0f);
  EXPECT_EQ(bounds.right, 35.0f);
  EXPECT_EQ(bounds.bottom, -20.0f);
  EXPECT_EQ(bounds.top, 10.0f);
  ArtRef none[] = {nullptr};
  EXPECT_EQ(SelectionBounds(ArtSelection{none, 1}, &bounds), kNoSelectionError);
}

TEST_F(HostHelpers, TurnAndScaleAboutAPointKeepThePointInPlace) {
  ArtRef square = AddSquare(10, 10, 10);
  // The square is scaled by 2 across and 0.5 up about (10, 10). That corner stays fixed, and (20,
  // 20) maps to (30, 15). A quarter turn anticlockwise then sends the offset (20, 5) to (−5, 20),
  // so the corner lands at (5, 30).
  ASSERT_EQ(ScaleArtAbout(square, 2, 0.5f, 10, 10), kNoError);
  const std::vector<PathSegment>& s = Path(square)->segments;
  EXPECT_FLOAT_EQ(s[0].p.h, 10);
  EXPECT_FLOAT_EQ(s[0].p.v, 10);
  EXPECT_FLOAT_EQ(s[2].p.h, 30);
  EXPECT_FLOAT_EQ(s[2].p.v, 15);
  ASSERT_EQ(RotateArtAbout(square, static_cast<Real>(M_PI / 2), 10, 10), kNoError);
  EXPECT_NEAR(s[2].p.h, 5, 1e-4);
  EXPECT_NEAR(s[2].p.v, 30, 1e-4);
  EXPECT_NEAR(s[0].p.h, 10, 1e-4);
  EXPECT_NEAR(s[0].p.v, 10, 1e-4);
}

}  // namespace
}  // namespace corvane::testing
