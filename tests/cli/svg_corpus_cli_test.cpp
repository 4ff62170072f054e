// Real art from Debian packages (tests/corpus/svg, see its README): a filter
// run that changes nothing gives back a file that a renderer draws exactly
// as the original, with the same page, paint references and elements.
#include "cli/cli_fixture.h"

#include <pugixml.hpp>

#include <map>

namespace corvane::testing {
namespace {

const fs::path kCorpus = fs::path(CORVANE_TEST_DATA) / ".." / "corpus" / "svg";

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kCorpus))
    if (entry.path().extension() == ".svg") files.push_back(fs::relative(entry.path(), kCorpus).string());
  std::sort(files.begin(), files.end());
  return files;
}

// Renders with librsvg's command line; false when it fails.
bool Render(const fs::path& svg, const fs::path& png) {
  std::string command = "rsvg-convert -o '" + png.string() + "' '" + svg.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// Every url(#id) in attribute values, with its count.
std::map<std::string, int> PaintReferences(const pugi::xml_document& xml) {
  std::map<std::string, int> references;
  static const std::regex kUrl("url\\(\\s*['\"]?#[^)'\"]*['\"]?\\s*\\)");
  for (pugi::xml_node node = xml.document_element(); node;) {
    for (const pugi::xml_attribute& a : node.attributes()) {
      std::string value = a.value();
      for (std::sregex_iterator it(value.begin(), value.end(), kUrl), end; it != end; ++it) ++references[it->str()];
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return references;
}

std::string ElementNames(const pugi::xml_document& xml) {
  std::string names;
  for (pugi::xml_node node = xml.document_element(); node;) {
    if (node.type() == pugi::node_element) names += std::string(node.name()) + " ";
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return names;
}

class SvgCorpus : public CliTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SvgCorpus, ANoOpRunDrawsTheSameAndKeepsFramePaintAndShapes) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is missing: tools/bootstrap installs librsvg2-bin";
  fs::copy_file(kCorpus / GetParam(), work() / "in.svg");
  CommandResult run =
      Run({"apply", "weightclamp", "in.svg", "-o", "out.svg", "--set", "301=0", "--set", "302=10000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(Render(work() / "in.svg", work() / "in.png"));
  ASSERT_TRUE(Render(work() / "out.svg", work() / "out.png")) << "the renderer refuses the output";
  EXPECT_TRUE(Slurp(work() / "in.png") == Slurp(work() / "out.png")) << "drawn differently";

  pugi::xml_document in, out;
  ASSERT_TRUE(in.load_file((work() / "in.svg").c_str(), pugi::parse_default | pugi::parse_doctype));
  ASSERT_TRUE(out.load_file((work() / "out.svg").c_str(), pugi::parse_default | pugi::parse_doctype));
  for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio", "id"}) {
    pugi::xml_attribute a = in.document_element().attribute(name), b = out.document_element().attribute(name);
    EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(b)) << name;
    EXPECT_STREQ(a.value(), b.value()) << name;
  }
  EXPECT_EQ(PaintReferences(in), PaintReferences(out));
  EXPECT_EQ(ElementNames(in), ElementNames(out));
}

INSTANTIATE_TEST_SUITE_P(Debian, SvgCorpus, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// What the drawing program shows is the filter's result: a changed shape
// loses the parameters from which it would redraw the old one. Inkscape is
// large and not needed to build: the check runs where it is installed.
TEST_F(CliTest, AChangedShapeShowsChangedInTheDrawingProgram) {
  if (std::system("command -v inkscape >/dev/null") != 0) GTEST_SKIP() << "inkscape is not installed";
  Write("arc.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
  xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="100mm" height="100mm" viewBox="0 0 100 100">
  <g inkscape:groupmode="layer" inkscape:label="Art" transform="translate(5 5)">
    <path id="arc" sodipodi:type="arc" sodipodi:cx="40" sodipodi:cy="40" sodipodi:rx="30" sodipodi:ry="30"
      d="M 70,40 A 30,30 0 0 1 40,70 30,30 0 0 1 10,40 30,30 0 0 1 40,10 30,30 0 0 1 70,40 Z" fill="#3465a4"/>
  </g>
</svg>)svg");
  CommandResult run = Run({"apply", "hubtug", "arc.svg", "-o", "out.svg"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string command = "cd '" + work().string() +
                        "' && HOME='" + work().string() +
                        "' inkscape out.svg --export-type=svg --export-plain-svg --export-filename=again.svg "
                        ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  pugi::xml_document ours, theirs;
  ASSERT_TRUE(ours.load_file((work() / "out.svg").c_str()));
  ASSERT_TRUE(theirs.load_file((work() / "again.svg").c_str()));
  auto arc = [](pugi::xml_document& xml) {
    return std::string(xml.find_node([](pugi::xml_node n) { return std::string(n.attribute("id").value()) == "arc"; })
                           .attribute("d")
                           .value());
  };
  EXPECT_NE(arc(ours).find(" C "), std::string::npos);  // the filter's outline, not the arc
  EXPECT_EQ(arc(theirs), arc(ours));
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST_F(CliTest, WhatCannotBeReadIsCarriedWithAWarningNamingItsPlace) {
  Write("in.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n"
        "  <path d=\"M 0 0 L 5 5\" stroke=\"red\"/>\n"
        "  <path id=\"bad\" d=\"M 0 0 Q\" stroke=\"red\"/>\n"
        "</svg>\n");
  CommandResult run =
      Run({"apply", "weightclamp", "in.svg", "-o", "out.svg", "--set", "301=0", "--set", "302=10000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("corvane: warning: in.svg: path 'bad': d: expected a number at position 7; carried "
                         "through unchanged (line 3, column 3)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(Slurp(work() / "out.svg").find("<path id=\"bad\" d=\"M 0 0 Q\" stroke=\"red\"/>"), std::string::npos);
  // Text that is not XML is refused with its place, and nothing is written.
  Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<title>&#1;</title></svg>");
  CommandResult broken = Run({"apply", "weightclamp", "broken.svg", "-o", "never.svg"});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.err.find("broken.svg: not well-formed XML: the character reference &#1; names a character XML "
                            "does not allow (line 2, column 8)"),
            std::string::npos)
      << broken.err;
  EXPECT_FALSE(fs::exists(work() / "never.svg"));
}

}  // namespace
}  // namespace corvane::testing

#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>

namespace corvane::testing {
namespace {

// A colour changed on art that a style sheet rule paints draws in the new
// colour, and so does a copy, which carries the class the rule reaches:
// the renderer draws the written file exactly as it draws the original
// with the rules and attributes saying the new colour. (Half the shapes are
// replaced by their copies: a copy over its original would darken the
// anti-aliased edges.)
TEST_F(CliTest, AColourChangedOverAStyleSheetRuleDrawsInTheNewColour) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0);
  const std::string text = Slurp(kCorpus / "librsvg2-tests" / "svg1.1_styling-css-01-b.svg");
  auto read = host::ReadSvg(text);
  ASSERT_TRUE(read) << read.error.message;
  host::Journal journal;
  journal.begin();
  host::Editor editor(*read.document, &journal);
  int changed = 0;
  for (host::Art* art : host::Walk(*read.document)) {
    if (art->type != host::ArtType::Path || art->id() == "test-frame") continue;
    PathStyle style = art->style();
    style.fill = Colour{};
    style.fill.kind = kThreeColour;
    style.fill.data.three.blue = 1;
    ASSERT_EQ(editor.setStyle(*art, style), kNoError);
    if (changed++ % 2 == 1) {
      host::Art* copy = nullptr;
      ASSERT_EQ(editor.duplicateArt(*art, kPlaceAbove, art, &copy), kNoError);
      ASSERT_EQ(editor.disposeArt(*art), kNoError);
    }
  }
  ASSERT_EQ(changed, 6);
  WriteText(work() / "out.svg", host::WriteSvg(*read.document));
  WriteText(work() / "expected.svg", std::regex_replace(text, std::regex("green"), "blue"));
  ASSERT_TRUE(Render(work() / "out.svg", work() / "out.png"));
  ASSERT_TRUE(Render(work() / "expected.svg", work() / "expected.png"));
  ASSERT_TRUE(Render(kCorpus / "librsvg2-tests" / "svg1.1_styling-css-01-b.svg", work() / "in.png"));
  EXPECT_FALSE(Slurp(work() / "in.png") == Slurp(work() / "expected.png")) << "the change shows";
  EXPECT_TRUE(Slurp(work() / "out.png") == Slurp(work() / "expected.png")) << "drawn in the new colour";
}

}  // namespace
}  // namespace corvane::testing
