#include "app/play_settings.h"

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/track/path.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"

namespace drift_app {

PlaySettings ReadPlaySettings(const platform::Services& services, bool race) {
  PlaySettings settings;
  // The car as the player's car shows it: a stored name that is no car shows the default car.
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  const auto* picture = car ? car->node().GetComponent<platform::SpriteRenderer>() : nullptr;
  if (picture && picture->sprite) settings.car = picture->sprite->name();
  if (race) settings.experience = Project::Game::Progress(services.prefs).experience();
  if (const Project::Game::Path* path = Project::Game::Path::instance())
    settings.first_road = path->first_road();
  return settings;
}

void KeepForReplay(const PlaySettings& settings, bool race, Project::Game::Progress& progress) {
  progress.KeepStartingCar();
  progress.OwnCar(settings.car);
  progress.EquipCar(settings.car);
  progress.SetRaceMode(race);
  if (race) progress.AddExperience(settings.experience);
  // A new player is one who has not learnt the drift yet.
  progress.SetDriftLearnt(settings.first_road == 0);
}

}  // namespace drift_app
