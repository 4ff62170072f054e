// The document model: layers of art, bottom to top, and the journal that
// lets one use of a filter take back what it changed.
//
// Art and layers live in arenas owned by the Document and are never freed
// while the document exists: a disposed or undone object is only detached
// and marked dead. Rationale: plug-ins hold raw references (ArtRef,
// LayerRef) across calls, and a stale reference must be answered with an
// error, never with a crash.
#pragma once

#include "host/model/style_code.h"

#include <corvane/path.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvane::host {

enum class ArtType : int16_t { Group = 1, Path = 2, Compound = 3, Foreign = 100 };

class Art;
class Layer;

inline constexpr int kJournalMarkBits = 48;

using SvgAttributes = std::vector<std::pair<std::string, std::string>>;

// What a file reader keeps of the file a document came from, so that the
// writer of the same form can change only what was edited and leave the rest
// of the file as it was. Opaque to the model.
class SourceFile {
 public:
  virtual ~SourceFile() = default;
  // The attributes carried for `art` (Art::extraAttributes) when its element
  // here holds them; nullopt for art that holds its own.
  virtual std::optional<SvgAttributes> extraAttributesOf(const Art&) const { return std::nullopt; }
};

// Parts of an art the editor changed since the art was read (Art::edits).
enum ArtEdit : uint8_t { kEditedGeometry = 1, kEditedStyle = 2, kEditedFlags = 4 };

class StyleEdit;

class Art {
 public:
  explicit Art(ArtType t)
      : type(t),
        alive(true),
        selected(false),
        closed(false),
        guide(false),
        idOwned_(false),
        journalMark(0),
        styleChanges(0) {}
  ~Art() { releaseId(); }
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The fields are ordered so that the small ones share words: a document
  // keeps one Art per path, and a large drawing has a million of them.
  ArtType type;
  bool alive : 1;
  bool selected : 1;
  // Paths only.
  bool closed : 1;
  bool guide : 1;

 private:
  bool idOwned_ : 1;  // id_ is the art's own copy (new[]), not borrowed

 public:
  // ArtEdit bits: what the editor changed since the art was read (a compound
  // path also counts members added or removed as a geometry edit). Undo takes
  // the bits back with the change, so art that ends as read is written as read.
  uint8_t edits = 0;
  // The art's element in Document::source (its index + 1), 0 for art that did
  // not come from there. Copies do not inherit it: they are new art.
  uint32_t sourceElement = 0;
  // The journal's mark (Journal): whether the art was made, or its content
  // snapshotted, in the journal's current span. 48 bits: marks are counted
  // up, three a span, and 2^48 of them outlast any session.
  uint64_t journalMark : kJournalMarkBits;
  // StyleChange bits: the properties of the style that edits changed since
  // the art was read, set by Editor and taken back by undo with the change.
  // A property changed and later changed back stays marked.
  uint64_t styleChanges : 16;
  std::vector<PathSegment> segments;

  // The style, kept in its compact code (style_code.h): reading decodes it,
  // so read it once where many fields are needed.
  PathStyle style() const { return style_.get(); }
  void setStyle(const PathStyle& style) { style_.set(style); }
  // Changes fields of the style in place; the change is stored when the
  // returned edit ends (for a temporary: at the end of the statement).
  StyleEdit editStyle();
  // The style's code, to keep it and put it back without decoding it.
  const StoredStyle& storedStyle() const { return style_; }
  void restoreStyle(const uint8_t* code, size_t length) { style_.setCode(code, length); }
  // Groups and compound paths: members bottom to top. A compound path's
  // members are paths. Reading never allocates; editMembers() makes the room
  // for them on first use, so that paths carry none.
  const std::vector<Art*>& members() const { return rare_ ? rare_->members : NoMembers(); }
  std::vector<Art*>& editMembers() { return rare().members; }
  Art* parent = nullptr;    // null for art directly in a layer
  Layer* layer = nullptr;   // the layer the art is in (also for members)
  // Carried through from the input file: the SVG id, and for Foreign art
  // (elements the host does not understand) the element's XML verbatim.
  // Foreign art is invisible to plug-ins.
  // Const, so that an assignment to it does not compile: setId() sets it.
  const std::string_view id() const { return id_ ? std::string_view(id_) : std::string_view(); }
  void setId(std::string_view id);
  // Takes the id without a copy: `id` ends with a NUL and outlives the art
  // (text of the file the document was read from, which Document::source
  // keeps). A million paths read from a file keep a million ids.
  void borrowId(const char* id) {
    releaseId();
    id_ = id;
  }
  const std::string& xml() const;
  void setXml(std::string xml);
  // SVG attributes of the element that the host does not interpret, kept so
  // that writing the file back loses nothing. Art bound to its element in
  // Document::source leaves them there (they are most of what a path would
  // otherwise hold apart from its geometry) and this stays empty: read them
  // with ExtraAttributesOf. Held out of line with members and markup: most
  // art has none.
  const SvgAttributes& extraAttributes() const { return rare_ ? rare_->extraAttributes : NoAttributes(); }
  // Empty attributes make no room.
  void setExtraAttributes(SvgAttributes attributes) {
    if (!attributes.empty() || rare_) rare().extraAttributes = std::move(attributes);
  }

  bool isContainer() const { return type == ArtType::Group || type == ArtType::Compound; }

 private:
  // What only some art has: members (groups and compound paths), markup
  // (Foreign art) and carried attributes of art not bound to its element.
  // Made on first use.
  struct Rare {
    std::vector<Art*> members;
    std::string xml;
    SvgAttributes extraAttributes;
  };
  Rare& rare();
  static const std::vector<Art*>& NoMembers() {
    static const std::vector<Art*> none;
    return none;
  }
  static const SvgAttributes& NoAttributes() {
    static const SvgAttributes none;
    return none;
  }

  void releaseId() {
    if (idOwned_) delete[] id_;
    id_ = nullptr;
    idOwned_ = false;
  }

  StoredStyle style_;
  const char* id_ = nullptr;  // NUL-terminated; null for none
  std::unique_ptr<Rare> rare_;
};
static_assert(sizeof(void*) != 8 || sizeof(Art) <= 128, "a document keeps one Art per path: keep it small");

// The style of an art being edited: a decoded copy, stored back into the art
// when the edit ends. One edit of an art at a time, and the art's style()
// reads the old style until the edit ends.
class StyleEdit {
 public:
  explicit StyleEdit(Art& art) : art_(art), style_(art.style()) {}
  ~StyleEdit() { art_.setStyle(style_); }
  StyleEdit(const StyleEdit&) = delete;
  StyleEdit& operator=(const StyleEdit&) = delete;

  PathStyle* operator->() { return &style_; }
  PathStyle& operator*() { return style_; }

 private:
  Art& art_;
  PathStyle style_;
};

inline StyleEdit Art::editStyle() { return StyleEdit(*this); }

class Layer {
 public:
  bool alive = true;
  std::string title;
  bool visible = true;
  bool locked = false;
  std::vector<Art*> art;  // bottom to top
  std::string id;         // SVG id, carried through
  std::vector<std::pair<std::string, std::string>> extraAttributes;
  // As Art::sourceElement. An implicit layer stands for art that the source
  // file has outside any layer (directly in its root): it has no element of
  // its own and its title is not written.
  uint32_t sourceElement = 0;
  bool implicit = false;

  // Art on a hidden or locked layer cannot be edited.
  bool editable() const { return visible && !locked; }
};

// The style new art gets unless the host's user or a test sets another one:
// no fill, black 1-point stroke (grey 1.0), butt caps, miter joins, limit 4.
PathStyle DefaultArtStyle();

class Document {
 public:
  Document(float width = 612.0f, float height = 792.0f);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  float width = 612.0f;   // page, points
  float height = 792.0f;
  // Layers bottom to top (live ones only).
  std::vector<Layer*> layers;
  // The layer new art goes to. May be left null (or point at a layer that is
  // no longer in `layers`): currentLayer() then falls back to the top layer.
  Layer* current = nullptr;
  // Style given to art made by NewArt and the shape constructors; starts as
  // DefaultArtStyle().
  PathStyle newArtStyle;
  // Top-level SVG content outside the layers (defs, metadata, ...), verbatim,
  // and the root element's attributes that are not the page size.
  std::vector<std::string> svgPrologue;
  std::vector<std::pair<std::string, std::string>> svgRootAttributes;
  // The file the document was read from, when its reader keeps one.
  std::unique_ptr<SourceFile> source;

  // Builders, used by the file readers and by tests. They do not journal.
  Layer* createLayer();  // in the arena, not yet placed
  Art* createArt(ArtType type);
  // The same with `style` instead of newArtStyle, for art read with its own.
  Art* createArt(ArtType type, const PathStyle& style);
  // Convenience for builders: a new layer placed on top of `layers`.
  Layer* addLayer(const std::string& title = std::string());

  // True when `art` is a live object of this document (a valid reference).
  // Constant time; a pointer this document never made is simply not owned.
  bool owns(const Art* art) const;
  bool owns(const Layer* layer) const;

  // The layer new art goes to: `current` when it is a live placed layer,
  // otherwise the top layer; null when the document has no layers.
  Layer* currentLayer() const;

  // Sets every art's `parent` and `layer` from the containment structure, so
  // builders may push art into layers and members without wiring them up.
  void relink();

 private:
  // Art lives in chunks of consecutive objects: one allocation for many
  // objects, and owns() needs no index of its own, only the chunks' address
  // ranges. The first chunks grow, so that small documents stay small; from
  // kChunkObjects on they all have that size, so that the room made but not
  // yet used is never more than one chunk (doubling would leave up to half
  // of the arena unused).
  static constexpr size_t kFirstChunkObjects = 64, kChunkObjects = 1024;
  struct ArtChunk {
    Art* objects = nullptr;  // raw storage for `capacity` objects
    size_t capacity = 0, used = 0;
  };
  std::vector<ArtChunk> artChunks_;
  // The chunks' start addresses in ascending order, with their indices in
  // artChunks_, for owns().
  struct ChunkStart {
    std::uintptr_t address;
    size_t chunk;
  };
  std::vector<ChunkStart> chunksByAddress_;
  // The chunk owns() last found an art in: plug-ins mostly go through art in
  // the order it was made, so the next art is most often in the same chunk.
  // Only a hint (any value is safe), so relaxed loads and stores do.
  mutable std::atomic<size_t> lastChunk_{0};
  bool inChunk(std::uintptr_t address, size_t chunk) const;
  // A new art in the arena, with the all-zero style.
  Art* placeArt(ArtType type);
  // newArtStyle in its code, and the style that code was made from: most
  // documents give all their new art one style, which is then encoded once.
  StoredStyle newArtCode_;
  PathStyle newArtCoded_{};
  std::vector<std::unique_ptr<Layer>> layerArena_;
  std::unordered_set<const Layer*> layerIndex_;
};

// The container that holds `art`: its parent's members, or its layer's art
// for top-level art. Null for art that was never placed.
std::vector<Art*>* SiblingsOf(Art& art);

// The layer `art` is in, found through the top-level ancestor.
Layer* LayerOf(const Art& art);

// Marks `art` and all its members alive or dead.
void SetAliveDeep(Art& art, bool alive);

// Pre-order (a parent before its members, members bottom to top) of the art
// in `top`, Foreign art included; `visit` is called as visit(Art&).
template <class Visit>
void ForEachArt(const std::vector<Art*>& top, Visit&& visit) {
  for (Art* art : top) {
    visit(*art);
    if (!art->members().empty()) ForEachArt(art->members(), visit);
  }
}

// The SVG attributes carried for `art`: its own, or, where it holds none and
// is bound to its element in the document's source, the element's.
inline SvgAttributes ExtraAttributesOf(const Document& document, const Art& art) {
  if (art.extraAttributes().empty() && art.sourceElement != 0 && document.source)
    if (auto held = document.source->extraAttributesOf(art)) return std::move(*held);
  return art.extraAttributes();
}

// Every live art of the document that plug-ins can see (Foreign art and its
// members excluded), layers bottom to top, each layer in pre-order.
std::vector<Art*> Walk(const Document& document);

}  // namespace corvane::host
