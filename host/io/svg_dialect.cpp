/*
 * Builds a two-way spelling between the file's namespace prefixes and the usual ones for the three
 * known namespaces, read from the root's xmlns: declarations. The constructor fills known_ with
 * each namespace's prefix in the file and renamed_ with each file prefix and the text that
 * replaces it. It also sets two flags, so that canonical() and inFile() hand back the name itself,
 * uncopied, for files spelt the usual way. respelt() serves canonical() and respeltKnown() serves
 * inFile().
 */
#include "host/io/svg_dialect.h"

#include <cstring>

namespace corvane::host::io {

Namespaces::Namespaces(const pugi::xml_node& root, const Entities& entities) {
  std::vector<std::pair<std::string, std::string>> bindings;
  for (const pugi::xml_attribute& attribute : root.attributes()) {
    const char* name = attribute.name();
    // Only prefixed bindings count: a default xmlns attribute does not match "xmlns:" and is
    // skipped.
    if (std::strncmp(name, "xmlns:", 6) != 0) continue;
    bindings.emplace_back(name + 6, DecodeValue(attribute.value(), entities));
  }
  std::vector<std::string> taken;
  for (const auto& [prefix, address] : bindings) taken.push_back(prefix);
  for (Known& known : known_) {
    for (const auto& [prefix, address] : bindings)
      if (address == known.address && !known.declared) {
        known.inFile = prefix;
        known.declared = true;
      }
    if (known.declared) continue;
    // Not bound: the usual prefix, unless the file binds it to something
    // else.
    bool clash = false;
    for (const auto& [prefix, address] : bindings) clash = clash || prefix == known.prefix;
    if (!clash) continue;
    // Example: the root binds inkscape to another address and also binds inkscape1, so the
    // writer's prefix becomes inkscape2; taken keeps later known namespaces from picking the same
    // one.
    for (int n = 1;; ++n) {
      std::string candidate = known.prefix + std::to_string(n);
      bool used = false;
      for (const std::string& prefix : taken) used = used || prefix == candidate;
      if (!used) {
        known.inFile = candidate;
        taken.push_back(candidate);
        break;
      }
    }
  }
  // Every binding that changes a name's meaning from its spelling.
  for (const auto& [prefix, address] : bindings) {
    std::string replacement;
    bool usual = false;
    for (const Known& known : known_) {
      if (address == known.address) replacement = std::string(known.prefix) + ":";
      usual = usual || prefix == known.prefix;
    }
    // Examples: xmlns:ink bound to the inkscape address gives ("ink", "inkscape:");
    // xmlns:inkscape="urn:x" gives ("inkscape", "{urn:x}"); a binding already spelt as usual adds
    // nothing.
    if (replacement.empty() && usual) replacement = "{" + address + "}";
    if (!replacement.empty() && replacement != prefix + ":") renamed_.emplace_back(prefix, replacement);
  }
  // The writer's own prefix for a namespace the file does not bind.
  for (const Known& known : known_)
    if (!known.declared && known.inFile != known.prefix) renamed_.emplace_back(known.inFile, std::string(known.prefix) + ":");
  // knownRespelt_ gates the work in inFile() and any_ gates the work in canonical(), so files
  // spelt as usual cost one test per name.
  for (const Known& known : known_) knownRespelt_ = knownRespelt_ || known.inFile != known.prefix;
  any_ = knownRespelt_ || !renamed_.empty();
}

std::string Namespaces::canonical(std::string_view name) const {
  std::string storage;
  return std::string(canonical(name, storage));
}

std::string_view Namespaces::respelt(std::string_view name, std::string& storage) const {
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) return name;
  std::string_view prefix = name.substr(0, colon);
  for (const auto& [renamed, replacement] : renamed_)
    if (prefix == renamed) {
      // Each replacement ends in ':' or '}', so only the local part after the colon is appended:
      // ink:label becomes inkscape:label.
      storage.assign(replacement).append(name.substr(colon + 1));
      return storage;
    }
  return name;
}

std::string Namespaces::inFile(std::string_view name) const {
  std::string storage;
  return std::string(inFile(name, storage));
}

std::string_view Namespaces::respeltKnown(std::string_view name, std::string& storage) const {
  size_t colon = name.find(':');
  // A name spelt {address}local is left alone; its address may itself hold colons, and it names no
  // known prefix.
  if (colon == std::string_view::npos || name.front() == '{') return name;
  std::string_view prefix = name.substr(0, colon);
  for (const Known& known : known_)
    if (prefix == known.prefix) {
      // substr(colon) keeps the colon, so only the prefix changes: inkscape:label becomes
      // ink:label when the file binds ink.
      storage.assign(known.inFile).append(name.substr(colon));
      return storage;
    }
  return name;
}

}  // namespace corvane::host::io
