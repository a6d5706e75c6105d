#pragma once
// The run's virtual camera: shows the menu at its default size until the player's car takes
// over (it zooms the camera through its animations and makes it follow the car).
#include "platform/scene/behaviour.h"

namespace Project::Game {

class CM_cam : public platform::Behaviour {
 public:
  static constexpr float kDefaultSize = 2.5f;

  void Start() override { SetDefaultView(); }
  // Sets the orthographic size of the virtual camera on this node to the menu's view.
  void SetDefaultView();
};

}  // namespace Project::Game
