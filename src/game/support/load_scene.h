#pragma once
// Brings back the menu from anywhere: a control or an animation event in the scene calls
// LoadMenu, which loads the scene that holds the menu and the run.
#include "platform/scene/behaviour.h"

namespace Project::Game {

// The scene list's index of the game's scene, "main" (the menu and the runs); index 0 only
// forwards to it.
inline constexpr int kMainScene = 1;

class LoadScene : public platform::Behaviour {
 public:
  // Takes effect at the end of the frame.
  void LoadMenu();
};

}  // namespace Project::Game
