// Reader of the SVG form (described in svg_document.h).
#include "host/io/document_io.h"
#include "host/io/number_text.h"
#include "host/io/svg_context.h"
#include "host/io/svg_document.h"
#include "host/io/svg_geometry.h"
#include "host/io/svg_page.h"
#include "host/io/svg_patch.h"
#include "host/io/svg_shapes.h"
#include "host/io/svg_source.h"
#include "host/io/svg_style.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace corvane::host {
namespace {

using io::Context;
using io::ElementAttributes;

// Thrown inside the reader only; ReadSvg turns it into an IoError.
struct SvgFailure {
  // Message plus line and column; the failures thrown by select carry only a message, since
  // selection happens after the file has been read.
  IoError error;
};

// Top-level elements that draw nothing by themselves.
bool IsPrologue(const std::string& name) {
  static const std::set<std::string> kNames{
      "defs",   "metadata", "title", "desc",   "style",     "script",    "linearGradient", "radialGradient",
      "pattern", "clipPath", "mask", "marker", "symbol",    "filter",    "font",           "font-face",
      "color-profile", "cursor"};
  // Any name with a colon (an element in another namespace, such as a prefixed editor element)
  // also counts, so such elements go to the prologue and never become art.
  return kNames.count(name) != 0 || name.find(':') != std::string::npos;
}

// Element name, then its id in quotes when it has one: a path with id a gives "path 'a'". Every
// warning and every positioned failure starts with it.
std::string Describe(const pugi::xml_node& node) {
  std::string id = node.attribute("id").value();
  return std::string(node.name()) + (id.empty() ? "" : " '" + id + "'");
}

// Builds one Document from one text. read is meant to be called once, since it moves the source
// and the document out. The SvgSource it fills holds the parsed XML and, through bind, ties
// elements to the layers and art made from them; at the end the document owns it.
class SvgReader {
 public:
  // The text is only borrowed: load_buffer copies it, and source_->text stays empty, so setReadId
  // copies every id.
  explicit SvgReader(std::string_view text) : text_(text) {}
  // Parses in `text` itself, which the document then keeps.
  explicit SvgReader(std::string&& text) : owned_(std::move(text)), inPlace_(true) { text_ = owned_; }

  // Order matters: check the bytes, parse, check the root, learn entities and namespaces, collect
  // sheets, read the tree, then select. Failures leave as SvgFailure; warnings are gathered along
  // the way.
  ReadResult read(const SvgReadOptions& options) {
    // Ids are looked up only to select by them.
    indexIds_ = options.selectIds.has_value();
    // The parser passes any bytes through; text that is not UTF-8, or holds
    // characters XML forbids, would end up in a document no writer can put
    // into a well-formed file.
    if (auto fault = io::FindTextFault(text_)) {
      // Offsets become line and column through the LineIndex, which is built only when a position
      // is first needed.
      auto [line, column] = lines().at(fault->offset);
      throw SvgFailure{{"not well-formed XML: " + fault->message, line, column}};
    }
    source_ = std::make_unique<io::SvgSource>();
    source_->textSize = text_.size();
    // Only a text containing "<style" has its style sheets collected at all.
    const bool mayHaveSheets = text_.find("<style") != std::string_view::npos;
    pugi::xml_document& xml = source_->xml;
    pugi::xml_parse_result parsed;
    if (inPlace_) {
      // Parsing in place overwrites some bytes with terminators: places are
      // counted before.
      lines();
      // text_ pointed into owned_, which the move empties, so it is re-pointed at the string the
      // source keeps; the parse runs on that buffer, which lets setReadId borrow ids from it.
      source_->text = std::move(owned_);
      text_ = source_->text;
      parsed = xml.load_buffer_inplace(source_->text.data(), source_->text.size(), io::RawParseFlags(),
                                       pugi::encoding_utf8);
    } else {
      parsed = xml.load_buffer(text_.data(), text_.size(), io::RawParseFlags(), pugi::encoding_utf8);
    }
    if (!parsed) {
      // A negative parser offset is clamped to the start of the text.
      auto [line, column] = lines().at(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)));
      throw SvgFailure{{std::string("not well-formed XML: ") + parsed.description(), line, column}};
    }
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "svg") {
      auto [line, column] = position(root);
      throw SvgFailure{{Describe(root) + ": the root element is <" + root.name() + ">, not <svg>", line, column}};
    }
    // Entities declared in a DOCTYPE are used by every later DecodeValue; with several DOCTYPE
    // nodes the last one wins.
    for (const pugi::xml_node& node : xml.children())
      if (node.type() == pugi::node_doctype) source_->dialect.entities = io::DeclaredEntities(node.value());
    source_->dialect.names = io::Namespaces(root, source_->dialect.entities);
    // Records only whether any '&' occurs anywhere in the text.
    source_->dialect.references = text_.find('&') != std::string_view::npos;
    if (mayHaveSheets) {
      std::vector<std::pair<pugi::xml_node, std::string>> sheetWarnings;
      source_->dialect.sheet = io::CollectStyleSheets(xml, source_->dialect.entities, sheetWarnings);
      for (const auto& [node, message] : sheetWarnings) warn(node, message);
    }
    readRoot(root);
    // Held for as long as the document, which then grows: without the room
    // that growing by doubling left unused.
    source_->entries.shrink_to_fit();
    // Runs after readRoot, because artIds_ and layerIds_ are filled while reading art and layers.
    select(options);
    source_->readCurrent = document_->currentLayer();
    // After this source_ is null, so it must come after every other use of the source.
    document_->source = std::move(source_);
    ReadResult result{std::move(document_), {}, {}};
    result.warnings = std::move(warnings_);
    return result;
  }

 private:
  const io::LineIndex& lines() {
    if (!lines_) lines_ = std::make_unique<io::LineIndex>(text_);
    return *lines_;
  }

  // Example: for "<g", pugixml reports the offset of 'g'; the byte before it is '<' (or the NUL
  // written over it), so the position moves back by one.
  std::pair<int, int> position(const pugi::xml_node& node) {
    // The element's position is that of its '<'; pugixml gives its name's.
    ptrdiff_t offset = node.offset_debug();
    // (Parsing in place may have put a terminator where the '<' was.)
    if (offset > 0 && static_cast<size_t>(offset) <= text_.size() && (text_[offset - 1] == '<' || text_[offset - 1] == '\0'))
      --offset;
    // Tested after the adjustment, which itself only runs for positive offsets.
    if (offset < 0) return {0, 0};
    return lines().at(static_cast<size_t>(offset));
  }

  void warn(const pugi::xml_node& node, const std::string& message) {
    auto [line, column] = position(node);
    warnings_.push_back(IoError{Describe(node) + ": " + message, line, column});
  }

  // A missing attribute reads the same as an empty one here; optionalValue tells them apart.
  std::string value(const pugi::xml_node& node, const char* name) const {
    return io::DecodeValue(node.attribute(name).value(), source_->dialect.entities);
  }
  // The pointer returned is to `storage`, so it stays valid only while the caller's string lives.
  const std::string* optionalValue(const pugi::xml_node& node, const char* name, std::string& storage) const {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return nullptr;
    storage = io::DecodeValue(attribute.value(), source_->dialect.entities);
    return &storage;
  }

  // Must run first: it creates document_ and the page frame that paths are built against.
  void readPage(const pugi::xml_node& root) {
    std::string w, h, box, aspect;
    auto page = io::ReadPageGeometry(optionalValue(root, "width", w), optionalValue(root, "height", h),
                                     optionalValue(root, "viewBox", box),
                                     optionalValue(root, "preserveAspectRatio", aspect));
    for (const std::string& warning : page.warnings) warn(root, warning);
    document_ = std::make_unique<Document>(page.width, page.height);
    source_->frame = std::make_unique<io::PageFrame>(page);
    source_->page = page.page;
    // The viewport in user units, for percentages.
    viewport_ = io::Viewport{page.width / std::max(std::fabs(page.page.a), 1e-300),
                             page.height / std::max(std::fabs(page.page.d), 1e-300)};
    source_->viewportWidth = viewport_.width;
    source_->viewportHeight = viewport_.height;
  }

  void readRoot(const pugi::xml_node& root) {
    readPage(root);
    auto attributes = io::SortAttributes(root, io::RootNames(), false, source_->dialect);
    Context context;
    // If the check throws, context.paint stays empty, so no root paint is inherited by anything
    // read below.
    try {
      io::CheckPaintLengths(attributes.paint);
      context.paint = attributes.paint;
    } catch (const io::SvgError& error) {
      warn(root, error.message + "; the root's paint is not applied to the art read");
    }
    document_->svgRootAttributes = attributes.carried;
    // Reset after each layer, so art either side of a layer ends up in two implicit layers, while
    // art separated only by prologue elements shares one.
    Layer* implicit = nullptr;
    // The attribute name as this file spells it, through its own namespace declarations.
    const std::string groupmode = source_->dialect.names.inFile("inkscape:groupmode");
    for (const pugi::xml_node& child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string name = child.name();
      // When readLayer returns false the group falls through to the last branch and is read as art
      // in an implicit layer.
      if (name == "g" && value(child, groupmode.c_str()) == "layer" && readLayer(child, context)) {
        implicit = nullptr;
      } else if (IsPrologue(name)) {
        // The writers' own colour profiles are declared again when needed.
        if (name == "defs" && value(child, "id") == io::kProfilesId) continue;
        document_->svgPrologue.push_back(serialise(child));
      } else {
        // Art outside layers stays there: an implicit layer stands for each
        // run of it.
        if (!implicit) {
          implicit = document_->createLayer();
          implicit->implicit = true;
          // An implicit layer is bound to the root element itself.
          implicit->sourceElement = source_->bind(root, implicit);
          document_->layers.push_back(implicit);
        }
        implicit->art.push_back(readArt(child, context, implicit, nullptr));
      }
    }
    // With no layer marked current, the last layer read becomes current.
    if (!document_->current && !document_->layers.empty()) document_->current = document_->layers.back();
  }

  // False when the layer's own attributes cannot be read: it is then art
  // outside layers, carried through as it is.
  bool readLayer(const pugi::xml_node& node, const Context& outer) {
    Context context;
    ElementAttributes attributes;
    try {
      attributes = io::SortAttributes(node, io::LayerNames(), true, source_->dialect);
      context = io::Inside(outer, attributes);
    } catch (const io::SvgError& error) {
      warn(node, error.message + "; carried through unchanged");
      return false;
    }
    Layer* layer = document_->createLayer();
    document_->layers.push_back(layer);
    layer->sourceElement = source_->bind(node, layer);
    if (auto label = attributes.find("inkscape:label")) layer->title = *label;
    auto display = attributes.find("display");
    layer->visible = !display || *display != "none";
    auto locked = attributes.find("sodipodi:insensitive");
    layer->locked = locked && *locked == "true";
    auto current = attributes.find("corvane:current");
    // Only the first layer marked current counts.
    if (current && *current == "true" && !document_->current) document_->current = layer;
    layer->id = attributes.id;
    layer->extraAttributes = attributes.carried;
    // Layers are indexed by id whether or not ids are selected; art is indexed only when they are.
    if (!layer->id.empty()) layerIds_[layer->id].push_back(layer);
    for (const pugi::xml_node& child : node.children())
      if (child.type() == pugi::node_element) layer->art.push_back(readArt(child, context, layer, nullptr));
    return true;
  }

  // Groups, paths and shapes are interpreted; any other element, or one whose attributes fail,
  // becomes foreign art, so art is never null after the fallback.
  Art* readArt(const pugi::xml_node& node, const Context& context, Layer* layer, Art* parent) {
    std::string_view name = node.name();
    Art* art = nullptr;
    try {
      if (name == "g")
        art = readGroup(node, context, layer);
      else if (name == "path" || io::IsShape(name))
        art = readPath(node, name, context, layer);
    } catch (const io::SvgError& error) {
      warn(node, error.message + "; carried through unchanged");
      art = nullptr;
    }
    if (!art) art = readForeign(node, context);
    art->layer = layer;
    art->parent = parent;
    art->sourceElement = source_->bind(node, art);
    for (Art* member : art->members())
      if (member->type == ArtType::Path && art->type == ArtType::Compound) member->sourceElement = art->sourceElement;
    // Duplicate ids are kept together, and selecting that id selects all of them.
    if (indexIds_ && !art->id().empty()) artIds_[std::string(art->id())].push_back(art);
    return art;
  }

  // An id as the file spells it is borrowed from the file's text, which the
  // document keeps (the parser ended it with a NUL); a decoded one is copied.
  void setReadId(Art& art, std::string_view id) const {
    const char* text = source_->text.data();
    // The strict less-than keeps the read of the byte after the id inside the kept text; it
    // borrows only when that byte is the NUL the in-place parse wrote.
    if (!id.empty() && id.data() >= text && id.data() + id.size() < text + source_->text.size() &&
        id.data()[id.size()] == '\0')
      art.borrowId(id.data());
    else
      art.setId(id);
  }

  // Null when the group is to be carried as foreign art: its attributes
  // cannot be read, or it nests too deep.
  Art* readGroup(const pugi::xml_node& node, const Context& outer, Layer* layer) {
    // depth_ counts the groups currently open; the SvgError is caught in readArt, which then
    // carries the group as foreign art.
    if (depth_ >= kMaxFileNesting)
      throw io::SvgError{"groups nested deeper than " + std::to_string(kMaxFileNesting) + " levels"};
    auto attributes = io::SortAttributes(node, {}, false, source_->dialect, io::Sorting::kInterpretedOnly);
    Context context = io::Inside(outer, attributes);
    Art* group = document_->createArt(ArtType::Group);
    setReadId(*group, attributes.id);
    ++depth_;
    for (const pugi::xml_node& child : node.children())
      if (child.type() == pugi::node_element) group->editMembers().push_back(readArt(child, context, layer, group));
    --depth_;
    return group;
  }

  Art* readPath(const pugi::xml_node& node, std::string_view name, const Context& outer, Layer* layer) {
    auto resolved = io::ResolvePath(node, outer, source_->page, source_->dialect, viewport_);
    ElementAttributes& attributes = resolved.attributes;
    // subpaths_ is handed to the builder each time, so its storage carries over from one path to
    // the next.
    io::SubpathBuilder builder(*source_->frame, resolved.context.matrix, subpaths_);
    if (name == "path") {
      if (auto data = attributes.find("d")) {
        // A bad d attribute makes the whole element foreign, not a partial path.
        if (auto error = io::ParsePathData(*data, builder)) throw io::SvgError{"d: " + error->message};
      }
    } else {
      io::AddShape(name, [&](std::string_view n) { return attributes.find(n); }, builder, viewport_);
    }
    auto& subpaths = builder.subpaths();
    io::ApplyEnds(subpaths, attributes.find("corvane:ends"));
    io::ApplyCorners(subpaths, attributes.find("corvane:corners"));
    const PathStyle& style = resolved.style;
    bool guide = isTrue(attributes.find("corvane:guide"));
    // Example: "M0 0L1 1M2 2L3 3" gives two subpaths and hence a compound, as does a single
    // subpath with corvane:compound set to true.
    bool compound = subpaths.size() > 1 || isTrue(attributes.find("corvane:compound"));
    Art* art = document_->createArt(compound ? ArtType::Compound : ArtType::Path, style);
    setReadId(*art, attributes.id);
    art->guide = guide;
    if (!compound) {
      // No subpaths at all yields a path with no segments.
      if (!subpaths.empty()) {
        art->segments.assign(subpaths[0].segments.begin(), subpaths[0].segments.end());
        art->closed = subpaths[0].closed;
      }
      return art;
    }
    for (auto& subpath : subpaths) {
      // Each member gets the compound's style, guide flag, parent and layer.
      Art* member = document_->createArt(ArtType::Path, style);
      member->segments.assign(subpath.segments.begin(), subpath.segments.end());
      member->closed = subpath.closed;
      member->guide = guide;
      member->parent = art;
      member->layer = layer;
      art->editMembers().push_back(member);
    }
    return art;
  }

  static bool isTrue(std::optional<std::string_view> value) { return value && *value == "true"; }

  // Foreign art stays in the file as it is. For the other forms it also
  // keeps its place in the drawing once its ancestors are gone: the page
  // mapping, their transform and their paint become its own.
  Art* readForeign(const pugi::xml_node& node, const Context& context) {
    // Edits are made on a copy in its own document; the parsed source is left untouched.
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(node);
    // Document points with y down: the page of a file written afresh.
    const io::Matrix& page = source_->page;
    io::Matrix toFresh = io::Matrix{1, 0, 0, -1, 0, document_->height}.then(page).then(context.matrix);
    if (!toFresh.isIdentity()) {
      pugi::xml_attribute transform = element.attribute("transform");
      std::string own = transform.value();
      if (!transform) transform = element.append_attribute("transform");
      // The composed transform is written ahead of the element's own, so it applies outside it.
      transform.set_value((toFresh.text() + (own.empty() ? "" : " " + own)).c_str());
    }
    io::ElementAttributes attributes;
    try {
      // If sorting fails the attributes stay empty, and every paint property from the context is
      // then written.
      attributes = io::SortAttributes(node, {}, false, source_->dialect, io::Sorting::kInterpretedOnly);
    } catch (const io::SvgError&) {
    }
    context.paint.forEach([&](io::PaintProperty property, std::string_view value) {
      // Paint the element sets itself, or explicitly inherits, is not overwritten.
      if (attributes.paint.contains(property) || attributes.inherits(property)) return;
      std::string raw;
      io::AppendEscaped(raw, value, true);
      element.append_attribute(std::string(io::PaintPropertyName(property)).c_str()).set_value(raw.c_str());
    });
    Art* art = document_->createArt(ArtType::Foreign);
    art->setXml(serialise(element));
    // A foreign element's id is always copied, never borrowed.
    art->setId(value(node, "id"));
    return art;
  }

  static std::string serialise(const pugi::xml_node& node) {
    std::string out;
    io::AppendRawNode(out, node);
    return out;
  }

  // Without ids, everything in visible, unlocked layers is selected. With ids, an id matching
  // nothing fails the read, as does one naming foreign art, even when a layer shares that id.
  void select(const SvgReadOptions& options) {
    if (!options.selectIds) {
      for (Layer* layer : document_->layers)
        if (layer->visible && !layer->locked)
          for (Art* art : layer->art) selectAll(art);
      return;
    }
    for (const std::string& id : *options.selectIds) {
      auto art = artIds_.find(id);
      auto layers = layerIds_.find(id);
      if (art == artIds_.end() && layers == layerIds_.end())
        throw SvgFailure{{"no element with id '" + id + "'"}};
      if (art != artIds_.end()) {
        for (Art* a : art->second) {
          if (a->type == ArtType::Foreign)
            throw SvgFailure{{"element with id '" + id + "' cannot be selected: it is not path or group art"}};
          selectAll(a);
        }
      }
      if (layers != layerIds_.end())
        for (Layer* layer : layers->second)
          for (Art* a : layer->art) selectAll(a);
    }
  }

  // Foreign art, and foreign members inside groups, are never selected.
  static void selectAll(Art* art) {
    if (art->type == ArtType::Foreign) return;
    art->selected = true;
    for (Art* member : art->members()) selectAll(member);
  }

  std::string_view text_;
  std::string owned_;
  bool inPlace_ = false;
  // Built on first use by lines(), from text_ as it was at that moment.
  std::unique_ptr<io::LineIndex> lines_;
  std::unique_ptr<io::SvgSource> source_;
  std::unique_ptr<Document> document_;
  io::Viewport viewport_;
  std::vector<IoError> warnings_;
  int depth_ = 0;
  bool indexIds_ = false;
  std::map<std::string, std::vector<Art*>> artIds_;
  std::map<std::string, std::vector<Layer*>> layerIds_;
  std::vector<io::Subpath> subpaths_;  // readPath's, kept for the next path
};

}  // namespace

// bad_alloc is caught before std::exception, which it derives from, so running out of memory gets
// its own message.
ReadResult ReadOwnedSvg(std::string&& text, const SvgReadOptions& options) {
  try {
    return SvgReader(std::move(text)).read(options);
  } catch (const SvgFailure& failure) {
    return ReadResult::Failure(failure.error);
  } catch (const std::bad_alloc&) {
    return ReadResult::Failure(IoError{"out of memory"});
  } catch (const std::exception& error) {
    return ReadResult::Failure(IoError{error.what()});
  }
}

// Any failure, including a thrown standard exception, comes back as a failed ReadResult instead of
// an exception.
ReadResult ReadSvg(std::string_view text, const SvgReadOptions& options) {
  try {
    return SvgReader(text).read(options);
  } catch (const SvgFailure& failure) {
    return ReadResult::Failure(failure.error);
  } catch (const std::bad_alloc&) {
    return ReadResult::Failure(IoError{"out of memory"});
  } catch (const std::exception& error) {
    return ReadResult::Failure(IoError{error.what()});
  }
}

}  // namespace corvane::host
