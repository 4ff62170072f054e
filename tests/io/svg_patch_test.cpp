// Writing a document back into the SVG file it came from: what the run did
// not change stays as the file had it.
#include "io_support.h"

#include "host/io/svg_style.h"
#include "host/io/svg_xml.h"
#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace corvane::testing {
namespace {

using host::Editor;
using host::Journal;
using host::ReadSvg;
using host::WriteSvg;

// Every node of a file in one canonical text: tag-internal white space
// aside, two files with the same text here are the same XML.
std::string Canonical(const std::string& text) {
  pugi::xml_document xml;
  auto parsed = xml.load_string(text.c_str(), pugi::parse_full & ~pugi::parse_eol);
  EXPECT_TRUE(parsed) << parsed.description();
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

pugi::xml_node ById(pugi::xml_document& xml, const char* id) {
  return xml.find_node([&](pugi::xml_node n) { return std::string(n.attribute("id").value()) == id; });
}

Art* ArtById(Document& document, const std::string& id) {
  Art* found = nullptr;
  for (Layer* layer : document.layers)
    ForEachArt(layer->art, [&](Art& art) {
      if (art.id() == id && !found) found = &art;
    });
  return found;
}

// A file as drawing programs write them: a doctype with an entity, comments,
// millimetre page with a viewBox origin, layers and loose art, transforms,
// shapes, classes and a style sheet, a gradient, text, a path effect.
const char* const kDrawing = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE svg [ <!ENTITY red "#ff0000"> ]>
<!-- kept comment -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
     id="root" width="100mm" height="50mm" viewBox="10 20 200 100" preserveAspectRatio="xMidYMid meet">
  <style>.c { stroke: blue }</style>
  <defs><linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient></defs>
  <rect id="loose" class="c" x="20" y="30" width="40" height="20" fill="url(#g)" stroke="&red;"/>
  <g id="layer1" inkscape:groupmode="layer" inkscape:label="Art">
    <g id="moved" transform="translate(50 10) scale(2)">
      <path id="star" sodipodi:type="star" sodipodi:sides="5" inkscape:flatsided="false"
            d="M 0 0 L 10 0 L 10 10 Z" style="fill:rgba(0, 128, 0, 0.5);stroke:#000;stroke-width:2px"/>
      <circle id="dot" cx="5" cy="5" r="3" fill="seagreen"/>
    </g>
    <path id="effect" inkscape:original-d="M 0 0 L 1 1" inkscape:path-effect="#e" d="M 100 50 L 120 60"
          fill="none" stroke="currentColor" color="darkred"/>
    <text id="label" x="30" y="90">Hello <tspan>there</tspan></text>
  </g>
</svg>
)svg";

struct FilterRun {
  std::unique_ptr<Document> document;
  Journal journal;
  std::unique_ptr<Editor> editor;
};

FilterRun Read(const std::string& text) {
  FilterRun run;
  auto read = ReadSvg(text);
  EXPECT_TRUE(read) << read.error.message;
  run.document = std::move(read.document);
  run.journal.begin();
  run.editor = std::make_unique<Editor>(*run.document, &run.journal);
  return run;
}

TEST(SvgPatch, ANoOpRunWritesTheFileBackAsItWas) {
  for (const char* name : {"io_drawing_program.svg", "cli_paths.svg"}) {
    std::ifstream in(std::string(CORVANE_TEST_DATA "/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto read = ReadSvg(text.str());
    ASSERT_TRUE(read) << name << ": " << read.error.message;
    EXPECT_EQ(Canonical(WriteSvg(*read.document)), Canonical(text.str())) << name;
  }
  auto read = ReadSvg(kDrawing);
  ASSERT_TRUE(read) << read.error.message;
  std::string written = WriteSvg(*read.document);
  EXPECT_EQ(Canonical(written), Canonical(kDrawing));
  // The doctype, the comment and the entity reference are there as written.
  EXPECT_NE(written.find("<!DOCTYPE svg [ <!ENTITY red \"#ff0000\"> ]>"), std::string::npos) << written;
  EXPECT_NE(written.find("<!-- kept comment -->"), std::string::npos);
  EXPECT_NE(written.find("stroke=\"&red;\""), std::string::npos);
}

TEST(SvgPatch, TheFileIsReadInPhysicalUnitsAndArtOutsideLayersStaysOutside) {
  auto read = ReadSvg(kDrawing);
  ASSERT_TRUE(read);
  const Document& d = *read.document;
  // 100 mm x 50 mm in points.
  EXPECT_NEAR(d.width, 100 * 72 / 25.4, 1e-3);
  EXPECT_NEAR(d.height, 50 * 72 / 25.4, 1e-3);
  ASSERT_EQ(d.layers.size(), 2u);
  EXPECT_TRUE(d.layers[0]->implicit);
  EXPECT_EQ(d.layers[1]->title, "Art");
  // viewBox 200 user units over 100 mm: a user unit is 0.5 mm; the rect's
  // corner (20, 30) is 5 mm right of and 5 mm below the top-left corner.
  const Art& rect = *d.layers[0]->art[0];
  const double mm = 72 / 25.4;
  EXPECT_NEAR(rect.segments[0].p.h, 5 * mm, 1e-3);
  EXPECT_NEAR(rect.segments[0].p.v, 45 * mm, 1e-3);
  EXPECT_NEAR(rect.style().strokeWidth, 0.5 * mm, 1e-4);
  // The gradient is an opaque colour that carries its reference.
  EXPECT_EQ(rect.style().fill.kind, kPatternColour);
  EXPECT_EQ(host::io::PaintServerText(rect.style().fill), "url(#g)");
  // The class rule of the style sheet outranks the stroke attribute.
  EXPECT_EQ(ColourDifference(rect.style().stroke, Rgb(0, 0, 1)), "");
  // Transforms of groups apply: (10, 10) in the star is (70, 30) in the
  // root, 30 mm right, 5 mm below the top.
  const Art& star = *ArtById(const_cast<Document&>(d), "star");
  EXPECT_NEAR(star.segments[2].p.h, 30 * mm, 1e-3);
  EXPECT_NEAR(star.segments[2].p.v, 45 * mm, 1e-3);
  EXPECT_NEAR(star.style().strokeWidth, 2 * 2 * 0.5 * mm, 1e-4);
  const Art& effect = *ArtById(const_cast<Document&>(d), "effect");
  EXPECT_EQ(ColourDifference(effect.style().stroke, Rgb(0x8b / 255.0f, 0, 0)), "");  // currentColor
}

TEST(SvgPatch, AChangedPathIsRewrittenInItsOwnSpaceAndLosesItsShapeParameters) {
  FilterRun run = Read(kDrawing);
  Art* star = ArtById(*run.document, "star");
  Art* dot = ArtById(*run.document, "dot");
  Art* effect = ArtById(*run.document, "effect");
  ASSERT_TRUE(star && dot && effect);
  // Move every anchor 1 mm to the right.
  const float mm = static_cast<float>(72 / 25.4);
  for (Art* art : {star, dot, effect}) {
    std::vector<PathSegment> moved = art->segments;
    for (auto& s : moved)
      for (RealPoint* p : {&s.p, &s.in, &s.out}) p->h += mm;
    ASSERT_EQ(run.editor->setSegments(*art, 0, static_cast<int>(moved.size()), moved.data()), kNoError);
  }
  std::string written = WriteSvg(*run.document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str()));
  pugi::xml_node starNode = ById(xml, "star");
  // 1 mm is 2 user units, 1 unit inside the group's scale(2).
  EXPECT_STREQ(starNode.attribute("d").value(), "M 1,0 L 11,0 L 11,10 Z");
  EXPECT_FALSE(starNode.attribute("sodipodi:type"));
  EXPECT_FALSE(starNode.attribute("sodipodi:sides"));
  EXPECT_FALSE(starNode.attribute("inkscape:flatsided"));
  EXPECT_STREQ(starNode.attribute("style").value(), "fill:rgba(0, 128, 0, 0.5);stroke:#000;stroke-width:2px");
  EXPECT_STREQ(starNode.parent().attribute("transform").value(), "translate(50 10) scale(2)");
  // A shape that changed becomes a path, keeping what is not geometry.
  pugi::xml_node dotNode = ById(xml, "dot");
  EXPECT_STREQ(dotNode.name(), "path");
  EXPECT_FALSE(dotNode.attribute("r"));
  EXPECT_STREQ(dotNode.attribute("fill").value(), "seagreen");
  pugi::xml_node effectNode = ById(xml, "effect");
  EXPECT_FALSE(effectNode.attribute("inkscape:original-d"));
  EXPECT_FALSE(effectNode.attribute("inkscape:path-effect"));
  EXPECT_STREQ(effectNode.attribute("stroke").value(), "currentColor");
  // Untouched art is as it was: the rect stays a rect.
  EXPECT_STREQ(ById(xml, "loose").name(), "rect");
  // What was written reads back as what the run made.
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  for (const char* id : {"star", "dot", "effect"}) {
    const Art* before = ArtById(*run.document, id);
    const Art* after = ArtById(*again.document, id);
    ASSERT_TRUE(after) << id;
    ASSERT_EQ(after->segments.size(), before->segments.size()) << id;
    for (size_t i = 0; i < before->segments.size(); ++i) {
      EXPECT_NEAR(after->segments[i].p.h, before->segments[i].p.h, 1e-3) << id << " " << i;
      EXPECT_NEAR(after->segments[i].p.v, before->segments[i].p.v, 1e-3) << id << " " << i;
    }
  }
}

TEST(SvgPatch, OnlyThePaintTheRunChangedIsWritten) {
  FilterRun run = Read(kDrawing);
  Art* star = ArtById(*run.document, "star");
  Art* loose = ArtById(*run.document, "loose");
  PathStyle style = star->style();
  style.fill = Rgb(1, 0, 0);  // the stroke stays
  ASSERT_EQ(run.editor->setStyle(*star, style), kNoError);
  PathStyle grey = loose->style();
  grey.stroke = Grey(0.25f);  // an exact grey: a declared profile
  ASSERT_EQ(run.editor->setStyle(*loose, grey), kNoError);
  // A copy keeps the gradient.
  Art* copy = nullptr;
  ASSERT_EQ(run.editor->duplicateArt(*loose, kPlaceAbove, loose, &copy), kNoError);
  std::string written = WriteSvg(*run.document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str()));
  // The alpha of the replaced colour is kept; stroke and width are as written.
  EXPECT_STREQ(ById(xml, "star").attribute("style").value(),
               "stroke:#000;stroke-width:2px;fill:rgba(255,0,0,0.5)");
  pugi::xml_node looseNode = ById(xml, "loose");
  EXPECT_STREQ(looseNode.attribute("fill").value(), "url(#g)");
  EXPECT_STREQ(looseNode.attribute("stroke").value(), "#bfbfbf");
  EXPECT_STREQ(looseNode.attribute("style").value(), "stroke:#bfbfbf icc-color(corvane-grey, 0.25)");
  pugi::xml_node profile = xml.find_node([](pugi::xml_node n) {
    return std::string(n.name()) == "color-profile" && std::string(n.attribute("name").value()) == "corvane-grey";
  });
  EXPECT_TRUE(profile) << written;
  pugi::xml_node copyNode = looseNode.next_sibling();
  ASSERT_STREQ(copyNode.name(), "path");
  EXPECT_STREQ(copyNode.attribute("class").value(), "c");  // and what else the source carries
  EXPECT_FALSE(copyNode.attribute("id"));
  // The copy's class reaches it with the sheet's stroke: its paint is in the
  // style attribute, which outranks the rule.
  const std::string copyStyle = copyNode.attribute("style").value();
  EXPECT_NE(copyStyle.find("fill:url(#g)"), std::string::npos) << copyStyle;
  EXPECT_NE(copyStyle.find("stroke:#bfbfbf icc-color(corvane-grey, 0.25)"), std::string::npos) << copyStyle;
  auto again = ReadSvg(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(StyleDifference(ArtById(*again.document, "loose")->style(), grey), "");
  const Art* copyAgain = nullptr;
  for (Art* art : host::Walk(*again.document))
    if (art->id().empty() && art->type == ArtType::Path && !copyAgain && art != ArtById(*again.document, "loose") &&
        art->style().fill.kind == kPatternColour)
      copyAgain = art;
  ASSERT_NE(copyAgain, nullptr) << written;
  EXPECT_EQ(StyleDifference(copyAgain->style(), grey), "") << written;
  EXPECT_EQ(ColourDifference(ArtById(*again.document, "star")->style().fill, Rgb(1, 0, 0)), "");
}

TEST(SvgPatch, NewArtGoesWhereTheHostPutsItAndDeletedArtGoes) {
  FilterRun run = Read(kDrawing);
  Art* text = ArtById(*run.document, "label");
  Art* effect = ArtById(*run.document, "effect");
  ASSERT_EQ(run.editor->disposeArt(*effect), kNoError);
  // On top of the current layer, after the text.
  Art* made = nullptr;
  ASSERT_EQ(run.editor->newPath({Corner(10, 10), Corner(20, 20)}, false, &made), kNoError);
  // Inside the transformed group, in its coordinates.
  Art* moved = ArtById(*run.document, "moved");
  Art* inner = nullptr;
  ASSERT_EQ(run.editor->newArt(ArtType::Path, kPlaceInsideOnTop, moved, &inner), kNoError);
  std::vector<PathSegment> line{Corner(30, 40), Corner(50, 40)};
  ASSERT_EQ(run.editor->setSegments(*inner, 0, 2, line.data()), kNoError);
  Layer* layer = nullptr;
  ASSERT_EQ(run.editor->insertLayer(nullptr, kPlaceAboveAll, &layer), kNoError);
  ASSERT_EQ(run.editor->setLayerTitle(*layer, "Added"), kNoError);
  std::string written = WriteSvg(*run.document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str()));
  EXPECT_FALSE(ById(xml, "effect"));
  pugi::xml_node after = ById(xml, "label").next_sibling();
  while (after && after.type() != pugi::node_element) after = after.next_sibling();
  ASSERT_STREQ(after.name(), "path");
  pugi::xml_node group = ById(xml, "moved");
  EXPECT_STREQ(group.last_child().name(), "path");
  pugi::xml_node added = xml.document_element().last_child();
  EXPECT_STREQ(added.attribute("inkscape:label").value(), "Added");
  EXPECT_STREQ(added.attribute("inkscape:groupmode").value(), "layer");
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  ASSERT_EQ(again.document->layers.size(), 3u);
  EXPECT_EQ(again.document->layers[2]->title, "Added");
  // The new art reads back where it was made, in document points.
  const Art& back = *again.document->layers[1]->art[0]->members().back();
  ASSERT_EQ(back.segments.size(), 2u);
  EXPECT_NEAR(back.segments[0].p.h, 30, 1e-3);
  EXPECT_NEAR(back.segments[0].p.v, 40, 1e-3);
  EXPECT_NEAR(back.segments[1].p.h, 50, 1e-3);
  EXPECT_EQ(text->type, ArtType::Foreign);
}

// Read art keeps no copy of the attributes it carries: its element holds
// them. Copies, the JSON form and a document read back from it still get
// every one (the style's paint aside, which the art's style holds).
TEST(SvgPatch, CopiesAndTheJsonFormCarryWhatAReadElementHolds) {
  FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg"
      xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="100" height="100">
    <g id="layer1" inkscape:groupmode="layer" inkscape:label="Art">
      <g id="frame" class="box" opacity="0.5">
        <path id="p" class="c1 c2" data-note="kept" style="fill:red;marker-end:url(#m)" d="M 0 0 L 10 0 L 10 10 Z"/>
      </g>
    </g>
  </svg>)svg");
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  const Attributes pathCarried{{"class", "c1 c2"}, {"data-note", "kept"}, {"style", "marker-end:url(#m)"}};
  const Attributes groupCarried{{"class", "box"}, {"opacity", "0.5"}};
  Art* path = ArtById(*run.document, "p");
  Art* group = ArtById(*run.document, "frame");
  ASSERT_TRUE(path && group);
  EXPECT_TRUE(path->extraAttributes().empty());
  EXPECT_TRUE(group->extraAttributes().empty());
  EXPECT_EQ(host::ExtraAttributesOf(*run.document, *path), pathCarried);
  EXPECT_EQ(host::ExtraAttributesOf(*run.document, *group), groupCarried);

  // The JSON form lists them, and a document read from it holds them itself.
  const std::string json = host::WriteJson(*run.document);
  auto fromJson = host::ReadJson(json);
  ASSERT_TRUE(fromJson) << fromJson.error.message;
  EXPECT_EQ(DocumentDifference(*run.document, *fromJson.document), "");
  const Art& jsonGroup = *fromJson.document->layers[0]->art[0];
  EXPECT_EQ(jsonGroup.extraAttributes(), groupCarried);
  EXPECT_EQ(jsonGroup.members().at(0)->extraAttributes(), pathCarried);

  // Copies are new art: they hold their own, and the file gets them.
  Art* pathCopy = nullptr;
  Art* groupCopy = nullptr;
  ASSERT_EQ(run.editor->duplicateArt(*path, kPlaceAbove, path, &pathCopy), kNoError);
  ASSERT_EQ(run.editor->duplicateArt(*group, kPlaceAbove, group, &groupCopy), kNoError);
  EXPECT_EQ(pathCopy->extraAttributes(), pathCarried);
  EXPECT_EQ(groupCopy->extraAttributes(), groupCarried);
  std::string written = WriteSvg(*run.document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str()));
  int paths = 0, groups = 0;
  for (pugi::xpath_node found : xml.select_nodes("//*[local-name()='path']")) {
    pugi::xml_node node = found.node();
    ++paths;
    EXPECT_STREQ(node.attribute("class").value(), "c1 c2") << written;
    EXPECT_STREQ(node.attribute("data-note").value(), "kept") << written;
    EXPECT_NE(std::string(node.attribute("style").value()).find("marker-end:url(#m)"), std::string::npos) << written;
  }
  for (pugi::xpath_node found : xml.select_nodes("//*[@class='box']")) {
    ++groups;
    EXPECT_STREQ(found.node().attribute("opacity").value(), "0.5") << written;
  }
  // The path, its copy, and the copy of the group with its own copy of the path.
  EXPECT_EQ(paths, 4) << written;
  EXPECT_EQ(groups, 2) << written;
}

TEST(SvgPatch, UndoneChangesLeaveTheFileAsItWas) {
  FilterRun run = Read(kDrawing);
  std::string untouched = WriteSvg(*run.document);
  Art* star = ArtById(*run.document, "star");
  PathStyle style = star->style();
  style.strokeWidth = 9;
  ASSERT_EQ(run.editor->setStyle(*star, style), kNoError);
  ASSERT_EQ(run.editor->disposeArt(*ArtById(*run.document, "dot")), kNoError);
  Art* made = nullptr;
  ASSERT_EQ(run.editor->newPath({Corner(1, 1)}, false, &made), kNoError);
  EXPECT_NE(WriteSvg(*run.document), untouched);
  run.journal.undo(*run.document);
  EXPECT_EQ(WriteSvg(*run.document), untouched);
  EXPECT_EQ(star->edits, 0);
}

// A preview's change that was taken back is no change: after it, a change
// of another property leaves the first one's text as the file has it.
TEST(SvgPatch, APreviewTakenBackLeavesItsPropertiesAsWritten) {
  FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <path id="a" d="M 0 0 L 5 0 L 5 5 Z" fill="red" stroke="#000" stroke-width="0.50"/>
</svg>)svg");
  Art* path = ArtById(*run.document, "a");
  ASSERT_NE(path, nullptr);
  PathStyle style = path->style();
  style.strokeWidth = 9;
  style.fill = Rgb(0, 1, 0);
  ASSERT_EQ(run.editor->setStyle(*path, style), kNoError);
  run.journal.undo(*run.document);
  style = path->style();
  style.stroke = Rgb(0, 0, 1);
  ASSERT_EQ(run.editor->setStyle(*path, style), kNoError);
  const std::string written = WriteSvg(*run.document);
  EXPECT_NE(written.find(R"(<path id="a" d="M 0 0 L 5 0 L 5 5 Z" fill="red" stroke-width="0.50" style="stroke:#0000ff"/>)"),
            std::string::npos)
      << written;
}

// Where no style sheet reaches a changed path, the writer takes what the run
// changed from the model and what the element had from a few of its
// attributes, without reading the element again; where a sheet is, it reads
// the element again and compares. Both must write the same.
TEST(SvgPatch, AChangedPathIsWrittenTheSameWithOrWithoutASheetToConsult) {
  const std::string head = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg";
  const std::string body = R"svg(
  <g fill="rgba(0,0,255,0.25)" stroke="#00f" color="#0f0" transform="rotate(90 50 50)">
    <path id="a" d="M 0 0 L 5 0 L 5 5 Z"/>
    <path id="b" d="M 0 0 L 5 0 L 5 5 Z" style="fill:#ff000080;stroke:currentColor" stroke-width="0.50"/>
    <path id="c" d="M 0 0 L 5 0 L 5 5 Z" fill="transparent" style="stroke:inherit" transform="translate(3 4) scale(2)"/>
    <rect id="d" x="1" y="1" width="3" height="2" fill="hsla(120, 50%, 50%, 0.5)" style="stroke-width:2;fill : #ABCDEF"/>
    <path id="e" d="M 1 1 L 2 2" fill="inherit" stroke="none" transform="translate(1&#32;2)"/>
    <circle id="f" cx="5" cy="5" r="2" fill="#abc" style="stroke:rgb(10%,20%,30%);fill:#123;stroke-opacity:0.5"/>
    <ellipse id="g" cx="5" cy="5" rx="2" ry="1" style="fill:&#35;102030" stroke="#fff"/>
  </g>
</svg>)svg";
  auto runOn = [&](const std::string& text) {
    FilterRun run = Read(text);
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) {
      Art* art = ArtById(*run.document, id);
      EXPECT_NE(art, nullptr) << id;
      if (!art) continue;
      PathStyle style = art->style();
      style.fillPaint = 1;
      style.fill = Rgb(0.2f, 0.4f, 0.6f);
      if (*id == 'b' || *id == 'e') style.strokeWidth = 3;
      if (*id == 'c' || *id == 'f') style.stroke = Grey(0.5f);
      if (*id == 'g') style.strokePaint = 0;
      EXPECT_EQ(run.editor->setStyle(*art, style), kNoError) << id;
      if (*id == 'c' || *id == 'd' || *id == 'e') {
        RealMatrix move{1, 0, 0, 1, 2, 3};
        EXPECT_EQ(run.editor->transform(*art, move, 1, false), kNoError) << id;
      }
    }
    return WriteSvg(*run.document);
  };
  const std::string sheet = "<style>.unused { fill: red }</style>";
  const std::string plain = runOn(head + body);
  std::string consulted = runOn(head + sheet + body);
  const size_t at = consulted.find(sheet);
  ASSERT_NE(at, std::string::npos) << consulted;
  consulted.erase(at, sheet.size());
  EXPECT_EQ(plain, consulted);
  // The alpha the file gave each colour is kept.
  EXPECT_NE(plain.find(R"(<path id="a" d="M 0 0 L 5 0 L 5 5 Z" style="fill:rgba(51,102,153,0.25))"), std::string::npos)
      << plain;
}

TEST(SvgPatch, ValuesSpeltWithReferencesAreReadAndRewrittenThroughTheTree) {
  // Entities and character references in paint that groups hand down, in
  // style attributes and in a layer's display: decoded wherever they are
  // read, by the reader and again by the writer, which resolves the changed
  // paths under the same groups.
  const std::string file = R"svg(<!DOCTYPE svg [ <!ENTITY half "rgba(0,0,255,0.5)"> <!ENTITY green "#00ff00"> ]>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="100pt" height="100pt" viewBox="0 0 100 100">
  <g id="hidden" inkscape:groupmode="layer" style="display:&#110;one"><path id="h" d="M 0 0 L 1 1"/></g>
  <g id="shown" inkscape:groupmode="layer" inkscape:label="A &amp; B">
    <g fill="&half;" style="stroke:&green;;stroke-width:&#50;">
      <g transform="translate(1 1)"><path id="a" d="M 0 0 L 1 1"/></g>
      <path id="b" d="M 0 0 L 1 1" style="stroke:inh&#101;rit;fill:r&#101;d"/>
      <path id="c" d="M 0 0 L 1 1" fill="inherit" stroke="#000"/>
    </g>
  </g>
</svg>)svg";
  FilterRun run = Read(file);
  Document& d = *run.document;
  ASSERT_EQ(d.layers.size(), 2u);
  EXPECT_FALSE(d.layers[0]->visible);
  EXPECT_TRUE(d.layers[1]->visible);
  EXPECT_EQ(d.layers[1]->title, "A & B");
  struct Expected {
    const char* id;
    Colour fill, stroke;
  };
  const Expected expected[] = {{"a", Rgb(0, 0, 1), Rgb(0, 1, 0)}, {"b", Rgb(1, 0, 0), Rgb(0, 1, 0)},
                               {"c", Rgb(0, 0, 1), Rgb(0, 0, 0)}};
  for (const Expected& e : expected) {
    Art* art = ArtById(d, e.id);
    ASSERT_NE(art, nullptr) << e.id;
    EXPECT_EQ(ColourDifference(art->style().fill, e.fill), "") << e.id;
    EXPECT_EQ(ColourDifference(art->style().stroke, e.stroke), "") << e.id;
    EXPECT_TRUE(art->style().fillPaint && art->style().strokePaint) << e.id;
    EXPECT_EQ(art->style().strokeWidth, 2.0f) << e.id;
  }
  Art* a = ArtById(d, "a");
  PathStyle wider = a->style();
  wider.strokeWidth = 3;
  ASSERT_EQ(run.editor->setStyle(*a, wider), kNoError);
  Art* c = ArtById(d, "c");
  PathStyle red = c->style();
  red.fill = Rgb(1, 0, 0);
  ASSERT_EQ(run.editor->setStyle(*c, red), kNoError);
  std::string written = WriteSvg(d);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str())) << written;
  // The alpha c had from its group's entity stays with its new colour.
  EXPECT_STREQ(ById(xml, "c").attribute("style").value(), "fill:rgba(255,0,0,0.5)") << written;
  EXPECT_STREQ(ById(xml, "a").attribute("style").value(), "stroke-width:3") << written;
  EXPECT_NE(written.find("fill=\"&half;\" style=\"stroke:&green;;stroke-width:&#50;\""), std::string::npos) << written;
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  EXPECT_EQ(StyleDifference(ArtById(*again.document, "a")->style(), wider), "");
  EXPECT_EQ(ColourDifference(ArtById(*again.document, "c")->style().fill, Rgb(1, 0, 0)), "");
  EXPECT_EQ(ColourDifference(ArtById(*again.document, "c")->style().stroke, Rgb(0, 0, 0)), "");
  EXPECT_EQ(StyleDifference(ArtById(*again.document, "b")->style(), ArtById(d, "b")->style()), "");
}

TEST(SvgPatch, LayerTitlesAreNeverInventedAndSelectionIsNoEdit) {
  FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" viewBox="0 0 10 10">
  <g inkscape:groupmode="layer" inkscape:label="Layer 1"><path id="a" d="M 0 0 L 1 1"/></g>
  <path id="b" d="M 2 2 L 3 3"/>
</svg>)svg");
  ASSERT_EQ(run.document->layers.size(), 2u);
  EXPECT_EQ(run.document->layers[1]->title, "");
  Art* b = ArtById(*run.document, "b");
  ASSERT_EQ(run.editor->setSelected(*b, false), kNoError);
  Art* made = nullptr;
  ASSERT_EQ(run.editor->newPath({Corner(1, 1)}, false, &made), kNoError);
  std::string written = WriteSvg(*run.document);
  // The new path joins the loose art at the top, in no new layer.
  EXPECT_NE(written.find("<path id=\"b\" d=\"M 2 2 L 3 3\"/><path d="), std::string::npos) << written;
  EXPECT_EQ(written.find("Layer 2"), std::string::npos);
  size_t first = written.find("Layer 1");
  EXPECT_EQ(written.find("Layer 1", first + 1), std::string::npos);
}

// A file parsed in place lets the writer tell a value's quotes from the
// text around it; one parsed from a copy is looked at value by value. Both
// must write every element the run touched (the root, a group, a changed
// path) with the same quotes: double ones unless the value holds a double
// quote itself.
TEST(SvgPatch, QuotesOfWrittenElementsAreTheSameWhereverTheTreeWasParsed) {
  struct Case {
    const char* attribute;  // as the file has it
    const char* written;    // as it must be written
  };
  const Case cases[] = {
      {R"(t='say "hi"')", R"(t='say "hi"')"},
      {R"(t='"')", R"(t='"')"},
      {R"(t='plain')", R"(t="plain")"},
      {R"(t='')", R"(t="")"},
      {R"(t="")", R"(t="")"},
      {R"(t="it's")", R"(t="it's")"},
      {R"(t='&quot;x&quot;')", R"(t="&quot;x&quot;")"},
      {R"(t = 'a "b" c' )", R"(t='a "b" c')"},
  };
  for (const Case& c : cases) {
    const std::string file = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" )") +
                             c.attribute + ">\n<g id=\"g\" " + c.attribute +
                             ">\n  <path id=\"a\" d=\"M 0 0 L 5 0 L 5 5 Z\" " + c.attribute +
                             " fill=\"#ff0000\"/>\n</g>\n</svg>\n";
    auto write = [&](host::ReadResult read) {
      EXPECT_TRUE(read) << c.attribute << ": " << read.error.message;
      if (!read) return std::string();
      Journal journal;
      journal.begin();
      Editor editor(*read.document, &journal);
      Art* path = ArtById(*read.document, "a");
      EXPECT_NE(path, nullptr);
      if (!path) return std::string();
      PathStyle style = path->style();
      style.fill = Rgb(0, 0, 1);
      EXPECT_EQ(editor.setStyle(*path, style), kNoError);
      return WriteSvg(*read.document);
    };
    const std::string copied = write(ReadSvg(file));
    const std::string inPlace = write(host::ReadOwnedSvg(std::string(file)));
    EXPECT_EQ(inPlace, copied) << c.attribute;
    const std::string written = c.written;
    EXPECT_NE(copied.find(R"(viewBox="0 0 10 10" )" + written + ">"), std::string::npos) << copied;
    EXPECT_NE(copied.find(R"(<g id="g" )" + written + ">"), std::string::npos) << copied;
    EXPECT_NE(copied.find(R"(d="M 0 0 L 5 0 L 5 5 Z" )" + written + R"( style="fill:#0000ff"/>)"), std::string::npos)
        << copied;
  }
}

// Neighbouring paths mostly share their user space, and the writer reuses
// it from one to the next: each changed path's lengths must still go out in
// its own user units, whether its neighbour's transform is the same, other,
// or the same in another group.
TEST(SvgPatch, EachChangedPathsLengthsAreInItsOwnUserUnits) {
  FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10pt" height="10pt" viewBox="0 0 10 10">
  <path id="a" d="M 0 0 L 1 1"/>
  <path id="b" d="M 0 0 L 1 1" transform="scale(2)"/>
  <path id="c" d="M 0 0 L 1 1"/>
  <path id="d" d="M 0 0 L 1 1" transform="scale(2)"/>
  <path id="e" d="M 0 0 L 1 1" transform="scale(2)"/>
  <g transform="scale(4)"><path id="f" d="M 0 0 L 1 1"/></g>
  <g transform="scale(4)"><path id="g" d="M 0 0 L 1 1"/></g>
  <path id="h" d="M 0 0 L 1 1" transform="scale(0.5)"/>
</svg>)svg");
  const struct {
    const char* id;
    const char* width;
  } expected[] = {{"a", "8"}, {"b", "4"}, {"c", "8"}, {"d", "4"}, {"e", "4"}, {"f", "2"}, {"g", "2"}, {"h", "16"}};
  for (const auto& path : expected) {
    Art* art = ArtById(*run.document, path.id);
    ASSERT_NE(art, nullptr) << path.id;
    PathStyle style = art->style();
    style.strokeWidth = 8;
    ASSERT_EQ(run.editor->setStyle(*art, style), kNoError);
  }
  const std::string written = WriteSvg(*run.document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(written.c_str())) << written;
  for (const auto& path : expected)
    EXPECT_EQ(std::string(ById(xml, path.id).attribute("style").value()), std::string("stroke-width:") + path.width)
        << path.id << "\n" << written;
}

// Text the run sets is escaped the one way whatever it holds: plain text as
// it is, markup, white space and characters XML forbids as the general
// escaping gives them, so that the file reads back to the same title.
// A changed path loses exactly the attributes the change replaces, spelt
// with the prefix the file binds: names that look like them (same length,
// same last letter), attributes of another namespace under the writer's
// usual prefix, quotes and references in what stays are kept as written.
TEST(SvgPatch, AChangedPathLosesOnlyWhatTheChangeReplaces) {
  const char* const file = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:cv="urn:corvane" xmlns:corvane="http://example.com/other" viewBox="0 0 10 10">
  <path id="a" d="M 0 0 L 5 0 L 5 5 Z" tall="1" strike='say "hi"' fill="#ff0000" stroke="#00ff00" cv:stroke-overprint="true" corvane:stroke-overprint="theirs" style="font-family:'A&amp;B';fill:#ff0000"/>
</svg>)svg";
  FilterRun run = Read(file);
  Art* path = ArtById(*run.document, "a");
  ASSERT_NE(path, nullptr);
  PathStyle style = path->style();
  ASSERT_NE(style.strokeOverprint, 0);
  style.fill = Rgb(0, 0, 1);
  style.stroke = Rgb(1, 1, 1);
  style.strokeOverprint = 0;
  ASSERT_EQ(run.editor->setStyle(*path, style), kNoError);
  const std::string written = WriteSvg(*run.document);
  const std::string expected =
      R"(<path id="a" d="M 0 0 L 5 0 L 5 5 Z" tall="1" strike='say "hi"' corvane:stroke-overprint="theirs" )"
      R"(style="font-family:'A&amp;B';fill:#0000ff;stroke:#ffffff"/>)";
  EXPECT_NE(written.find(expected), std::string::npos) << written;
  auto again = ReadSvg(written);
  ASSERT_TRUE(again) << again.error.message;
  EXPECT_EQ(StyleDifference(ArtById(*again.document, "a")->style(), style), "") << written;
}

// The parser lets an attribute repeat; a change that replaces it removes
// every copy, not only the first.
TEST(SvgPatch, ARepeatedAttributeIsReplacedWhole) {
  FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <path id="a" d="M 0 0 L 5 0 L 5 5 Z" fill="#ff0000" fill="#00ff00" stroke="#000"/>
</svg>)svg");
  Art* path = ArtById(*run.document, "a");
  ASSERT_NE(path, nullptr);
  PathStyle style = path->style();
  style.fill = Rgb(0, 0, 1);
  ASSERT_EQ(run.editor->setStyle(*path, style), kNoError);
  const std::string written = WriteSvg(*run.document);
  EXPECT_NE(written.find(R"(<path id="a" d="M 0 0 L 5 0 L 5 5 Z" stroke="#000" style="fill:#0000ff"/>)"),
            std::string::npos)
      << written;
}

TEST(SvgPatch, TextTheRunSetsIsEscaped) {
  const char* const titles[] = {"plain title",  "a & b",        "<g>",          "say \"hi\"", "it's",
                                "tab\there",   "two\nlines",  "cr\rhere",    "caf\xC3\xA9", "bell \x07 rings",
                                "bad \xFF byte", "&amp; kept", "emoji \xF0\x9F\x8E\xA8", ""};
  for (const char* title : titles) {
    FilterRun run = Read(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" viewBox="0 0 10 10">
  <g inkscape:groupmode="layer" inkscape:label="Layer 1"><path id="a" d="M 0 0 L 1 1"/></g>
</svg>)svg");
    ASSERT_EQ(run.editor->setLayerTitle(*run.document->layers[0], title), kNoError);
    std::string written = WriteSvg(*run.document);
    std::string escaped;
    host::io::AppendEscaped(escaped, host::io::XmlSafe(title), true);
    EXPECT_NE(written.find("inkscape:label=\"" + escaped + "\""), std::string::npos) << title << "\n" << written;
    auto again = ReadSvg(written);
    ASSERT_TRUE(again) << title << ": " << again.error.message;
    EXPECT_EQ(again.document->layers[0]->title, host::io::XmlSafe(title)) << title;
  }
}

}  // namespace
}  // namespace corvane::testing
