/*
 * Builds the guide form's pieces: the fixed look's attribute list, a test for its names that are
 * not paint, and the corvane:guide-paint text in both directions. GuidePaintText turns a style
 * into paint declarations pinned against what the parent hands down, and ParseGuidePaint reads
 * such text back into paint properties.
 */
#include "host/io/svg_guide.h"

namespace corvane::host::io {

const std::vector<std::pair<std::string, std::string>>& GuideLook() {
  // Built once on first call and returned by reference, so every caller shares one list.
  static const std::vector<std::pair<std::string, std::string>> kLook{
      {"fill", "none"},
      {"stroke", "#3fa9f5"},
      {"stroke-width", "1"},
      {"stroke-dasharray", "4 2"},
      {"vector-effect", "non-scaling-stroke"},
      {"sodipodi:insensitive", "true"},
      {"inkscape:label", "Guide"}};
  return kLook;
}

bool IsGuideLookName(std::string_view name) {
  return name == "vector-effect" || name == "sodipodi:insensitive" || name == "inkscape:label";
}

std::string GuidePaintText(const PathStyle& style, const PaintProperties& inherited) {
  PaintAttributes paint = StyleAttributes(style);
  Declarations declarations;
  for (const auto& [name, value] : paint.attributes)
    if (IsPaintProperty(name)) declarations.emplace_back(name, value);
  // An exact value overwrites the text of the declaration with the same name; it adds no
  // declaration of its own.
  for (const auto& [name, value] : paint.exact)
    for (auto& declaration : declarations)
      if (declaration.first == name) declaration.second = value;
  // StyleAttributes leaves properties at their defaults out.
  static const std::pair<const char*, const char*> kDefaults[] = {
      {"fill-rule", "nonzero"},      {"stroke-width", "1"},       {"stroke-linecap", "butt"},
      {"stroke-linejoin", "miter"},  {"stroke-miterlimit", "4"},  {"stroke-dasharray", "none"},
      {"stroke-dashoffset", "0"}};
  for (const auto& [name, value] : kDefaults) {
    // A property the parent does not hand down reads as its default anyway, while one it does is
    // pinned: an inherited stroke-linecap with a butt style adds "stroke-linecap:butt".
    if (!inherited.count(name)) continue;
    bool present = false;
    for (const auto& declaration : declarations) present = present || declaration.first == name;
    if (!present) declarations.emplace_back(name, value);
  }
  return FormatStyleAttribute(declarations);
}

PaintProperties ParseGuidePaint(std::string_view text) {
  PaintProperties properties;
  VisitDeclarations(text, [&](std::string_view name, std::string_view value) {
    auto property = PaintPropertyNamed(name);
    // Declarations of other names and "inherit" values are skipped.
    if (property && value != "inherit") properties.setOwned(*property, std::string(value));
  });
  return properties;
}

}  // namespace corvane::host::io
