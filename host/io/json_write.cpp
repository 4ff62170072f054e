// Writer of the native JSON form (described in json_document.h).
#include "host/io/colour_data.h"
#include "host/io/document_io.h"
#include "host/io/json_document.h"
#include "host/io/number_text.h"

#include <cstring>

namespace corvane::host {
namespace {

using Json = nlohmann::ordered_json;
using io::FloatAsJsonDouble;

// FloatAsJsonDouble gives the double whose shortest text is the float's own, so the JSON printer
// writes 0.1f as "0.1" and not as a long double expansion, and narrowing the parsed double gives
// the same float back.
Json Number(float value) { return FloatAsJsonDouble(value); }

// An empty object with room for `members` members. ordered_json keeps
// members in a vector of pairs with constant keys, so growing it copies every
// member, subtrees and all; objects here get their room first and take their
// large members by move.
Json Object(size_t members) {
  Json object = Json::object();
  object.get_ref<Json::object_t&>().reserve(members);
  return object;
}

Json Point(const RealPoint& p) { return Json::array({Number(p.h), Number(p.v)}); }

// 0 and 1 become false and true; any other stored value, such as 2, stays an integer so that
// reading restores it unchanged.
Json Flag(int32_t value) {
  if (value == 0 || value == 1) return value == 1;
  return value;
}

bool SamePoint(const RealPoint& a, const RealPoint& b) {
  // Bitwise, so that -0 and 0 stay apart.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Looks the value up by index in `names`, so cap 1 gives "round". Negative values and values past
// the list, such as 3, are written as plain integers.
Json Name(int32_t value, std::initializer_list<const char*> names) {
  if (value >= 0 && static_cast<size_t>(value) < names.size()) return names.begin()[value];
  return value;
}

// Colours without components are written as their kind and the stored data bytes in hex, which
// keeps them exact.
Json ColourJson(const Colour& colour) {
  Json json = Object(2);
  if (!io::HasComponents(colour)) {
    json["kind"] = colour.kind;
    json["data"] = io::DataHex(colour);
    return json;
  }
  std::vector<float> values = io::Components(colour);
  if (colour.kind == kGreyColour) {
    json["grey"] = Number(values[0]);
    return json;
  }
  Json components = Json::array();
  for (float value : values) components.push_back(Number(value));
  // Every kind with components other than grey and four-colour is written under "rgb".
  json[colour.kind == kFourColour ? "cmyk" : "rgb"] = std::move(components);
  return json;
}

// Fill and stroke are always written with all their settings, even when unpainted, so the reader's
// defaults never apply to a written style.
Json StyleJson(const PathStyle& style) {
  Json fill = Object(4);
  fill["paint"] = Flag(style.fillPaint);
  fill["overprint"] = Flag(style.fillOverprint);
  fill["colour"] = ColourJson(style.fill);
  fill["evenOdd"] = Flag(style.evenOdd);
  Json dashes = Json::array();
  // At most 6 dashes are written, however large dashCount is; a count of zero or less gives an
  // empty array.
  for (int32_t i = 0; i < style.dashCount && i < 6; ++i) dashes.push_back(Number(style.dashes[i]));
  Json stroke = Object(9);
  stroke["paint"] = Flag(style.strokePaint);
  stroke["overprint"] = Flag(style.strokeOverprint);
  stroke["colour"] = ColourJson(style.stroke);
  stroke["width"] = Number(style.strokeWidth);
  stroke["dashOffset"] = Number(style.dashOffset);
  stroke["dashes"] = std::move(dashes);
  stroke["cap"] = Name(style.cap, {"butt", "round", "projecting"});
  stroke["join"] = Name(style.join, {"miter", "round", "bevel"});
  stroke["miterLimit"] = Number(style.miterLimit);
  Json json = Object(2);
  json["fill"] = std::move(fill);
  json["stroke"] = std::move(stroke);
  return json;
}

Json SegmentJson(const PathSegment& segment) {
  Json json = Object(4);
  json["p"] = Point(segment.p);
  // "in" and "out" are left out only when bitwise equal to "p", which is what the reader fills in
  // for them; a -0 against 0 still gets written.
  if (!SamePoint(segment.in, segment.p)) json["in"] = Point(segment.in);
  if (!SamePoint(segment.out, segment.p)) json["out"] = Point(segment.out);
  if (segment.corner != 0) json["corner"] = Flag(segment.corner);
  return json;
}

Json Attributes(const std::vector<std::pair<std::string, std::string>>& attributes) {
  Json list = Json::array();
  for (const auto& [name, value] : attributes) list.push_back(Json::array({name, value}));
  return list;
}

const char* TypeName(ArtType type) {
  switch (type) {
    case ArtType::Group: return "group";
    case ArtType::Path: return "path";
    case ArtType::Compound: return "compound";
    default: return "foreign";
  }
}

// Foreign art returns after its type, id and verbatim SVG, with no selection or style. Members
// that are not alive are skipped, and each member recurses to the depth of its nesting.
Json ArtJson(const Document& document, const Art& art) {
  Json json = Object(8);
  json["type"] = TypeName(art.type);
  if (!art.id().empty()) json["id"] = std::string(art.id());
  if (art.type == ArtType::Foreign) {
    json["svg"] = art.xml();
    return json;
  }
  json["selected"] = art.selected;
  if (art.type == ArtType::Path) {
    json["closed"] = art.closed;
    json["guide"] = art.guide;
  } else if (art.type == ArtType::Compound) {
    json["guide"] = art.guide;
  }
  // Groups carry no style of their own; only paths and compounds get one.
  if (art.type != ArtType::Group) json["style"] = StyleJson(art.style());
  if (auto carried = ExtraAttributesOf(document, art); !carried.empty()) json["svgAttributes"] = Attributes(carried);
  if (art.type == ArtType::Path) {
    Json segments = Json::array();
    for (const auto& segment : art.segments) segments.push_back(SegmentJson(segment));
    json["segments"] = std::move(segments);
  } else {
    Json members = Json::array();
    for (const Art* member : art.members())
      if (member->alive) members.push_back(ArtJson(document, *member));
    json["members"] = std::move(members);
  }
  return json;
}

Json LayerJson(const Document& document, const Layer& layer, bool current) {
  Json json = Object(7);
  json["title"] = layer.title;
  json["visible"] = layer.visible;
  json["locked"] = layer.locked;
  json["current"] = current;
  // "outsideLayers" is written only for implicit layers, so that the SVG writer puts their art
  // directly in the root.
  if (layer.implicit) json["outsideLayers"] = true;
  if (!layer.id.empty()) json["id"] = layer.id;
  if (!layer.extraAttributes.empty()) json["svgAttributes"] = Attributes(layer.extraAttributes);
  Json art = Json::array();
  for (const Art* a : layer.art)
    if (a->alive) art.push_back(ArtJson(document, *a));
  json["art"] = std::move(art);
  return json;
}

}  // namespace

// Layers that are not alive are skipped. The current layer is found by comparing pointers with
// document.current, so if that points at a layer that is not written, no layer is marked current.
std::string WriteJson(const Document& document) {
  Json page = Object(2);
  page["width"] = Number(document.width);
  page["height"] = Number(document.height);
  Json root = Object(3);
  root["page"] = std::move(page);
  Json layers = Json::array();
  for (const Layer* layer : document.layers)
    if (layer->alive) layers.push_back(LayerJson(document, *layer, layer == document.current));
  root["layers"] = std::move(layers);
  // The "svg" key appears only when there are root attributes or prologue entries, and each list
  // inside it appears only when it is not empty.
  if (!document.svgRootAttributes.empty() || !document.svgPrologue.empty()) {
    Json svg = Object(2);
    if (!document.svgRootAttributes.empty())
      svg["rootAttributes"] = Attributes(document.svgRootAttributes);
    if (!document.svgPrologue.empty()) svg["prologue"] = document.svgPrologue;
    root["svg"] = std::move(svg);
  }
  return io::FormatJson(root);
}

}  // namespace corvane::host
