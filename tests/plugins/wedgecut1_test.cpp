// Wedgecut's earlier edition through PluginMain: wedges of a square towards
// the path's centre or each set's own, shifts, the style each wedge copies
// (and what it keeps when the path's style cannot be read), spot-colour
// fills carrying the wedge's centre, originals kept and selected again,
// failing operations, registration, suites and the three-column dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/wedgecut-1/wedgecut1.h"
#include "support/colours.h"
#include "support/harness.h"
#include "support/suite_rows.h"
#include "support/bytes.h"

namespace corvane::testing {
namespace {

// Bounds centre (150, 150); the stretches' middles below.
const std::vector<RealPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
const RealPoint kMiddles[4] = {{150, 100}, {200, 150}, {150, 200}, {100, 150}};

RealPoint Towards(RealPoint k, RealPoint m, float t) {
  return {m.h + t * (k.h - m.h), m.v + t * (k.v - m.v)};
}

bool Equal(RealPoint a, RealPoint b) { return a.h == b.h && a.v == b.v; }

std::string Text(RealPoint p) { return "(" + std::to_string(p.h) + ", " + std::to_string(p.v) + ")"; }

#define EXPECT_POINT(actual, expected) \
  EXPECT_TRUE(Equal(actual, expected)) << Text(actual) << " != " << Text(expected)

RealPoint Anchor(const host::Art* wedge, int i) { return wedge->segments[i].p; }

class Wedgecut1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_ = &h_.load("wedgecut-1");
    // New art gets a style of its own, unlike any path's here.
    h_.doc().newArtStyle.fillPaint = 1;
    h_.doc().newArtStyle.fill = Grey(0.125f);
    h_.doc().newArtStyle.strokeWidth = 0.5f;
  }

  Wedgecut1Parameters* block() { return h_.block<Wedgecut1Parameters>(*plugin_); }

  Wedgecut1Parameters* DefaultBlock() {
    EXPECT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
    return block();
  }

  host::Art* AddSquare() {
    host::Art* art = h_.addPath(kSquare);
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = Four(0.1f, 0.2f, 0.3f, 0.4f);
    art->editStyle()->strokePaint = 1;
    art->editStyle()->stroke = Three(0.5f, 0.25f, 0.75f);
    art->editStyle()->strokeWidth = 4;
    return art;
  }

  std::vector<host::Art*> Wedges(const host::Art* other = nullptr) {
    std::vector<host::Art*> wedges;
    for (host::Art* art : h_.paths())
      if (art != other) wedges.push_back(art);
    return wedges;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

TEST_F(Wedgecut1Test, DefaultsCutASquareTowardsItsCentreCopyingItsStyleAndDeleteIt) {
  Wedgecut1Parameters* b = DefaultBlock();
  ASSERT_NE(b, nullptr);
  const float centres[3] = {200, 400, 100};
  for (int s = 0; s < kEarlySliceSets; ++s) {
    EXPECT_EQ(b->centreX[s], centres[s]);
    EXPECT_EQ(b->centreY[s], centres[s]);
    EXPECT_EQ(b->approach[s], s == 0 ? 50.0f : 0.0f);
  }
  EXPECT_EQ(b->previewOn, 1);
  EXPECT_EQ(b->usePathCentre, 1);
  EXPECT_EQ(b->deleteOriginal, 1);
  EXPECT_EQ(b->usePathInfo, 1);

  host::Art* square = AddSquare();
  const PathStyle style = square->style();
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  EXPECT_FALSE(square->alive);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  const RealPoint apexes[4] = {{150, 125}, {175, 150}, {150, 175}, {125, 150}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("wedge " + std::to_string(i));
    const host::Art* w = wedges[i];
    ASSERT_EQ(w->segments.size(), 3u);
    EXPECT_TRUE(w->closed);
    EXPECT_FALSE(w->selected);
    EXPECT_POINT(Anchor(w, 0), kSquare[i]);
    EXPECT_POINT(Anchor(w, 1), kSquare[(i + 1) % 4]);
    EXPECT_POINT(Anchor(w, 2), apexes[i]);
    EXPECT_POINT(w->segments[2].in, apexes[i]);
    EXPECT_TRUE(SameBytes(w->style(), style));
  }
}

// The wedge's curve and apex come from the same construction as the later
// edition's: A to B along the path, the apex from the curve's middle.
TEST_F(Wedgecut1Test, AWedgeKeepsTheCurveOfItsStretch) {
  DefaultBlock();
  host::Art* lens = h_.addPath({{0, 0}, {160, 0}});
  lens->segments[0].out = {0, 80};
  lens->segments[1].in = {160, 80};
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 2u);
  EXPECT_POINT(wedges[0]->segments[0].out, (RealPoint{0, 80}));
  EXPECT_POINT(wedges[0]->segments[1].in, (RealPoint{160, 80}));
  EXPECT_POINT(Anchor(wedges[0], 2), (RealPoint{80, 45}));  // bounds centre (80, 30), middle (80, 60)
  EXPECT_POINT(Anchor(wedges[1], 2), (RealPoint{80, 15}));
}

// With "Use Path Centre" off each set points at its own centre; at every
// anchor the sets take their turn in order.
TEST_F(Wedgecut1Test, EachSetPointsAtItsOwnCentreWhenThePathCentreIsNotUsed) {
  Wedgecut1Parameters* b = DefaultBlock();
  b->usePathCentre = 0;
  b->approach[1] = 50;
  b->approach[2] = 100;
  AddSquare();
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 12u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_POINT(Anchor(wedges[3 * i], 2), Towards({200, 200}, kMiddles[i], 0.5f));
    EXPECT_POINT(Anchor(wedges[3 * i + 1], 2), Towards({400, 400}, kMiddles[i], 0.5f));
    EXPECT_POINT(Anchor(wedges[3 * i + 2], 2), (RealPoint{100, 100}));  // a full slice
  }
}

TEST_F(Wedgecut1Test, ApproachZeroMakesNothingAndTheShiftMovesWholeWedges) {
  Wedgecut1Parameters* b = DefaultBlock();
  b->approach[0] = 0;
  host::Art* square = AddSquare();
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  EXPECT_TRUE(Wedges().empty());
  EXPECT_FALSE(square->alive);

  b->approach[1] = 100;
  b->shiftX[1] = 10;
  b->shiftY[1] = -5;
  AddSquare();
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_POINT(Anchor(wedges[i], 0), (RealPoint{kSquare[i].h + 10, kSquare[i].v - 5}));
    EXPECT_POINT(wedges[i]->segments[0].in, (RealPoint{kSquare[i].h + 10, kSquare[i].v - 5}));
    EXPECT_POINT(Anchor(wedges[i], 2), (RealPoint{160, 145}));
  }
}

// A spot-colour fill's second and third data words carry each wedge's own
// bounds centre; the rest of the colour is copied as it is.
TEST_F(Wedgecut1Test, ASpotColourFillCarriesEachWedgesOwnCentre) {
  DefaultBlock();
  host::Art* square = AddSquare();
  square->editStyle()->fill = Opaque(kSpotColour, 5);
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  const std::vector<host::Art*> wedges = Wedges();
  ASSERT_EQ(wedges.size(), 4u);
  // Wedge 0: (100, 100), (200, 100), (150, 125); wedge 1: (200, 100),
  // (200, 200), (175, 150).
  const RealPoint centres[2] = {{150, 112.5f}, {187.5f, 150}};
  for (int i = 0; i < 2; ++i) {
    Colour expected = Opaque(kSpotColour, 5);
    std::memcpy(expected.data.raw + 4, &centres[i].h, 4);
    std::memcpy(expected.data.raw + 8, &centres[i].v, 4);
    EXPECT_TRUE(SameBytes(wedges[i]->style().fill, expected)) << "wedge " << i;
  }
}

// A path style that cannot be read is not written: each wedge keeps the
// style the host gave it, not a stale or unset record. Without "Use Path
// Info" the wedges keep it too.
TEST_F(Wedgecut1Test, AStyleThatCannotBeReadLeavesTheWedgesTheirOwn) {
  for (const bool failing : {true, false}) {
    SCOPED_TRACE(failing ? "read fails" : "not used");
    Wedgecut1Parameters* b = DefaultBlock();
    b->usePathInfo = failing ? 1 : 0;
    const std::vector<host::Art*> before = h_.paths();
    host::Art* square = AddSquare();
    if (failing) h_.session().failures.failOperation("GetPathStyle", kLockedLayerError);
    ASSERT_EQ(h_.repeat(*plugin_), kNoError);
    h_.session().failures.clear();
    EXPECT_FALSE(square->alive);
    size_t made = 0;
    for (const host::Art* w : h_.paths()) {
      if (std::find(before.begin(), before.end(), w) != before.end()) continue;
      ++made;
      EXPECT_TRUE(SameBytes(w->style(), h_.doc().newArtStyle));
    }
    EXPECT_EQ(made, 4u);
  }
}

// With "Delete Original" off a preview leaves the path selected and the
// wedges not; Go undoes the preview and cuts anew.
TEST_F(Wedgecut1Test, KeptOriginalsAreSelectedAgainAfterAPreviewAndGoCutsAnew) {
  host::Art* square = AddSquare();
  std::vector<const host::Art*> previewed;
  ASSERT_EQ(h_.getParameters(*plugin_, {Check(kEarlyDeleteOriginalItem, false), Inspect([&](host::Dialog&) {
                                          EXPECT_TRUE(square->alive);
                                          EXPECT_TRUE(square->selected);
                                          for (const host::Art* w : Wedges(square)) {
                                            EXPECT_FALSE(w->selected);
                                            previewed.push_back(w);
                                          }
                                        })}),
            kNoError);
  ASSERT_EQ(previewed.size(), 4u);
  ASSERT_EQ(h_.go(*plugin_), kNoError);
  const std::vector<host::Art*> after = Wedges(square);
  ASSERT_EQ(after.size(), 4u);
  for (const host::Art* w : previewed) EXPECT_FALSE(w->alive);
  EXPECT_TRUE(square->alive);
}

TEST(Wedgecut1Runs, FailingOperationsEndTheRunOnlyWhereTheyMatter) {
  struct Case {
    const char* operation;
    HostError result;
    size_t wedges;
    bool pathKept;
  };
  const Case cases[] = {
      {"NewArt", kLockedLayerError, 0, true},
      {"GetArtBounds", kLockedLayerError, 0, true},  // the path's centre
      {"SetSegments", kLockedLayerError, 1, true},
      {"DisposeArt", kLockedLayerError, 4, true},
      // Ignored: the wedges stay open, or keep the host's style.
      {"SetPathClosed", kNoError, 4, false},
      {"SetPathStyle", kNoError, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("wedgecut-1");
    ASSERT_EQ(h.getParameters(plugin, {}, true), kCancelError);
    host::Art* square = h.addPath(kSquare);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), c.result);
    EXPECT_EQ(square->alive, c.pathKept);
    size_t made = 0;
    for (host::Art* art : h.paths()) made += art != square;
    EXPECT_EQ(made, c.wedges);
  }
}

TEST_F(Wedgecut1Test, RegistersTheFixedCategoryAndTitleWithMenuCodesA) {
  const host::FilterRegistration* filter = plugin_->filter(h_.session());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Wedgecut");
  EXPECT_EQ(filter->category, "Corvane Kit 1");
  EXPECT_EQ(filter->title, "Wedgecut...");
  EXPECT_EQ(filter->action, 1);
  const int32_t expected[6] = {0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(filter->conditions[i], expected[i]) << "condition " << i;
}

TEST(Wedgecut1Suites, ObtainsExactlyTheSuitesOfItsTable) {
  const SuiteRows suites = {
      {kBlocksSuite, true},          {kAccessSuite, true},        {kMdMemorySuite, true},
      {kRealMathSuite, true},        {kArtSuite, true},           {kUserSuite, true},
      {kDocumentSuite, true},        {kUndoSuite, true},          {kMatchingArtSuite, true},
      {kPathSuite, true},            {kPathStyleSuite, true},     {kRandomSuite, true},
      {kTransformArtSuite, true},    {kShapeConstructionSuite, false},
      {kLayerSuite, false},          {kMenuSuite, true},          {kFilterSuite, true},
      {kTagSuite, false},            {kRealBezierSuite, true},    {kADMBasicSuite, true},
      {kADMDialogSuite, true},       {kADMItemSuite, true},       {kADMIconSuite, true},
      {kADMNotifierSuite, true},     {kADMListSuite, true},       {kADMEntrySuite, true},
  };
  ExpectGetParametersSuites("wedgecut-1", suites, [](Harness& h) { h.addPath(kSquare); });
}

// Column s of each row is set s; approaches stop at 0 and 100, centres and
// shifts at -1000 and 1000. With the preview off nothing is stored before OK.
TEST_F(Wedgecut1Test, EachColumnStoresIntoItsSetOnOk) {
  DefaultBlock()->previewOn = 0;
  std::vector<Step> steps;
  for (int s = 0; s < kEarlySliceSets; ++s) {
    steps.push_back(Set(kEarlyCentreXItem + s, 10 + s));
    steps.push_back(Set(kEarlyCentreYItem + s, -20 - s));
    steps.push_back(Set(kEarlyApproachItem + s, s == 2 ? 150 : 30 + s));
    steps.push_back(Set(kEarlyShiftXItem + s, s == 1 ? -2000 : 40 + s));
    steps.push_back(Set(kEarlyShiftYItem + s, 50 + s));
  }
  steps.push_back(Check(kUsePathCentreItem, false));
  steps.push_back(Check(kUsePathInfoItem, false));
  steps.push_back(Inspect([&](host::Dialog&) {
    EXPECT_EQ(block()->centreX[1], 400.0f);
    EXPECT_EQ(block()->usePathCentre, 1);
  }));
  ASSERT_EQ(h_.getParameters(*plugin_, steps), kNoError);
  EXPECT_TRUE(h_.stepErrors().empty());
  const Wedgecut1Parameters* b = block();
  for (int s = 0; s < kEarlySliceSets; ++s) {
    SCOPED_TRACE("set " + std::to_string(s));
    EXPECT_EQ(b->centreX[s], 10.0f + s);
    EXPECT_EQ(b->centreY[s], -20.0f - s);
    EXPECT_EQ(b->approach[s], s == 2 ? 100.0f : 30.0f + s);
    EXPECT_EQ(b->shiftX[s], s == 1 ? -1000.0f : 40.0f + s);
    EXPECT_EQ(b->shiftY[s], 50.0f + s);
  }
  EXPECT_EQ(b->usePathCentre, 0);
  EXPECT_EQ(b->usePathInfo, 0);
  EXPECT_EQ(b->deleteOriginal, 1);
}

}  // namespace
}  // namespace corvane::testing
