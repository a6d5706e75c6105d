#pragma once
// Watches the runs of a session and writes one line per finished run, as JSON:
// mode (solo, race, or daily: solo on a day's road), seed, day, score, drifts, perfect passes,
// gems, how it ended, game frames (frames in which the game's clock moved) and time, and for a
// race the finishing place, the share completed before a crash and the rivals that crashed; and
// the run's code, when a recorder keeps it. The best run on a road a player can come back to is
// kept with its code.
// A line waits until the run's awards are in (a race pays out over the second after it
// ends), so gems and experience count them.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/loop/engine_system.h"
#include "platform/scene/ref.h"

namespace platform {
class Engine;
}
namespace Project::UI {
class GemManager;
}

namespace drift_app {

class RoadPlan;
class RunRecorder;

class RunReport : public platform::EngineSystem {
 public:
  // A JSON line per run for programs, or a sentence per run for a person watching the demo.
  enum class Style { kJson, kWords };
  RunReport(platform::Engine& engine, const RoadPlan& roads, std::FILE* out, Style style = Style::kJson,
            RunRecorder* recorder = nullptr)
      : engine_(engine), roads_(roads), out_(out), style_(style), recorder_(recorder) {}

  // Call after every turn of the loop. True when a run ended in the frames it ran.
  bool AfterFrame();
  // Watches the run frame by frame: its start, its score and streak (before the end of the frame
  // can take the car away), and its end.
  void AfterLateUpdate(platform::Scene& scene, float dt) override;
  // The session ends: a run still going ends by time.
  void Finish();
  int runs() const { return runs_; }
  // The JSON line of the last run written (written out or not), its score and its game frames.
  const std::string& last_line() const { return last_line_; }
  int last_score() const { return last_score_; }
  long last_frames() const { return last_frames_; }
  // A run is being played; or that, or its line waits for its awards.
  bool running() const { return running_; }
  bool busy() const { return running_ || end_; }

  // How long after its end a run's line waits for the awards, unless the next run starts.
  static constexpr double kSettleSeconds = 1.5;

 private:
  void Start();
  void End(const char* end);
  void Write();
  std::string JsonLine(const char* end) const;
  const char* mode() const;
  void WriteWords(const char* end) const;
  int RunGems() const;

  platform::Engine& engine_;
  const RoadPlan& roads_;
  std::FILE* out_;
  Style style_;
  RunRecorder* recorder_;
  unsigned long long seed_ = 0;
  std::string day_;  // the daily road's, or empty
  std::string code_;
  std::string last_line_;
  int last_score_ = 0;
  long last_frames_ = 0;
  bool running_ = false;
  bool ended_ = false;  // a run ended since AfterFrame last said
  bool race_ = false;
  int score_ = 0;
  int drifts_ = 0;
  int perfect_ = 0;
  int last_streak_ = 0;
  platform::Ref<Project::UI::GemManager> gem_counter_;
  int gems_at_start_ = 0;
  int gems_ = 0;
  long frames_ = 0;
  double seconds_ = 0;
  int runs_ = 0;
  int rivals_ = 0;
  // Set from the end of a run until its line is written.
  const char* end_ = nullptr;
  double settle_ = 0;
  std::optional<int> place_;
  std::optional<int> completed_;
  std::optional<int> rivals_crashed_;
};

}  // namespace drift_app
