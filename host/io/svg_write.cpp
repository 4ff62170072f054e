// Writer of the SVG form (described in svg_document.h).
#include "host/io/document_io.h"
#include "host/io/number_text.h"
#include "host/io/output_sink.h"
#include "host/io/svg_document.h"
#include "host/io/svg_geometry.h"
#include "host/io/svg_guide.h"
#include "host/io/svg_patch.h"
#include "host/io/svg_style.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

namespace corvane::host {
namespace {

using io::FormatFloat;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Attribute text: characters XML forbids become U+FFFD, markup is escaped.
std::string Escape(const std::string& text) {
  // XmlSafe first replaces the characters XML cannot hold, so that AppendEscaped only has markup
  // to escape and the result can always sit between the quotes of an attribute.
  std::string escaped;
  io::AppendEscaped(escaped, io::XmlSafe(text), true);
  return escaped;
}

// Markup carried from another document form: written only when it is one
// well-formed element (the JSON reader refuses anything else), so that it
// cannot end the elements around it.
bool IsOneElement(const std::string& xml) { return !io::ElementMarkupFault(xml); }

// Names the writer sets itself; carried attributes of these names (from a
// hand-made JSON document, say) would contradict or duplicate them.
bool IsReserved(const std::string& name, bool layer) {
  // A name that is not a valid XML name counts as reserved, so such a carried attribute is dropped
  // rather than written as broken markup. Paint properties are reserved because the writer states
  // paint itself from the path style. display is reserved only for layers, whose visibility comes
  // from Layer::visible.
  return !io::IsXmlName(name) || name == "id" || name == "d" || name == "transform" || (layer && name == "display") || name == "xmlns" ||
         name.rfind("corvane:", 0) == 0 || name.rfind("xmlns:corvane", 0) == 0 || io::IsPaintProperty(name) ||
         name == "inkscape:groupmode" || name == "inkscape:label" || name == "sodipodi:insensitive" ||
         name == "xmlns:inkscape" || name == "xmlns:sodipodi";
}

// Carried attributes, minus reserved names and reserved style declarations;
// `leadingStyle` goes in front of the carried style declarations.
void AddCarried(Attributes& attributes, const Attributes& carried, bool layer = false,
                const std::string& leadingStyle = {}) {
  // Records whether a carried style attribute has already taken leadingStyle, so that leadingStyle
  // is written on its own at the end only when no carried style attribute took it.
  bool styleWritten = false;
  for (const auto& [name, value] : carried) {
    if (name == "style") {
      io::Declarations kept;
      // Paint declarations are dropped for the same reason as paint attributes in IsReserved. On
      // layers, display is dropped too, so a carried display:none cannot hide a layer the document
      // shows as visible.
      for (auto& declaration : io::ParseStyleAttribute(value))
        if (!io::IsPaintProperty(declaration.first) && !(layer && declaration.first == "display"))
          kept.push_back(declaration);
      std::string style = leadingStyle;
      std::string rest = io::FormatStyleAttribute(kept);
      // The separator goes in only when both parts are non-empty. For example, a leadingStyle of
      // display:none and a carried style holding only fill and opacity keep display:none followed
      // by the opacity declaration, because fill is dropped.
      if (!rest.empty()) style += (style.empty() ? "" : ";") + rest;
      if (!style.empty()) attributes.emplace_back("style", style);
      styleWritten = true;
    } else if (!IsReserved(name, layer)) {
      attributes.emplace_back(name, value);
    }
  }
  if (!styleWritten && !leadingStyle.empty()) attributes.emplace_back("style", leadingStyle);
}

// Builds the SVG text in out_. With a sink, it sends out_ in pieces once it reaches
// kSinkPieceBytes, and only between whole art elements. sent_ records that some text has left,
// after which the profile declarations near the top can no longer be changed.
class SvgWriter {
 public:
  // Without a sink the whole text stays in memory for take(). With one, the
  // root's first line must go out before the art says whether it needs the
  // colour profiles: `profilesGuess` says, and write() whether that proved
  // right.
  SvgWriter(const Document& document, io::OutputSink* sink = nullptr, bool profilesGuess = false)
      : document_(document),
        frame_("0", "0", FormatFloat(document.height)),
        space_(frame_, io::Matrix{}),
        sink_(sink),
        profilesGuess_(profilesGuess) {}

  // False when the guess went out and proved wrong (the sink holds a wrong
  // text and must be restarted).
  bool write() {
    // Assigning rather than appending makes each call to write() start a new text.
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Attributes root{{"xmlns", io::kSvgNamespace},
                    {"xmlns:inkscape", io::kInkscapeNamespace},
                    {"xmlns:sodipodi", io::kSodipodiNamespace},
                    {"xmlns:corvane", io::kCorvaneNamespace},
                    {"width", FormatFloat(document_.width) + "pt"},
                    {"height", FormatFloat(document_.height) + "pt"},
                    {"viewBox", "0 0 " + FormatFloat(document_.width) + " " + FormatFloat(document_.height)}};
    // Root attributes carried from an imported SVG are kept, except reserved names and the size
    // attributes the writer computes from the document.
    for (const auto& [name, value] : document_.svgRootAttributes)
      if (!IsReserved(name, false) && name != "width" && name != "height" && name != "viewBox")
        root.emplace_back(name, value);
    open("svg", root, 0);
    // The offset and length of the guessed profile declarations are recorded so that they can be
    // inserted or erased once the art has shown whether they are needed. These offsets are only
    // valid while nothing has been sent.
    const size_t profilesAt = out_.size();
    if (profilesGuess_) line(io::ProfileDeclarations(), 1);
    const size_t profilesLength = out_.size() - profilesAt;
    for (const std::string& xml : document_.svgPrologue)
      if (IsOneElement(xml)) line(xml, 1);
    for (const Layer* layer : document_.layers)
      if (layer->alive) writeLayer(*layer);
    // A guess of false that proves needed inserts the declarations at depth 1, with two spaces. A
    // guess of true that proves unneeded erases them. Either correction is only possible while the
    // whole text is still in out_.
    if (needsProfiles_ != profilesGuess_) {
      if (sent_) return false;
      if (needsProfiles_)
        out_.insert(profilesAt, "  " + io::ProfileDeclarations() + "\n");
      else
        out_.erase(profilesAt, profilesLength);
    }
    out_ += "</svg>\n";
    // Without a sink, the text stays in out_ for take(). With one, the tail goes out here, and
    // out_ is left empty.
    if (sink_) {
      sink_->write(out_);
      out_.clear();
    }
    return true;
  }

  std::string take() { return std::move(out_); }
  bool needsProfiles() const { return needsProfiles_; }

 private:
  void line(const std::string& text, int depth) {
    out_ += std::string(static_cast<size_t>(depth) * 2, ' ') + text + "\n";
  }

  std::string tag(const char* name, const Attributes& attributes) {
    std::string text = std::string("<") + name;
    for (const auto& [key, value] : attributes) text += " " + key + "=\"" + Escape(value) + "\"";
    return text;
  }

  // Called only after a whole art element, so each piece sent ends on a complete line.
  void flushIfFull() {
    if (!sink_ || out_.size() < io::kSinkPieceBytes) return;
    sink_->write(out_);
    out_.clear();
    sent_ = true;
  }

  void open(const char* name, const Attributes& attributes, int depth) { line(tag(name, attributes) + ">", depth); }
  void empty(const char* name, const Attributes& attributes, int depth) { line(tag(name, attributes) + "/>", depth); }

  void writeLayer(const Layer& layer) {
    // An implicit layer has no g of its own. Its art is written at depth 1, directly under svg.
    if (layer.implicit) {
      // Art outside layers goes directly into the root.
      for (const Art* a : layer.art)
        if (a->alive) {
          writeArt(*a, 1);
          flushIfFull();
        }
      return;
    }
    Attributes attributes;
    if (!layer.id.empty()) attributes.emplace_back("id", layer.id);
    attributes.emplace_back("inkscape:groupmode", "layer");
    attributes.emplace_back("inkscape:label", layer.title);
    // A hidden layer gets display:none as the first style declaration, ahead of whatever carried
    // style is kept.
    AddCarried(attributes, layer.extraAttributes, true, layer.visible ? "" : "display:none");
    if (layer.locked) attributes.emplace_back("sodipodi:insensitive", "true");
    // The current layer is found by address, so only the one Layer object that document_.current
    // points to is marked.
    if (&layer == document_.current) attributes.emplace_back("corvane:current", "true");
    writeContainer(attributes, layer.art, 1);
  }

  void writeContainer(const Attributes& attributes, const std::vector<Art*>& art, int depth) {
    bool anyLive = false;
    for (const Art* a : art) anyLive = anyLive || a->alive;
    // A container with no live art is still written, as a self-closing g, so that its id and
    // attributes survive.
    if (!anyLive) return empty("g", attributes, depth);
    open("g", attributes, depth);
    for (const Art* a : art)
      if (a->alive) {
        writeArt(*a, depth + 1);
        flushIfFull();
      }
    line("</g>", depth);
  }

  void writeArt(const Art& art, int depth) {
    switch (art.type) {
      case ArtType::Foreign:
        // Foreign markup that is not exactly one element is dropped, never written in part.
        if (IsOneElement(art.xml())) line(art.xml(), depth);
        return;
      case ArtType::Group: {
        Attributes attributes;
        if (!art.id().empty()) attributes.emplace_back("id", art.id());
        AddCarried(attributes, ExtraAttributesOf(document_, art));
        return writeContainer(attributes, art.members(), depth);
      }
      default: return writePath(art, depth);
    }
  }

  void writePath(const Art& art, int depth) {
    std::vector<io::Subpath> subpaths;
    PathStyle style = art.style();
    // A compound takes the style of its first live path member and the geometry of all of them.
    // Dead members and members that are not paths are skipped. With no such member it keeps its
    // own style.
    if (art.type == ArtType::Path) {
      subpaths.push_back(io::Subpath{art.segments, art.closed});
    } else {
      for (const Art* member : art.members()) {
        if (!member->alive || member->type != ArtType::Path) continue;
        if (subpaths.empty()) style = member->style();
        subpaths.push_back(io::Subpath{member->segments, member->closed});
      }
    }
    auto geometry = io::WriteGeometry(subpaths, space_);
    Attributes attributes;
    if (!art.id().empty()) attributes.emplace_back("id", art.id());
    attributes.emplace_back("d", geometry.data);
    size_t drawn = 0;
    // Only subpaths with segments add to the drawn text. A compound whose d holds fewer than two
    // is marked explicitly, because the d alone would not show that it is a compound.
    for (const auto& subpath : subpaths) drawn += subpath.segments.empty() ? 0 : 1;
    if (art.type == ArtType::Compound && drawn < 2) attributes.emplace_back("corvane:compound", "true");
    auto paint = io::StyleAttributes(style);
    // Any exact declaration carries an icc-color, so the root must declare the colour profiles.
    if (!paint.exact.empty()) needsProfiles_ = true;
    // A guide is written with the guide look, and its real style is kept in kGuidePaint. Paint
    // properties from the style are left out so that they cannot contradict that look.
    if (art.guide) {
      // The guide's look in place of its paint, which it keeps aside.
      attributes.emplace_back("corvane:guide", "true");
      for (const auto& attribute : io::GuideLook()) attributes.push_back(attribute);
      attributes.emplace_back(io::kGuidePaint, io::GuidePaintText(style, {}));
      for (auto& attribute : paint.attributes)
        if (!io::IsPaintProperty(attribute.first)) attributes.push_back(std::move(attribute));
    } else {
      for (auto& attribute : paint.attributes) attributes.push_back(std::move(attribute));
    }
    if (geometry.corners) attributes.emplace_back("corvane:corners", *geometry.corners);
    if (geometry.ends) attributes.emplace_back("corvane:ends", *geometry.ends);
    if (art.guide) {
      Attributes carried;
      // Carried attributes named like the guide look are skipped, since the look was just written.
      for (const auto& attribute : ExtraAttributesOf(document_, art))
        if (!io::IsGuideLookName(attribute.first)) carried.push_back(attribute);
      AddCarried(attributes, carried);
    } else {
      // Exact declarations lead the style attribute. A style declaration outranks the sRGB
      // presentation attribute written for the same property.
      AddCarried(attributes, ExtraAttributesOf(document_, art), false, io::FormatStyleAttribute(paint.exact));
    }
    empty("path", attributes, depth);
  }

  const Document& document_;
  io::PageFrame frame_;
  io::UserSpace space_;
  io::OutputSink* sink_;
  const bool profilesGuess_;
  std::string out_;
  bool needsProfiles_ = false;
  bool sent_ = false;
};

// Whether a path of this art declares a colour only an icc-color holds.
bool NeedsProfiles(const std::vector<Art*>& art) {
  // Chooses the painted style the same way writePath does: groups recurse, foreign art is skipped,
  // and a compound uses its first live path member.
  for (const Art* a : art) {
    if (!a->alive || a->type == ArtType::Foreign) continue;
    if (a->type == ArtType::Group) {
      if (NeedsProfiles(a->members())) return true;
      continue;
    }
    const Art* painted = a;
    if (a->type == ArtType::Compound)
      for (const Art* member : a->members())
        if (member->alive && member->type == ArtType::Path) {
          painted = member;
          break;
        }
    const PathStyle style = painted->style();
    if ((style.fillPaint && io::NeedsIccColour(style.fill)) || (style.strokePaint && io::NeedsIccColour(style.stroke)))
      return true;
  }
  return false;
}

}  // namespace

std::string WriteSvg(const Document& document) {
  // A document read from SVG is written by patching its source text, not by the writer.
  if (const auto* source = dynamic_cast<const io::SvgSource*>(document.source.get()))
    return io::WritePatchedSvg(document, *source);
  // Without a sink nothing is ever sent, so write() can always correct its guess, and its result
  // needs no check.
  SvgWriter writer(document);
  writer.write();
  return writer.take();
}

int WriteSvg(const Document& document, io::OutputSink& sink) {
  if (const auto* source = dynamic_cast<const io::SvgSource*>(document.source.get()))
    return io::WritePatchedSvg(document, *source, sink);
  // The guess comes from the art itself, so the first run is normally right.
  bool guess = false;
  for (const Layer* layer : document.layers) guess = guess || (layer->alive && NeedsProfiles(layer->art));
  // A second run knows the answer, so it cannot be wrong again.
  for (int run = 0; run < 2; ++run) {
    SvgWriter writer(document, &sink, guess);
    if (writer.write()) return sink.write({});
    guess = writer.needsProfiles();
    // A failed restart ends the write with the sink's error.
    if (int error = sink.restart()) return error;
  }
  // Falls back to sending the whole text built in memory in a single write.
  return sink.write(WriteSvg(document));
}

}  // namespace corvane::host
