#pragma once
// Brings back the menu from anywhere: a control or an animation event in the scene calls
// LoadMenu, which loads the scene that holds the menu and the run.
#include "platform/scene/behaviour.h"

namespace Project::Game {

class LoadScene : public platform::Behaviour {
 public:
  // Index of the menu-and-run scene in the game's scene list.
  static constexpr int kMenuScene = 1;

  // Takes effect at the end of the frame.
  void LoadMenu();
};

}  // namespace Project::Game
