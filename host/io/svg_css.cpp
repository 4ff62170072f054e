/*
 * Parses CSS from style elements into rules of paint declarations and matches those rules against
 * XML elements. CollectStyleSheets walks the document and hands the text of each CSS style element
 * to StyleSheet::add. add strips comments, skips at-rules, keeps only paint properties (split into
 * normal and !important), and parses each comma-separated selector with SelectorParser. Selectors
 * are stored right to left, so MatchesFrom starts at the element itself and walks out through
 * parents or earlier siblings. match returns the declarations of every matching rule, sorted by
 * ascending specificity and then by the order rules were added.
 */
#include "host/io/svg_css.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace corvane::host::io {
namespace {

using Selector = StyleSheet::Selector;
using Compound = StyleSheet::Compound;
using Condition = StyleSheet::Condition;

// Unlike std::isspace, this ignores vertical tab and consults no locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Any byte of 0x80 or above counts, so UTF-8 encoded letters stay inside a name; a backslash ends
// a name.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The text without comments.
std::string StripComments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find("/*", at);
    if (open == std::string_view::npos) open = text.size();
    out.append(text.substr(at, open - at));
    // An unclosed comment drops everything from its opening, because the loop stops without
    // appending the rest.
    if (open == text.size()) break;
    size_t close = text.find("*/", open + 2);
    if (close == std::string_view::npos) break;
    out += ' ';
    at = close + 2;
  }
  return out;
}

// With this limit, nine names joined by spaces make parse reject the selector.
constexpr size_t kMaxCompounds = 8;

// Reads one selector (no commas) from a view it does not own. at_ and specificity_ are never
// reset, so each instance serves one parse call.
class SelectorParser {
 public:
  explicit SelectorParser(std::string_view text) : text_(text) {}

  // Nullopt for a selector the sheet does not apply.
  std::optional<Selector> parse() {
    Selector selector;
    std::vector<Compound> leftToRight;
    char combinator = 0;
    skipSpace();
    while (at_ < text_.size()) {
      auto compound = parseCompound();
      if (!compound) return std::nullopt;
      // The leftmost compound has nothing to its left and keeps 0. After reversal it is tried
      // last, and MatchesFrom returns before it reads that combinator.
      compound->combinator = leftToRight.empty() ? 0 : combinator;
      leftToRight.push_back(std::move(*compound));
      // Matching descendant and sibling combinators tries every ancestor or
      // sibling for each: longer chains could cost more than the file is
      // worth.
      if (leftToRight.size() > kMaxCompounds) return std::nullopt;
      // Whitespace alone between compounds means descendant; whitespace around >, + or ~ is
      // absorbed.
      bool space = skipSpace();
      if (at_ >= text_.size()) break;
      char c = text_[at_];
      if (c == '>' || c == '+' || c == '~') {
        combinator = c;
        ++at_;
        skipSpace();
        // A trailing combinator, as in `a >`, leaves no compound to its right, so the selector is
        // rejected.
        if (at_ >= text_.size()) return std::nullopt;
      } else if (space) {
        combinator = ' ';
      } else {
        // Any other character directly after a compound, e.g. `a)`, rejects the selector.
        return std::nullopt;
      }
    }
    if (leftToRight.empty()) return std::nullopt;
    // Right to left; each compound keeps the combinator to its left.
    selector.compounds.assign(leftToRight.rbegin(), leftToRight.rend());
    // Three counts are packed into one int. `#a.b c` scores 10000 + 100 + 1 = 10101. A lower kind
    // ties a higher one only at 100 occurrences.
    selector.specificity = specificity_;
    return selector;
  }

 private:
  // Reports whether any whitespace was consumed; parse reads that as a descendant combinator.
  bool skipSpace() {
    size_t start = at_;
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    return at_ > start;
  }

  // Returns an empty string when at_ is not on a name character; callers test for that.
  std::string name() {
    size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::optional<Compound> parseCompound() {
    Compound compound;
    bool any = false;
    // `*` leaves type empty, so any element name matches, and it adds nothing to specificity.
    if (at_ < text_.size() && text_[at_] == '*') {
      ++at_;
      any = true;
    } else if (at_ < text_.size() && IsNameChar(text_[at_])) {
      compound.type = name();
      specificity_ += 1;
      any = true;
    }
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '#' || c == '.') {
        ++at_;
        std::string n = name();
        if (n.empty()) return std::nullopt;
        compound.conditions.push_back(Condition{c == '#' ? Condition::kId : Condition::kClass, n, {}, 0});
        specificity_ += c == '#' ? 10000 : 100;
      } else if (c == '[') {
        ++at_;
        auto condition = attribute();
        if (!condition) return std::nullopt;
        compound.conditions.push_back(std::move(*condition));
        specificity_ += 100;
      } else if (c == ':') {
        ++at_;
        std::string pseudo = name();
        Condition::Kind kind;
        // Only three structural pseudo-classes are known. Any other, or a pseudo-element (its
        // second ':' yields an empty name), rejects the selector.
        if (pseudo == "first-child")
          kind = Condition::kFirstChild;
        else if (pseudo == "last-child")
          kind = Condition::kLastChild;
        else if (pseudo == "only-child")
          kind = Condition::kOnlyChild;
        else
          return std::nullopt;
        compound.conditions.push_back(Condition{kind, {}, {}, 0});
        specificity_ += 100;
      } else {
        break;
      }
      any = true;
    }
    // A compound needs at least one part. Empty text, or a leading combinator as in `> a`, rejects
    // the selector.
    if (!any) return std::nullopt;
    return compound;
  }

  std::optional<Condition> attribute() {
    skipSpace();
    // A colon is not a name character, so `[xlink:href]` stops at ':' and is rejected.
    Condition condition{Condition::kAttribute, name(), {}, 0};
    if (condition.name.empty()) return std::nullopt;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return condition;
    }
    if (at_ >= text_.size()) return std::nullopt;
    char op = text_[at_];
    if (op == '=') {
      ++at_;
    } else if (std::strchr("~|^$*", op) && at_ + 1 < text_.size() && text_[at_ + 1] == '=') {
      at_ += 2;
    } else {
      return std::nullopt;
    }
    // Only the first character is kept, e.g. '^' for `^=`. A bare `[name]` test keeps op at 0.
    condition.op = op;
    skipSpace();
    if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
      char quote = text_[at_++];
      // A quoted value runs to the next matching quote character; a backslash inside is kept as it
      // is.
      size_t end = text_.find(quote, at_);
      if (end == std::string_view::npos) return std::nullopt;
      condition.value = std::string(text_.substr(at_, end - at_));
      at_ = end + 1;
    } else {
      // An unquoted value must be a name: in `[x=1.5]` the name stops at '.', the ']' check fails,
      // and the attribute is rejected.
      condition.value = name();
      if (condition.value.empty()) return std::nullopt;
    }
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != ']') return std::nullopt;
    ++at_;
    return condition;
  }

  std::string_view text_;
  size_t at_ = 0;
  int specificity_ = 0;
};

// Skips text, comment and other non-element nodes, so whitespace between tags does not change
// :first-child, :last-child or the sibling combinators.
pugi::xml_node PreviousElement(const pugi::xml_node& node) {
  pugi::xml_node sibling = node.previous_sibling();
  while (sibling && sibling.type() != pugi::node_element) sibling = sibling.previous_sibling();
  return sibling;
}

pugi::xml_node NextElement(const pugi::xml_node& node) {
  pugi::xml_node sibling = node.next_sibling();
  while (sibling && sibling.type() != pugi::node_element) sibling = sibling.next_sibling();
  return sibling;
}

// Tests for a whole whitespace-separated word, as in a class list. Only non-empty tokens are
// compared, so an empty word never matches.
bool HasWord(std::string_view list, std::string_view word) {
  size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && IsSpace(list[at])) ++at;
    size_t end = at;
    while (end < list.size() && !IsSpace(list[end])) ++end;
    if (end > at && list.substr(at, end - at) == word) return true;
    at = end;
  }
  return false;
}

bool Matches(const Condition& condition, const pugi::xml_node& node, const Entities& entities) {
  switch (condition.kind) {
    // Values are entity-decoded before the comparison. With pugixml an absent attribute reads as
    // "", which never equals a non-empty parsed name.
    case Condition::kId: return DecodeValue(node.attribute("id").value(), entities) == condition.name;
    case Condition::kClass: return HasWord(DecodeValue(node.attribute("class").value(), entities), condition.name);
    case Condition::kFirstChild: return !PreviousElement(node);
    case Condition::kLastChild: return !NextElement(node);
    case Condition::kOnlyChild: return !PreviousElement(node) && !NextElement(node);
    case Condition::kAttribute: break;
  }
  // The lookup is by the exact, case-sensitive attribute name.
  pugi::xml_attribute attribute = node.attribute(condition.name.c_str());
  if (!attribute) return false;
  std::string value = DecodeValue(attribute.value(), entities);
  const std::string& wanted = condition.value;
  switch (condition.op) {
    case 0: return true;
    case '=': return value == wanted;
    case '~': return HasWord(value, wanted);
    // `[lang|=en]` matches "en" and "en-GB" but not "english".
    case '|': return value == wanted || value.rfind(wanted + "-", 0) == 0;
    // An empty wanted value never matches for ^, $ or *.
    case '^': return !wanted.empty() && value.rfind(wanted, 0) == 0;
    case '$':
      return !wanted.empty() && value.size() >= wanted.size() &&
             value.compare(value.size() - wanted.size(), wanted.size(), wanted) == 0;
    case '*': return !wanted.empty() && value.find(wanted) != std::string::npos;
    default: return false;
  }
}

bool Matches(const Compound& compound, const pugi::xml_node& node, const Entities& entities) {
  // Text and other non-element nodes never match.
  if (node.type() != pugi::node_element) return false;
  if (!compound.type.empty() && compound.type != node.name()) return false;
  for (const Condition& condition : compound.conditions)
    if (!Matches(condition, node, entities)) return false;
  return true;
}

// Whether compounds[i..] match with compounds[i] at `node`.
bool MatchesFrom(const Selector& selector, size_t i, const pugi::xml_node& node, const Entities& entities) {
  const Compound& compound = selector.compounds[i];
  if (!Matches(compound, node, entities)) return false;
  if (i + 1 == selector.compounds.size()) return true;
  switch (compound.combinator) {
    case '>': {
      pugi::xml_node parent = node.parent();
      // The root element's parent is the document node, not an element, so '>' fails there.
      return parent.type() == pugi::node_element && MatchesFrom(selector, i + 1, parent, entities);
    }
    case '+': {
      pugi::xml_node previous = PreviousElement(node);
      return previous && MatchesFrom(selector, i + 1, previous, entities);
    }
    case '~':
      for (pugi::xml_node previous = PreviousElement(node); previous; previous = PreviousElement(previous))
        if (MatchesFrom(selector, i + 1, previous, entities)) return true;
      return false;
    // The descendant case (combinator ' ') climbs to the root element and stops at the document
    // node.
    default:
      for (pugi::xml_node parent = node.parent(); parent.type() == pugi::node_element; parent = parent.parent())
        if (MatchesFrom(selector, i + 1, parent, entities)) return true;
      return false;
  }
}

// Splits `text` at top-level commas.
std::vector<std::string_view> SplitList(std::string_view text) {
  // Commas inside brackets or parentheses do not split, so `[title="a,b"]` stays whole. `a,` gives
  // "a" and an empty part, which parse rejects.
  std::vector<std::string_view> parts;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      parts.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    } else if (text[i] == '(' || text[i] == '[') {
      ++depth;
    } else if ((text[i] == ')' || text[i] == ']') && depth > 0) {
      --depth;
    }
  }
  return parts;
}

// The end of the block opened at `open` (the index of its '}'), or npos.
size_t BlockEnd(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

}  // namespace

void StyleSheet::add(std::string_view raw, std::vector<std::string>& warnings) {
  std::string text = StripComments(raw);
  std::string_view rest = text;
  // Each call warns at most once about at-rules and once about selectors, whatever the count.
  bool warnedSelector = false, warnedAtRule = false;
  while (true) {
    rest = Trim(rest);
    if (rest.empty()) break;
    if (rest.front() == '@') {
      size_t semicolon = rest.find(';'), brace = rest.find('{');
      if (!warnedAtRule) {
        size_t nameEnd = 1;
        while (nameEnd < rest.size() && IsNameChar(rest[nameEnd])) ++nameEnd;
        warnings.push_back("style sheet: the rule " + std::string(rest.substr(0, nameEnd)) +
                           " is not applied to the colours of the art read");
        warnedAtRule = true;
      }
      // A statement at-rule such as `@import` ends at its semicolon when that semicolon comes
      // before any brace; otherwise the whole braced block is skipped.
      if (semicolon != std::string_view::npos && (brace == std::string_view::npos || semicolon < brace)) {
        rest.remove_prefix(semicolon + 1);
        continue;
      }
      size_t end = brace == std::string_view::npos ? std::string_view::npos : BlockEnd(rest, brace);
      // An at-rule block that never closes ends the sheet.
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      continue;
    }
    size_t open = rest.find('{');
    // A prelude without '{' ends the parse, dropping the remaining text.
    if (open == std::string_view::npos) break;
    // The block ends at the first '}'. When that brace is missing, the block runs to the end of
    // the text.
    size_t close = rest.find('}', open);
    if (close == std::string_view::npos) close = rest.size();
    std::string_view prelude = rest.substr(0, open);
    std::string_view block = rest.substr(open + 1, close - open - 1);
    rest.remove_prefix(std::min(close + 1, rest.size()));

    Rule rule;
    // Counts only the rules kept so far, across every add call, so it records their order over all
    // sheets. match uses it to break specificity ties.
    rule.order = rules_.size();
    for (auto& [name, value] : ParseStyleAttribute(block)) {
      if (!IsPaintProperty(name)) continue;
      std::string_view v = value;
      bool important = false;
      // The last '!' decides. `red ! IMPORTANT` gives flag "important" and value "red". Any other
      // text after '!' leaves the value whole, '!' included.
      size_t bang = v.rfind('!');
      if (bang != std::string_view::npos) {
        std::string flag(Trim(v.substr(bang + 1)));
        std::transform(flag.begin(), flag.end(), flag.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        if (flag == "important") {
          important = true;
          v = Trim(v.substr(0, bang));
        }
      }
      (important ? rule.important : rule.normal).emplace_back(name, std::string(v));
    }
    // A rule with no paint declarations is dropped before its selectors are parsed, so it raises
    // no selector warning.
    if (rule.normal.empty() && rule.important.empty()) continue;
    for (std::string_view part : SplitList(prelude)) {
      auto selector = SelectorParser(part).parse();
      if (selector) {
        rule.selectors.push_back(std::move(*selector));
      } else if (!warnedSelector) {
        warnings.push_back("style sheet: the selector '" + std::string(part) +
                           "' is not supported; its rule is not applied to the colours of the art read");
        warnedSelector = true;
      }
    }
    // The rule is kept when at least one of its selectors parsed; the rest of the list still
    // applies.
    if (!rule.selectors.empty()) rules_.push_back(std::move(rule));
  }
}

StyleSheet::Matched StyleSheet::match(const pugi::xml_node& node, const Entities& entities) const {
  struct Hit {
    int specificity;
    size_t order;
    const Rule* rule;
  };
  std::vector<Hit> hits;
  for (const Rule& rule : rules_) {
    // best starts at -1 because a `*` selector scores 0. Selectors scoring no higher than best are
    // not matched at all.
    int best = -1;
    for (const Selector& selector : rule.selectors)
      if (selector.specificity > best && MatchesFrom(selector, 0, node, entities)) best = selector.specificity;
    if (best >= 0) hits.push_back(Hit{best, rule.order, &rule});
  }
  Matched matched;
  if (hits.empty()) return matched;
  // Every order value is distinct, so the sort gives one sequence: ascending specificity, then
  // source order. The normal and important lists each follow that sequence.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
  });
  for (const Hit& hit : hits) {
    for (const auto& declaration : hit.rule->normal) matched.normal.push_back(declaration);
    for (const auto& declaration : hit.rule->important) matched.important.push_back(declaration);
  }
  return matched;
}

StyleSheet CollectStyleSheets(const pugi::xml_document& xml, const Entities& entities,
                              std::vector<std::pair<pugi::xml_node, std::string>>& warnings) {
  StyleSheet sheet;
  // Iterative: the parser accepts any depth.
  pugi::xml_node node = xml.first_child();
  while (node) {
    if (node.type() == pugi::node_element && std::strcmp(node.name(), "style") == 0) {
      std::string_view type = node.attribute("type").value();
      // A style element without a type, or with text/css, is read; any other type is ignored.
      if (type.empty() || type == "text/css") {
        std::string text;
        for (const pugi::xml_node& child : node.children()) {
          // Character data is entity-decoded, while CDATA is taken verbatim.
          if (child.type() == pugi::node_pcdata) text += DecodeValue(child.value(), entities);
          if (child.type() == pugi::node_cdata) text += child.value();
        }
        std::vector<std::string> messages;
        sheet.add(text, messages);
        // Each message is tagged with the style element it came from.
        for (std::string& message : messages) warnings.emplace_back(node, std::move(message));
      }
    }
    // Descends only into elements, never into a style element, whose children were already read as
    // text.
    if (node.first_child() && node.type() == pugi::node_element && std::strcmp(node.name(), "style") != 0) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return sheet;
}

}  // namespace corvane::host::io
