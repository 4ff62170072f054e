// What other document forms hand the SVG writer cannot break the file: names
// are checked, text is escaped, markup must be one element.
#include "io_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace corvane::testing {
namespace {

using host::ReadJson;
using host::ReadSvg;
using host::WriteSvg;

// Puts one layer's JSON into a minimal document with a 10 x 10 page, so each case differs only in
// that layer.
std::string JsonWithLayer(const std::string& layer) {
  return R"({"page": {"width": 10, "height": 10}, "layers": [)" + layer + "]}";
}

TEST(SvgSafety, JsonThatWouldBecomeMarkupIsRefused) {
  struct Case {
    std::string json;
    std::string message;
  };
  // Each refusal names the JSON path of the bad value, such as layers[0].art[0].svg, ahead of the
  // reason.
  const Case cases[] = {
      {JsonWithLayer(R"({"svgAttributes": [["onload=\"alert(1)\" x", "v"]]})"),
       "layers[0].svgAttributes[0]: 'onload=\"alert(1)\" x' is not an XML attribute name"},
      {JsonWithLayer(R"({"art": [{"type": "path", "segments": [], "svgAttributes": [["a b", "v"]]}]})"),
       "layers[0].art[0].svgAttributes[0]: 'a b' is not an XML attribute name"},
      {JsonWithLayer(R"({"art": [{"type": "foreign", "svg": "</g></svg><svg>"}]})"),
       "layers[0].art[0].svg: not well-formed XML"},
      {JsonWithLayer(R"({"art": [{"type": "foreign", "svg": "<a/><b/>"}]})"),
       "layers[0].art[0].svg: expected one element and nothing else"},
      {JsonWithLayer(R"({"art": [{"type": "foreign", "svg": "<a>&#1;</a>"}]})"),
       "layers[0].art[0].svg: the character reference &#1; names a character XML does not allow"},
      {R"({"page": {"width": 10, "height": 10}, "layers": [], "svg": {"prologue": ["<defs>"]}})",
       "svg.prologue[0]: not well-formed XML"},
  };
  for (const Case& c : cases) {
    auto read = ReadJson(c.json);
    ASSERT_FALSE(read) << c.json;
    // Only the start of the message is compared, so any detail after the expected text does not
    // affect the result.
    EXPECT_EQ(read.error.message.rfind(c.message, 0), 0u) << read.error.message;
  }
}

TEST(SvgSafety, WhatReachesTheWriterComesOutAsWellFormedXmlThatReadsBack) {
  // Built directly, past the JSON reader's checks.
  Document document(100, 100);
  // The explicit length of 30 covers the whole literal, embedded NUL included. Without it, the
  // string would end at the NUL.
  Layer* layer = document.addLayer(std::string("nul\0 and \x01 and </g></svg><svg>", 30));
  // The invalid attribute name must be left out when writing, and the value with markup characters
  // must come back escaped and intact.
  layer->extraAttributes = {{"onload=\"alert(1)\" x", "v"}, {"data-ok", "</g>&\"'"}};
  Art* path = AddPath(document, layer, nullptr, {Corner(1, 2), Corner(3, 4)}, false);
  path->setId("a\"b<c>");
  Art* foreign = document.createArt(ArtType::Foreign);
  // Markup that is not one well-formed element must not reach the file, and the layer reads back
  // with only the path.
  foreign->setXml("</g></svg><svg>");
  layer->art.push_back(foreign);
  // The unbalanced "<defs>" must be left out when writing, and the well-formed prologue entry must
  // survive.
  document.svgPrologue = {"<defs>", "<defs id=\"ok\"/>"};
  document.relink();
  std::string text = WriteSvg(document);
  pugi::xml_document xml;
  // pugixml serves as an independent check that the whole output is well-formed XML.
  ASSERT_TRUE(xml.load_string(text.c_str())) << text;
  EXPECT_EQ(text.find("onload"), std::string::npos) << text;
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  auto read = ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message << "\n" << text;
  ASSERT_EQ(read.document->layers.size(), 1u);
  const Layer& back = *read.document->layers[0];
  // Characters XML cannot hold become U+FFFD; the rest is the title.
  EXPECT_EQ(back.title, "nul\xEF\xBF\xBD and \xEF\xBF\xBD and </g></svg><svg>");
  EXPECT_EQ(back.extraAttributes, (std::vector<std::pair<std::string, std::string>>{{"data-ok", "</g>&\"'"}}));
  ASSERT_EQ(back.art.size(), 1u);
  EXPECT_EQ(back.art[0]->id(), "a\"b<c>");
  EXPECT_EQ(read.document->svgPrologue, (std::vector<std::string>{"<defs id=\"ok\"/>"}));
}

}  // namespace
}  // namespace corvane::testing
