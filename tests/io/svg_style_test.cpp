// Reading paint: the short cuts taken for the common forms (hex colours,
// keywords, property names, style attributes) give what the general forms
// give, and refuse what they refuse.
#include "host/io/svg_context.h"
#include "host/io/svg_style.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace corvane::host::io {
namespace {

bool SamePaint(const Paint& a, const Paint& b) {
  return a.painted == b.painted && std::memcmp(&a.colour, &b.colour, sizeof a.colour) == 0 && a.standIn == b.standIn &&
         a.alpha == b.alpha;
}

std::string Hex(const char* format, unsigned r, unsigned g, unsigned b) {
  char text[32];
  std::snprintf(text, sizeof text, format, r, g, b);
  return text;
}

// The error ParsePaint gives, "" when it reads the text.
std::string PaintError(std::string_view text) {
  try {
    ParsePaint(text);
    return "";
  } catch (const SvgError& error) {
    return error.message;
  }
}

TEST(SvgPaint, HexColoursReadAsTheSameRgbFunction) {
  // Every channel value, in both hex forms and any case, against rgb(),
  // which takes the general way; #808080 is the writer's stand-in either way.
  for (unsigned v = 0; v < 256; ++v) {
    unsigned r = v, g = (v * 7 + 13) % 256, b = 255 - v;
    Paint general = ParsePaint("rgb(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")");
    for (const std::string& text : {Hex("#%02x%02x%02x", r, g, b), Hex("#%02X%02X%02X", r, g, b),
                                    "  " + Hex("#%02x%02X%02x", r, g, b) + "\t"})
      EXPECT_TRUE(SamePaint(ParsePaint(text), general)) << text;
    unsigned n = v % 16;
    Paint shortGeneral = ParsePaint(Hex("rgb(%u,%u,%u)", n * 17, 255 - n * 17, n * 17));
    EXPECT_TRUE(SamePaint(ParsePaint(Hex("#%x%x%x", n, 15 - n, n)), shortGeneral)) << n;
  }
  EXPECT_TRUE(ParsePaint("#808080").standIn);
  EXPECT_TRUE(ParsePaint("rgb(128,128,128)").standIn);
  EXPECT_FALSE(ParsePaint("#808080 icc-color(corvane-grey, 0.5)").standIn);
  EXPECT_FALSE(ParsePaint("#80808080").standIn);  // a stand-in has no alpha
  EXPECT_DOUBLE_EQ(ParsePaint("#0000ff80").alpha, 128 / 255.0);
  EXPECT_DOUBLE_EQ(ParsePaint("#00f8").alpha, 136 / 255.0);
}

TEST(SvgPaint, KeywordsAndNamesReadWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* same;  // the same paint in hex or none
  };
  const Case cases[] = {{"red", "#ff0000"},         {"ReD", "#ff0000"},        {" RED ", "#ff0000"},
                        {"aliceblue", "#f0f8ff"},   {"YellowGreen", "#9acd32"}, {"lightgoldenrodyellow", "#fafad2"},
                        {"grey", "#808080"},        {"none", "none"},           {"NONE", "none"},
                        {"None", "none"}};
  for (const Case& c : cases) EXPECT_TRUE(SamePaint(ParsePaint(c.text), ParsePaint(c.same))) << c.text;
  EXPECT_FALSE(ParsePaint("none").painted);
  // A paint server's fallback is read too.
  EXPECT_EQ(PaintError("url(#g) NONE"), "");
  EXPECT_EQ(PaintError("url(#g) Red"), "");
  EXPECT_EQ(PaintError("url(#g) nonex"), "unknown colour 'nonex'");
  EXPECT_EQ(ParsePaint("Transparent").alpha, 0.0);
  const std::string current = " #123456";
  EXPECT_TRUE(SamePaint(ParsePaint("currentColor", current), ParsePaint("#123456")));
  EXPECT_TRUE(SamePaint(ParsePaint("CURRENTCOLOR", current), ParsePaint("#123456")));
  EXPECT_TRUE(SamePaint(ParsePaint("currentcolor"), ParsePaint("black")));
}

TEST(SvgPaint, WhatNoFormReadsIsRefusedWithItsText) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {{"#12", "unknown colour '#12'"},
                        {"#12345", "unknown colour '#12345'"},
                        {"#ggg", "unknown colour '#ggg'"},
                        {"#12345g", "unknown colour '#12345g'"},
                        {"#1234567", "unknown colour '#1234567'"},
                        {"#", "unknown colour '#'"},
                        {"reddish", "unknown colour 'reddish'"},
                        {"nonesuch", "unknown colour 'nonesuch'"},
                        {"lightgoldenrodyellowish", "unknown colour 'lightgoldenrodyellowish'"},
                        {"lightgoldenrodyellowlightgoldenrodyellow",
                         "unknown colour 'lightgoldenrodyellowlightgoldenrodyellow'"},
                        {"#fff junk", "unreadable colour '#fff junk'"},
                        {"rgb(1,2)", "unknown colour 'rgb(1,2)'"}};
  for (const Case& c : cases) EXPECT_EQ(PaintError(c.text), c.error) << c.text;
  // A character next to the hex digits' ranges, in any place of either form.
  for (std::string form : {"#a1B2c3", "#a1B"}) {
    for (size_t place = 1; place < form.size(); ++place) {
      for (char bad : {'/', ':', '@', 'G', '`', 'g', '-', '.', '\xff', '\0'}) {
        std::string text = form;
        text[place] = bad;
        EXPECT_EQ(PaintError(text), "unknown colour '" + text + "'") << place << " " << int(bad);
      }
    }
  }
}

// The fill and stroke a path of this paint gets, or the message when it gets
// none; the colours as bytes, to be compared whole.
std::string ResolvedPaint(const std::string& fill, const std::string& stroke, const PaintCarriers& carriers) {
  PaintProperties properties;
  properties.setOwned(PaintProperty::kFill, fill);
  properties.setOwned(PaintProperty::kStroke, stroke);
  try {
    PathStyle style = ResolvePathStyle(properties, carriers, 1.0);
    std::string bytes = std::to_string(style.fillPaint) + "/" + std::to_string(style.strokePaint) + "/";
    bytes.append(reinterpret_cast<const char*>(&style.fill), sizeof style.fill);
    bytes.append(reinterpret_cast<const char*>(&style.stroke), sizeof style.stroke);
    return bytes;
  } catch (const SvgError& error) {
    return "error: " + error.message;
  }
}

TEST(SvgPaint, PlainHexAndNoneResolveAsTheGeneralFormsDo) {
  // "#rrggbb", "#rgb" and "none" just as written take a short cut; with
  // space around them they take the general way, which must give the same
  // paint flags and colours, carriers and the stand-in colour included.
  const char* const texts[] = {"#000000", "#ffffff", "#AbCdEf", "#abc", "#ABC", "#808080", "#888", "#7f7f7f",
                               "none", "NONE", "None", "#12345g", "#1234", "#12345", "#1234567", "#abcdef80",
                               "#", "red", "transparent", "#-12345", "# 12345"};
  Colour kept{};
  kept.kind = 42;  // a kind kept as bytes
  for (size_t i = 0; i < sizeof kept.data.raw; ++i) kept.data.raw[i] = static_cast<uint8_t>(3 * i + 1);
  PaintCarriers carried;
  carried.fillColour = "#123456";
  carried.strokeColour = "#654321";
  carried.fillData = ColourDataText(kept);
  carried.strokeData = ColourDataText(kept);
  ASSERT_TRUE(carried.fillData);
  for (const PaintCarriers& carriers : {PaintCarriers{}, carried}) {
    for (const char* text : texts) {
      const std::string spaced = std::string(" ") + text + "\t";
      EXPECT_EQ(ResolvedPaint(text, text, carriers), ResolvedPaint(spaced, spaced, carriers))
          << text << (carriers.fillColour ? " with carriers" : "");
    }
  }
  // The two ways really differ in what they are given: the stand-in colour
  // takes the colour data, and "none" the carrier's colour.
  EXPECT_NE(ResolvedPaint("#808080", "none", carried), ResolvedPaint("#808080", "none", PaintCarriers{}));
}

TEST(SvgPaintProperties, NamesAreFoundExactlyAndInTheOrderOfTheirSpelling) {
  const char* const names[] = {"color",           "fill",           "fill-rule",         "stroke",
                               "stroke-dasharray", "stroke-dashoffset", "stroke-linecap", "stroke-linejoin",
                               "stroke-miterlimit", "stroke-width"};
  ASSERT_EQ(std::size(names), kPaintPropertyCount);
  for (size_t i = 0; i < kPaintPropertyCount; ++i) {
    auto property = PaintPropertyNamed(names[i]);
    ASSERT_TRUE(property) << names[i];
    EXPECT_EQ(static_cast<size_t>(*property), i) << names[i];
    EXPECT_EQ(PaintPropertyName(*property), names[i]);
    if (i > 0) {
      EXPECT_LT(std::string_view(names[i - 1]), std::string_view(names[i]));
    }
  }
  for (const char* near : {"", "Fill", "fill ", "fil", "fills", "stroke-widths", "strokewidth", "stroke-dashoffsex",
                           "stroke-miterlimiT", "colour", "display", "opacity", "class", "d"})
    EXPECT_FALSE(PaintPropertyNamed(near)) << near;
  // Each name with its first or its last character changed: names are
  // compared whole, whatever their length.
  for (const char* name : names) {
    for (size_t at : {size_t{0}, std::strlen(name) - 1}) {
      std::string near = name;
      near[at] = 'X';
      EXPECT_FALSE(PaintPropertyNamed(near)) << near;
    }
  }
}

TEST(SvgPaintProperties, DecodedValuesGoWithCopiesAndVisitsFollowTheNames) {
  PaintProperties paint;
  paint.setBorrowed(PaintProperty::kStrokeWidth, "2");
  paint.setOwned(PaintProperty::kFill, "#ff0000");
  paint.setBorrowed(PaintProperty::kColor, "blue");
  PaintProperties copy = paint;
  PaintProperties moved = std::move(paint);
  paint = PaintProperties();  // the decoded text must live on in the copy
  EXPECT_EQ(moved.find("fill"), "#ff0000");
  moved = PaintProperties();
  EXPECT_EQ(copy.find("fill"), "#ff0000");
  EXPECT_EQ(copy.find(PaintProperty::kStrokeWidth), "2");
  EXPECT_FALSE(copy.find("stroke"));
  EXPECT_FALSE(copy.find("display"));
  std::vector<std::string> visited;
  copy.forEach([&](PaintProperty property, std::string_view value) {
    visited.push_back(std::string(PaintPropertyName(property)) + "=" + std::string(value));
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"color=blue", "fill=#ff0000", "stroke-width=2"}));
  PaintProperties over;
  over.setOwned(PaintProperty::kFill, "none");
  copy.overlay(over);
  over = PaintProperties();
  EXPECT_EQ(copy.find("fill"), "none");
  copy.erase(PaintProperty::kFill);
  EXPECT_FALSE(copy.count("fill"));
  EXPECT_FALSE(copy.empty());
  // A borrowed value replaces a decoded one, and copies then view the file.
  copy.setOwned(PaintProperty::kStroke, "#00ff00");
  copy.setBorrowed(PaintProperty::kStroke, "blue");
  PaintProperties again = copy;
  copy = PaintProperties();
  EXPECT_EQ(again.find("stroke"), "blue");
  EXPECT_EQ(again.find("color"), "blue");
}

TEST(SvgStyleAttribute, DeclarationsAreTrimmedAndNamesLowerCased) {
  const Declarations expected{{"fill", "red"}, {"stroke-width", "2px"}, {"font-family", "A B"}, {"color", ""},
                              {"x", "y:z"}};
  EXPECT_EQ(ParseStyleAttribute(" FILL : red ;Stroke-Width:2px;;junk; :x;\tfont-family:\nA B\r;color:;x:y:z"),
            expected);
  // A name with capitals is given lower-cased each time, however many.
  std::vector<std::string> names;
  VisitDeclarations("A-VERY-LONG-PROPERTY-NAME:1;B:2;c:3", [&](std::string_view name, std::string_view) {
    names.emplace_back(name);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"a-very-long-property-name", "b", "c"}));
}

// The width a stroke-width value gives; the message when it gives none.
std::pair<float, std::string> StrokeWidth(const std::string& text) {
  PaintProperties properties;
  properties.setOwned(PaintProperty::kStrokeWidth, text);
  try {
    return {ResolvePathStyle(properties, PaintCarriers{}, 1.0).strokeWidth, ""};
  } catch (const SvgError& error) {
    return {0.0f, error.message};
  }
}

TEST(SvgLengths, PlainNumbersReadAsTheSameLengthInPixels) {
  // Plain numbers take a short cut; with "px" they take the general way,
  // which must give the same float to the bit.
  std::vector<std::string> texts = {"0", "-0", "0.5", " 1.25\t", "+4.5", "-3", "7.", ".25", "-.75", "0.1",
                                    "0.30000000000001", "123456789012345", "1234567890123456", "99999999999.9999",
                                    "0.000000000000001", "000000000000000000001.5", "1e2", "2.5E-3", "16777217",
                                    "0.333333343267440796"};
  const std::string digits = "98765432109876543";
  for (size_t count = 1; count <= digits.size(); ++count)
    for (size_t point = 0; point <= count; ++point)
      texts.push_back(digits.substr(0, point) + "." + digits.substr(point, count - point));
  for (const std::string& text : texts) {
    auto plain = StrokeWidth(text);
    auto pixels = StrokeWidth(std::string(TrimSpace(text)) + "px");
    EXPECT_EQ(plain.second, "") << text;
    EXPECT_EQ(pixels.second, "") << text;
    EXPECT_EQ(std::memcmp(&plain.first, &pixels.first, sizeof(float)), 0)
        << text << ": " << plain.first << " against " << pixels.first;
  }
  // What is not a length is refused with its text, however much of it
  // looks like a number.
  for (std::string text : {"", " ", "1.2.3", "--1", "1 2", "5e", "abc", "1e39", "-"})
    EXPECT_EQ(StrokeWidth(text).second, "stroke-width: expected a length, not '" + text + "'") << text;
}

TEST(SvgNameSet, FindsExactlyItsOwnNamesOfAnyLength) {
  const std::string longName(40, 'n');
  NameSet set({"d", "x", "width", "corvane:fill", "corvane:fill-data", longName, longName + "m", "d"});
  for (const std::string& name : {std::string("d"), std::string("x"), std::string("width"),
                                  std::string("corvane:fill"), std::string("corvane:fill-data"), longName,
                                  longName + "m"}) {
    const std::string* found = set.find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, name);
  }
  for (const std::string& name : {std::string(""), std::string("y"), std::string("D"), std::string("height"),
                                  std::string("corvane:filx"), longName + "x", std::string(39, 'n'),
                                  std::string("xidth"), std::string("widtx"), std::string("dorvane:fill")})
    EXPECT_EQ(set.find(name), nullptr) << name;
  EXPECT_EQ(NameSet().find("d"), nullptr);
  EXPECT_EQ(NameSet().find(""), nullptr);
  const NameSet withEmpty({"", "a"});
  ASSERT_NE(withEmpty.find(""), nullptr);
  EXPECT_EQ(*withEmpty.find(""), "");
}

}  // namespace
}  // namespace corvane::host::io
