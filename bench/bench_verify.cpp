// What checking a run's code costs, as the score service and `drift --verify` check it: the code
// replayed headless from the menu to the run's end and its line, with the check of its timing. The
// longest solo run the autoplayer plays (about 105 s: the boosts raise the car's speed to its top,
// where it crashes), a race, and a run that ends in its second second, which is what building the
// session costs; a 3-minute run's cost follows from them.
#include <benchmark/benchmark.h>

#include "app/run_check.h"
#include "support/played_runs.h"

namespace {

using drift_bench::Mode;

void VerifyRun(benchmark::State& state, Mode mode, unsigned long long seed, double seconds) {
  const std::string code =
      drift_bench::LongestCode(drift_bench::PlayedRuns(mode, seed, drift_bench::SmokeRun() ? 20 : seconds));
  if (code.empty()) {
    state.SkipWithError("the autoplayer played no run");
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    const drift_app::RunCheck check = drift_app::CheckRunCode(code);
    if (check.result != drift_app::RunCheck::Result::kReplayed) {
      state.SkipWithError(check.error.c_str());
      return;
    }
    frames = check.frames;
  }
  state.counters["run_frames"] = static_cast<double>(frames);
  state.counters["code_chars"] = static_cast<double>(code.size());
}

}  // namespace

BENCHMARK_CAPTURE(VerifyRun, longest_solo, Mode::kSolo, 14, 120)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(VerifyRun, race, Mode::kRace, 2, 30)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(VerifyRun, shortest, Mode::kSolo, 1, 2)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
