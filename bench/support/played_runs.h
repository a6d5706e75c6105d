#pragma once
// Runs the autoplayer plays headless, with their codes, as the program prints their lines: what
// replays are benchmarked on.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "app/run_watch.h"
#include "game_bench.h"

namespace drift_bench {

inline std::vector<nlohmann::json> PlayedRuns(Mode mode, unsigned long long seed, double seconds,
                                              bool human_like = false) {
  auto g = std::make_unique<drift_app::GameSession>();
  g->options.headless = true;
  g->options.autoplay = true;
  g->options.human_like = human_like;
  g->options.seed = seed;
  g->options.mode = mode == Mode::kRace ? drift_app::GameMode::kRace : drift_app::GameMode::kSolo;
  g->assets = platform::FindAssetDir("drift", drift_app::GameIdentity());
  std::vector<nlohmann::json> runs;
  if (g->assets.empty() || !drift_app::BuildSession(*g)) return runs;
  drift_app::RunWatch watch(*g);
  drift_app::RunReport& report = watch.report();
  const auto keep = [&](int written) {
    if (report.runs() > written) runs.push_back(nlohmann::json::parse(report.last_line()));
  };
  for (long frame = 0; frame < static_cast<long>(seconds * 60); ++frame) {
    const int written = report.runs();
    g->engine->Advance(1.0 / 60);
    drift_app::RunsOver(*g, report);
    keep(written);
  }
  const int written = report.runs();
  report.Finish();
  keep(written);
  return runs;
}

// The code of the run with the most game frames among those.
inline std::string LongestCode(const std::vector<nlohmann::json>& runs) {
  const nlohmann::json* longest = nullptr;
  for (const auto& run : runs)
    if (!longest || run["frames"] > (*longest)["frames"]) longest = &run;
  return longest ? (*longest)["code"].get<std::string>() : std::string();
}

}  // namespace drift_bench
