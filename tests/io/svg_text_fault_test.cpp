// The reader's check of a file's text before parsing: the first byte that is
// not UTF-8, or the first character XML forbids, wherever it falls among the
// plain text around it.
#include "host/io/svg_xml.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace corvane::host::io {
namespace {

// Plain text of any length, with what an SVG file has most: markup, line
// ends, tabs and DEL (which XML allows).
std::string Plain(size_t length) {
  static const std::string kPattern = "<path d=\"M 1 2\"/>\n\t<g>\r\n\x7f text ";
  std::string text;
  while (text.size() < length) text += kPattern;
  text.resize(length);
  return text;
}

using namespace std::string_view_literals;

struct Fault {
  std::string_view inserted;
  size_t at;  // of the fault, within `inserted`
  const char* message;
};

const Fault kFaults[] = {
    {"\x01", 0, "the character U+0001 is not allowed in XML"},
    {"\0"sv, 0, "the character U+0000 is not allowed in XML"},
    {"\x1f", 0, "the character U+001F is not allowed in XML"},
    {"\x0b", 0, "the character U+000B is not allowed in XML"},
    {"\x80", 0, "invalid UTF-8"},
    {"\xc3(", 0, "invalid UTF-8"},
    {"\xc0\xaf", 0, "invalid UTF-8"},
    {"\xed\xa0\x80", 0, "invalid UTF-8"},
    {"\xf4\x90\x80\x80", 0, "invalid UTF-8"},
    {"\xef\xbf\xbf", 0, "the character U+FFFF is not allowed in XML"},
    {"\xef\xbf\xbe", 0, "the character U+FFFE is not allowed in XML"},
    {"&#1;", 0, "the character reference &#1; names a character XML does not allow"},
    {"&#x0;", 0, "the character reference &#x0; names a character XML does not allow"},
    {"&#xD800;", 0, "the character reference &#xD800; names a character XML does not allow"},
    {"&#1114112;", 0, "the character reference &#1114112; names a character XML does not allow"},
    // Faults after text that needs a closer look but is allowed.
    {"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\x02", 9, "the character U+0002 is not allowed in XML"},
    {"&amp;&#10;&#x20;\x03", 16, "the character U+0003 is not allowed in XML"},
    {"<!-- < & &#1; -->\x04", 17, "the character U+0004 is not allowed in XML"},
    {"<![CDATA[ &#1; <x> ]]>\x05", 22, "the character U+0005 is not allowed in XML"},
    // Comments and CDATA are checked for characters, not for references.
    {"<!-- a \x06 -->", 7, "the character U+0006 is not allowed in XML"},
    {"<![CDATA[\xff]]>", 9, "invalid UTF-8"},
    // A reference is a fault again once its section has ended, however the
    // sections nest in appearance or follow one another.
    {"<!-- a --> <!-- &#1; --> &#2;", 25, "the character reference &#2; names a character XML does not allow"},
    {"<![CDATA[ <!-- ]]>&#1;", 18, "the character reference &#1; names a character XML does not allow"},
    {"<!-- <![CDATA[ -->&#3;", 18, "the character reference &#3; names a character XML does not allow"},
    {"<!DOCTYPE x [<!-- &#1; -->]>&#4;", 28, "the character reference &#4; names a character XML does not allow"},
    {"<!-->&#5; -->\x07", 13, "the character U+0007 is not allowed in XML"},
    {"<!x &#6;", 4, "the character reference &#6; names a character XML does not allow"},
    // Words of line ends and tabs, which need no look, around a fault.
    {"\n\r\n\t\n\r\n\t\n\r\n\t\x0e\n\r\n\t", 12, "the character U+000E is not allowed in XML"},
    {"\t\t\t\t\t\t\t\t\t\t\t<\x10", 12, "the character U+0010 is not allowed in XML"},
};

// Every fault at every offset within a few words of plain text, and with
// plain text of every length after it: the position and message are those of
// the fault itself, however the text around it falls into words.
TEST(SvgTextFault, TheFirstFaultIsFoundAtEveryAlignment) {
  for (const Fault& fault : kFaults) {
    std::string inserted(fault.inserted);
    for (size_t before = 0; before < 40; ++before) {
      for (size_t after : {0, 1, 7, 8, 9, 31}) {
        std::string text = Plain(before) + inserted + Plain(after) + "\x01";
        auto found = FindTextFault(text);
        ASSERT_TRUE(found) << fault.message << " after " << before;
        EXPECT_EQ(found->offset, before + fault.at) << fault.message << " after " << before << ", " << after;
        EXPECT_EQ(found->message, fault.message) << " after " << before << ", " << after;
      }
    }
  }
}

TEST(SvgTextFault, TextThatIsWellFormedHasNoFault) {
  const std::string allowed[] = {
      "",
      "\xc3\xa9",
      "\xe4\xb8\xad",
      "\xf0\x9f\x98\x80",
      "\xef\xbf\xbd",
      "&amp;&lt;&#10;&#x9;&#xFFFD;&#65533;&unknown;&#;&#xZZ;&",
      "<!-- &#1; -->",
      "<![CDATA[ &#0; ]]>",
      "<!-- a --><!-- &#1; --><![CDATA[&#2;]]><!--&#3;-->",
      "\t\n\r \x7f",
      "\n\n\n\n\n\n\n\n\r\r\r\r\t\t\t\t\n<\n&\n\r\n",
  };
  for (const std::string& text : allowed) {
    for (size_t before = 0; before < 24; ++before) {
      for (size_t after : {0, 1, 8, 17}) {
        std::string whole = Plain(before) + text + Plain(after);
        auto found = FindTextFault(whole);
        EXPECT_FALSE(found) << "'" << text << "' after " << before << ": " << found->message << " at "
                            << found->offset;
      }
    }
  }
}

// A long run of plain text before and after the fault, as in a real file.
TEST(SvgTextFault, FaultsFarIntoALongFileAreFoundWhereTheyAre) {
  std::string text = Plain(100003) + "\xe2\x82" + Plain(5000);
  auto found = FindTextFault(text);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->offset, 100003u);
  EXPECT_EQ(found->message, "invalid UTF-8");
  // A sequence cut short by the end of the text.
  text = Plain(64) + "\xe2\x82";
  found = FindTextFault(text);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->offset, 64u);
  EXPECT_EQ(found->message, "invalid UTF-8");
  EXPECT_FALSE(FindTextFault(Plain(100000)));
}

// An unclosed comment or CDATA section is left to the parser to report.
TEST(SvgTextFault, UnclosedSectionsAreLeftToTheParser) {
  for (size_t before = 0; before < 16; ++before) {
    EXPECT_FALSE(FindTextFault(Plain(before) + "<!-- \x01"));
    EXPECT_FALSE(FindTextFault(Plain(before) + "<![CDATA[ \x01"));
    EXPECT_FALSE(FindTextFault(Plain(before) + "<!-- --> <!-- &#1; \x01"));
    // What comes before the unclosed section is checked as ever.
    for (const char* fault : {"&#1;", "\x01"}) {
      auto found = FindTextFault(Plain(before) + fault + " <!-- &#1; \x01");
      ASSERT_TRUE(found) << fault << " after " << before;
      EXPECT_EQ(found->offset, before);
    }
  }
}

}  // namespace
}  // namespace corvane::host::io
