#pragma once
// Every random draw of the game goes through the engine's random source, so a seed replays a run.
namespace platform {
class Component;
class Random;
}  // namespace platform

namespace Project::Game {

// The random source of the component's scene; a fixed-seed one, after a notice, when the
// engine was started without one.
platform::Random& SceneRandom(const platform::Component& component);

}  // namespace Project::Game
