// What the SVG reader keeps of the file: the parsed tree, which stays the
// document of record, and the binding of art and layers to their elements.
// The writer walks this tree and changes only what the run changed.
#pragma once

#include "host/io/svg_dialect.h"
#include "host/io/svg_geometry.h"
#include "host/io/svg_xml.h"
#include "host/model/document.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host::io {

class SvgSource : public SourceFile {
 public:
  struct Entry {
    pugi::xml_node node;
    const Art* art = nullptr;      // the art bound to the element (a compound path for its members)
    const Layer* layer = nullptr;  // or the layer (the root for implicit layers)
  };

  uint32_t bind(const pugi::xml_node& node, const Art* art, const Layer* layer) {
    entries.push_back(Entry{node, art, layer});
    return static_cast<uint32_t>(entries.size());
  }
  // The element of art or a layer bound here; null when there is none.
  pugi::xml_node elementOf(const Art& art) const {
    if (art.sourceElement == 0 || art.sourceElement > entries.size()) return {};
    const Entry& entry = entries[art.sourceElement - 1];
    return entry.art == &art ? entry.node : pugi::xml_node();
  }
  pugi::xml_node elementOf(const Layer& layer) const {
    if (layer.sourceElement == 0 || layer.sourceElement > entries.size()) return {};
    const Entry& entry = entries[layer.sourceElement - 1];
    return entry.layer == &layer ? entry.node : pugi::xml_node();
  }
  // The attributes the reader carries for the element of a bound path,
  // compound path or group, sorted from the element again: the art keeps
  // no copy of them.
  std::optional<SvgAttributes> extraAttributesOf(const Art& art) const override;
  // True for a compound path's member that was read with it.
  bool isReadMember(const Art& member) const {
    return member.parent && member.sourceElement != 0 && member.sourceElement == member.parent->sourceElement &&
           elementOf(*member.parent);
  }

  // The file's text when the tree was parsed in it (it must outlive the
  // tree), and its size in any case.
  std::string text;
  size_t textSize = 0;
  pugi::xml_document xml;
  std::vector<Entry> entries;
  FileDialect dialect;
  std::unique_ptr<PageFrame> frame;
  Matrix page;
  double viewportWidth = 0, viewportHeight = 0;  // user units, for percentages
  const Layer* readCurrent = nullptr;
};

}  // namespace corvane::host::io
