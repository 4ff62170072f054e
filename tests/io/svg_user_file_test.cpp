// How users' files spell what the reader interprets: style sheets that paint
// the art, namespace prefixes of their own, art outside layers. Real files
// from the corpus (tests/corpus/svg) wherever one shows it.
#include "io_support.h"

#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <regex>
#include <sstream>

namespace corvane::testing {
namespace {

using host::Editor;
using host::Journal;
using host::ReadJson;
using host::ReadSvg;
using host::WriteJson;
using host::WriteSvg;

std::string Corpus(const std::string& name) {
  std::ifstream in(std::string(CORVANE_TEST_DATA "/../corpus/svg/") + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<const Art*> Paths(const Document& document) {
  std::vector<const Art*> paths;
  for (const Art* art : host::Walk(document))
    if (art->type == ArtType::Path || art->type == ArtType::Compound) paths.push_back(art);
  return paths;
}

const Art* WithId(const Document& document, const std::string& id) {
  for (const Art* art : host::Walk(document))
    if (art->id() == id) return art;
  return nullptr;
}

const Colour kGreen = Rgb(0, 128 / 255.0f, 0);

// --- Style sheets ---------------------------------------------------------

// Element and class rules beat the paint a group hands down: every shape of
// this test file is green, though its groups say red.
TEST(StyleSheets, TypeAndClassRulesPaintTheArtRead) {
  auto read = ReadSvg(Corpus("librsvg2-tests/svg1.1_styling-css-01-b.svg"));
  ASSERT_TRUE(read) << read.error.message;
  int shapes = 0;
  for (const Art* art : Paths(*read.document)) {
    if (art->id() == "test-frame") {
      EXPECT_EQ(art->style().fillPaint, 0) << "its style attribute outranks the rect rule";
      continue;
    }
    ++shapes;
    EXPECT_EQ(art->style().fillPaint, 1);
    EXPECT_EQ(ColourDifference(art->style().fill, kGreen), "") << "shape " << shapes;
  }
  EXPECT_EQ(shapes, 6);
  for (const auto& warning : read.warnings) EXPECT_EQ(warning.message.find("style sheet"), std::string::npos);
}

// Combinators, pseudo-classes and specificity: the file draws every shape
// green only when each rule reaches exactly the elements CSS says.
TEST(StyleSheets, CombinatorsAndSpecificityDecideWhichRuleWins) {
  auto read = ReadSvg(Corpus("librsvg2-tests/svg1.1_styling-css-03-b.svg"));
  ASSERT_TRUE(read) << read.error.message;
  int shapes = 0;
  for (const Art* art : Paths(*read.document)) {
    if (art->id() == "test-frame") continue;
    ++shapes;
    EXPECT_EQ(ColourDifference(art->style().fill, kGreen), "") << "shape " << shapes << " '" << art->id() << "'";
  }
  EXPECT_GT(shapes, 5);
}

// The cascade in one table: presentation attribute < rule (by specificity,
// then order) < style attribute < !important rule; inheritance loses to
// any rule that reaches the element itself.
TEST(StyleSheets, TheCascadeOrdersAttributesRulesAndTheStyleAttribute) {
  const std::string file = R"(<!DOCTYPE svg [ <!ENTITY sel ".ent"> <!ENTITY red "#ff0000"> ]>
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <style>
    /* a comment { fill: black } */
    path { fill: #000001 }
    .a { fill: #000002 }
    .a.b { fill: #000003 }
    #z { fill: #000004 }
    .late { fill: #000005 }
    .late { fill: #000006 }
    .imp { fill: #000007 !important }
    g > .child { stroke: #000008 }
    .first:first-child { stroke: #000009 }
    [data-k="v"] { fill: #00000a }
    .a + .next { fill: #00000b }
    @media print { path { fill: #ffffff } }
    path:hover { fill: #ffffff }
    &sel; { fill: #00000e }
  </style>
  <style type="text/css"><![CDATA[ .cdata { fill: #00000c } ]]></style>
  <g fill="&red;">
    <path class="first" id="p0" d="M 0 0 L 1 1"/>
    <path id="p1" class="a" d="M 0 0 L 1 1" fill="#ffffff"/>
    <path id="p2" class="a b" d="M 0 0 L 1 1"/>
    <path id="z" class="a b" d="M 0 0 L 1 1"/>
    <path id="p4" class="late" d="M 0 0 L 1 1"/>
    <path id="p5" class="a" style="fill:#00000d" d="M 0 0 L 1 1"/>
    <path id="p6" class="imp" style="fill:#ffffff" d="M 0 0 L 1 1"/>
    <path id="p7" class="child" d="M 0 0 L 1 1"/>
    <path id="p8" data-k="v" d="M 0 0 L 1 1"/>
    <path id="p9" class="a" d="M 0 0 L 1 1"/>
    <path id="p10" class="next" d="M 0 0 L 1 1"/>
    <path id="p11" class="cdata" d="M 0 0 L 1 1"/>
    <path id="p12" class="ent" d="M 0 0 L 1 1" fill="#ffffff"/>
  </g>
  <rect id="r" width="1" height="1"/>
</svg>
)";
  auto read = ReadSvg(file);
  ASSERT_TRUE(read) << read.error.message;
  struct Case {
    const char* id;
    int fill;    // blue byte of the fill, -1 for the red the group hands down
    int stroke;  // of the stroke, -1 for none
  };
  const Case cases[] = {{"p0", 1, 9},  {"p1", 2, -1}, {"p2", 3, -1},  {"z", 4, -1},    {"p4", 6, -1},
                        {"p5", 13, -1}, {"p6", 7, -1}, {"p7", 1, 8},  {"p8", 10, -1},  {"p9", 2, -1},
                        {"p10", 11, -1}, {"p11", 12, -1}, {"p12", 14, -1},
                        {"r", 0, -1}};
  for (const Case& c : cases) {
    const Art* art = WithId(*read.document, c.id);
    ASSERT_NE(art, nullptr) << c.id;
    Colour fill = c.fill < 0 ? Rgb(1, 0, 0) : Rgb(0, 0, c.fill / 255.0f);
    EXPECT_EQ(ColourDifference(art->style().fill, fill), "") << c.id;
    EXPECT_EQ(art->style().strokePaint, c.stroke < 0 ? 0 : 1) << c.id;
    if (c.stroke >= 0) {
      EXPECT_EQ(ColourDifference(art->style().stroke, Rgb(0, 0, c.stroke / 255.0f)), "") << c.id;
    }
  }
  // What is not applied is said once per kind, at the sheet.
  int atRules = 0, selectors = 0;
  for (const auto& warning : read.warnings) {
    atRules += warning.message.find("@media") != std::string::npos;
    selectors += warning.message.find("path:hover") != std::string::npos;
    EXPECT_EQ(warning.line, 3) << warning.message;
  }
  EXPECT_EQ(atRules, 1);
  EXPECT_EQ(selectors, 1);

  // A chain of more than eight compounds is not applied (matching it could
  // cost more than the file is worth), and the warning names it.
  std::string deep = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <style>g g g g g g g g path { fill: #ffffff } g g g g g g g path { stroke: #0000ff }</style>)";
  for (int i = 0; i < 9; ++i) deep += "<g>";
  deep += R"(<path id="deep" d="M 0 0 L 1 1"/>)";
  for (int i = 0; i < 9; ++i) deep += "</g>";
  deep += "</svg>";
  auto deepRead = ReadSvg(deep);
  ASSERT_TRUE(deepRead) << deepRead.error.message;
  const Art* nested = WithId(*deepRead.document, "deep");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(ColourDifference(nested->style().fill, Rgb(0, 0, 0)), "");
  EXPECT_EQ(ColourDifference(nested->style().stroke, Rgb(0, 0, 1)), "") << "eight compounds still apply";
  ASSERT_EQ(deepRead.warnings.size(), 1u);
  EXPECT_NE(deepRead.warnings[0].message.find("'g g g g g g g g path'"), std::string::npos);
}

// A colour the run changes on art a rule paints is written where it
// outranks the rule, and reads back as the new colour; the rest of the
// file stays as written.
TEST(StyleSheets, AChangedColourIsWrittenOverTheRule) {
  const std::string text = Corpus("librsvg2-tests/svg1.1_styling-css-01-b.svg");
  auto read = ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message;
  Journal journal;
  journal.begin();
  Editor editor(*read.document, &journal);
  for (const Art* art : Paths(*read.document)) {
    if (art->id() == "test-frame") continue;
    PathStyle style = art->style();
    style.fill = Rgb(0, 0, 1);
    ASSERT_EQ(editor.setStyle(const_cast<Art&>(*art), style), kNoError);
  }
  const std::string written = WriteSvg(*read.document);
  EXPECT_NE(written.find("rect { fill: green }"), std::string::npos) << "the sheet is kept";
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  int shapes = 0;
  for (const Art* art : Paths(*again.document)) {
    if (art->id() == "test-frame") continue;
    ++shapes;
    EXPECT_EQ(ColourDifference(art->style().fill, Rgb(0, 0, 1)), "") << written;
  }
  EXPECT_EQ(shapes, 6);
}

// --- Namespace prefixes -----------------------------------------------------

// `text` with the drawing program's prefixes renamed (declarations and
// names alike).
std::string Renamed(std::string text, const std::string& inkscape, const std::string& sodipodi) {
  text = std::regex_replace(text, std::regex("xmlns:inkscape="), "xmlns:" + inkscape + "=");
  text = std::regex_replace(text, std::regex("xmlns:sodipodi="), "xmlns:" + sodipodi + "=");
  text = std::regex_replace(text, std::regex("([\\s</])inkscape:"), "$1" + inkscape + ":");
  text = std::regex_replace(text, std::regex("([\\s</])sodipodi:"), "$1" + sodipodi + ":");
  return text;
}

// A real file whose prefixes are spelt otherwise reads as the same document:
// its layers, their titles and locks, its path effects.
TEST(Namespaces, PrefixesAreKnownByTheirAddress) {
  for (const char* name : {"inkscape/examples_rope-3D.svg", "inkscape/templates_CD_label_120x120.svg"}) {
    const std::string text = Corpus(name);
    const std::string renamed = Renamed(text, "ink", "sp");
    ASSERT_EQ(renamed.find(" inkscape:"), std::string::npos) << name;
    auto original = ReadSvg(text);
    auto other = ReadSvg(renamed);
    ASSERT_TRUE(original && other) << name;
    ASSERT_FALSE(original.document->layers.empty());
    ASSERT_EQ(other.document->layers.size(), original.document->layers.size()) << name;
    for (size_t i = 0; i < original.document->layers.size(); ++i) {
      const Layer& a = *original.document->layers[i];
      const Layer& b = *other.document->layers[i];
      EXPECT_EQ(a.implicit, b.implicit) << name << " layer " << i;
      EXPECT_EQ(a.title, b.title) << name << " layer " << i;
      EXPECT_EQ(a.locked, b.locked) << name << " layer " << i;
      EXPECT_EQ(a.extraAttributes, b.extraAttributes) << name << " layer " << i;
    }
    auto paths = Paths(*original.document), otherPaths = Paths(*other.document);
    ASSERT_EQ(paths.size(), otherPaths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(host::ExtraAttributesOf(*original.document, *paths[i]),
                host::ExtraAttributesOf(*other.document, *otherPaths[i]))
          << name << " " << paths[i]->id();
      EXPECT_EQ(StyleDifference(paths[i]->style(), otherPaths[i]->style()), "") << name << " " << paths[i]->id();
    }
    EXPECT_EQ(WriteSvg(*other.document), Renamed(WriteSvg(*original.document), "ink", "sp"))
        << name << ": unchanged, it is written as read";
  }
}

// What the writer adds uses the file's own prefix; a usual prefix the file
// binds elsewhere is not the drawing program's, and the writer declares a
// prefix of its own instead of rebinding it.
TEST(Namespaces, TheWriterSpellsNamesAsTheFileDoes) {
  const std::string own = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:ink="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sp="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" width="100" height="100" viewBox="0 0 100 100">
  <g id="l" ink:groupmode="layer" ink:label="Locked" sp:insensitive="true"/>
  <g id="m" ink:groupmode="layer" ink:label="Art"><path id="p" d="M 0 0 L 5 5" sp:type="arc" stroke="#000"/></g>
</svg>
)";
  auto read = ReadSvg(own);
  ASSERT_TRUE(read) << read.error.message;
  ASSERT_EQ(read.document->layers.size(), 2u);
  EXPECT_EQ(read.document->layers[1]->title, "Art");
  EXPECT_TRUE(read.document->layers[0]->locked);
  EXPECT_FALSE(read.document->layers[1]->locked);
  Journal journal;
  journal.begin();
  Editor editor(*read.document, &journal);
  Layer* added = nullptr;
  ASSERT_EQ(editor.insertLayer(nullptr, kPlaceAboveAll, &added), kNoError);
  ASSERT_EQ(editor.setLayerTitle(*added, "New"), kNoError);
  Art* p = const_cast<Art*>(WithId(*read.document, "p"));
  ASSERT_EQ(editor.setGuide(*p, true), kNoError);
  std::vector<PathSegment> segments(2);
  ASSERT_EQ(editor.getSegments(*p, 0, 2, segments.data()), kNoError);
  segments[1].p.h += 1;
  segments[1].in = segments[1].out = segments[1].p;
  ASSERT_EQ(editor.setSegments(*p, 1, 1, &segments[1]), kNoError);
  const std::string written = WriteSvg(*read.document);
  EXPECT_EQ(written.find("inkscape:"), std::string::npos) << written;
  EXPECT_EQ(written.find("sodipodi:"), std::string::npos) << written;
  EXPECT_EQ(written.find("sp:type"), std::string::npos) << "a changed shape loses its parameters\n" << written;
  EXPECT_NE(written.find("ink:groupmode=\"layer\" ink:label=\"New\""), std::string::npos) << written;
  EXPECT_NE(written.find("sp:insensitive=\"true\" ink:label=\"Guide\""), std::string::npos) << written;
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  ASSERT_EQ(again.document->layers.size(), 3u);
  EXPECT_EQ(again.document->layers[2]->title, "New");
  EXPECT_TRUE(WithId(*again.document, "p")->guide);

  const std::string clash = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="urn:not-the-drawing-program"
     width="100" height="100" viewBox="0 0 100 100">
  <g inkscape:groupmode="layer" inkscape:label="Not a layer"><path d="M 0 0 L 5 5" stroke="#000"/></g>
</svg>
)";
  auto other = ReadSvg(clash);
  ASSERT_TRUE(other) << other.error.message;
  ASSERT_EQ(other.document->layers.size(), 1u);
  EXPECT_TRUE(other.document->layers[0]->implicit) << "the group is art outside layers";
  Journal journal2;
  journal2.begin();
  Editor editor2(*other.document, &journal2);
  ASSERT_EQ(editor2.insertLayer(nullptr, kPlaceAboveAll, &added), kNoError);
  ASSERT_EQ(editor2.setLayerTitle(*added, "Mine"), kNoError);
  const std::string clashWritten = WriteSvg(*other.document);
  EXPECT_NE(clashWritten.find("xmlns:inkscape=\"urn:not-the-drawing-program\""), std::string::npos);
  EXPECT_NE(clashWritten.find("xmlns:inkscape1=\"http://www.inkscape.org/namespaces/inkscape\""), std::string::npos)
      << clashWritten;
  EXPECT_NE(clashWritten.find("inkscape1:label=\"Mine\""), std::string::npos) << clashWritten;
  auto clashAgain = ReadSvg(clashWritten);
  ASSERT_TRUE(clashAgain) << clashAgain.error.message;
  ASSERT_EQ(clashAgain.document->layers.size(), 2u);
  EXPECT_TRUE(clashAgain.document->layers[0]->implicit);
  EXPECT_EQ(clashAgain.document->layers[1]->title, "Mine");
}

// --- Art outside layers -----------------------------------------------------

// Through JSON and back to SVG, art outside layers stays outside layers, in
// its place among them, and no layer gets a title it did not have.
TEST(ArtOutsideLayers, StaysOutsideThroughJson) {
  const std::string icon = Corpus("tango-icon-theme/scalable_mimetypes_gnome-mime-image.svg");
  const std::string mixed = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="100" height="100" viewBox="0 0 100 100">
  <path id="below" d="M 0 0 L 5 5" stroke="#000"/>
  <g id="layer" inkscape:groupmode="layer" inkscape:label="Art"><path id="in" d="M 0 0 L 5 5" stroke="#000"/></g>
  <path id="above" d="M 0 0 L 5 5" stroke="#000"/>
</svg>
)";
  for (const std::string* text : {&icon, &mixed}) {
    auto read = ReadSvg(*text);
    ASSERT_TRUE(read) << read.error.message;
    auto json = ReadJson(WriteJson(*read.document));
    ASSERT_TRUE(json) << json.error.message;
    const std::string svg = WriteSvg(*json.document);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(svg.c_str()));
    std::string order;
    for (pugi::xml_node child : xml.document_element().children()) {
      std::string name = child.name();
      if (name == "path" || name == "g") order += name + (child.attribute("inkscape:groupmode") ? "(layer) " : " ");
    }
    auto again = ReadSvg(svg);
    ASSERT_TRUE(again) << again.error.message;
    ASSERT_EQ(again.document->layers.size(), read.document->layers.size()) << order;
    for (size_t i = 0; i < read.document->layers.size(); ++i) {
      EXPECT_EQ(again.document->layers[i]->implicit, read.document->layers[i]->implicit) << order;
      EXPECT_EQ(again.document->layers[i]->title, read.document->layers[i]->title) << order;
    }
    EXPECT_EQ(Paths(*again.document).size(), Paths(*read.document).size());
    if (text == &mixed) {
      EXPECT_EQ(order, "path g(layer) path ") << svg;
    }
    if (text == &icon) {
      EXPECT_EQ(order.find("(layer)"), std::string::npos) << svg;
    }
  }
}

}  // namespace
}  // namespace corvane::testing
