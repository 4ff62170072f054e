// How the reader sorts an element's attributes: id, transform, paint,
// style, the names it interprets, and what it carries.
#include "host/io/svg_context.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

namespace corvane::host::io {
namespace {

// Every name is sorted as the whole name says, whatever its length and
// however near it comes to a name of another kind: the sort takes the
// common names by their length first, and must agree with the general
// lookups (PaintPropertyNamed, NameSet::find) on every other name.
TEST(SvgAttributeSort, EachNameIsSortedAsTheGeneralLookupsSay) {
  const char* const names[] = {
      // Every paint property, and names that come near them.
      "color", "fill", "fill-rule", "stroke", "stroke-dasharray", "stroke-dashoffset", "stroke-linecap",
      "stroke-linejoin", "stroke-miterlimit", "stroke-width", "Fill", "fil", "fills", "fill-rulE", "strokE",
      "stroke-widtH", "strokewidth", "stroke-widths", "colour", "colorr", "fill-rules", "stroke-dashoffsex",
      // The names of other kinds, of the same lengths as paint properties.
      "id", "iD", "ix", "style", "stylE", "class", "transform", "transforM", "transfor", "transforms",
      "sodipodi:type", "d", "x", "width", "height", "corvane:ends", "corvane:guide", "corvane:corners",
      "corvane:compound", "display", "opacity"};
  const NameSet& interpreted = PathNames();
  for (const char* name : names) {
    pugi::xml_document xml;
    pugi::xml_node path = xml.append_child("path");
    path.append_attribute(name).set_value("1");
    ElementAttributes sorted = SortAttributes(path, interpreted, false, FileDialect{});
    const std::string_view n = name;
    const auto property = PaintPropertyNamed(n);
    const bool isId = n == "id", isTransform = n == "transform", isStyle = n == "style";
    const bool isInterpreted = !property && !isId && !isTransform && !isStyle && interpreted.find(n);
    EXPECT_EQ(sorted.id, isId ? "1" : "") << name;
    EXPECT_EQ(sorted.transform.has_value(), isTransform) << name;
    EXPECT_EQ(sorted.paint.empty(), !property) << name;
    if (property) {
      EXPECT_EQ(sorted.paint.find(*property), std::optional<std::string_view>("1")) << name;
    }
    EXPECT_EQ(sorted.find(n).has_value(), isInterpreted) << name;
    // What is none of these is carried as it is; a style attribute without
    // declarations carries nothing.
    const bool carried = !property && !isId && !isTransform && !isStyle && !isInterpreted;
    ASSERT_EQ(sorted.carried.size(), carried ? 1u : 0u) << name;
    if (carried) {
      EXPECT_EQ(sorted.carried[0].first, name);
      EXPECT_EQ(sorted.carried[0].second, "1");
    }
  }
}

// Values that need decoding, and "inherit", take the general way; the rest
// are the file's own text. Each way gives the same sort.
TEST(SvgAttributeSort, PaintValuesAreDeclaredAlikeWhicheverWayTheyTake) {
  struct Case {
    const char* value;
    std::optional<std::string_view> declared;  // nullopt: not declared
    bool inherits;
  };
  const Case cases[] = {
      {"#ff0000", "#ff0000", false},
      {"inherit", std::nullopt, true},
      {"&#35;ff0000", "#ff0000", false},
      {"inheri&#116;", std::nullopt, true},
      {"", "", false},
      {"inherits", "inherits", false},
  };
  for (const Case& c : cases) {
    pugi::xml_document xml;
    pugi::xml_node path = xml.append_child("path");
    // Presentation attributes come first, so the later declaration counts.
    path.append_attribute("fill").set_value("blue");
    path.append_attribute("fill").set_value(c.value);
    ElementAttributes sorted = SortAttributes(path, PathNames(), false, FileDialect{});
    EXPECT_EQ(sorted.paint.find(PaintProperty::kFill), c.declared) << c.value;
    EXPECT_EQ(sorted.inherits(PaintProperty::kFill), c.inherits) << c.value;
  }
}

}  // namespace
}  // namespace corvane::host::io
