// At the start of the run the camera zooms in; once it is level with the car it follows it.
#include <cmath>

#include "game/cars/player_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/node.h"

namespace Project::Game {

namespace {

constexpr float kLevelTolerance = 0.05f;

}  // namespace

platform::Routine PlayerBehaviour::CameraLookObject() {
  bool seen = false;
  bool was_below = false;
  while (camera_anim) {
    const float offset = camera_anim->node().position().y - node().position().y;
    // A fast car can pass the camera's height between two frames without ever being close.
    const bool below = offset < 0;
    if (std::fabs(offset) <= kLevelTolerance || (seen && below != was_below)) {
      if (auto* camera = camera_anim->node().GetComponent<platform::VirtualCamera>())
        camera->set_follow(&node());
      co_return;
    }
    seen = true;
    was_below = below;
    co_await platform::NextFrame{};
  }
}

}  // namespace Project::Game
