// How one file spells what the reader interprets: the entities its doctype
// declares, the prefixes it binds the drawing program's namespaces to, and
// its style sheets. Reader and writer share it.
#pragma once

#include "host/io/svg_css.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::host::io {

// The namespaces of inkscape:, sodipodi: and corvane: attributes are known
// by their addresses, whatever prefix the file binds them to. Internally
// every name is spelt with the usual prefix ("canonical"); the writers spell
// them as the file does. Only declarations on the root element are
// honoured; a prefix the root does not declare is taken literally, as
// files that forget the declaration mean it.
class Namespaces {
 public:
  // The usual prefixes, none declared.
  Namespaces() = default;
  Namespaces(const pugi::xml_node& root, const Entities& entities);

  // The canonical spelling of an attribute name as the file writes it. A
  // usual prefix that the root binds to another address is spelt
  // "{address}local", which matches nothing the reader interprets.
  std::string canonical(std::string_view name) const;
  // The same as a view: `name` itself when the file spells it canonically
  // (no copy), else a view of `storage`, which receives the spelling.
  std::string_view canonical(std::string_view name, std::string& storage) const {
    return any_ ? respelt(name, storage) : name;  // asked for every attribute
  }
  // The file's spelling of a canonical name.
  std::string inFile(std::string_view name) const;
  // The same as a view: `name` itself when the file spells the usual
  // prefixes as usual (nearly every file; no copy), else possibly a view of
  // `storage`, which receives the spelling.
  std::string_view inFile(std::string_view name, std::string& storage) const {
    return knownRespelt_ ? respeltKnown(name, storage) : name;  // asked for every name a writer sets
  }

  struct Known {
    const char* prefix;   // the usual one
    const char* address;
    std::string inFile;   // the prefix the file uses (or will declare)
    bool declared = false;
  };
  const std::array<Known, 3>& known() const { return known_; }

 private:
  std::array<Known, 3> known_{{{"inkscape", "http://www.inkscape.org/namespaces/inkscape", "inkscape"},
                               {"sodipodi", "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd", "sodipodi"},
                               {"corvane", "urn:corvane", "corvane"}}};
  // Prefixes whose names the file spells otherwise than canonically, with
  // what replaces "prefix:" ("inkscape:", "{address}").
  std::vector<std::pair<std::string, std::string>> renamed_;
  bool any_ = false;           // some spelling differs
  bool knownRespelt_ = false;  // some usual prefix is spelt otherwise in the file
  std::string_view respelt(std::string_view name, std::string& storage) const;
  std::string_view respeltKnown(std::string_view name, std::string& storage) const;
};

struct FileDialect {
  Entities entities;
  Namespaces names;
  StyleSheet sheet;
  // False when the file's text holds no '&' at all: then no value of its
  // tree has a reference to decode, and none is looked for.
  bool references = true;
};

}  // namespace corvane::host::io
