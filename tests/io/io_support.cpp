/*
 * Implements the comparison and the builders declared in io_support.h. The comparison walks two
 * documents in step: DocumentDifference goes over the layers, ListDifference over each list of
 * art, and ArtDifference over each item, going down into members, with SegmentsDifference,
 * StyleDifference and ColourDifference checking the leaves. Each level returns a path-like
 * description of the first mismatch, for example "layers[0].art[5].members[1].style.fill colour:
 * ...", or "" when nothing differs. Floats are compared by their bits, so -0 against 0, or two
 * NaNs with different bits, count as differences. MakeRichDocument builds its layers through
 * AddPaths and AddContainers, and MakeJsonOnlyDocument then edits that result by index, so both
 * depend on the order in which art is appended.
 */
#include "io_support.h"

#include "host/io/colour_data.h"

#include <cmath>
#include <limits>

namespace corvane::testing {
namespace {

// std::to_string prints six decimals, so 1e-10 and 2e-10 both show as "0.000000"; a message can
// print the same text for two values whose bits differ.
std::string Text(float value) { return std::to_string(value); }

std::string PointText(const RealPoint& p) { return "(" + Text(p.h) + ", " + Text(p.v) + ")"; }

// The two documents the compared art belongs to.
struct Documents {
  // Held by reference, because ArtDifference looks up extra attributes through the document that
  // owns each item; DocumentDifference builds one of these for each layer from {a, b}.
  const Document& a;
  const Document& b;
};

// Declared ahead because ListDifference and ArtDifference call each other to walk nested members.
std::string ArtDifference(const Documents& documents, const Art& a, const Art& b, const std::string& at,
                          CompareOptions options);

std::string ListDifference(const Documents& documents, const std::vector<Art*>& a, const std::vector<Art*>& b,
                           const std::string& at, CompareOptions options) {
  // The counts are compared before any items, then items are compared pairwise by index, stopping
  // at the first difference.
  if (a.size() != b.size())
    return at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " items";
  for (size_t i = 0; i < a.size(); ++i) {
    std::string difference = ArtDifference(documents, *a[i], *b[i], at + "[" + std::to_string(i) + "]", options);
    if (!difference.empty()) return difference;
  }
  return "";
}

// Each segment is compared by anchor, then in-control, then out-control, then corner flag, and
// only the first mismatch is reported.
std::string SegmentsDifference(const Art& a, const Art& b, const std::string& at) {
  if (a.segments.size() != b.segments.size())
    return at + ".segments: " + std::to_string(a.segments.size()) + " vs " + std::to_string(b.segments.size());
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const PathSegment& s = a.segments[i];
    const PathSegment& t = b.segments[i];
    std::string where = at + ".segments[" + std::to_string(i) + "]";
    if (!SameBits(s.p, t.p)) return where + ".p: " + PointText(s.p) + " vs " + PointText(t.p);
    if (!SameBits(s.in, t.in)) return where + ".in: " + PointText(s.in) + " vs " + PointText(t.in);
    if (!SameBits(s.out, t.out)) return where + ".out: " + PointText(s.out) + " vs " + PointText(t.out);
    if (s.corner != t.corner) return where + ".corner: " + std::to_string(s.corner) + " vs " + std::to_string(t.corner);
  }
  return "";
}

// Checks run in order: type, id, xml, then extra attributes and selection, then guide and style
// for paths and compounds, then geometry for paths or members for everything else.
std::string ArtDifference(const Documents& documents, const Art& a, const Art& b, const std::string& at,
                          CompareOptions options) {
  if (a.type != b.type) return at + ".type differs";
  if (a.id() != b.id()) return at + ".id: '" + std::string(a.id()) + "' vs '" + std::string(b.id()) + "'";
  if (a.xml() != b.xml()) return at + ".xml: " + a.xml() + " vs " + b.xml();
  // Foreign art is compared only by type, id and xml.
  if (a.type == ArtType::Foreign) return "";
  if (host::ExtraAttributesOf(documents.a, a) != host::ExtraAttributesOf(documents.b, b))
    return at + ".extraAttributes differ";
  // Skipped when options.selection is false, for formats that do not store the selection.
  if (options.selection && a.selected != b.selected) return at + ".selected differs";
  if (a.type == ArtType::Path || a.type == ArtType::Compound) {
    if (a.guide != b.guide) return at + ".guide differs";
    std::string style = StyleDifference(a.style(), b.style());
    if (!style.empty()) return at + ".style." + style;
  }
  if (a.type == ArtType::Path) {
    if (a.closed != b.closed) return at + ".closed differs";
    return SegmentsDifference(a, b, at);
  }
  // Reached for compounds, groups and any other type that is neither a path nor foreign art, and
  // recurses into their members.
  return ListDifference(documents, a.members(), b.members(), at + ".members", options);
}

}  // namespace

// Kinds are compared first. When both colours have components, these are compared bit by bit;
// otherwise the whole raw data block must match byte for byte.
std::string ColourDifference(const Colour& a, const Colour& b) {
  if (a.kind != b.kind) return "kind " + std::to_string(a.kind) + " vs " + std::to_string(b.kind);
  if (host::io::HasComponents(a) && host::io::HasComponents(b)) {
    auto x = host::io::Components(a), y = host::io::Components(b);
    for (size_t i = 0; i < x.size(); ++i)
      if (!SameBits(x[i], y[i])) return "component " + std::to_string(i) + ": " + Text(x[i]) + " vs " + Text(y[i]);
    return "";
  }
  return std::memcmp(a.data.raw, b.data.raw, sizeof a.data.raw) == 0 ? "" : "data bytes differ";
}

std::string StyleDifference(const PathStyle& a, const PathStyle& b) {
  // Used for the integer settings; it returns "" when the values are equal, else the name and both
  // values.
  auto flag = [](const char* name, int32_t x, int32_t y) {
    return x == y ? std::string() : std::string(name) + ": " + std::to_string(x) + " vs " + std::to_string(y);
  };
  auto real = [](const char* name, float x, float y) {
    return SameBits(x, y) ? std::string() : std::string(name) + ": " + Text(x) + " vs " + Text(y);
  };
  // Every message in the list is built before the loop starts, and the first non-empty one in
  // listed order is returned, so dashCount is checked before the dashes themselves.
  for (std::string difference :
       {flag("fillPaint", a.fillPaint, b.fillPaint), flag("fillOverprint", a.fillOverprint, b.fillOverprint),
        flag("strokePaint", a.strokePaint, b.strokePaint),
        flag("strokeOverprint", a.strokeOverprint, b.strokeOverprint),
        real("strokeWidth", a.strokeWidth, b.strokeWidth), real("dashOffset", a.dashOffset, b.dashOffset),
        flag("dashCount", a.dashCount, b.dashCount), flag("cap", a.cap, b.cap), flag("join", a.join, b.join),
        real("miterLimit", a.miterLimit, b.miterLimit), flag("evenOdd", a.evenOdd, b.evenOdd)})
    if (!difference.empty()) return difference;
  // Only the first dashCount entries, and at most six, are compared; with BusyStyle's dashCount of
  // 3, dashes[3] to dashes[5] are ignored. dashCount already matches at this point.
  for (int32_t i = 0; i < a.dashCount && i < 6; ++i)
    if (!SameBits(a.dashes[i], b.dashes[i])) return "dashes[" + std::to_string(i) + "] differ";
  // Colours are compared last, so a style that differs in both a flag and a colour reports the
  // flag.
  if (auto fill = ColourDifference(a.fill, b.fill); !fill.empty()) return "fill colour: " + fill;
  if (auto stroke = ColourDifference(a.stroke, b.stroke); !stroke.empty()) return "stroke colour: " + stroke;
  return "";
}

// Page size, prologue and root attributes come first, then the layers by index.
std::string DocumentDifference(const Document& a, const Document& b, CompareOptions options) {
  if (!SameBits(a.width, b.width) || !SameBits(a.height, b.height)) return "page size differs";
  if (a.svgPrologue != b.svgPrologue) return "svgPrologue differs";
  if (a.svgRootAttributes != b.svgRootAttributes) return "svgRootAttributes differ";
  if (a.layers.size() != b.layers.size()) return "layer count differs";
  for (size_t i = 0; i < a.layers.size(); ++i) {
    const Layer& x = *a.layers[i];
    const Layer& y = *b.layers[i];
    std::string at = "layers[" + std::to_string(i) + "]";
    if (x.title != y.title) return at + ".title: '" + x.title + "' vs '" + y.title + "'";
    if (x.visible != y.visible || x.locked != y.locked) return at + " visibility or lock differs";
    if (x.id != y.id) return at + ".id differs";
    if (x.extraAttributes != y.extraAttributes) return at + ".extraAttributes differ";
    // The current-layer pointers belong to different documents, so this checks whether each layer
    // is the current one in its own document.
    if ((a.current == &x) != (b.current == &y)) return at + " current differs";
    std::string art = ListDifference({a, b}, x.art, y.art, at + ".art", options);
    if (!art.empty()) return art;
  }
  return "";
}

// All three build a colour from a kind and a list of components through MakeColour.
Colour Grey(float g) { return host::io::MakeColour(kGreyColour, {g}); }
Colour Cmyk(float c, float m, float y, float k) { return host::io::MakeColour(kFourColour, {c, m, y, k}); }
Colour Rgb(float r, float g, float b) { return host::io::MakeColour(kThreeColour, {r, g, b}); }

// Each raw byte is seed + 7i cut to 8 bits; for seed 200, byte 8 is 200 + 56 = 256, which wraps to
// 0.
Colour Opaque(int32_t kind, uint8_t seed) {
  Colour colour{};
  colour.kind = kind;
  for (size_t i = 0; i < sizeof colour.data.raw; ++i) colour.data.raw[i] = static_cast<uint8_t>(seed + i * 7);
  return colour;
}

// Starts from the default style and sets every field StyleDifference compares, so any field lost
// on a round trip shows up.
PathStyle BusyStyle() {
  PathStyle style = host::DefaultArtStyle();
  style.fillPaint = 1;
  style.fill = Cmyk(0.1f, 0.3f, 0.7f, 0.0f);
  style.fillOverprint = 1;
  style.strokePaint = 1;
  style.stroke = Rgb(0.2f, 0.4f, 0.6f);
  style.strokeOverprint = 1;
  style.strokeWidth = 72.5f;
  style.dashOffset = 1.5f;
  style.dashCount = 3;
  style.dashes[0] = 4;
  style.dashes[1] = 2.25f;
  style.dashes[2] = 0.1f;
  style.cap = 1;
  style.join = 2;
  style.miterLimit = 10;
  style.evenOdd = 1;
  return style;
}

// Both controls sit on the anchor, and the corner flag is 1.
PathSegment Corner(float x, float y) { return PathSegment{{x, y}, {x, y}, {x, y}, 1}; }

// For example, Smooth(10, 20, 5, 0) puts the in-control at (5, 20), the out-control at (15, 20),
// and the corner flag at 0.
PathSegment Smooth(float x, float y, float dx, float dy) {
  return PathSegment{{x, y}, {x - dx, y - dy}, {x + dx, y + dy}, 0};
}

// The new path goes into the parent's members when a parent is given, else into the layer's
// top-level art; the caller must pass a parent that lies on that layer.
Art* AddPath(Document& document, Layer* layer, Art* parent, std::vector<PathSegment> segments, bool closed) {
  Art* art = document.createArt(ArtType::Path);
  art->segments = std::move(segments);
  art->closed = closed;
  art->layer = layer;
  art->parent = parent;
  (parent ? parent->editMembers() : layer->art).push_back(art);
  return art;
}

namespace {

// Appends an empty container to the layer's top level; the caller adds its members.
Art* AddContainer(Document& document, Layer* layer, ArtType type) {
  Art* art = document.createArt(type);
  art->layer = layer;
  layer->art.push_back(art);
  return art;
}

// Appends open, curved, doubled, loop and the empty path as art[0] to art[4]; AddContainers then
// adds ring, single and outer as art[5] to art[7], and MakeJsonOnlyDocument relies on these
// indexes.
void AddPaths(Document& document, Layer* layer) {
  // Lines and curves, an open path whose end controls are off its anchors,
  // corner flags that disagree with the geometry.
  Art* open = AddPath(document, layer, nullptr,
                      {Smooth(10, 20, 5, 0), Corner(40.5f, 60.25f), Smooth(80, 20, 0, -8)}, false);
  open->setId("open");
  // The anchor was made with Corner, so flag 0 disagrees with its geometry.
  open->segments[1].corner = 0;
  open->setStyle(BusyStyle());
  // A closed path whose closing segment is a curve, with tiny, huge and
  // negative-zero coordinates.
  Art* curved = AddPath(document, layer, nullptr,
                        {Smooth(-0.0f, 1e-10f, 3, 4), Corner(1e30f, -3.5e-7f), Smooth(123.456f, 700.125f, -2, 1)},
                        true);
  curved->editStyle()->fill = Grey(0.25f);
  curved->editStyle()->fillPaint = 1;
  curved->editStyle()->stroke = Grey(-0.5f);  // out of range, kept exactly
  curved->editStyle()->strokeWidth = -2.5f;
  // Closed, all lines, last anchor on the first: the closing segment has no length.
  Art* doubled = AddPath(document, layer, nullptr, {Corner(0, 0), Corner(50, 0), Corner(50, 50), Corner(0, 0)}, true);
  doubled->editStyle()->fillPaint = 1;
  doubled->editStyle()->fill = Rgb(1.7f, 0.5f, 128.0f / 255);  // inexact in hex and out of range
  doubled->editStyle()->stroke = Opaque(kPatternColour, 3);
  doubled->guide = true;
  // One anchor, closed by a curve looping back to it.
  Art* loop = AddPath(document, layer, nullptr, {Smooth(300, 300, 20, 20)}, true);
  loop->editStyle()->fill = Opaque(kSpotColour, 9);  // unpainted, colour kept
  loop->editStyle()->fillPaint = 0;
  // A grey whose component is no finite number: kept as bytes.
  loop->editStyle()->stroke = Opaque(kGreyColour, 200);
  float notANumber = std::numeric_limits<float>::quiet_NaN();
  // Only the first four bytes are overwritten with the NaN; the rest keep the bytes seeded by
  // Opaque.
  std::memcpy(loop->editStyle()->stroke.data.raw, &notANumber, sizeof notANumber);
  loop->setExtraAttributes({{"opacity", "0.5"}, {"data-note", "a \"quoted\" <value> & more"}});
  // A path with no segments at all.
  AddPath(document, layer, nullptr, {}, false);  // empty
}

void AddContainers(Document& document, Layer* layer) {
  // The compound and both of its members carry the same style.
  PathStyle shared = BusyStyle();
  Art* ring = AddContainer(document, layer, ArtType::Compound);
  ring->setId("ring");
  ring->setStyle(shared);
  // Each member is a circle of radius r with controls at 0.55r; for r = 40, the anchors lie at
  // (240, 200), (200, 240), (160, 200) and (200, 160), with controls 22 away.
  for (float r : {40.0f, 20.0f}) {
    Art* member = AddPath(document, layer, ring,
                          {Smooth(200 + r, 200, 0, r * 0.55f), Smooth(200, 200 + r, -r * 0.55f, 0),
                           Smooth(200 - r, 200, 0, -r * 0.55f), Smooth(200, 200 - r, r * 0.55f, 0)},
                          true);
    member->setStyle(shared);
  }
  Art* single = AddContainer(document, layer, ArtType::Compound);
  single->setStyle(host::DefaultArtStyle());
  // The only member copies its compound's style.
  AddPath(document, layer, single, {Corner(1, 1), Corner(2, 3)}, false)->setStyle(single->style());

  Art* group = AddContainer(document, layer, ArtType::Group);
  group->setId("outer");
  group->setExtraAttributes({{"class", "frame"}});
  // Made directly rather than with AddContainer, because it must go into the outer group's members
  // and not the layer's top level.
  Art* inner = document.createArt(ArtType::Group);
  inner->layer = layer;
  inner->parent = group;
  group->editMembers().push_back(inner);
  AddPath(document, layer, inner, {Corner(5, 5), Corner(6, 6)}, false)->setId("deep");
  Art* foreign = document.createArt(ArtType::Foreign);
  foreign->setXml("<text x=\"10\" y=\"20\" font-size=\"12\">Label &amp; <tspan>more</tspan></text>");
  foreign->layer = layer;
  foreign->parent = group;
  group->editMembers().push_back(foreign);
}

}  // namespace

// Three layers: "Base" with all the built art, a hidden and locked layer with one path, and an
// empty layer; Base is current.
std::unique_ptr<Document> MakeRichDocument() {
  auto document = std::make_unique<Document>(595.25f, 841.75f);
  Layer* base = document->createLayer();
  base->title = "Base";
  base->id = "base";
  base->extraAttributes = {{"style", "opacity:0.8"}};
  document->layers.push_back(base);
  AddPaths(*document, base);
  AddContainers(*document, base);
  Layer* hidden = document->createLayer();
  // The leading space and the ampersand test how titles are escaped and kept.
  hidden->title = " Hidden & locked";
  hidden->visible = false;
  hidden->locked = true;
  document->layers.push_back(hidden);
  AddPath(*document, hidden, nullptr, {Corner(1, 2), Corner(3, 4)}, false);
  Layer* empty = document->createLayer();
  document->layers.push_back(empty);
  document->current = base;
  document->svgPrologue = {"<defs><linearGradient id=\"g\"/></defs>"};
  document->svgRootAttributes = {{"version", "1.1"}, {"xmlns:xlink", "http://www.w3.org/1999/xlink"}};
  return document;
}

// By index, art[0] is "open", art[1] is "curved" and art[5] is "ring"; corner flag 5, fill paint 2
// and cap 7 are the odd flag values, ring's second member (radius 20) gets its own style, id and
// attributes, and the empty layer becomes current.
std::unique_ptr<Document> MakeJsonOnlyDocument() {
  auto document = MakeRichDocument();
  Layer* base = document->layers[0];
  base->art[0]->selected = true;
  base->art[0]->segments[0].corner = 5;
  base->art[1]->editStyle()->fillPaint = 2;
  base->art[1]->editStyle()->cap = 7;
  Art* ring = base->art[5];
  ring->selected = true;
  ring->members()[1]->setStyle(host::DefaultArtStyle());
  ring->members()[1]->setId("hole");
  ring->members()[1]->setExtraAttributes({{"k", "v"}});
  document->current = document->layers[2];
  return document;
}

}  // namespace corvane::testing
