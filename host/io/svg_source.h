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
  // An element bound to art (a compound path's element to the compound path,
  // for its members too). Layers have their own list: few files have many,
  // and every art entry is then a word smaller.
  struct Entry {
    pugi::xml_node node;
    const Art* art = nullptr;
  };
  struct LayerEntry {
    pugi::xml_node node;
    const Layer* layer = nullptr;  // the root for implicit layers
  };

  // The value for Art::sourceElement and Layer::sourceElement: the entry's
  // index + 1 in its list.
  uint32_t bind(const pugi::xml_node& node, const Art* art) {
    entries.push_back(Entry{node, art});
    return static_cast<uint32_t>(entries.size());
  }
  uint32_t bind(const pugi::xml_node& node, const Layer* layer) {
    layerEntries.push_back(LayerEntry{node, layer});
    return static_cast<uint32_t>(layerEntries.size());
  }
  // The element of art or a layer bound here; null when there is none.
  pugi::xml_node elementOf(const Art& art) const {
    if (art.sourceElement == 0 || art.sourceElement > entries.size()) return {};
    const Entry& entry = entries[art.sourceElement - 1];
    return entry.art == &art ? entry.node : pugi::xml_node();
  }
  pugi::xml_node elementOf(const Layer& layer) const {
    if (layer.sourceElement == 0 || layer.sourceElement > layerEntries.size()) return {};
    const LayerEntry& entry = layerEntries[layer.sourceElement - 1];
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
  std::vector<LayerEntry> layerEntries;
  FileDialect dialect;
  std::unique_ptr<PageFrame> frame;
  Matrix page;
  double viewportWidth = 0, viewportHeight = 0;  // user units, for percentages
  const Layer* readCurrent = nullptr;
};

}  // namespace corvane::host::io
