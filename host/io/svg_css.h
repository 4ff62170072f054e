// Style sheets (<style> elements) as far as they paint art: the rules whose
// declarations set the paint properties the host interprets, and which
// elements they reach.
//
// Selectors: type and universal (*), #id, .class, attribute selectors
// ([a], [a=v], [a~=v], [a|=v], [a^=v], [a$=v], [a*=v]), :first-child,
// :last-child and :only-child, combined by descendant, child (>), adjacent
// (+) and general sibling (~) combinators (at most eight compounds in a
// chain); selector lists (a, b) apply to each. A rule with another selector (other pseudo-classes, pseudo-elements,
// namespaces) is not applied, and the reader warns once. At-rules (@media,
// @import, ...) are skipped with a warning. Declarations follow the cascade:
// presentation attributes, then the rules by specificity and order, then the
// style attribute, then rules marked !important.
#pragma once

#include "host/io/svg_style.h"
#include "host/io/svg_xml.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace corvane::host::io {

class StyleSheet {
 public:
  // Adds the rules of one sheet's text (references already decoded).
  // `warnings` receives one line for each kind of thing not applied.
  void add(std::string_view text, std::vector<std::string>& warnings);

  bool empty() const { return rules_.empty(); }

  // The paint declarations the rules give `node`, in cascade order: those
  // that go before the style attribute, and the !important ones after it.
  // Views into the sheet's own rules.
  struct Matched {
    std::vector<std::pair<std::string_view, std::string_view>> normal, important;
  };
  Matched match(const pugi::xml_node& node, const Entities& entities) const;

  // One selector, parsed: compounds right to left with the combinator that
  // joins each to the one on its left.
  struct Condition {
    enum Kind { kId, kClass, kAttribute, kFirstChild, kLastChild, kOnlyChild } kind;
    std::string name, value;
    char op = 0;  // attribute selectors: 0 (presence), '=', '~', '|', '^', '$', '*'
  };
  struct Compound {
    std::string type;  // empty for any
    std::vector<Condition> conditions;
    char combinator = 0;  // joins this compound to the next one to its left: ' ', '>', '+', '~'
  };
  struct Selector {
    std::vector<Compound> compounds;  // right to left
    int specificity = 0;
  };

 private:
  struct Rule {
    std::vector<Selector> selectors;
    Declarations normal, important;
    size_t order = 0;
  };
  std::vector<Rule> rules_;
};

// Every <style> element of the document (any depth, type text/css or none)
// read into one sheet, in document order.
// `warnings` receives what is not applied, with the <style> element.
StyleSheet CollectStyleSheets(const pugi::xml_document& xml, const Entities& entities,
                              std::vector<std::pair<pugi::xml_node, std::string>>& warnings);

}  // namespace corvane::host::io
