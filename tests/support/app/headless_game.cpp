#include "support/app/headless_game.h"

#include <gtest/gtest.h>

#include "app/app_identity.h"
#include "app/headless_session.h"
#include "game/progress/progress.h"
#include "platform/loop/engine.h"
#include "platform/resources/asset_dir.h"

namespace test_support {

HeadlessGame::HeadlessGame(const HeadlessPlay& play) : g_(std::make_unique<drift_app::GameSession>()) {
  drift_app::GameSession& g = *g_;
  g.options.headless = true;
  g.options.autoplay = true;
  g.options.human_like = play.human_like;
  g.options.mode = play.mode;
  if (play.daily)
    g.options.daily = play.daily;
  else
    g.options.seed = play.seed;
  g.assets = platform::FindAssetDir("drift", drift_app::GameIdentity());
  EXPECT_FALSE(g.assets.empty());
  EXPECT_TRUE(drift_app::BuildSession(g)) << g.load_error;
  // Before the first run starts, which is when the road is told a new player's or not.
  if (play.learnt_drift) Project::Game::Progress(g.prefs.get()).SetDriftLearnt(true);
  watch_ = std::make_unique<drift_app::RunWatch>(g);
}

HeadlessGame::~HeadlessGame() {
  watch_.reset();
}

const std::vector<nlohmann::json>& HeadlessGame::Play(
    double seconds, int runs, const std::function<void(drift_app::GameSession&)>& each_frame) {
  drift_app::RunReport& report = watch_->report();
  for (long frame = 0; frame < static_cast<long>(seconds * 60); ++frame) {
    const int written = report.runs();
    g_->engine->Advance(1.0 / 60);
    drift_app::RunsOver(*g_, report);
    if (report.runs() > written) runs_.push_back(nlohmann::json::parse(report.last_line()));
    if (each_frame) each_frame(*g_);
    if (runs > 0 && static_cast<int>(runs_.size()) >= runs) return runs_;
  }
  // The session's time is up: a run under way ends by time, as the program ends it.
  const int written = report.runs();
  report.Finish();
  if (report.runs() > written) runs_.push_back(nlohmann::json::parse(report.last_line()));
  return runs_;
}

}  // namespace test_support
