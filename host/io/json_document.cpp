// Reader of the native JSON form (described in json_document.h).
#include "host/io/json_document.h"

#include "host/io/colour_data.h"
#include "host/io/document_io.h"
#include "host/io/number_text.h"
#include "host/io/svg_xml.h"
#include "host/io/text_position.h"

#include <cmath>
#include <limits>

namespace corvane::host {
namespace {

using Json = nlohmann::json;

// Thrown inside the reader only; ReadJson turns it into an IoError.
struct JsonFailure {
  std::string message;
};

// [[noreturn]] lets ReadFlag, ReadNamed and ReadColour end on a Fail call without a return.
// Messages read "path: what", e.g. "layers[0].title: expected a string".
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw JsonFailure{path + ": " + what};
}

// With an empty path the key stands alone, so Member("", "page") is "page" and Member("page",
// "width") is "page.width".
std::string Member(const std::string& path, const char* key) {
  return path.empty() ? key : path + "." + key;
}

// Combined with Member, e.g. Item(Member("layers[0]", "art"), 1) gives "layers[0].art[1]".
std::string Item(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Rejects any key not in the list by a linear scan. It does not check for required keys; Require
// does that where needed.
void CheckObject(const Json& json, const std::string& path, std::initializer_list<const char*> keys) {
  if (!json.is_object()) Fail(path, "expected an object");
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) Fail(path, "unknown field '" + key + "'");
  }
}

// The returned pointer points into `object` and is valid only while it lives.
const Json* Find(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, const char* key, const std::string& path) {
  const Json* value = Find(object, key);
  if (!value) Fail(path, std::string("missing required field '") + key + "'");
  return *value;
}

float ReadNumber(const Json& json, const std::string& path) {
  if (!json.is_number()) Fail(path, "expected a number");
  // A value that NarrowToFloat turns down fails here, so an out-of-range double is not silently
  // narrowed.
  auto value = io::NarrowToFloat(json.get<double>());
  if (!value) Fail(path, "expected a finite single-precision number");
  return *value;
}

bool ReadBool(const Json& json, const std::string& path) {
  if (!json.is_boolean()) Fail(path, "expected true or false");
  return json.get<bool>();
}

int32_t ReadInteger(const Json& json, const std::string& path) {
  if (!json.is_number_integer()) Fail(path, "expected an integer");
  // The parser keeps integers above the signed 64-bit range as unsigned;
  // read as signed they would wrap (18446744073709551615 becoming -1).
  if (json.is_number_unsigned() && json.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    Fail(path, "integer out of range");
  // Values above INT32_MAX and below INT32_MIN fail below, so the cast cannot wrap.
  auto value = json.get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    Fail(path, "integer out of range");
  return static_cast<int32_t>(value);
}

int32_t ReadFlag(const Json& json, const std::string& path) {
  // A flag may be true/false, taken as 1/0, or any integer within int32 range, kept as written.
  if (json.is_boolean()) return json.get<bool>() ? 1 : 0;
  if (json.is_number_integer()) return ReadInteger(json, path);
  Fail(path, "expected true or false");
}

// Every string of a document ends up in XML or in a C string handed to a
// plug-in, and neither can hold U+0000: it would be cut there or make the
// SVG unreadable.
std::string CheckedText(const Json& json, const std::string& path) {
  // Callers check is_string() first, so this get does not throw.
  std::string text = json.get<std::string>();
  if (text.find('\0') != std::string::npos) Fail(path, "the text contains U+0000, which a document cannot hold");
  return text;
}

std::string ReadString(const Json& json, const std::string& path) {
  if (!json.is_string()) Fail(path, "expected a string");
  return CheckedText(json, path);
}

std::vector<float> ReadNumbers(const Json& json, const std::string& path, size_t count) {
  std::string expected = "expected an array of " + std::to_string(count) + " numbers";
  // Both a wrong type and a wrong length give the same message naming the count.
  if (!json.is_array() || json.size() != count) Fail(path, expected);
  std::vector<float> values;
  for (size_t i = 0; i < count; ++i) {
    if (!json[i].is_number()) Fail(path, expected);
    values.push_back(ReadNumber(json[i], Item(path, i)));
  }
  return values;
}

// Two numbers in order, x then y, e.g. [10, 20] gives {10, 20}.
RealPoint ReadPoint(const Json& json, const std::string& path) {
  auto values = ReadNumbers(json, path, 2);
  return RealPoint{values[0], values[1]};
}

// An integer is kept as written. A string maps to its place in `names`, so with {"butt", "round",
// "projecting"}, "round" gives 1 and any other string fails.
int32_t ReadNamed(const Json& json, const std::string& path, std::initializer_list<const char*> names) {
  if (json.is_number_integer()) return ReadInteger(json, path);
  std::string expected = "expected one of";
  for (const char* name : names) expected += std::string(" '") + name + "'";
  if (!json.is_string()) Fail(path, expected);
  int32_t index = 0;
  for (const char* name : names) {
    if (json.get<std::string>() == name) return index;
    ++index;
  }
  Fail(path, expected);
}

Colour ReadColour(const Json& json, const std::string& path) {
  if (!json.is_object() || json.empty()) Fail(path, "expected a colour object");
  // The short forms need exactly one key, so {"grey": 0.5, "rgb": [...]} matches none of them and
  // falls through to the final Fail.
  if (json.size() == 1 && json.contains("grey"))
    return io::MakeColour(kGreyColour, {ReadNumber(json["grey"], Member(path, "grey"))});
  if (json.size() == 1 && json.contains("cmyk"))
    return io::MakeColour(kFourColour, ReadNumbers(json["cmyk"], Member(path, "cmyk"), 4));
  if (json.size() == 1 && json.contains("rgb"))
    return io::MakeColour(kThreeColour, ReadNumbers(json["rgb"], Member(path, "rgb"), 3));
  // The raw form takes only "kind" and "data", and both are required. The hex text goes to
  // ColourFromHex, and a rejected text fails at ".data".
  if (json.contains("kind") || json.contains("data")) {
    CheckObject(json, path, {"kind", "data"});
    int32_t kind = ReadInteger(Require(json, "kind", path), Member(path, "kind"));
    std::string hex = ReadString(Require(json, "data", path), Member(path, "data"));
    auto colour = io::ColourFromHex(kind, hex);
    if (!colour) Fail(Member(path, "data"), "expected 128 hex digits");
    return *colour;
  }
  Fail(path, "expected one of {\"grey\": g}, {\"cmyk\": [...]}, {\"rgb\": [...]}, {\"kind\": n, \"data\": hex}");
}

// Paint flag and colour, shared by fill and stroke.
void ReadPaint(const Json& json, const std::string& path, int32_t& paint, int32_t& overprint, Colour& colour) {
  // paint defaults to 1, so a colour is required unless paint is given as false or 0. overprint is
  // left as the caller had it when absent.
  paint = 1;
  if (const Json* p = Find(json, "paint")) paint = ReadFlag(*p, Member(path, "paint"));
  if (const Json* o = Find(json, "overprint")) overprint = ReadFlag(*o, Member(path, "overprint"));
  if (const Json* c = Find(json, "colour"))
    colour = ReadColour(*c, Member(path, "colour"));
  else if (paint != 0)
    Fail(path, "missing required field 'colour'");
}

void ReadFill(const Json& json, const std::string& path, PathStyle& style) {
  CheckObject(json, path, {"paint", "overprint", "colour", "evenOdd"});
  ReadPaint(json, path, style.fillPaint, style.fillOverprint, style.fill);
  if (const Json* e = Find(json, "evenOdd")) style.evenOdd = ReadFlag(*e, Member(path, "evenOdd"));
}

void ReadStroke(const Json& json, const std::string& path, PathStyle& style) {
  CheckObject(json, path,
              {"paint", "overprint", "colour", "width", "dashOffset", "dashes", "cap", "join", "miterLimit"});
  ReadPaint(json, path, style.strokePaint, style.strokeOverprint, style.stroke);
  if (const Json* w = Find(json, "width")) style.strokeWidth = ReadNumber(*w, Member(path, "width"));
  if (const Json* o = Find(json, "dashOffset")) style.dashOffset = ReadNumber(*o, Member(path, "dashOffset"));
  if (const Json* d = Find(json, "dashes")) {
    std::string at = Member(path, "dashes");
    if (!d->is_array() || d->size() > 6) Fail(at, "expected an array of at most 6 numbers");
    // The count is set from the array size before the numbers are read; an array of 0 to 6 entries
    // is accepted.
    style.dashCount = static_cast<int32_t>(d->size());
    for (size_t i = 0; i < d->size(); ++i) style.dashes[i] = ReadNumber((*d)[i], Item(at, i));
  }
  if (const Json* c = Find(json, "cap")) style.cap = ReadNamed(*c, Member(path, "cap"), {"butt", "round", "projecting"});
  if (const Json* j = Find(json, "join")) style.join = ReadNamed(*j, Member(path, "join"), {"miter", "round", "bevel"});
  if (const Json* m = Find(json, "miterLimit")) style.miterLimit = ReadNumber(*m, Member(path, "miterLimit"));
}

PathStyle ReadStyle(const Json& json, const std::string& path) {
  CheckObject(json, path, {"fill", "stroke"});
  // These defaults apply only when a "style" object is present; art with no style gets
  // DefaultArtStyle() instead.
  PathStyle style{};
  style.strokeWidth = 1.0f;
  style.miterLimit = 4.0f;
  if (const Json* fill = Find(json, "fill")) ReadFill(*fill, Member(path, "fill"), style);
  if (const Json* stroke = Find(json, "stroke")) ReadStroke(*stroke, Member(path, "stroke"), style);
  return style;
}

PathSegment ReadSegment(const Json& json, const std::string& path) {
  CheckObject(json, path, {"p", "in", "out", "corner"});
  PathSegment segment{};
  segment.p = ReadPoint(Require(json, "p", path), Member(path, "p"));
  // "in" and "out" default to the anchor point itself, so a segment written with only "p" has no
  // handles.
  segment.in = segment.out = segment.p;
  if (const Json* in = Find(json, "in")) segment.in = ReadPoint(*in, Member(path, "in"));
  if (const Json* out = Find(json, "out")) segment.out = ReadPoint(*out, Member(path, "out"));
  if (const Json* corner = Find(json, "corner")) segment.corner = ReadFlag(*corner, Member(path, "corner"));
  return segment;
}

std::vector<std::pair<std::string, std::string>> ReadAttributes(const Json& json, const std::string& path) {
  if (!json.is_array()) Fail(path, "expected an array of [name, value] pairs");
  std::vector<std::pair<std::string, std::string>> attributes;
  for (size_t i = 0; i < json.size(); ++i) {
    const Json& pair = json[i];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      Fail(Item(path, i), "expected a [name, value] pair of strings");
    // The names become SVG attribute names: anything else would be markup.
    std::string name = CheckedText(pair[0], Item(Item(path, i), 0));
    // Only the first 64 characters of a rejected name are quoted in the message.
    if (!io::IsXmlName(name)) Fail(Item(path, i), "'" + name.substr(0, 64) + "' is not an XML attribute name");
    attributes.emplace_back(std::move(name), CheckedText(pair[1], Item(Item(path, i), 1)));
  }
  return attributes;
}

class Reader {
 public:
  explicit Reader(Document& document) : document_(document) {}

  // At most one layer may be marked current. When none is, the last layer becomes current, or null
  // when the array is empty.
  void readLayers(const Json& json, const std::string& path) {
    if (!json.is_array()) Fail(path, "expected an array");
    Layer* current = nullptr;
    for (size_t i = 0; i < json.size(); ++i) {
      bool isCurrent = false;
      Layer* layer = readLayer(json[i], Item(path, i), isCurrent);
      if (isCurrent && current) Fail(Item(path, i) + ".current", "more than one layer is current");
      if (isCurrent) current = layer;
    }
    document_.current = current ? current : (document_.layers.empty() ? nullptr : document_.layers.back());
  }

 private:
  Layer* readLayer(const Json& json, const std::string& path, bool& current) {
    CheckObject(json, path, {"title", "visible", "locked", "current", "outsideLayers", "id", "svgAttributes", "art"});
    // The layer is added to the document before its fields are read. A later Fail throws out of
    // ReadDocument, which drops the whole document.
    Layer* layer = document_.createLayer();
    document_.layers.push_back(layer);
    if (const Json* t = Find(json, "title")) layer->title = ReadString(*t, Member(path, "title"));
    if (const Json* v = Find(json, "visible")) layer->visible = ReadBool(*v, Member(path, "visible"));
    if (const Json* l = Find(json, "locked")) layer->locked = ReadBool(*l, Member(path, "locked"));
    if (const Json* c = Find(json, "current")) current = ReadBool(*c, Member(path, "current"));
    if (const Json* o = Find(json, "outsideLayers")) layer->implicit = ReadBool(*o, Member(path, "outsideLayers"));
    if (const Json* id = Find(json, "id")) layer->id = ReadString(*id, Member(path, "id"));
    if (const Json* a = Find(json, "svgAttributes"))
      layer->extraAttributes = ReadAttributes(*a, Member(path, "svgAttributes"));
    if (const Json* art = Find(json, "art")) {
      std::string at = Member(path, "art");
      if (!art->is_array()) Fail(at, "expected an array");
      for (size_t i = 0; i < art->size(); ++i)
        layer->art.push_back(readArt((*art)[i], Item(at, i), layer, nullptr, false));
    }
    return layer;
  }

  Art* readArt(const Json& json, const std::string& path, Layer* layer, Art* parent, bool pathOnly) {
    if (!json.is_object()) Fail(path, "expected an object");
    std::string type = ReadString(Require(json, "type", path), Member(path, "type"));
    // Members of a compound are read with pathOnly set, so any type other than "path" fails here.
    if (pathOnly && type != "path") Fail(Member(path, "type"), "a compound path holds paths only");
    if (type == "path") {
      // Each type allows its own key set. Keys such as "closed", "guide" or "style" therefore pass
      // only for types that list them, and the Finds below find nothing for other types.
      CheckObject(json, path, {"type", "id", "selected", "closed", "guide", "style", "svgAttributes", "segments"});
    } else if (type == "compound") {
      CheckObject(json, path, {"type", "id", "selected", "guide", "style", "svgAttributes", "members"});
    } else if (type == "group") {
      CheckObject(json, path, {"type", "id", "selected", "svgAttributes", "members"});
    } else if (type == "foreign") {
      CheckObject(json, path, {"type", "id", "svg"});
    } else {
      Fail(Member(path, "type"), "unknown art type '" + type + "'");
    }
    ArtType artType = type == "path"       ? ArtType::Path
                      : type == "compound" ? ArtType::Compound
                      : type == "group"    ? ArtType::Group
                                           : ArtType::Foreign;
    Art* art = document_.createArt(artType);
    art->layer = layer;
    art->parent = parent;
    if (const Json* id = Find(json, "id")) art->setId(ReadString(*id, Member(path, "id")));
    // Foreign art keeps only its id and its markup text, which must pass ElementMarkupFault; no
    // other fields are read for it.
    if (artType == ArtType::Foreign) {
      art->setXml(ReadString(Require(json, "svg", path), Member(path, "svg")));
      if (auto fault = io::ElementMarkupFault(art->xml())) Fail(Member(path, "svg"), *fault);
      return art;
    }
    if (const Json* s = Find(json, "selected")) art->selected = ReadBool(*s, Member(path, "selected"));
    if (const Json* c = Find(json, "closed")) art->closed = ReadBool(*c, Member(path, "closed"));
    if (const Json* g = Find(json, "guide")) art->guide = ReadBool(*g, Member(path, "guide"));
    // Groups carry no style. Paths and compounds get the written style or the default.
    if (artType != ArtType::Group) {
      const Json* style = Find(json, "style");
      art->setStyle(style ? ReadStyle(*style, Member(path, "style")) : DefaultArtStyle());
    }
    if (const Json* a = Find(json, "svgAttributes"))
      art->setExtraAttributes(ReadAttributes(*a, Member(path, "svgAttributes")));
    if (artType == ArtType::Path)
      readSegments(Require(json, "segments", path), Member(path, "segments"), *art);
    else
      readMembers(Require(json, "members", path), Member(path, "members"), *art);
    return art;
  }

  void readSegments(const Json& json, const std::string& path, Art& art) {
    if (!json.is_array()) Fail(path, "expected an array");
    // The count is checked before any segment is read, so an oversized array is refused without
    // parsing its entries.
    if (json.size() > kMaxSegments)
      Fail(path, "more than " + std::to_string(kMaxSegments) + " segments");
    for (size_t i = 0; i < json.size(); ++i) art.segments.push_back(ReadSegment(json[i], Item(path, i)));
  }

  void readMembers(const Json& json, const std::string& path, Art& art) {
    if (!json.is_array()) Fail(path, "expected an array");
    // depth_ counts nested member arrays: with kMaxFileNesting at 256, the 257th nested "members"
    // fails. It is not restored on a throw, because the Reader is dropped along with the document.
    if (++depth_ > kMaxFileNesting) Fail(path, "nested deeper than " + std::to_string(kMaxFileNesting) + " levels");
    for (size_t i = 0; i < json.size(); ++i)
      art.editMembers().push_back(readArt(json[i], Item(path, i), art.layer, &art, art.type == ArtType::Compound));
    --depth_;
  }

  Document& document_;
  int depth_ = 0;
};

float ReadPageSize(const Json& page, const char* key) {
  float value = ReadNumber(Require(page, key, "page"), Member("page", key));
  // Written as !(value > 0) so that zero, negatives and NaN all fail.
  if (!(value > 0)) Fail(Member("page", key), "must be above 0");
  return value;
}

void ReadSvgExtras(const Json& json, Document& document) {
  CheckObject(json, "svg", {"rootAttributes", "prologue"});
  if (const Json* a = Find(json, "rootAttributes"))
    document.svgRootAttributes = ReadAttributes(*a, "svg.rootAttributes");
  if (const Json* p = Find(json, "prologue")) {
    if (!p->is_array()) Fail("svg.prologue", "expected an array of strings");
    for (size_t i = 0; i < p->size(); ++i) {
      // Each prologue string is checked as element markup before the next is read.
      document.svgPrologue.push_back(ReadString((*p)[i], Item("svg.prologue", i)));
      if (auto fault = io::ElementMarkupFault(document.svgPrologue.back())) Fail(Item("svg.prologue", i), *fault);
    }
  }
}

std::unique_ptr<Document> ReadDocument(const Json& json) {
  if (!json.is_object()) Fail("document", "expected an object");
  CheckObject(json, "document", {"page", "layers", "svg"});
  const Json& page = Require(json, "page", "document");
  CheckObject(page, "page", {"width", "height"});
  // The page size is read first because the Document is built from it; layers and the svg extras
  // are filled in afterwards.
  auto document = std::make_unique<Document>(ReadPageSize(page, "width"), ReadPageSize(page, "height"));
  // The root path "layers" gives error paths such as "layers[0].art[1].type".
  Reader(*document).readLayers(Require(json, "layers", "document"), "layers");
  if (const Json* svg = Find(json, "svg")) ReadSvgExtras(*svg, *document);
  return document;
}

}  // namespace

ReadResult ReadJson(std::string_view text) {
  try {
    Json json = Json::parse(text.begin(), text.end());
    return ReadResult{ReadDocument(json), {}, {}};
  } catch (const JsonFailure& failure) {
    return ReadResult::Failure(IoError{failure.message});
  } catch (const Json::parse_error& error) {
    std::string message = error.what();
    // The library's message begins with a bracketed exception tag; everything up to "] " is cut
    // off, leaving the readable part.
    size_t start = message.find("] ");
    if (start != std::string::npos) message.erase(0, start + 2);
    // The parser's byte count starts at 1, so one is taken off to get an offset; 0 stays 0.
    auto position = io::PositionOf(text, error.byte > 0 ? error.byte - 1 : 0);
    return ReadResult::Failure(IoError{message, position.line, position.column});
  } catch (const std::exception& error) {
    std::string message = error.what();
    size_t start = message.find("] ");
    if (start != std::string::npos) message.erase(0, start + 2);
    return ReadResult::Failure(IoError{message});
  }
}

}  // namespace corvane::host
