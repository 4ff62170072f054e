/*
 * Keeps a document's art and layers in arenas that are never freed while the document lives, so
 * references held by plug-ins can be checked instead of dereferenced blindly. Art is placed into
 * chunks of raw storage; chunk start addresses are kept sorted, so owns() can tell by address
 * arithmetic whether a pointer is a slot the document has filled, checking a cached chunk before a
 * binary search. Layers are indexed in a hash set for the same check. Helpers wire parent and
 * layer links after builders fill containers, and walk the art that plug-ins may see.
 */
#include "host/model/document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

namespace corvane::host {

PathStyle DefaultArtStyle() {
  PathStyle style{};
  style.fillPaint = 0;
  style.fill.kind = kGreyColour;
  style.fill.data.grey = 0.0f;
  style.strokePaint = 1;
  style.stroke.kind = kGreyColour;
  style.stroke.data.grey = 1.0f;
  style.strokeWidth = 1.0f;
  style.cap = 0;
  style.join = 0;
  style.miterLimit = 4.0f;
  return style;
}

Art::Rare& Art::rare() {
  // Made on first use, so paths that never have members, markup or attributes carry only a null
  // pointer.
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

void Art::setId(std::string_view id) {
  char* copy = nullptr;
  // The copy is made before releaseId, so an `id` that views the art's own current id is still
  // readable while copied; an empty id leaves the art with none.
  if (!id.empty()) {
    copy = new char[id.size() + 1];
    std::memcpy(copy, id.data(), id.size());
    copy[id.size()] = '\0';
  }
  releaseId();
  id_ = copy;
  idOwned_ = copy != nullptr;
}

const std::string& Art::xml() const {
  static const std::string none;
  // A static empty string, so the reference stays valid for art without a Rare.
  return rare_ ? rare_->xml : none;
}

void Art::setXml(std::string xml) {
  // Clearing markup on art that has none makes no room for it.
  if (xml.empty() && !rare_) return;
  rare().xml = std::move(xml);
}

Document::Document(float w, float h) : width(w), height(h), newArtStyle(DefaultArtStyle()) {}

Document::~Document() {
  for (ArtChunk& chunk : artChunks_) {
    // Only the first `used` slots were constructed; the storage itself goes back with the same
    // alignment it was allocated with.
    for (size_t i = 0; i < chunk.used; ++i) chunk.objects[i].~Art();
    ::operator delete(static_cast<void*>(chunk.objects), std::align_val_t{alignof(Art)});
  }
}

Layer* Document::createLayer() {
  layerArena_.push_back(std::make_unique<Layer>());
  Layer* layer = layerArena_.back().get();
  layerIndex_.insert(layer);
  return layer;
}

Art* Document::placeArt(ArtType type) {
  if (artChunks_.empty() || artChunks_.back().used == artChunks_.back().capacity) {
    const size_t capacity =
        artChunks_.empty() ? kFirstChunkObjects : std::min(artChunks_.back().capacity * 2, kChunkObjects);
    ArtChunk chunk;
    chunk.objects = static_cast<Art*>(::operator new(capacity * sizeof(Art), std::align_val_t{alignof(Art)}));
    chunk.capacity = capacity;
    artChunks_.push_back(chunk);
    const ChunkStart start{reinterpret_cast<std::uintptr_t>(chunk.objects), artChunks_.size() - 1};
    // Chunk storage never moves once made, so an Art's address stays fixed for the document's
    // life; the sorted insert keeps chunksByAddress_ ready for owns().
    chunksByAddress_.insert(std::upper_bound(chunksByAddress_.begin(), chunksByAddress_.end(), start,
                                             [](const ChunkStart& a, const ChunkStart& b) { return a.address < b.address; }),
                            start);
  }
  ArtChunk& chunk = artChunks_.back();
  Art* art = new (&chunk.objects[chunk.used]) Art(type);
  ++chunk.used;
  return art;
}

Art* Document::createArt(ArtType type) {
  Art* art = placeArt(type);
  // Re-encodes only when newArtStyle's bytes differ from the style last encoded, so a run of art
  // made with one style shares one encoding step.
  if (std::memcmp(&newArtCoded_, &newArtStyle, sizeof newArtStyle) != 0) {
    newArtCoded_ = newArtStyle;
    newArtCode_.set(newArtStyle);
  }
  art->restoreStyle(newArtCode_.code(), newArtCode_.length());
  return art;
}

Art* Document::createArt(ArtType type, const PathStyle& style) {
  Art* art = placeArt(type);
  art->setStyle(style);
  return art;
}

Layer* Document::addLayer(const std::string& title) {
  Layer* layer = createLayer();
  layer->title = title;
  layers.push_back(layer);
  return layer;
}

// Inline: every suite call on art asks owns(), which mostly needs just this
// test on the chunk it found last, and a call would cost more than the test.
inline bool Document::inChunk(std::uintptr_t address, size_t chunk) const {
  const ArtChunk& found = artChunks_[chunk];
  // Below the chunk's start the difference wraps to a large number.
  const std::uintptr_t offset = address - reinterpret_cast<std::uintptr_t>(found.objects);
  // With `used` = 3, offsets 0, 1 and 2 times sizeof(Art) pass; 3 times sizeof(Art) is a slot not
  // yet placed, and an offset between two slots points inside an object.
  return offset < found.used * sizeof(Art) && offset % sizeof(Art) == 0;
}

bool Document::owns(const Art* art) const {
  if (art == nullptr) return false;
  const auto address = reinterpret_cast<std::uintptr_t>(art);
  size_t chunk = lastChunk_.load(std::memory_order_relaxed);
  // The hint is range-checked before use, so a stale value only costs the search below.
  if (chunk >= artChunks_.size() || !inChunk(address, chunk)) {
    // The last chunk that starts at or before `art`.
    auto after = std::upper_bound(chunksByAddress_.begin(), chunksByAddress_.end(), address,
                                  [](std::uintptr_t a, const ChunkStart& start) { return a < start.address; });
    if (after == chunksByAddress_.begin()) return false;
    // upper_bound gives the first chunk starting after `address`; the one before it is the only
    // chunk that can hold it.
    chunk = (after - 1)->chunk;
    if (!inChunk(address, chunk)) return false;
    lastChunk_.store(chunk, std::memory_order_relaxed);
  }
  // Read only now that `art` is known to be one of the document's objects.
  return art->alive;
}

bool Document::owns(const Layer* layer) const {
  // The set lookup comes first, so `alive` is read only from a layer this document made.
  return layer != nullptr && layerIndex_.count(layer) != 0 && layer->alive;
}

Layer* Document::currentLayer() const {
  // A current layer that was removed from `layers` but is still alive does not count.
  if (owns(current) && std::find(layers.begin(), layers.end(), current) != layers.end()) {
    return current;
  }
  return layers.empty() ? nullptr : layers.back();
}

namespace {

void LinkMembers(Art& parent) {
  for (Art* member : parent.members()) {
    member->parent = &parent;
    member->layer = parent.layer;
    LinkMembers(*member);
  }
}

// Pre-order of plug-in-visible art: Foreign art hides its whole subtree.
void CollectVisible(const std::vector<Art*>& top, std::vector<Art*>& out) {
  for (Art* art : top) {
    // The `continue` comes before the recursion, so a dead or Foreign art hides its members too,
    // even live ones.
    if (!art->alive || art->type == ArtType::Foreign) continue;
    out.push_back(art);
    CollectVisible(art->members(), out);
  }
}

}  // namespace

void Document::relink() {
  for (Layer* layer : layers) {
    for (Art* art : layer->art) {
      // Top-level art gets a null parent; LinkMembers then copies the layer down to every member,
      // however deep.
      art->parent = nullptr;
      art->layer = layer;
      LinkMembers(*art);
    }
  }
}

std::vector<Art*>* SiblingsOf(Art& art) {
  // The parent already lists this art among its members, so editMembers finds the room already
  // made.
  if (art.parent) return &art.parent->editMembers();
  if (art.layer) return &art.layer->art;
  return nullptr;
}

Layer* LayerOf(const Art& art) {
  const Art* top = &art;
  while (top->parent) top = top->parent;
  // Only the top-level ancestor's layer is read, so a member whose own `layer` field is stale
  // still gets the right layer.
  return top->layer;
}

void SetAliveDeep(Art& art, bool alive) {
  art.alive = alive;
  for (Art* member : art.members()) SetAliveDeep(*member, alive);
}

std::vector<Art*> Walk(const Document& document) {
  std::vector<Art*> out;
  for (const Layer* layer : document.layers) CollectVisible(layer->art, out);
  return out;
}

}  // namespace corvane::host
