#include "app/run_report.h"

#include "game/path.h"
#include "game/player_behaviour.h"
#include "platform/loop/engine.h"
#include "platform/prefs/prefs_store.h"
#include "ui/gem_manager.h"

namespace drift_app {

using Project::Game::Path;
using Project::Game::PlayerBehaviour;

bool RunReport::AfterFrame() {
  PlayerBehaviour* car = PlayerBehaviour::instance();
  const Project::UI::GemManager* gems = Project::UI::GemManager::instance();
  if (!running_) {
    if (!car || !car->isActive()) return false;
    running_ = true;
    race_ = Path::instance() && Path::instance()->isCoop();
    score_ = drifts_ = perfect_ = last_streak_ = 0;
    frames_ = 0;
    seconds_ = 0;
    gems_at_start_ = gems ? gems->value() : 0;
  }
  ++frames_;
  seconds_ += engine_.services().time.frame_delta;
  if (gems) gems_ = gems->value() - gems_at_start_;
  if (car) {
    if (car->current_score() != score_) ++drifts_;
    score_ = car->current_score();
    if (car->perfect_stack() > last_streak_) ++perfect_;
    last_streak_ = car->perfect_stack();
    if (car->isActive()) return false;
  }
  Write(car ? "finish" : "crash");
  return true;
}

void RunReport::Finish() {
  if (running_) Write("time");
}

void RunReport::Write(const char* end) {
  running_ = false;
  ++runs_;
  const platform::PrefStore* prefs = engine_.services().prefs;
  if (!out_) return;
  std::fprintf(out_,
               "{\"mode\": \"%s\", \"seed\": %llu, \"score\": %d, \"drifts\": %d, \"perfect\": %d, \"gems\": %d, "
               "\"end\": \"%s\", \"frames\": %ld, \"sim_seconds\": %.3f, \"highscore\": %d}\n",
               race_ ? "race" : "solo", seed_, score_, drifts_, perfect_, gems_, end, frames_, seconds_,
               prefs ? prefs->GetInt("highscore") : 0);
  std::fflush(out_);
}

}  // namespace drift_app
