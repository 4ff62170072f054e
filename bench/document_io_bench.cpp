// Reading and writing large documents in both forms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <string>
#include <string_view>

#include "bench_documents.h"
#include "host/io/document_io.h"
#include "host/model/editor.h"
#include "host/model/journal.h"

namespace corvane::bench {
namespace {

void CountPaths(benchmark::State& state) {
  // Reports a path rate: every iteration handles range(0) paths.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One form's writer and reader, measured on the same large document.
using Writer = std::string (*)(const host::Document&);
using Reader = host::ReadResult (*)(std::string_view);

// Wraps ReadSvg in a plain function of the exact Reader type, so it can be passed as a template
// argument.
host::ReadResult ReadSvgText(std::string_view text) { return host::ReadSvg(text); }

template <Writer write>
void BM_Write(benchmark::State& state) {
  // The document is built before the timed loop, so only writing is measured; bytes keeps the size
  // of the last text for the byte rate.
  auto document = MakeLargeDocument(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = write(*document);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  CountPaths(state);
}

template <Writer write, Reader read>
void BM_Read(benchmark::State& state) {
  // The text is written once and not timed. A failed read stops the run with the reader's message
  // instead of timing failures.
  const std::string text = write(*MakeLargeDocument(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    host::ReadResult result = read(text);
    if (!result) {
      state.SkipWithError(result.error.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(result.document.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  CountPaths(state);
}

// A file read from SVG, written back into a file after a run changed every
// path's fill: the writer that patches the tree read, streamed through the
// temporary file (.svg, or .svgz with `compress`).
void BM_WriteChangedSvgFile(benchmark::State& state, bool compress) {
  auto read = host::ReadSvg(host::WriteSvg(*MakeLargeDocument(static_cast<int>(state.range(0)))));
  if (!read) return state.SkipWithError(read.error.message.c_str());
  host::Journal journal;
  journal.begin();
  host::Editor editor(*read.document, &journal);
  for (host::Art* art : host::Walk(*read.document)) {
    // Only Path art gets the new fill; every other art in Walk keeps what was read.
    if (art->type != host::ArtType::Path) continue;
    PathStyle style = art->style();
    style.fill.kind = kThreeColour;
    const float rgb[3] = {0.3f, 0.5f, 0.7f};
    // The three floats are copied into the colour's raw storage, matching the three-colour kind
    // set just above.
    std::memcpy(style.fill.data.raw, rgb, sizeof rgb);
    editor.setStyle(*art, style);
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("corvane-bench-" + std::to_string(::getpid()) + (compress ? ".svgz" : ".svg"));
  for (auto _ : state) {
    host::WriteResult written = host::WriteDocumentFile(*read.document, file);
    if (!written) {
      state.SkipWithError(written.error->message.c_str());
      break;
    }
  }
  std::filesystem::remove(file);
  CountPaths(state);
}

// Each benchmark runs at 1000 and 10000 paths, reported in milliseconds; Name gives the template
// instances short names in the output.
BENCHMARK_CAPTURE(BM_WriteChangedSvgFile, svg, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteChangedSvgFile, svgz, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<host::WriteSvg>)->Name("BM_WriteSvg")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<host::WriteSvg, ReadSvgText>)->Name("BM_ReadSvg")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<host::WriteJson>)->Name("BM_WriteJson")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<host::WriteJson, host::ReadJson>)->Name("BM_ReadJson")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench
