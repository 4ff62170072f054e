// The studio's preview round trip, as its page makes it: a change of Hubtug's
// Pull Power posted over HTTP on the loopback address, the plug-in's preview
// run on every selected path, and the answer with the new document drawn as
// SVG, received whole. The browser's own drawing of that SVG is not in it.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/studio/studio_core.h"
#include "app/studio/studio_server.h"
#include "app/studio/views.h"
#include "bench_documents.h"
#include "host/io/document_io.h"

namespace corvane::bench {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BenchStudio {
 public:
  explicit BenchStudio(int paths) {
    folder_ = fs::temp_directory_path() / ("corvane-studio-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const fs::path file = folder_ / ("large-" + std::to_string(paths) + ".json");
    host::WriteDocumentFile(*MakeLargeDocument(paths), file);
    std::ostringstream err;
    core_ = studio::StudioCore::Open({file.string(), CORVANE_PLUGIN_DIR, (folder_ / "state").string()}, &error_, err);
    if (!core_) return;
    server_ = std::make_unique<studio::StudioServer>(handoff_, studio::NewToken());
    if (!server_->start(0, &error_)) return;
    loop_ = std::thread([this] { core_->serve(handoff_); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(300, 0);
  }
  ~BenchStudio() {
    if (loop_.joinable()) {
      auto quit = std::make_unique<studio::Request>();
      quit->kind = "quit";
      handoff_.post(std::move(quit));
      loop_.join();
    }
    handoff_.close();
    if (server_) server_->stop();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const std::string& error() const { return error_; }
  // Posts a command as the page does; the body of the answer, or "" on failure.
  std::string post(const json& command, long haveDocument) {
    httplib::Headers headers = {{"X-Corvane-Token", server_->token()},
                                {"X-Corvane-Have-Document", std::to_string(haveDocument)}};
    httplib::Result result = client_->Post("/api/command", headers, command.dump(), "application/json");
    return result && result->status == 200 ? result->body : std::string();
  }

 private:
  fs::path folder_;
  std::string error_;
  studio::Handoff handoff_;
  std::unique_ptr<studio::StudioCore> core_;
  std::unique_ptr<studio::StudioServer> server_;
  std::thread loop_;
  std::unique_ptr<httplib::Client> client_;
};

// Hubtug's dialog open with the preview on over state.range(0) selected
// paths; each iteration moves Pull Power to a new value and waits for the
// document drawn with the new preview.
void BM_StudioPreviewRoundTrip(benchmark::State& state) {
  BenchStudio studio(static_cast<int>(state.range(0)));
  if (!studio.error().empty()) return state.SkipWithError(studio.error().c_str());
  long version = -1;
  auto answer = [&](const json& command) {
    std::string body = studio.post(command, version);
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return json();
    version = parsed["document"]["version"];
    return parsed;
  };
  if (answer({{"type", "run"}, {"filter", "hubtug"}}).is_null()) return state.SkipWithError("hubtug did not open");
  answer({{"type", "check"}, {"item", 3}, {"on", 1}});
  double pull = 2;
  size_t bytes = 0;
  for (auto _ : state) {
    pull = pull >= 20 ? 2 : pull + 1;
    std::string body = studio.post({{"type", "value"}, {"item", 8}, {"value", pull}}, version);
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed["document"].contains("svg")) {
      state.SkipWithError("the answer did not carry the new drawing");
      break;
    }
    version = parsed["document"]["version"];
    bytes = body.size();
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes);
  answer({{"type", "cancel"}});
}

// The part of the round trip that draws the document for the page.
void BM_StudioDocumentSvg(benchmark::State& state) {
  std::unique_ptr<host::Document> document = MakeLargeDocument(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string svg = studio::DocumentSvg(*document);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_StudioDocumentSvg)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioPreviewRoundTrip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane::bench
