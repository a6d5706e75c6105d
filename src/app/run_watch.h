#pragma once
// What watches a session's runs: the recorder of each run's code and the report of each run's line,
// among the engine's systems for as long as it lives.
#include <cstdio>

#include "app/run_recorder.h"
#include "app/run_report.h"

namespace drift_app {

struct GameSession;

class RunWatch {
 public:
  explicit RunWatch(GameSession& g, std::FILE* out = nullptr,
                    RunReport::Style style = RunReport::Style::kJson);
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  RunReport& report() { return report_; }

 private:
  platform::Engine& engine_;
  RunRecorder recorder_;
  RunReport report_;
};

}  // namespace drift_app
