// XML text for the SVG form: what the reader checks before it trusts a file,
// how it decodes the values it interprets, and how the writers put text and
// nodes back so that the result is always well-formed.
//
// The reader parses without decoding references or normalising line ends, so
// every value it does not interpret is written back exactly as the file had
// it; values it interprets are decoded with DecodeValue.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host::io {

// Flags for pugixml that keep the file's text as written (no reference
// decoding, no end-of-line or white-space normalisation) and every kind of
// node (comments, doctype, processing instructions, declarations).
unsigned RawParseFlags();

// The first place where `text` is not well-formed for the reasons the parser
// lets through: bytes that are not UTF-8, characters XML 1.0 forbids (raw or
// as a character reference outside comments and CDATA sections).
struct TextFault {
  size_t offset;
  std::string message;
};
std::optional<TextFault> FindTextFault(std::string_view text);

// Entities declared in the doctype's internal subset (<!ENTITY n "v">), as
// drawing programs write for namespace addresses and shared style text.
using Entities = std::map<std::string, std::string, std::less<>>;
Entities DeclaredEntities(std::string_view doctype);

// A raw attribute value or text with its references decoded: the five
// predefined entities, character references and `entities`. References to
// characters XML forbids, and unknown entities, are kept as written.
std::string DecodeValue(std::string_view raw, const Entities& entities);

// True for a character XML 1.0 allows in a document.
bool IsXmlChar(char32_t ch);
// True for a well-formed XML name (with an optional prefix: "a", "xlink:href").
bool IsXmlName(std::string_view name);
// `text` with every character XML forbids replaced by U+FFFD. Text must be
// UTF-8 (invalid sequences are replaced too).
std::string XmlSafe(std::string_view text);
// Why `markup` is not exactly one well-formed element (surrounding white
// space allowed) with text XML allows; nullopt when it is.
std::optional<std::string> ElementMarkupFault(std::string_view markup);

// Text for an attribute value in double quotes, or for character data.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);

// Writes `node` (of any type) and its subtree as the parser read it: raw
// values are written unchanged, attribute quotes chosen so that the value
// fits. Iterative, so any depth the parser accepted is written.
void AppendRawNode(std::string& out, const pugi::xml_node& node);
// The start tag of an element with these attributes (raw values), "/>"-closed
// when `empty`.
void AppendStartTag(std::string& out, std::string_view name,
                    const std::vector<std::pair<std::string, std::string>>& rawAttributes, bool empty);
void AppendRawAttribute(std::string& out, std::string_view name, std::string_view raw);

// 1-based line and column of byte offsets in a text, in logarithmic time.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  std::pair<int, int> at(size_t offset) const;

 private:
  std::vector<uint32_t> starts_;  // texts are read up to 1 GiB
};

}  // namespace corvane::host::io
