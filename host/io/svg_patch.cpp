// Writer of the SVG form for documents read from SVG: the source tree is
// written as it was read, except for the elements of art the run created,
// changed or deleted, and the layers it added or retitled.
#include "host/io/svg_patch.h"

#include "host/io/colour_data.h"
#include "host/io/number_text.h"
#include "host/io/svg_context.h"
#include "host/io/svg_document.h"
#include "host/io/svg_guide.h"
#include "host/io/svg_shapes.h"
#include "host/model/style_changes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <deque>
#include <forward_list>
#include <memory>
#include <unordered_set>

namespace corvane::host::io {
namespace {

// Attributes that let a drawing program redraw a shape or path effect from
// its parameters instead of the path data: a changed path loses them.
bool IsShapeParameter(std::string_view name) {
  static const char* const kNames[] = {
      "sodipodi:type",     "sodipodi:cx",         "sodipodi:cy",          "sodipodi:rx",
      "sodipodi:ry",       "sodipodi:start",      "sodipodi:end",         "sodipodi:open",
      "sodipodi:arc-type", "sodipodi:sides",      "sodipodi:r1",          "sodipodi:r2",
      "sodipodi:arg1",     "sodipodi:arg2",       "sodipodi:expansion",   "sodipodi:revolution",
      "sodipodi:radius",   "sodipodi:argument",   "sodipodi:t0",          "sodipodi:nodetypes",
      "sodipodi:original", "inkscape:original-d", "inkscape:path-effect", "inkscape:flatsided",
      "inkscape:rounded",  "inkscape:randomized", "inkscape:connector-curvature"};
  for (const char* known : kNames)
    if (name == known) return true;
  return false;
}

// One entry of a container's content in the model: art, or (in the root) a
// layer element.
struct Item {
  const Art* art = nullptr;
  const Layer* layer = nullptr;
};

// One attribute of an element being written: raw name and value, and
// whether the value is known to hold no double quote (text the writer set,
// escaped), so that it goes between double quotes without a look.
struct RawEntry {
  std::string_view name, value;
  bool quoteFree = false;
};

// Storage for the attribute lists of the elements being written, one per
// level of nesting, kept from element to element: once the writer is under
// way an element's attributes cost no allocation.
class AttributeStore {
 public:
  // `parsed` is the text the tree was parsed in, if it was parsed in place
  // (else empty).
  explicit AttributeStore(std::string_view parsed) : parsed_(parsed) {}

  // Whether a raw value of the tree certainly holds no double quote. The
  // tree is parsed in place and without decoding, so a value of the text
  // starts right after its opening quote, and one opened by a double quote
  // ends at the first: it holds none. Other values are looked at.
  bool quoteFree(const char* value) const {
    return value > parsed_.data() && value < parsed_.data() + parsed_.size() && value[-1] == '"';
  }

  struct Level {
    static constexpr size_t kTextRoom = 1024;
    std::vector<RawEntry> list;
    // Texts set for the element. Views point into it, so it never grows:
    // what does not fit goes into `overflow`.
    std::unique_ptr<char[]> text = std::make_unique<char[]>(kTextRoom);
    size_t textUsed = 0;
    std::forward_list<std::string> overflow;  // stable addresses
  };

  Level& acquire() {
    if (used_ == levels_.size()) {
      levels_.emplace_back();
      levels_.back().list.reserve(16);
    }
    Level& level = levels_[used_++];
    level.list.clear();
    level.textUsed = 0;
    level.overflow.clear();
    return level;
  }
  void release() { --used_; }

 private:
  std::deque<Level> levels_;  // stable addresses as it grows
  size_t used_ = 0;
  std::string_view parsed_;
};

// An element's attributes as raw name/value pairs, edited by canonical name
// (Namespaces) and kept in the file's spelling. What the element had is
// viewed in place; only what is set here is stored.
//
// The writer erases and looks up many names per element, most of them
// absent: a 64-bit summary of the names present (a bit per hash) answers
// most of those without a look at the list.
class RawAttributes {
 public:
  RawAttributes(const pugi::xml_node& node, const Namespaces& names, AttributeStore& store)
      : names_(names), store_(store), level_(store.acquire()), list_(level_.list) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      std::string_view name = a.name();
      const char* value = a.value();
      list_.push_back(RawEntry{name, value, store.quoteFree(value)});
      present_ |= Bit(name);
    }
  }
  ~RawAttributes() { store_.release(); }
  RawAttributes(const RawAttributes&) = delete;
  RawAttributes& operator=(const RawAttributes&) = delete;

  const std::string_view* find(std::string_view name) const {
    std::string storage;
    const RawEntry* entry = at(names_.inFile(name, storage));
    return entry ? &entry->value : nullptr;
  }
  // Every attribute of the name: the parser lets a name repeat.
  void erase(std::string_view name) {
    std::string storage;
    const std::string_view inFile = names_.inFile(name, storage);
    if (!at(inFile)) return;
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const RawEntry& a) { return a.name == inFile; }),
                list_.end());
  }
  // `predicate` gets canonical names.
  template <class Predicate>
  void eraseIf(Predicate predicate) {
    std::string storage;
    list_.erase(std::remove_if(list_.begin(), list_.end(),
                               [&](const RawEntry& a) { return predicate(names_.canonical(a.name, storage)); }),
                list_.end());
  }
  // Sets a value given as text (escaped here).
  void set(std::string_view name, std::string_view text) { store(name, keepEscaped(text)); }
  // Sets a value the writer formatted itself from numbers, colours and
  // keywords: printable ASCII without markup, which needs no escaping.
  void setFormatted(std::string_view name, std::string_view text) {
    assert(!NeedsEscaping(text));
    store(name, keep(text));
  }
  // Sets text made of `raw`, which is escaped here, followed by formatted
  // text as for setFormatted.
  void setFormatted(std::string_view name, std::string_view raw, std::string_view formatted) {
    assert(!NeedsEscaping(formatted));
    if (raw.empty()) return setFormatted(name, formatted);
    std::string text;
    if (NeedsEscaping(raw))
      AppendEscaped(text, XmlSafe(raw), true);
    else
      text = raw;
    text += formatted;
    store(name, keep(text));
  }
  // The file's spelling of each name, for what does not depend on prefixes.
  template <class Visit>
  void forEachAsSpelt(Visit visit) const {
    for (const RawEntry& entry : list_) visit(entry.name, entry.value);
  }
  // The start tag, made in place at the end of `out`.
  void appendStartTag(std::string& out, std::string_view name, bool empty) const {
    size_t length = 1 + name.size() + (empty ? 2 : 1);
    for (const RawEntry& entry : list_) length += entry.name.size() + entry.value.size() + 4;
    size_t at = out.size();
    out.resize(at + length);
    char* to = out.data() + at;
    auto put = [&](std::string_view text) {
      std::memcpy(to, text.data(), text.size());
      to += text.size();
    };
    *to++ = '<';
    put(name);
    for (const RawEntry& entry : list_) {
      // A raw value read between single quotes may hold double ones.
      const char quote =
          entry.quoteFree || entry.value.find('"') == std::string_view::npos ? '"' : '\'';
      *to++ = ' ';
      put(entry.name);
      *to++ = '=';
      *to++ = quote;
      put(entry.value);
      *to++ = quote;
    }
    put(empty ? "/>" : ">");
  }

 private:
  static uint64_t Bit(std::string_view name) {
    if (name.empty()) return 1;
    return uint64_t{1} << ((name.size() * 13 + static_cast<unsigned char>(name.back())) & 63);
  }

  // Characters XML forbids, bytes outside ASCII and markup: most values
  // have none and are kept as they are.
  static bool NeedsEscaping(std::string_view text) {
    auto special = [](char c) {
      auto byte = static_cast<unsigned char>(c);
      return byte < 0x20 || byte >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"';
    };
    return std::find_if(text.begin(), text.end(), special) != text.end();
  }

  const RawEntry* at(std::string_view spelt) const {
    if (!(present_ & Bit(spelt))) return nullptr;
    for (const RawEntry& entry : list_)
      if (entry.name == spelt) return &entry;
    return nullptr;
  }

  // `value` is kept already and holds no double quote.
  void store(std::string_view name, std::string_view value) {
    std::string storage;
    std::string_view inFile = names_.inFile(name, storage);
    if (const RawEntry* entry = at(inFile)) {
      auto& found = list_[static_cast<size_t>(entry - list_.data())];
      found.value = value;
      found.quoteFree = true;
      return;
    }
    list_.push_back(RawEntry{keep(inFile), value, true});
    present_ |= Bit(inFile);
  }

  std::string_view keep(std::string_view text) {
    if (text.size() <= Level::kTextRoom - level_.textUsed) {
      char* at = level_.text.get() + level_.textUsed;
      std::memcpy(at, text.data(), text.size());
      level_.textUsed += text.size();
      return {at, text.size()};
    }
    level_.overflow.emplace_front(text);
    return level_.overflow.front();
  }

  // Most values are plain printable ASCII, kept as they are; the others
  // have characters XML forbids replaced and markup escaped.
  std::string_view keepEscaped(std::string_view text) {
    if (!NeedsEscaping(text)) return keep(text);
    std::string raw;
    AppendEscaped(raw, XmlSafe(text), true);
    return keep(raw);
  }

  const Namespaces& names_;
  AttributeStore& store_;
  using Level = AttributeStore::Level;
  Level& level_;
  std::vector<RawEntry>& list_;
  uint64_t present_ = 0;  // Bit() of every name in list_, and maybe of some erased
};

// The context inside an element, worked out when something below it is
// written anew and kept for the rest: the groups a run left alone are
// copied through without resolving their attributes.
class LazyContext {
 public:
  explicit LazyContext(Context known) : value_(std::move(known)) {}
  LazyContext(const LazyContext& outer, const pugi::xml_node& node, const FileDialect& dialect)
      : outer_(&outer), node_(node), dialect_(&dialect) {}

  const Context& get() const {
    if (!value_) {
      try {
        value_ = Inside(outer_->get(), SortAttributes(node_, {}, false, *dialect_));
      } catch (const SvgError&) {
        value_ = outer_->get();  // the reader read it, so this does not happen
      }
    }
    return *value_;
  }

 private:
  const LazyContext* outer_ = nullptr;
  pugi::xml_node node_;
  const FileDialect* dialect_ = nullptr;
  mutable std::optional<Context> value_;
};

// What the root must declare for the elements the writer wrote itself.
struct Needs {
  bool inkscape = false, sodipodi = false, corvane = false, profiles = false;
};

// Text that goes into the root once it is known what the rest needs: the
// namespace declarations at the end of its start tag and the colour
// profiles first in its content.
struct RootAdditions {
  std::string declarations;
  bool profiles = false;
  bool operator==(const RootAdditions& other) const {
    return declarations == other.declarations && profiles == other.profiles;
  }
};

class PatchWriter {
 public:
  // Without a sink the whole text stays in memory for take(). With one, the
  // root's additions must be settled before the first piece goes out: they
  // are taken to be what `guess` needs, and write() says whether that
  // proved right.
  PatchWriter(const Document& document, const SvgSource& source, OutputSink* sink = nullptr, Needs guess = {})
      : doc_(document), source_(source), sink_(sink), guess_(guess), store_(source.text) {
    viewport_ = Viewport{source.viewportWidth, source.viewportHeight};
  }

  // False when the root's additions went out for the guess and the text
  // turned out to need others (needs() then says which): the sink holds a
  // wrong text and must be restarted.
  bool write() {
    survey();
    // About the size of the file read: growing the text by doubling would
    // hold up to three times that at once.
    out_.reserve(sink_ ? kSinkPieceBytes + kSinkPieceBytes / 4
                       : source_.textSize + source_.textSize / 8 + 4096);
    // The parser keeps no white space outside the root: each node outside
    // it goes on a line of its own.
    for (const pugi::xml_node& node : source_.xml.children()) {
      if (node == source_.xml.document_element())
        writeRoot(node);
      else
        AppendRawNode(out_, node);
      out_ += '\n';
      flushIfFull();
    }
    if (!rootRight_) return false;
    if (sink_) {
      sink_->write(out_);
      out_.clear();
    }
    return true;
  }

  std::string take() { return std::move(out_); }
  const Needs& needs() const { return needs_; }

 private:
  // Whether the element goes: asked for every node written, of a set that
  // is mostly empty.
  bool removed(const pugi::xml_node& node) const {
    return !removed_.empty() && removed_.count(node.internal_object()) != 0;
  }

  // Which elements go.
  void survey() {
    for (const auto& entry : source_.entries)
      if (entry.art && !entry.art->alive) removed_.insert(entry.node.internal_object());
    currentChanged_ = doc_.currentLayer() != source_.readCurrent;
  }

  // The buffer goes to the sink once the root's additions are settled or
  // can be taken on the guess, that is from the root's start tag on.
  void flushIfFull() {
    if (!sink_ || out_.size() < kSinkPieceBytes || head_ == Head::Open) return;
    if (head_ == Head::Pending) {
      sent_ = additionsFor(guess_);
      insert(sent_);
      head_ = Head::Sent;
    }
    sink_->write(out_);
    out_.clear();
  }

  // What the root must declare for an element written here.
  void note(const RawAttributes& attributes) {
    attributes.forEachAsSpelt([&](std::string_view spelt, std::string_view value) {
      if (!needs_.profiles && value.find("icc-color(corvane-") != std::string_view::npos) needs_.profiles = true;
      // Only a prefixed name can need a declaration (names are short: a
      // plain loop is quicker than a call).
      if (std::find(spelt.begin(), spelt.end(), ':') == spelt.end()) return;
      std::string name = source_.dialect.names.canonical(spelt);
      needs_.inkscape = needs_.inkscape || name.rfind("inkscape:", 0) == 0;
      needs_.sodipodi = needs_.sodipodi || name.rfind("sodipodi:", 0) == 0;
      needs_.corvane = needs_.corvane || name.rfind("corvane:", 0) == 0;
    });
  }

  RootAdditions additionsFor(const Needs& needs) const {
    RootAdditions additions;
    const bool needed[] = {needs.inkscape, needs.sodipodi, needs.corvane};
    const auto& known = source_.dialect.names.known();
    for (size_t i = 0; i < known.size(); ++i) {
      std::string name = "xmlns:" + known[i].inFile;
      if (needed[i] && !known[i].declared && !rootAttributes_->find(name))
        AppendRawAttribute(additions.declarations, name, known[i].address);
    }
    additions.profiles = needs.profiles && !HasProfiles(root_);
    return additions;
  }

  void insert(const RootAdditions& additions) {
    if (additions.profiles) out_.insert(rootContent_, ProfileDeclarations());
    out_.insert(rootTagEnd_, additions.declarations);
  }

  // Declarations and profiles go into the root once the rest is written
  // and it is known what that needs, unless they went out already.
  void completeRoot() {
    if (head_ == Head::Sent)
      rootRight_ = additionsFor(needs_) == sent_;
    else
      insert(additionsFor(needs_));
    head_ = Head::Done;
  }

  void writeRoot(const pugi::xml_node& root) {
    RawAttributes attributes(root, source_.dialect.names, store_);
    root_ = root;
    rootAttributes_ = &attributes;
    std::vector<Item> items;
    for (const Layer* layer : doc_.layers) {
      if (layer->implicit && source_.elementOf(*layer) == root) {
        for (const Art* art : layer->art) items.push_back(Item{art, nullptr});
      } else {
        items.push_back(Item{nullptr, layer});
      }
    }
    Context context;
    try {
      context.paint = SortAttributes(root, RootNames(), false, source_.dialect).paint;
      CheckPaintLengths(context.paint);
    } catch (const SvgError&) {
      context.paint.clear();
    }
    writeContainer(root, root.name(), attributes, items, LazyContext(std::move(context)), &rootTagEnd_);
    completeRoot();
    rootAttributes_ = nullptr;
  }

  static bool HasProfiles(const pugi::xml_node& root) {
    for (const pugi::xml_node& child : root.children("defs"))
      if (std::string_view(child.attribute("id").value()) == kProfilesId) return true;
    return false;
  }

  bool bound(const Item& item, const pugi::xml_node& node) const {
    return item.art ? source_.elementOf(*item.art) == node : source_.elementOf(*item.layer) == node;
  }
  bool isBound(const Item& item) const {
    return item.art ? static_cast<bool>(source_.elementOf(*item.art)) : static_cast<bool>(source_.elementOf(*item.layer));
  }

  // The element with its children; `items` is the model's content for it,
  // bottom to top. Children bound to items are written as the items say;
  // new items go after the bound item below them (or before the first bound
  // one); everything else is written as it was.
  void writeContainer(const pugi::xml_node& node, std::string_view name, const RawAttributes& attributes,
                      const std::vector<Item>& items, const LazyContext& context, size_t* tagEnd = nullptr) {
    bool anyChild = false;
    for (pugi::xml_node child = node.first_child(); child && !anyChild; child = child.next_sibling())
      anyChild = !removed(child);
    for (const Item& item : items) anyChild = anyChild || !isBound(item);
    attributes.appendStartTag(out_, name, !anyChild);
    if (tagEnd) {
      *tagEnd = out_.size() - (anyChild ? 1 : 2);
      rootContent_ = out_.size();
      head_ = Head::Pending;
    }
    if (!anyChild) return;
    size_t next = 0;
    bool leadingWritten = false;
    auto writeNewRun = [&] {
      while (next < items.size() && !isBound(items[next])) writeNew(items[next++], context);
    };
    for (const pugi::xml_node& child : node.children()) {
      if (removed(child)) continue;
      if (child.type() == pugi::node_element && next < items.size() && !leadingWritten) {
        // New items below every bound one go right before the first bound child.
        size_t first = next;
        while (first < items.size() && !isBound(items[first])) ++first;
        if (first < items.size() && bound(items[first], child)) {
          writeNewRun();
          leadingWritten = true;
        }
      }
      if (child.type() == pugi::node_element && next < items.size() && bound(items[next], child)) {
        writeBound(child, items[next++], context);
        writeNewRun();
        flushIfFull();
        continue;
      }
      AppendRawNode(out_, child);
      flushIfFull();
    }
    while (next < items.size()) {
      writeNew(items[next++], context);
      flushIfFull();
    }
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  void writeBound(const pugi::xml_node& node, const Item& item, const LazyContext& outer) {
    if (item.layer) return writeLayer(node, *item.layer, outer);
    const Art& art = *item.art;
    switch (art.type) {
      case ArtType::Group: {
        LazyContext context(outer, node, source_.dialect);
        std::vector<Item> members;
        for (const Art* member : art.members()) members.push_back(Item{member, nullptr});
        return writeContainer(node, node.name(), RawAttributes(node, source_.dialect.names, store_), members, context);
      }
      case ArtType::Path:
      case ArtType::Compound: return writePath(node, art, outer);
      default: return AppendRawNode(out_, node);
    }
  }

  void writeLayer(const pugi::xml_node& node, const Layer& layer, const LazyContext& outer) {
    RawAttributes attributes(node, source_.dialect.names, store_);
    const std::string_view* label = attributes.find("inkscape:label");
    if ((label ? DecodeValue(*label, source_.dialect.entities) : std::string()) != layer.title)
      attributes.set("inkscape:label", layer.title);
    if (currentChanged_) {
      attributes.erase("corvane:current");
      if (&layer == doc_.currentLayer()) attributes.set("corvane:current", "true");
    }
    LazyContext context(outer, node, source_.dialect);
    std::vector<Item> items;
    for (const Art* art : layer.art) items.push_back(Item{art, nullptr});
    note(attributes);
    writeContainer(node, node.name(), attributes, items, context);
  }

  // --- Art the run made ------------------------------------------------

  void writeNew(const Item& item, const LazyContext& context) {
    if (item.layer) return writeNewLayer(*item.layer, context);
    writeNewArt(*item.art, context);
  }

  void writeNewLayer(const Layer& layer, const LazyContext& context) {
    RawAttributes attributes{pugi::xml_node(), source_.dialect.names, store_};
    if (!layer.id.empty()) attributes.set("id", layer.id);
    attributes.set("inkscape:groupmode", "layer");
    attributes.set("inkscape:label", layer.title);
    if (!layer.visible) attributes.set("style", "display:none");
    if (layer.locked) attributes.set("sodipodi:insensitive", "true");
    if (currentChanged_ && &layer == doc_.currentLayer()) attributes.set("corvane:current", "true");
    std::vector<Item> items;
    for (const Art* art : layer.art) items.push_back(Item{art, nullptr});
    note(attributes);
    writeContainer(pugi::xml_node(), "g", attributes, items, context);
  }

  void writeNewArt(const Art& art, const LazyContext& lazyContext) {
    if (!art.alive) return;
    if (art.type == ArtType::Group) {
      RawAttributes attributes{pugi::xml_node(), source_.dialect.names, store_};
      setCarried(attributes, art);
      std::vector<Item> members;
      for (const Art* member : art.members()) members.push_back(Item{member, nullptr});
      return writeContainer(pugi::xml_node(), "g", attributes, members, lazyContext);
    }
    const Context& context = lazyContext.get();
    if (art.type == ArtType::Foreign) return writeNewForeign(art, context);
    // Under a transform that collapses the plane nothing placed there draws,
    // whatever its coordinates: those of the page will do.
    UserSpace placed(*source_.frame, context.matrix);
    UserSpace space = placed.invertible() ? placed : UserSpace(*source_.frame, Matrix{});
    RawAttributes attributes{pugi::xml_node(), source_.dialect.names, store_};
    auto subpaths = SubpathsOf(art);
    auto geometry = WriteGeometry(subpaths, space);
    attributes.setFormatted("d", geometry.data);
    setGeometryCarriers(attributes, art, subpaths, geometry);
    PathStyle style = InUserUnits(StyleOf(art), space.lineScale());
    if (art.guide) {
      setGuideForm(attributes, style, context.paint);
      setCarried(attributes, art);
      note(attributes);
      return attributes.appendStartTag(out_, "path", true);
    }
    setOwnPaint(attributes, style, context.paint);
    setCarried(attributes, art);
    note(attributes);
    attributes.appendStartTag(out_, "path", true);
  }

  // --- Guides ------------------------------------------------------------

  // Removes every paint the element declares itself: presentation
  // attributes, style declarations and the corvane: carriers of paint.
  void erasePaint(RawAttributes& attributes) const {
    attributes.eraseIf([](std::string_view name) {
      return IsPaintProperty(name) || name == kGuidePaint ||
             (name.rfind("corvane:", 0) == 0 &&
              (name.rfind("corvane:fill", 0) == 0 || name.rfind("corvane:stroke", 0) == 0));
    });
    if (const std::string_view* style = attributes.find("style")) {
      Declarations kept;
      for (auto& declaration : ParseStyleAttribute(DecodeValue(*style, source_.dialect.entities)))
        if (!IsPaintProperty(declaration.first)) kept.push_back(declaration);
      if (kept.empty())
        attributes.erase("style");
      else
        attributes.set("style", FormatStyleAttribute(kept));
    }
  }

  // The guide's look (svg_guide.h) with its own paint kept aside; `style`
  // in the element's user units, `inherited` what its parent hands down.
  void setGuideForm(RawAttributes& attributes, const PathStyle& style, const PaintProperties& inherited) const {
    erasePaint(attributes);
    attributes.set("corvane:guide", "true");
    // Where a style sheet could reach the element, the look's paint goes
    // into the style attribute, which outranks the sheet's rules.
    Declarations look;
    for (const auto& [name, value] : GuideLook()) {
      if (!source_.dialect.sheet.empty() && IsPaintProperty(name))
        look.emplace_back(name, value);
      else
        attributes.set(name, value);
    }
    if (!look.empty()) {
      if (const std::string_view* own = attributes.find("style"))
        for (auto& declaration : ParseStyleAttribute(DecodeValue(*own, source_.dialect.entities))) look.push_back(declaration);
      attributes.set("style", FormatStyleAttribute(look));
    }
    attributes.set(kGuidePaint, GuidePaintText(style, inherited));
    for (const auto& [name, value] : StyleAttributes(style).attributes)
      if (!IsPaintProperty(name)) attributes.set(name, value);
  }

  // A guide made drawing again paints with its own paint, as new art does.
  void releaseGuideForm(RawAttributes& attributes, const PathStyle& style, const PaintProperties& inherited) const {
    erasePaint(attributes);
    attributes.eraseIf([](std::string_view name) { return IsGuideLookName(name); });
    setOwnPaint(attributes, style, inherited);
  }

  // Paint of an element that declares none yet, complete whatever the
  // parent hands down (`inherited`) or style sheets say: presentation
  // attributes, or, where a style sheet could reach the element, the style
  // attribute, which outranks the sheet's rules.
  void setOwnPaint(RawAttributes& attributes, const PathStyle& style, const PaintProperties& inherited) const {
    PaintAttributes paint = StyleAttributes(style);
    Declarations declarations;
    bool sheet = !source_.dialect.sheet.empty();
    for (auto& [name, value] : paint.attributes) {
      if (sheet && IsPaintProperty(name))
        declarations.emplace_back(name, value);
      else
        attributes.set(name, value);
    }
    // Paint the parent hands down, or a rule, would show through where the
    // style leaves a property at its default.
    for (const char* property : kProperties) {
      bool declared = attributes.find(property) != nullptr;
      for (const auto& declaration : declarations) declared = declared || declaration.first == property;
      if (declared || (!sheet && !inherited.count(property))) continue;
      declarations.emplace_back(property, PropertyText(style, property, 1.0));
    }
    for (auto& declaration : paint.exact) declarations.push_back(declaration);
    if (declarations.empty()) return;
    if (const std::string_view* own = attributes.find("style"))
      for (auto& declaration : ParseStyleAttribute(DecodeValue(*own, source_.dialect.entities)))
        if (!IsPaintProperty(declaration.first)) declarations.push_back(declaration);
    attributes.set("style", FormatStyleAttribute(declarations));
  }

  // What a copy carries from its source (class, opacity, markers, ...): the
  // attributes the writer does not set itself, and the style declarations
  // that are not paint.
  void setCarried(RawAttributes& attributes, const Art& art) const {
    for (const auto& [name, value] : ExtraAttributesOf(doc_, art)) {
      if (!IsXmlName(name) || attributes.find(name) || name == "id" || name == "transform" || name == "d" ||
          name.rfind("xmlns", 0) == 0 || name.rfind("corvane:", 0) == 0 || IsPaintProperty(name) ||
          IsShapeParameter(name))
        continue;
      if (name != "style") {
        attributes.set(name, value);
        continue;
      }
      Declarations kept;
      for (auto& declaration : ParseStyleAttribute(value))
        if (!IsPaintProperty(declaration.first)) kept.push_back(declaration);
      if (const std::string_view* style = attributes.find("style"))
        for (auto& declaration : ParseStyleAttribute(DecodeValue(*style, {}))) kept.push_back(declaration);
      if (!kept.empty()) attributes.set("style", FormatStyleAttribute(kept));
    }
  }

  // A copy of foreign art carries its markup placed for a page of its own
  // (y down, in points): a group maps that page into the parent's space.
  void writeNewForeign(const Art& art, const Context& context) {
    pugi::xml_document fragment;
    if (!fragment.load_buffer(art.xml().data(), art.xml().size(), RawParseFlags()) || !fragment.document_element())
      return;
    Matrix toDocument = source_.page.then(context.matrix);
    double determinant = toDocument.a * toDocument.d - toDocument.b * toDocument.c;
    if (!(determinant != 0) || !std::isfinite(determinant)) toDocument = source_.page, determinant = -1;
    determinant = toDocument.a * toDocument.d - toDocument.b * toDocument.c;
    Matrix inverse{toDocument.d / determinant, -toDocument.b / determinant, -toDocument.c / determinant,
                   toDocument.a / determinant, (toDocument.c * toDocument.f - toDocument.d * toDocument.e) / determinant,
                   (toDocument.b * toDocument.e - toDocument.a * toDocument.f) / determinant};
    Matrix fromPage = inverse.then(Matrix{1, 0, 0, -1, 0, doc_.height});
    out_ += "<g transform=\"" + fromPage.text() + "\">";
    for (const pugi::xml_node& node : fragment.children()) AppendRawNode(out_, node);
    out_ += "</g>";
  }

  // --- Art the run changed ---------------------------------------------

  void writePath(const pugi::xml_node& node, const Art& art, const LazyContext& lazyOuter) {
    uint8_t edits = art.edits;
    bool members = false;
    for (const Art* member : art.members()) {
      edits |= member->edits;
      members = members || !source_.isReadMember(*member) || !member->alive;
    }
    if (members) edits |= kEditedGeometry;
    if (edits == 0) return AppendRawNode(out_, node);
    RawAttributes attributes(node, source_.dialect.names, store_);
    OriginalPath original(node, art, edits, attributes, lazyOuter.get(), *this);
    if (!original.valid()) return AppendRawNode(out_, node);  // the reader read it, so this does not happen
    const Context& outer = lazyOuter.get();
    const UserSpace& space = userSpace(original.matrix());
    std::string_view name = node.name();
    // Under a transform that collapses the plane, no path data draws other
    // than what is there.
    if ((edits & kEditedGeometry) && space.invertible()) {
      if (name != "path") {
        for (const auto& shapeAttribute : ShapeAttributes(name)) attributes.erase(shapeAttribute);
        name = "path";
      }
      attributes.eraseIf([](std::string_view n) { return IsShapeParameter(n); });
      auto subpaths = SubpathsOf(art);
      auto geometry = WriteGeometry(subpaths, space);
      attributes.setFormatted("d", geometry.data);
      for (const char* carrier : {"corvane:corners", "corvane:ends", "corvane:compound"}) attributes.erase(carrier);
      setGeometryCarriers(attributes, art, subpaths, geometry);
    }
    bool guideForm = original.guideForm();
    if (art.guide && (!guideForm || (edits & kEditedStyle))) {
      setGuideForm(attributes, InUserUnits(StyleOf(art), space.lineScale()), outer.paint);
    } else if (!art.guide && guideForm) {
      releaseGuideForm(attributes, InUserUnits(StyleOf(art), space.lineScale()), outer.paint);
    } else if (edits & kEditedStyle) {
      writeStyle(attributes, original, StyleOf(art), space.lineScale());
    }
    if (edits & kEditedFlags) {
      attributes.erase("corvane:guide");
      if (art.guide) attributes.setFormatted("corvane:guide", "true");
    }
    bool empty = !node.first_child();
    note(attributes);
    attributes.appendStartTag(out_, name, empty);
    if (empty) return;
    for (const pugi::xml_node& child : node.children()) AppendRawNode(out_, child);
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  // The user space of a matrix. Paths side by side share their parent's
  // matrix: the last one made serves again while the matrix is the same to
  // the bit.
  const UserSpace& userSpace(const Matrix& matrix) {
    static_assert(sizeof(Matrix) == 6 * sizeof(double));
    if (!lastSpace_ || std::memcmp(&lastMatrix_, &matrix, sizeof matrix) != 0) {
      lastSpace_.emplace(*source_.frame, matrix);
      lastMatrix_ = matrix;
    }
    return *lastSpace_;
  }

  // What the writer needs to know of a changed path's element as the file
  // has it: its user space, whether it is in guide form, which of its style
  // properties the run changed, and the alpha of its paint. For a plain path
  // that no style sheet reaches, the model's change bits and a look at a few
  // of the element's attributes tell it all; otherwise (and for unusual
  // paint) the element is read again in full, as the reader read it, and its
  // style compared with the art's.
  class OriginalPath {
   public:
    OriginalPath(const pugi::xml_node& node, const Art& art, uint8_t edits, const RawAttributes& attributes,
                 const Context& outer, const PatchWriter& writer)
        : node_(node), attributes_(attributes), outer_(outer), writer_(writer) {
      // A guide's form, a compound path's style (its first member's, which
      // may be new art) and style sheet rules need the full reading.
      bool quick = art.type == ArtType::Path && !art.guide && !(edits & kEditedFlags) &&
                   writer.source_.dialect.sheet.empty();
      if (quick) {
        matrix_ = outer.matrix;
        if (const std::string_view* transform = attributes.find("transform")) {
          std::string error;
          std::optional<Matrix> own;
          if (transform->find('&') == std::string_view::npos) own = ParseTransform(*transform, error);
          if (own)
            matrix_ = outer.matrix.then(*own);
          else
            quick = false;
        }
      }
      if (quick) {
        changes_ = static_cast<uint16_t>(art.styleChanges);
        return;
      }
      if (!resolve()) return;
      matrix_ = resolved_->context.matrix;
      changes_ = StyleChanges(resolved_->style, StyleOf(art));
    }

    bool valid() const { return valid_; }
    const Matrix& matrix() const { return matrix_; }
    uint16_t changes() const { return changes_; }
    bool guideForm() const { return resolved_ && IsGuideForm(resolved_->attributes); }

    // The alpha the file gave the property's colour, kept for its new colour.
    double alphaOf(const char* property) {
      if (!resolved_) {
        // "#rgb" and "#rrggbb", what files mostly have, are opaque.
        std::optional<std::string_view> text = paintText(property);
        if (!text || ((text->size() == 4 || text->size() == 7) && (*text)[0] == '#')) return 1.0;
        if (!resolve()) return 1.0;
      }
      return AlphaOf(*resolved_, property);
    }

   private:
    bool resolve() {
      try {
        const PatchWriter& w = writer_;
        resolved_ = ResolvePath(node_, outer_, w.source_.page, w.source_.dialect, w.viewport_, true);
      } catch (const SvgError&) {
        valid_ = false;
      }
      return valid_;
    }

    // The property's text where the element declares it (the style
    // attribute's last declaration, else its presentation attribute), else
    // what it inherits; nullopt where it has none. Text with references is
    // left to the full reading (an empty view stands for it).
    std::optional<std::string_view> paintText(std::string_view property) {
      std::optional<std::string_view> own;
      if (const std::string_view* style = attributes_.find("style")) {
        if (style->find('&') != std::string_view::npos) return std::string_view();
        VisitDeclarations(*style, [&](std::string_view name, std::string_view value) {
          if (name == property) own = value;
        });
      }
      if (!own)
        if (const std::string_view* value = attributes_.find(property)) own = *value;
      if (own && own->find('&') != std::string_view::npos) return std::string_view();
      if (own && *own != "inherit") return own;
      return outer_.paint.find(property);
    }

    const pugi::xml_node& node_;
    const RawAttributes& attributes_;
    const Context& outer_;
    const PatchWriter& writer_;
    bool valid_ = true;
    Matrix matrix_;
    uint16_t changes_ = 0;
    std::optional<ResolvedPath> resolved_;
  };

  static constexpr const char* kProperties[] = {"fill",           "fill-rule",         "stroke",
                                                "stroke-width",   "stroke-linecap",    "stroke-linejoin",
                                                "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset"};

  // The changed properties go into the style attribute, which outranks
  // presentation attributes and style sheets; the others stay as written.
  void writeStyle(RawAttributes& attributes, OriginalPath& original, const PathStyle& current, double scale) {
    const uint16_t changes = original.changes();
    auto changed = [&](unsigned which) { return (changes & which) != 0; };
    PathStyle style = InUserUnits(current, scale);
    // The changed declarations, in order, as "name:value;name:value"; where
    // each value is.
    std::string& text = styleText_;
    text.clear();
    struct Declaration {
      std::string_view property;
      size_t valueStart, valueEnd;
    };
    Declaration declarations[std::size(kProperties)];
    size_t count = 0;
    auto change = [&](const char* property, bool differs) {
      if (!differs) return;
      if (count > 0) text += ';';
      text += property;
      text += ':';
      size_t valueStart = text.size();
      AppendPropertyText(text, style, property, original.alphaOf(property));
      declarations[count++] = Declaration{property, valueStart, text.size()};
      attributes.erase(property);
    };
    change("fill", changed(kChangedFillPaint) || (current.fillPaint && changed(kChangedFillColour)));
    change("fill-rule", changed(kChangedFillRule));
    change("stroke", changed(kChangedStrokePaint) || (current.strokePaint && changed(kChangedStrokeColour)));
    change("stroke-width", changed(kChangedStrokeWidth));
    change("stroke-linecap", changed(kChangedCap));
    change("stroke-linejoin", changed(kChangedJoin));
    change("stroke-miterlimit", changed(kChangedMiterLimit));
    change("stroke-dasharray", changed(kChangedDashes));
    change("stroke-dashoffset", changed(kChangedDashOffset));
    // What SVG has no words for, in the corvane: carriers.
    struct Carriers {
      const char *colour, *data, *overprint;
      unsigned colourChanges, overprintChange;
    };
    static constexpr Carriers kFill{"corvane:fill", "corvane:fill-data", "corvane:fill-overprint",
                                    kChangedFillColour | kChangedFillPaint, kChangedFillOverprint};
    static constexpr Carriers kStroke{"corvane:stroke", "corvane:stroke-data", "corvane:stroke-overprint",
                                      kChangedStrokeColour | kChangedStrokePaint, kChangedStrokeOverprint};
    for (bool fill : {true, false}) {
      const Carriers& names = fill ? kFill : kStroke;
      int32_t painted = fill ? current.fillPaint : current.strokePaint;
      const Colour& colour = fill ? current.fill : current.stroke;
      int32_t overprint = fill ? current.fillOverprint : current.strokeOverprint;
      if (changed(names.colourChanges)) {
        attributes.erase(names.colour);
        attributes.erase(names.data);
        bool keepsColour = painted || !IsBlank(colour);
        if (!painted && keepsColour) attributes.set(names.colour, ColourText(colour));
        if (keepsColour)
          if (auto data = ColourDataText(colour)) attributes.setFormatted(names.data, *data);
      }
      if (changed(names.overprintChange)) {
        attributes.erase(names.overprint);
        if (overprint) attributes.setFormatted(names.overprint, "true");
      }
    }
    if (changed(kChangedStrokeWidth)) {
      attributes.erase("corvane:stroke-width");
      if (style.strokeWidth < 0) attributes.setFormatted("corvane:stroke-width", FormatFloat(style.strokeWidth));
    }
    if (count == 0) return;
    // A colour that needs an icc-color to be exact gets its sRGB value as a
    // presentation attribute too, for viewers that drop the declaration.
    for (size_t i = 0; i < count; ++i) {
      std::string_view value = std::string_view(text).substr(
          declarations[i].valueStart, declarations[i].valueEnd - declarations[i].valueStart);
      size_t icc = value.find(" icc-color(");
      if (icc != std::string_view::npos) attributes.setFormatted(declarations[i].property, value.substr(0, icc));
    }
    // Declarations of the element's own style that the run did not change
    // stay, in front.
    std::string kept;
    if (const std::string_view* own = attributes.find("style")) {
      for (auto& [name, value] : ParseStyleAttribute(DecodeValue(*own, source_.dialect.entities))) {
        bool replaced = false;
        for (size_t i = 0; i < count; ++i) replaced = replaced || name == declarations[i].property;
        if (replaced) continue;
        kept += name;
        kept += ':';
        kept += value;
        kept += ';';
      }
    }
    // A paint server's text is the file's, not formatted here.
    if (current.fill.kind == kPatternColour || current.stroke.kind == kPatternColour)
      attributes.set("style", kept + text);
    else
      attributes.setFormatted("style", kept, text);
  }

  // The alpha the file gave the property's colour, kept for its new colour.
  static double AlphaOf(const ResolvedPath& original, const char* property) {
    auto value = original.context.paint.find(std::string_view(property));
    if (!value) return 1.0;
    // "#rgb" and "#rrggbb", what files mostly have, are opaque.
    if ((value->size() == 4 || value->size() == 7) && (*value)[0] == '#') return 1.0;
    try {
      return ParsePaint(*value, original.context.paint.find(PaintProperty::kColor)).alpha;
    } catch (const SvgError&) {
      return 1.0;
    }
  }

  // The explicit value of a property for a style in user units.
  static void AppendPropertyText(std::string& out, const PathStyle& style, std::string_view property, double alpha) {
    auto colourText = [&](int32_t painted, const Colour& colour) {
      if (!painted) {
        out += "none";
        return;
      }
      size_t at = out.size();
      AppendColourText(out, colour);
      if (alpha < 1 && out.size() - at >= 7 && out[at] == '#') {
        std::string text = out.substr(at);
        auto channel = [&](size_t from) { return std::to_string(std::stoi(text.substr(from, 2), nullptr, 16)); };
        out.resize(at);
        out += "rgba(" + channel(1) + "," + channel(3) + "," + channel(5) + "," + DoubleText(alpha) + ")" +
               text.substr(7);
      }
    };
    if (property == "fill") return colourText(style.fillPaint, style.fill);
    if (property == "stroke") return colourText(style.strokePaint, style.stroke);
    if (property == "fill-rule") {
      out += style.evenOdd ? "evenodd" : "nonzero";
    } else if (property == "stroke-width") {
      AppendFloat(out, std::max(style.strokeWidth, 0.0f));
    } else if (property == "stroke-linecap") {
      out += style.cap == 1 ? "round" : style.cap == 2 ? "square" : "butt";
    } else if (property == "stroke-linejoin") {
      out += style.join == 1 ? "round" : style.join == 2 ? "bevel" : "miter";
    } else if (property == "stroke-miterlimit") {
      AppendFloat(out, style.miterLimit);
    } else if (property == "stroke-dashoffset") {
      AppendFloat(out, style.dashOffset);
    } else if (style.dashCount <= 0) {
      out += "none";
    } else {
      for (int32_t i = 0; i < std::min(style.dashCount, 6); ++i) {
        if (i) out += ',';
        AppendFloat(out, style.dashes[i]);
      }
    }
  }

  static std::string PropertyText(const PathStyle& style, std::string_view property, double alpha) {
    std::string text;
    AppendPropertyText(text, style, property, alpha);
    return text;
  }

  // Lengths of a style in document points, in a user space `scale` times
  // smaller.
  static PathStyle InUserUnits(PathStyle style, double scale) {
    if (scale == 1 || !(scale > 0)) return style;
    auto scaled = [&](float value) { return NarrowToFloat(value / scale).value_or(value); };
    style.strokeWidth = scaled(style.strokeWidth);
    style.dashOffset = scaled(style.dashOffset);
    for (float& dash : style.dashes) dash = scaled(dash);
    return style;
  }

  // A compound path is painted by one style, its first member's.
  static PathStyle StyleOf(const Art& art) {
    if (art.type == ArtType::Compound)
      for (const Art* member : art.members())
        if (member->alive && member->type == ArtType::Path) return member->style();
    return art.style();
  }

  static std::vector<Subpath> SubpathsOf(const Art& art) {
    std::vector<Subpath> subpaths;
    if (art.type == ArtType::Path) {
      subpaths.push_back(Subpath{art.segments, art.closed});
      return subpaths;
    }
    for (const Art* member : art.members())
      if (member->alive && member->type == ArtType::Path) subpaths.push_back(Subpath{member->segments, member->closed});
    return subpaths;
  }

  static void setGeometryCarriers(RawAttributes& attributes, const Art& art, const std::vector<Subpath>& subpaths,
                                  const PathGeometryText& geometry) {
    size_t drawn = 0;
    for (const auto& subpath : subpaths) drawn += subpath.segments.empty() ? 0 : 1;
    if (art.type == ArtType::Compound && drawn < 2) attributes.setFormatted("corvane:compound", "true");
    if (geometry.corners) attributes.setFormatted("corvane:corners", *geometry.corners);
    if (geometry.ends) attributes.setFormatted("corvane:ends", *geometry.ends);
  }

  const Document& doc_;
  const SvgSource& source_;
  Viewport viewport_;
  OutputSink* sink_;
  const Needs guess_;
  AttributeStore store_;
  std::string styleText_;  // reused from path to path
  Matrix lastMatrix_;
  std::optional<UserSpace> lastSpace_;
  std::string out_;
  std::unordered_set<pugi::xml_node_struct*> removed_;
  Needs needs_;
  bool currentChanged_ = false;
  // The root's additions: not yet placeable (before its start tag), pending,
  // sent to the sink on the guess, or done.
  enum class Head { Open, Pending, Sent, Done } head_ = Head::Open;
  RootAdditions sent_;
  bool rootRight_ = true;
  pugi::xml_node root_;
  const RawAttributes* rootAttributes_ = nullptr;
  size_t rootTagEnd_ = 0, rootContent_ = 0;
};

// What a text is likely to need before it is written: a run that changes
// colours mostly gives colours that need the profiles, and layers are
// Inkscape's. Only the speed of writing to a sink depends on the guess.
Needs GuessNeeds(const Document& document, const SvgSource& source) {
  Needs guess;
  guess.corvane = document.currentLayer() != source.readCurrent;
  std::vector<const Art*> pending;
  for (const Layer* layer : document.layers) {
    if (!layer->alive) continue;
    guess.inkscape = guess.inkscape || !layer->implicit;
    guess.sodipodi = guess.sodipodi || (layer->locked && !source.elementOf(*layer));
    pending.insert(pending.end(), layer->art.begin(), layer->art.end());
  }
  while (!pending.empty() && !(guess.profiles && guess.corvane)) {
    const Art* art = pending.back();
    pending.pop_back();
    if (!art->alive) continue;
    pending.insert(pending.end(), art->members().begin(), art->members().end());
    if (art->type != ArtType::Path || !(art->edits & kEditedStyle || !source.elementOf(*art))) continue;
    guess.corvane = guess.corvane || art->guide;
    if (guess.profiles) continue;
    const PathStyle style = art->style();
    guess.profiles = (style.fillPaint && NeedsIccColour(style.fill)) || (style.strokePaint && NeedsIccColour(style.stroke));
  }
  return guess;
}

}  // namespace

std::string ProfileDeclarations() {
  return std::string("<defs id=\"") + kProfilesId + "\"><color-profile name=\"corvane-grey\" local=\"corvane-grey\"/>"
         "<color-profile name=\"corvane-rgb\" local=\"corvane-rgb\"/>"
         "<color-profile name=\"corvane-cmyk\" local=\"corvane-cmyk\"/></defs>";
}

std::string WritePatchedSvg(const Document& document, const SvgSource& source) {
  PatchWriter writer(document, source);
  writer.write();
  return writer.take();
}

int WritePatchedSvg(const Document& document, const SvgSource& source, OutputSink& sink) {
  Needs guess = GuessNeeds(document, source);
  // A second run knows what the text needs, so it cannot be wrong again.
  for (int run = 0; run < 2; ++run) {
    PatchWriter writer(document, source, &sink, guess);
    if (writer.write()) return sink.write({});
    guess = writer.needs();
    if (int error = sink.restart()) return error;
  }
  return sink.write(WritePatchedSvg(document, source));
}

}  // namespace corvane::host::io
