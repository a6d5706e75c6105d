#pragma once
// What a scene's road brings beside its track. The day's road opens the same for everyone (never
// as a new player's first road). On a road the player comes back to (the day's, or one chosen by
// its seed), their best run on it drives again as a ghost, unless the settings turned ghosts off; a
// run raced from its code (--race, RACE IT) is the ghost instead, on its own road, by solo's rules.
namespace platform {
class Scene;
}

namespace drift_app {

struct GameSession;

// Before the scene's file is loaded: the ghost's track, replayed from the best run's code in a
// session of its own (which must be over before the scene's own behaviours publish themselves).
void PrepareGhost(GameSession& g);
// Once it is loaded.
void DressRoad(platform::Scene& scene, GameSession& g);

}  // namespace drift_app
