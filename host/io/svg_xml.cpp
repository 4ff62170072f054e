#include "host/io/svg_xml.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace corvane::host::io {
namespace {

// One UTF-8 sequence at `at`; nullopt when it is not well-formed.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return char32_t(text[at++]);
  size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > text.size() - at) return std::nullopt;
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (byte(at + 1) < low || byte(at + 1) > high) return std::nullopt;
  for (size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
  char32_t ch = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < length; ++i) ch = (ch << 6) | (byte(at + i) & 0x3F);
  at += length;
  return ch;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// The character of a reference "&#...;" at `at` (which points at '&'), and
// its length; nullopt when the text there is not a character reference.
std::optional<std::pair<char32_t, size_t>> CharacterReference(std::string_view text, size_t at) {
  if (text.substr(at, 2) != "&#") return std::nullopt;
  size_t i = at + 2;
  bool hex = i < text.size() && text[i] == 'x';
  if (hex) ++i;
  uint64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] != ';'; ++i, ++digits) {
    char ch = text[i];
    int digit = ch >= '0' && ch <= '9' ? ch - '0'
                : hex && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : hex && ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                : -1;
    if (digit < 0 || digits > 8) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
  }
  if (i >= text.size() || digits == 0) return std::nullopt;
  return std::pair<char32_t, size_t>{static_cast<char32_t>(std::min<uint64_t>(value, 0x110000)), i + 1 - at};
}

std::string Hex(char32_t ch) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

bool IsNameStart(char32_t ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || (ch >= 0xC0 && ch <= 0xD6) ||
         (ch >= 0xD8 && ch <= 0xF6) || (ch >= 0xF8 && ch <= 0x2FF) || (ch >= 0x370 && ch <= 0x37D) ||
         (ch >= 0x37F && ch <= 0x1FFF) || (ch >= 0x200C && ch <= 0x200D) || (ch >= 0x2070 && ch <= 0x218F) ||
         (ch >= 0x2C00 && ch <= 0x2FEF) || (ch >= 0x3001 && ch <= 0xD7FF) || (ch >= 0xF900 && ch <= 0xFDCF) ||
         (ch >= 0xFDF0 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0xEFFFF);
}

bool IsNameChar(char32_t ch) {
  return IsNameStart(ch) || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9') || ch == 0xB7 ||
         (ch >= 0x300 && ch <= 0x36F) || (ch >= 0x203F && ch <= 0x2040);
}

bool IsNcName(std::string_view name) {
  if (name.empty()) return false;
  size_t at = 0;
  bool first = true;
  while (at < name.size()) {
    auto ch = DecodeUtf8(name, at);
    if (!ch || !(first ? IsNameStart(*ch) : IsNameChar(*ch))) return false;
    first = false;
  }
  return true;
}

}  // namespace

unsigned RawParseFlags() {
  return pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
         pugi::parse_doctype | pugi::parse_ws_pcdata;
}

bool IsXmlChar(char32_t ch) {
  return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) || (ch >= 0xE000 && ch <= 0xFFFD) ||
         (ch >= 0x10000 && ch <= 0x10FFFF);
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101, kHighs = kOnes * 0x80, kLows = ~kHighs;

// Whether any byte of `word` may need a look: at or above 0x80, below 0x20,
// or '&'. Never false when one does, but it may be true for a word whose
// only such bytes are line ends and tabs.
inline bool MayNeedLook(uint64_t word) {
  auto hasZeroByte = [](uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  return (word & kHighs) != 0 || ((word - kOnes * 0x20) & ~word & kHighs) != 0 || hasZeroByte(word ^ (kOnes * '&'));
}

// The high bit of each byte of `word` that needs a look: at or above 0x80,
// a control character other than tab, line feed and carriage return, or
// '&'. Exact for each byte (no carry crosses bytes), so the lowest one set
// is the first byte to look at.
inline uint64_t LookMask(uint64_t word) {
  auto equal = [word](unsigned char byte) {
    uint64_t x = word ^ (kOnes * byte);
    return ~(((x & kLows) + kLows) | x) & kHighs;
  };
  uint64_t control = ~(((word & kLows) + kOnes * (0x80 - 0x20)) | word) & kHighs;
  control &= ~(equal('\t') | equal('\n') | equal('\r'));
  return (word & kHighs) | control | equal('&');
}

// The comments and CDATA sections of a text, found in order only as far as
// a fault asks: in them a reference is text, and from an unclosed one on
// the parser reports what is wrong. Files without faults never ask, so
// their markup needs no look.
class Sections {
 public:
  explicit Sections(std::string_view text) : text_(text) {}

  enum class Place { kOutside, kInside, kAfterUnclosed };
  // Where `at` lies; asked with `at` never decreasing.
  Place placeOf(size_t at) {
    if (!looked_) {
      findFrom(0);
      looked_ = true;
    }
    while (start_ != std::string_view::npos && start_ <= at) {
      if (end_ == std::string_view::npos) return Place::kAfterUnclosed;
      if (at < end_) return Place::kInside;
      findFrom(end_);
    }
    return Place::kOutside;
  }

 private:
  // The first section starting at or after `from`: [start_, end_), end_
  // npos when it is not closed; start_ npos when there is none.
  void findFrom(size_t from) {
    for (size_t at = text_.find("<!", from); at != std::string_view::npos; at = text_.find("<!", at + 1)) {
      if (text_.compare(at, 4, "<!--") == 0) return found(at, text_.find("-->", at + 4));
      if (text_.compare(at, 9, "<![CDATA[") == 0) return found(at, text_.find("]]>", at + 9));
    }
    start_ = std::string_view::npos;
  }
  void found(size_t start, size_t terminator) {
    start_ = start;
    end_ = terminator == std::string_view::npos ? terminator : terminator + 3;
  }

  std::string_view text_;
  bool looked_ = false;  // for the first section
  size_t start_ = 0, end_ = 0;
};

}  // namespace

std::optional<TextFault> FindTextFault(std::string_view text) {
  // Nearly all of a file is printable ASCII and line ends, which need no
  // look: eight bytes at a time are passed over while none of them needs
  // one, and from a word that has one the scan goes straight to its first.
  Sections sections(text);
  size_t at = 0;
  while (at < text.size()) {
    for (uint64_t word; text.size() - at >= sizeof word; at += sizeof word) {
      std::memcpy(&word, text.data() + at, sizeof word);
      if (!MayNeedLook(word)) continue;
      if (uint64_t mask = LookMask(word)) {
        at += static_cast<size_t>(__builtin_ctzll(mask)) / 8;
        break;
      }
    }
    // The tail of the text, shorter than a word, is looked at byte by byte.
    if (at >= text.size()) break;
    char c = text[at];
    if (c == '&') {
      if (auto reference = CharacterReference(text, at); reference && !IsXmlChar(reference->first)) {
        // Comments and CDATA sections may hold such text.
        switch (sections.placeOf(at)) {
          case Sections::Place::kOutside:
            return TextFault{at, "the character reference " + std::string(text.substr(at, reference->second)) +
                                     " names a character XML does not allow"};
          case Sections::Place::kInside: break;
          case Sections::Place::kAfterUnclosed: return std::nullopt;
        }
      }
      ++at;
      continue;
    }
    // Printable ASCII, and the three control characters XML allows.
    if ((static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80) || c == '\n' ||
        c == '\t' || c == '\r') {
      ++at;
      continue;
    }
    // Characters are checked inside sections too, but not after an unclosed
    // one.
    size_t start = at;
    auto ch = DecodeUtf8(text, at);
    if (ch && IsXmlChar(*ch)) continue;
    if (sections.placeOf(start) == Sections::Place::kAfterUnclosed) return std::nullopt;
    if (!ch) return TextFault{start, "invalid UTF-8"};
    return TextFault{start, "the character " + Hex(*ch) + " is not allowed in XML"};
  }
  return std::nullopt;
}

Entities DeclaredEntities(std::string_view doctype) {
  Entities entities;
  size_t at = 0;
  while ((at = doctype.find("<!ENTITY", at)) != std::string_view::npos) {
    at += 8;
    auto skip = [&] {
      while (at < doctype.size() && std::strchr(" \t\r\n", doctype[at])) ++at;
    };
    skip();
    if (at < doctype.size() && doctype[at] == '%') continue;  // parameter entities do not reach values
    size_t nameStart = at;
    while (at < doctype.size() && !std::strchr(" \t\r\n", doctype[at])) ++at;
    std::string name(doctype.substr(nameStart, at - nameStart));
    skip();
    if (at >= doctype.size() || (doctype[at] != '"' && doctype[at] != '\'')) continue;  // external
    char quote = doctype[at];
    size_t end = doctype.find(quote, at + 1);
    if (end == std::string_view::npos) break;
    entities.emplace(name, DecodeValue(doctype.substr(at + 1, end - at - 1), entities));
    at = end + 1;
  }
  return entities;
}

std::string DecodeValue(std::string_view raw, const Entities& entities) {
  if (raw.find('&') == std::string_view::npos) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  size_t at = 0;
  while (at < raw.size()) {
    size_t amp = raw.find('&', at);
    out.append(raw.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at));
    if (amp == std::string_view::npos) break;
    at = amp;
    if (auto reference = CharacterReference(raw, at); reference && IsXmlChar(reference->first)) {
      AppendUtf8(out, reference->first);
      at += reference->second;
      continue;
    }
    size_t semicolon = raw.find(';', at);
    std::string_view name =
        semicolon == std::string_view::npos ? std::string_view() : raw.substr(at + 1, semicolon - at - 1);
    static const std::pair<const char*, const char*> kPredefined[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    const char* replacement = nullptr;
    for (const auto& [entity, text] : kPredefined)
      if (name == entity) replacement = text;
    if (replacement) {
      out += replacement;
    } else if (auto it = entities.find(name); !name.empty() && it != entities.end()) {
      out += it->second;
    } else {
      out += '&';
      ++at;
      continue;
    }
    at = semicolon + 1;
  }
  return out;
}

bool IsXmlName(std::string_view name) {
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) return IsNcName(name);
  return IsNcName(name.substr(0, colon)) && IsNcName(name.substr(colon + 1));
}

std::string XmlSafe(std::string_view text) {
  // Printable ASCII and the white space XML allows need no decoding.
  size_t plain = 0;
  while (plain < text.size()) {
    auto c = static_cast<unsigned char>(text[plain]);
    if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) break;
    ++plain;
  }
  if (plain == text.size()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  out.append(text.substr(0, plain));
  size_t at = plain;
  while (at < text.size()) {
    size_t start = at;
    auto ch = DecodeUtf8(text, at);
    if (!ch) {
      ++at;
      out += "\xEF\xBF\xBD";
    } else if (!IsXmlChar(*ch)) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(text.substr(start, at - start));
    }
  }
  return out;
}

std::optional<std::string> ElementMarkupFault(std::string_view markup) {
  if (auto fault = FindTextFault(markup)) return fault->message;
  pugi::xml_document fragment;
  auto parsed = fragment.load_buffer(markup.data(), markup.size(), RawParseFlags() & ~pugi::parse_doctype);
  if (!parsed) return std::string("not well-formed XML: ") + parsed.description();
  int elements = 0;
  for (const pugi::xml_node& node : fragment.children()) {
    if (node.type() == pugi::node_element) {
      ++elements;
    } else if (node.type() != pugi::node_pcdata ||
               std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
      return std::string("expected one element and nothing else");
    }
  }
  if (elements != 1) return std::string("expected one element and nothing else");
  // A name with a prefix is only whole with the prefix's declaration, which
  // pugixml does not check: names themselves must be XML names.
  for (pugi::xml_node node = fragment.document_element(); node;) {
    if (node.type() == pugi::node_element) {
      if (!IsXmlName(node.name())) return "'" + std::string(node.name()) + "' is not an XML name";
      for (const pugi::xml_attribute& a : node.attributes())
        if (!IsXmlName(a.name())) return "'" + std::string(a.name()) + "' is not an XML name";
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return std::nullopt;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  size_t plain = 0;
  while (plain < text.size() && !std::strchr("&<>\"\n\r\t", text[plain]) && text[plain] != '\0') ++plain;
  out.append(text.substr(0, plain));
  if (plain == text.size()) return;
  for (char ch : text.substr(plain)) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      // Attribute values normalise white space; references keep it.
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\r': out += "&#13;"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default: out += ch;
    }
  }
}

void AppendRawAttribute(std::string& out, std::string_view name, std::string_view raw) {
  // A raw value read between single quotes may hold double ones.
  const char quote = raw.find('"') == std::string_view::npos ? '"' : '\'';
  // One resize and plain copies: this runs for every attribute written.
  size_t at = out.size();
  out.resize(at + name.size() + raw.size() + 4);
  char* to = out.data() + at;
  *to++ = ' ';
  std::memcpy(to, name.data(), name.size());
  to += name.size();
  *to++ = '=';
  *to++ = quote;
  std::memcpy(to, raw.data(), raw.size());
  to += raw.size();
  *to = quote;
}

void AppendStartTag(std::string& out, std::string_view name,
                    const std::vector<std::pair<std::string, std::string>>& rawAttributes, bool empty) {
  out += '<';
  out += name;
  for (const auto& [key, value] : rawAttributes) AppendRawAttribute(out, key, value);
  out += empty ? "/>" : ">";
}

namespace {

void AppendOpening(std::string& out, const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_element: {
      out += '<';
      out += node.name();
      for (const pugi::xml_attribute& a : node.attributes()) AppendRawAttribute(out, a.name(), a.value());
      out += node.first_child() ? ">" : "/>";
      break;
    }
    case pugi::node_pcdata: out += node.value(); break;
    case pugi::node_cdata: out += "<![CDATA["; out += node.value(); out += "]]>"; break;
    case pugi::node_comment: out += "<!--"; out += node.value(); out += "-->"; break;
    case pugi::node_doctype: out += "<!DOCTYPE "; out += node.value(); out += '>'; break;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value()) {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      break;
    case pugi::node_declaration:
      out += "<?";
      out += node.name();
      for (const pugi::xml_attribute& a : node.attributes()) AppendRawAttribute(out, a.name(), a.value());
      out += "?>";
      break;
    default: break;
  }
}

}  // namespace

void AppendRawNode(std::string& out, const pugi::xml_node& top) {
  pugi::xml_node node = top;
  for (;;) {
    AppendOpening(out, node);
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    // Close every element whose last child this was, up to `top`.
    for (;;) {
      if (node == top) return;
      if (node.next_sibling()) {
        node = node.next_sibling();
        break;
      }
      node = node.parent();
      out += "</";
      out += node.name();
      out += '>';
    }
  }
}

LineIndex::LineIndex(std::string_view text) {
  starts_.push_back(0);
  // memchr skips a line's bytes many at a time.
  const char* begin = text.data();
  const char* end = begin + std::min<size_t>(text.size(), UINT32_MAX);
  for (const char* at = begin; at < end;) {
    const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
    if (!found) break;
    at = static_cast<const char*>(found) + 1;
    starts_.push_back(static_cast<uint32_t>(at - begin));
  }
}

std::pair<int, int> LineIndex::at(size_t offset) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), offset,
                             [](size_t a, uint32_t b) { return a < b; });
  size_t line = static_cast<size_t>(it - starts_.begin());
  return {static_cast<int>(line), static_cast<int>(offset - starts_[line - 1] + 1)};
}

}  // namespace corvane::host::io
