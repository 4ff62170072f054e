#include "host/io/svg_context.h"

#include "host/io/svg_guide.h"
#include "host/io/svg_shapes.h"

#include <algorithm>

namespace corvane::host::io {

const std::set<std::string>& PathNames() {
  static const std::set<std::string> kNames{
      "d",                      "corvane:compound",      "corvane:fill",       "corvane:stroke",
      "corvane:fill-data",      "corvane:stroke-data",   "corvane:fill-overprint",
      "corvane:stroke-overprint", "corvane:stroke-width", "corvane:guide",      "corvane:corners",
      "corvane:ends",           "corvane:guide-paint"};
  return kNames;
}

const std::set<std::string>& LayerNames() {
  static const std::set<std::string> kNames{"inkscape:groupmode", "inkscape:label", "sodipodi:insensitive",
                                            "corvane:current", "display"};
  return kNames;
}

const std::set<std::string>& RootNames() {
  // The namespaces every file the host writes afresh declares itself.
  static const std::set<std::string> kNames{"width",          "height",         "viewBox",
                                            "preserveAspectRatio", "xmlns",      "xmlns:inkscape",
                                            "xmlns:sodipodi", "xmlns:corvane"};
  return kNames;
}

void CheckPaintLengths(const PaintProperties& paint) {
  for (const auto& [name, value] : paint)
    if (value.size() > kMaxPaintValue)
      throw SvgError{name + ": value longer than " + std::to_string(kMaxPaintValue) + " characters"};
}

ElementAttributes SortAttributes(const pugi::xml_node& node, const std::set<std::string>& interpretedNames,
                                 bool layer, const FileDialect& dialect) {
  ElementAttributes sorted;
  Declarations styleDeclarations;
  auto declare = [&](const std::string& name, const std::string& value) {
    if (value == "inherit") {
      sorted.paint.erase(name);
      sorted.inherited.insert(name);
    } else {
      sorted.paint[name] = value;
      sorted.inherited.erase(name);
    }
  };
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    std::string name = dialect.names.canonical(attribute.name());
    std::string value = DecodeValue(attribute.value(), dialect.entities);
    if (name == "id") {
      sorted.id = value;
    } else if (name == "transform") {
      sorted.transform = value;
    } else if (IsPaintProperty(name)) {
      declare(name, value);
    } else if (name == "style") {
      Declarations kept;
      for (auto& declaration : ParseStyleAttribute(value)) {
        if (IsPaintProperty(declaration.first))
          styleDeclarations.push_back(declaration);
        else if (layer && declaration.first == "display")
          sorted.interpreted["display"] = declaration.second;
        else
          kept.push_back(declaration);
      }
      if (!kept.empty()) sorted.carried.emplace_back("style", FormatStyleAttribute(kept));
    } else if (interpretedNames.count(name)) {
      sorted.interpreted[name] = value;
    } else {
      sorted.carried.emplace_back(name, value);
    }
  }
  // Style sheet rules outrank presentation attributes, the style attribute
  // outranks both, and !important rules outrank all.
  StyleSheet::Matched matched;
  if (!dialect.sheet.empty()) matched = dialect.sheet.match(node, dialect.entities);
  for (const auto& [name, value] : matched.normal) declare(name, value);
  for (const auto& [name, value] : styleDeclarations) declare(name, value);
  for (const auto& [name, value] : matched.important) declare(name, value);
  return sorted;
}

Context Inside(const Context& outer, const ElementAttributes& attributes) {
  CheckPaintLengths(attributes.paint);
  Context context = outer;
  for (const auto& [name, value] : attributes.paint) context.paint[name] = value;
  if (attributes.transform) {
    std::string error;
    auto matrix = ParseTransform(*attributes.transform, error);
    if (!matrix) throw SvgError{"transform: " + error};
    context.matrix = context.matrix.then(*matrix);
  }
  return context;
}

PaintCarriers CarriersOf(const ElementAttributes& attributes) {
  PaintCarriers carriers;
  auto optional = [&](const char* name) -> std::optional<std::string> {
    const std::string* value = attributes.find(name);
    return value ? std::optional<std::string>(*value) : std::nullopt;
  };
  auto isTrue = [&](const char* name) {
    const std::string* value = attributes.find(name);
    return value && *value == "true";
  };
  carriers.fillColour = optional("corvane:fill");
  carriers.strokeColour = optional("corvane:stroke");
  carriers.fillData = optional("corvane:fill-data");
  carriers.strokeData = optional("corvane:stroke-data");
  carriers.strokeWidth = optional("corvane:stroke-width");
  carriers.fillOverprint = isTrue("corvane:fill-overprint");
  carriers.strokeOverprint = isTrue("corvane:stroke-overprint");
  return carriers;
}

namespace {

// The attributes a path-like element interprets, one set per element name.
const std::set<std::string>& InterpretedNames(const std::string& element) {
  static const std::map<std::string, std::set<std::string>> kSets = [] {
    std::map<std::string, std::set<std::string>> sets;
    for (const char* name : {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}) {
      std::set<std::string> names = PathNames();
      for (const auto& shapeAttribute : ShapeAttributes(name)) names.insert(shapeAttribute);
      sets.emplace(name, std::move(names));
    }
    return sets;
  }();
  auto it = kSets.find(element);
  return it == kSets.end() ? PathNames() : it->second;
}

}  // namespace

bool IsGuideForm(const ElementAttributes& attributes) {
  const std::string* guide = attributes.find("corvane:guide");
  return guide && *guide == "true" && attributes.find(kGuidePaint);
}

void UseGuidePaint(ElementAttributes& attributes) {
  if (!IsGuideForm(attributes)) return;
  attributes.paint = ParseGuidePaint(*attributes.find(kGuidePaint));
  attributes.inherited.clear();
  auto& carried = attributes.carried;
  carried.erase(std::remove_if(carried.begin(), carried.end(), [](const auto& a) { return IsGuideLookName(a.first); }),
                carried.end());
}

ResolvedPath ResolvePath(const pugi::xml_node& node, const Context& outer, const Matrix& page,
                         const FileDialect& dialect, const Viewport& viewport, bool mergePaint) {
  ResolvedPath resolved;
  resolved.attributes = SortAttributes(node, InterpretedNames(node.name()), false, dialect);
  UseGuidePaint(resolved.attributes);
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
    for (const auto& [name, value] : resolved.attributes.paint) resolved.context.paint[name] = value;
  }
  double scale = page.then(resolved.context.matrix).lineScale();
  resolved.style = ResolvePathStyle(resolved.attributes.paint, outer.paint, CarriersOf(resolved.attributes), scale,
                                    viewport);
  return resolved;
}

}  // namespace corvane::host::io
