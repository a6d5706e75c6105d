#pragma once
// A ghost: the best run on a road driven again beside the player's, as a translucent car that
// touches nothing. Its track is the car's pose after each game frame of that run (frame 0 the
// run's first), worked out before the player's run starts; the ghost shows the pose of the frame
// the player's run is at, in step with it, and stays where the run ended once it is over.
#include <cstddef>
#include <vector>

#include "platform/core/vec3.h"

namespace Project::Game {

struct GhostPose {
  platform::Vec3 position;
  float heading = 0;  // degrees about z, as the car's rotation has it
  bool drifting = false;
};

class GhostTrack {
 public:
  GhostTrack() = default;
  explicit GhostTrack(std::vector<GhostPose> poses) : poses_(std::move(poses)) {}

  // The pose in run frame `frame`: the run's last after it ended, the first before it began; null
  // for a track with no pose.
  const GhostPose* At(long frame) const {
    if (poses_.empty()) return nullptr;
    if (frame < 0) return &poses_.front();
    const auto at = static_cast<std::size_t>(frame);
    return &poses_[at < poses_.size() ? at : poses_.size() - 1];
  }
  long frames() const { return static_cast<long>(poses_.size()); }

 private:
  std::vector<GhostPose> poses_;
};

}  // namespace Project::Game
