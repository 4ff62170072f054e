// Filters run in-process through the host, as the command runs them, on
// documents of many selected paths: one Get Parameters with the real dialog
// to make the kept block, then "AI Go" alone again and again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_documents.h"
#include "host/dialogs/agent.h"
#include "host/dialogs/manager.h"
#include "host/loader/plugin_host.h"
#include "host/loader/run_agent.h"
#include "host/model/journal.h"
#include "host/session.h"

namespace corvane::bench {
namespace {

using host::UserAction;

// One host with one deliverable loaded and started over a large document.
class FilterRun {
 public:
  FilterRun(const std::string& deliverable, int paths)
      : document_(MakeLargeDocument(paths)), random_(1), agent_(script_) {
    session_.document = document_.get();
    session_.journal = &journal_;
    session_.random = &random_;
    session_.dialogs = &dialogs_;
    dialogs_.setAgent(&agent_);
    host_ = std::make_unique<host::PluginHost>(session_);
    const std::string path = std::string(CORVANE_PLUGIN_DIR) + "/" + deliverable + ".so";
    plugin_ = host_->load(path, &error_);
    if (plugin_ != nullptr && host_->startup(*plugin_) != kNoError) {
      error_ = deliverable + ": start-up failed";
      plugin_ = nullptr;
    }
  }
  ~FilterRun() {
    if (plugin_ != nullptr) host_->shutdown(*plugin_);
    host_.reset();
  }

  // Get Parameters with the actions, OK, then Go; false with error() set
  // when anything fails.
  bool confirm(std::vector<UserAction> actions) {
    if (plugin_ == nullptr) return false;
    script_ = host::ScriptedAgent(std::move(actions));
    HostError result = host_->getParameters(*plugin_);
    if (result == kNoError) result = host_->go(*plugin_);
    if (result != kNoError || !script_.errors().empty()) {
      error_ = "the first run failed with code " + std::to_string(result);
      return false;
    }
    return true;
  }

  HostError repeat() { return host_->repeat(*plugin_); }
  // Takes back the last use of the filter (for filters that only add art).
  void undo() { journal_.undo(*document_); }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<host::Document> document_;
  host::Journal journal_;
  host::SplitMixRandom random_;
  host::DialogManager dialogs_;
  host::ScriptedAgent script_;
  host::RunAgent agent_;
  host::Session session_;
  std::unique_ptr<host::PluginHost> host_;
  host::LoadedPlugin* plugin_ = nullptr;
  std::string error_;
};

// Confirms the dialog with the actions; false, with the benchmark skipped,
// when the filter refuses them.
bool Confirmed(benchmark::State& state, FilterRun& run, std::vector<UserAction> actions) {
  if (run.confirm(std::move(actions))) return true;
  state.SkipWithError(run.error().c_str());
  return false;
}

enum UndoWay { kKeepEach, kUndoEach };

// Times Go with the confirmed values, again and again. kUndoEach takes each
// run's result back off the clock, for filters that add art, so every run
// meets the same document.
void TimeRepeats(benchmark::State& state, FilterRun& run, UndoWay way, int64_t itemsPerRun) {
  for (auto _ : state) {
    HostError result = run.repeat();
    if (result != kNoError) {
      state.SkipWithError(("Go failed with code " + std::to_string(result)).c_str());
      break;
    }
    if (way == kUndoEach) {
      state.PauseTiming();
      run.undo();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * itemsPerRun);
}

void RunRepeated(benchmark::State& state, const std::string& deliverable, std::vector<UserAction> actions) {
  FilterRun run(deliverable, static_cast<int>(state.range(0)));
  if (!Confirmed(state, run, std::move(actions))) return;
  TimeRepeats(state, run, kKeepEach, state.range(0));
}

// Like RunRepeated for filters that add art: each run is taken back (off
// the clock), so every run cuts the same document. The document keeps what
// was taken back in its arena, so these run a fixed number of times.
void RunRepeatedUndone(benchmark::State& state, const std::string& deliverable,
                       std::vector<UserAction> actions) {
  FilterRun run(deliverable, static_cast<int>(state.range(0)));
  if (!Confirmed(state, run, std::move(actions))) return;
  run.undo();
  TimeRepeats(state, run, kUndoEach, state.range(0));
}

void BM_Weightclamp(benchmark::State& state) {
  RunRepeated(state, "weightclamp", {UserAction::SetValue(301, 1.0), UserAction::SetValue(302, 5.0)});
}

// Every anchor pulled 5 % towards the first centre, three passes a run,
// turning each path 10 degrees about its centre per pass; preview off.
void BM_Hubtug(benchmark::State& state) {
  RunRepeated(state, "hubtug", {UserAction::SetChecked(3, 0), UserAction::SetValue(8, 5),
                                UserAction::SetValue(10, 3), UserAction::SetValue(13, 10)});
}

// Every anchor moved 2 points and 1 % down, three times a run; preview off.
void BM_Sagline(benchmark::State& state) {
  RunRepeated(state, "sagline", {UserAction::SetChecked(308, 0), UserAction::SetValue(301, 2),
                                 UserAction::SetValue(302, 1), UserAction::SetValue(303, 3)});
}

// The default mode with entered amounts on the four-colour fill, the
// four-colour stroke and the grey stroke channels, preview off: every run
// draws fresh random amounts for every path.
void BM_Tintshake(benchmark::State& state) {
  RunRepeated(state, "tintshake", {UserAction::SetChecked(3, 0), UserAction::SelectEntry(4, 3),
                                   UserAction::SetValue(7, 5), UserAction::SelectEntry(4, 5),
                                   UserAction::SetValue(7, 5)});
}

// A star of range(0) points spread over 1000 degrees, with the random fill,
// bloat, jitter and twirl on; needs no selection, so the document holds a
// single path. Every run draws a new star.
void BM_Spikewheel(benchmark::State& state) {
  const double angleStep = 1000.0 / (static_cast<double>(state.range(0)) / 2);
  FilterRun run("spikewheel", 1);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(5, angleStep),
                    UserAction::SetValue(72, 1000), UserAction::SetValue(68, 150),
                    UserAction::SetValue(69, 50), UserAction::SetValue(70, 2),
                    UserAction::SetValue(71, 45), UserAction::SetChecked(84, 1)})) return;
  TimeRepeats(state, run, kKeepEach, state.range(0));
}

// Whorlwick draws from nothing: the largest spiral its dialog allows (twenty
// points and a star point a point, a hundred turns: 4000 points), as one path
// (argument 0) or as a path per turn spread over new layers (argument 1).
// Each drawing is taken back, untimed, before the next.
void BM_Whorlwick(benchmark::State& state) {
  FilterRun run("whorlwick", 10);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(4, 20),
                    UserAction::SetValue(5, 100), UserAction::SetChecked(76, 1),
                    UserAction::SetValue(7, double(state.range(0))), UserAction::SetValue(65, 10)})) return;
  TimeRepeats(state, run, kUndoEach, 4000);
}

// Rulewise draws from nothing: each run makes `lines` bars (20 by default,
// 60 at most), turned, scaled a step further each and coloured along the set
// by all three groups of the fill/stroke engine, over a document of 1000
// paths. The set is taken back between runs, untimed.
void BM_Rulewise(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  FilterRun run("rulewise", 1000);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(6, lines),
                    UserAction::SetValue(18, 15), UserAction::SetValue(20, 99),
                    UserAction::SetValue(21, 101), UserAction::Click(25),
                    UserAction::SetChecked(401, 1), UserAction::SetChecked(411, 1),
                    UserAction::SetChecked(421, 1), UserAction::SetValue(423, 0.25)})) return;
  TimeRepeats(state, run, kUndoEach, lines);
}

// Two slice sets with random shifts and fills, a turn and a scale, preview
// off: every run cuts each path into two wedges per stretch, with draws.
void BM_Wedgecut(benchmark::State& state) {
  RunRepeatedUndone(state, "wedgecut",
                    {UserAction::SetChecked(3, 0), UserAction::SelectEntry(20, 4), UserAction::SetValue(21, 6),
                     UserAction::SetValue(22, 6), UserAction::SetValue(25, 15), UserAction::SetValue(27, 80),
                     UserAction::SelectEntry(4, 1), UserAction::SetValue(5, -40), UserAction::SetValue(7, 30),
                     UserAction::SetChecked(32, 1)});
}

// The earlier edition with all three sets, each towards its own centre.
void BM_Wedgecut1(benchmark::State& state) {
  RunRepeatedUndone(state, "wedgecut-1",
                    {UserAction::SetChecked(3, 0), UserAction::SetChecked(19, 0), UserAction::SetValue(11, 40),
                     UserAction::SetValue(12, 70)});
}

// A frame drawn from nothing, so the document holds no paths to begin with:
// teeth per side from the first argument and the base skip from the second;
// 100 teeth with skip 20 is the longest run, ended by the step bound. Each
// frame is taken back, untimed, before the next.
void BM_Bevelon(benchmark::State& state) {
  FilterRun run("bevelon", 0);
  const double teeth = static_cast<double>(state.range(0));
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(28, teeth),
                    UserAction::SetValue(29, teeth),
                    UserAction::SetValue(20, static_cast<double>(state.range(1)))})) return;
  TimeRepeats(state, run, kUndoEach, 1);
}

// A grid of range(0) bars a set (the most the dialog takes is 200), every
// bar turned, scaled and coloured from its rows, with a skip/create pattern
// and a new layer every 20 bars; needs no selection. Each grid is taken
// back, untimed, before the next.
void BM_Latticor(benchmark::State& state) {
  const double count = static_cast<double>(state.range(0));
  FilterRun run("latticor", 1);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(4, count),
                    UserAction::SetValue(5, count), UserAction::SetValue(6, 1),
                    UserAction::SetValue(7, 4), UserAction::SetValue(26, 2),
                    UserAction::SetValue(27, 15), UserAction::SetValue(30, 101),
                    UserAction::SetValue(91, 90), UserAction::SetValue(79, 1),
                    UserAction::SetValue(83, 3), UserAction::SetValue(87, 20)})) return;
  TimeRepeats(state, run, kUndoEach, 2 * state.range(0));
}

// Seven copies of every path, turned about its centre with a radius and
// shifts, copy k of every path on layer k, preview off. Each series is
// taken back, untimed, before the next.
void BM_Tierspin(benchmark::State& state) {
  RunRepeatedUndone(state, "tierspin", {UserAction::SetChecked(3, 0), UserAction::SelectEntry(31, 4),
                                        UserAction::SelectEntry(36, 1)});
}

// Seven copies of every path shrinking about its centre, copy k of every
// path on layer k, preview off; taken back like Tierspin's.
void BM_Tiergrow(benchmark::State& state) {
  RunRepeatedUndone(state, "tiergrow", {UserAction::SetChecked(3, 0), UserAction::SelectEntry(36, 1)});
}

// The default moves (seven copies, copy k of every path on layer k),
// preview off; taken back like Tierspin's.
void BM_Tiershift(benchmark::State& state) {
  RunRepeatedUndone(state, "tiershift", {UserAction::SetChecked(3, 0)});
}

// The earlier edition with its defaults (every component of every fill and
// stroke moved within its range) and "Average Add", preview off.
void BM_Tintshake1(benchmark::State& state) {
  RunRepeated(state, "tintshake-1", {UserAction::SetChecked(3, 0), UserAction::SetChecked(32, 1),
                                     UserAction::SetValue(12, 25), UserAction::SetValue(24, 90)});
}

// Frames from nothing: range(0) passes of the default frame with sawtooth 3
// (320 points a pass), each twisted and pinched; at 200 passes, the most the
// dialog takes, the step bound ends the drawing after about twenty and the
// other passes make empty paths. Each run is taken back, untimed, before
// the next.
void BM_Bevelon1(benchmark::State& state) {
  FilterRun run("bevelon-1", 0);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(118, 3),
                    UserAction::SetValue(21, 4), UserAction::SetValue(115, 20),
                    UserAction::SetValue(117, 30), UserAction::SetValue(119, 90),
                    UserAction::SetValue(122, static_cast<double>(state.range(0)))})) return;
  TimeRepeats(state, run, kUndoEach, state.range(0));
}

// Ten copies of every path round its bottom point, a spiral push, each
// copy scaled and turned, coloured along the ring, the originals deleted,
// preview off; each ring is taken back, untimed, before the next.
void BM_Ringcaster(benchmark::State& state) {
  RunRepeatedUndone(state, "ringcaster",
                    {UserAction::SetChecked(3, 0), UserAction::SetValue(16, 2), UserAction::SetValue(6, 90),
                     UserAction::SetValue(33, 15), UserAction::Click(43), UserAction::SetChecked(401, 1),
                     UserAction::SetChecked(421, 1), UserAction::Click(1)});
}

// Ten copies of every path, each with its anchors moved in 2 points further
// by " Third Way", turned half a degree more, preview off; taken back like
// Tierspin's.
void BM_Dentwell(benchmark::State& state) {
  RunRepeatedUndone(state, "dentwell",
                    {UserAction::SetChecked(3, 0), UserAction::SetValue(20, 5), UserAction::Click(32),
                     UserAction::SetValue(41, 2), UserAction::SelectEntry(43, 14), UserAction::Ok()});
}

// Replicor's earlier edition: the default 5 by 5 grid of every path, the
// heads' fill and the copies' weight bouncing, a new layer every 50 copies,
// preview off. Each grid is taken back, untimed, before the next.
void BM_Replicor1(benchmark::State& state) {
  RunRepeatedUndone(state, "replicor-1",
                    {UserAction::SetChecked(3, 0), UserAction::SetValue(67, 90),
                     UserAction::SetValue(35, 80), UserAction::SetValue(37, 20),
                     UserAction::SetValue(88, 50)});
}

// Ringcaster's earlier edition: ten copies of every path about its bottom
// point, each copy's fill halved, odd steps pushed further, two passes,
// preview off. Each ring is taken back, untimed, before the next.
void BM_Ringcaster1(benchmark::State& state) {
  RunRepeatedUndone(state, "ringcaster-1",
                    {UserAction::SetChecked(3, 0), UserAction::SetValue(33, 50),
                     UserAction::SetValue(119, 10), UserAction::SetValue(87, 2)});
}

// The default 5 by 5 grid of every path in two passes (50 copies each), the
// originals deleted, preview off; taken back like Tierspin's.
void BM_Replicor(benchmark::State& state) {
  RunRepeatedUndone(state, "replicor", {UserAction::SetChecked(3, 0), UserAction::Click(38),
                                        UserAction::SetValue(100, 2), UserAction::Click(1614)});
}

// Strewfield scatters range(0) shapes of every kind over the page (40 by
// default, 200 at most), each turned by a drawn angle about its own centre,
// coloured along the series, a new layer every 20 shapes; needs no
// selection. Each scatter is taken back, untimed, before the next.
void BM_Strewfield(benchmark::State& state) {
  const double count = static_cast<double>(state.range(0));
  FilterRun run("strewfield", 1);
  if (!Confirmed(state, run, {UserAction::SetChecked(3, 0), UserAction::SetValue(4, count),
                    UserAction::SetValue(35, 360), UserAction::SetValue(44, 20),
                    UserAction::Click(46), UserAction::SetChecked(60, 1),
                    UserAction::SetChecked(70, 1), UserAction::SetChecked(80, 1),
                    UserAction::Click(1)})) return;
  TimeRepeats(state, run, kUndoEach, state.range(0));
}

BENCHMARK(BM_Weightclamp)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tintshake)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hubtug)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sagline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spikewheel)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whorlwick)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rulewise)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wedgecut)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wedgecut1)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bevelon)->Args({10, 0})->Args({100, 0})->Args({100, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Latticor)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tierspin)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiergrow)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiershift)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tintshake1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bevelon1)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ringcaster)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dentwell)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replicor1)->Arg(200)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ringcaster1)->Arg(500)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replicor)->Arg(100)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strewfield)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench
