#pragma once
// Speed streaks at the sides of the view while the player's car is in a boost: the children of
// this node (thin images) rush down the screen and start again from the top; outside a boost
// they are hidden.
#include "platform/scene/behaviour.h"

namespace Project::UI {

class SpeedStreaks : public platform::Behaviour {
 public:
  // Canvas units per second, and the height the streaks wrap round (the canvas's, with room).
  static constexpr float kRushSpeed = 2400;
  static constexpr float kWrapHeight = 1600;

  void LateUpdate() override;

 private:
  void ShowStreaks(bool shown);
  bool shown_ = true;  // the children as the scene builds them; hidden on the first frame
};

}  // namespace Project::UI
