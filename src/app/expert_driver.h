#pragma once
// The autoplayer's own way to drive: it sees the car, the drift points, their markers and the road
// ahead, holds as a drift point comes alongside, and lets go when straightening now would bring
// the car onto the middle of the road after the turn. It plays far better than a person.
#include "app/car_driver.h"

namespace platform {
class Node;
}

namespace drift_app {

class ExpertDriver final : public CarDriver {
 public:
  bool Held(platform::Scene& scene, const Project::Game::PlayerBehaviour& car, float dt) override;
  void Reset() override { holding_ = false; }

 private:
  // Whether letting go now would leave the car nearer the middle of the road than letting go
  // a frame later.
  bool ReleaseNow(const Project::Game::PlayerBehaviour& car, const platform::Node& point);

  bool holding_ = false;
  float hold_time_ = 0;
  float last_offset_ = 1e9f;
};

}  // namespace drift_app
