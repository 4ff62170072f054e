/*
 * Reads and writes SVG paint styling. It reads colours (hex, named, rgb and hsl functions,
 * currentColor, icc-color values), paint server references, lengths and keywords. ResolvePathStyle
 * combines an element's own and inherited properties with the reader's carrier attributes into a
 * PathStyle, and StyleAttributes writes one back as attributes. The two sides are paired so values
 * survive a round trip: AppendColourText adds icc-color values whenever a hex colour cannot hold
 * the components exactly, and ParseColourValue reads them back. Negative stroke widths and colours
 * of unpainted fills travel in corvane: attributes. PaintProperties holds property values as
 * views, either borrowed or backed by strings it owns.
 */
#include "host/io/svg_style.h"

#include "host/io/colour_data.h"
#include "host/io/number_text.h"
#include "host/io/svg_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace corvane::host::io {
namespace {

// The C locale's white space, without a library call per character.
bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

std::string_view Trim(std::string_view text) { return TrimSpace(text); }

// ASCII only and independent of the locale, so the result does not depend on the process's locale
// settings.
char LowerChar(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Whether `text` is `lower` (given in lower case) without regard to case.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
  // Only `text` is folded, so `lower` must already be lower case or nothing will match.
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerChar(text[i]) != lower[i]) return false;
  return true;
}

// Whether text starts with `lower` (given in lower case), without regard to
// case; costs no more than the prefix, however long text is.
bool StartsWithNoCase(std::string_view text, std::string_view lower) {
  // The prefix is cut out before comparing, so a long value costs no more than the prefix.
  return text.size() >= lower.size() && EqualsNoCase(text.substr(0, lower.size()), lower);
}

// Compares bit patterns, so 0.0f and -0.0f differ and a NaN matches a NaN with the same bits; the
// writer uses this to omit only exact defaults.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A value for a message, cut short: values may be as long as the file.
std::string Quote(std::string_view text) {
  constexpr size_t kShown = 64;
  // A 100-character value shows its first 64 characters followed by "...'".
  return "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
}

// Numbers separated by commas and/or white space.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')) ++at;
    size_t start = at;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != ',') ++at;
    if (at > start) items.push_back(text.substr(start, at - start));
  }
  return items;
}

struct NamedColour {
  std::string_view name;
  uint32_t rgb;
};

// The CSS colour keywords, sorted for binary search.
constexpr NamedColour kNamedColours[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// ParseColourValue marks exactly this colour, written alone with alpha 1, as standIn; ResolvePaint
// then takes the colour from the data carrier instead, and the fast hex paths leave it to that
// slower path.
constexpr uint32_t kStandIn = 0x808080;

// Picks one byte and scales it to 0..1: shift 16 of 0x336699 gives 0x33 = 51, so 0.2.
float Channel(uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255.0f; }

// As MakeColour, without a vector per colour read.
Colour ThreeColour(uint32_t rgb) {
  // Stored as red, green and blue floats in the raw bytes, as ComponentCount reads them for
  // kThreeColour.
  const float components[] = {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0)};
  Colour colour{};
  colour.kind = kThreeColour;
  std::memcpy(colour.data.raw, components, sizeof components);
  return colour;
}

// One look-up per hex digit: every colour read has six.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  // Every byte that is not a hex digit maps to -1; both letter cases map to 10..15.
  for (auto& value : values) value = -1;
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) values['a' + i] = values['A' + i] = static_cast<int8_t>(10 + i);
  return values;
}();

// The cast to unsigned char keeps bytes above 127 at indices 128..255 rather than a negative
// index.
int HexValue(char ch) { return kHexValues[static_cast<unsigned char>(ch)]; }

// Whether `text` is "#rrggbb" or "#rgb", nothing around it; its colour in
// `rgb`. The digits are read in one straight run: any that is not a hex
// digit makes the OR of their values negative.
bool PlainHexColour(std::string_view text, uint32_t& rgb) {
  // No trimming is done: the text must be exactly seven or four characters starting with '#'.
  if ((text.size() != 7 && text.size() != 4) || text[0] != '#') return false;
  uint32_t value = 0;
  int digits = 0;
  if (text.size() == 7) {
    for (size_t i = 1; i < 7; ++i) {
      int digit = HexValue(text[i]);
      digits |= digit;
      // The & 15 keeps the shift defined even for a -1 digit; that value is thrown away when the
      // OR turns negative.
      value = value << 4 | static_cast<uint32_t>(digit & 15);
    }
  } else {
    for (size_t i = 1; i < 4; ++i) {
      int digit = HexValue(text[i]);
      digits |= digit;
      // Each short digit becomes a full byte by multiplying by 17: "#f0a" gives 0xff, then 0xff00,
      // then 0xff00aa.
      value = value << 8 | static_cast<uint32_t>((digit & 15) * 17);
    }
  }
  if (digits < 0) return false;
  rgb = value;
  return true;
}

// #rgb, #rgba, #rrggbb or #rrggbbaa: the colour and its alpha.
std::optional<std::pair<uint32_t, double>> ParseHexColour(std::string_view hex) {
  const bool shortForm = hex.size() == 3 || hex.size() == 4;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char ch : hex) {
    int digit = HexValue(ch);
    if (digit < 0) return std::nullopt;
    // In the short forms each digit fills a byte; in the long forms each fills a nibble. The four-
    // and eight-digit forms therefore end with an alpha byte.
    value = shortForm ? value * 256 + static_cast<uint32_t>(digit * 17) : value * 16 + static_cast<uint32_t>(digit);
  }
  if (hex.size() == 3 || hex.size() == 6) return std::pair<uint32_t, double>{value, 1.0};
  // "ff000080" gives value 0xff000080, so the colour is 0xff0000 and alpha is 128 / 255 ≈ 0.502.
  return std::pair<uint32_t, double>{value >> 8, (value & 0xff) / 255.0};
}

// The arguments of a colour function: commas or spaces, with an optional
// "/ alpha" in the space-separated form.
std::optional<std::vector<std::string_view>> FunctionArguments(std::string_view arguments) {
  std::string_view alpha;
  // Only the first slash splits, and the alpha is taken whole after it: "10 20 30 / 0.5" gives 10,
  // 20, 30, 0.5. A slash with nothing after it fails.
  if (size_t slash = arguments.find('/'); slash != std::string_view::npos) {
    alpha = Trim(arguments.substr(slash + 1));
    arguments = arguments.substr(0, slash);
    if (alpha.empty()) return std::nullopt;
  }
  auto items = SplitList(arguments);
  if (!alpha.empty()) items.push_back(alpha);
  return items;
}

std::optional<double> Number(std::string_view item, double percentScale) {
  bool percent = !item.empty() && item.back() == '%';
  auto value = ParseDouble(percent ? item.substr(0, item.size() - 1) : item);
  if (!value) return std::nullopt;
  // A percentage is scaled by `percentScale`: "50%" with 255 gives 127.5, and with 1 gives 0.5.
  return percent ? *value * percentScale / 100 : *value;
}

std::optional<double> Alpha(const std::vector<std::string_view>& items, size_t index) {
  // A missing alpha means fully opaque; a given one is clamped into [0, 1].
  if (items.size() <= index) return 1.0;
  auto alpha = Number(items[index], 1.0);
  if (!alpha) return std::nullopt;
  return std::clamp(*alpha, 0.0, 1.0);
}

// rgb()/rgba() with numbers 0..255 or percentages, and an optional alpha.
std::optional<std::pair<uint32_t, double>> ParseRgbFunction(std::string_view arguments) {
  auto items = FunctionArguments(arguments);
  // rgb() takes three channels and an optional alpha; any other count fails.
  if (!items || items->size() < 3 || items->size() > 4) return std::nullopt;
  uint32_t rgb = 0;
  for (size_t i = 0; i < 3; ++i) {
    auto channel = Number((*items)[i], 255);
    if (!channel) return std::nullopt;
    // Channels are clamped and rounded: "300" gives 255 and "50%" gives 127.5, which rounds to
    // 128.
    rgb = rgb * 256 + static_cast<uint32_t>(std::lround(std::clamp(*channel, 0.0, 255.0)));
  }
  auto alpha = Alpha(*items, 3);
  if (!alpha) return std::nullopt;
  return std::pair<uint32_t, double>{rgb, *alpha};
}

// hsl()/hsla(): hue in degrees (an optional "deg"), saturation and
// lightness in percent, an optional alpha.
std::optional<std::pair<uint32_t, double>> ParseHslFunction(std::string_view arguments) {
  auto items = FunctionArguments(arguments);
  if (!items || items->size() < 3 || items->size() > 4) return std::nullopt;
  std::string_view hueText = (*items)[0];
  // The suffix is stripped only when something precedes it, so a bare "deg" fails as a number.
  if (hueText.size() > 3 && EqualsNoCase(hueText.substr(hueText.size() - 3), "deg")) hueText.remove_suffix(3);
  auto hue = ParseDouble(hueText);
  // Items from SplitList are never empty, so back() is valid here; saturation and lightness
  // written without '%' fail.
  if ((*items)[1].back() != '%' || (*items)[2].back() != '%') return std::nullopt;
  auto saturation = Number((*items)[1], 1.0), lightness = Number((*items)[2], 1.0);
  auto alpha = Alpha(*items, 3);
  if (!hue || !saturation || !lightness || !alpha) return std::nullopt;
  double h = std::fmod(*hue, 360.0);
  if (h < 0) h += 360;
  // The hue is folded into [0, 1): -30 gives fmod -30, then 330, then about 0.9167.
  h /= 360;
  double sat = std::clamp(*saturation, 0.0, 1.0), light = std::clamp(*lightness, 0.0, 1.0);
  double m2 = light <= 0.5 ? light * (sat + 1) : light + sat - light * sat;
  double m1 = light * 2 - m2;
  auto channel = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    double v = t * 6 < 1   ? m1 + (m2 - m1) * t * 6
               : t * 2 < 1 ? m2
               : t * 3 < 2 ? m1 + (m2 - m1) * (2.0 / 3 - t) * 6
                           : m1;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  // hsl(120, 100%, 50%) gives h = 1/3, m2 = 1, m1 = 0. Red uses t = 2/3, which falls past every
  // branch to m1 = 0; green uses t = 1/3, where t * 2 < 1 gives m2 = 255; blue uses t = 0, giving
  // m1 = 0. The result is 0x00ff00.
  uint32_t rgb = channel(h + 1.0 / 3) << 16 | channel(h) << 8 | channel(h - 1.0 / 3);
  return std::pair<uint32_t, double>{rgb, *alpha};
}

// The sRGB part of a colour value and its alpha; `rest` gets what follows
// it. currentColor gives the value of the color property, `current`.
std::optional<std::pair<uint32_t, double>> ParseSrgb(std::string_view text, std::string_view& rest,
                                                     std::optional<std::string_view> current, int depth = 0) {
  size_t end = 0;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '(') ++end;
  std::string_view word = text.substr(0, end);
  if (end < text.size() && text[end] == '(') {
    // The first ')' ends the function, and whatever follows it, such as an icc-color part, is left
    // in `rest`.
    size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    rest = text.substr(close + 1);
    std::string_view arguments = text.substr(end + 1, close - end - 1);
    if (EqualsNoCase(word, "rgb") || EqualsNoCase(word, "rgba")) return ParseRgbFunction(arguments);
    if (EqualsNoCase(word, "hsl") || EqualsNoCase(word, "hsla")) return ParseHslFunction(arguments);
    // Functions other than rgb, rgba, hsl and hsla are unknown colours.
    return std::nullopt;
  }
  rest = text.substr(end);
  if (!word.empty() && word[0] == '#') return ParseHexColour(word.substr(1));
  if (EqualsNoCase(word, "transparent")) return std::pair<uint32_t, double>{0, 0.0};
  if (EqualsNoCase(word, "currentcolor")) {
    // The color property itself cannot refer to currentColor: it is black.
    if (!current || depth > 0) return std::pair<uint32_t, double>{0, 1.0};
    std::string_view ignored;
    auto colour = ParseSrgb(Trim(*current), ignored, std::nullopt, depth + 1);
    // An unreadable color value also falls back to black rather than failing the paint.
    return colour ? colour : std::pair<uint32_t, double>{0, 1.0};
  }
  // No keyword is longer: longer words need no lower-casing to be refused.
  char lower[24];
  if (word.size() > sizeof lower) return std::nullopt;
  // Copying into the buffer lower-cases the word so the search can compare bytes exactly; a word
  // of exactly 24 characters still fits.
  for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerChar(word[i]);
  std::string_view name(lower, word.size());
  auto named = std::lower_bound(std::begin(kNamedColours), std::end(kNamedColours), name,
                                [](const NamedColour& c, std::string_view n) { return c.name < n; });
  // lower_bound needs kNamedColours in byte order; an entry added out of order would make names
  // near it unfindable.
  if (named != std::end(kNamedColours) && named->name == name) return std::pair<uint32_t, double>{named->rgb, 1.0};
  return std::nullopt;
}

// icc-color(name, v...): the values, or nullopt when `text` is not one.
std::optional<std::vector<float>> ParseIccColour(std::string_view text) {
  // 10 is the length of "icc-color(", so the substring drops it and the closing ')'. The first
  // item is the profile name and is skipped: "icc-color(p, 0.1, 0.2)" gives {0.1, 0.2}, and a name
  // alone gives no values.
  if (!StartsWithNoCase(text, "icc-color(") || text.back() != ')') return std::nullopt;
  auto items = SplitList(text.substr(10, text.size() - 11));
  if (items.empty()) return std::nullopt;
  std::vector<float> values;
  for (size_t i = 1; i < items.size(); ++i) {
    auto value = ParseFloat(items[i]);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

Paint ParseColourValue(std::string_view text, std::optional<std::string_view> current) {
  std::string_view rest;
  auto srgb = ParseSrgb(text, rest, current);
  if (!srgb) throw SvgError{"unknown colour " + Quote(text)};
  const uint32_t* rgb = &srgb->first;
  rest = Trim(rest);
  // Only the bare kStandIn colour at full alpha is flagged; any icc part or transparency keeps it
  // an ordinary colour.
  Paint paint{true, ThreeColour(*rgb), *rgb == kStandIn && rest.empty() && srgb->second == 1.0};
  paint.alpha = srgb->second;
  if (rest.empty()) return paint;
  auto icc = ParseIccColour(rest);
  if (!icc) throw SvgError{"unreadable colour " + Quote(text)};
  // The value count picks the kind, and the icc values replace the sRGB components; zero, two or
  // more than four values keep the sRGB colour.
  switch (icc->size()) {
    case 1: paint.colour = MakeColour(kGreyColour, *icc); break;
    case 3: paint.colour = MakeColour(kThreeColour, *icc); break;
    case 4: paint.colour = MakeColour(kFourColour, *icc); break;
    default: break;  // a profile of another shape: the sRGB value stands
  }
  return paint;
}

// lround for a float from 0 to 255, inline: in a double, x + 0.5 is exact
// and its truncation rounds halves away from zero as lround does.
long RoundByte(float x) { return static_cast<long>(static_cast<double>(x) + 0.5); }

// Room for a colour's text: "#rrggbb", then " icc-color(" and a profile
// name of at most kIccProfileRoom characters, up to four values after ", ",
// and ")".
constexpr size_t kIccProfileRoom = 16;
constexpr size_t kColourTextRoom = 7 + 11 + kIccProfileRoom + 4 * (2 + kFloatTextRoom) + 1;

// "#rrggbb" at `at`; the end of it.
char* WriteHex(char* at, float red, float green, float blue) {
  static const char kDigits[] = "0123456789abcdef";
  *at++ = '#';
  for (float channel : {red, green, blue}) {
    // Channels are clamped before scaling, so the value is 0..255 and both digit indices stay in
    // the table: 0.5 gives 127.5, then 128, then "80".
    long value = RoundByte(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    *at++ = kDigits[value >> 4];
    *at++ = kDigits[value & 15];
  }
  return at;
}

bool HexHoldsExactly(float channel) {
  if (!(channel >= 0.0f && channel <= 1.0f)) return false;
  // True when the float is exactly some byte / 255, so writing hex loses nothing. NaN fails the
  // range test, and 0.5 fails because 128 / 255 is not 0.5.
  return Same(static_cast<float>(RoundByte(channel * 255.0f)) / 255.0f, channel);
}

// " icc-color(profile, v1, ...)" at `at`, for up to four values; the end
// of it.
char* WriteIcc(char* at, std::string_view profile, const float* values, int count) {
  constexpr std::string_view kOpen = " icc-color(";
  at = std::copy(kOpen.begin(), kOpen.end(), at);
  // The profile is cut to kIccProfileRoom characters and at most four values are written, which
  // keeps the text within kColourTextRoom.
  at = std::copy(profile.begin(), profile.begin() + std::min<size_t>(profile.size(), kIccProfileRoom), at);
  for (int i = 0; i < count && i < 4; ++i) {
    *at++ = ',';
    *at++ = ' ';
    at = WriteFloat(at, values[i]);
  }
  *at++ = ')';
  return at;
}

// The components of a colour written as components (see colour_data.h),
// read without allocating; 0 for a colour kept as bytes.
int ReadComponents(const Colour& colour, float (&values)[4]) {
  int count = ComponentCount(colour.kind);
  // ComponentCount gives 0 for kinds kept as bytes, and a non-finite component also gives 0.
  // Either way the writer then falls back to the plain hex text or the colour data.
  if (count == 0 || count > 4) return 0;
  // All four slots at once (a copy of fixed size, made inline); those past
  // `count` are not looked at.
  static_assert(sizeof colour.data.raw >= sizeof values);
  std::memcpy(values, colour.data.raw, sizeof values);
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return 0;
  return count;
}

// A length in user units; percentages are of the viewport's diagonal
// measure, as for stroke widths.
float ParseLength(std::string_view text, const char* property, const Viewport& viewport) {
  // Most lengths are plain numbers in user units: ParseLengthPx gives them
  // as value * 0.75 / 0.75 (points per unit, back to user units), which is
  // what this works out too, without the diagonal or the unit.
  // (Lengths written without spaces around them need no trimming.)
  std::string_view trimmed = text.empty() || IsSpace(text.front()) || IsSpace(text.back()) ? Trim(text) : text;
  double plain = 0;
  if (!trimmed.empty() &&
      ParsePlainDecimal(trimmed.data(), trimmed.data() + trimmed.size(), plain) == trimmed.size()) {
    // Only text that ParsePlainDecimal consumes in full takes this path, such as "12.5". If
    // narrowing fails, the general parse below decides, and its failure throws.
    if (auto narrowed = NarrowToFloat(plain * 0.75 / 0.75)) return *narrowed;
  }
  // The same diagonal measure as Measures uses for "r": sqrt((w² + h²) / 2).
  double diagonal = std::sqrt((viewport.width * viewport.width + viewport.height * viewport.height) / 2);
  auto value = ParseLengthPx(Trim(text), diagonal);
  auto narrowed = value ? NarrowToFloat(*value) : std::nullopt;
  if (!narrowed) throw SvgError{std::string(property) + ": expected a length, not " + Quote(text)};
  return *narrowed;
}

float Scaled(float value, double scale) {
  // A scale of 1 returns the value untouched, avoiding a double round trip; a product beyond float
  // range throws.
  if (scale == 1.0) return value;
  auto scaled = NarrowToFloat(value * scale);
  if (!scaled) throw SvgError{"a transformed length is outside the single-precision range"};
  return *scaled;
}

int32_t Keyword(std::string_view text, const char* property, std::initializer_list<const char*> names) {
  std::string_view word = Trim(text);
  int32_t index = 0;
  for (const char* name : names) {
    // The result is the name's position in the list, so callers' lists must keep the order
    // StyleAttributes writes: round is 1 and square is 2 for caps, and round is 1 and bevel is 2
    // for joins.
    if (EqualsNoCase(word, name)) return index;
    ++index;
  }
  throw SvgError{std::string(property) + ": unknown value '" + std::string(text) + "'"};
}

// Paint flag and colour of a fill or stroke, with its carriers.
void ResolvePaint(std::optional<std::string_view> value, std::optional<std::string_view> current,
                  bool paintedByDefault,
                  const std::optional<std::string>& carrier, const std::optional<std::string>& data,
                  const char* property, int32_t& flag, Colour& colour) {
  // What most paths have, "#rrggbb", "#rgb" or "none" just as written, is
  // read straight into the colour; the stand-in colour and an unpainted
  // colour's carrier take the way below, which gives the same otherwise.
  if (uint32_t rgb = 0; value && PlainHexColour(*value, rgb) && rgb != kStandIn) {
    flag = 1;
    colour = ThreeColour(rgb);
    return;
  }
  // With a carrier present, "none" goes the long way so the carrier's colour is kept for the
  // unpainted paint.
  if (value && *value == "none" && !carrier) {
    flag = 0;
    colour = Colour{};
    return;
  }
  Paint paint;
  try {
    // An absent value uses the property's default: the fill is painted black and the stroke is
    // unpainted.
    paint = value ? ParsePaint(*value, current) : Paint{paintedByDefault, ThreeColour(0), false};
  } catch (const SvgError& error) {
    // The property name is prefixed, so an error reads like "fill: unknown colour '...'".
    throw SvgError{std::string(property) + ": " + error.message};
  }
  flag = paint.painted ? 1 : 0;
  if (!paint.painted) {
    paint = Paint{};
    // An unpainted paint takes its colour from the carrier that StyleAttributes writes as
    // corvane:fill or corvane:stroke, so a colour survives being set to none.
    if (carrier) paint = ParsePaint(*carrier);
  }
  colour = paint.colour;
  // Colour data replaces the colour only when the paint was the flagged kStandIn colour.
  if (data && paint.standIn) colour = ParseColourData(*data);
}

}  // namespace

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

Declarations ParseStyleAttribute(std::string_view style) {
  Declarations declarations;
  // Each pair the visitor reports is appended in order, duplicates included, with copies of its
  // texts.
  VisitDeclarations(style, [&](std::string_view name, std::string_view value) {
    declarations.emplace_back(std::string(name), std::string(value));
  });
  return declarations;
}

std::string FormatStyleAttribute(const Declarations& declarations) {
  std::string style;
  for (const auto& [name, value] : declarations) {
    if (!style.empty()) style += ';';
    // Declarations are joined with ';' and no spaces or trailing separator; an empty list gives an
    // empty string.
    style += name + ":" + value;
  }
  return style;
}

std::string_view PaintPropertyName(PaintProperty property) {
  // Indexes by the enum value, so kPaintPropertyNames must list names in enum order.
  return kPaintPropertyNames[static_cast<size_t>(property)];
}

bool IsPaintProperty(std::string_view name) { return PaintPropertyNamed(name).has_value(); }

std::optional<std::string_view> PaintProperties::find(std::string_view name) const {
  auto property = PaintPropertyNamed(name);
  return property ? find(*property) : std::nullopt;
}

PaintProperties::PaintProperties(const PaintProperties& other)
    : present_(other.present_), owned_(other.owned_) {
  // Values are copied as views first. Borrowed views keep pointing at what `other` borrowed, and
  // owned views are repointed below at this copy's own strings.
  copyValues(other);
  if (!other.texts_) return;
  texts_ = std::make_unique<Texts>(*other.texts_);
  for (size_t i = 0; i < kPaintPropertyCount; ++i)
    if (owned_ & (1u << i)) values_[i] = View{(*texts_)[i].data(), (*texts_)[i].size()};
}

PaintProperties& PaintProperties::operator=(const PaintProperties& other) {
  // Builds a full copy and move-assigns it, so the view repointing done by the copy constructor
  // also applies to assignment.
  if (this != &other) *this = PaintProperties(other);
  return *this;
}

void PaintProperties::setOwned(PaintProperty property, std::string value) {
  // The texts are allocated on the first owned value. Their strings live behind the pointer, so
  // moving the properties leaves the owned views valid.
  if (!texts_) texts_ = std::make_unique<Texts>();
  std::string& text = (*texts_)[Index(property)];
  text = std::move(value);
  values_[Index(property)] = View{text.data(), text.size()};
  present_ |= Bit(property);
  owned_ |= Bit(property);
}

void PaintProperties::overlay(const PaintProperties& over) {
  over.forEach([&](PaintProperty property, std::string_view value) {
    // Owned values are copied because `over` may not outlive this object. Borrowed ones are
    // shared, so their texts must outlive both.
    if (over.owned_ & Bit(property))
      setOwned(property, std::string(value));
    else
      setBorrowed(property, value);
  });
}

Paint ParsePaint(std::string_view text, std::optional<std::string_view> current) {
  text = Trim(text);
  // The common forms first: "#rrggbb", "#rgb" and "none".
  if (uint32_t rgb = 0; PlainHexColour(text, rgb)) return Paint{true, ThreeColour(rgb), rgb == kStandIn};
  if (StartsWithNoCase(text, "url(")) {
    size_t close = text.find(')');
    if (close == std::string_view::npos) throw SvgError{"unreadable paint " + Quote(text)};
    // The fallback must be readable too, so that a renderer without the
    // server draws what the file says.
    std::string_view fallback = Trim(text.substr(close + 1));
    // The fallback is only checked: a bad one throws, but what is stored below is the whole text,
    // fallback included.
    if (!fallback.empty() && !(fallback.size() == 4 && StartsWithNoCase(fallback, "none")))
      ParseColourValue(fallback, current);
    // The text must be shorter than the raw bytes so that at least one zero byte follows it in the
    // zeroed Colour, which PaintServerText needs to find its end.
    if (text.size() >= sizeof(Colour{}.data.raw))
      throw SvgError{"paint server reference longer than " + std::to_string(sizeof(Colour{}.data.raw) - 1) +
                     " characters"};
    Paint paint{true, Colour{}, false};
    paint.colour.kind = kPatternColour;
    std::copy(text.begin(), text.end(), paint.colour.data.raw);
    return paint;
  }
  // Only "none" itself, in any case, is accepted; "none" followed by more text goes on to the
  // colour parser.
  if (text.size() == 4 && StartsWithNoCase(text, "none")) return Paint{};
  return ParseColourValue(text, current);
}

std::optional<std::string> PaintServerText(const Colour& colour) {
  if (colour.kind != kPatternColour) return std::nullopt;
  const auto* raw = reinterpret_cast<const char*>(colour.data.raw);
  size_t length = std::find(raw, raw + sizeof colour.data.raw, '\0') - raw;
  std::string_view text(raw, length);
  // Accepts the bytes only if a zero ends the text inside the buffer, the text starts with "url(",
  // and every byte after it is zero.
  if (length == sizeof colour.data.raw || !StartsWithNoCase(text, "url(")) return std::nullopt;
  for (size_t i = length; i < sizeof colour.data.raw; ++i)
    if (raw[i] != 0) return std::nullopt;
  // Only what the reader makes: a reference it would read the same way.
  if (text.find_first_of("\"<>&") != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

std::string ColourText(const Colour& colour) {
  std::string text;
  AppendColourText(text, colour);
  return text;
}

void AppendColourText(std::string& out, const Colour& colour) {
  if (auto server = PaintServerText(colour)) {
    out += *server;
    return;
  }
  float values[4];
  const int count = ReadComponents(colour, values);
  if (count == 0) {
    // A colour with no usable components is written as the kStandIn hex; ColourDataText then
    // carries its bytes, and the reader restores them through the standIn flag.
    out += "#808080";
    return;
  }
  // Made in one buffer and appended once: this runs for most colours a
  // colour filter writes.
  char text[kColourTextRoom];
  char* end = text;
  switch (colour.kind) {
    case kGreyColour:
      // A grey value is written inverted in the hex, so 0.25 gives 0.75, then 191.25 + 0.5
      // truncated to 191, which is "bf".
      end = WriteHex(end, 1 - values[0], 1 - values[0], 1 - values[0]);
      end = WriteIcc(end, "corvane-grey", values, count);
      break;
    case kFourColour: {
      auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
      float white = 1 - clamp(values[3]);
      // Each ink is clamped and multiplied by (1 - k): c=1, m=y=k=0 gives red 0 and green and blue
      // 1.
      end = WriteHex(end, (1 - clamp(values[0])) * white, (1 - clamp(values[1])) * white, (1 - clamp(values[2])) * white);
      end = WriteIcc(end, "corvane-cmyk", values, count);
      break;
    }
    default: {
      end = WriteHex(end, values[0], values[1], values[2]);
      // RGB gets an icc-color part only when some channel would not come back exactly from two hex
      // digits.
      if (!std::all_of(values, values + count, HexHoldsExactly)) end = WriteIcc(end, "corvane-rgb", values, count);
    }
  }
  out.append(text, end);
}

bool NeedsIccColour(const Colour& colour) {
  float values[4];
  const int count = ReadComponents(colour, values);
  if (count == 0 || colour.kind == kPatternColour) return false;
  // Grey and four-colour kinds always need the icc part, as the hex alone cannot give back their
  // values.
  if (colour.kind == kGreyColour || colour.kind == kFourColour) return true;
  return !std::all_of(values, values + count, HexHoldsExactly);
}

std::optional<std::string> ColourDataText(const Colour& colour) {
  float values[4];
  // Only colours kept as bytes get data text: "kind:" followed by DataHex of their bytes.
  if (ReadComponents(colour, values) > 0 || PaintServerText(colour)) return std::nullopt;
  return std::to_string(colour.kind) + ":" + DataHex(colour);
}

Colour ParseColourData(std::string_view text) {
  size_t colon = text.find(':');
  int32_t kind = 0;
  bool good = colon != std::string_view::npos && colon > 0;
  if (good) {
    std::string number(text.substr(0, colon));
    char* end = nullptr;
    long value = std::strtol(number.c_str(), &end, 10);
    // strtol must use the whole kind text and fit int32; an empty kind is already refused by colon
    // > 0.
    good = *end == 0 && value >= INT32_MIN && value <= INT32_MAX;
    kind = static_cast<int32_t>(value);
  }
  auto colour = good ? ColourFromHex(kind, text.substr(colon + 1)) : std::nullopt;
  if (!colour) throw SvgError{"colour data: expected kind:128 hex digits"};
  return *colour;
}

PathStyle ResolvePathStyle(const PaintProperties& properties, const PaintCarriers& carriers, double lineScale,
                           const Viewport& viewport) {
  // An empty static stands in for the inherited set, so the two overloads resolve identically.
  static const PaintProperties kNone;
  return ResolvePathStyle(properties, kNone, carriers, lineScale, viewport);
}

PathStyle ResolvePathStyle(const PaintProperties& own, const PaintProperties& inherited,
                           const PaintCarriers& carriers, double lineScale, const Viewport& viewport) {
  using P = PaintProperty;
  // The element's own declarations over those it inherits; inline, as it is
  // asked for every property of every path.
  auto Find = [&own, &inherited](PaintProperty property) {
    auto value = own.find(property);
    // The element's own value wins per property; the inherited one is used only when its own is
    // absent.
    return value ? value : inherited.find(property);
  };
  PathStyle style{};
  auto current = Find(P::kColor);
  ResolvePaint(Find(P::kFill), current, true, carriers.fillColour, carriers.fillData, "fill",
               style.fillPaint, style.fill);
  ResolvePaint(Find(P::kStroke), current, false, carriers.strokeColour, carriers.strokeData, "stroke",
               style.strokePaint, style.stroke);
  style.fillOverprint = carriers.fillOverprint;
  style.strokeOverprint = carriers.strokeOverprint;
  style.strokeWidth = 1.0f;
  if (auto width = Find(P::kStrokeWidth)) style.strokeWidth = ParseLength(*width, "stroke-width", viewport);
  // A zero width with the corvane:stroke-width carrier takes the carrier's exact value, which
  // StyleAttributes writes for negative widths.
  if (style.strokeWidth == 0 && carriers.strokeWidth) {
    auto exact = ParseFloat(*carriers.strokeWidth);
    if (!exact) throw SvgError{"corvane:stroke-width: expected a number"};
    style.strokeWidth = *exact;
  }
  // Scaling comes after the carrier, so the carried width is scaled like any other.
  style.strokeWidth = Scaled(style.strokeWidth, lineScale);
  if (auto dashes = Find(P::kStrokeDasharray); dashes && !EqualsNoCase(Trim(*dashes), "none")) {
    auto items = SplitList(*dashes);
    // PathStyle holds six dashes; "none" in any case leaves dashCount at its zero default.
    if (items.size() > 6) throw SvgError{"stroke-dasharray: more than 6 values"};
    style.dashCount = static_cast<int32_t>(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      style.dashes[i] = Scaled(ParseLength(items[i], "stroke-dasharray", viewport), lineScale);
  }
  if (auto offset = Find(P::kStrokeDashoffset))
    style.dashOffset = Scaled(ParseLength(*offset, "stroke-dashoffset", viewport), lineScale);
  if (auto cap = Find(P::kStrokeLinecap)) style.cap = Keyword(*cap, "stroke-linecap", {"butt", "round", "square"});
  if (auto join = Find(P::kStrokeLinejoin))
    style.join = Keyword(*join, "stroke-linejoin", {"miter", "round", "bevel"});
  style.miterLimit = 4.0f;
  // The miter limit is read as a length, so it is narrowed to float the same way; it has no line
  // scale.
  if (auto limit = Find(P::kStrokeMiterlimit))
    style.miterLimit = ParseLength(*limit, "stroke-miterlimit", viewport);
  if (auto rule = Find(P::kFillRule)) style.evenOdd = Keyword(*rule, "fill-rule", {"nonzero", "evenodd"});
  return style;
}

PaintAttributes StyleAttributes(const PathStyle& style) {
  PaintAttributes paints;
  auto& attributes = paints.attributes;
  auto paint = [&](const char* name, int32_t flag, const Colour& colour, int32_t overprint) {
    std::string prefixed = std::string("corvane:") + name;
    // Unpainted paints write "none"; the colour is kept in the corvane: attribute below when it is
    // not blank.
    std::string text = flag ? ColourText(colour) : "none";
    size_t icc = text.find(" icc-color(");
    attributes.emplace_back(name, text.substr(0, icc));
    // The attribute itself gets only the hex part, and the full text with icc-color goes to
    // paints.exact.
    if (icc != std::string::npos) paints.exact.emplace_back(name, text);
    bool keepsColour = flag || !IsBlank(colour);
    if (!flag && keepsColour) attributes.emplace_back(prefixed, ColourText(colour));
    // Data text is written only for colours that are kept, that is, painted or not blank.
    if (auto data = ColourDataText(colour); data && keepsColour) attributes.emplace_back(prefixed + "-data", *data);
    if (overprint) attributes.emplace_back(prefixed + "-overprint", "true");
  };
  paint("fill", style.fillPaint, style.fill, style.fillOverprint);
  if (style.evenOdd) attributes.emplace_back("fill-rule", "evenodd");
  paint("stroke", style.strokePaint, style.stroke, style.strokeOverprint);
  if (style.strokeWidth < 0) {
    attributes.emplace_back("stroke-width", "0");
    // A negative width is written as 0 plus its exact value, which ResolvePathStyle reads back
    // when it meets stroke-width 0.
    attributes.emplace_back("corvane:stroke-width", FormatFloat(style.strokeWidth));
  } else if (!Same(style.strokeWidth, 1.0f)) {
    attributes.emplace_back("stroke-width", FormatFloat(style.strokeWidth));
  }
  if (style.cap == 1 || style.cap == 2) attributes.emplace_back("stroke-linecap", style.cap == 1 ? "round" : "square");
  if (style.join == 1 || style.join == 2) attributes.emplace_back("stroke-linejoin", style.join == 1 ? "round" : "bevel");
  if (!Same(style.miterLimit, 4.0f)) attributes.emplace_back("stroke-miterlimit", FormatFloat(style.miterLimit));
  if (style.dashCount > 0) {
    std::string dashes;
    // At most six dashes are joined with commas, mirroring the limit the reader enforces.
    for (int32_t i = 0; i < std::min(style.dashCount, 6); ++i) dashes += (i ? "," : "") + FormatFloat(style.dashes[i]);
    attributes.emplace_back("stroke-dasharray", dashes);
  }
  // The offset is written only when it differs from 0.0f by bits, so a -0.0f offset is kept.
  if (!Same(style.dashOffset, 0.0f)) attributes.emplace_back("stroke-dashoffset", FormatFloat(style.dashOffset));
  return paints;
}

}  // namespace corvane::host::io
