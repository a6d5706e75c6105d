#pragma once
// How the autoplayer's finger drives the player's car during a run: whether it is held this
// frame. The expert reads the road itself; the newcomer only what the screen tells a new player.
namespace platform {
class Scene;
}
namespace Project::Game {
class PlayerBehaviour;
}

namespace drift_app {

class CarDriver {
 public:
  virtual ~CarDriver() = default;
  // Called once a frame while the car drives; `dt` is the frame's length.
  virtual bool Held(platform::Scene& scene, const Project::Game::PlayerBehaviour& car, float dt) = 0;
  // The run is over (or has not begun): the finger is up and nothing is pending.
  virtual void Reset() = 0;
};

}  // namespace drift_app
