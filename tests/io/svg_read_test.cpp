/*
 * Tests for the SVG reader, each of which feeds markup through ReadSvg and inspects the Document
 * it returns: its layers, their art, each path's segments (anchor plus in and out handles) and
 * each path's style. Most cases go through ReadBody, which wraps the body in a fixed 100 x 100
 * point page so that expected coordinates follow directly from the SVG ones. OnlyArt and
 * ExpectSegments do the shared checking. They cover path data, arcs, shapes, transforms, paint,
 * colours, layers and page sizing. Markup that cannot be interpreted is expected to read
 * successfully as Foreign art with one warning, not to fail the read.
 */
#include "io_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace corvane::testing {
namespace {

using host::ReadSvg;

// A 100 x 100 point page (so document y = 100 - svg y) holding `body`.
host::ReadResult ReadBody(const std::string& body, const std::string& rootAttributes = "") {
  // Because viewBox and page size match, one user unit is one point and only y flips: svg (10, 20)
  // lands at document (10, 80).
  return ReadSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" height="100pt" viewBox="0 0 100 100")" +
                 rootAttributes + ">" + body +
                 "</svg>");
}

// Checks that the read gave exactly one layer holding one art item, then returns that item. It
// uses EXPECT, not ASSERT, so a wrong count still reports and indexes the first item.
const Art& OnlyArt(const host::ReadResult& read) {
  EXPECT_EQ(read.document->layers.size(), 1u);
  EXPECT_EQ(read.document->layers[0]->art.size(), 1u);
  return *read.document->layers[0]->art[0];
}

// One expected anchor in document coordinates: the point, then the in handle (arriving) and the
// out handle (leaving).
struct Anchor {
  float x, y, inX, inY, outX, outY;
};

// A straight corner: both handles sit on the anchor itself.
Anchor Line(float x, float y) { return Anchor{x, y, x, y, x, y}; }

// Anchor points must match bit for bit through SameBits, while handles, which come from arithmetic
// such as quadratic raising or reflection, may differ by 1e-4. The size check is ASSERT so the
// loop never indexes past either vector.
void ExpectSegments(const Art& path, const std::vector<Anchor>& anchors, const std::string& label) {
  ASSERT_EQ(path.segments.size(), anchors.size()) << label;
  for (size_t i = 0; i < anchors.size(); ++i) {
    const PathSegment& s = path.segments[i];
    const Anchor& a = anchors[i];
    EXPECT_TRUE(SameBits(s.p, RealPoint{a.x, a.y})) << label << " [" << i << "].p " << s.p.h << "," << s.p.v;
    EXPECT_NEAR(s.in.h, a.inX, 1e-4) << label << " [" << i << "].in";
    EXPECT_NEAR(s.in.v, a.inY, 1e-4) << label << " [" << i << "].in";
    EXPECT_NEAR(s.out.h, a.outX, 1e-4) << label << " [" << i << "].out";
    EXPECT_NEAR(s.out.v, a.outY, 1e-4) << label << " [" << i << "].out";
  }
}

TEST(SvgReadPathData, CommandsGiveSegmentsInDocumentCoordinates) {
  struct Case {
    const char* d;
    bool closed;
    std::vector<Anchor> anchors;
  };
  // "M10-20L.5.5" packs numbers with no separators: the minus sign and the second dot each start a
  // new number, giving (10, -20) and (0.5, 0.5), so y becomes 120 and 99.5. Relative and absolute
  // cubics must give identical segments when the start is (0, 0).
  const Case cases[] = {
      {"M 10 20 L 30 40", false, {Line(10, 80), Line(30, 60)}},
      {"m 10 20 l 5 5 h 10 v -5 z", true, {Line(10, 80), Line(15, 75), Line(25, 75), Line(25, 80)}},
      {"M10-20L.5.5", false, {Line(10, 120), Line(0.5f, 99.5f)}},
      {"M 1e1,2E1 H 30 V 40", false, {Line(10, 80), Line(30, 80), Line(30, 60)}},
      {"M 0 0 C 10 0 20 10 20 20", false, {{0, 100, 0, 100, 10, 100}, {20, 80, 20, 90, 20, 80}}},
      {"M 0 0 c 10 0 20 10 20 20", false, {{0, 100, 0, 100, 10, 100}, {20, 80, 20, 90, 20, 80}}},
      // Quadratic raised to a cubic: controls two thirds of the way to (30, 0).
      {"M 0 0 Q 30 0 30 30", false, {{0, 100, 0, 100, 20, 100}, {30, 70, 30, 90, 30, 70}}},
      // S reflects the previous second control about the current point.
      {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
       false,
       {{0, 100, 0, 100, 0, 90}, {10, 100, 10, 90, 10, 110}, {20, 100, 20, 110, 20, 100}}},
      // A last segment back on the start point is the closing segment.
      {"M 0 0 L 10 0 L 10 10 L 0 0 Z", true, {Line(0, 100), Line(10, 100), Line(10, 90)}},
      {"M 0 0 L 10 0 C 10 10 5 10 0 0 Z", true, {{0, 100, 5, 90, 0, 100}, {10, 100, 10, 100, 10, 90}}},
      {"M 5 5", false, {Line(5, 95)}},
  };
  // Each d string is wrapped in a lone path element, so OnlyArt must find exactly one Path.
  for (const Case& c : cases) {
    auto read = ReadBody(std::string("<path d=\"") + c.d + "\"/>");
    ASSERT_TRUE(read) << c.d << ": " << read.error.message;
    const Art& path = OnlyArt(read);
    ASSERT_EQ(path.type, ArtType::Path) << c.d;
    EXPECT_EQ(path.closed, c.closed) << c.d;
    ExpectSegments(path, c.anchors, c.d);
  }
}

// S and T reflect the last control point only after a command of their own
// family (C or S, Q or T); after any other command, a close included, their
// first control is the current point. Each path must read exactly as the
// one that spells its controls out.
TEST(SvgReadPathData, SmoothCurvesReflectOnlyTheirOwnFamily) {
  // Each smooth form pairs with a spelt form built by hand. For example, S after C 0 10 10 10 10 0
  // mirrors (10, 10) about (10, 0) to get (10, -10). After Z the current point is the subpath
  // start (0, 0), and after M it is the new start (50, 50).
  const std::pair<const char*, const char*> cases[] = {
      {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0"},
      {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0 s 10 10 10 0",
       "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0 C 20 10 30 10 30 0"},
      {"M 0 0 Q 5 10 10 0 S 20 -10 20 0", "M 0 0 Q 5 10 10 0 C 10 0 20 -10 20 0"},
      {"M 0 0 C 0 10 10 10 10 0 T 20 0", "M 0 0 C 0 10 10 10 10 0 Q 10 0 20 0"},
      {"M 0 0 Q 5 10 10 0 T 20 0 t 10 0", "M 0 0 Q 5 10 10 0 Q 15 -10 20 0 Q 25 10 30 0"},
      {"M 0 0 L 10 0 S 20 10 20 0", "M 0 0 L 10 0 C 10 0 20 10 20 0"},
      {"M 0 0 C 0 10 10 10 10 0 H 20 S 30 10 30 0", "M 0 0 C 0 10 10 10 10 0 H 20 C 20 0 30 10 30 0"},
      {"M 0 0 Q 5 10 10 0 V 20 T 10 30", "M 0 0 Q 5 10 10 0 V 20 Q 10 20 10 30"},
      {"M 0 0 C 0 10 10 10 10 0 A 5 5 0 0 1 20 0 S 30 10 30 0",
       "M 0 0 C 0 10 10 10 10 0 A 5 5 0 0 1 20 0 C 20 0 30 10 30 0"},
      {"M 0 0 C 0 10 10 10 10 0 Z S 5 5 10 10", "M 0 0 C 0 10 10 10 10 0 Z C 0 0 5 5 10 10"},
      {"M 0 0 Q 5 10 10 0 M 50 50 T 60 50", "M 0 0 Q 5 10 10 0 M 50 50 Q 50 50 60 50"},
  };
  // A path with an M in the middle of its data reads as a Compound, so the lambda concatenates the
  // members' segments in order. That lets both sides of the last case be compared flat.
  auto segmentsOf = [](const host::ReadResult& read) {
    std::vector<PathSegment> segments;
    const Art& art = *read.document->layers.at(0)->art.at(0);
    if (art.type == ArtType::Path) return art.segments;
    for (const Art* member : art.members()) segments.insert(segments.end(), member->segments.begin(), member->segments.end());
    return segments;
  };
  // Exact bit comparison: the smooth form must go through the same arithmetic as the spelt one,
  // not merely come close to it.
  for (const auto& [smooth, spelt] : cases) {
    auto a = ReadBody(std::string("<path d=\"") + smooth + "\"/>");
    auto b = ReadBody(std::string("<path d=\"") + spelt + "\"/>");
    ASSERT_TRUE(a && b) << smooth;
    auto got = segmentsOf(a), expected = segmentsOf(b);
    ASSERT_EQ(got.size(), expected.size()) << smooth;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(SameBits(got[i].p, expected[i].p)) << smooth << " [" << i << "].p";
      EXPECT_TRUE(SameBits(got[i].in, expected[i].in)) << smooth << " [" << i << "].in";
      EXPECT_TRUE(SameBits(got[i].out, expected[i].out)) << smooth << " [" << i << "].out";
    }
  }
}

// The data gives three subpaths: "M 0 0 L 10 0 Z" is closed, "L 5 5" restarts at (0, 0) after the
// Z, and "M 50 50 L 60 60" is the third. The fill rule set on the element must reach the compound
// and each member, and each member's parent must point back to the compound.
TEST(SvgReadPathData, SeveralSubpathsMakeACompoundPath) {
  // After Z, a drawing command starts the next subpath at the closed one's start.
  auto read = ReadBody(R"(<path d="M 0 0 L 10 0 Z L 5 5 M 50 50 L 60 60" fill-rule="evenodd"/>)");
  ASSERT_TRUE(read) << read.error.message;
  const Art& compound = OnlyArt(read);
  ASSERT_EQ(compound.type, ArtType::Compound);
  ASSERT_EQ(compound.members().size(), 3u);
  ExpectSegments(*compound.members()[0], {Line(0, 100), Line(10, 100)}, "first");
  EXPECT_TRUE(compound.members()[0]->closed);
  ExpectSegments(*compound.members()[1], {Line(0, 100), Line(5, 95)}, "second");
  EXPECT_FALSE(compound.members()[1]->closed);
  ExpectSegments(*compound.members()[2], {Line(50, 50), Line(60, 40)}, "third");
  for (const Art* member : compound.members()) {
    EXPECT_EQ(member->parent, &compound);
    EXPECT_EQ(member->style().evenOdd, 1);
  }
  EXPECT_EQ(compound.style().evenOdd, 1);
}

// The reader builds one path after another in the same room: nothing of a
// path (its subpaths, segments, closing) may show in the next one.
TEST(SvgReadPathData, EachPathOfAFileIsReadOnItsOwn) {
  struct Case {
    const char* d;
    size_t subpaths;  // 1: a path, else a compound path
    bool closed;      // of the path or of every member
    size_t segments;  // of the path or of each member
  };
  // The cases alternate between large and small paths, so any subpath, segment or closed flag left
  // over from the previous path would change a count. A closing L back to the start is dropped, so
  // the closed square has 4 segments and not 5. Five C commands after M give 6.
  const Case cases[] = {
      {"M 0 0 L 1 0 L 1 1 Z M 5 5 L 6 5 L 6 6 Z M 9 9 L 8 8 L 7 7 Z", 3, true, 3},
      {"M 0 0 L 10 0", 1, false, 2},
      {"M 0 0 L 1 0 M 2 2 L 3 3", 2, false, 2},
      {"M 0 0 L 1 0 L 1 1 L 0 1 L 0 0 Z", 1, true, 4},
      {"M 0 0 L 5 5", 1, false, 2},
      {"M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6 C 7 7 8 8 9 9 C 1 2 3 4 5 6 C 6 5 4 3 2 1", 1, false, 6},
      {"M 0 0 L 1 1", 1, false, 2},
  };
  // All seven paths go into one file, so they are read one after another by the same reader.
  std::string body;
  for (const Case& c : cases) body += std::string("<path d=\"") + c.d + "\"/>";
  auto read = ReadBody(body);
  ASSERT_TRUE(read) << read.error.message;
  const auto& art = read.document->layers.at(0)->art;
  // One art item per path element, in document order, all on a single implicit layer.
  ASSERT_EQ(art.size(), std::size(cases));
  for (size_t i = 0; i < art.size(); ++i) {
    const Case& c = cases[i];
    std::vector<const Art*> paths;
    if (c.subpaths == 1) {
      EXPECT_EQ(art[i]->type, ArtType::Path) << c.d;
      paths.push_back(art[i]);
    } else {
      EXPECT_EQ(art[i]->type, ArtType::Compound) << c.d;
      for (const Art* member : art[i]->members()) paths.push_back(member);
    }
    ASSERT_EQ(paths.size(), c.subpaths) << c.d;
    for (const Art* path : paths) {
      EXPECT_EQ(path->closed, c.closed) << c.d;
      EXPECT_EQ(path->segments.size(), c.segments) << c.d;
    }
  }
}

// The chord from (0, 50) to (100, 50) with sweep 1 passes through svg (50, 0), so the arc splits
// at the document top (50, 100) into two quarter cubics with three anchors.
TEST(SvgReadPathData, ArcsBecomeQuarterTurnCubics) {
  // Upper half of the circle of radius 50 about the page centre.
  auto read = ReadBody(R"(<path d="M 0 50 A 50 50 0 0 1 100 50"/>)");
  ASSERT_TRUE(read) << read.error.message;
  const Art& path = OnlyArt(read);
  ASSERT_EQ(path.segments.size(), 3u);
  // 0.5522847 is the usual cubic handle length for a unit quarter circle, about 27.61 for radius
  // 50.
  const float k = 50 * 0.5522847f;
  ExpectSegments(path, {{0, 50, 0, 50, 0, 50 + k}, {50, 100, 50 - k, 100, 50 + k, 100}, {100, 50, 100, 50 + k, 100, 50}},
                 "arc");
  EXPECT_EQ(path.segments[1].corner, 0);  // a smooth top
  // Relative arcs and radii too small to reach the end point (scaled up).
  auto small = ReadBody(R"(<path d="M 0 50 a 1 1 0 0 0 100 0"/>)");
  ASSERT_TRUE(small) << small.error.message;
  const Art& lower = OnlyArt(small);
  ASSERT_EQ(lower.segments.size(), 3u);
  EXPECT_NEAR(lower.segments[1].p.h, 50, 1e-4);
  EXPECT_NEAR(lower.segments[1].p.v, 0, 1e-4);
}

TEST(SvgReadPathData, BadPathDataIsCarriedWithAWarningAtItsPlace) {
  struct Case {
    const char* d;
    const char* message;
  };
  // Positions are 0-based character offsets into d. "M 10" runs out at offset 4, X sits at offset
  // 8, and the arc's large-arc flag 2 sits at offset 14. 1e999 overflows a float and is reported
  // as not a number at its own offset 8.
  const Case cases[] = {
      {"L 10 10", "path data must begin with a move-to (M or m) at position 0"},
      {"M 10", "expected a number at position 4"},
      {"M 10 10 X 5", "unknown command 'X' at position 8"},
      {"M 0 0 A 1 1 0 2 0 5 5", "expected an arc flag (0 or 1) at position 14"},
      {"M 0 0 L 1e999 0", "expected a number at position 8"},
  };
  for (const Case& c : cases) {
    auto read = ReadSvg(std::string("<svg viewBox=\"0 0 10 10\">\n\n  <path id=\"p\" d=\"") + c.d + "\"/>\n</svg>");
    ASSERT_TRUE(read) << c.d;
    ASSERT_EQ(read.warnings.size(), 1u) << c.d;
    // The warning names the element by its id, then the attribute, then the parser's message. The
    // path is kept as Foreign art instead of being dropped.
    EXPECT_EQ(read.warnings[0].message, std::string("path 'p': d: ") + c.message + "; carried through unchanged");
    EXPECT_EQ(read.warnings[0].line, 3) << c.d;
    EXPECT_EQ(read.warnings[0].column, 3) << c.d;
    EXPECT_EQ(OnlyArt(read).type, ArtType::Foreign) << c.d;
  }
}

TEST(SvgReadGeometry, TransformsOfPathsAndGroupsApplyInOrder) {
  struct Case {
    const char* group;
    const char* path;
    float x, y;  // where svg (10, 0) lands, in document coordinates
    float width;
  };
  // The path's transform applies first, then the group's. In the first case scale(2) sends (10, 0)
  // to (20, 0) and translate gives (30, 20), which is document (30, 80). The stroke width follows
  // the square root of the determinant's size: 3 for scale(3 1) gives sqrt 3, and 1 for any skew
  // or rotation.
  const Case cases[] = {
      {"translate(10,20)", "scale(2)", 30, 80, 2},
      {"", "translate(5)", 15, 100, 1},
      {"rotate(90 50 50)", "", 100, 90, 1},
      {"matrix(1 0 0 1 5 5)", "skewX(45)", 15, 95, 1},
      {"scale(3 1)", "", 30, 100, std::sqrt(3.0f)},
      {"skewY(45)", "", 10, 90, 1},
  };
  for (const Case& c : cases) {
    // The group holds one stroked path, so OnlyArt returns the group and members()[0] is the path.
    auto read = ReadBody(std::string("<g transform=\"") + c.group + "\"><path transform=\"" + c.path +
                         "\" d=\"M 10 0 L 10 10\" stroke=\"red\"/></g>");
    ASSERT_TRUE(read) << c.group << " " << read.error.message;
    const Art& path = *OnlyArt(read).members().at(0);
    EXPECT_NEAR(path.segments[0].p.h, c.x, 1e-4) << c.group << " " << c.path;
    EXPECT_NEAR(path.segments[0].p.v, c.y, 1e-4) << c.group << " " << c.path;
    EXPECT_NEAR(path.style().strokeWidth, c.width, 1e-5) << c.group << " " << c.path;
    // The transform was applied, not kept.
    EXPECT_TRUE(host::ExtraAttributesOf(*read.document, OnlyArt(read)).empty());
  }
  // An unknown transform function makes the whole group Foreign, with one warning whose message
  // starts from the element name g.
  auto bad = ReadBody(R"svg(<g transform="spin(3)"><path d="M 0 0"/></g>)svg");
  ASSERT_TRUE(bad);
  ASSERT_EQ(bad.warnings.size(), 1u);
  EXPECT_NE(bad.warnings[0].message.find("g: transform: bad transform 'spin'"), std::string::npos)
      << bad.warnings[0].message;
  EXPECT_EQ(OnlyArt(bad).type, ArtType::Foreign);
}

TEST(SvgReadGeometry, ShapesBecomePaths) {
  struct Case {
    std::string element;
    bool closed;
    std::vector<float> anchors;  // x, y pairs in document coordinates
  };
  // Expected anchors are document points. The rounded rect gives eight anchors, two per corner,
  // each 5 from the corner along its edge (rx alone, so both radii are 5). The circle starts at
  // (cx + r, cy).
  const Case cases[] = {
      {R"(<rect x="10" y="10" width="20" height="30"/>)", true, {10, 90, 30, 90, 30, 60, 10, 60}},
      {R"(<circle cx="50" cy="50" r="10"/>)", true, {60, 50, 50, 40, 40, 50, 50, 60}},
      {R"(<ellipse cx="50" cy="50" rx="20" ry="10"/>)", true, {70, 50, 50, 40, 30, 50, 50, 60}},
      {R"(<line x1="1" y1="2" x2="3" y2="4"/>)", false, {1, 98, 3, 96}},
      {R"(<polyline points="0,0 10,0 10,10"/>)", false, {0, 100, 10, 100, 10, 90}},
      {R"(<polygon points="0 0, 10 0, 10 10"/>)", true, {0, 100, 10, 100, 10, 90}},
      {R"(<rect x="0" y="0" width="20" height="20" rx="5"/>)",
       true,
       {5, 100, 15, 100, 20, 95, 20, 85, 15, 80, 5, 80, 0, 85, 0, 95}},
  };
  for (const Case& c : cases) {
    auto read = ReadBody(c.element);
    ASSERT_TRUE(read) << c.element << ": " << read.error.message;
    const Art& path = OnlyArt(read);
    ASSERT_EQ(path.type, ArtType::Path);
    EXPECT_EQ(path.closed, c.closed) << c.element;
    // Anchors come as x, y pairs, so their count is twice the number of segments.
    ASSERT_EQ(path.segments.size() * 2, c.anchors.size()) << c.element;
    for (size_t i = 0; i < path.segments.size(); ++i) {
      EXPECT_NEAR(path.segments[i].p.h, c.anchors[2 * i], 1e-4) << c.element << " " << i;
      EXPECT_NEAR(path.segments[i].p.v, c.anchors[2 * i + 1], 1e-4) << c.element << " " << i;
    }
  }
  auto circle = ReadBody(R"(<circle cx="50" cy="50" r="10"/>)");
  // A circle's anchors must all be smooth (corner 0), like the top of an arc.
  for (const auto& segment : OnlyArt(circle).segments) EXPECT_EQ(segment.corner, 0);
  // A negative width, an odd number of coordinates and a non-numeric radius each give one warning
  // and Foreign art.
  for (const char* bad : {R"(<rect width="-1" height="5"/>)", R"(<polygon points="1 2 3"/>)", R"(<circle r="big"/>)"}) {
    auto carried = ReadBody(bad);
    ASSERT_TRUE(carried) << bad;
    EXPECT_EQ(carried.warnings.size(), 1u) << bad;
    EXPECT_EQ(OnlyArt(carried).type, ArtType::Foreign) << bad;
  }
}

TEST(SvgReadPaint, PropertiesAreInheritedAndStyleOutranksAttributes) {
  // The group sets fill, stroke, width and, through style, the cap. The second path's style values
  // must beat both its own stroke-width attribute of 9 and the inherited 3. The inner group adds
  // dashes, join and miter limit, and "inherit" must take the outer red fill.
  auto read = ReadBody(R"(<g fill="red" stroke="#00f" stroke-width="3" style="stroke-linecap:round">
      <path d="M 0 0"/>
      <path d="M 0 0" style="fill:none; stroke-width: 2px" stroke-width="9"/>
      <g stroke-dasharray="1, 2 3" stroke-dashoffset="0.5" stroke-linejoin="bevel" stroke-miterlimit="7">
        <path d="M 0 0" fill="inherit" stroke="inherit" fill-rule="evenodd"/>
      </g>
    </g>)");
  ASSERT_TRUE(read) << read.error.message;
  const Art& group = OnlyArt(read);
  ASSERT_EQ(group.members().size(), 3u);
  const PathStyle first = group.members()[0]->style();
  EXPECT_EQ(first.fillPaint, 1);
  EXPECT_EQ(ColourDifference(first.fill, Rgb(1, 0, 0)), "");
  EXPECT_EQ(first.strokePaint, 1);
  EXPECT_EQ(ColourDifference(first.stroke, Rgb(0, 0, 1)), "");
  EXPECT_EQ(first.strokeWidth, 3.0f);
  EXPECT_EQ(first.cap, 1);
  const PathStyle second = group.members()[1]->style();
  EXPECT_EQ(second.fillPaint, 0);
  EXPECT_EQ(second.strokeWidth, 2.0f);
  const PathStyle third = group.members()[2]->members()[0]->style();
  EXPECT_EQ(ColourDifference(third.fill, Rgb(1, 0, 0)), "");
  // "1, 2 3" mixes comma and space separators and must still give three dashes.
  EXPECT_EQ(third.dashCount, 3);
  EXPECT_EQ(third.dashes[2], 3.0f);
  EXPECT_EQ(third.dashOffset, 0.5f);
  EXPECT_EQ(third.join, 2);
  EXPECT_EQ(third.miterLimit, 7.0f);
  EXPECT_EQ(third.evenOdd, 1);
  // Paint properties set on a group end up in its paths' styles, so the group keeps nothing as
  // extra attributes.
  EXPECT_TRUE(host::ExtraAttributesOf(*read.document, group).empty());  // paint went down to the paths
}

// A value with a character reference reads as the value it spells, in
// every attribute the reader interprets, and whether or not the file has
// other references: the reader looks for them only in files that have any.
TEST(SvgReadPaint, ReferencesInValuesReadAsTheValuesTheySpell) {
  // The two sides of each pair differ only in that the left spells part of a value with a numeric
  // character reference. Cases reach fill, style, stroke-width, transform and d.
  const std::pair<const char*, const char*> cases[] = {
      {R"(fill="&#35;ff0000")", R"(fill="#ff0000")"},
      {R"(style="stroke:&#35;00f;stroke-width:&#50;")", R"(style="stroke:#00f;stroke-width:2")"},
      {R"(stroke="blue" stroke-width="1&#46;5")", R"(stroke="blue" stroke-width="1.5")"},
      {R"x(transform="translate(&#49;0 0)" fill="red")x", R"x(transform="translate(10 0)" fill="red")x"},
      {R"(d="M 0 0 L 1&#48; 0" fill="red")", R"(d="M 0 0 L 10 0" fill="red")"},
  };
  // A path of its own data unless the case gives the data.
  auto pathWith = [](const std::string& attributes) {
    // rfind with position 0 tests for a prefix: only attributes that begin with d= supply their
    // own data.
    return "<path " + attributes + (attributes.rfind("d=", 0) == 0 ? "" : R"( d="M 0 0 L 10 0")") + "/>";
  };
  for (const auto& [referenced, plain] : cases) {
    auto a = ReadBody(pathWith(referenced));
    auto b = ReadBody(pathWith(plain));
    ASSERT_TRUE(a && b) << referenced;
    const Art& x = OnlyArt(a);
    const Art& y = OnlyArt(b);
    const PathStyle xs = x.style(), ys = y.style();
    // The whole style is compared byte for byte, so every field read from the referenced value
    // must match the plain reading.
    EXPECT_EQ(std::memcmp(&xs, &ys, sizeof(PathStyle)), 0) << referenced;
    ASSERT_EQ(x.segments.size(), y.segments.size()) << referenced;
    for (size_t i = 0; i < x.segments.size(); ++i)
      EXPECT_TRUE(SameBits(x.segments[i].p, y.segments[i].p)) << referenced << " [" << i << "]";
  }
  // The plain file differs from the one with a reference only there: the
  // reference really is read.
  auto red = ReadBody(R"(<path d="M 0 0" fill="&#35;ff0000"/>)");
  ASSERT_TRUE(red);
  EXPECT_EQ(ColourDifference(OnlyArt(red).style().fill, Rgb(1, 0, 0)), "");
}

// With no paint attributes at all, the style must come out with these values.
TEST(SvgReadPaint, DefaultsAreABlackFillAndNoStroke) {
  auto read = ReadBody(R"(<path d="M 0 0"/>)");
  ASSERT_TRUE(read);
  const PathStyle style = OnlyArt(read).style();
  EXPECT_EQ(style.fillPaint, 1);
  EXPECT_EQ(ColourDifference(style.fill, Rgb(0, 0, 0)), "");
  EXPECT_EQ(style.strokePaint, 0);
  EXPECT_EQ(style.strokeWidth, 1.0f);
  EXPECT_EQ(style.miterLimit, 4.0f);
  EXPECT_EQ(style.cap, 0);
  EXPECT_EQ(style.join, 0);
  EXPECT_EQ(style.dashCount, 0);
}

TEST(SvgReadPaint, ColourValues) {
  struct Case {
    const char* value;
    Colour expected;
  };
  // Alpha in any form (#f008, eight hex digits, rgba, the slash form, hsla) is read and then
  // dropped. Percentages round to the nearest byte, so 50% and hsl lightness 25% both give
  // 128/255. An icc-color with four values on a cmyk-named profile gives CMYK, one value on a
  // grey-named profile gives Grey, and three values on another profile give RGB. Two values fall
  // back to the sRGB colour before it.
  const Case cases[] = {
      {"#fff", Rgb(1, 1, 1)},
      {"#336699", Rgb(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f)},
      {"rgb(255, 0, 0)", Rgb(1, 0, 0)},
      {"rgb(100%,50%,0%)", Rgb(1, 128 / 255.0f, 0)},
      {"Navy", Rgb(0, 0, 128 / 255.0f)},
      {"currentColor", Rgb(0, 0, 0)},
      {"#e6b31a icc-color(corvane-cmyk, 0.1, 0.3, 0.7, 0)", Cmyk(0.1f, 0.3f, 0.7f, 0)},
      {"#bfbfbf icc-color(corvane-grey, 0.25)", Grey(0.25f)},
      {"#000 icc-color(some-profile, 0.2 0.4 0.6)", Rgb(0.2f, 0.4f, 0.6f)},
      {"#102030 icc-color(two, 0.2, 0.4)", Rgb(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f)},
      // Every CSS form.
      {"seagreen", Rgb(0x2e / 255.0f, 0x8b / 255.0f, 0x57 / 255.0f)},
      {"DarkRed", Rgb(0x8b / 255.0f, 0, 0)},
      {"lightgray", Rgb(0xd3 / 255.0f, 0xd3 / 255.0f, 0xd3 / 255.0f)},
      {"rebeccapurple", Rgb(0x66 / 255.0f, 0x33 / 255.0f, 0x99 / 255.0f)},
      {"transparent", Rgb(0, 0, 0)},
      {"#f008", Rgb(1, 0, 0)},
      {"#33669980", Rgb(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f)},
      {"rgba(0, 0, 255, 0.5)", Rgb(0, 0, 1)},
      {"rgb(0 255 0 / 50%)", Rgb(0, 1, 0)},
      {"hsl(120, 100%, 25%)", Rgb(0, 128 / 255.0f, 0)},
      {"hsla(240deg, 100%, 50%, 0.3)", Rgb(0, 0, 1)},
      {"HSL(0,0%,100%)", Rgb(1, 1, 1)},
  };
  for (const Case& c : cases) {
    auto read = ReadBody(std::string("<path d=\"M 0 0\" fill=\"") + c.value + "\"/>");
    ASSERT_TRUE(read) << c.value << ": " << read.error.message;
    EXPECT_EQ(OnlyArt(read).style().fillPaint, 1) << c.value;
    EXPECT_EQ(ColourDifference(OnlyArt(read).style().fill, c.expected), "") << c.value;
  }
  // none turns fill or stroke paint off instead of producing a colour.
  auto none = ReadBody(R"(<path d="M 0 0" fill="none" stroke="none"/>)");
  EXPECT_EQ(OnlyArt(none).style().fillPaint, 0);
  EXPECT_EQ(OnlyArt(none).style().strokePaint, 0);
  // An unknown name, a short hex form, too few rgb arguments and a bad icc-color number each give
  // exactly one warning prefixed "path: fill: ", since the element has no id, and make the path
  // Foreign.
  for (const char* bad : {"blurple", "#12", "rgb(1,2)", "#fff icc-color(x, 0.1, oops)"}) {
    auto read = ReadBody(std::string("<path d=\"M 0 0\" fill=\"") + bad + "\"/>");
    ASSERT_TRUE(read) << bad;
    ASSERT_EQ(read.warnings.size(), 1u) << bad;
    EXPECT_EQ(read.warnings[0].message.rfind("path: fill: ", 0), 0u) << read.warnings[0].message;
    EXPECT_EQ(OnlyArt(read).type, ArtType::Foreign) << bad;
  }
}

TEST(SvgReadLayers, InkscapeMarksGiveLayers) {
  // With no viewBox, the width and height in points become the page size directly.
  auto read = ReadSvg(R"(<svg xmlns="http://www.w3.org/2000/svg"
      xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
      xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" width="200pt" height="100pt">
    <path d="M 0 0"/>
    <g inkscape:groupmode="layer" inkscape:label="Back" id="back" style="display:none;opacity:0.5">
      <path d="M 1 1"/>
    </g>
    <path d="M 2 2"/>
    <rect width="1" height="1"/>
    <g inkscape:groupmode="layer" inkscape:label="Front" sodipodi:insensitive="true">
      <g inkscape:groupmode="layer" inkscape:label="Sub"><path d="M 3 3"/></g>
    </g>
  </svg>)");
  ASSERT_TRUE(read) << read.error.message;
  const Document& d = *read.document;
  EXPECT_EQ(d.width, 200.0f);
  EXPECT_EQ(d.height, 100.0f);
  ASSERT_EQ(d.layers.size(), 4u);
  // Art outside layers stays there: implicit layers without titles.
  const char* titles[] = {"", "Back", "", "Front"};
  const size_t counts[] = {1, 1, 2, 1};
  const bool implicit[] = {true, false, true, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.layers[i]->title, titles[i]);
    EXPECT_EQ(d.layers[i]->implicit, implicit[i]) << i;
    EXPECT_EQ(d.layers[i]->art.size(), counts[i]) << titles[i];
    // Each art item must point back to the layer that holds it.
    for (const Art* art : d.layers[i]->art) EXPECT_EQ(art->layer, d.layers[i]);
  }
  EXPECT_FALSE(d.layers[1]->visible);
  EXPECT_EQ(d.layers[1]->id, "back");
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // display:none becomes the layer's visible flag and is removed from its style, so only the
  // opacity declaration stays as an extra attribute.
  EXPECT_EQ(d.layers[1]->extraAttributes, (Attributes{{"style", "opacity:0.5"}}));
  EXPECT_TRUE(d.layers[3]->locked);
  EXPECT_TRUE(d.layers[3]->visible);
  // A layer group nested inside a layer does not become a layer of its own.
  EXPECT_EQ(d.layers[3]->art[0]->type, ArtType::Group);  // a nested layer is a group
  EXPECT_EQ(d.current, d.layers[3]);                   // none marked: the top-most
  // Paths on visible, unlocked layers are selected; others not.
  EXPECT_TRUE(d.layers[0]->art[0]->selected);
  EXPECT_FALSE(d.layers[1]->art[0]->selected);
  EXPECT_TRUE(d.layers[2]->art[1]->selected);
  EXPECT_FALSE(d.layers[3]->art[0]->members()[0]->selected);
}

TEST(SvgReadLayers, CurrentMarkAndPageFromViewBox) {
  // The layer carrying the current="true" mark becomes the document's current layer, even though a
  // later layer sits above it.
  auto read = ReadSvg(R"(<svg xmlns:corvane="urn:corvane" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
      width="300pt" height="400pt" viewBox="10 20 300 400">
    <g inkscape:groupmode="layer" corvane:current="true"><path d="M 10 20 L 310 420"/></g>
    <g inkscape:groupmode="layer"/>
  </svg>)");
  ASSERT_TRUE(read) << read.error.message;
  const Document& d = *read.document;
  EXPECT_EQ(d.width, 300.0f);
  EXPECT_EQ(d.height, 400.0f);
  EXPECT_EQ(d.current, d.layers[0]);
  // The viewBox origin is the page's top-left corner.
  ExpectSegments(*d.layers[0]->art[0], {Line(0, 400), Line(300, 0)}, "viewBox origin");
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST(SvgReadPage, UnitsViewBoxAndAspectGivePointsOfTheDrawing) {
  // Where user point (10, 10) lands, and the page, in points.
  struct Case {
    std::string root;
    float width, height, x, y;
  };
  // Units with no name are px, at 0.75 pt each (96 px and 72 pt to the inch), so 100 becomes 75. A
  // missing or percentage size falls back to the viewBox size in px, giving 40 x 20, or 30 x 15
  // pt. With one side given, the other keeps the viewBox proportions. With "slice", scale 2 covers
  // the 100 pt height with 200, centring it at an offset of -50, so svg y 10 becomes 20 - 50 =
  // -30, which is document y 130.
  const Case cases[] = {
      {R"(width="100" height="50")", 75, 37.5f, 7.5f, 30},             // px, no viewBox
      {R"(width="2in" height="1in" viewBox="0 0 200 100")", 144, 72, 7.2f, 64.8f},
      {R"(width="20mm" height="10mm" viewBox="0 0 20 10")", 20 * 72 / 25.4f, 10 * 72 / 25.4f, 10 * 72 / 25.4f, 0},
      {R"(width="10pc" height="5pc" viewBox="0 0 120 60")", 120, 60, 10, 50},
      {R"(width="100%" height="100%" viewBox="0 0 40 20")", 30, 15, 7.5f, 7.5f},
      {R"(viewBox="0 0 40 20")", 30, 15, 7.5f, 7.5f},
      {R"(height="30pt" viewBox="0 0 40 20")", 60, 30, 15, 15},        // width keeps the proportions
      // A square viewBox in a wide page: centred, or at the left edge.
      {R"(width="200pt" height="100pt" viewBox="0 0 100 100")", 200, 100, 60, 90},
      {R"(width="200pt" height="100pt" viewBox="0 0 100 100" preserveAspectRatio="xMinYMin")", 200, 100, 10, 90},
      {R"(width="200pt" height="100pt" viewBox="0 0 100 100" preserveAspectRatio="none")", 200, 100, 20, 90},
      {R"(width="200pt" height="100pt" viewBox="0 0 100 100" preserveAspectRatio="xMidYMid slice")", 200, 100, 20,
       130},
  };
  for (const Case& c : cases) {
    auto read = ReadSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" " + c.root + "><path d=\"M 10 10\"/></svg>");
    ASSERT_TRUE(read) << c.root << ": " << read.error.message;
    EXPECT_NEAR(read.document->width, c.width, 1e-3) << c.root;
    EXPECT_NEAR(read.document->height, c.height, 1e-3) << c.root;
    const PathSegment& s = read.document->layers[0]->art[0]->segments[0];
    EXPECT_NEAR(s.p.h, c.x, 1e-3) << c.root;
    EXPECT_NEAR(s.p.v, c.y, 1e-3) << c.root;
  }
}

TEST(SvgReadPage, LengthsTakeCssUnits) {
  auto read = ReadBody(R"(<rect width="1in" height="10%" rx="2mm" stroke-width="1pt" stroke="red"/>
                          <circle r="1em" stroke-width="5%"/>)");
  ASSERT_TRUE(read) << read.error.message;
  ASSERT_TRUE(read.warnings.empty()) << read.warnings[0].message;
  const Art& rect = *read.document->layers[0]->art[0];
  // Anchors 2 and 7 of the rounded rect lie on its right and left edges, so their x difference is
  // the width. CSS units resolve with 1 px as one user unit, so 1 in is 96 and 1 pt of stroke is
  // 4/3.
  EXPECT_NEAR(rect.segments[2].p.h - rect.segments[7].p.h, 96 - 0, 1e-3);  // 1 in = 96 user units here
  EXPECT_NEAR(rect.style().strokeWidth, 4 / 3.0f, 1e-4);
  const Art& circle = *read.document->layers[0]->art[1];
  // 1 em is taken as 16 px. A percentage stroke width is taken from the viewport's normalised
  // diagonal, which is 100 for a 100 x 100 viewport, so 5% gives 5.
  EXPECT_NEAR(circle.segments[0].p.h, 16, 1e-3);  // 1em = 16 px
  EXPECT_NEAR(circle.style().strokeWidth, 5, 1e-3);  // 5% of a 100 x 100 viewport
}

}  // namespace
}  // namespace corvane::testing
