#pragma once
// Race-mode progression: the stored experience gives a level through one editor-made curve,
// and the level gives the cruising speed of every car in the race through another. It sits
// on the menu's mode toggle, which asks it each time race mode is switched on.
#include "platform/core/curve.h"
#include "platform/scene/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace Project::Game {

class Level : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set. Time 0..100 stands for experience 0..5000; the value is the level, its
  // fraction the progress towards the next one.
  platform::Curve exp_curver;
  // Editor-set. Time 0..1 stands for levels 0..100; the value is a car's cruising speed.
  platform::Curve bonus_speed_curver;

  // The level value for an experience total; from 5000 on it no longer grows.
  float GetLevel(int exp) const;
  // The cruising speed for a whole level; from level 100 on it no longer grows.
  float GetBonusSpeed(int level) const;

  static constexpr float kExpScale = 0.02f;
  static constexpr float kLevelScale = 0.01f;
  static constexpr float kMaxExpTime = 100.0f;
};

}  // namespace Project::Game
