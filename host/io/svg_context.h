// What an SVG element declares and what its ancestors hand down to it: the
// part of reading that the writer repeats for the elements it changes.
#pragma once

#include "host/io/svg_dialect.h"
#include "host/io/svg_style.h"
#include "host/io/svg_transform.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::host::io {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// What the ancestors of an element hand down to it: the transforms of the
// ancestors (root user space from the element's parent) and inherited paint.
struct Context {
  Matrix matrix;
  PaintProperties paint;
};

// An element's attributes (decoded), sorted into what the reader interprets
// and what it carries.
struct ElementAttributes {
  std::string id;
  std::optional<std::string> transform;
  PaintProperties paint;            // declared here; "inherit" leaves a property out
  std::set<std::string> inherited;  // properties declared "inherit"
  std::map<std::string, std::string, std::less<>> interpreted;
  Attributes carried;

  const std::string* find(std::string_view name) const {
    auto it = interpreted.find(name);
    return it == interpreted.end() ? nullptr : &it->second;
  }
};

// The attributes of paths the reader interprets (shape geometry aside).
const std::set<std::string>& PathNames();
const std::set<std::string>& LayerNames();
const std::set<std::string>& RootNames();

// Names are canonical (Namespaces). Paint comes in cascade order:
// presentation attributes, style sheet rules, the style attribute, rules
// marked !important.
ElementAttributes SortAttributes(const pugi::xml_node& node, const std::set<std::string>& interpretedNames,
                                 bool layer, const FileDialect& dialect);

// The context inside an element. Throws SvgError for an unreadable
// transform or paint values beyond kMaxPaintValue.
Context Inside(const Context& outer, const ElementAttributes& attributes);

// Paint values are handed down to everything below the element that
// declares them. Bounding their length keeps that work in proportion to the
// file; no colour, length or paint server reference needs more.
inline constexpr size_t kMaxPaintValue = 1024;
void CheckPaintLengths(const PaintProperties& paint);

PaintCarriers CarriersOf(const ElementAttributes& attributes);

// True for a path element in the guide form (svg_guide.h).
bool IsGuideForm(const ElementAttributes& attributes);
// For a path element in the guide form: its paint becomes that of
// corvane:guide-paint, and the look's attributes are not carried.
void UseGuidePaint(ElementAttributes& attributes);

// The path style of a path element under `context` (its own declarations
// included), and the element's full matrix; with mergePaint, also the
// paint properties in force on it. Throws SvgError.
struct ResolvedPath {
  ElementAttributes attributes;
  Context context;
  PathStyle style;
};
ResolvedPath ResolvePath(const pugi::xml_node& node, const Context& outer, const Matrix& page,
                         const FileDialect& dialect, const Viewport& viewport, bool mergePaint = false);

}  // namespace corvane::host::io
