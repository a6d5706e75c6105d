#pragma once
// The real game in this process, headless and silent on the simulated clock, built as the program
// builds it: the autoplayer drives (with a person's timing when asked), and each finished run's
// line, with its code, is kept as the program would print it.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/game_session.h"
#include "app/run_watch.h"

namespace test_support {

struct HeadlessPlay {
  drift_app::GameMode mode = drift_app::GameMode::kSolo;
  unsigned long long seed = 1;
  bool human_like = false;
  std::optional<Project::Game::Day> daily;
  // A player who has learnt the drift drives the seed's own road, never a new player's gentler one.
  bool learnt_drift = false;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessPlay& play);
  ~HeadlessGame();
  drift_app::GameSession& session() { return *g_; }
  // Plays until `runs` lines are written (0: no limit) or `seconds` of game time have passed (a run
  // under way then ends by time), calling `each_frame` after every frame; the lines written.
  const std::vector<nlohmann::json>& Play(
      double seconds, int runs = 0, const std::function<void(drift_app::GameSession&)>& each_frame = {});
  const std::vector<nlohmann::json>& runs() const { return runs_; }

 private:
  std::unique_ptr<drift_app::GameSession> g_;
  std::unique_ptr<drift_app::RunWatch> watch_;
  std::vector<nlohmann::json> runs_;
};

}  // namespace test_support
