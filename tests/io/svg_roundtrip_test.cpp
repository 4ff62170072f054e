/*
 * Checks that writing a document as SVG and reading it back keeps it intact. The cases cover rich
 * documents, path edge cases, the exact written text, out-of-range values, content from other
 * drawing programs, ids, selection by id, refused input and warnings. Most tests build a Document
 * with the io_support.h helpers, write it with WriteSvg, read it with ReadSvg and compare with
 * DocumentDifference, which returns an empty string when nothing differs. Writing the read
 * document again and comparing the text shows that a second round trip changes nothing.
 */
#include "io_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane::testing {
namespace {

using host::ReadSvg;
using host::SvgReadOptions;
using host::WriteSvg;

// Reads in binary mode so the bytes, line endings included, reach ReadSvg unchanged. A file that
// cannot be opened yields an empty string, which ReadSvg refuses with "No document element found",
// so the test fails rather than passing on nothing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SvgRoundTrip, WritingAndReadingGivesTheSameModel) {
  auto original = MakeRichDocument();
  std::string text = WriteSvg(*original);
  auto read = ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message << "\n" << text;
  EXPECT_EQ(DocumentDifference(*original, *read.document, {false}), "") << text;
  // The read document must write out to exactly the first text, so no value drifts between the
  // first and second pass.
  EXPECT_EQ(WriteSvg(*read.document), text);
}

TEST(SvgRoundTrip, PathGeometryEdgeCases) {
  // Each path alone, so that a failure names the case.
  struct Case {
    const char* name;
    std::vector<PathSegment> segments;
    bool closed;
  };
  // The cases cover flags that disagree with the control points, closing by a curve and by
  // repeating the first anchor, and one- and two-anchor paths. The last case holds the float
  // extremes: 1.4e-45f is the smallest positive subnormal, 3e38f is near the largest finite float,
  // and -0.0f keeps its sign.
  const Case cases[] = {
      {"open line", {Corner(1, 2), Corner(3, 4)}, false},
      {"smooth flags that disagree with straight controls", {Smooth(1, 2, 0, 0), Smooth(3, 4, 1, 1)}, false},
      {"corner flag on collinear controls", {Corner(0, 0), [] { auto s = Smooth(5, 5, 1, 0); s.corner = 1; return s; }()}, false},
      {"open ends with controls", {Smooth(0, 0, 2, 3), Smooth(10, 0, -1, 4)}, false},
      {"closed by a curve", {Corner(0, 0), Smooth(10, 0, 0, 5)}, true},
      {"closed, first anchor repeated last", {Corner(0, 0), Corner(10, 0), Corner(0, 0)}, true},
      {"closed by a curve, first anchor repeated", {Smooth(0, 0, 1, 1), Corner(10, 0), Smooth(0, 0, 2, 2)}, true},
      {"single anchor, closed", {Corner(7, 7)}, true},
      {"single anchor looping", {Smooth(7, 7, 3, 0)}, true},
      {"two identical anchors, closed", {Corner(7, 7), Corner(7, 7)}, true},
      {"tiny and huge values", {Corner(1e-30f, -1e-30f), Corner(3e38f, -3e38f), Corner(-0.0f, 1.4e-45f)}, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh 100 x 100 document with one current layer, so no path or state from
    // an earlier case can hide a difference.
    Document document(100, 100);
    Layer* layer = document.createLayer();
    document.layers.push_back(layer);
    document.current = layer;
    AddPath(document, layer, nullptr, c.segments, c.closed);
    std::string text = WriteSvg(document);
    auto read = ReadSvg(text);
    // ASSERT ends the loop at the first refused case, and the message names that case.
    ASSERT_TRUE(read) << c.name << ": " << read.error.message;
    EXPECT_EQ(DocumentDifference(document, *read.document, {false}), "") << c.name << "\n" << text;
  }
}

TEST(SvgRoundTrip, WrittenFormIsTidyAndPlain) {
  Document document(200, 100);
  Layer* layer = document.createLayer();
  layer->title = "Art";
  document.layers.push_back(layer);
  document.current = layer;
  // The written d flips y against the page height of 100: (10,20) becomes 10,80 and (30.5,40)
  // becomes 30.5,60.
  Art* path = AddPath(document, layer, nullptr, {Corner(10, 20), Corner(30.5f, 40)}, false);
  path->editStyle()->fillPaint = 1;
  // The fallback hex is derived from the exact colour by rounding half up: cyan 0.1 gives 0.9 x
  // 255 = 229.5, which is e6; magenta 0.3 gives 178.5, which is b3; yellow 0.7 gives 76.5, which
  // is 4d. The result is #e6b34d.
  path->editStyle()->fill = Cmyk(0.1f, 0.3f, 0.7f, 0);
  // A grey of 0.25 writes as 0.75 x 255 = 191.25, which rounds to bf, giving #bfbfbf. The exact
  // 0.25 goes into the style's icc-color.
  path->editStyle()->stroke = Grey(0.25f);
  path->editStyle()->strokeWidth = 0.25f;
  // The expected text shows a fixed attribute order, sizes in pt beside the viewBox, one profile
  // declaration per colour kind, and corvane:current on the layer that the document marks as
  // current.
  EXPECT_EQ(WriteSvg(document),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
            "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" xmlns:corvane=\"urn:corvane\" "
            "width=\"200pt\" height=\"100pt\" viewBox=\"0 0 200 100\">\n"
            // Exact colours name declared profiles.
            "  <defs id=\"corvane-colour-profiles\"><color-profile name=\"corvane-grey\" local=\"corvane-grey\"/>"
            "<color-profile name=\"corvane-rgb\" local=\"corvane-rgb\"/>"
            "<color-profile name=\"corvane-cmyk\" local=\"corvane-cmyk\"/></defs>\n"
            "  <g inkscape:groupmode=\"layer\" inkscape:label=\"Art\" corvane:current=\"true\">\n"
            "    <path d=\"M 10,80 L 30.5,60\" fill=\"#e6b34d\" stroke=\"#bfbfbf\" stroke-width=\"0.25\" "
            "style=\"fill:#e6b34d icc-color(corvane-cmyk, 0.1, 0.3, 0.7, 0);"
            "stroke:#bfbfbf icc-color(corvane-grey, 0.25)\"/>\n"
            "  </g>\n"
            "</svg>\n");
}

TEST(SvgRoundTrip, OutOfRangeValuesKeepExactValuesBesideClampedFallbacks) {
  Document document(100, 100);
  Layer* layer = document.createLayer();
  document.layers.push_back(layer);
  Art* path = AddPath(document, layer, nullptr, {Corner(0, 0)}, false);
  path->editStyle()->fillPaint = 1;
  // The fallback is clamped channel by channel: 1.5 becomes ff, -0.25 becomes 00, and 0.5 gives
  // 127.5, which rounds to 80. The icc-color keeps 1.5, -0.25 and 0.5 as they are.
  path->editStyle()->fill = Rgb(1.5f, -0.25f, 0.5f);
  // A negative width falls back to 0 in stroke-width, and the exact -2.5 goes into
  // corvane:stroke-width.
  path->editStyle()->strokeWidth = -2.5f;
  std::string text = WriteSvg(document);
  EXPECT_NE(text.find("fill=\"#ff0080\""), std::string::npos) << text;
  EXPECT_NE(text.find("style=\"fill:#ff0080 icc-color(corvane-rgb, 1.5, -0.25, 0.5);"), std::string::npos) << text;
  EXPECT_NE(text.find("stroke-width=\"0\" corvane:stroke-width=\"-2.5\""), std::string::npos) << text;
  // A drawing program that changes the width drops the exact value's claim.
  std::string edited = text;
  // The count 16 is the length of stroke-width="0". find matches the plain attribute, because the
  // corvane one holds -2.5 and never contains that text.
  edited.replace(edited.find("stroke-width=\"0\""), 16, "stroke-width=\"3\"");
  auto read = ReadSvg(edited);
  ASSERT_TRUE(read);
  // The exact -2.5 is not read back, since the fallback no longer matches it, and the edited 3
  // wins.
  EXPECT_EQ(read.document->layers[0]->art[0]->style().strokeWidth, 3.0f);
}

TEST(SvgCarried, UnknownContentSurvivesReadingAndWriting) {
  std::string source = ReadText(CORVANE_TEST_DATA "/io_drawing_program.svg");
  auto first = ReadSvg(source);
  ASSERT_TRUE(first) << first.error.message;
  const Document& d = *first.document;
  // Top-level elements that draw nothing went to the prologue, in order.
  ASSERT_EQ(d.svgPrologue.size(), 3u);
  // rfind with position 0 equals 0 only when the string starts with the prefix, so each check
  // tests only the start of the element's text.
  EXPECT_EQ(d.svgPrologue[0].rfind("<sodipodi:namedview", 0), 0u);
  EXPECT_EQ(d.svgPrologue[1].rfind("<defs", 0), 0u);
  EXPECT_EQ(d.svgPrologue[2].rfind("<metadata", 0), 0u);
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(d.svgRootAttributes, (Attributes{{"version", "1.1"},
                                             {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
                                             {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                                             {"sodipodi:docname", "drawing.svg"}}));
  ASSERT_EQ(d.layers.size(), 1u);
  const Layer& layer = *d.layers[0];
  // The layer's style is kept verbatim as an extra attribute rather than being applied to the
  // layer.
  EXPECT_EQ(layer.extraAttributes, (Attributes{{"style", "opacity:0.9"}}));
  ASSERT_EQ(layer.art.size(), 3u);
  const Art& path = *layer.art[0];
  EXPECT_EQ(path.id(), "path1");
  EXPECT_EQ(host::ExtraAttributesOf(d, path),
            (Attributes{{"inkscape:connector-curvature", "0"}, {"style", "opacity:0.5;marker-end:url(#m)"}}));
  // Foreign art keeps its place: its lost ancestors' transform and paint are now its own.
  const Art& group = *layer.art[1];
  ASSERT_EQ(group.members().size(), 2u);
  EXPECT_EQ(group.members()[1]->type, ArtType::Foreign);
  // The foreign text comes back as its own markup, with the transform and fill of its lost
  // ancestors written onto the element itself.
  EXPECT_EQ(group.members()[1]->xml(),
            "<text x=\"5\" y=\"6\" style=\"font-size:12px\" transform=\"matrix(0.75 0 0 0.75 7.5 15)\" "
            "fill=\"#ff0000\">Hello <tspan>world</tspan></text>");
  EXPECT_NEAR(group.members()[0]->segments[0].p.h, 7.5, 1e-6);  // the path moved with the group (210 px = 157.5 pt)
  EXPECT_EQ(layer.art[2]->type, ArtType::Foreign);
  EXPECT_EQ(layer.art[2]->xml(),
            "<image xlink:href=\"data:,\" width=\"1\" height=\"1\" transform=\"matrix(0.75 0 0 0.75 0 0)\" "
            "fill=\"#ff0000\"/>");
  EXPECT_EQ(ColourDifference(path.style().fill, Rgb(1, 0, 0)), "");  // from the root
  EXPECT_EQ(ColourDifference(path.style().stroke, Rgb(0, 0, 0)), "");

  std::string written = WriteSvg(d);
  auto second = ReadSvg(written);
  ASSERT_TRUE(second) << second.error.message << "\n" << written;
  // After the carried content has been through one write, a second read and write must reproduce
  // both the document and the text.
  EXPECT_EQ(DocumentDifference(d, *second.document), "") << written;
  EXPECT_EQ(WriteSvg(*second.document), written);
}

// Read ids are taken from the file's text as the parser left it; ids spelt
// with references are decoded copies. Either way they stay with the art and
// go out in both forms; a new id replaces a read one.
TEST(SvgRoundTrip, IdsReadFromTheFileStayWithTheirArt) {
  // b&#49; is a character reference, and ReadSvg must decode it to the id b1.
  std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
    <g id="group"><path id="plain" d="M 0 0 L 1 1"/><path id="b&#49;" d="M 0 0 L 2 2"/></g>
    <path id="last" d="M 0 0 L 3 3"/></svg>)";
  for (bool inPlace : {true, false}) {
    // Both ways of reading are checked: ReadOwnedSvg takes its own copy of the text, and ReadSvg
    // reads from the caller's string. The ids must match either way.
    auto read = inPlace ? host::ReadOwnedSvg(std::string(text)) : ReadSvg(text);
    ASSERT_TRUE(read) << read.error.message;
    std::vector<std::string> ids;
    // Walk lists the group before its members and the top-level path last, so back() is "last".
    for (Art* art : host::Walk(*read.document)) ids.emplace_back(art->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"group", "plain", "b1", "last"})) << inPlace;
    Art* last = host::Walk(*read.document).back();
    last->setId("renamed");
    // The JSON must hold the decoded id "b1" and the replacing id "renamed", and reading it back
    // must keep the same order.
    const std::string json = host::WriteJson(*read.document);
    EXPECT_NE(json.find("\"b1\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"renamed\""), std::string::npos) << json;
    auto again = host::ReadJson(json);
    ASSERT_TRUE(again) << again.error.message;
    ids.clear();
    for (Art* art : host::Walk(*again.document)) ids.emplace_back(art->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"group", "plain", "b1", "renamed"})) << inPlace;
  }
}

TEST(SvgSelect, IdsChooseTheSelection) {
  const std::string text = R"(<svg viewBox="0 0 10 10" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape">
    <g inkscape:groupmode="layer" id="L1">
      <path id="a" d="M 0 0"/>
      <g id="grp"><path id="b" d="M 0 0"/><path d="M 0 0 L 1 1 M 2 2 L 3 3"/><text id="t">x</text></g>
    </g>
    <g inkscape:groupmode="layer" id="L2" sodipodi:insensitive="true" xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd">
      <path id="c" d="M 0 0"/>
    </g>
  </svg>)";
  // Builds one character per art, 1 for selected, in pre-order over the first layer and then the
  // second. The result can be compared with the case strings.
  auto selectedIn = [](const Document& d) {
    std::string names;
    ForEachArt(d.layers[0]->art, [&](Art& art) { names += art.selected ? "1" : "0"; });
    ForEachArt(d.layers[1]->art, [&](Art& art) { names += art.selected ? "1" : "0"; });
    return names;
  };
  // Pre-order: a, grp, b, compound, member, member, t | c
  struct Case {
    std::optional<std::vector<std::string>> ids;
    const char* selected;
  };
  // Without ids, everything in L1 except the text is selected, and the insensitive L2 stays
  // unselected. An empty list selects nothing. A group's or a layer's id selects everything under
  // it, and naming c or L2 selects c despite the lock. The text t is never selected.
  const Case cases[] = {
      {std::nullopt, "1111110" "0"},
      {std::vector<std::string>{}, "0000000" "0"},
      {std::vector<std::string>{"a"}, "1000000" "0"},
      {std::vector<std::string>{"grp"}, "0111110" "0"},
      {std::vector<std::string>{"b", "c"}, "0010000" "1"},
      {std::vector<std::string>{"L2"}, "0000000" "1"},
  };
  for (const Case& c : cases) {
    auto read = ReadSvg(text, SvgReadOptions{c.ids});
    ASSERT_TRUE(read) << read.error.message;
    EXPECT_EQ(selectedIn(*read.document), c.selected);
  }
  // One unknown id fails the whole read, and the message names that id.
  auto missing = ReadSvg(text, SvgReadOptions{std::vector<std::string>{"a", "x"}});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error.message, "no element with id 'x'");
  // Naming the text element directly is refused rather than ignored.
  EXPECT_FALSE(ReadSvg(text, SvgReadOptions{std::vector<std::string>{"t"}}));
}

TEST(SvgBroken, OnlyTextThatIsNotWellFormedXmlOrNotSvgIsRefused) {
  struct Case {
    std::string text;
    std::string message;
    int line, column;
  };
  const Case cases[] = {
      {"<svg viewBox=\"0 0 1 1\">\n<g>\n</svg>", "not well-formed XML: Start-end tags mismatch", 3, 3},
      {"", "not well-formed XML: No document element found", 1, 1},
      {"<html/>", "html: the root element is <html>, not <svg>", 1, 1},
      // Characters XML forbids, raw or as references: the parser lets them by.
      {"<svg viewBox=\"0 0 1 1\">\n<title>a&#1;b</title></svg>",
       "not well-formed XML: the character reference &#1; names a character XML does not allow", 2, 9},
      {"<svg viewBox=\"0 0 1 1\">\n<path id=\"&#x0;\"/></svg>",
       "not well-formed XML: the character reference &#x0; names a character XML does not allow", 2, 11},
      {std::string("<svg viewBox=\"0 0 1 1\">\n<title>a\x01</title></svg>"),
       "not well-formed XML: the character U+0001 is not allowed in XML", 2, 9},
      {"<svg viewBox=\"0 0 1 1\"><title>\xEF\xBF\xBF</title></svg>",
       "not well-formed XML: the character U+FFFF is not allowed in XML", 1, 31},
      {"<svg viewBox=\"0 0 1 1\"><title>\xC3</title></svg>", "not well-formed XML: invalid UTF-8", 1, 31},
  };
  for (const Case& c : cases) {
    auto read = ReadSvg(c.text);
    ASSERT_FALSE(read) << c.message;
    EXPECT_EQ(read.error.message, c.message);
    EXPECT_EQ(read.error.line, c.line) << c.message;
    EXPECT_EQ(read.error.column, c.column) << c.message;
  }
  // In comments and character data, a reference is only text.
  EXPECT_TRUE(ReadSvg("<svg viewBox=\"0 0 1 1\"><!-- &#1; --><title><![CDATA[&#1;]]></title></svg>"));
}

TEST(SvgBroken, WhatCannotBeReadIsCarriedWithAWarningSayingWhatAndWhere) {
  struct Case {
    std::string text;
    std::string warning;
    int line;
  };
  // Adds kMaxSegments L commands after the M, which makes kMaxSegments + 1 segments, one past the
  // limit.
  std::string longPath = "M 0 0";
  for (int i = 0; i < kMaxSegments; ++i) longPath += " L 1 1";
  // Each case must read, produce exactly one warning, and keep the unreadable part as text. In the
  // last case, 3e38 scaled by 10 is 3e39, which is above the float maximum of about 3.4e38.
  const Case cases[] = {
      {"<svg>\n<path d=\"M 0 0\"/></svg>", "svg: no viewBox and no width and height: the page is 300 x 150 px", 1},
      {"<svg viewBox=\"0 0 0 10\" width=\"10\" height=\"10\"/>",
       "svg: viewBox: expected four numbers with a width and height above 0; ignored", 1},
      {"<svg viewBox=\"0 0 1 1\">\n\n<rect width=\"wide\" height=\"1\"/></svg>",
       "rect: width: expected a length, not 'wide'; carried through unchanged", 3},
      {"<svg viewBox=\"0 0 1 1\">\n<path stroke-linecap=\"pointy\" d=\"M 0 0\"/></svg>",
       "path: stroke-linecap: unknown value 'pointy'; carried through unchanged", 2},
      {"<svg viewBox=\"0 0 1 1\">\n<path stroke-dasharray=\"1 1 1 1 1 1 1\" d=\"M 0 0\"/></svg>",
       "path: stroke-dasharray: more than 6 values; carried through unchanged", 2},
      {"<svg viewBox=\"0 0 1 1\">\n<path d=\"" + longPath + "\"/></svg>",
       "path: a subpath has more than 32767 segments; carried through unchanged", 2},
      {"<svg viewBox=\"0 0 1 1\"><path d=\"M 0 0 L 3e38 0\" transform=\"scale(10)\"/></svg>",
       "path: a coordinate is outside the single-precision range; carried through unchanged", 1},
  };
  for (const Case& c : cases) {
    auto read = ReadSvg(c.text);
    ASSERT_TRUE(read) << c.warning << ": " << read.error.message;
    ASSERT_EQ(read.warnings.size(), 1u) << c.warning;
    EXPECT_EQ(read.warnings[0].message, c.warning);
    EXPECT_EQ(read.warnings[0].line, c.line) << c.warning;
    // Carried means written back as it was.
    auto again = ReadSvg(WriteSvg(*read.document));
    ASSERT_TRUE(again) << c.warning;
    // The text written after a second read must match the first write, so what was carried does
    // not change on further passes.
    EXPECT_EQ(WriteSvg(*again.document), WriteSvg(*read.document)) << c.warning;
  }
  std::string longest = "M 0 0";
  // Here the loop starts at 1, which makes the M plus kMaxSegments - 1 L commands exactly
  // kMaxSegments segments, the largest allowed, so no warning is given.
  for (int i = 1; i < kMaxSegments; ++i) longest += " L 1 1";
  auto read = ReadSvg("<svg viewBox=\"0 0 1 1\"><path d=\"" + longest + "\"/></svg>");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SvgRoundTrip, TheLongestClosedPathReadsBackAsWritten) {
  // 32767 anchors of curves, closed by a curve: written as M, 32767 C and Z,
  // whose last C the reader must merge into the first anchor, not refuse.
  std::vector<PathSegment> segments;
  // The anchors lie on a grid 500 wide. The last one, i = 32766, sits at (266, 65), well inside
  // the 600 x 600 page.
  for (int i = 0; i < kMaxSegments; ++i) segments.push_back(Smooth(static_cast<float>(i % 500), static_cast<float>(i / 500), 1, 1));
  Document document(600, 600);
  Layer* layer = document.addLayer("Long");
  document.current = layer;
  AddPath(document, layer, nullptr, segments, true);
  std::string text = WriteSvg(document);
  auto read = ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message;
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(DocumentDifference(document, *read.document, {false}), "");
  // And from the JSON form.
  auto json = host::ReadJson(host::WriteJson(document));
  ASSERT_TRUE(json) << json.error.message;
  auto fromJson = ReadSvg(WriteSvg(*json.document));
  ASSERT_TRUE(fromJson) << fromJson.error.message;
  EXPECT_EQ(DocumentDifference(document, *fromJson.document, {false}), "");
}

}  // namespace
}  // namespace corvane::testing
