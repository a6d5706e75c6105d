#include "game/support/scene_random.h"

#include <cstddef>

#include "platform/core/log.h"
#include "platform/core/random_streams.h"
#include "platform/scene/component.h"
#include "platform/scene/services.h"

namespace Project::Game {
namespace {

// Each thread runs scenes of its own (a replay checked beside others), so the stand-in is its own.
platform::RandomStreams& Fallback() {
  thread_local platform::RandomStreams fallback;
  thread_local bool told = false;
  if (!told) {
    platform::LogNotice("the engine has no random source; the track and colours use a fixed seed");
    told = true;
  }
  return fallback;
}

}  // namespace

platform::Random& SceneRandom(const platform::Component& component, RandomStream stream) {
  platform::RandomStreams* streams = component.services().random;
  return (streams ? *streams : Fallback()).stream(static_cast<std::size_t>(stream));
}

}  // namespace Project::Game
