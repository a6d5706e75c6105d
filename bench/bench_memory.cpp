// Memory: the peak resident memory of a whole 10-minute headless race (the game program run
// as players start it), and inside one game the resident memory and live node count after 5
// and after 60 simulated minutes of racing (each taken at the next restart), and the frame
// cost, memory and nodes through a simulated day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/game_bench.h"
#include "support/process_run.h"
#include "support/resident_memory.h"

namespace {

using drift_bench::kMegabyte;
using drift_bench::ResidentBytes;

void PeakResidentTenMinuteRace(benchmark::State& state) {
  const std::string seconds = std::to_string(drift_bench::Sized(600, 5));
  long peak_kb = 0;
  for (auto _ : state) {
    const drift_bench::ProcessRun run =
        drift_bench::RunGameProcess({"--headless", "--autoplay", "--mode", "race", "--seconds", seconds});
    if (!run.ok) {
      state.SkipWithError(run.failure.c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    peak_kb = run.peak_resident_kb;
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
}

// Runs on to the first frame of the next restart, so that both counts are taken at the same
// point of a race: its menu, fresh from the reload.
void RunToARestart(drift_app::GameSession& g) {
  const platform::Scene* racing = g.engine->scene();
  drift_bench::RunUntil(g, [&] { return g.engine->scene() != racing; });
  g.engine->Frame(drift_bench::kFrame);
}

void ResidentAfterLongRacing(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace);
  if (!g) return;
  const long early = drift_bench::Sized(5 * drift_bench::kFramesPerMinute, 60);
  const long late = drift_bench::Sized(60 * drift_bench::kFramesPerMinute, 120);
  double early_rss = 0, late_rss = 0;
  std::size_t early_nodes = 0, late_nodes = 0;
  for (auto _ : state) {
    drift_bench::Frames(*g, early);
    RunToARestart(*g);
    early_rss = ResidentBytes();
    early_nodes = g->engine->scene()->node_count();
    drift_bench::Frames(*g, late - early);
    RunToARestart(*g);
    late_rss = ResidentBytes();
    late_nodes = g->engine->scene()->node_count();
  }
  state.counters["rss_5min_mb"] = early_rss / kMegabyte;
  state.counters["rss_60min_mb"] = late_rss / kMegabyte;
  state.counters["growth_mb"] = (late_rss - early_rss) / kMegabyte;
  state.counters["nodes_5min"] = static_cast<double>(early_nodes);
  state.counters["nodes_60min"] = static_cast<double>(late_nodes);
}

// One game racing through a simulated day: at each mark, the mean cost of the minute of frames
// before it, the resident memory and the scene's nodes, taken at a restart as above.
void CostOverADay(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace);
  if (!g) return;
  const long hour = drift_bench::Sized(60 * drift_bench::kFramesPerMinute, 60);
  const long minute = drift_bench::Sized(drift_bench::kFramesPerMinute, 30);
  for (auto _ : state) {
    long played = 0;
    for (const int mark : {1, 6, 12, 24}) {
      drift_bench::Frames(*g, mark * hour - minute - played);
      const auto start = std::chrono::steady_clock::now();
      drift_bench::Frames(*g, minute);
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      RunToARestart(*g);
      played = mark * hour;
      const std::string at = std::to_string(mark) + "h_";
      state.counters[at + "frame_us"] = us / static_cast<double>(minute);
      state.counters[at + "rss_mb"] = ResidentBytes() / kMegabyte;
      state.counters[at + "nodes"] = static_cast<double>(g->engine->scene()->node_count());
    }
  }
}

}  // namespace

BENCHMARK(CostOverADay)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(PeakResidentTenMinuteRace)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(drift_bench::Repeated);
BENCHMARK(ResidentAfterLongRacing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
