// Paint in SVG: colours, the style attribute and the properties the host
// interprets, in both directions.
#pragma once

#include <corvane/path.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::host::io {

// A description of bad input, thrown by the parsing helpers below and by the
// SVG reader; ReadSvg turns it into an IoError with the element's position.
struct SvgError {
  std::string message;
};

using Declarations = std::vector<std::pair<std::string, std::string>>;

// `text` without the white space around it.
std::string_view TrimSpace(std::string_view text);

// Calls visit(name, value) for each "name: value" of a style attribute, in
// order; names lower-cased, values trimmed. Both are views: the value into
// `style`, the name into `style` or, when it had capitals, into a buffer
// that the next declaration reuses.
template <class Visit>
void VisitDeclarations(std::string_view style, Visit&& visit);

// "name: value; ..." in order; names lower-cased, values trimmed.
Declarations ParseStyleAttribute(std::string_view style);
std::string FormatStyleAttribute(const Declarations& declarations);

// The paint properties the host interprets (fill, stroke, stroke-width,
// stroke-dasharray, stroke-dashoffset, stroke-linecap, stroke-linejoin,
// stroke-miterlimit, fill-rule, and color for currentColor). They are
// inherited down the tree. Enumerated in the order of their names, the order
// in which they are visited and written.
enum class PaintProperty : uint8_t {
  kColor,
  kFill,
  kFillRule,
  kStroke,
  kStrokeDasharray,
  kStrokeDashoffset,
  kStrokeLinecap,
  kStrokeLinejoin,
  kStrokeMiterlimit,
  kStrokeWidth,
};
inline constexpr size_t kPaintPropertyCount = 10;
inline constexpr std::string_view kPaintPropertyNames[kPaintPropertyCount] = {
    "color",          "fill",           "fill-rule",       "stroke",           "stroke-dasharray",
    "stroke-dashoffset", "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-width"};
// Inline: asked for every attribute of every element.
inline std::optional<PaintProperty> PaintPropertyNamed(std::string_view name);
std::string_view PaintPropertyName(PaintProperty property);
bool IsPaintProperty(std::string_view name);

// Paint property values as written (the value "inherit" never is). A value
// is a view into the parsed file, which outlives everything read from it,
// or text of its own where references had to be decoded: reading the common
// file copies no value text, and contexts handed down the tree copy views.
class PaintProperties {
 public:
  // The values are left unset (see values_).
  PaintProperties() {}
  PaintProperties(const PaintProperties& other);
  PaintProperties& operator=(const PaintProperties& other);
  PaintProperties(PaintProperties&& other) noexcept
      : present_(other.present_), owned_(other.owned_), texts_(std::move(other.texts_)) {
    copyValues(other);
  }
  PaintProperties& operator=(PaintProperties&& other) noexcept {
    present_ = other.present_;
    owned_ = other.owned_;
    texts_ = std::move(other.texts_);  // its strings stay put, and the views with them
    copyValues(other);
    return *this;
  }

  // `value` must outlive these properties and their copies.
  void setBorrowed(PaintProperty property, std::string_view value) {
    values_[Index(property)] = View{value.data(), value.size()};
    present_ |= Bit(property);
    owned_ &= static_cast<uint16_t>(~Bit(property));
  }
  void setOwned(PaintProperty property, std::string value);
  void erase(PaintProperty property) { present_ &= static_cast<uint16_t>(~Bit(property)); }
  void clear() { present_ = 0; }
  bool empty() const { return present_ == 0; }
  bool contains(PaintProperty property) const { return (present_ & Bit(property)) != 0; }
  std::optional<std::string_view> find(PaintProperty property) const {
    if (!contains(property)) return std::nullopt;
    return values_[Index(property)].text();
  }
  // By name, for any name (nullopt for those that are not paint properties).
  std::optional<std::string_view> find(std::string_view name) const;
  bool count(std::string_view name) const { return find(name).has_value(); }
  // Every property of `over` replaces the one here.
  void overlay(const PaintProperties& over);
  // visit(PaintProperty, std::string_view value) in name order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    // Only the properties present, lowest bit first: every context and
    // element is walked, most with two or three properties of ten.
    for (unsigned bits = present_; bits != 0; bits &= bits - 1) {
      auto i = static_cast<size_t>(__builtin_ctz(bits));
      visit(static_cast<PaintProperty>(i), values_[i].text());
    }
  }

 private:
  static size_t Index(PaintProperty property) { return static_cast<size_t>(property); }
  static uint16_t Bit(PaintProperty property) { return static_cast<uint16_t>(1u << Index(property)); }
  using Texts = std::array<std::string, kPaintPropertyCount>;
  // Only the values of present properties are set, copied or read: every
  // element and context makes properties, most with two or three of ten.
  struct View {
    const char* data;
    size_t size;
    std::string_view text() const { return {data, size}; }
  };
  void copyValues(const PaintProperties& other) {
    for (unsigned bits = present_; bits != 0; bits &= bits - 1) {
      auto i = static_cast<size_t>(__builtin_ctz(bits));
      values_[i] = other.values_[i];
    }
  }
  View values_[kPaintPropertyCount];
  uint16_t present_ = 0;
  uint16_t owned_ = 0;  // values that view texts_
  // Made for the first decoded value; its strings stay put when the
  // properties move, so the views do too.
  std::unique_ptr<Texts> texts_;
};

struct Paint {
  bool painted = false;
  Colour colour{};
  // The sRGB value was exactly the writer's stand-in for byte-kept colours
  // (#808080) and no icc-color followed.
  bool standIn = false;
  double alpha = 1;  // of rgba(), hsla(), #rgba, #rrggbbaa, transparent
};

// "none", a colour (every CSS form: named, transparent, #rgb, #rgba,
// #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla(), currentColor, each with
// an optional icc-color), or a paint server url(...) with an optional
// fallback. currentColor stands for `current`, the color property (black
// when null). A paint server becomes an opaque colour of kind
// kPatternColour whose data bytes are the paint's text, so that it is kept
// by copies and left alone by colour filters; texts of 64 bytes or more are
// refused. Throws SvgError.
Paint ParsePaint(std::string_view text, std::optional<std::string_view> current = std::nullopt);

// The paint text of a paint server colour made by ParsePaint; nullopt for
// every other colour.
std::optional<std::string> PaintServerText(const Colour& colour);

// The text the writer gives a colour: "#rrggbb", followed by an icc-color
// unless the hex digits hold the colour exactly; "#808080" for colours kept
// as bytes (see ColourDataText).
std::string ColourText(const Colour& colour);
// The same text appended to `out`.
void AppendColourText(std::string& out, const Colour& colour);
// True when ColourText(colour) ends in an icc-color: the hex digits alone
// do not hold the colour.
bool NeedsIccColour(const Colour& colour);
// "kind:hex" for colours kept as bytes, nullopt for the others.
std::optional<std::string> ColourDataText(const Colour& colour);
// The colour of a corvane:*-data attribute. Throws SvgError.
Colour ParseColourData(std::string_view text);

// The element's own style settings that are not inherited paint: the
// corvane: carriers of exact values.
struct PaintCarriers {
  std::optional<std::string> fillColour, strokeColour;  // corvane:fill, corvane:stroke
  std::optional<std::string> fillData, strokeData;      // corvane:fill-data, corvane:stroke-data
  std::optional<std::string> strokeWidth;               // corvane:stroke-width
  bool fillOverprint = false, strokeOverprint = false;
};

// The size of the root's viewport in user units, for percentages.
struct Viewport {
  double width = 100, height = 100;
};

// The path style the properties describe, with lengths (CSS units) in user
// units multiplied by lineScale (the transform's, to document points).
// Throws SvgError naming the property.
PathStyle ResolvePathStyle(const PaintProperties& properties, const PaintCarriers& carriers, double lineScale,
                           const Viewport& viewport = {});
// The same, with an element's own declarations over those it inherits.
PathStyle ResolvePathStyle(const PaintProperties& own, const PaintProperties& inherited,
                           const PaintCarriers& carriers, double lineScale, const Viewport& viewport);

// How the writer paints a path of this style: presentation attributes in
// order, and declarations for the style attribute. A colour that needs an
// icc-color to be exact is written twice: as plain sRGB in the attribute and
// in full in the style declaration. Rationale: viewers without icc-color
// support drop the declaration and show the sRGB attribute instead of failing
// the whole paint; readers that know icc-color, ours included, take the
// declaration, which outranks the attribute.
struct PaintAttributes {
  std::vector<std::pair<std::string, std::string>> attributes;
  Declarations exact;
};
PaintAttributes StyleAttributes(const PathStyle& style);

namespace detail {
// `property` when `name`, of the length N of its name, is that name.
template <size_t N>
std::optional<PaintProperty> NamedAs(std::string_view name, PaintProperty property) {
  // A compare of a fixed size is done inline, without a library call.
  if (std::memcmp(name.data(), kPaintPropertyNames[static_cast<size_t>(property)].data(), N) == 0) return property;
  return std::nullopt;
}
}  // namespace detail

inline std::optional<PaintProperty> PaintPropertyNamed(std::string_view name) {
  // The length picks the one or two names to compare with, in compares of a
  // fixed size that need no library call.
  using P = PaintProperty;
  using detail::NamedAs;
  switch (name.size()) {
    case 4: return NamedAs<4>(name, P::kFill);
    case 5: return NamedAs<5>(name, P::kColor);
    case 6: return NamedAs<6>(name, P::kStroke);
    case 9: return NamedAs<9>(name, P::kFillRule);
    case 12: return NamedAs<12>(name, P::kStrokeWidth);
    case 14: return NamedAs<14>(name, P::kStrokeLinecap);
    case 15: return NamedAs<15>(name, P::kStrokeLinejoin);
    case 16: return NamedAs<16>(name, P::kStrokeDasharray);
    case 17: {
      auto offset = NamedAs<17>(name, P::kStrokeDashoffset);
      return offset ? offset : NamedAs<17>(name, P::kStrokeMiterlimit);
    }
    default: return std::nullopt;
  }
}

template <class Visit>
void VisitDeclarations(std::string_view style, Visit&& visit) {
  std::string lower;
  size_t at = 0;
  while (at < style.size()) {
    size_t end = style.find(';', at);
    if (end == std::string_view::npos) end = style.size();
    std::string_view item = style.substr(at, end - at);
    size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
      std::string_view name = TrimSpace(item.substr(0, colon));
      bool capitals = false;
      for (char ch : name) capitals = capitals || (ch >= 'A' && ch <= 'Z');
      if (capitals) {
        lower.assign(name);
        for (char& ch : lower)
          if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        name = lower;
      }
      if (!name.empty()) visit(name, TrimSpace(item.substr(colon + 1)));
    }
    at = end + 1;
  }
}

}  // namespace corvane::host::io
