#include "app/play_settings.h"

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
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
  return settings;
}

void KeepForReplay(const PlaySettings& settings, bool race, Project::Game::Progress& progress) {
  progress.KeepStartingCar();
  progress.OwnCar(settings.car);
  progress.EquipCar(settings.car);
  progress.SetRaceMode(race);
  if (race) progress.AddExperience(settings.experience);
}

}  // namespace drift_app
