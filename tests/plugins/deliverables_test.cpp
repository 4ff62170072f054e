// The checks every filter deliverable answers the same way, one row per
// deliverable: nothing selected, Cancel after previews, values kept for the
// next dialog, compound members worked once, one result after several
// previews, and a kept block holding a value no dialog stores. A new
// deliverable joins with one row; one that draws from nothing (no selection)
// says so in its row and answers the selection checks its own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/bevelon/bevelon.h"
#include "plugins/hubtug/hubtug.h"
#include "plugins/latticor/latticor.h"
#include "plugins/replicor/replicor.h"
#include "plugins/ringcaster/ringcaster.h"
#include "plugins/rulewise/rulewise.h"
#include "plugins/sagline/sagline.h"
#include "plugins/spikewheel/spikewheel.h"
#include "plugins/strewfield/strewfield.h"
#include "plugins/tiergrow/tiergrow.h"
#include "plugins/tiershift/tiershift.h"
#include "plugins/tierspin/tierspin.h"
#include "plugins/tintshake/tintshake.h"
#include "plugins/wedgecut-1/wedgecut1.h"
#include "plugins/wedgecut/wedgecut.h"
#include "plugins/weightclamp/weightclamp.h"
#include "plugins/whorlwick/whorlwick.h"
#include "plugins/tintshake-1/tintshake1.h"
#include "plugins/bevelon-1/bevelon1.h"
#include "plugins/dentwell/dentwell.h"
#include "plugins/replicor-1/replicor1.h"
#include "plugins/ringcaster-1/ringcaster1.h"
#include "support/colours.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct DeliverableRow {
  const char* name;
  uint32_t blockSize;
  // A value the dialog stores: typed into `item`, kept at byte `offset`.
  int32_t item;
  double value;
  double otherValue;  // a second value for the same item
  int32_t offset;
  bool isReal;
  bool previews;              // the preview box starts on
  bool checksSelectionFirst;  // no dialog and no block without a selection
  bool showsErrors;           // carries the error dialog and its list
  int32_t realOffset;         // a real field of the block, spoiled in one check
  bool drawsFromNothing = false;  // needs no selection: adds art of its own
  // The filter leaves the selected paths as they are and makes series of
  // copies of them: its result is the copies.
  bool makesCopies = false;
  // The filter makes series of copies of the selected paths and deletes
  // the paths themselves: its result is the copies alone.
  bool replacesWithCopies = false;
};

void PrintTo(const DeliverableRow& row, std::ostream* os) { *os << row.name; }

const DeliverableRow kRows[] = {
    {"latticor", sizeof(LatticorParameters), kLatVerticalCountItem, 2, 3,
     offsetof(LatticorParameters, verticalCount), false, true, false, true,
     offsetof(LatticorParameters, rotateCentreX), true},
    {"spikewheel", sizeof(SpikewheelParameters), kSpikeMaxAngleItem, 90, 180,
     offsetof(SpikewheelParameters, maxAngle), true, true, false, true,
     offsetof(SpikewheelParameters, twirlAngle), true},
    {"bevelon", sizeof(BevelonParameters), kBevelonHeightItem, 30, 60,
     offsetof(BevelonParameters, edgeSets) + offsetof(EdgeSet, height), true, true, false, true,
     offsetof(BevelonParameters, startX), true},
    {"weightclamp", sizeof(WeightclampParameters), kMaximumItem, 30, 40,
     offsetof(WeightclampParameters, maximumWidth), true, false, false, false,
     offsetof(WeightclampParameters, minimumWidth)},
    {"hubtug", sizeof(HubtugParameters), kPullPower1Item, 20, 40,
     offsetof(HubtugParameters, pullPower1), true, true, false, false,
     offsetof(HubtugParameters, centre1X)},
    {"sagline", sizeof(SaglineParameters), kByPointsItem, 7, 12,
     offsetof(SaglineParameters, byPoints), true, true, false, false,
     offsetof(SaglineParameters, percentage)},
    {"tintshake", sizeof(TintshakeParameters), kFirstEditItem, 30, 60,
     offsetof(TintshakeParameters, fillValue), true, true, true, true,
     offsetof(TintshakeParameters, strokeValue)},
    {"whorlwick", sizeof(WhorlwickParameters), kSpiralsItem, 3, 5,
     offsetof(WhorlwickParameters, spiralCount), false, true, false, true,
     offsetof(WhorlwickParameters, initialDistance), true},
    {"rulewise", sizeof(RulewiseParameters), kTotalLinesItem, 6, 9,
     offsetof(RulewiseParameters, totalLines), false, true, false, true,
     offsetof(RulewiseParameters, interval), true},
    {"wedgecut", sizeof(WedgecutParameters), kApproachItem, 30, 60,
     offsetof(WedgecutParameters, approach), true, true, false, false,
     offsetof(WedgecutParameters, dividePoint)},
    {"wedgecut-1", sizeof(Wedgecut1Parameters), kEarlyApproachItem, 30, 60,
     offsetof(Wedgecut1Parameters, approach), true, true, false, true,
     offsetof(Wedgecut1Parameters, centreX)},
    {"tierspin", sizeof(TierspinParameters), kTierspinCopiesItem, 3, 5,
     offsetof(TierspinParameters, copyCount), false, true, true, true,
     offsetof(TierspinParameters, angle), false, true},
    {"tiergrow", sizeof(TiergrowParameters), kTiergrowCopiesItem, 3, 5,
     offsetof(TiergrowParameters, copyCount), false, true, true, true,
     offsetof(TiergrowParameters, scaleX), false, true},
    {"tiershift", sizeof(TiershiftParameters), kTiershiftCopiesItem, 3, 5,
     offsetof(TiershiftParameters, copyCount), false, true, true, true,
     offsetof(TiershiftParameters, shiftX), false, true},
    {"tintshake-1", sizeof(Tintshake1Parameters), kTs1FillAmountItem, 30, 60,
     offsetof(Tintshake1Parameters, fillAmount), true, true, true, true,
     offsetof(Tintshake1Parameters, lineAmount)},
    {"bevelon-1", sizeof(Bevelon1Parameters), kB1StartHItem, 30, 60,
     offsetof(Bevelon1Parameters, startH), true, true, false, true,
     offsetof(Bevelon1Parameters, startV), true},
    {"ringcaster", sizeof(RingcasterParameters), kRingCopiesItem, 3, 5,
     offsetof(RingcasterParameters, copies), false, true, true, true,
     offsetof(RingcasterParameters, initialGap), false, false, true},
    {"dentwell", sizeof(DentwellParameters), kDentwellCopiesItem, 3, 5,
     offsetof(DentwellParameters, copyCount), false, true, true, true,
     offsetof(DentwellParameters, changeX), false, true},
    {"replicor-1", sizeof(EarlyReplicorParameters), kRep1VCopiesItem, 2, 3,
     offsetof(EarlyReplicorParameters, vCopies), false, true, true, true,
     offsetof(EarlyReplicorParameters, rotateCentreX), false, false, true},
    {"ringcaster-1", sizeof(EarlyRingcasterParameters), kRing1CopiesItem, 3, 5,
     offsetof(EarlyRingcasterParameters, copies), false, true, true, true,
     offsetof(EarlyRingcasterParameters, initialGap), false, false, true},
    {"replicor", sizeof(ReplicorParameters), kRepHCopiesItem, 2, 3,
     offsetof(ReplicorParameters, hCopies), false, true, true, true,
     offsetof(ReplicorParameters, vInterval), false, false, true},
    {"strewfield", sizeof(StrewfieldParameters), kStrewShapeCountItem, 3, 5,
     offsetof(StrewfieldParameters, shapeCount), false, true, false, true,
     offsetof(StrewfieldParameters, centreX), true},
};

const std::vector<RealPoint> kTriangle = {{300, 200}, {200, 250}, {160, 170}};

void Dress(host::Art* art) {
  art->editStyle()->fillPaint = 1;
  art->editStyle()->fill = Four(0.2f, 0.4f, 0.6f, 0.8f);
  art->editStyle()->strokePaint = 1;
  art->editStyle()->stroke = Four(0.1f, 0.3f, 0.5f, 0.7f);
  art->editStyle()->strokeWidth = 60;
}

// Every path of the document: anchors, controls, corners and style, bytewise.
struct Snapshot {
  std::vector<std::vector<PathSegment>> segments;
  std::vector<PathStyle> styles;
};

Snapshot Take(const Harness& h) {
  Snapshot s;
  for (const host::Art* art : h.paths()) {
    s.segments.push_back(art->segments);
    s.styles.push_back(art->style());
  }
  return s;
}

bool SameSegments(const std::vector<PathSegment>& a, const std::vector<PathSegment>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

bool SamePath(const std::vector<PathSegment>& segA, const PathStyle& styleA,
              const std::vector<PathSegment>& segB, const PathStyle& styleB) {
  return SameSegments(segA, segB) && std::memcmp(&styleA, &styleB, sizeof styleA) == 0;
}

bool Same(const Snapshot& a, const Snapshot& b) {
  if (a.segments.size() != b.segments.size()) return false;
  for (size_t i = 0; i < a.segments.size(); ++i) {
    if (!SamePath(a.segments[i], a.styles[i], b.segments[i], b.styles[i])) return false;
  }
  return true;
}

std::vector<uint8_t> Bytes(Harness& h, host::LoadedPlugin& plugin, uint32_t size) {
  const uint8_t* block = h.block<uint8_t>(plugin);
  return block ? std::vector<uint8_t>(block, block + size) : std::vector<uint8_t>{};
}

double Kept(Harness& h, host::LoadedPlugin& plugin, const DeliverableRow& row) {
  const uint8_t* block = h.block<uint8_t>(plugin);
  if (row.isReal) {
    float value;
    std::memcpy(&value, block + row.offset, sizeof value);
    return value;
  }
  int32_t value;
  std::memcpy(&value, block + row.offset, sizeof value);
  return value;
}

class DeliverableTest : public ::testing::TestWithParam<DeliverableRow> {
 protected:
  void SetUp() override { plugin_ = &h_.load(GetParam().name); }

  host::Art* AddPath(Harness& h, bool selected = true) {
    host::Art* art = h.addPath(kTriangle, true, selected);
    Dress(art);
    return art;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

TEST_P(DeliverableTest, NothingSelectedChangesNothingAndIsReported) {
  const DeliverableRow& row = GetParam();
  host::Art* art = AddPath(h_, false);
  const Snapshot before = Take(h_);
  if (row.drawsFromNothing) {
    // Nothing selected is no error: the run adds its art and leaves the
    // unselected path as it was.
    ASSERT_EQ(h_.apply(*plugin_), kNoError);
    EXPECT_TRUE(h_.shownErrors().empty());
    const Snapshot after = Take(h_);
    ASSERT_GT(after.segments.size(), before.segments.size());
    EXPECT_TRUE(SamePath(after.segments[0], after.styles[0], before.segments[0], before.styles[0]));
    return;
  }
  bool opened = false;
  EXPECT_EQ(h_.apply(*plugin_, {Inspect([&](host::Dialog&) { opened = true; })}),
            kNoSelectionError);
  EXPECT_TRUE(Same(Take(h_), before));
  if (row.checksSelectionFirst) {
    EXPECT_FALSE(opened);
    EXPECT_EQ(plugin_->parameters, nullptr);
  }
  if (row.showsErrors) {
    ASSERT_EQ(h_.shownErrors().size(), 1u);
    EXPECT_EQ(h_.shownErrors()[0].first, "The selection is not valid for this filter.");
    EXPECT_EQ(h_.shownErrors()[0].second, "!sel");
  } else {
    // The deliverable carries no error dialog: the host shows nothing.
    EXPECT_TRUE(h_.shownErrors().empty());
  }

  // A Go sent alone after the selection went away says so too.
  art->selected = true;
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  art->selected = false;
  const Snapshot done = Take(h_);
  EXPECT_EQ(h_.repeat(*plugin_), kNoSelectionError);
  EXPECT_TRUE(Same(Take(h_), done));
}

// Cancel after changes (and their previews) leaves the document and every
// byte of the block as they were before the dialog.
TEST_P(DeliverableTest, CancelAfterPreviewsLeavesTheDocumentAndTheBlock) {
  const DeliverableRow& row = GetParam();
  AddPath(h_);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);  // makes the block with the defaults
  AddPath(h_);  // selected, whether or not the first run left its path
  const Snapshot before = Take(h_);
  const std::vector<uint8_t> block = Bytes(h_, *plugin_, row.blockSize);

  bool previewed = false;
  EXPECT_EQ(h_.getParameters(*plugin_,
                             {Set(row.item, row.value), Set(row.item, row.otherValue),
                              Inspect([&](host::Dialog&) { previewed = !Same(Take(h_), before); })},
                             true),
            kCancelError);
  EXPECT_EQ(previewed, row.previews);
  EXPECT_TRUE(Same(Take(h_), before));
  EXPECT_EQ(Bytes(h_, *plugin_, row.blockSize), block);
}

TEST_P(DeliverableTest, ConfirmedValuesAreKeptAndShownNextTime) {
  const DeliverableRow& row = GetParam();
  AddPath(h_);
  ASSERT_EQ(h_.getParameters(*plugin_, {Set(row.item, row.value)}), kNoError);
  EXPECT_EQ(Kept(h_, *plugin_, row), row.value);
  if (row.replacesWithCopies) AddPath(h_);  // the preview deleted the one there was
  double shown = -1;
  ASSERT_EQ(h_.getParameters(*plugin_, {Inspect([&](host::Dialog& d) {
                               shown = d.item(row.item)->number().value();
                             })}),
            kNoError);
  EXPECT_EQ(shown, row.value);
  EXPECT_EQ(Kept(h_, *plugin_, row), row.value);
}

// The live paths of the document that are not among `old`.
std::vector<host::Art*> PathsBut(const Harness& h, const std::vector<host::Art*>& old) {
  std::vector<host::Art*> paths;
  for (host::Art* art : h.paths())
    if (std::find(old.begin(), old.end(), art) == old.end()) paths.push_back(art);
  return paths;
}

// Results of two runs alike: the same paths, in the same order.
bool SameResults(const std::vector<host::Art*>& a, const std::vector<host::Art*>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SamePath(a[i]->segments, a[i]->style(), b[i]->segments, b[i]->style())) return false;
  }
  return true;
}

// A compound path with two selected members, each like a lone path: every
// member ends as the lone path did after one run (or, in a filter that
// replaces the paths it works on, gives what it gave), so no member is
// worked twice (once through its parent, once on its own).
TEST_P(DeliverableTest, EachMemberOfASelectedCompoundPathIsWorkedOnce) {
  if (GetParam().drawsFromNothing) GTEST_SKIP() << "works on no selected art";
  const std::vector<float> draws = {0.5f};
  AddPath(h_);
  const Snapshot untouched = Take(h_);
  ASSERT_TRUE(h_.scriptRandom(draws));
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  // What the run left of the lone path: the path itself, changed, or what
  // replaced it.
  const std::vector<host::Art*> alone = h_.paths();
  ASSERT_FALSE(alone.size() == 1 && SamePath(alone[0]->segments, alone[0]->style(),
                                             untouched.segments[0], untouched.styles[0]))
      << "the defaults must change the path";
  for (host::Art* art : alone) art->selected = false;

  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  for (int i = 0; i < 2; ++i) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    member->segments = untouched.segments[0];
    member->closed = true;
    member->setStyle(untouched.styles[0]);
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();
  const std::vector<host::Art*> before = h_.paths();
  ASSERT_TRUE(h_.scriptRandom(draws));
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  if (GetParam().replacesWithCopies) {
    // The compound path is gone with its members; its copies hold one copy
    // of each member, each like the lone path's copy at its place.
    const std::vector<host::Art*> made = PathsBut(h_, before);
    ASSERT_EQ(made.size(), 2 * alone.size());
    for (size_t i = 0; i < made.size(); ++i) {
      const host::Art* like = alone[i / 2];
      EXPECT_TRUE(SamePath(made[i]->segments, made[i]->style(), like->segments, like->style())) << i;
    }
    for (const host::Art* member : compound->members()) EXPECT_FALSE(member->alive);
    return;
  }
  if (GetParam().makesCopies) {
    // The members stay as they were; the copies of the compound path hold
    // one copy of each member, each like the lone path's copy at its place.
    for (const host::Art* member : compound->members()) {
      EXPECT_TRUE(SamePath(member->segments, member->style(), untouched.segments[0], untouched.styles[0]));
    }
    const std::vector<host::Art*> copies(alone.begin() + 1, alone.end());
    const std::vector<host::Art*> made = PathsBut(h_, before);
    ASSERT_EQ(made.size(), 2 * copies.size());
    for (size_t i = 0; i < made.size(); ++i) {
      const host::Art* like = copies[i / 2];
      EXPECT_TRUE(SamePath(made[i]->segments, made[i]->style(), like->segments, like->style())) << i;
    }
    return;
  }
  const std::vector<host::Art*> results = PathsBut(h_, alone);
  ASSERT_EQ(results.size(), 2 * alone.size());
  const std::vector<host::Art*> first(results.begin(), results.begin() + alone.size());
  const std::vector<host::Art*> second(results.begin() + alone.size(), results.end());
  EXPECT_TRUE(SameResults(first, alone));
  EXPECT_TRUE(SameResults(second, alone));
}

// Several changes with the preview on leave one result: the same as a run of
// the kept values on a path of its own.
TEST_P(DeliverableTest, SeveralPreviewsLeaveOneResult) {
  const DeliverableRow& row = GetParam();
  const std::vector<float> draws = {0.5f};
  if (row.drawsFromNothing) {
    // What the previews drew is gone: the result is what a run of its own
    // adds.
    AddPath(h_);
    ASSERT_TRUE(h_.scriptRandom(draws));
    ASSERT_EQ(h_.apply(*plugin_, {Set(row.item, row.otherValue), Set(row.item, row.value / 2),
                                  Set(row.item, row.value)}),
              kNoError);
    const Snapshot previewed = Take(h_);
    ASSERT_TRUE(h_.scriptRandom(draws));
    ASSERT_EQ(h_.repeat(*plugin_), kNoError);
    const Snapshot twice = Take(h_);
    const size_t added = previewed.segments.size() - 1;
    ASSERT_GT(added, 0u);
    ASSERT_EQ(twice.segments.size(), 1 + 2 * added);
    for (size_t i = 1; i <= added; ++i) {
      EXPECT_TRUE(SamePath(twice.segments[i], twice.styles[i], twice.segments[i + added],
                           twice.styles[i + added]));
    }
    return;
  }
  AddPath(h_);
  ASSERT_TRUE(h_.scriptRandom(draws));
  ASSERT_EQ(h_.apply(*plugin_, {Set(row.item, row.otherValue), Set(row.item, row.value / 2),
                                Set(row.item, row.value)}),
            kNoError);
  const std::vector<host::Art*> previewed = h_.paths();
  for (host::Art* art : previewed) art->selected = false;

  host::Art* again = AddPath(h_);
  ASSERT_TRUE(h_.scriptRandom(draws));
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  if (row.makesCopies) {
    // The row sets the copy count: the path got that many copies once, and
    // the path alone gets the same copies again.
    const size_t copies = static_cast<size_t>(row.value);
    ASSERT_EQ(previewed.size(), 1 + copies);
    std::vector<host::Art*> old = previewed;
    old.push_back(again);
    const std::vector<host::Art*> first(previewed.begin() + 1, previewed.end());
    EXPECT_TRUE(SameResults(PathsBut(h_, old), first));
    return;
  }
  EXPECT_TRUE(SameResults(PathsBut(h_, previewed), previewed));
}

// A kept block whose real field holds no number is not used: Go refuses it
// and changes nothing; the dialog starts from a new block with the defaults,
// which the host sees replace the kept one.
TEST_P(DeliverableTest, AKeptBlockHoldingNoNumberIsSetAside) {
  const DeliverableRow& row = GetParam();
  AddPath(h_);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  if (row.replacesWithCopies) AddPath(h_);  // the run deleted the one there was
  std::vector<uint8_t> spoiled = Bytes(h_, *plugin_, row.blockSize);
  const std::vector<uint8_t> defaults = spoiled;
  const float nan = std::nanf("");
  std::memcpy(spoiled.data() + row.realOffset, &nan, sizeof nan);
  h_.host().setParameters(*plugin_, spoiled.data(), row.blockSize);
  const Snapshot before = Take(h_);
  EXPECT_EQ(h_.repeat(*plugin_), kNoParametersError);
  EXPECT_TRUE(Same(Take(h_), before));

  ASSERT_EQ(h_.getParameters(*plugin_, {}, true), kCancelError);
  EXPECT_TRUE(plugin_->keptBlockReplaced);
  float value;
  std::memcpy(&value, h_.block<uint8_t>(*plugin_) + row.realOffset, sizeof value);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_EQ(Bytes(h_, *plugin_, row.blockSize).size(), defaults.size());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DeliverableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DeliverableRow>& info) {
                           std::string name = info.param.name;  // "wedgecut-1": "wedgecut_1"
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace corvane::testing
