/*
 * Turns a run's code into a ghost track by decoding it, replaying it headless and handing over the
 * poses logged on the way. When the decoding or the replay fails, its message goes out through
 * error and no track is made.
 */
#include "app/ghost_replay.h"

#include <vector>

#include "app/code_replay.h"
#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "platform/scene/node.h"

namespace drift_app {
namespace {

using Project::Game::GhostPose;

class PoseLog : public ReplayWatcher {
 public:
  explicit PoseLog(long frames) { poses_.reserve(static_cast<std::size_t>(frames)); }
  void AfterFrame(const GameSession& g) override {
    const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
    // Frames with no active car, or in which no game time passes, add no pose, so the log may end
    // up shorter than the room reserved from the code's frame count.
    if (!car || !car->isActive() || !(g.engine->services().time.frame_delta > 0)) return;
    poses_.push_back({car->node().position(), car->node().rotation().EulerZ(), car->drifting()});
  }
  std::vector<GhostPose> Take() { return std::move(poses_); }

 private:
  std::vector<GhostPose> poses_;
};

}  // namespace

std::optional<Project::Game::GhostTrack> GhostOfCode(std::string_view code_or_link, std::string& error) {
  const DecodedCode decoded = DecodeRunCode(code_or_link);
  if (decoded.fault != CodeFault::kNone) {
    error = decoded.error;
    return std::nullopt;
  }
  PoseLog poses(decoded.code.frames);
  const Replay replay = ReplayHeadless(decoded.code, &poses);
  if (replay.outcome != Replay::Outcome::kReplayed) {
    error = replay.error;
    return std::nullopt;
  }
  return Project::Game::GhostTrack(poses.Take());
}

}  // namespace drift_app
