// Layers, the document, locked and hidden layers, the session boundary and
// injected failures.
#include "suite_fixture.h"

#include <functional>
#include <iterator>

namespace corvane::host::testing {
namespace {

class LayerTest : public SuiteTest {};

// Adds a layer on top of two others, writes into it, then checks that one undo takes the whole lot
// back.
TEST_F(LayerTest, InsertedLayerGoesOnTopAndBecomesCurrent) {
  Layer* upper = doc_.addLayer("Upper");
  LayerRef made = nullptr;
  // A null target is accepted with kPlaceAboveAll; with kPlaceAbove it is refused, as tested
  // further on.
  ASSERT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &made), kNoError);
  Layer* layer = LayerOfRef(made);
  // doc_.layers runs from bottom to top, so the new layer comes last, above base_ and upper.
  EXPECT_EQ(doc_.layers, (std::vector<Layer*>{base_, upper, layer}));
  EXPECT_TRUE(layer->visible && !layer->locked && layer->title.empty());
  EXPECT_EQ(layers->MakeLayerCurrent(made), kNoError);
  // The title is stored exactly as given, with its leading and trailing spaces kept.
  ASSERT_EQ(layers->SetLayerTitle(made, "  Tierspin "), kNoError);
  EXPECT_EQ(layer->title, "  Tierspin ");
  ArtRef a = nullptr;
  // With no target, NewArt puts the new path in the current layer, which MakeLayerCurrent has just
  // set to the new layer.
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &a), kNoError);
  EXPECT_EQ(layer->art, std::vector<Art*>{ArtOf(a)});

  // One UndoChanges reverts the insert, the title, the art and the change of current layer
  // together.
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(doc_.layers, (std::vector<Layer*>{base_, upper}));
  EXPECT_EQ(doc_.current, base_);
  // made now names a layer that is gone, so it is refused like any bad reference.
  EXPECT_EQ(layers->SetLayerTitle(made, "x"), kBadParameterError);
}

TEST_F(LayerTest, InsertLayerBelowAndAboveAnother) {
  LayerRef below = nullptr, above = nullptr;
  ASSERT_EQ(layers->InsertLayer(Ref(base_), kPlaceBelow, &below), kNoError);
  // Both placements are relative to base_, so the order ends up below, base_, above.
  ASSERT_EQ(layers->InsertLayer(Ref(base_), kPlaceAbove, &above), kNoError);
  EXPECT_EQ(doc_.layers, (std::vector<Layer*>{LayerOfRef(below), base_, LayerOfRef(above)}));
  // With no target layer, kPlaceAbove and kPlaceInsideOnTop are both refused.
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceAbove, &above), kBadParameterError);
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceInsideOnTop, &above), kBadParameterError);
  EXPECT_EQ(layers->SetLayerTitle(Ref(base_), nullptr), kBadParameterError);
}

TEST_F(LayerTest, DocumentBoundsAndRedraw) {
  doc_.width = 300;
  doc_.height = 400;
  DocumentBounds b;
  // Fills reserved with nines, so the zeros checked below prove that GetDocumentBounds cleared
  // them.
  std::fill(std::begin(b.reserved), std::end(b.reserved), 9.0f);
  ASSERT_EQ(document->GetDocumentBounds(&b), kNoError);
  EXPECT_EQ(b.width, 300.0f);
  EXPECT_EQ(b.height, 400.0f);
  EXPECT_EQ(b.reserved[0], 0.0f);
  EXPECT_EQ(b.reserved[3], 0.0f);
  // Each RedrawDocument raises session_.redraws by one, so two calls give 2.
  ASSERT_EQ(document->RedrawDocument(), kNoError);
  ASSERT_EQ(document->RedrawDocument(), kNoError);
  EXPECT_EQ(session_.redraws, 2);
}

// Every edit of art on a locked or hidden layer is refused, and nothing
// changes; reading stays possible.
TEST_F(LayerTest, LockedAndHiddenLayersRefuseEdits) {
  // The same checks run once for a hidden layer and once for a locked one, each time on a fresh
  // layer called "Closed".
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "locked");
    Layer* layer = doc_.addLayer("Closed");
    Art* p = addPath(layer, {Seg(1, 1), Seg(2, 2)}, true);
    Art* member = addPath(layer, {Seg(3, 3)});
    // The member sits inside a group, so the refusals must also reach art nested below the layer's
    // top level.
    Art* group = addContainer(layer, ArtType::Group, {member});
    if (hide) {
      layer->visible = false;
    } else {
      layer->locked = true;
    }
    // Starts recording, so any change slipping past a refusal would leave journal_ non-empty.
    journal_.begin();
    PathSegment s = Seg(0, 0);
    PathStyle st{};
    const RealMatrix m{1, 0, 0, 1, 1, 1};
    ArtRef made = nullptr;
    // Each edit is paired with its name so that a failing expectation reports which one it was;
    // the targets cover a path, a group member and the group itself.
    const std::pair<const char*, std::function<HostError()>> edits[] = {
        {"DisposeArt", [&] { return art->DisposeArt(Ref(p)); }},
        {"DisposeArt member", [&] { return art->DisposeArt(Ref(member)); }},
        {"SetArtAttributes", [&] { return art->SetArtAttributes(Ref(p), kArtSelected, 0); }},
        {"SetSegments", [&] { return path->SetSegments(Ref(p), 0, 1, &s); }},
        {"SetSegmentCount", [&] { return path->SetSegmentCount(Ref(p), 1); }},
        {"SetPathClosed", [&] { return path->SetPathClosed(Ref(p), 1); }},
        {"SetPathGuide", [&] { return path->SetPathGuide(Ref(p), 1); }},
        {"SetPathStyle", [&] { return style->SetPathStyle(Ref(p), &st); }},
        {"TransformArt", [&] { return transform->TransformArt(Ref(group), &m, 1, 15); }},
        {"NewArt inside", [&] { return art->NewArt(kPathArt, kPlaceInsideOnTop, Ref(group), &made); }},
        {"DuplicateArt above", [&] { return art->DuplicateArt(Ref(p), kPlaceAbove, Ref(p), &made); }},
    };
    for (const auto& [name, edit] : edits) EXPECT_EQ(edit(), kLockedLayerError) << name;
    EXPECT_TRUE(journal_.empty());
    // Both items are still there and in order, so no dispose, new or duplicate took effect.
    EXPECT_EQ(layer->art, (std::vector<Art*>{p, group}));
    // The refused attempt to clear kArtSelected must leave p selected.
    EXPECT_TRUE(p->selected);
    EXPECT_EQ(p->segments.size(), 2u);
    RealRect r;
    // Reads of bounds and style still succeed on the closed layer.
    EXPECT_EQ(art->GetArtBounds(Ref(p), &r), kNoError);
    EXPECT_EQ(style->GetPathStyle(Ref(p), &st), kNoError);

    // New art cannot land on a closed current layer, but can be copied from it.
    doc_.current = layer;
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kLockedLayerError);
    EXPECT_EQ(shapes->NewPolygonShape(5, 0, 0, 10, 0, &made), kLockedLayerError);
    doc_.current = base_;
    // With base_ current, duplicating from the closed layer is allowed, and kPlaceAboveAll puts
    // the copy last in base_'s art.
    EXPECT_EQ(art->DuplicateArt(Ref(p), kPlaceAboveAll, nullptr, &made), kNoError);
    EXPECT_EQ(base_->art.back(), ArtOf(made));
  }
}

TEST_F(LayerTest, OutsideASessionOrWithoutADocumentSuitesFail) {
  ArtRef made = nullptr;
  // Without a document, both art and undo calls are refused with kBadParameterError.
  session_.document = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kBadParameterError);
  EXPECT_EQ(undo->UndoChanges(), kBadParameterError);
  session_.document = &doc_;
  Session other;
  {
    // For the lifetime of the scope, the suites see the other session, and calls made inside it
    // are refused.
    SessionScope inner(other);
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kBadParameterError);
  }
  // Leaving the scope puts the fixture's session back as current.
  EXPECT_EQ(CurrentSession(), &session_);
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoError);
}

// Runs without the fixture, so no SessionScope is active and suites found through the registry
// meet no session at all.
TEST(SessionScopeTest, NoSessionOutsideScopes) {
  EXPECT_EQ(CurrentSession(), nullptr);
  SuiteRegistry registry;
  AddArtworkSuites(registry);
  auto* undo = static_cast<const UndoSuiteV3*>(registry.find(kUndoSuite, kUndoSuiteVersion));
  auto* random = static_cast<const RandomSuiteV3*>(registry.find(kRandomSuite, kRandomSuiteVersion));
  ASSERT_TRUE(undo && random);
  EXPECT_EQ(undo->UndoChanges(), kBadParameterError);
  // RandomUnit returns no error code, so with no session it gives 0.
  EXPECT_EQ(random->RandomUnit(), 0.0f);
  EXPECT_NE(registry.find(kTagSuite, kTagSuiteVersion), nullptr);
  // Asking for a version one above the registered one finds nothing.
  EXPECT_EQ(registry.find(kArtSuite, kArtSuiteVersion + 1), nullptr);
}

TEST_F(LayerTest, InjectedFailuresAreReturnedAndChangeNothing) {
  Art* p = addPath(base_, {Seg(1, 1)}, true);
  ArtRef made = nullptr;
  PathStyle st{};
  PathSegment s = Seg(0, 0);
  LayerRef layer = nullptr;
  MemHandle handle = nullptr;
  int32_t count = 0;
  const MatchingArtSpec spec{kPathArt, 0, 0, 0};
  const RealMatrix m{2, 0, 0, 2, 0, 0};
  DocumentBounds bounds;
  const std::pair<const char*, std::function<HostError()>> ops[] = {
      {"NewArt", [&] { return art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made); }},
      {"DuplicateArt", [&] { return art->DuplicateArt(Ref(p), kPlaceAboveAll, nullptr, &made); }},
      {"DisposeArt", [&] { return art->DisposeArt(Ref(p)); }},
      {"GetPathStyle", [&] { return style->GetPathStyle(Ref(p), &st); }},
      {"SetSegments", [&] { return path->SetSegments(Ref(p), 0, 1, &s); }},
      {"TransformArt", [&] { return transform->TransformArt(Ref(p), &m, 1, 15); }},
      {"InsertLayer", [&] { return layers->InsertLayer(nullptr, kPlaceAboveAll, &layer); }},
      {"GetMatchingArt", [&] { return matching->GetMatchingArt(&spec, 1, &handle, &count); }},
      {"GetDocumentBounds", [&] { return document->GetDocumentBounds(&bounds); }},
      {"NewStarShape", [&] { return shapes->NewStarShape(5, 0, 0, 5, 10, 0, &made); }},
      {"UndoChanges", [&] { return undo->UndoChanges(); }},
  };
  // The injected failures must hand back this exact code from each operation.
  const HostError code = CV_CODE('T', 'E', 'S', 'T');
  for (const auto& [name, op] : ops) {
    // Clearing before each entry means only the operation named in that entry is planned to fail.
    session_.failures.clear();
    // The names in ops are the operation names the plan matches on.
    session_.failures.failOperation(name, code);
    EXPECT_EQ(op(), code) << name;
    // A failed operation must record nothing in the journal.
    EXPECT_TRUE(journal_.empty()) << name;
  }
  // No art was added or removed and no layer was inserted; p's first point is still at h 1, where
  // SetSegments would have moved it to 0 and the scale of 2 would have moved it to 2.
  EXPECT_EQ(base_->art, std::vector<Art*>{p});
  EXPECT_EQ(doc_.layers.size(), 1u);
  EXPECT_EQ(p->segments[0].p.h, 1.0f);
  session_.failures.clear();
  // Once the plan is cleared, the same read succeeds again.
  EXPECT_EQ(style->GetPathStyle(Ref(p), &st), kNoError);
}

// The plan is asked on every suite call, before the session's document: a
// planned failure counts down its successes for its own operation only, and
// is returned even where the call would otherwise be refused.
TEST_F(LayerTest, PlannedFailuresKeepTheirOrderAndCountOnlyTheirOperation) {
  Art* p = addPath(base_, {Seg(1, 1), Seg(2, 2)}, true);
  const HostError code = CV_CODE('T', 'E', 'S', 'T');
  int16_t count = 0;
  PathStyle st{};
  // Allows GetSegmentCount two successes; every GetSegmentCount call after that returns code.
  session_.failures.failOperation("GetSegmentCount", code, 2);
  struct Step {
    bool segmentCount;  // else GetPathStyle
    HostError expected;
  };
  // The GetSegmentCount calls are steps 0, 3, 4 and 6: the first two succeed and the next two
  // fail. The GetPathStyle calls in between never use up the allowance.
  const Step steps[] = {
      {true, kNoError}, {false, kNoError}, {false, kNoError}, {true, kNoError}, {true, code}, {false, kNoError}, {true, code},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const HostError got = steps[i].segmentCount ? path->GetSegmentCount(Ref(p), &count)
                                                : style->GetPathStyle(Ref(p), &st);
    EXPECT_EQ(got, steps[i].expected) << "step " << i;
  }
  // count holds 2, the path's segment count, from the calls that succeeded.
  EXPECT_EQ(count, 2);

  session_.document = nullptr;
  // The plan is consulted before the missing document, so the planned code wins over the refusal.
  EXPECT_EQ(path->GetSegmentCount(Ref(p), &count), code);
  // GetPathStyle has no plan, so it gets the refusal for the missing document.
  EXPECT_EQ(style->GetPathStyle(Ref(p), &st), kBadParameterError);
  session_.failures.clear();
  EXPECT_EQ(path->GetSegmentCount(Ref(p), &count), kBadParameterError);
  session_.document = &doc_;
  EXPECT_EQ(path->GetSegmentCount(Ref(p), &count), kNoError);
}

}  // namespace
}  // namespace corvane::host::testing
