// The journal: what one use of a filter changed, so that UndoChanges can
// take it back exactly.
//
// A span begins when the host starts a use of a filter (before "AI Get
// Parameters", and before an "AI Go" sent alone). Editing operations record
// into the current span; undo() reverts the span's records newest first and
// leaves the span empty, so a later undo() in the same span takes back only
// what was changed after the earlier one.
//
// Exactness: undo restores object identity. Removed art and layers are put
// back as the same objects at the same positions of the same containers, and
// art or layers made in the span are detached and marked dead, so references
// to them become stale. Content changes (segments, style, selection, closed
// and guide flags) are snapshotted once per art and span, before the first
// change; undoing restores that snapshot whole. Rationale: a filter may
// rewrite the same path thousands of times during one run, and one snapshot
// keeps the journal linear in the document size.
//
// Recording contract for the editing code: call the recording method before
// making the change it describes, except artInserted/layerInserted, which are
// called once the object is in place.
#pragma once

#include "host/model/document.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace corvane::host {

// A stack of short byte records, kept in blocks: pushing and popping copy
// the record whole, and growing never moves what is kept (nor needs room for
// it twice). A record never spans two blocks; the end of a block too short
// for the next record stays unused.
class ByteStack {
 public:
  // Pushes `length` bytes, at most kBlockBytes.
  void push(const uint8_t* bytes, size_t length);
  // Pushes room for `length` bytes, at most kBlockBytes, for the caller to
  // fill at once.
  uint8_t* grow(size_t length);
  // The last `length` bytes pushed by one push (or the end of one).
  const uint8_t* top(size_t length) const { return blocks_.back().bytes.get() + blocks_.back().used - length; }
  uint8_t back() const { return *top(1); }
  // Removes the last `length` bytes, which lie in one record.
  void pop(size_t length);
  bool empty() const { return blocks_.empty(); }
  void clear() { blocks_.clear(); }

  static constexpr size_t kBlockBytes = 16384;

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    size_t used = 0;
  };
  std::vector<Block> blocks_;
};

class Journal {
 public:
  // Starts a new span: the records of the previous span are kept for good.
  void begin();
  // Reverts everything recorded in the current span; harmless when empty.
  void undo(Document& document);
  // Number of records in the current span.
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // `art` (with its members) has just been placed at `index` of its container.
  void artInserted(Art& art, size_t index);
  // `art` is about to be removed from `index` of its container.
  void artRemoving(Art& art, size_t index);
  // The content of `art` is about to change; with `segments`, its segments
  // and closed flag too.
  void artChanging(Art& art, bool segments);
  // `layer` has just been placed in document.layers.
  void layerInserted(const Document& document, Layer& layer);
  void layerTitleChanging(Layer& layer);
  void currentLayerChanging(const Document& document);

 private:
  enum class Kind : uint8_t { Inserted, Removed, Content, LayerAdded, LayerTitle, CurrentLayer };
  // One record: the object's address with the kind in its low bits, which
  // an Art or Layer address never uses. A run that changes a million paths
  // keeps a million of them. What does not fit sits on the side stacks
  // below, which hold one item per record of the kinds that use them, in the
  // order of those records; undo pops them as it reverts the records newest
  // first.
  using Entry = uintptr_t;
  static constexpr Entry kKindBits = 7;
  static_assert(alignof(Art) > kKindBits && alignof(Layer) > kKindBits, "addresses leave the kind bits free");
  // The object is the Art, or the Layer of the layer records (for
  // CurrentLayer: the layer that was current, maybe null).
  static Entry MakeEntry(const void* object, Kind kind) {
    return reinterpret_cast<Entry>(object) | static_cast<Entry>(kind);
  }
  static Kind KindOf(Entry entry) { return static_cast<Kind>(entry & kKindBits); }
  static void* ObjectOf(Entry entry) { return reinterpret_cast<void*>(entry & ~kKindBits); }

  // Where an art sits: its parent's members, or its layer's art. For
  // Inserted, Removed and LayerAdded (the layer's index in document.layers).
  struct Place {
    Art* parent = nullptr;
    Layer* layer = nullptr;
    size_t index = 0;
  };
  // An art's segments and closed flag before the span changed them, kept
  // only once the geometry changes (a run that only recolours art copies no
  // segments). Not in record order: the geometry of an art may change after
  // later records were made. Nothing else the journal reverts touches them,
  // so undo puts them back before it walks the records.
  struct Geometry {
    Art* art;
    std::vector<PathSegment> segments;
    bool closed;
  };

  static Place PlaceOf(const Art& art, size_t index);
  void revert(Document& document, Entry entry);
  // Returns the record's length.
  size_t pushContent(const Art& art);
  void popContent(Art& art);

  // Deques: growing them in place would copy them all, twice the memory at
  // once.
  std::deque<Entry> entries_;
  std::deque<Place> places_;
  std::deque<std::string> titles_;  // LayerTitle: the title before
  // Content: the style before, in the code of style_code.h, then the art's
  // style change bits when there are any (two bytes; most art has none
  // before its first change), then one byte of the art's flags and edit bits
  // before, then the code's length, so that the record can be popped from
  // the back.
  ByteStack contents_;
  std::deque<Geometry> geometries_;
  // The marks this journal's current span sets on art (Art::journalMark):
  // made in this span (needs no snapshot), content snapshotted in it, and
  // content and geometry snapshotted in it. Each begin() and undo() draws
  // new ones, unique across journals; a 48-bit count does not wrap.
  uint64_t fresh_ = 0, snapshotted_ = 0, reshaped_ = 0;
  void newMarks();
  void clear();
};

}  // namespace corvane::host
