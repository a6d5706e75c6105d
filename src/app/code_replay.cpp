#include "app/code_replay.h"

#include <chrono>

#include "app/app_identity.h"
#include "app/game_session.h"
#include "app/run_watch.h"
#include "platform/loop/engine.h"
#include "platform/render/null_backend.h"
#include "platform/resources/asset_dir.h"

namespace drift_app {
namespace {

// How many frames a code can take at most: the menu's, the run's, one for each event of a pause,
// and the wait for a finished run's awards.
long MostFrames(const RunCode& code) {
  const long settle = static_cast<long>(RunReport::kSettleSeconds * 60) + 2;
  return code.menu_frames + code.frames + static_cast<long>(code.events.size()) + settle;
}

Replay Refused(Replay::Outcome outcome, std::string error) {
  Replay replay;
  replay.outcome = outcome;
  replay.error = std::move(error);
  return replay;
}

std::filesystem::path& ChosenAssets() {
  static std::filesystem::path chosen;
  return chosen;
}

}  // namespace

void UseReplayAssets(std::filesystem::path assets) {
  ChosenAssets() = std::move(assets);
}

const std::filesystem::path& ReplayAssets() {
  if (!ChosenAssets().empty()) return ChosenAssets();
  static const std::filesystem::path found = platform::FindAssetDir(nullptr, GameIdentity());
  return found;
}

Replay ReplayHeadless(const RunCode& code, ReplayWatcher* watcher) {
  const auto started = std::chrono::steady_clock::now();
  if (ReplayAssets().empty())
    return Refused(Replay::Outcome::kNotPlayable,
                   "the game's assets are not installed here, so no run can be replayed");
  GameSession g;
  g.options.headless = true;
  g.assets = ReplayAssets();
  g.replay_code = code;
  // Never a window, even where headless runs are shown (the browser's canvas): the page's own
  // session has it.
  if (!BuildSession(g, std::make_unique<platform::NullBackend>()))
    return Refused(Replay::Outcome::kNotPlayable, g.load_error);
  RunWatch watch(g);
  RunReport& report = watch.report();
  if (watcher) watcher->Attach(g);
  const long most = MostFrames(code);
  for (long frame = 0; frame < most && report.runs() == 0; ++frame) {
    g.engine->Frame(platform::Engine::kGameFrame);
    report.AfterFrame();
    if (watcher) watcher->AfterFrame(g);
    // The run goes on past its code: its session ended there.
    if (g.code_player->run_played() && report.running()) report.Finish();
    if (g.code_player->run_played() && !report.busy()) break;
    if (frame % 1024 == 1023 &&
        std::chrono::steady_clock::now() - started > std::chrono::duration<double>(kLongestReplaySeconds))
      return Refused(
          Replay::Outcome::kTooSlow,
          "the replay took longer than " + std::to_string(static_cast<int>(kLongestReplaySeconds)) + " s");
  }
  if (report.runs() == 0) return Refused(Replay::Outcome::kNotPlayable, "the replay never started a run");
  Replay replay;
  replay.summary = report.last_line();
  if (!replay.summary.empty() && replay.summary.back() == '\n') replay.summary.pop_back();
  replay.score = report.last_score();
  replay.frames = report.last_frames();
  return replay;
}

}  // namespace drift_app
