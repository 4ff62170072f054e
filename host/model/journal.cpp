#include "host/model/journal.h"

#include "host/model/style_code.h"

#include <algorithm>
#include <atomic>

namespace corvane::host {

namespace {

std::vector<Art*>& ContainerOf(Art* parent, Layer* layer) {
  return parent ? parent->members : layer->art;
}

// Removes `item` from `items`, looking first at the index it was recorded
// at (where it is, since records are reverted newest first).
template <class T>
void EraseAt(std::vector<T*>& items, T* item, size_t index) {
  if (index < items.size() && items[index] == item) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

void MarkFresh(uint64_t mark, Art& art) {
  art.journalMarks[0] = mark;
  for (Art* member : art.members) MarkFresh(mark, *member);
}

std::atomic<uint64_t> gLastMark{0};

}  // namespace

Journal::Place Journal::PlaceOf(const Art& art, size_t index) {
  return Place{art.parent, art.parent ? nullptr : art.layer, index};
}

void Journal::newMarks() {
  fresh_ = ++gLastMark;
  snapshotted_ = ++gLastMark;
}

void Journal::clear() {
  entries_.clear();
  places_.clear();
  titles_.clear();
  styles_.clear();
  geometries_.clear();
}

void Journal::begin() {
  clear();
  newMarks();
}

void Journal::undo(Document& document) {
  // Newest first, so that each record meets its own geometry at the back.
  std::sort(geometries_.begin(), geometries_.end(),
            [](const Geometry& a, const Geometry& b) { return a.entry < b.entry; });
  while (!entries_.empty()) {
    revert(document, entries_.back());
    entries_.pop_back();
  }
  clear();
  newMarks();
}

void Journal::artInserted(Art& art, size_t index) {
  if (fresh_ == 0) newMarks();
  places_.push_back(PlaceOf(art, index));
  entries_.push_back(Entry{&art, Kind::Inserted});
  MarkFresh(fresh_, art);
}

void Journal::artRemoving(Art& art, size_t index) {
  places_.push_back(PlaceOf(art, index));
  entries_.push_back(Entry{&art, Kind::Removed});
}

void Journal::pushStyle(const Art& art) {
  const StoredStyle& stored = art.storedStyle();
  static_assert(kMaxStyleCode <= UINT8_MAX, "the length fits in its byte");
  styles_.insert(styles_.end(), stored.code(), stored.code() + stored.length());
  styles_.push_back(static_cast<uint8_t>(stored.length()));
}

void Journal::popStyle(Art& art) {
  const size_t length = styles_.back();
  uint8_t code[kMaxStyleCode];
  const auto start = styles_.end() - static_cast<std::ptrdiff_t>(length + 1);
  std::copy(start, styles_.end() - 1, code);
  styles_.erase(start, styles_.end());
  art.restoreStyle(code, length);
}

void Journal::artChanging(Art& art, bool segments) {
  if (fresh_ == 0) newMarks();
  if (art.journalMarks[0] == fresh_) return;
  if (art.journalMarks[1] != snapshotted_) {
    pushStyle(art);
    const uint8_t state = static_cast<uint8_t>((art.selected ? kSelected : 0) | (art.guide ? kGuide : 0));
    entries_.push_back(Entry{&art, Kind::Content, state, art.edits});
    art.journalMarks[1] = snapshotted_;
    art.journalMarks[2] = entries_.size() - 1;
  }
  if (!segments) return;
  const size_t index = static_cast<size_t>(art.journalMarks[2]);
  Entry& content = entries_[index];
  if (content.state & kHasGeometry) return;
  content.state = static_cast<uint8_t>(content.state | kHasGeometry | (art.closed ? kClosed : 0));
  geometries_.push_back(Geometry{index, art.segments});
}

void Journal::layerInserted(const Document& document, Layer& layer) {
  const auto& layers = document.layers;
  const size_t index =
      static_cast<size_t>(std::find(layers.begin(), layers.end(), &layer) - layers.begin());
  places_.push_back(Place{nullptr, &layer, index});
  entries_.push_back(Entry{&layer, Kind::LayerAdded});
}

void Journal::layerTitleChanging(Layer& layer) {
  titles_.push_back(layer.title);
  entries_.push_back(Entry{&layer, Kind::LayerTitle});
}

void Journal::currentLayerChanging(const Document& document) {
  entries_.push_back(Entry{document.current, Kind::CurrentLayer});
}

void Journal::revert(Document& document, const Entry& entry) {
  switch (entry.kind) {
    case Kind::Inserted: {
      Art& art = *static_cast<Art*>(entry.object);
      const Place place = places_.back();
      places_.pop_back();
      if (place.parent || place.layer) EraseAt(ContainerOf(place.parent, place.layer), &art, place.index);
      SetAliveDeep(art, false);
      break;
    }
    case Kind::Removed: {
      Art& art = *static_cast<Art*>(entry.object);
      const Place place = places_.back();
      places_.pop_back();
      std::vector<Art*>& items = ContainerOf(place.parent, place.layer);
      const size_t index = std::min(place.index, items.size());
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), &art);
      art.parent = place.parent;
      SetAliveDeep(art, true);
      break;
    }
    case Kind::Content: {
      Art& art = *static_cast<Art*>(entry.object);
      popStyle(art);
      art.selected = (entry.state & kSelected) != 0;
      art.guide = (entry.state & kGuide) != 0;
      art.edits = entry.edits;
      if (entry.state & kHasGeometry) {
        art.segments = std::move(geometries_.back().segments);
        art.closed = (entry.state & kClosed) != 0;
        geometries_.pop_back();
      }
      break;
    }
    case Kind::LayerAdded: {
      Layer* layer = static_cast<Layer*>(entry.object);
      const Place place = places_.back();
      places_.pop_back();
      EraseAt(document.layers, layer, place.index);
      layer->alive = false;
      for (Art* art : layer->art) SetAliveDeep(*art, false);
      break;
    }
    case Kind::LayerTitle:
      static_cast<Layer*>(entry.object)->title = std::move(titles_.back());
      titles_.pop_back();
      break;
    case Kind::CurrentLayer:
      document.current = static_cast<Layer*>(entry.object);
      break;
  }
}

}  // namespace corvane::host
