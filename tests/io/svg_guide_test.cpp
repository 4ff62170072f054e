// Guides in the document files. A guide is path art the user draws with but
// never prints; it keeps its own paint (release it and the art is as it
// was), so both forms must keep the flag and the paint exactly.
//
// SVG form of a guide, for drawing programs (the DISABLED_ cases below wait
// for the SVG writer that makes it):
//   <path d="..." corvane:guide="true" sodipodi:insensitive="true"
//         inkscape:label="Guide" fill="none" stroke="#3fa9f5" stroke-width="1"
//         stroke-dasharray="4 2" vector-effect="non-scaling-stroke"
//         corvane:guide-paint="...the art's own paint declarations..."/>
// Drawing programs show a locked, unfilled, dashed light-blue hairline named
// "Guide"; the art's own paint travels in corvane:guide-paint, written as the
// declarations its style attribute would hold (icc-color included). The
// reader recognises corvane:guide="true", takes the paint from
// corvane:guide-paint (from the visible paint when that is absent, as in
// files of earlier writers) and does not carry the guide look's attributes.
#include "io_support.h"

#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace corvane::testing {
namespace {

using host::Editor;
using host::Journal;
using host::ReadJson;
using host::ReadSvg;
using host::WriteJson;
using host::WriteSvg;

// A page with one drawn path and one guide, both painted.
std::unique_ptr<Document> GuideDocument() {
  auto document = std::make_unique<Document>(200, 100);
  Layer* layer = document->createLayer();
  layer->title = "Layer 1";
  document->layers.push_back(layer);
  document->current = layer;
  Art* drawn = AddPath(*document, layer, nullptr, {Corner(20, 20), Corner(180, 20), Corner(180, 30)}, true);
  drawn->setId("drawn");
  drawn->editStyle()->fillPaint = 1;
  drawn->editStyle()->fill = Rgb(1, 0, 0);
  Art* guide = AddPath(*document, layer, nullptr, {Corner(20, 60), Corner(180, 60), Corner(180, 70), Corner(20, 70)},
                       true);
  guide->setId("guide");
  guide->guide = true;
  guide->editStyle()->fillPaint = 1;
  guide->editStyle()->fill = Cmyk(0.1f, 0.2f, 0.3f, 0.4f);
  guide->editStyle()->strokePaint = 1;
  guide->editStyle()->stroke = Grey(0.5f);
  guide->editStyle()->strokeWidth = 4;
  return document;
}

pugi::xml_node PathWithId(const pugi::xml_document& xml, const char* id) {
  return xml.find_node([id](pugi::xml_node node) {
    return std::string(node.name()) == "path" && std::string(node.attribute("id").value()) == id;
  });
}

TEST(Guides, KeepTheirFlagAndTheirOwnPaintThroughSvgAndJson) {
  auto original = GuideDocument();
  auto svg = ReadSvg(WriteSvg(*original));
  ASSERT_TRUE(svg) << svg.error.message;
  EXPECT_EQ(DocumentDifference(*original, *svg.document, {false}), "");
  auto json = ReadJson(WriteJson(*original));
  ASSERT_TRUE(json) << json.error.message;
  EXPECT_EQ(DocumentDifference(*original, *json.document), "");
}

// Files written before the guide form (the flag beside the art's own paint)
// still read as guides with that paint.
TEST(Guides, AFlaggedPathWithItsOwnPaintReadsAsAGuide) {
  auto read = ReadSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:corvane="urn:corvane"
      width="200pt" height="100pt" viewBox="0 0 200 100">
    <path id="g" d="M 20,40 L 180,40" fill="none" stroke="#ff0000" stroke-width="3" corvane:guide="true"/>
  </svg>)");
  ASSERT_TRUE(read) << read.error.message;
  const Art* guide = nullptr;
  for (Art* art : host::Walk(*read.document))
    if (art->id() == "g") guide = art;
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->guide);
  EXPECT_EQ(guide->style().strokePaint, 1);
  EXPECT_EQ(guide->style().strokeWidth, 3.0f);
  EXPECT_EQ(ColourDifference(guide->style().stroke, Rgb(1, 0, 0)), "");
}

// A drawing program shows a guide as locked guide art, not as drawing, and
// the reader turns it back into the guide with its own paint.
TEST(Guides, AreWrittenAsLockedGuideArtThatReadsBackAsTheGuide) {
  auto original = GuideDocument();
  const std::string text = WriteSvg(*original);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(text.c_str())) << text;

  const pugi::xml_node guide = PathWithId(xml, "guide");
  ASSERT_TRUE(guide) << text;
  EXPECT_STREQ(guide.attribute("corvane:guide").value(), "true");
  EXPECT_STREQ(guide.attribute("sodipodi:insensitive").value(), "true");
  EXPECT_STREQ(guide.attribute("inkscape:label").value(), "Guide");
  EXPECT_STREQ(guide.attribute("fill").value(), "none");
  EXPECT_STREQ(guide.attribute("stroke").value(), "#3fa9f5");
  EXPECT_STREQ(guide.attribute("stroke-width").value(), "1");
  EXPECT_STREQ(guide.attribute("stroke-dasharray").value(), "4 2");
  EXPECT_STREQ(guide.attribute("vector-effect").value(), "non-scaling-stroke");
  // Nothing may paint the guide in its own colours on the page.
  EXPECT_FALSE(guide.attribute("style")) << text;
  EXPECT_NE(std::string(guide.attribute("corvane:guide-paint").value()).find("icc-color(corvane-cmyk"),
            std::string::npos)
      << text;

  // Drawn art is untouched by the guide form.
  const pugi::xml_node drawn = PathWithId(xml, "drawn");
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(drawn.attribute("sodipodi:insensitive"));
  EXPECT_FALSE(drawn.attribute("corvane:guide-paint"));
  EXPECT_STRNE(drawn.attribute("fill").value(), "none");

  auto read = ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message;
  EXPECT_EQ(DocumentDifference(*original, *read.document, {false}), "") << text;
  for (const Art* art : host::Walk(*read.document)) {
    EXPECT_TRUE(host::ExtraAttributesOf(*read.document, *art).empty()) << art->id() << ": the guide look is not carried";
  }
  EXPECT_EQ(WriteSvg(*read.document), text);
}

// In a user's own file the guide form replaces the path's paint wherever it
// was declared (attributes, style declarations, inherited from a group),
// and a guide released draws with its own paint again, whatever its group
// hands down. The file declares neither drawing-program namespace.
TEST(Guides, InTheUsersFileAPathMadeAGuideTakesTheLookAndReleasedDrawsAsItDid) {
  const std::string file = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <g fill="#00ff00" stroke-width="3" stroke-linecap="round">
    <path id="p" d="M 10 10 L 90 10 L 90 40 Z" style="fill:#ff0000;opacity:0.5" stroke="#0000ff"/>
    <path id="q" d="M 10 60 L 90 60" stroke="#000000"/>
  </g>
</svg>
)";
  auto read = ReadSvg(file);
  ASSERT_TRUE(read) << read.error.message;
  Document& document = *read.document;
  Art* p = nullptr;
  Art* q = nullptr;
  for (Art* art : host::Walk(document)) {
    if (art->id() == "p") p = art;
    if (art->id() == "q") q = art;
  }
  ASSERT_TRUE(p && q);
  const PathStyle drawn = p->style();
  ASSERT_EQ(drawn.cap, 1);  // handed down by the group
  Journal journal;
  journal.begin();
  Editor editor(document, &journal);
  ASSERT_EQ(editor.setGuide(*p, true), kNoError);
  // New guide art goes in beside it, painted as the editor says.
  Art* made = nullptr;
  ASSERT_EQ(editor.newPath({Corner(20, 20), Corner(150, 20)}, false, &made), kNoError);
  made->guide = true;
  made->editStyle()->fillPaint = 0;
  made->editStyle()->strokePaint = 1;
  made->editStyle()->stroke = Cmyk(0, 1, 0, 0);

  const std::string written = WriteSvg(document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str())) << written;
  const pugi::xml_node guide = PathWithId(xml, "p");
  ASSERT_TRUE(guide) << written;
  for (const char* name : {"fill", "stroke", "stroke-width", "stroke-dasharray", "vector-effect",
                           "sodipodi:insensitive", "inkscape:label", "corvane:guide"})
    EXPECT_TRUE(guide.attribute(name)) << name << "\n" << written;
  EXPECT_STREQ(guide.attribute("stroke").value(), "#3fa9f5");
  EXPECT_STREQ(guide.attribute("style").value(), "opacity:0.5") << "only the paint goes";
  const std::string kept = guide.attribute("corvane:guide-paint").value();
  EXPECT_NE(kept.find("fill:#ff0000"), std::string::npos) << kept;
  EXPECT_NE(kept.find("stroke:#0000ff"), std::string::npos) << kept;
  // The group's round caps would otherwise reach the paint on release.
  EXPECT_NE(kept.find("stroke-linecap:round"), std::string::npos) << kept;
  // The file now declares the namespaces of the names written.
  EXPECT_STREQ(xml.document_element().attribute("xmlns:sodipodi").value(),
               "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd");
  EXPECT_STREQ(xml.document_element().attribute("xmlns:inkscape").value(),
               "http://www.inkscape.org/namespaces/inkscape");
  const pugi::xml_node newGuide = xml.find_node([](pugi::xml_node node) {
    return std::string(node.name()) == "path" && !node.attribute("id") &&
           std::string(node.attribute("corvane:guide").value()) == "true";
  });
  ASSERT_TRUE(newGuide) << written;
  EXPECT_STREQ(newGuide.attribute("stroke").value(), "#3fa9f5");
  EXPECT_NE(std::string(newGuide.attribute("corvane:guide-paint").value()).find("icc-color(corvane-cmyk"),
            std::string::npos)
      << written;

  // Read back: both are guides with their own paint, and q is untouched.
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  Art* p2 = nullptr;
  Art* made2 = nullptr;
  for (Art* art : host::Walk(*again.document)) {
    if (art->id() == "p") p2 = art;
    if (art->id().empty() && art->guide) made2 = art;
  }
  ASSERT_TRUE(p2 && made2);
  EXPECT_TRUE(p2->guide);
  EXPECT_EQ(StyleDifference(p2->style(), drawn), "");
  EXPECT_EQ(StyleDifference(made2->style(), made->style()), "");
  EXPECT_EQ(WriteSvg(*again.document), written) << "a guide read and not changed is written as read";

  // Released, p draws as it did before it was a guide.
  Journal journal2;
  journal2.begin();
  Editor editor2(*again.document, &journal2);
  ASSERT_EQ(editor2.setGuide(*p2, false), kNoError);
  const std::string released = WriteSvg(*again.document);
  pugi::xml_document xml2;
  ASSERT_TRUE(xml2.load_string(released.c_str())) << released;
  const pugi::xml_node drawnAgain = PathWithId(xml2, "p");
  for (const char* name : {"corvane:guide", "corvane:guide-paint", "sodipodi:insensitive", "inkscape:label",
                           "vector-effect", "stroke-dasharray"})
    EXPECT_FALSE(drawnAgain.attribute(name)) << name << "\n" << released;
  auto third = ReadSvg(released);
  ASSERT_TRUE(third) << third.error.message;
  for (Art* art : host::Walk(*third.document))
    if (art->id() == "p") {
      EXPECT_FALSE(art->guide);
      EXPECT_EQ(StyleDifference(art->style(), drawn), "") << released;
    }
}

}  // namespace
}  // namespace corvane::testing
