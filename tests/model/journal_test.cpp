// UndoChanges takes back exactly what a use of a filter changed.
#include "suite_fixture.h"
#include "support/bytes.h"

#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

namespace corvane::host::testing {
namespace {

// Everything UndoChanges must restore, identities included.
void DescribeArt(std::ostream& out, const Art& a, int depth) {
  // The address, parent and layer pointers are printed, so equal descriptions prove that undo
  // brought back the same objects and not look-alikes. Of the style, only width and fill paint are
  // shown; other tests compare the whole style by bytes.
  out << std::string(depth * 2, ' ') << &a << " type " << int(a.type) << " alive " << a.alive
      << " sel " << a.selected << " closed " << a.closed << " guide " << a.guide << " edits " << int(a.edits) << " width "
      << a.style().strokeWidth << " fill " << a.style().fillPaint << " parent " << a.parent
      << " layer " << a.layer << " segs";
  for (const PathSegment& s : a.segments) {
    out << " (" << s.p.h << "," << s.p.v << " " << s.in.h << "," << s.in.v << " " << s.out.h
        << "," << s.out.v << " " << s.corner << ")";
  }
  out << "\n";
  // Members are printed under their container, two spaces deeper per level, so a member moved to
  // another container changes the text.
  for (const Art* m : a.members()) DescribeArt(out, *m, depth + 1);
}

std::string Describe(const Document& doc) {
  std::ostringstream out;
  // The current layer and each layer's alive flag and title are included, so layer edits are
  // covered too.
  out << "current " << doc.current << "\n";
  for (const Layer* layer : doc.layers) {
    out << "layer " << layer << " '" << layer->title << "' alive " << layer->alive << "\n";
    for (const Art* a : layer->art) DescribeArt(out, *a, 1);
  }
  return out.str();
}

class JournalTest : public SuiteTest {
 protected:
  void SetUp() override {
    // The third argument makes a_ and both compound members selected; the group's path is not.
    a_ = addPath(base_, {Seg(0, 0), Seg(10, 0), Seg(10, 10)}, true);
    Art* m1 = addPath(base_, {Seg(1, 1), Seg(2, 2)}, true);
    Art* m2 = addPath(base_, {Seg(3, 3), Seg(4, 4)}, true);
    compound_ = addContainer(base_, ArtType::Compound, {m1, m2}, true);
    Art* g1 = addPath(base_, {Seg(5, 5)});
    group_ = addContainer(base_, ArtType::Group, {g1});
    top_ = doc_.addLayer("Top");
    // The span opens after the fixture is built, so UndoChanges takes back only what each test
    // does.
    journal_.begin();
  }

  Art* a_ = nullptr;
  Art* compound_ = nullptr;
  Art* group_ = nullptr;
  Layer* top_ = nullptr;
};

TEST_F(JournalTest, UndoTakesBackEveryKindOfChangeExactly) {
  const std::string before = Describe(doc_);
  Art* m1 = compound_->members()[0];

  ArtRef made = nullptr, copy = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoError);
  PathSegment segs[2] = {Seg(7, 7), Seg(8, 9)};
  ASSERT_EQ(path->SetSegments(made, 0, 2, segs), kNoError);
  // The copy lands below a_ and is then refused after undo, showing that undo disposes art it made
  // rather than keeping it.
  ASSERT_EQ(art->DuplicateArt(Ref(compound_), kPlaceBelow, Ref(a_), &copy), kNoError);
  ASSERT_EQ(path->SetSegments(Ref(a_), 1, 1, segs), kNoError);
  // Grows a_ from 3 segments to 7, a change of count on top of the segment edit just before it.
  ASSERT_EQ(path->SetSegmentCount(Ref(a_), 7), kNoError);
  ASSERT_EQ(path->SetPathClosed(Ref(a_), 1), kNoError);
  ASSERT_EQ(path->SetPathGuide(Ref(a_), 1), kNoError);
  PathStyle st{};
  st.fillPaint = 1;
  st.strokeWidth = 9;
  ASSERT_EQ(style->SetPathStyle(Ref(compound_), &st), kNoError);
  // The compound starts selected, so this deselects it; undo must reselect it and its members.
  ASSERT_EQ(art->SetArtAttributes(Ref(compound_), kArtSelected, 0), kNoError);
  RealMatrix m{2, 0, 0, 2, 5, 5};
  ASSERT_EQ(transform->TransformArt(Ref(group_), &m, 3, 31), kNoError);
  ASSERT_EQ(art->DisposeArt(Ref(m1)), kNoError);
  ASSERT_EQ(art->DisposeArt(Ref(group_)), kNoError);
  LayerRef layer = nullptr;
  ASSERT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &layer), kNoError);
  ASSERT_EQ(layers->SetLayerTitle(layer, " Made"), kNoError);
  ASSERT_EQ(layers->SetLayerTitle(Ref(top_), "Renamed"), kNoError);
  ASSERT_EQ(layers->MakeLayerCurrent(Ref(top_)), kNoError);
  // Makes sure the span really changed something, so the later equality is not trivial.
  ASSERT_NE(Describe(doc_), before);

  EXPECT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), before);
  EXPECT_TRUE(journal_.empty());
  // What the span made is gone for good; what it removed is usable again.
  int16_t type = 0;
  EXPECT_EQ(art->GetArtType(made, &type), kBadParameterError);
  EXPECT_EQ(art->GetArtType(copy, &type), kBadParameterError);
  EXPECT_EQ(layers->MakeLayerCurrent(layer), kBadParameterError);
  // m1 and the group's path were disposed in the span and are usable again once undone.
  EXPECT_EQ(art->GetArtType(Ref(m1), &type), kNoError);
  EXPECT_EQ(art->GetArtType(Ref(group_->members()[0]), &type), kNoError);
}

TEST_F(JournalTest, RepeatedChangesOfOnePathUndoToTheOriginal) {
  const std::string before = Describe(doc_);
  for (int i = 0; i < 5; ++i) {
    PathSegment s = Seg(float(i), float(i));
    ASSERT_EQ(path->SetSegments(Ref(a_), 0, 1, &s), kNoError);
    // i % 2 alternates between deselecting and selecting, so the last value differs from the
    // starting one.
    ASSERT_EQ(art->SetArtAttributes(Ref(a_), kArtSelected, i % 2), kNoError);
  }
  EXPECT_EQ(journal_.size(), 1u);  // one snapshot, however many changes
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), before);
}

TEST_F(JournalTest, UndoWithNothingRecordedIsHarmless) {
  const std::string before = Describe(doc_);
  // Undo on an empty journal, twice in a row, returns no error and changes nothing.
  EXPECT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), before);
}

TEST_F(JournalTest, SecondUndoInASpanRemovesOnlyLaterWork) {
  ArtRef preview1 = nullptr, preview2 = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &preview1), kNoError);
  // The first undo takes back preview1. The second, in the same span, must remove only preview2
  // and leave the state as it was in between.
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  const std::string between = Describe(doc_);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &preview2), kNoError);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), between);
  EXPECT_EQ(base_->art.back(), group_);
}

TEST_F(JournalTest, BeginKeepsThePreviousSpansWork) {
  ArtRef kept = nullptr, undone = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &kept), kNoError);
  // begin() closes the first span, so kept survives the undo below while undone does not.
  journal_.begin();
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &undone), kNoError);
  ASSERT_EQ(path->SetSegmentCount(kept, 3), kNoError);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  ASSERT_EQ(base_->art.back(), ArtOf(kept));
  // The change of count made in the second span is taken back, and kept returns to the empty
  // segment list it was made with.
  EXPECT_TRUE(ArtOf(kept)->segments.empty());
  // Art made in an undone span is marked not alive.
  EXPECT_FALSE(ArtOf(undone)->alive);
}

TEST_F(JournalTest, DisposedMemberComesBackAtItsPlace) {
  Art* m2 = compound_->members()[1];
  ASSERT_EQ(art->DisposeArt(Ref(compound_->members()[0])), kNoError);
  ASSERT_EQ(compound_->members().size(), 1u);
  ASSERT_EQ(art->DisposeArt(Ref(compound_)), kNoError);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  ASSERT_EQ(compound_->members().size(), 2u);
  // The disposed first member comes back at index 0 in front of m2, and the compound returns to
  // index 1 of base_, right after a_.
  EXPECT_EQ(compound_->members()[1], m2);
  EXPECT_EQ(base_->art[1], compound_);
  EXPECT_TRUE(compound_->members()[0]->alive);
}

// A snapshot first taken for a change of style or selection must still take
// in the segments when the geometry changes later in the span, in every
// order, and a span after begin() snapshots afresh.
TEST_F(JournalTest, TheGeometryIsKeptWhateverChangedFirst) {
  PathStyle wide{};
  wide.strokePaint = 1;
  wide.strokeWidth = 7;
  PathSegment moved = Seg(3, 4);
  auto restyle = [&] { ASSERT_EQ(style->SetPathStyle(Ref(a_), &wide), kNoError); };
  auto select = [&] { ASSERT_EQ(art->SetArtAttributes(Ref(a_), kArtSelected, 0), kNoError); };
  auto move = [&] { ASSERT_EQ(path->SetSegments(Ref(a_), 1, 1, &moved), kNoError); };
  auto open = [&] { ASSERT_EQ(path->SetPathClosed(Ref(a_), 0), kNoError); };
  auto grow = [&] { ASSERT_EQ(path->SetSegmentCount(Ref(a_), 5), kNoError); };
  const std::vector<std::vector<std::function<void()>>> orders = {
      {restyle, move, open}, {select, grow}, {move, restyle}, {restyle, select, open, grow}};
  // Each order starts from the same state, because the previous order's changes were undone.
  for (size_t i = 0; i < orders.size(); ++i) {
    const std::string before = Describe(doc_);
    for (const auto& step : orders[i]) step();
    // Guards against an order that changes nothing, which would make the check after undo pass
    // vacuously.
    ASSERT_NE(Describe(doc_), before) << i;
    ASSERT_EQ(undo->UndoChanges(), kNoError);
    EXPECT_EQ(Describe(doc_), before) << "order " << i;
  }
  // The first span's change stays; the second span's, made in another
  // order on the same path, goes.
  move();
  journal_.begin();
  const std::string kept = Describe(doc_);
  restyle();
  open();
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), kept);
  // The 3 is the x of Seg(3, 4) set by move() in the first span.
  EXPECT_EQ(a_->segments[1].p.h, 3.0f);
}

// Several paths snapshotted in one order and reshaped in another each get
// their own segments back.
TEST_F(JournalTest, EachPathGetsItsOwnGeometryBackWhateverTheOrder) {
  Art* b = addPath(base_, {Seg(20, 20), Seg(21, 21)});
  Art* c = addPath(base_, {Seg(30, 30), Seg(31, 31), Seg(32, 32)}, true);
  const std::string before = Describe(doc_);
  PathStyle wide{};
  wide.strokePaint = 1;
  wide.strokeWidth = 7;
  // All three paths are restyled first, so their snapshots are taken before any geometry changes.
  // The segments are then changed in the order c, a_, b.
  for (Art* each : {a_, b, c}) ASSERT_EQ(style->SetPathStyle(Ref(each), &wide), kNoError);
  PathSegment moved[2] = {Seg(90, 90), Seg(91, 91)};
  ASSERT_EQ(path->SetSegments(Ref(c), 0, 1, moved), kNoError);
  // Shrinks a_ from three segments to one, so its dropped segments must come back from the
  // snapshot.
  ASSERT_EQ(path->SetSegmentCount(Ref(a_), 1), kNoError);
  ASSERT_EQ(path->SetSegments(Ref(b), 1, 2, moved), kNoError);
  ASSERT_EQ(path->SetPathClosed(Ref(b), 1), kNoError);
  ASSERT_NE(Describe(doc_), before);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(Describe(doc_), before);
}

// Undo gives back the style byte for byte, bytes no field names included:
// styles are compared whole elsewhere.
TEST_F(JournalTest, UndoRestoresEveryByteOfTheStyle) {
  PathStyle odd = DefaultArtStyle();
  odd.fillPaint = 1;
  odd.fill.kind = kSpotColour;
  // Fills all 64 raw bytes of the fill's union with values from 255 down to 192, so a byte lost
  // anywhere would show.
  for (int i = 0; i < 64; ++i) odd.fill.data.raw[i] = static_cast<uint8_t>(255 - i);
  odd.stroke.data.raw[50] = 0x42;  // past the grey in use
  // -0.0f compares equal to 0 as a float but differs in its bytes, so only a byte-exact restore
  // keeps it.
  odd.dashOffset = -0.0f;
  // The style is set directly on the art, outside the journal, so this is the state undo must
  // return to.
  a_->setStyle(odd);
  PathStyle plain{};
  plain.strokeWidth = 2;
  ASSERT_EQ(style->SetPathStyle(Ref(a_), &plain), kNoError);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_TRUE(SameBytes(a_->style(), odd));
}

// Thousands of styles, each of its own length and bytes, so that the kept
// codes fill many of the journal's blocks: undo gives each path its own back.
TEST_F(JournalTest, ManyPathsEachGetTheirOwnStyleBack) {
  std::vector<Art*> paths;
  std::vector<PathStyle> before;
  for (int i = 0; i < 3000; ++i) {
    Art* path = addPath(base_, {Seg(0, 0), Seg(1, float(i))}, i % 2 == 0);
    PathStyle own = DefaultArtStyle();
    own.fillPaint = 1;
    own.fill.kind = kSpotColour;
    // From none to all of the union's bytes set: codes of every length.
    for (int k = 0; k < i % 65; ++k) own.fill.data.raw[k] = static_cast<uint8_t>(i + k + 1) | 1;
    own.strokeWidth = float(i);
    path->setStyle(own);
    // Every third path is selected and even paths are made selected too, so selection varies with
    // the style and the check on the description covers it.
    path->selected = i % 3 == 0;
    paths.push_back(path);
    before.push_back(own);
  }
  const std::string described = Describe(doc_);
  PathStyle plain{};
  plain.strokeWidth = 2;
  for (Art* path : paths) ASSERT_EQ(style->SetPathStyle(Ref(path), &plain), kNoError);
  ASSERT_EQ(undo->UndoChanges(), kNoError);
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_TRUE(SameBytes(paths[i]->style(), before[i])) << "path " << i;
  EXPECT_EQ(Describe(doc_), described);
}

// The byte stack under the journal: records of every length, across many
// blocks, come back newest first and whole.
TEST(JournalByteStack, RecordsComeBackNewestFirstAcrossBlocks) {
  ByteStack stack;
  std::vector<std::vector<uint8_t>> pushed;
  for (size_t i = 0; i < 5000; ++i) {
    // Record lengths run from 1 to 250; for example, i = 7 gives 1 + 259 % 250 = 10.
    std::vector<uint8_t> record(1 + (i * 37) % 250);
    for (size_t k = 0; k < record.size(); ++k) record[k] = static_cast<uint8_t>(i * 7 + k);
    stack.push(record.data(), record.size());
    pushed.push_back(record);
  }
  while (!pushed.empty()) {
    const std::vector<uint8_t>& record = pushed.back();
    ASSERT_FALSE(stack.empty());
    // back() is the newest byte, the last byte of the last record pushed.
    ASSERT_EQ(stack.back(), record.back());
    // top(n) points at the last n bytes pushed, so each record is read whole before it is popped.
    EXPECT_EQ(std::memcmp(stack.top(record.size()), record.data(), record.size()), 0) << pushed.size();
    stack.pop(record.size());
    pushed.pop_back();
  }
  EXPECT_TRUE(stack.empty());
}

TEST_F(JournalTest, WithoutAJournalEditsStandAndUndoDoesNothing) {
  // With no journal on the session, edits still apply, and UndoChanges returns no error and takes
  // nothing back.
  session_.journal = nullptr;
  ArtRef made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoError);
  EXPECT_EQ(undo->UndoChanges(), kNoError);
  EXPECT_EQ(base_->art.back(), ArtOf(made));
  EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace corvane::host::testing
