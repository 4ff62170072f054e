// The copy series options evaluated on their own: skip/create patterns with
// both starts and the three ways of reloading the counters, the factor
// pattern, layer distribution, the rotation pivots of the three lists, the
// random addition, both variants and Replicor's multi-pass state.
#include "framework/copyseries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/session.h"
#include "support/hosted.h"

namespace corvane::testing {
namespace {

// ---- Skip/create ---------------------------------------------------------

// Runs a pattern over n items as a generator does: "M" for a made item, "."
// for a left-out one.
std::string Series(const SkipCreatePattern& pattern, int32_t skipFirst, int32_t clamping,
                int32_t n) {
  // Runs the generator loop: Begin loads the counters once, then each item asks SkipCreateNext,
  // and only a made item goes on to SkipCreateMade, so left-out items never touch the made step.
  // For {1, 1} with skipFirst 1 the first item is left out and the row reads ".M.M.M.M.M".
  SkipCreateState state = SkipCreateBegin(pattern, skipFirst, clamping);
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    if (!SkipCreateNext(pattern, &state)) {
      out += '.';
      continue;
    }
    out += 'M';
    // Next followed by Made for each made item is what moves createCounter; with a create of 0
    // each made item takes it one lower, as ACreateOfZeroRunsTheCounterBelowZero checks.
    SkipCreateMade(pattern, &state);
  }
  return out;
}

// One row of the pattern table; the length of items sets how many items Series runs.
struct PatternCase {
  const char* name;
  SkipCreatePattern pattern;
  int32_t skipFirst;
  int32_t clamping;
  const char* items;  // made and left-out items, in order
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

// Read a row as counts of made and left-out runs: {2, 3} create-first makes three, leaves two out,
// and repeats, giving "MMM..MMM..MMM"; skip-first starts with the two gaps instead.
const PatternCase kPatternCases[] = {
    {"SkipZeroMakesEverything", {0, 3}, 0, kClampedCounters, "MMMMMMMMMM"},
    {"SkipZeroSkipFirstMakesEverything", {0, 1}, 1, kClampedCounters, "MMMMMMMMMM"},
    {"OneOneCreateFirstMakesTheEvenItems", {1, 1}, 0, kClampedCounters, "M.M.M.M.M."},
    {"OneOneSkipFirstMakesTheOddItems", {1, 1}, 1, kClampedCounters, ".M.M.M.M.M"},
    {"TwoThreeCreateFirst", {2, 3}, 0, kClampedCounters, "MMM..MMM..MMM"},
    {"TwoThreeSkipFirst", {2, 3}, 1, kClampedCounters, "..MMM..MMM..M"},
    {"LongGap", {5, 1}, 0, kClampedCounters, "M.....M....."},
    // A create of 0 goes below 0 at the first made item and never reaches 0
    // again, so nothing is left out after it.
    {"CreateZeroCreateFirstNeverSkips", {2, 0}, 0, kUnclampedCounters, "MMMMMMMMMM"},
    {"CreateZeroClampedFromTheStartNeverSkips", {2, 0}, 0, kClampedCounters, "MMMMMMMMMM"},
    // Left-out items reload create: clamped to 1 it gaps again after one
    // item; as it is (ringcaster's main pattern, dentwell) it never does.
    {"CreateZeroSkipFirstClampedReloadsOne", {2, 0}, 1, kClampedCounters, "..M..M..M."},
    {"CreateZeroSkipFirstUnclampedCreate", {2, 0}, 1, kUnclampedCreate, "..MMMMMMMM"},
    {"CreateZeroSkipFirstUnclampedCounters", {2, 0}, 1, kUnclampedCounters, "..MMMMMMMM"},
    // A negative skip only a damaged block can hold: clamped it counts as 0;
    // loaded as it is, the skip counter runs away from 0 and everything
    // after the first gap is left out.
    {"NegativeSkipClampedMakesEverything", {-1, 1}, 0, kUnclampedCreate, "MMMMMMMM"},
    {"NegativeSkipUnclampedLeavesTheRestOut", {-1, 1}, 0, kUnclampedCounters, "M......."},
};

class SkipCreatePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SkipCreatePatternTest, MakesAndLeavesOutItemsInOrder) {
  const PatternCase& c = GetParam();
  // The expected string's length is the item count, so each row sets its own length.
  const std::string items(c.items);
  EXPECT_EQ(Series(c.pattern, c.skipFirst, c.clamping, static_cast<int32_t>(items.size())), items);
}

// Test names come from the case names, so each name must stay unique and use only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, SkipCreatePatternTest, ::testing::ValuesIn(kPatternCases),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                           return std::string(info.param.name);
                         });

// Create-first starts both counters at 0; skip-first loads the skip counter with the pattern's
// skip (3 here). The create of 0 is loaded as 0 in both, whether or not clamping is asked for.
TEST(SkipCreate, BeginLoadsBothCountersAsTheyAre) {
  const SkipCreatePattern pattern{3, 0};
  const SkipCreateState createFirst = SkipCreateBegin(pattern, 0, kClampedCounters);
  EXPECT_EQ(createFirst.skipCounter, 0);
  EXPECT_EQ(createFirst.createCounter, 0);
  const SkipCreateState skipFirst = SkipCreateBegin(pattern, 1, kUnclampedCounters);
  EXPECT_EQ(skipFirst.skipCounter, 3);
  EXPECT_EQ(skipFirst.createCounter, 0);
}

// Unclamped, a create of 0 drops createCounter to -1, -2, -3 over three made items while
// skipCounter stays at 0, so the counter that would end a run of made items is never met.
TEST(SkipCreate, ACreateOfZeroRunsTheCounterBelowZero) {
  const SkipCreatePattern pattern{2, 0};
  SkipCreateState state = SkipCreateBegin(pattern, 0, kUnclampedCounters);
  for (int32_t made = 1; made <= 3; ++made) {
    ASSERT_EQ(SkipCreateNext(pattern, &state), 1);
    SkipCreateMade(pattern, &state);
    EXPECT_EQ(state.createCounter, -made);
    EXPECT_EQ(state.skipCounter, 0);
  }
}

// Ringcaster's factor pattern: "F" for an item that gets the factor, "1" for
// one that does not.
std::string Marks(const SkipCreatePattern& pattern, int32_t n) {
  // SkipCreateMarks does the Next and Made steps in a single call per item, always create-first
  // and clamped.
  SkipCreateState state = SkipCreateBegin(pattern, 0, kClampedCounters);
  std::string out;
  for (int32_t i = 0; i < n; ++i) out += SkipCreateMarks(pattern, &state) ? 'F' : '1';
  return out;
}

// {2, 1} marks one item then two unmarked ones, so seven items read "F11F11F".
TEST(SkipCreate, TheFactorPatternMarksWhatAPatternWouldMake) {
  EXPECT_EQ(Marks({0, 1}, 6), "FFFFFF");
  EXPECT_EQ(Marks({1, 1}, 6), "F1F1F1");
  EXPECT_EQ(Marks({2, 1}, 7), "F11F11F");
  EXPECT_EQ(Marks({1, 3}, 8), "FFF1FFF1");
  // Clamped: a create of 0 reloads as 1 after the first mark's gap.
  EXPECT_EQ(Marks({1, 0}, 6), "FFFFFF");
}

// ---- Hosted pieces ---------------------------------------------------------

class CopySeriesHosted : public HostedFramework {
 protected:
  // Obtains every suite the copy series code calls. A default script of 0.5 means a case that
  // draws without scripting its own values still gets a known number.
  void SetUp() override {
    Obtain(kArtSuite, kArtSuiteVersion, &sArt);
    Obtain(kPathSuite, kPathSuiteVersion, &sPath);
    Obtain(kLayerSuite, kLayerSuiteVersion, &sLayer);
    Obtain(kDocumentSuite, kDocumentSuiteVersion, &sDocument);
    Obtain(kRandomSuite, kRandomSuiteVersion, &sRandom);
    Obtain(kRealMathSuite, kRealMathSuiteVersion, &sMath);
    Script({0.5f});
  }

  // Replaces the random source for the session; Make reports a bad cycle through error, and the
  // ASSERT ends the calling test there.
  void Script(std::vector<float> cycle) {
    std::string error;
    scripted_ = host::ScriptedRandom::Make(std::move(cycle), &error);
    ASSERT_TRUE(scripted_) << error;
    session_.random = scripted_.get();
  }
  // Counts the draws taken from the current script only, since each Script call makes a new
  // object.
  size_t Drawn() const { return scripted_->drawn(); }

  // A path of corner points on the layer, or inside `parent` when given.
  host::Art* Path(const std::vector<RealPoint>& anchors, host::Art* parent = nullptr) {
    host::Art* art = doc_.createArt(host::ArtType::Path);
    // Anchor, in and out handles are the same point, so every segment is a corner.
    for (RealPoint p : anchors) art->segments.push_back(PathSegment{p, p, p, 1});
    art->closed = true;
    (parent ? parent->editMembers() : layer_->art).push_back(art);
    // Each helper relinks after inserting art, before handing the art back.
    doc_.relink();
    return art;
  }

  host::Art* Container(host::ArtType type) {
    host::Art* art = doc_.createArt(type);
    layer_->art.push_back(art);
    doc_.relink();
    return art;
  }

  // The framework takes ArtRef handles; here they are the host model's Art pointers cast across.
  static ArtRef Ref(host::Art* art) { return reinterpret_cast<ArtRef>(art); }

  // Owns the random source session_.random points at, so the script must live as long as the test
  // draws from it.
  std::unique_ptr<host::ScriptedRandom> scripted_;
  // Holds the seeded source a test can put in place of the script; kept here so it outlives its
  // use through session_.random.
  std::unique_ptr<host::SplitMixRandom> seeded_;
};

// ---- Layer distribution ----------------------------------------------------

struct LayerCase {
  const char* name;
  int32_t copiesPerLayer;
  int32_t start;
  // One mark per item, in order; the string's end stops the loop.
  const char* items;  // "L": a new layer is made before the item; ".": none
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// With two per layer after the group, the first two items stay on the existing layer and a layer
// comes before items 3, 5 and 7: "..L.L.L". One-earlier starts the first new group one item
// sooner: three per layer gives "..L..L..L" rather than "...L..L..".
const LayerCase kLayerCases[] = {
    {"ZeroMakesNoLayer", 0, kFirstLayerAfterGroup, "......"},
    {"ZeroOneEarlierMakesNoLayer", 0, kFirstLayerOneEarlier, "......"},
    {"OneGivesEveryLaterItemALayer", 1, kFirstLayerAfterGroup, ".LLLLL"},
    {"TwoPerLayer", 2, kFirstLayerAfterGroup, "..L.L.L"},
    {"FivePerLayer", 5, kFirstLayerAfterGroup, ".....L....L."},
    {"ThreeOneEarlier", 3, kFirstLayerOneEarlier, "..L..L..L"},
    {"OneOneEarlierGivesEveryItemALayer", 1, kFirstLayerOneEarlier, "LLLL"},
};

class LayerDistributionTest : public CopySeriesHosted,
                              public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerDistributionTest, NewLayersComeBeforeTheItemsThatStartAGroup) {
  const LayerCase& c = GetParam();
  // The state is made once per row, so the countdown carries across items.
  LayerDistribution state = LayerDistributionBegin(c.copiesPerLayer, c.start);
  std::string items;
  for (size_t i = 0; c.items[i] != '\0'; ++i) {
    const size_t before = doc_.layers.size();
    ASSERT_EQ(LayerDistributionBeforeItem(&state, " Replicor"), kNoError);
    // An item adds at most one layer, so a size change alone marks an 'L'.
    ASSERT_LE(doc_.layers.size(), before + 1);
    if (doc_.layers.size() == before) {
      items += '.';
      continue;
    }
    items += 'L';
    // Above all layers, with the title as given.
    EXPECT_EQ(doc_.layers.back()->title, " Replicor");
  }
  EXPECT_EQ(items, c.items);
  // The fixture's own layer stays first; new layers are added after it.
  EXPECT_EQ(doc_.layers.front(), layer_);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerDistributionTest, ::testing::ValuesIn(kLayerCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                           return std::string(info.param.name);
                         });

// With one copy per layer and the one-earlier start, the very first item needs a layer, so the
// failing host call is reached at once.
TEST_F(CopySeriesHosted, ALayerThatCannotBeMadeOrTitledEndsTheRunWithTheHostsError) {
  for (const char* operation : {"InsertLayer", "SetLayerTitle"}) {
    SCOPED_TRACE(operation);
    // A fresh plan for each operation, so only that one host call fails.
    session_.failures = host::FailurePlan{};
    session_.failures.failOperation(operation, kLockedLayerError);
    LayerDistribution state = LayerDistributionBegin(1, kFirstLayerOneEarlier);
    EXPECT_EQ(LayerDistributionBeforeItem(&state, " Dentwell"), kLockedLayerError);
    // Nothing counted: the next item tries again.
    EXPECT_EQ(state.layerCountdown, 0);
  }
}

// ---- Rotation pivots ---------------------------------------------------------

// The three lists, typed out entry by entry, with the pivot each names.
struct ListEntry {
  const char* text;
  int32_t pivot;
};

// Which list, by its index in kRotationCentreLists, and its entries in id order.
struct ListCase {
  int32_t list;
  std::vector<ListEntry> entries;
};

TEST(RotationCentreLists, EachListHasItsEntriesInOrderAndTheirPivots) {
  const std::vector<ListCase> cases = {
      {kReplicorCentreList,
       {{" Rotate Around Path's Centre", kPivotOwnCentre},
        {" Rotate Around Entered Path Number", kPivotPathNumber},
        {" Rotate Around Entered (x,y)", kPivotEntered},
        {" Rotate About Group's Centre", kPivotGroupCentre},
        {" Ignore Rotate settings", kPivotNone}}},
      {kDentwellCentreList,
       {{" Rotate Around Path's Centre", kPivotOwnCentre},
        {" Rotate Around Entered Path Number", kPivotPathNumber},
        {" Rotate Around Entered (x,y)", kPivotEntered},
        {" Ignore Rotate settings", kPivotNone}}},
      {kRingcasterCentreList,
       {{" Rotate Around Path's Bottom Point", kPivotBottomPoint},
        {" Rotate Around Path's Centre", kPivotOwnCentre},
        {" Rotate Around Path's Top Left", kPivotTopLeft},
        {" Rotate Around Path's Top Point", kPivotTopPoint},
        {" Rotate Around Path's Top Right", kPivotTopRight},
        {" Rotate Around Path's Middle Left", kPivotMiddleLeft},
        {" Rotate Around Path's Middle Right", kPivotMiddleRight},
        {" Rotate Around Path's Bottom Left", kPivotBottomLeft},
        {" Rotate Around Path's Bottom Right", kPivotBottomRight},
        {" Rotate Around Path Number", kPivotPathNumber},
        {" Rotate Around Path's Point", kPivotPathPoint},
        {" Rotate Around Entered Centre", kPivotEntered},
        {" Rotate Around Document Centre", kPivotDocumentCentre}}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "list " << c.list);
    // Entry ids are positions in the list, so the text and pivot of an id must line up.
    const RotationCentreList& list = kRotationCentreLists[c.list];
    ASSERT_EQ(list.entries.count, static_cast<int32_t>(c.entries.size()));
    for (int32_t id = 0; id < list.entries.count; ++id) {
      EXPECT_STREQ(list.entries.texts[id], c.entries[id].text) << "entry " << id;
      EXPECT_EQ(PivotOfEntry(c.list, id), c.entries[id].pivot) << "entry " << id;
    }
    // Ids before the first or past the last entry fall back to kPivotNone, as does an unknown list
    // index below.
    EXPECT_EQ(PivotOfEntry(c.list, -1), kPivotNone);
    EXPECT_EQ(PivotOfEntry(c.list, list.entries.count), kPivotNone);
  }
  EXPECT_EQ(PivotOfEntry(kCentreListCount, 0), kPivotNone);
}

// An item with the box left 10, top 50, right 30, bottom 20 (centre 20, 35),
// its first anchor at (10, 20) and its second at (30, 20).
const std::vector<RealPoint> kItem = {{10, 20}, {30, 20}, {30, 50}, {10, 50}};

// pointNumber counts only for the path-point pivot; the other rows pass 1.
struct PivotCase {
  const char* name;
  int32_t pivot;
  int32_t pointNumber;
  RealPoint expected;
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

// v grows upward here: the top of the box is v 50 and the bottom v 20. Path points count from 1;
// 0, negative numbers and 5 on a four-point path all fall back to the first anchor, (10, 20).
const PivotCase kPivotCases[] = {
    {"OwnCentre", kPivotOwnCentre, 1, {20, 35}},
    {"BottomPoint", kPivotBottomPoint, 1, {20, 20}},
    {"TopLeft", kPivotTopLeft, 1, {10, 50}},
    {"TopPoint", kPivotTopPoint, 1, {20, 50}},
    {"TopRight", kPivotTopRight, 1, {30, 50}},
    {"MiddleLeft", kPivotMiddleLeft, 1, {10, 35}},
    {"MiddleRight", kPivotMiddleRight, 1, {30, 35}},
    {"BottomLeft", kPivotBottomLeft, 1, {10, 20}},
    {"BottomRight", kPivotBottomRight, 1, {30, 20}},
    {"PathNumberFromTheContext", kPivotPathNumber, 1, {-7, 8}},
    {"EnteredFromTheContext", kPivotEntered, 1, {-1000, 1000}},
    {"GroupCentreFromTheContext", kPivotGroupCentre, 1, {400, -3}},
    {"DocumentCentreIsHalfThePage", kPivotDocumentCentre, 1, {306, 396}},
    {"PointTwo", kPivotPathPoint, 2, {30, 20}},
    {"PointFourIsTheLast", kPivotPathPoint, 4, {10, 50}},
    {"PointFiveOfFourIsTheFirst", kPivotPathPoint, 5, {10, 20}},
    {"PointZeroIsTheFirst", kPivotPathPoint, 0, {10, 20}},
    {"NegativePointIsTheFirst", kPivotPathPoint, -3, {10, 20}},
};

class RotationPivotTest : public CopySeriesHosted,
                          public ::testing::WithParamInterface<PivotCase> {};

TEST_P(RotationPivotTest, TurnsAboutThePointOfItsEntry) {
  const PivotCase& c = GetParam();
  host::Art* item = Path(kItem);
  // The context carries the path-number centre (-7, 8), the group centre (400, -3) and the entered
  // point (-1000, 1000); those pivots return these as given, without measuring the item.
  const PivotContext context{{-7, 8}, {400, -3}, {-1000, 1000}, c.pointNumber};
  // Starts off any expected point, so a pivot that writes nothing fails the check.
  RealPoint point{-1, -1};
  int32_t turns = 0;
  ASSERT_EQ(RotationPivot(c.pivot, Ref(item), context, &point, &turns), kNoError);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(point.h, c.expected.h);
  EXPECT_EQ(point.v, c.expected.v);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationPivotTest, ::testing::ValuesIn(kPivotCases),
                         [](const ::testing::TestParamInfo<PivotCase>& info) {
                           return std::string(info.param.name);
                         });

// GetArtBounds is made to fail, so any pivot here that measured the item would return an error;
// kPivotNone, the id one past it and -1 each set turns to 0 and return no error.
TEST_F(CopySeriesHosted, IgnoreAndUnknownPivotsTurnNothingAndMeasureNothing) {
  const PivotContext context{{1, 1}, {2, 2}, {3, 3}, 1};
  session_.failures.failOperation("GetArtBounds", kBadParameterError);
  for (int32_t pivot : {int32_t(kPivotNone), int32_t(kPivotNone) + 1, int32_t(-1)}) {
    RealPoint point{-1, -1};
    int32_t turns = 1;
    EXPECT_EQ(RotationPivot(pivot, Ref(Path(kItem)), context, &point, &turns), kNoError);
    EXPECT_EQ(turns, 0) << pivot;
  }
}

// The point pivot on items without a segment to read: an empty path, a
// compound path, a group. Each turns about the centre of its box.
TEST_F(CopySeriesHosted, APointPivotOnAnItemWithoutSegmentsUsesTheCentreOfItsBox) {
  // An empty path's box gives (0, 0). The compound's members span h 0 to 70 and v 0 to 90, so (35,
  // 45); the group's member spans -40 to -20 and -20 to 0, so (-30, -10).
  host::Art* empty = Path({});
  host::Art* compound = Container(host::ArtType::Compound);
  Path({{0, 0}, {10, 0}, {10, 10}}, compound);
  Path({{50, 30}, {70, 30}, {70, 90}}, compound);
  host::Art* group = Container(host::ArtType::Group);
  Path({{-40, -20}, {-20, -20}, {-20, 0}}, group);
  const struct {
    const char* name;
    host::Art* item;
    RealPoint centre;
  } cases[] = {
      {"empty path", empty, {0, 0}},
      {"compound path", compound, {35, 45}},
      {"group", group, {-30, -10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 1, 3 and 30 all give the box centre, in range or not, since there are no segments to index.
    for (int32_t pointNumber : {1, 3, 30}) {
      RealPoint point{-1, -1};
      int32_t turns = 0;
      ASSERT_EQ(RotationPivot(kPivotPathPoint, Ref(c.item), PivotContext{{}, {}, {}, pointNumber},
                              &point, &turns),
                kNoError);
      EXPECT_EQ(turns, 1);
      EXPECT_EQ(point.h, c.centre.h);
      EXPECT_EQ(point.v, c.centre.v);
    }
  }
}

// pointNumber 2 makes the path-point pivot read the segments, so each listed host call is actually
// reached.
TEST_F(CopySeriesHosted, PivotErrorsOfTheHostArePassedUp) {
  const PivotContext context{{}, {}, {}, 2};
  const struct {
    const char* operation;
    int32_t pivot;
  } cases[] = {
      {"GetArtBounds", kPivotOwnCentre},
      {"GetArtBounds", kPivotBottomRight},
      {"GetDocumentBounds", kPivotDocumentCentre},
      {"GetSegments", kPivotPathPoint},
      {"GetSegmentCount", kPivotPathPoint},
      {"GetArtType", kPivotPathPoint},
  };
  host::Art* item = Path(kItem);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // A fresh plan per row, so only the named host call fails and its error is the one returned.
    session_.failures = host::FailurePlan{};
    session_.failures.failOperation(c.operation, kOutOfMemoryError);
    RealPoint point;
    int32_t turns = 1;
    EXPECT_EQ(RotationPivot(c.pivot, Ref(item), context, &point, &turns), kOutOfMemoryError);
    // A failed pivot leaves turns at 0, so the caller cannot turn about an unset point.
    EXPECT_EQ(turns, 0);
  }
}

// Centres come from the boxes: the first path spans 0 to 10 by 0 to 20, giving (5, 10); the second
// spans 100 to 140 by 100 to 110, giving (120, 105). Numbers 0, -4, 3 and 50 each fall back to
// path 1.
TEST_F(CopySeriesHosted, APathNumberBeyondTheSelectionOrBelowOneMeansTheFirstItem) {
  const ArtRef selection[] = {Ref(Path({{0, 0}, {10, 0}, {10, 20}})),
                              Ref(Path({{100, 100}, {140, 100}, {140, 110}}))};
  const struct {
    int32_t pathNumber;
    RealPoint centre;
  } cases[] = {{1, {5, 10}}, {2, {120, 105}}, {3, {5, 10}}, {50, {5, 10}}, {0, {5, 10}},
               {-4, {5, 10}}};
  for (const auto& c : cases) {
    RealPoint centre{-1, -1};
    ASSERT_EQ(MeasurePathNumberCentre(selection, 2, c.pathNumber, &centre), kNoError);
    EXPECT_EQ(centre.h, c.centre.h) << c.pathNumber;
    EXPECT_EQ(centre.v, c.centre.v) << c.pathNumber;
  }
  // An empty or null selection returns kNoSelectionError without writing the centre.
  RealPoint untouched{-1, -1};
  EXPECT_EQ(MeasurePathNumberCentre(selection, 0, 1, &untouched), kNoSelectionError);
  EXPECT_EQ(MeasurePathNumberCentre(nullptr, 2, 1, &untouched), kNoSelectionError);
  EXPECT_EQ(untouched.h, -1);
}

// Null entries are passed over. The boxes 0 to 10 by 0 to 20 and 100 to 140 by -40 to 10 join into
// 0 to 140 by -40 to 20, whose centre is (70, -10); a selection of nulls only has no centre.
TEST_F(CopySeriesHosted, TheSelectionCentreIsThatOfTheUnionOfTheBoxes) {
  const ArtRef selection[] = {Ref(Path({{0, 0}, {10, 0}, {10, 20}})), nullptr,
                              Ref(Path({{100, -40}, {140, -40}, {140, 10}}))};
  RealPoint centre{};
  ASSERT_EQ(MeasureSelectionCentre(selection, 3, &centre), kNoError);
  EXPECT_EQ(centre.h, 70.0f);
  EXPECT_EQ(centre.v, -10.0f);
  const ArtRef cleared[] = {nullptr, nullptr};
  EXPECT_EQ(MeasureSelectionCentre(cleared, 2, &centre), kNoSelectionError);
}

// ---- Random addition ---------------------------------------------------------

TEST_F(CopySeriesHosted, ARandomAdditionOfZeroDrawsNothing) {
  // A zero addition, signed or not, returns at once without taking a draw.
  EXPECT_EQ(RandomAdditionDraw(0.0f), 0.0f);
  EXPECT_EQ(RandomAdditionDraw(-0.0f), 0.0f);
  EXPECT_EQ(Drawn(), 0u);
}

// The result is u2 times radians, negated when u1 is 0.5 or less: 0.5, 0.25 and 2 give -0.5, while
// 0.9, 0.5 and -0.4 give -0.2. Both draws are taken even when u2 makes the size 0.
TEST_F(CopySeriesHosted, TheFirstDrawGivesTheSignAndTheSecondTheSize) {
  const struct {
    float u1, u2, radians, expected;
  } cases[] = {
      {0.5f, 0.25f, 2.0f, -0.5f},   // u1 at 0.5 is negative
      {0.0f, 0.75f, 2.0f, -1.5f},
      {0.5001f, 0.25f, 2.0f, 0.5f},
      {0.9f, 0.5f, -0.4f, -0.2f},
      {0.9f, 0.0f, 0.7f, 0.0f},
  };
  for (const auto& c : cases) {
    Script({c.u1, c.u2});
    EXPECT_EQ(RandomAdditionDraw(c.radians), c.expected) << c.u1 << ", " << c.u2;
    EXPECT_EQ(Drawn(), 2u);
  }
}

// ---- Variants ------------------------------------------------------------------

TEST_F(CopySeriesHosted, VariantOffsetsByMode) {
  // Defined gives variant times n (2.5 by 3 is 7.5); Alternate gives the variant on even n and 0
  // on odd, -1 included; Alternate-minus flips the sign on odd n; Accumulate at n 4 gives sixteen
  // times the variant; Random scales variant times n by one draw (0.5 by 3 by 4 is 6) and draws
  // even at n 0. Unknown modes give 0 without drawing.
  const struct {
    int32_t mode;
    float variant;
    int32_t n;
    float expected;
    size_t draws;
  } cases[] = {
      {kVariantDefined, 2.5f, 0, 0.0f, 0},     {kVariantDefined, 2.5f, 3, 7.5f, 0},
      {kVariantAlternate, 4.0f, 0, 4.0f, 0},   {kVariantAlternate, 4.0f, 1, 0.0f, 0},
      {kVariantAlternate, 4.0f, 6, 4.0f, 0},   {kVariantAlternate, 4.0f, -1, 0.0f, 0},
      {kVariantAlternateMinus, 4.0f, 2, 4.0f, 0}, {kVariantAlternateMinus, 4.0f, 5, -4.0f, 0},
      {kVariantAlternateMinus, 4.0f, -3, -4.0f, 0}, {kVariantAccumulate, -3.0f, 0, 0.0f, 0},
      {kVariantAccumulate, -3.0f, 4, -48.0f, 0}, {kVariantRandom, 3.0f, 4, 6.0f, 1},
      {kVariantRandom, -50.0f, 0, 0.0f, 1},    {kVariantIntervalModes, 3.0f, 4, 0.0f, 0},
      {-1, 3.0f, 4, 0.0f, 0},
  };
  for (const auto& c : cases) {
    Script({0.5f});
    EXPECT_EQ(VariantOffset(c.mode, c.variant, c.n), c.expected)
        << "mode " << c.mode << ", n " << c.n;
    EXPECT_EQ(Drawn(), c.draws) << "mode " << c.mode;
  }
}

TEST_F(CopySeriesHosted, RotationVariantSequencesFromZero) {
  // Starting from 0, Accumulate adds 5 each item, while Accumulated Random adds the draw times 5:
  // 2.5, then 1.25, 2.5, 1.25 as the cycle 0.5, 0.25 repeats. Random sets draw times 5, giving 1
  // and 4 in turn. Both alternates give 5 at even p and 0 at odd.
  const struct {
    int32_t mode;
    std::vector<float> draws;
    std::vector<float> values;  // before items p = 0, 1, 2, 3
  } cases[] = {
      {kRotationBasicAdd, {0.5f}, {5, 5, 5, 5}},
      {kRotationAccumulate, {0.5f}, {5, 10, 15, 20}},
      {kRotationAccumulatedRandom, {0.5f, 0.25f}, {2.5f, 3.75f, 6.25f, 7.5f}},
      {kRotationRandom, {0.2f, 0.8f}, {1, 4, 1, 4}},
      {kRotationAccumulatedAlternate, {0.5f}, {5, 0, 5, 0}},
      {kRotationAlternate, {0.5f}, {5, 0, 5, 0}},
      {kRotationVariantModes, {0.5f}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    Script(c.draws);
    // Each result is fed back as current for the next item, which is how the accumulating modes
    // build their sums.
    Real current = 0.0f;
    std::vector<float> values;
    for (int32_t p = 0; p < 4; ++p) {
      current = RotationVariantUpdate(c.mode, 5.0f, current, p);
      values.push_back(current);
    }
    EXPECT_EQ(values, c.values);
    const bool draws = c.mode == kRotationAccumulatedRandom || c.mode == kRotationRandom;
    // The random modes take one draw per item; the rest take none.
    EXPECT_EQ(Drawn(), draws ? 4u : 0u);
  }
}

// "Accumulated Alternate" tests (p mod 2) + current against 0, so a current
// value of -1 makes an odd item take the variant where "Alternate" gives 0.
TEST_F(CopySeriesHosted, AccumulatedAlternateDiffersFromAlternateOnlyAtMinusOne) {
  EXPECT_EQ(RotationVariantUpdate(kRotationAccumulatedAlternate, 0.3f, -1.0f, 1), 0.3f);
  EXPECT_EQ(RotationVariantUpdate(kRotationAlternate, 0.3f, -1.0f, 1), 0.0f);
  // At p 0 with current 0.3 the sum is not 0, so Accumulated Alternate gives 0 where Alternate
  // gives the variant.
  EXPECT_EQ(RotationVariantUpdate(kRotationAccumulatedAlternate, 0.3f, 0.3f, 0), 0.0f);
  EXPECT_EQ(RotationVariantUpdate(kRotationAlternate, 0.3f, 0.3f, 0), 0.3f);
}

// A seeded source gives 200 varied draws for a positive and a negative variant; the current value
// of 99 must not leak into the result.
TEST_F(CopySeriesHosted, RandomRotationVariantsStayBetweenZeroAndTheVariant) {
  seeded_ = std::make_unique<host::SplitMixRandom>(11);
  session_.random = seeded_.get();
  for (float variant : {0.35f, -0.35f}) {
    for (int32_t p = 0; p < 200; ++p) {
      const Real value = RotationVariantUpdate(kRotationRandom, variant, 99.0f, p);
      EXPECT_LE(std::min(0.0f, variant), value);
      EXPECT_LE(value, std::max(0.0f, variant));
    }
  }
}

// ---- Multi-pass ------------------------------------------------------------------

TEST_F(CopySeriesHosted, EachPassLiesOneRadiusFurtherWithASmallerFillFactor) {
  // Settings of 3 passes, a 15-point radius step, 90 degrees and 50 percent. The first state is
  // pass 0 with no shift and a full fill factor.
  const MultiPassSettings settings{3, 15.0f, 90.0f, 50.0f};
  MultiPassState state = MultiPassBegin();
  EXPECT_EQ(state.pass, 0);
  EXPECT_EQ(state.radius, 0.0f);
  EXPECT_EQ(state.angle, 0.0f);
  EXPECT_EQ(state.fillFactor, 1.0f);
  RealPoint shift = MultiPassShift(state);
  EXPECT_EQ(shift.h, 0.0f);
  EXPECT_EQ(shift.v, 0.0f);

  const Real quarter = sMath->DegreesToRadians(90.0f);
  const float fills[] = {0.5f, 0.25f};
  // Each pass adds 15 to the radius and halves the fill factor (0.5, then 0.25); the angle is 90
  // degrees in radians, so the shift is straight up by the radius.
  for (int32_t pass = 1; pass <= 2; ++pass) {
    MultiPassNext(settings, &state);
    EXPECT_EQ(state.pass, pass);
    EXPECT_EQ(state.radius, 15.0f * pass);
    // Set, not added: the direction stays that of passAngle.
    EXPECT_EQ(state.angle, quarter);
    EXPECT_EQ(state.fillFactor, fills[pass - 1]);
    shift = MultiPassShift(state);
    // The cosine of the converted quarter turn is not exactly 0, so h is checked within a
    // tolerance.
    EXPECT_NEAR(shift.h, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shift.v, 15.0f * pass);
  }
}

// A negative radius step at angle 0 shifts left by 20, and 200 percent makes the fill factor 2
// after one pass.
TEST_F(CopySeriesHosted, AnAngleOfZeroShiftsAlongTheXAxis) {
  const MultiPassSettings settings{2, -20.0f, 0.0f, 200.0f};
  MultiPassState state = MultiPassBegin();
  MultiPassNext(settings, &state);
  const RealPoint shift = MultiPassShift(state);
  EXPECT_EQ(shift.h, -20.0f);
  EXPECT_EQ(shift.v, 0.0f);
  EXPECT_EQ(state.fillFactor, 2.0f);
}

}  // namespace
}  // namespace corvane::testing
