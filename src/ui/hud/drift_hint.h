#pragma once
// The first runs' lesson in the one touch: "HOLD" as a drift point comes within reach, "LET GO"
// once the drifting car faces the road ahead. After a few good drifts of the player's own the
// player's progress remembers it and the hint never shows again, unless the settings ask for it
// once more.
#include <string_view>

#include "platform/scene/behaviour.h"

namespace Project::UI {

class DriftHint : public platform::Behaviour {
 public:
  // Drifts held until the car faced the road ahead and let go there, that make it learnt.
  static constexpr int kGoodDrifts = 3;
  // How near the road's direction counts as facing it, in degrees.
  static constexpr float kFacingDegrees = 20;

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(std::string_view text);
  void Learnt();

  bool learnt_ = false;
  bool was_drifting_ = false;
  int drift_point_score_ = -1;  // the drift number of the point being drifted round
  int good_drifts_ = 0;
};

}  // namespace Project::UI
