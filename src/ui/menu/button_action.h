#pragma once
// Wires a button of the scene to one of the game's interface actions, as the scene names it
// ("start", "restart", "daily", "garage", "menu"; inside the garage "garage_close" and "unlock_random";
// inside the settings panel "settings", "sound", "vibration", "ghost", "hint_again" and "name"; on the pause
// card "resume" and "pause_restart"; on the game-over card "share"; on the watch card "race_it" and
// "watch_menu"; on the daily card "board", shown once the score service is found, and inside the board
// "board_close", "board_top", "board_around", "board_watch", "board_race", "name_ok" and "name_cancel").
// The scene's content cannot hold code, so this is how a button learns what it does.
#include <string>

#include "platform/scene/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace Project::UI {

class ButtonAction : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  std::string action;

  // Whether the scene may name this action.
  static bool IsKnown(const std::string& action);
  // "must be one of ..." for content messages, or "" when known.
  static std::string Check(const std::string& action);

  void Start() override;

 private:
  void Run() const;
  void ShowOnceTheBoardIsThere();
};

}  // namespace Project::UI
