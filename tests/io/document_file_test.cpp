/*
 * Tests the writing and reading of document files, whose form follows the file extension: JSON,
 * SVG or compressed SVG, in any letter case. Writing replaces the target only on success, keeps
 * its permissions and leaves no other entries in the folder. Every error message begins with the
 * file's path. The tests use the scratch folder and its entries() and contents() helpers from
 * ScratchFolderTest. FindNonFiniteNumber is also checked: it names the first non-finite number by
 * the path the JSON form would use.
 */
#include "io_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using host::ReadDocumentFile;
using host::WriteDocumentFile;

class DocumentFileTest : public ScratchFolderTest {
 protected:
  // Binary mode, so the bytes written are exactly the text given.
  static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(DocumentFileTest, BothFormsWriteAndReadBackByExtension) {
  auto document = MakeRichDocument();
  for (const char* name : {"art.json", "art.svg", "ART.SVG", "art.svgz"}) {
    fs::path path = directory_ / name;
    auto written = WriteDocumentFile(*document, path);
    ASSERT_TRUE(written) << written.error->message;
    auto read = ReadDocumentFile(path);
    ASSERT_TRUE(read) << read.error.message;
    // An empty difference string means the read-back document matches the written one.
    EXPECT_EQ(DocumentDifference(*document, *read.document, {false}), "") << name;
  }
  // The files hold exactly what the in-memory writers produce, so the file layer adds or changes
  // nothing.
  EXPECT_EQ(contents(directory_ / "art.svg"), host::WriteSvg(*document));
  EXPECT_EQ(contents(directory_ / "art.json"), host::WriteJson(*document));
  // Only the four targets exist afterwards, so no temporary file survives a successful write.
  EXPECT_EQ(entries(), (std::set<std::string>{"art.json", "art.svg", "ART.SVG", "art.svgz"}));
}

TEST_F(DocumentFileTest, ReplacingAFileKeepsItsPermissions) {
  fs::path path = directory_ / "art.json";
  put(path, "old");
  // Owner read and write plus group read, which the replacement file must carry over.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteDocumentFile(*MakeRichDocument(), path));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_NE(contents(path), "old");
}

TEST_F(DocumentFileTest, FailedWritesLeaveTheTargetAndNoTraces) {
  auto good = MakeRichDocument();
  auto broken = MakeRichDocument();
  // A NaN handle coordinate makes the write fail, and the message names where it lies.
  broken->layers[0]->art[0]->segments[1].out.v = std::nanf("");
  fs::create_directory(directory_ / "taken.svg");
  put(directory_ / "taken.svg" / "inside", "x");
  put(directory_ / "keep.svg", "old svg");
  put(directory_ / "keep.txt", "old text");
  struct Case {
    const Document* document;
    fs::path path;
    std::string message;
  };
  // Cases: extensions that name no form, a NaN in the document, a parent folder that does not
  // exist, and a target that is a non-empty directory.
  const Case cases[] = {
      {good.get(), directory_ / "keep.txt", "unknown document form"},
      {good.get(), directory_ / "keep", "unknown document form"},
      {broken.get(), directory_ / "keep.svg", "cannot write layers[0].art[0].segments[1].out: not a finite number"},
      {good.get(), directory_ / "missing" / "art.svg", "cannot create a temporary file"},
      {good.get(), directory_ / "taken.svg", "cannot write"},
  };
  for (const Case& c : cases) {
    auto result = WriteDocumentFile(*c.document, c.path);
    ASSERT_FALSE(result) << c.path;
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->message;
    // rfind with position 0 checks that the message starts with the path.
    EXPECT_EQ(result.error->message.rfind(c.path.string(), 0), 0u) << result.error->message;
    // After each failure only the three prepared entries remain, so no temporary file is left
    // behind.
    EXPECT_EQ(entries(), (std::set<std::string>{"keep.svg", "keep.txt", "taken.svg"})) << c.path;
  }
  EXPECT_EQ(contents(directory_ / "keep.svg"), "old svg");
  EXPECT_EQ(contents(directory_ / "keep.txt"), "old text");
  EXPECT_EQ(contents(directory_ / "taken.svg" / "inside"), "x");
}

TEST_F(DocumentFileTest, ReadingReportsTheFileAndTheProblem) {
  put(directory_ / "bad.json", "{\n  oops\n}");
  put(directory_ / "art.txt", "{}");
  put(directory_ / "empty.json", "");
  fs::create_directory(directory_ / "folder.svg");
  // A link to an endless device; reading must stop at the file-type check.
  fs::create_symlink("/dev/zero", directory_ / "zero.svg");
  struct Case {
    fs::path path;
    std::string message;
    int line;
  };
  const Case cases[] = {
      {directory_ / "absent.svg", "cannot read", 0},
      {directory_ / "art.txt", "unknown document form", 0},
      {directory_ / "bad.json", "syntax error", 2},
      {directory_ / "empty.json", "cannot read: the file is empty", 0},
      {directory_ / "folder.svg", "cannot read: Is a directory", 0},
      // Endless: refused before a byte is read.
      {directory_ / "zero.svg", "cannot read: not a regular file", 0},
  };
  for (const Case& c : cases) {
    auto read = ReadDocumentFile(c.path);
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.error.message.rfind(c.path.string() + ": ", 0), 0u) << read.error.message;
    EXPECT_NE(read.error.message.find(c.message), std::string::npos) << read.error.message;
    EXPECT_EQ(read.error.line, c.line) << c.path;
  }
}

TEST_F(DocumentFileTest, SvgOptionsApplyToSvgFiles) {
  put(directory_ / "art.svg", R"(<svg viewBox="0 0 10 10"><path id="a" d="M 0 0"/><path id="b" d="M 0 0"/></svg>)");
  // Only the path whose id is listed, b, is read back as selected.
  auto read = ReadDocumentFile(directory_ / "art.svg", host::SvgReadOptions{std::vector<std::string>{"b"}});
  ASSERT_TRUE(read) << read.error.message;
  EXPECT_FALSE(read.document->layers[0]->art[0]->selected);
  EXPECT_TRUE(read.document->layers[0]->art[1]->selected);
}

TEST(FindNonFiniteNumber, NamesTheFirstOffender) {
  auto document = MakeRichDocument();
  // The rich document starts with no offender.
  EXPECT_EQ(host::FindNonFiniteNumber(*document), std::nullopt);
  // The rich document's NaN colour is no offender: both forms carry
  // non-finite components as bytes.
  host::Art& art = *document->layers[0]->art[5]->members()[1];
  ASSERT_EQ(art.style().dashCount, 3);
  // Index 4 lies past dashCount 3 and is not looked at until the count is raised to 5.
  art.editStyle()->dashes[4] = INFINITY;
  EXPECT_EQ(host::FindNonFiniteNumber(*document), std::nullopt);  // beyond dashCount
  art.editStyle()->dashCount = 5;
  EXPECT_EQ(host::FindNonFiniteNumber(*document), "layers[0].art[5].members[1].style.stroke.dashes[4]");
  document->height = NAN;
  // The page is checked before any layer, so it wins over the dash set above.
  EXPECT_EQ(host::FindNonFiniteNumber(*document), "page.height");
}

// Every place a number can be, and the counting of live art only: the path
// names the offender as the JSON form would.
TEST(FindNonFiniteNumber, NamesEachKindOfPlace) {
  struct Case {
    const char* name;
    void (*spoil)(Document&);
    const char* expected;
  };
  // The cases also fix the order of the search: a segment's point before its handles, an art's
  // style before its segments, and the page before everything. Indexes count live layers and art
  // only.
  const Case cases[] = {
      {"point", [](Document& d) { d.layers[0]->art[0]->segments[0].p.h = NAN; }, "layers[0].art[0].segments[0].p"},
      {"in handle", [](Document& d) { d.layers[0]->art[1]->segments[1].in.v = -INFINITY; },
       "layers[0].art[1].segments[1].in"},
      {"point before handle", [](Document& d) {
         d.layers[0]->art[1]->segments[1].out.v = NAN;
         d.layers[0]->art[1]->segments[1].p.v = NAN;
       }, "layers[0].art[1].segments[1].p"},
      {"stroke width", [](Document& d) { d.layers[0]->art[2]->editStyle()->strokeWidth = INFINITY; },
       "layers[0].art[2].style.stroke.width"},
      {"style before segments", [](Document& d) {
         d.layers[0]->art[2]->editStyle()->miterLimit = NAN;
         d.layers[0]->art[2]->segments[0].p.h = NAN;
       }, "layers[0].art[2].style.stroke.miterLimit"},
      {"dash offset", [](Document& d) { d.layers[0]->art[0]->editStyle()->dashOffset = NAN; },
       "layers[0].art[0].style.stroke.dashOffset"},
      {"member", [](Document& d) { d.layers[0]->art[5]->members()[0]->segments[3].out.h = NAN; },
       "layers[0].art[5].members[0].segments[3].out"},
      {"nested group", [](Document& d) { d.layers[0]->art[7]->members()[0]->members()[0]->segments[1].p.v = NAN; },
       "layers[0].art[7].members[0].members[0].segments[1].p"},
      // A group's own style is not written, so it is no offender.
      {"group style", [](Document& d) { d.layers[0]->art[7]->editStyle()->strokeWidth = NAN; }, nullptr},
      {"dead art not counted", [](Document& d) {
         // With art[0] dead, the former art[1] is reported as art[0].
         d.layers[0]->art[0]->alive = false;
         d.layers[0]->art[1]->segments[0].p.h = NAN;
       }, "layers[0].art[0].segments[0].p"},
      {"dead art skipped", [](Document& d) {
         d.layers[0]->art[0]->alive = false;
         d.layers[0]->art[0]->segments[0].p.h = NAN;
       }, nullptr},
      {"dead layer not counted", [](Document& d) {
         // With layer 0 dead, layer 1 is reported as layers[0].
         d.layers[0]->alive = false;
         d.layers[1]->art[0]->segments[1].p.h = NAN;
       }, "layers[0].art[0].segments[1].p"},
      {"page first", [](Document& d) {
         d.layers[0]->art[0]->segments[0].p.h = NAN;
         d.width = INFINITY;
       }, "page.width"},
  };
  for (const Case& c : cases) {
    auto document = MakeRichDocument();
    c.spoil(*document);
    auto found = host::FindNonFiniteNumber(*document);
    // A null expected string means no offender may be found.
    if (c.expected)
      EXPECT_EQ(found, std::optional<std::string>(c.expected)) << c.name;
    else
      EXPECT_EQ(found, std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace corvane::testing
