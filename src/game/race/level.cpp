/*
 * Scales experience or a level onto its curve's time axis and clamps it there, so out-of-range
 * input reads an end of the curve.
 */
#include "game/race/level.h"

#include "platform/content/component_registry.h"
#include "platform/core/mathf.h"

namespace Project::Game {

float Level::GetLevel(int exp) const {
  // 1250 experience reads the curve at time 25; a negative total reads it at 0.
  return exp_curver.Evaluate(platform::Clamp(static_cast<float>(exp) * kExpScale, 0.0f, kMaxExpTime));
}

float Level::GetBonusSpeed(int level) const {
  // Level 30 reads the curve at about 0.3.
  return bonus_speed_curver.Evaluate(platform::Clamp01(static_cast<float>(level) * kLevelScale));
}

void Level::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<Level>("Level")
      .Field("exp_curver", &Level::exp_curver, platform::Required)
      .Field("bonus_speed_curver", &Level::bonus_speed_curver, platform::Required);
}

}  // namespace Project::Game
