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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <forward_list>
#include <unordered_set>

namespace corvane::host::io {
namespace {

bool SameBytes(const Colour& a, const Colour& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

// An element's attributes as raw name/value pairs, edited by canonical name
// (Namespaces) and kept in the file's spelling. What the element had is
// viewed in place; only what is set here is stored.
class RawAttributes {
 public:
  using View = std::pair<std::string_view, std::string_view>;

  RawAttributes(const pugi::xml_node& node, const Namespaces& names) : names_(names) {
    list_.reserve(8);
    for (const pugi::xml_attribute& a : node.attributes()) list_.emplace_back(a.name(), a.value());
  }
  RawAttributes(const RawAttributes&) = delete;
  RawAttributes& operator=(const RawAttributes&) = delete;

  const std::string_view* find(std::string_view name) const {
    std::string spelt = names_.inFile(name);
    for (const auto& [key, value] : list_)
      if (key == spelt) return &value;
    return nullptr;
  }
  void erase(std::string_view name) {
    std::string spelt = names_.inFile(name);
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const auto& a) { return a.first == spelt; }),
                list_.end());
  }
  // `predicate` gets canonical names.
  template <class Predicate>
  void eraseIf(Predicate predicate) {
    list_.erase(std::remove_if(list_.begin(), list_.end(),
                               [&](const auto& a) { return predicate(names_.canonical(a.first)); }),
                list_.end());
  }
  // Sets a value given as text (escaped here).
  void set(const std::string& name, std::string_view text) {
    std::string raw;
    AppendEscaped(raw, XmlSafe(text), true);
    std::string_view value = keep(std::move(raw));
    std::string spelt = names_.inFile(name);
    for (auto& [key, old] : list_)
      if (key == spelt) {
        old = value;
        return;
      }
    list_.emplace_back(keep(std::move(spelt)), value);
  }
  // Canonical names.
  template <class Visit>
  void forEach(Visit visit) const {
    for (const auto& [key, value] : list_) visit(names_.canonical(key), value);
  }
  void appendStartTag(std::string& out, std::string_view name, bool empty) const {
    out += '<';
    out += name;
    for (const auto& [key, value] : list_) AppendRawAttribute(out, key, value);
    out += empty ? "/>" : ">";
  }

 private:
  std::string_view keep(std::string text) {
    owned_.push_front(std::move(text));
    return owned_.front();
  }

  const Namespaces& names_;
  std::vector<View> list_;
  std::forward_list<std::string> owned_;  // stable addresses, nothing allocated while empty
};

class PatchWriter {
 public:
  PatchWriter(const Document& document, const SvgSource& source) : doc_(document), source_(source) {
    viewport_ = Viewport{source.viewportWidth, source.viewportHeight};
  }

  std::string write() {
    survey();
    // About the size of the file read: growing the text by doubling would
    // hold up to three times that at once.
    out_.reserve(source_.textSize + source_.textSize / 8 + 4096);
    // The parser keeps no white space outside the root: each node outside
    // it goes on a line of its own.
    for (const pugi::xml_node& node : source_.xml.children()) {
      if (node == source_.xml.document_element())
        writeRoot(node);
      else
        AppendRawNode(out_, node);
      out_ += '\n';
    }
    return std::move(out_);
  }

 private:
  // Which elements go.
  void survey() {
    for (const auto& entry : source_.entries)
      if (entry.art && !entry.art->alive) removed_.insert(entry.node.internal_object());
    currentChanged_ = doc_.currentLayer() != source_.readCurrent;
  }

  // What the root must declare for an element written here.
  void note(const RawAttributes& attributes) {
    attributes.forEach([&](const std::string& name, std::string_view value) {
      needsInkscape_ = needsInkscape_ || name.rfind("inkscape:", 0) == 0;
      needsSodipodi_ = needsSodipodi_ || name.rfind("sodipodi:", 0) == 0;
      needsCorvane_ = needsCorvane_ || name.rfind("corvane:", 0) == 0;
      needsProfiles_ = needsProfiles_ || value.find("icc-color(corvane-") != std::string::npos;
    });
  }

  // Declarations and profiles go into the root once the rest is written
  // and it is known what that needs.
  void completeRoot(const pugi::xml_node& root, const RawAttributes& attributes) {
    std::string declarations;
    const bool needed[] = {needsInkscape_, needsSodipodi_, needsCorvane_};
    const auto& known = source_.dialect.names.known();
    for (size_t i = 0; i < known.size(); ++i) {
      std::string name = "xmlns:" + known[i].inFile;
      if (needed[i] && !known[i].declared && !attributes.find(name))
        AppendRawAttribute(declarations, name, known[i].address);
    }
    if (needsProfiles_ && !HasProfiles(root)) out_.insert(rootContent_, ProfileDeclarations());
    out_.insert(rootTagEnd_, declarations);
  }

  void writeRoot(const pugi::xml_node& root) {
    RawAttributes attributes(root, source_.dialect.names);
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
    writeContainer(root, root.name(), attributes, items, context, &rootTagEnd_);
    completeRoot(root, attributes);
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
                      const std::vector<Item>& items, const Context& context, size_t* tagEnd = nullptr) {
    bool anyChild = false;
    for (pugi::xml_node child = node.first_child(); child && !anyChild; child = child.next_sibling())
      anyChild = !removed_.count(child.internal_object());
    for (const Item& item : items) anyChild = anyChild || !isBound(item);
    attributes.appendStartTag(out_, name, !anyChild);
    if (tagEnd) {
      *tagEnd = out_.size() - (anyChild ? 1 : 2);
      rootContent_ = out_.size();
    }
    if (!anyChild) return;
    size_t next = 0;
    bool leadingWritten = false;
    auto writeNewRun = [&] {
      while (next < items.size() && !isBound(items[next])) writeNew(items[next++], context);
    };
    for (const pugi::xml_node& child : node.children()) {
      if (removed_.count(child.internal_object())) continue;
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
        continue;
      }
      AppendRawNode(out_, child);
    }
    while (next < items.size()) writeNew(items[next++], context);
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  void writeBound(const pugi::xml_node& node, const Item& item, const Context& outer) {
    if (item.layer) return writeLayer(node, *item.layer, outer);
    const Art& art = *item.art;
    switch (art.type) {
      case ArtType::Group: {
        Context context = inside(node, outer);
        std::vector<Item> members;
        for (const Art* member : art.members) members.push_back(Item{member, nullptr});
        return writeContainer(node, node.name(), RawAttributes(node, source_.dialect.names), members, context);
      }
      case ArtType::Path:
      case ArtType::Compound: return writePath(node, art, outer);
      default: return AppendRawNode(out_, node);
    }
  }

  Context inside(const pugi::xml_node& node, const Context& outer) const {
    try {
      return Inside(outer, SortAttributes(node, {}, false, source_.dialect));
    } catch (const SvgError&) {
      return outer;  // the reader read it, so this does not happen
    }
  }

  void writeLayer(const pugi::xml_node& node, const Layer& layer, const Context& outer) {
    RawAttributes attributes(node, source_.dialect.names);
    const std::string_view* label = attributes.find("inkscape:label");
    if ((label ? DecodeValue(*label, source_.dialect.entities) : std::string()) != layer.title)
      attributes.set("inkscape:label", layer.title);
    if (currentChanged_) {
      attributes.erase("corvane:current");
      if (&layer == doc_.currentLayer()) attributes.set("corvane:current", "true");
    }
    Context context = inside(node, outer);
    std::vector<Item> items;
    for (const Art* art : layer.art) items.push_back(Item{art, nullptr});
    note(attributes);
    writeContainer(node, node.name(), attributes, items, context);
  }

  // --- Art the run made ------------------------------------------------

  void writeNew(const Item& item, const Context& context) {
    if (item.layer) return writeNewLayer(*item.layer, context);
    writeNewArt(*item.art, context);
  }

  void writeNewLayer(const Layer& layer, const Context& context) {
    RawAttributes attributes{pugi::xml_node(), source_.dialect.names};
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

  void writeNewArt(const Art& art, const Context& context) {
    if (!art.alive) return;
    if (art.type == ArtType::Group) {
      RawAttributes attributes{pugi::xml_node(), source_.dialect.names};
      setCarried(attributes, art);
      std::vector<Item> members;
      for (const Art* member : art.members) members.push_back(Item{member, nullptr});
      return writeContainer(pugi::xml_node(), "g", attributes, members, context);
    }
    if (art.type == ArtType::Foreign) return writeNewForeign(art, context);
    // Under a transform that collapses the plane nothing placed there draws,
    // whatever its coordinates: those of the page will do.
    UserSpace placed(*source_.frame, context.matrix);
    UserSpace space = placed.invertible() ? placed : UserSpace(*source_.frame, Matrix{});
    RawAttributes attributes{pugi::xml_node(), source_.dialect.names};
    auto subpaths = SubpathsOf(art);
    auto geometry = WriteGeometry(subpaths, space);
    attributes.set("d", geometry.data);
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
    attributes.eraseIf([](const std::string& name) {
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
    attributes.eraseIf([](const std::string& name) { return IsGuideLookName(name); });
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
  static void setCarried(RawAttributes& attributes, const Art& art) {
    for (const auto& [name, value] : art.extraAttributes) {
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

  void writePath(const pugi::xml_node& node, const Art& art, const Context& outer) {
    uint8_t edits = art.edits;
    bool members = false;
    for (const Art* member : art.members) {
      edits |= member->edits;
      members = members || !source_.isReadMember(*member) || !member->alive;
    }
    if (members) edits |= kEditedGeometry;
    if (edits == 0) return AppendRawNode(out_, node);
    ResolvedPath original;
    try {
      original = ResolvePath(node, outer, source_.page, source_.dialect, viewport_, true);
    } catch (const SvgError&) {
      return AppendRawNode(out_, node);  // the reader read it, so this does not happen
    }
    UserSpace space(*source_.frame, original.context.matrix);
    RawAttributes attributes(node, source_.dialect.names);
    std::string name = node.name();
    // Under a transform that collapses the plane, no path data draws other
    // than what is there.
    if ((edits & kEditedGeometry) && space.invertible()) {
      if (name != "path") {
        for (const auto& shapeAttribute : ShapeAttributes(name)) attributes.erase(shapeAttribute);
        name = "path";
      }
      attributes.eraseIf([](const std::string& n) { return IsShapeParameter(n); });
      auto subpaths = SubpathsOf(art);
      auto geometry = WriteGeometry(subpaths, space);
      attributes.set("d", geometry.data);
      for (const char* carrier : {"corvane:corners", "corvane:ends", "corvane:compound"}) attributes.erase(carrier);
      setGeometryCarriers(attributes, art, subpaths, geometry);
    }
    bool guideForm = IsGuideForm(original.attributes);
    if (art.guide && (!guideForm || (edits & kEditedStyle))) {
      setGuideForm(attributes, InUserUnits(StyleOf(art), space.lineScale()), outer.paint);
    } else if (!art.guide && guideForm) {
      releaseGuideForm(attributes, InUserUnits(StyleOf(art), space.lineScale()), outer.paint);
    } else if (edits & kEditedStyle) {
      writeStyle(attributes, original, StyleOf(art), space.lineScale());
    }
    if (edits & kEditedFlags) {
      attributes.erase("corvane:guide");
      if (art.guide) attributes.set("corvane:guide", "true");
    }
    bool empty = !node.first_child();
    note(attributes);
    attributes.appendStartTag(out_, name, empty);
    if (empty) return;
    for (const pugi::xml_node& child : node.children()) AppendRawNode(out_, child);
    out_ += "</" + name + ">";
  }

  static constexpr const char* kProperties[] = {"fill",           "fill-rule",         "stroke",
                                                "stroke-width",   "stroke-linecap",    "stroke-linejoin",
                                                "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset"};

  // The changed properties go into the style attribute, which outranks
  // presentation attributes and style sheets; the others stay as written.
  void writeStyle(RawAttributes& attributes, const ResolvedPath& original, const PathStyle& current, double scale) {
    const PathStyle& before = original.style;
    PathStyle style = InUserUnits(current, scale);
    Declarations changed;
    auto change = [&](const char* property, bool differs) {
      if (!differs) return;
      std::string text = PropertyText(style, property, AlphaOf(original, property));
      changed.emplace_back(property, text);
      attributes.erase(property);
    };
    change("fill", before.fillPaint != current.fillPaint || (current.fillPaint && !SameBytes(before.fill, current.fill)));
    change("fill-rule", (before.evenOdd != 0) != (current.evenOdd != 0));
    change("stroke", before.strokePaint != current.strokePaint ||
                         (current.strokePaint && !SameBytes(before.stroke, current.stroke)));
    change("stroke-width", !Same(before.strokeWidth, current.strokeWidth));
    change("stroke-linecap", before.cap != current.cap);
    change("stroke-linejoin", before.join != current.join);
    change("stroke-miterlimit", !Same(before.miterLimit, current.miterLimit));
    bool dashes = before.dashCount != current.dashCount;
    for (int i = 0; i < std::min(current.dashCount, 6) && !dashes; ++i) dashes = !Same(before.dashes[i], current.dashes[i]);
    change("stroke-dasharray", dashes);
    change("stroke-dashoffset", !Same(before.dashOffset, current.dashOffset));
    // What SVG has no words for, in the corvane: carriers.
    for (const char* which : {"fill", "stroke"}) {
      bool fill = std::string_view(which) == "fill";
      int32_t painted = fill ? current.fillPaint : current.strokePaint;
      const Colour& colour = fill ? current.fill : current.stroke;
      const Colour& was = fill ? before.fill : before.stroke;
      int32_t overprint = fill ? current.fillOverprint : current.strokeOverprint;
      int32_t overprintWas = fill ? before.fillOverprint : before.strokeOverprint;
      std::string prefixed = std::string("corvane:") + which;
      if (!SameBytes(colour, was) || painted != (fill ? before.fillPaint : before.strokePaint)) {
        attributes.erase(prefixed);
        attributes.erase(prefixed + "-data");
        bool keepsColour = painted || !IsBlank(colour);
        if (!painted && keepsColour) attributes.set(prefixed, ColourText(colour));
        if (auto data = ColourDataText(colour); data && keepsColour) attributes.set(prefixed + "-data", *data);
      }
      if ((overprint != 0) != (overprintWas != 0)) {
        attributes.erase(prefixed + "-overprint");
        if (overprint) attributes.set(prefixed + "-overprint", "true");
      }
    }
    if (!Same(before.strokeWidth, current.strokeWidth)) {
      attributes.erase("corvane:stroke-width");
      if (style.strokeWidth < 0) attributes.set("corvane:stroke-width", FormatFloat(style.strokeWidth));
    }
    if (changed.empty()) return;
    // A colour that needs an icc-color to be exact gets its sRGB value as a
    // presentation attribute too, for viewers that drop the declaration.
    for (const auto& [property, text] : changed) {
      size_t icc = text.find(" icc-color(");
      if (icc != std::string::npos) attributes.set(property, text.substr(0, icc));
    }
    Declarations declarations;
    if (const std::string_view* style = attributes.find("style"))
      for (auto& declaration : ParseStyleAttribute(DecodeValue(*style, source_.dialect.entities))) {
        bool replaced = false;
        for (const auto& [property, text] : changed) replaced = replaced || declaration.first == property;
        if (!replaced) declarations.push_back(declaration);
      }
    for (auto& declaration : changed) declarations.push_back(declaration);
    attributes.set("style", FormatStyleAttribute(declarations));
  }

  // The alpha the file gave the property's colour, kept for its new colour.
  static double AlphaOf(const ResolvedPath& original, const char* property) {
    auto it = original.context.paint.find(property);
    if (it == original.context.paint.end()) return 1.0;
    try {
      auto colour = original.context.paint.find("color");
      return ParsePaint(it->second, colour == original.context.paint.end() ? nullptr : &colour->second).alpha;
    } catch (const SvgError&) {
      return 1.0;
    }
  }

  // The explicit value of a property for a style in user units.
  static std::string PropertyText(const PathStyle& style, std::string_view property, double alpha) {
    auto colourText = [&](int32_t painted, const Colour& colour) -> std::string {
      if (!painted) return "none";
      std::string text = ColourText(colour);
      if (alpha < 1 && text.size() >= 7 && text[0] == '#') {
        auto channel = [&](size_t at) { return std::to_string(std::stoi(text.substr(at, 2), nullptr, 16)); };
        text = "rgba(" + channel(1) + "," + channel(3) + "," + channel(5) + "," + DoubleText(alpha) + ")" +
               text.substr(7);
      }
      return text;
    };
    if (property == "fill") return colourText(style.fillPaint, style.fill);
    if (property == "stroke") return colourText(style.strokePaint, style.stroke);
    if (property == "fill-rule") return style.evenOdd ? "evenodd" : "nonzero";
    if (property == "stroke-width") return FormatFloat(std::max(style.strokeWidth, 0.0f));
    if (property == "stroke-linecap") return style.cap == 1 ? "round" : style.cap == 2 ? "square" : "butt";
    if (property == "stroke-linejoin") return style.join == 1 ? "round" : style.join == 2 ? "bevel" : "miter";
    if (property == "stroke-miterlimit") return FormatFloat(style.miterLimit);
    if (property == "stroke-dashoffset") return FormatFloat(style.dashOffset);
    std::string dashes;
    for (int32_t i = 0; i < std::min(style.dashCount, 6); ++i) dashes += (i ? "," : "") + FormatFloat(style.dashes[i]);
    return dashes.empty() ? "none" : dashes;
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
      for (const Art* member : art.members)
        if (member->alive && member->type == ArtType::Path) return member->style();
    return art.style();
  }

  static std::vector<Subpath> SubpathsOf(const Art& art) {
    std::vector<Subpath> subpaths;
    if (art.type == ArtType::Path) {
      subpaths.push_back(Subpath{art.segments, art.closed});
      return subpaths;
    }
    for (const Art* member : art.members)
      if (member->alive && member->type == ArtType::Path) subpaths.push_back(Subpath{member->segments, member->closed});
    return subpaths;
  }

  static void setGeometryCarriers(RawAttributes& attributes, const Art& art, const std::vector<Subpath>& subpaths,
                                  const PathGeometryText& geometry) {
    size_t drawn = 0;
    for (const auto& subpath : subpaths) drawn += subpath.segments.empty() ? 0 : 1;
    if (art.type == ArtType::Compound && drawn < 2) attributes.set("corvane:compound", "true");
    if (geometry.corners) attributes.set("corvane:corners", *geometry.corners);
    if (geometry.ends) attributes.set("corvane:ends", *geometry.ends);
  }

  const Document& doc_;
  const SvgSource& source_;
  Viewport viewport_;
  std::string out_;
  std::unordered_set<pugi::xml_node_struct*> removed_;
  bool needsInkscape_ = false, needsSodipodi_ = false, needsCorvane_ = false, needsProfiles_ = false;
  bool currentChanged_ = false;
  size_t rootTagEnd_ = 0, rootContent_ = 0;
};

}  // namespace

std::string ProfileDeclarations() {
  return std::string("<defs id=\"") + kProfilesId + "\"><color-profile name=\"corvane-grey\" local=\"corvane-grey\"/>"
         "<color-profile name=\"corvane-rgb\" local=\"corvane-rgb\"/>"
         "<color-profile name=\"corvane-cmyk\" local=\"corvane-cmyk\"/></defs>";
}

std::string WritePatchedSvg(const Document& document, const SvgSource& source) {
  return PatchWriter(document, source).write();
}

}  // namespace corvane::host::io
