// What an SVG element declares and what its ancestors hand down to it: the
// part of reading that the writer repeats for the elements it changes.
#pragma once

#include "host/io/svg_dialect.h"
#include "host/io/svg_style.h"
#include "host/io/svg_transform.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>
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

// A fixed set of attribute names (canonical), looked up without building
// strings.
class NameSet {
 public:
  NameSet() = default;
  explicit NameSet(std::vector<std::string> names);
  // The set's own copy of `name`, or null when it is not in the set.
  // Inline: every attribute of every element is looked up, and only the
  // names of its length are compared.
  const std::string* find(std::string_view name) const {
    if (name.empty()) return starts_[0] < starts_[1] ? &names_[starts_[0]] : nullptr;
    size_t length = std::min(name.size(), kLongest + 1);
    // The first character rules out most names before a whole compare.
    for (size_t i = starts_[length]; i < starts_[length + 1]; ++i)
      if (names_[i].front() == name.front() && names_[i] == name) return &names_[i];
    return nullptr;
  }
  const std::vector<std::string>& names() const { return names_; }

 private:
  static constexpr size_t kLongest = 32;
  std::vector<std::string> names_;  // by length
  // Where the names of each length start in names_ (kLongest + 1 for all
  // longer ones).
  std::array<uint8_t, kLongest + 3> starts_{};
};

// The interpreted attributes of one element, by canonical name. Held in
// place: an element has one value for each name of its NameSet at most.
class InterpretedValues {
 public:
  static constexpr size_t kCapacity = 24;
  // Only the entries in use are ever written or copied.
  InterpretedValues() {}
  InterpretedValues(const InterpretedValues& other) : size_(other.size_) {
    std::copy_n(other.entries_, size_, entries_);
  }
  InterpretedValues& operator=(const InterpretedValues& other) {
    size_ = other.size_;
    std::copy_n(other.entries_, size_, entries_);
    return *this;
  }

  // `name` and `value` must outlive this. Throws SvgError when more
  // distinct names come than the capacity.
  void set(std::string_view name, std::string_view value);
  // Inline: readers ask for several names per element, most of them absent.
  std::optional<std::string_view> find(std::string_view name) const {
    for (size_t i = 0; i < size_; ++i)
      if (entries_[i].name() == name) return entries_[i].value();
    return std::nullopt;
  }
  // visit(name, value) for each, in the order first set.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (size_t i = 0; i < size_; ++i) visit(entries_[i].name(), entries_[i].value());
  }

 private:
  struct Entry {
    const char *nameData, *valueData;
    size_t nameSize, valueSize;
    std::string_view name() const { return {nameData, nameSize}; }
    std::string_view value() const { return {valueData, valueSize}; }
  };
  Entry entries_[kCapacity];
  size_t size_ = 0;
};

// An element's attributes (decoded), sorted into what the reader interprets
// and what it carries. Values are views into the parsed file where it spells
// them as they are, else into text the attributes keep; so they move but
// are not copied.
struct ElementAttributes {
  ElementAttributes() = default;
  ElementAttributes(ElementAttributes&&) = default;
  ElementAttributes& operator=(ElementAttributes&&) = default;
  ElementAttributes(const ElementAttributes&) = delete;
  ElementAttributes& operator=(const ElementAttributes&) = delete;

  std::string_view id;
  std::optional<std::string_view> transform;
  PaintProperties paint;                              // declared here; "inherit" leaves a property out
  std::array<bool, kPaintPropertyCount> inherited{};  // properties declared "inherit"
  InterpretedValues interpreted;
  Attributes carried;

  std::optional<std::string_view> find(std::string_view name) const { return interpreted.find(name); }
  bool inherits(PaintProperty property) const { return inherited[static_cast<size_t>(property)]; }
  // Keeps decoded text for as long as these attributes live.
  std::string_view keep(std::string text) { return decoded_.emplace_front(std::move(text)); }

 private:
  std::forward_list<std::string> decoded_;  // nodes stay put when moved
};

// The attributes of paths the reader interprets (shape geometry aside).
const NameSet& PathNames();
const NameSet& LayerNames();
const NameSet& RootNames();

// What SortAttributes sorts: with kInterpretedOnly the carried attributes
// are left out, for callers that only resolve the element.
enum class Sorting { kAll, kInterpretedOnly };

// Names are canonical (Namespaces). Paint comes in cascade order:
// presentation attributes, style sheet rules, the style attribute, rules
// marked !important.
ElementAttributes SortAttributes(const pugi::xml_node& node, const NameSet& interpretedNames, bool layer,
                                 const FileDialect& dialect, Sorting sorting = Sorting::kAll);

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

// The attributes the reader carries for a path-like element (path or
// shape): those SortAttributes carries, less a guide's look. Throws SvgError.
Attributes CarriedPathAttributes(const pugi::xml_node& node, const FileDialect& dialect);

// The path style of a path element under `context` (its own declarations
// included), and the element's full matrix; with mergePaint, also the
// paint properties in force on it. The attributes are sorted without
// those carried (CarriedPathAttributes gives them). Throws SvgError.
struct ResolvedPath {
  ElementAttributes attributes;
  Context context;
  PathStyle style;
};
ResolvedPath ResolvePath(const pugi::xml_node& node, const Context& outer, const Matrix& page,
                         const FileDialect& dialect, const Viewport& viewport, bool mergePaint = false);

}  // namespace corvane::host::io
