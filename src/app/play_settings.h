#pragma once
// What a run reads of the player's store that changes how it plays, beyond its mode and road. A
// run's code carries it, and a replay plays on a store made to hold it, never the player's own.
#include <climits>
#include <cstdint>
#include <string>

#include "game/cars/car_sprite.h"

namespace platform {
struct Services;
}
namespace Project::Game {
class Progress;
}

namespace drift_app {

struct PlaySettings {
  // The car driven: its body is as large as its picture.
  std::string car = std::string(Project::Game::kDefaultCar);
  // Race experience: in a race the level it gives sets every car's speed.
  int experience = 0;
  // 1 for a new player's run, whose road opens gentler (Path::first_road).
  int first_road = 0;

  bool operator==(const PlaySettings&) const = default;
};

// The numbers among them, each under a tag of its own in a code (a setting at 0 is left out), with
// the largest value a code may give it.
struct PlaySettingField {
  std::uint8_t tag;
  int PlaySettings::*value;
  int most;
};
inline constexpr PlaySettingField kPlaySettingFields[] = {
    {1, &PlaySettings::experience, INT_MAX},
    {2, &PlaySettings::first_road, 1},
};

// What the run about to start plays with: the car the player's car shows (the default car when the
// stored one is none), and in a race the experience.
PlaySettings ReadPlaySettings(const platform::Services& services, bool race);
// Makes a fresh store hold them, with the mode the run was played in.
void KeepForReplay(const PlaySettings& settings, bool race, Project::Game::Progress& progress);

}  // namespace drift_app
