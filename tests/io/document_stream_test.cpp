// Writing large documents to files a piece at a time: the file holds the
// same bytes as the text written in memory, whatever the writer had to
// settle before the first piece went out, and a failure on the way leaves
// nothing behind.
#include "io_support.h"

#include "host/io/gzip.h"
#include "host/io/output_sink.h"
#include "host/io/svg_patch.h"
#include "host/model/editor.h"
#include "host/model/journal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using host::Editor;
using host::Journal;

// A drawing program's file of `count` small paths in a layer, in groups of
// a hundred, as the benchmark makes them. `groupFill` replaces the paths'
// own fills with one their groups hand down.
std::string Drawing(int count, const std::string& groupFill = "") {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
      " width=\"210mm\" height=\"297mm\" viewBox=\"0 0 2100 2970\">\n"
      "<g id=\"layer1\" inkscape:groupmode=\"layer\" inkscape:label=\"Art\">\n";
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0)
      text += "<g transform=\"translate(" + std::to_string(i % 5) + " 1)\"" +
              (groupFill.empty() ? "" : " fill=\"" + groupFill + "\"") + ">\n";
    int x = (i * 7) % 2000, y = (i / 300) % 2900;
    text += "<path id=\"p" + std::to_string(i) + "\" d=\"M " + std::to_string(x) + " " + std::to_string(y) + " L " +
            std::to_string(x + 5) + " " + std::to_string(y) + " Z\"" +
            (groupFill.empty() ? std::string(" fill=\"#") + (i % 2 ? "336699" : "000000") + "\"" : "") +
            " stroke=\"#000\" stroke-width=\"0.5\"/>\n";
    if (i % 100 == 99 || i == count - 1) text += "</g>\n";
  }
  return text + "</g>\n</svg>\n";
}

// The file with the colour profiles the writers declare, declared already.
std::string WithProfiles(std::string text) {
  return text.insert(text.find("<g id=\"layer1\""), host::io::ProfileDeclarations() + "\n");
}

// Every path of the document, bottom to top.
std::vector<Art*> Paths(Document& document) {
  std::vector<Art*> paths;
  for (Layer* layer : document.layers)
    ForEachArt(layer->art, [&](Art& art) {
      if (art.type == ArtType::Path) paths.push_back(&art);
    });
  return paths;
}

struct FilterRun {
  std::unique_ptr<Document> document;
  Journal journal;
  std::unique_ptr<Editor> editor;
};

std::unique_ptr<FilterRun> Read(const std::string& text) {
  auto run = std::make_unique<FilterRun>();
  auto read = host::ReadSvg(text);
  EXPECT_TRUE(read) << read.error.message;
  run->document = std::move(read.document);
  run->journal.begin();
  run->editor = std::make_unique<Editor>(*run->document, &run->journal);
  return run;
}

void Restyle(FilterRun& run, Art& art, void (*change)(PathStyle&)) {
  PathStyle style = art.style();
  change(style);
  ASSERT_EQ(run.editor->setStyle(art, style), kNoError);
}

// Records the pieces a writer hands over.
class RecordingSink final : public host::io::OutputSink {
 public:
  int write(std::string_view bytes) override {
    text.append(bytes);
    largest = std::max(largest, bytes.size());
    return 0;
  }
  int restart() override {
    text.clear();
    ++restarts;
    return 0;
  }
  int finish() override { return 0; }

  std::string text;
  size_t largest = 0;
  int restarts = 0;
};

// Takes `room` bytes, then fails as a full disk does.
class FullSink final : public host::io::OutputSink {
 public:
  explicit FullSink(size_t room) : room_(room) {}
  int write(std::string_view bytes) override {
    if (error_) return error_;
    if (bytes.size() > room_) return error_ = ENOSPC;
    room_ -= bytes.size();
    return 0;
  }
  int restart() override { return error_; }
  int finish() override { return error_; }

 private:
  size_t room_;
  int error_ = 0;
};

using DocumentStreamTest = ScratchFolderTest;

// The root's namespace declarations and colour profiles depend on what the
// whole run wrote, yet go out first: each case makes the writer's first
// guess right or wrong in another way.
TEST_F(DocumentStreamTest, AFileHoldsTheTextWrittenInMemory) {
  struct Case {
    const char* name;
    std::string text;
    void (*edit)(FilterRun&);
    const char* expectedInText;  // shows that the case wrote what it is about
    int restarts;                // whether the first guess was wrong
  };
  const Case cases[] = {
      {"no change", Drawing(8000), [](FilterRun&) {}, "<path id=\"p7999\"", 0},
      {"exact colours", Drawing(8000),
       [](FilterRun& run) {
         for (Art* path : Paths(*run.document)) Restyle(run, *path, [](PathStyle& s) { s.fill = Rgb(1, 0, 0); });
       },
       "fill:#ff0000", 0},
      {"colours that need the profiles", Drawing(8000),
       [](FilterRun& run) {
         for (Art* path : Paths(*run.document)) Restyle(run, *path, [](PathStyle& s) { s.fill = Rgb(0.3f, 0, 0); });
       },
       "<defs id=\"corvane-colour-profiles\">", 0},
      {"profiles needed by the last path only", Drawing(8000),
       [](FilterRun& run) {
         Restyle(run, *Paths(*run.document).back(), [](PathStyle& s) { s.stroke = Grey(0.3f); });
       },
       "icc-color(corvane-grey, 0.3)", 0},
      {"a namespace needed by the last path only", Drawing(8000),
       [](FilterRun& run) { Restyle(run, *Paths(*run.document).back(), [](PathStyle& s) { s.fillOverprint = 1; }); },
       "xmlns:corvane=\"urn:corvane\"", 1},
      {"profiles guessed but not needed", Drawing(8000, "#4d1a00 icc-color(corvane-rgb, 0.303, 0.1, 0)"),
       [](FilterRun& run) {
         for (Art* path : Paths(*run.document)) Restyle(run, *path, [](PathStyle& s) { s.strokeWidth = 2; });
       },
       "style=\"stroke-width:", 1},
      {"profiles the file declares", WithProfiles(Drawing(8000)),
       [](FilterRun& run) {
         for (Art* path : Paths(*run.document)) Restyle(run, *path, [](PathStyle& s) { s.fill = Grey(0.5f); });
       },
       "icc-color(corvane-grey, 0.5)", 0},
  };
  for (const Case& c : cases) {
    auto run = Read(c.text);
    c.edit(*run);
    const std::string expected = host::WriteSvg(*run->document);
    ASSERT_NE(expected.find(c.expectedInText), std::string::npos) << c.name;
    ASSERT_GT(expected.size(), 2 * host::io::kSinkPieceBytes) << c.name;
    // Declared once, whoever declared them.
    const size_t profiles = expected.find("corvane-colour-profiles");
    if (profiles != std::string::npos) {
      EXPECT_EQ(expected.find("corvane-colour-profiles", profiles + 1), std::string::npos) << c.name;
    }

    RecordingSink sink;
    EXPECT_EQ(host::WriteSvg(*run->document, sink), 0) << c.name;
    EXPECT_EQ(sink.text, expected) << c.name;
    EXPECT_LT(sink.largest, expected.size() / 2) << c.name << ": the text went out whole";
    EXPECT_EQ(sink.restarts, c.restarts) << c.name;

    ASSERT_TRUE(WriteDocumentFile(*run->document, directory_ / "art.svg")) << c.name;
    EXPECT_EQ(contents(directory_ / "art.svg"), expected) << c.name;
    ASSERT_TRUE(WriteDocumentFile(*run->document, directory_ / "art.svgz")) << c.name;
    std::string error;
    EXPECT_EQ(host::Gunzip(contents(directory_ / "art.svgz"), size_t{1} << 30, &error), expected) << c.name << error;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"art.svg", "art.svgz"}));
}

// Documents that did not come from an SVG file are written whole by the
// writer of new files, streamed the same way.
TEST_F(DocumentStreamTest, ANewFileIsStreamedToo) {
  for (bool exact : {true, false}) {
    auto document = std::make_unique<Document>(595.25f, 841.75f);
    Layer* layer = document->createLayer();
    document->layers.push_back(layer);
    for (int i = 0; i < 8000; ++i) AddPath(*document, layer, nullptr, {Corner(i, 1), Corner(i + 1, 2)}, false);
    // The last path alone decides whether the profiles are declared.
    for (Art* art : layer->art) {
      art->editStyle()->fillPaint = 1;
      art->editStyle()->fill = Rgb(0, 0, 1);
      art->editStyle()->stroke = Rgb(0, 0, 0);
    }
    layer->art.back()->editStyle()->fill = exact ? Rgb(1, 1, 1) : Cmyk(0.1f, 0.2f, 0.3f, 0.4f);
    const std::string expected = host::WriteSvg(*document);
    ASSERT_GT(expected.size(), 2 * host::io::kSinkPieceBytes);
    EXPECT_EQ(expected.find("corvane-colour-profiles") == std::string::npos, exact);
    RecordingSink sink;
    EXPECT_EQ(host::WriteSvg(*document, sink), 0);
    EXPECT_EQ(sink.text, expected) << exact;
    EXPECT_LT(sink.largest, expected.size() / 2);
    ASSERT_TRUE(WriteDocumentFile(*document, directory_ / "new.svg"));
    EXPECT_EQ(contents(directory_ / "new.svg"), expected);
  }
}

// A disk that fills up in the middle of the text: the error names the file
// and the system's reason, the old file stays, no temporary file is left.
TEST_F(DocumentStreamTest, AFailureOnTheWayLeavesTheTargetAsItWas) {
  auto run = Read(Drawing(8000));
  Restyle(*run, *Paths(*run->document).front(), [](PathStyle& s) { s.fill = Rgb(0.3f, 0, 0); });
  const std::string expected = host::WriteSvg(*run->document);
  for (const char* name : {"full.svg", "full.svgz"}) {
    const fs::path target = directory_ / name;
    std::ofstream(target) << "old";
    // A file size limit makes write() fail with EFBIG beyond it, as a full
    // disk fails with ENOSPC; the signal that comes with it is ignored.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limited = old;
    limited.rlim_cur = 16 * 1024;
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    auto result = WriteDocumentFile(*run->document, target);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    ASSERT_FALSE(result) << name;
    EXPECT_EQ(result.error->message, target.string() + ": cannot write: " + std::strerror(EFBIG));
    EXPECT_EQ(contents(target), "old") << name;
    EXPECT_EQ(entries().size(), 1u) << name;
    fs::remove(target);
  }
  // The same failure from any sink, through the compressor too.
  for (size_t room : {size_t{0}, size_t{1000}, expected.size() / 2, expected.size() - 1}) {
    FullSink full(room);
    EXPECT_EQ(host::WriteSvg(*run->document, full), ENOSPC) << room;
  }
  const size_t packed = host::Gzip(expected).size();
  for (size_t room : {size_t{0}, packed / 2, packed - 1}) {
    FullSink full(room);
    host::GzipSink gzip(full);
    host::WriteSvg(*run->document, gzip);
    EXPECT_EQ(gzip.finish(), ENOSPC) << room;
  }
  FullSink roomy(expected.size());
  EXPECT_EQ(host::WriteSvg(*run->document, roomy), 0);
  EXPECT_EQ(roomy.finish(), 0);
}

// Compressing a piece at a time gives a stream that expands to the pieces
// together, and a restart a stream of its own.
TEST(GzipSink, CompressesPiecesAsOneStream) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += std::to_string(i * 7919 % 10007) + (i % 13 ? " " : "\n");
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
    RecordingSink out;
    host::GzipSink gzip(out);
    for (size_t at = 0; at < text.size() && piece > 1; at += piece) ASSERT_EQ(gzip.write(text.substr(at, piece)), 0);
    if (piece == 1) {
      ASSERT_EQ(gzip.write("discarded"), 0);
      ASSERT_EQ(gzip.restart(), 0);
      ASSERT_EQ(gzip.write(text), 0);
    }
    ASSERT_EQ(gzip.finish(), 0);
    EXPECT_LT(out.largest, size_t{1} << 20);
    std::string error;
    EXPECT_EQ(host::Gunzip(out.text, size_t{1} << 30, &error), text) << piece << " " << error;
  }
  RecordingSink empty;
  host::GzipSink gzip(empty);
  ASSERT_EQ(gzip.finish(), 0);
  std::string error;
  EXPECT_EQ(host::Gunzip(empty.text, 100, &error), "") << error;
  EXPECT_EQ(empty.text, host::Gzip(""));
}

}  // namespace
}  // namespace corvane::testing
