/*
 * Records how to take back one step of editor changes. entries_ is a stack of object pointers
 * tagged with a kind. places_, titles_, contents_ and geometries_ hold each entry's data and are
 * consumed in the same newest-first order. artChanging saves an art's content, and its segments,
 * at most once per step: it compares the art's journalMark with three per-step marks. undo first
 * restores saved geometries, then reverts entries newest first, then clears and takes new marks
 * for the next step.
 */
#include "host/model/journal.h"

#include "host/model/style_code.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace corvane::host {

namespace {

std::vector<Art*>& ContainerOf(Art* parent, Layer* layer) {
  return parent ? parent->editMembers() : layer->art;
}

// Removes `item` from `items`, looking first at the index it was recorded
// at (where it is, since records are reverted newest first).
template <class T>
void EraseAt(std::vector<T*>& items, T* item, size_t index) {
  // Tries the recorded index first, then a linear search. An item that is absent is left as it is.
  if (index < items.size() && items[index] == item) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

// The content bits of a record: the flags the journal takes back, the art's
// edit bits above them, and whether style change bits come before them.
enum : uint8_t { kSelected = 1, kGuide = 2, kEditsShift = 2, kHasStyleChanges = 0x80 };
// Selected, guide, the shifted edit bits and the style-change flag must all fit in one record
// byte.
static_assert((kEditedGeometry | kEditedStyle | kEditedFlags) << kEditsShift < kHasStyleChanges,
              "the edit bits and the style change flag share the byte");

// Art inserted in this step is stamped fresh with its whole subtree, so its later changes get no
// content records: undoing the insertion removes it anyway.
void MarkFresh(uint64_t mark, Art& art) {
  art.journalMark = mark;
  for (Art* member : art.members()) MarkFresh(mark, *member);
}

// One counter shared by every journal, so marks never repeat across journals or steps, and a mark
// left on an art from an older step matches none of the current ones. The first mark taken is 1,
// so fresh_ == 0 means no marks have been taken yet.
std::atomic<uint64_t> gLastMark{0};

}  // namespace

uint8_t* ByteStack::grow(size_t length) {
  // Records never span blocks. A record that does not fit in the rest of the last block opens a
  // new block, and the old block's tail stays unused.
  if (blocks_.empty() || kBlockBytes - blocks_.back().used < length) {
    blocks_.push_back(Block{std::make_unique<uint8_t[]>(kBlockBytes), 0});
  }
  Block& block = blocks_.back();
  uint8_t* room = block.bytes.get() + block.used;
  block.used += length;
  return room;
}

void ByteStack::push(const uint8_t* bytes, size_t length) { std::memcpy(grow(length), bytes, length); }

// Must be given the length of the newest record. A block emptied by the pop is freed, so the
// previous block's top becomes the top again.
void ByteStack::pop(size_t length) {
  Block& block = blocks_.back();
  block.used -= length;
  if (block.used == 0) blocks_.pop_back();
}

Journal::Place Journal::PlaceOf(const Art& art, size_t index) {
  // Only top-level art records its layer; members record their parent.
  return Place{art.parent, art.parent ? nullptr : art.layer, index};
}

void Journal::newMarks() {
  // Three consecutive distinct values: if the counter stood at 6, the marks become fresh 7,
  // snapshotted 8 and reshaped 9.
  fresh_ = ++gLastMark;
  snapshotted_ = ++gLastMark;
  reshaped_ = ++gLastMark;
}

void Journal::clear() {
  entries_.clear();
  places_.clear();
  titles_.clear();
  contents_.clear();
  geometries_.clear();
}

void Journal::begin() {
  clear();
  newMarks();
}

void Journal::undo(Document& document) {
  for (Geometry& geometry : geometries_) {
    // Each art has at most one geometry record per step (the reshaped mark stops a second one),
    // and it holds the segments from before the step's first geometric edit.
    geometry.art->segments = std::move(geometry.segments);
    geometry.art->closed = geometry.closed;
  }
  while (!entries_.empty()) {
    revert(document, entries_.back());
    entries_.pop_back();
  }
  clear();
  newMarks();
}

void Journal::artInserted(Art& art, size_t index) {
  // Marks are taken lazily when the journal is used without begin().
  if (fresh_ == 0) newMarks();
  places_.push_back(PlaceOf(art, index));
  entries_.push_back(MakeEntry(&art, Kind::Inserted));
  MarkFresh(fresh_, art);
}

void Journal::artRemoving(Art& art, size_t index) {
  places_.push_back(PlaceOf(art, index));
  entries_.push_back(MakeEntry(&art, Kind::Removed));
}

// Record layout: the style code, then two bytes of styleChanges (low byte first) only when they
// are nonzero, then the bits byte, then the length byte last, so popContent can read the record
// from its top. For example, a code of length 10 with changes takes 14 bytes: the code in 0 to 9,
// the changes in 10 and 11, the bits in 12 and the length in 13.
size_t Journal::pushContent(const Art& art) {
  const StoredStyle& stored = art.storedStyle();
  static_assert(kMaxStyleCode <= UINT8_MAX, "the length fits in its byte");
  const size_t length = stored.length();
  const uint16_t changes = static_cast<uint16_t>(art.styleChanges);
  const size_t changeBytes = changes ? 2 : 0;
  uint8_t* record = contents_.grow(length + changeBytes + 2);
  std::memcpy(record, stored.code(), length);
  if (changes) {
    record[length] = static_cast<uint8_t>(changes);
    record[length + 1] = static_cast<uint8_t>(changes >> 8);
  }
  record[length + changeBytes] =
      static_cast<uint8_t>((art.selected ? kSelected : 0) | (art.guide ? kGuide : 0) | art.edits << kEditsShift |
                           (changes ? kHasStyleChanges : 0));
  record[length + changeBytes + 1] = static_cast<uint8_t>(length);
  return length + changeBytes + 2;
}

void Journal::popContent(Art& art) {
  // Reads the length from the top byte and the bits from the byte below it, which tells whether
  // change bytes are present. Only then is the whole record's size known.
  const size_t length = contents_.back();
  const uint8_t bits = contents_.top(2)[0];
  const size_t changeBytes = (bits & kHasStyleChanges) ? 2 : 0;
  const uint8_t* record = contents_.top(length + changeBytes + 2);
  art.restoreStyle(record, length);
  art.styleChanges = changeBytes ? record[length] | record[length + 1] << 8 : 0;
  contents_.pop(length + changeBytes + 2);
  art.selected = (bits & kSelected) != 0;
  art.guide = (bits & kGuide) != 0;
  // The style-change flag is masked off before shifting, so only the edit bits come back.
  art.edits = static_cast<uint8_t>((bits & ~kHasStyleChanges) >> kEditsShift);
}

void Journal::artChanging(Art& art, bool segments) {
  if (fresh_ == 0) newMarks();
  const uint64_t mark = art.journalMark;
  // Fresh art needs no record. Reshaped art already has both its content and its geometry saved.
  // Snapshotted art has its content saved and may still need its geometry.
  if (mark == fresh_ || mark == reshaped_) return;
  if (mark != snapshotted_) {
    const size_t record = pushContent(art);
    try {
      entries_.push_back(MakeEntry(&art, Kind::Content));
    } catch (...) {
      // Out of memory: the change is refused, and the stack must not keep a
      // record that no entry pops.
      contents_.pop(record);
      // Rethrown, so the caller sees the failure and makes no change.
      throw;
    }
    art.journalMark = snapshotted_;
  }
  if (!segments) return;
  // The segments and the closed flag are copied before the edit changes them.
  geometries_.push_back(Geometry{&art, art.segments, art.closed});
  art.journalMark = reshaped_;
}

void Journal::layerInserted(const Document& document, Layer& layer) {
  const auto& layers = document.layers;
  // The layer must already be in document.layers; otherwise the recorded index is the list's size.
  const size_t index =
      static_cast<size_t>(std::find(layers.begin(), layers.end(), &layer) - layers.begin());
  places_.push_back(Place{nullptr, &layer, index});
  entries_.push_back(MakeEntry(&layer, Kind::LayerAdded));
}

void Journal::layerTitleChanging(Layer& layer) {
  titles_.push_back(layer.title);
  entries_.push_back(MakeEntry(&layer, Kind::LayerTitle));
}

void Journal::currentLayerChanging(const Document& document) {
  // Keeps the layer that is current before the change, which may be null; revert puts it back.
  entries_.push_back(MakeEntry(document.current, Kind::CurrentLayer));
}

void Journal::revert(Document& document, Entry entry) {
  void* object = ObjectOf(entry);
  switch (KindOf(entry)) {
    case Kind::Inserted: {
      Art& art = *static_cast<Art*>(object);
      const Place place = places_.back();
      places_.pop_back();
      // Art whose recorded place has neither parent nor layer is only marked dead.
      if (place.parent || place.layer) EraseAt(ContainerOf(place.parent, place.layer), &art, place.index);
      SetAliveDeep(art, false);
      break;
    }
    case Kind::Removed: {
      Art& art = *static_cast<Art*>(object);
      const Place place = places_.back();
      places_.pop_back();
      std::vector<Art*>& items = ContainerOf(place.parent, place.layer);
      // The recorded index is clamped to the container's present size before the art is
      // reinserted.
      const size_t index = std::min(place.index, items.size());
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), &art);
      art.parent = place.parent;
      SetAliveDeep(art, true);
      break;
    }
    case Kind::Content:
      popContent(*static_cast<Art*>(object));
      break;
    case Kind::LayerAdded: {
      Layer* layer = static_cast<Layer*>(object);
      const Place place = places_.back();
      places_.pop_back();
      EraseAt(document.layers, layer, place.index);
      layer->alive = false;
      // A removed layer's art is marked dead along with the layer.
      for (Art* art : layer->art) SetAliveDeep(*art, false);
      break;
    }
    case Kind::LayerTitle:
      static_cast<Layer*>(object)->title = std::move(titles_.back());
      titles_.pop_back();
      break;
    case Kind::CurrentLayer:
      document.current = static_cast<Layer*>(object);
      break;
  }
}

}  // namespace corvane::host
