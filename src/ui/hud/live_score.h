#pragma once
// The run's score in the in-run panel: the label on this node follows the player's car's score
// as it passes the score markers, and keeps the last one once the car is gone.
#include "platform/scene/behaviour.h"

namespace Project::UI {

class LiveScore : public platform::Behaviour {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int score);
  int shown_ = -1;
};

}  // namespace Project::UI
