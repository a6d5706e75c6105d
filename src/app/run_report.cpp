#include "app/run_report.h"

#include <utility>

#include "app/board_hand_off.h"
#include "app/road_plan.h"
#include "app/run_recorder.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/race/place_label.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/track/path.h"
#include "platform/core/random_streams.h"
#include "platform/loop/engine.h"
#include "platform/scene/node.h"
#include "ui/hud/gem_manager.h"

namespace drift_app {

using Project::Game::Path;
using Project::Game::PlayerBehaviour;
using Project::Game::SpawnNPC;

namespace {

int LiveRivals() {
  const SpawnNPC* spawner = SpawnNPC::instance();
  if (!spawner) return 0;
  int alive = 0;
  for (const platform::Node* rival : spawner->node().children()) alive += !rival->destroying();
  return alive;
}

const Project::Game::Ranking* RaceRanking() {
  const SpawnNPC* spawner = SpawnNPC::instance();
  return spawner ? spawner->Rank() : nullptr;
}

// The player's place as the ranking showed it when the car crossed the finish line.
std::optional<int> FinishingPlace() {
  const Project::Game::Ranking* ranking = RaceRanking();
  if (!ranking) return std::nullopt;
  return ranking->player_place();
}

// The share of the course the player completed before the crash ("37% Completed").
std::optional<int> CompletedShare() {
  const Project::Game::Ranking* ranking = RaceRanking();
  return ranking ? ranking->completed_share() : std::nullopt;
}

std::string JsonInt(std::optional<int> value) {
  return value ? std::to_string(*value) : "null";
}

}  // namespace

bool RunReport::AfterFrame() {
  return std::exchange(ended_, false);
}

// Every frame, however many a turn of the loop runs (a slow window, a display slower than the game).
void RunReport::AfterLateUpdate(platform::Scene&, float dt) {
  const PlayerBehaviour* car = PlayerBehaviour::instance();
  const bool driving = car && car->isActive();
  if (end_) {
    settle_ += dt;
    gems_ = RunGems();
    if (settle_ >= kSettleSeconds || driving) Write();
  }
  if (!running_) {
    if (!driving) return;
    Start();
  }
  // A frame of a pause is no frame of the run: its clock stood still.
  if (dt > 0) ++frames_;
  seconds_ += dt;
  gems_ = RunGems();
  if (car) {
    if (car->current_score() != score_) ++drifts_;
    score_ = car->current_score();
    if (car->perfect_stack() > last_streak_) ++perfect_;
    last_streak_ = car->perfect_stack();
  }
  if (driving) return;
  // A crash takes the car away at the end of its frame.
  End(car && !car->node().destroying() ? "finish" : "crash");
  ended_ = true;
}

// A run cut off here is written at once, without the wait for awards.
void RunReport::Finish() {
  if (end_) Write();
  if (!running_) return;
  End("time");
  Write();
}

void RunReport::Start() {
  running_ = true;
  race_ = Path::instance() && Path::instance()->isCoop();
  const platform::RandomStreams* streams = engine_.services().random;
  seed_ = streams ? streams->seed() : roads_.current().seed;
  const auto& day = roads_.current().day;
  day_ = day && !race_ ? Project::Game::DayText(*day) : "";
  code_.clear();
  if (recorder_) recorder_->StartRun(race_);
  score_ = drifts_ = perfect_ = last_streak_ = 0;
  frames_ = 0;
  seconds_ = 0;
  gem_counter_ = Project::UI::GemManager::instance();
  gems_at_start_ = gem_counter_ ? gem_counter_->changed_here() : 0;
  gems_ = 0;
  rivals_ = race_ ? LiveRivals() : 0;
}

void RunReport::End(const char* end) {
  running_ = false;
  end_ = end;
  settle_ = 0;
  const std::string how = end;
  place_ = race_ && how == "finish" ? FinishingPlace() : std::nullopt;
  completed_ = race_ && how == "crash" ? CompletedShare() : std::nullopt;
  rivals_crashed_ = race_ ? std::optional<int>(rivals_ - LiveRivals()) : std::nullopt;
  if (!recorder_) return;
  code_ = recorder_->FinishRun(frames_);
  Project::Game::Progress progress(engine_.services().prefs);
  KeepBestRun(roads_, race_, score_, code_, progress);
  // What the game-over card's SHARE sends: a solo run, on its road.
  if (!race_)
    progress.KeepLastRun({score_, day_.empty() ? std::nullopt : roads_.current().day, seed_, code_});
  HandToBoard(roads_, race_, score_, code_, engine_.services());
}

// As this copy of the game counted them: the stored balance also holds what another copy of the
// game stored meanwhile. Once the run's scene is gone, its count stays as last seen.
int RunReport::RunGems() const {
  const Project::UI::GemManager* gems = gem_counter_.get();
  return gems ? gems->changed_here() - gems_at_start_ : gems_;
}
void RunReport::Write() {
  const char* end = end_;
  end_ = nullptr;
  ++runs_;
  last_line_ = JsonLine(end);
  last_score_ = score_;
  last_frames_ = frames_;
  if (!out_) return;
  if (style_ == Style::kJson)
    std::fputs(last_line_.c_str(), out_);
  else
    WriteWords(end);
  std::fflush(out_);
}

const char* RunReport::mode() const {
  return race_ ? "race" : day_.empty() ? "solo" : "daily";
}

std::string RunReport::JsonLine(const char* end) const {
  const Project::Game::Progress progress(engine_.services().prefs);
  const std::string day = day_.empty() ? "null" : "\"" + day_ + "\"";
  // A code is base64url: nothing in it needs escaping.
  const std::string code = code_.empty() ? "null" : "\"" + code_ + "\"";
  char line[512];
  std::snprintf(
      line, sizeof line,
      "{\"mode\": \"%s\", \"seed\": %llu, \"day\": %s, \"score\": %d, \"drifts\": %d, \"perfect\": %d, "
      "\"gems\": %d, \"end\": \"%s\", \"frames\": %ld, \"sim_seconds\": %.3f, \"highscore\": %d, "
      "\"place\": %s, \"completed\": %s, \"rivals_crashed\": %s, \"exp\": %d, \"code\": ",
      mode(), seed_, day.c_str(), score_, drifts_, perfect_, gems_, end, frames_, seconds_,
      progress.high_score(), JsonInt(place_).c_str(), JsonInt(completed_).c_str(),
      JsonInt(rivals_crashed_).c_str(), progress.experience());
  return line + code + "}\n";
}

void RunReport::WriteWords(const char* end) const {
  const std::string how = end;
  std::string outcome;
  if (how == "finish")
    outcome = place_ ? "finished " + Project::Game::PlaceLabel(*place_) : "finished";
  else if (how == "crash")
    outcome = completed_ ? "crashed " + std::to_string(*completed_) + "% of the way round" : "crashed";
  else
    outcome = "still driving when the time ran out";
  std::fprintf(out_, "Run %d (%s, %.0f s): %s, score %d, %d perfect passes, %d gems", runs_, mode(), seconds_,
               outcome.c_str(), score_, perfect_, gems_);
  if (rivals_crashed_) std::fprintf(out_, ", %d of %d rivals crashed", *rivals_crashed_, rivals_);
  const Project::Game::Progress progress(engine_.services().prefs);
  if (!race_ && progress.kept()) std::fprintf(out_, ", best score %d", progress.high_score());
  std::fputs(".\n", out_);
}

}  // namespace drift_app
