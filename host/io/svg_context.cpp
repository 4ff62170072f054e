#include "host/io/svg_context.h"

#include "host/io/svg_guide.h"
#include "host/io/svg_shapes.h"

#include <algorithm>
#include <tuple>

namespace corvane::host::io {

NameSet::NameSet(std::vector<std::string> names) : names_(std::move(names)) {
  std::sort(names_.begin(), names_.end());
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  if (names_.size() > UINT8_MAX) throw std::length_error("too many names for a NameSet");
  auto bucket = [](const std::string& name) { return std::min(name.size(), kLongest + 1); };
  std::stable_sort(names_.begin(), names_.end(),
                   [&](const std::string& a, const std::string& b) { return bucket(a) < bucket(b); });
  for (size_t length = 0, at = 0; length < starts_.size(); ++length) {
    while (at < names_.size() && bucket(names_[at]) < length) ++at;
    starts_[length] = static_cast<uint8_t>(at);
  }
}

void InterpretedValues::set(std::string_view name, std::string_view value) {
  for (size_t i = 0; i < size_; ++i)
    if (entries_[i].name() == name) {
      entries_[i].valueData = value.data();
      entries_[i].valueSize = value.size();
      return;
    }
  if (size_ == kCapacity) throw SvgError{"more than " + std::to_string(kCapacity) + " interpreted attributes"};
  entries_[size_++] = Entry{name.data(), value.data(), name.size(), value.size()};
}

const NameSet& PathNames() {
  static const NameSet kNames({"d", "corvane:compound", "corvane:fill", "corvane:stroke", "corvane:fill-data",
                               "corvane:stroke-data", "corvane:fill-overprint", "corvane:stroke-overprint",
                               "corvane:stroke-width", "corvane:guide", "corvane:corners", "corvane:ends",
                               "corvane:guide-paint"});
  return kNames;
}

const NameSet& LayerNames() {
  static const NameSet kNames(
      {"inkscape:groupmode", "inkscape:label", "sodipodi:insensitive", "corvane:current", "display"});
  return kNames;
}

const NameSet& RootNames() {
  // The namespaces every file the host writes afresh declares itself.
  static const NameSet kNames({"width", "height", "viewBox", "preserveAspectRatio", "xmlns", "xmlns:inkscape",
                               "xmlns:sodipodi", "xmlns:corvane"});
  return kNames;
}

void CheckPaintLengths(const PaintProperties& paint) {
  paint.forEach([](PaintProperty property, std::string_view value) {
    if (value.size() > kMaxPaintValue)
      throw SvgError{std::string(PaintPropertyName(property)) + ": value longer than " +
                     std::to_string(kMaxPaintValue) + " characters"};
  });
}

namespace {

// The declarations of one level of the cascade: the last one of each
// property counts. Views into the file or into text the attributes keep.
struct Level {
  std::array<std::string_view, kPaintPropertyCount> values;
  uint16_t present = 0;
  bool owned = false;  // the values are decoded text, not the file's

  void declare(PaintProperty property, std::string_view value) {
    values[static_cast<size_t>(property)] = value;
    present |= static_cast<uint16_t>(1u << static_cast<size_t>(property));
  }
};

void Declare(ElementAttributes& sorted, PaintProperty property, std::string_view value, bool owned) {
  size_t index = static_cast<size_t>(property);
  if (value == "inherit") {
    sorted.paint.erase(property);
    sorted.inherited[index] = true;
  } else {
    // Contexts copy paint down the tree: views into the file are shared,
    // decoded text goes along.
    if (owned)
      sorted.paint.setOwned(property, std::string(value));
    else
      sorted.paint.setBorrowed(property, value);
    sorted.inherited[index] = false;
  }
}

void DeclareAll(ElementAttributes& sorted, const Level& level) {
  for (size_t i = 0; level.present >> i; ++i)
    if (level.present & (1u << i)) Declare(sorted, static_cast<PaintProperty>(i), level.values[i], level.owned);
}

// The sheet outlives every reading of the file: its values are shared.
void DeclareAll(ElementAttributes& sorted,
                const std::vector<std::pair<std::string_view, std::string_view>>& declarations) {
  for (const auto& [name, value] : declarations)
    if (auto property = PaintPropertyNamed(name)) Declare(sorted, *property, value, false);
}

// The style attribute: paint into `level`, display (of layers) interpreted,
// the rest carried.
void SortStyle(ElementAttributes& sorted, std::string_view style, bool owned, bool layer, bool carry,
               Level& level) {
  level.owned = owned;
  std::string kept;
  VisitDeclarations(style, [&](std::string_view name, std::string_view value) {
    if (auto property = PaintPropertyNamed(name)) {
      level.declare(*property, value);
    } else if (layer && name == "display") {
      sorted.interpreted.set("display", value);
    } else if (carry) {
      if (!kept.empty()) kept += ';';
      kept.append(name).append(":").append(value);
    }
  });
  if (!kept.empty()) sorted.carried.emplace_back("style", std::move(kept));
}

// What Sort does with an attribute, by its canonical name.
enum class Kind : uint8_t { kId, kTransform, kPaint, kStyle, kInterpreted, kOther };

// Inline: asked for every attribute of every element. The length rules out
// most names before any compare; no name is in two kinds.
inline Kind Classify(std::string_view name, const NameSet& interpretedNames, PaintProperty& property,
                     const std::string*& known) {
  using detail::NamedAs;
  using P = PaintProperty;
  std::optional<PaintProperty> paint;
  // The paint properties nearly every element has are compared here, the
  // others in PaintPropertyNamed.
  switch (name.size()) {
    case 2:
      if (name == "id") return Kind::kId;
      break;
    case 4: paint = NamedAs<4>(name, P::kFill); break;
    case 5:
      if (name == "style") return Kind::kStyle;
      paint = NamedAs<5>(name, P::kColor);
      break;
    case 6: paint = NamedAs<6>(name, P::kStroke); break;
    case 9:
      if (name == "transform") return Kind::kTransform;
      paint = NamedAs<9>(name, P::kFillRule);
      break;
    case 12: paint = NamedAs<12>(name, P::kStrokeWidth); break;
    default: paint = PaintPropertyNamed(name); break;
  }
  if (paint) {
    property = *paint;
    return Kind::kPaint;
  }
  if ((known = interpretedNames.find(name))) return Kind::kInterpreted;
  return Kind::kOther;
}

void Sort(const pugi::xml_node& node, const NameSet& interpretedNames, bool layer, const FileDialect& dialect,
          Sorting sorting, ElementAttributes& sorted) {
  const bool carry = sorting == Sorting::kAll;
  // Made for a style attribute only: most elements have none.
  std::optional<Level> styleLevel;
  std::string spelling;
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    std::string_view name = dialect.names.canonical(attribute.name(), spelling);
    // The name first: the value of an attribute that is neither interpreted
    // nor carried is not looked at.
    PaintProperty property{};
    const std::string* known = nullptr;
    const Kind kind = Classify(name, interpretedNames, property, known);
    if (kind == Kind::kOther && !carry) continue;
    std::string_view value = attribute.value();
    // Values without references are used as the file has them.
    const bool decode = dialect.references && value.find('&') != std::string_view::npos;
    if (decode) value = sorted.keep(DecodeValue(value, dialect.entities));
    switch (kind) {
      case Kind::kId: sorted.id = value; break;
      case Kind::kTransform: sorted.transform = value; break;
      case Kind::kPaint:
        // What nearly every value is: the file's own text, not "inherit".
        if (!decode && value != "inherit") {
          sorted.paint.setBorrowed(property, value);
          sorted.inherited[static_cast<size_t>(property)] = false;
        } else {
          Declare(sorted, property, value, decode);
        }
        break;
      case Kind::kStyle:
        if (!styleLevel) styleLevel.emplace();
        SortStyle(sorted, value, decode, layer, carry, *styleLevel);
        break;
      case Kind::kInterpreted: sorted.interpreted.set(*known, value); break;
      case Kind::kOther:
        sorted.carried.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                                    std::forward_as_tuple(value));
        break;
    }
  }
  // Style sheet rules outrank presentation attributes, the style attribute
  // outranks both, and !important rules outrank all.
  if (!dialect.sheet.empty()) {
    StyleSheet::Matched matched = dialect.sheet.match(node, dialect.entities);
    DeclareAll(sorted, matched.normal);
    if (styleLevel) DeclareAll(sorted, *styleLevel);
    DeclareAll(sorted, matched.important);
  } else if (styleLevel) {
    DeclareAll(sorted, *styleLevel);
  }
}

}  // namespace

ElementAttributes SortAttributes(const pugi::xml_node& node, const NameSet& interpretedNames, bool layer,
                                 const FileDialect& dialect, Sorting sorting) {
  ElementAttributes sorted;
  Sort(node, interpretedNames, layer, dialect, sorting, sorted);
  return sorted;
}

Context Inside(const Context& outer, const ElementAttributes& attributes) {
  CheckPaintLengths(attributes.paint);
  Context context = outer;
  context.paint.overlay(attributes.paint);
  if (attributes.transform) {
    std::string error;
    auto matrix = ParseTransform(*attributes.transform, error);
    if (!matrix) throw SvgError{"transform: " + error};
    context.matrix = context.matrix.then(*matrix);
  }
  return context;
}

namespace {

// Whether the element has an interpreted corvane: name, that a carrier may
// be among: most paths have none, and their carriers need not be made.
bool MayCarry(const ElementAttributes& attributes) {
  bool any = false;
  attributes.interpreted.forEach([&](std::string_view name, std::string_view) {
    any = any || name.substr(0, 8) == "corvane:";
  });
  return any;
}

}  // namespace

PaintCarriers CarriersOf(const ElementAttributes& attributes) {
  PaintCarriers carriers;
  // One pass over what the element has: most paths have no carrier at all.
  attributes.interpreted.forEach([&](std::string_view name, std::string_view value) {
    constexpr std::string_view kPrefix = "corvane:";
    if (name.substr(0, kPrefix.size()) != kPrefix) return;
    name.remove_prefix(kPrefix.size());
    if (name == "fill") carriers.fillColour = std::string(value);
    else if (name == "stroke") carriers.strokeColour = std::string(value);
    else if (name == "fill-data") carriers.fillData = std::string(value);
    else if (name == "stroke-data") carriers.strokeData = std::string(value);
    else if (name == "stroke-width") carriers.strokeWidth = std::string(value);
    else if (name == "fill-overprint") carriers.fillOverprint = value == "true";
    else if (name == "stroke-overprint") carriers.strokeOverprint = value == "true";
  });
  return carriers;
}

namespace {

// The attributes a path-like element interprets, one set per element name.
const NameSet& InterpretedNames(std::string_view element) {
  static const std::array<std::pair<std::string_view, NameSet>, 7> kSets = [] {
    std::array<std::pair<std::string_view, NameSet>, 7> sets;
    size_t i = 0;
    for (const char* name : {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}) {
      std::vector<std::string> names = PathNames().names();
      for (const auto& shapeAttribute : ShapeAttributes(name)) names.push_back(shapeAttribute);
      sets[i++] = {name, NameSet(std::move(names))};
    }
    return sets;
  }();
  // Paths first: most elements are.
  if (element == "path") return kSets[0].second;
  for (const auto& [name, set] : kSets)
    if (name == element) return set;
  return PathNames();
}

}  // namespace

bool IsGuideForm(const ElementAttributes& attributes) {
  auto guide = attributes.find("corvane:guide");
  return guide && *guide == "true" && attributes.find(kGuidePaint);
}

void UseGuidePaint(ElementAttributes& attributes) {
  if (!IsGuideForm(attributes)) return;
  attributes.paint = ParseGuidePaint(*attributes.find(kGuidePaint));
  attributes.inherited.fill(false);
  auto& carried = attributes.carried;
  carried.erase(std::remove_if(carried.begin(), carried.end(), [](const auto& a) { return IsGuideLookName(a.first); }),
                carried.end());
}

Attributes CarriedPathAttributes(const pugi::xml_node& node, const FileDialect& dialect) {
  ElementAttributes attributes;
  Sort(node, InterpretedNames(node.name()), false, dialect, Sorting::kAll, attributes);
  UseGuidePaint(attributes);
  return std::move(attributes.carried);
}

ResolvedPath ResolvePath(const pugi::xml_node& node, const Context& outer, const Matrix& page,
                         const FileDialect& dialect, const Viewport& viewport, bool mergePaint) {
  ResolvedPath resolved;
  Sort(node, InterpretedNames(node.name()), false, dialect, Sorting::kInterpretedOnly, resolved.attributes);
  // Guides and carriers both have corvane: names, which most paths lack.
  const bool mayCarry = MayCarry(resolved.attributes);
  if (mayCarry) UseGuidePaint(resolved.attributes);
  CheckPaintLengths(resolved.attributes.paint);
  resolved.context.matrix = outer.matrix;
  if (resolved.attributes.transform) {
    std::string error;
    auto matrix = ParseTransform(*resolved.attributes.transform, error);
    if (!matrix) throw SvgError{"transform: " + error};
    resolved.context.matrix = outer.matrix.then(*matrix);
  }
  if (mergePaint) {
    resolved.context.paint = outer.paint;
    resolved.context.paint.overlay(resolved.attributes.paint);
  }
  double scale = page.then(resolved.context.matrix).lineScale();
  static const PaintCarriers kNoCarriers;
  std::optional<PaintCarriers> carriers;
  if (mayCarry) carriers = CarriersOf(resolved.attributes);
  resolved.style = ResolvePathStyle(resolved.attributes.paint, outer.paint, carriers ? *carriers : kNoCarriers, scale,
                                    viewport);
  return resolved;
}

}  // namespace corvane::host::io
