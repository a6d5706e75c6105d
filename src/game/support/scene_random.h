#pragma once
// Every random draw of the game goes through one of the engine's random streams, each drawn by one
// part of the game only: the road is a function of the seed alone, whatever the player presses, and
// a seed replays a run.
namespace platform {
class Component;
class Random;
}  // namespace platform

namespace Project::Game {

// The streams of the scene's random source, by what draws from them.
enum class RandomStream {
  kTrack,     // the track generator's pieces
  kRivals,    // where the rivals start and how closely they cut each drift
  kCosmetic,  // what only looks or sounds different: colours, the drift sound's pitch, the garage
};

// The stream of the component's scene; a fixed-seed one, after a notice, when the engine was
// started without a random source.
platform::Random& SceneRandom(const platform::Component& component, RandomStream stream);

inline platform::Random& TrackRandom(const platform::Component& component) {
  return SceneRandom(component, RandomStream::kTrack);
}
inline platform::Random& RivalRandom(const platform::Component& component) {
  return SceneRandom(component, RandomStream::kRivals);
}
inline platform::Random& CosmeticRandom(const platform::Component& component) {
  return SceneRandom(component, RandomStream::kCosmetic);
}

}  // namespace Project::Game
