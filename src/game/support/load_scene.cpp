/*
 * Forwards the request for the menu to the engine's scene loader, or only logs a notice when there
 * is none.
 */
#include "game/support/load_scene.h"

#include "platform/core/log.h"
#include "platform/loop/scene_loader.h"
#include "platform/scene/services.h"

namespace Project::Game {

void LoadScene::LoadMenu() {
  if (platform::SceneLoader* scenes = services().scenes)
    scenes->RequestScene(kMainScene);
  else
    platform::LogNotice("there is no scene list to load the menu from");
}

}  // namespace Project::Game
