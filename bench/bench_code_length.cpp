// How long a run's code is: the characters of a 1-, 3- and 5-minute run, for the autoplayer's play
// and a person's (the autoplayer with human-like hands: later, uneven presses, more of them
// dropped and taken again). Neither keeps one solo run going for minutes (the boosts raise the speed
// to where it crashes, at about 100 s for the autoplayer), so a run of N minutes is made of their
// runs laid end to end: the finger's events as they played them, one run after another, in one
// code. Counts, not times.
#include <benchmark/benchmark.h>

#include "app/run_code.h"
#include "support/played_runs.h"

namespace {

using drift_bench::Mode;

// A code of `minutes` of play made of the runs' finger events, end to end.
std::string CodeOfMinutes(const std::vector<nlohmann::json>& runs, long minutes) {
  drift_app::RunCode code;
  bool first = true;
  const long frames = minutes * drift_bench::kFramesPerMinute;
  while (code.frames < frames) {
    for (const auto& run : runs) {
      const drift_app::RunCode part = drift_app::DecodeRunCode(run["code"].get<std::string>()).code;
      if (first) {
        code = part;
        code.events.clear();
        code.frames = 0;
        first = false;
      }
      const bool later = code.frames > 0;
      for (const drift_app::InputEvent& event : part.events) {
        if (code.frames + event.frame >= frames) break;
        // The release of START belongs to a run's start, not to the middle of a longer one.
        if (later && event.frame == 0) continue;
        code.events.push_back({code.frames + event.frame, event.paused, event.flips});
      }
      // Each run's finger ends as it began (up), so the next run's first change is a press.
      if (code.events.size() % 2 == 1) code.events.pop_back();
      code.frames = std::min(frames, code.frames + part.frames);
      if (code.frames >= frames) break;
    }
  }
  return drift_app::EncodeRunCode(code);
}

void CodeLength(benchmark::State& state, Mode mode, bool human_like) {
  const auto runs = drift_bench::PlayedRuns(mode, 3, drift_bench::SmokeRun() ? 30 : 400, human_like);
  if (runs.empty()) {
    state.SkipWithError("the autoplayer played no run");
    return;
  }
  for (auto _ : state) {
    for (const long minutes : {1L, 3L, 5L})
      state.counters["chars_" + std::to_string(minutes) + "min"] =
          static_cast<double>(CodeOfMinutes(runs, minutes).size());
  }
}

}  // namespace

BENCHMARK_CAPTURE(CodeLength, autoplayer_solo, Mode::kSolo, false)->Iterations(1);
BENCHMARK_CAPTURE(CodeLength, human_like_solo, Mode::kSolo, true)->Iterations(1);
BENCHMARK_CAPTURE(CodeLength, autoplayer_race, Mode::kRace, false)->Iterations(1);

BENCHMARK_MAIN();
