#pragma once
// Watches the runs of a headless session and writes one JSON line per finished run:
// mode, seed, score, drifts, perfect passes, gems, how it ended, frames and time.
#include <cstdio>
#include <string>

namespace platform {
class Engine;
}

namespace drift_app {

class RunReport {
 public:
  RunReport(platform::Engine& engine, unsigned long long seed, std::FILE* out) : engine_(engine), seed_(seed), out_(out) {}

  // Call after every frame. True when a run ended in it.
  bool AfterFrame();
  // The session ends: a run still going ends by time.
  void Finish();
  int runs() const { return runs_; }

 private:
  void Write(const char* end);

  platform::Engine& engine_;
  unsigned long long seed_;
  std::FILE* out_;
  bool running_ = false;
  bool race_ = false;
  int score_ = 0;
  int drifts_ = 0;
  int perfect_ = 0;
  int last_streak_ = 0;
  int gems_at_start_ = 0;
  int gems_ = 0;
  long frames_ = 0;
  double seconds_ = 0;
  int runs_ = 0;
};

}  // namespace drift_app
