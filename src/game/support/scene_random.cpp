/*
 * Hands out the engine's random source, or one fallback shared by all callers.
 */
#include "game/support/scene_random.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/component.h"
#include "platform/scene/services.h"

namespace Project::Game {

platform::Random& SceneRandom(const platform::Component& component) {
  if (platform::Random* random = component.services().random) return *random;
  // Static so that draws continue one sequence; a new fixed-seed generator per call would repeat
  // its first number.
  static platform::Random fallback;
  static bool told = false;
  if (!told) {
    platform::LogNotice("the engine has no random source; the track and colours use a fixed seed");
    told = true;
  }
  return fallback;
}

}  // namespace Project::Game
