#pragma once
// One row of the board: the entry's rank, the player's name (shown as written, never as markup),
// the score, a mark on the player's own row, and two buttons: watch the run, or race it as a ghost
// (ButtonAction "board_watch" and "board_race", which reach the row as their panel).
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "ui/board/board_answers.h"

namespace platform {
class ComponentRegistry;
class Node;
class UiText;
}  // namespace platform

namespace Project::UI {

class BoardRow : public platform::Behaviour {
 public:
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content.
  platform::Ref<platform::UiText> rank;
  platform::Ref<platform::UiText> name;
  platform::Ref<platform::UiText> score;
  platform::Ref<platform::Node> mine;  // shown on the player's own row

  void Show(const BoardEntry& entry, bool players_own);
  const BoardEntry& entry() const { return entry_; }

  void Watch();
  void Race();

 private:
  BoardEntry entry_;
};

}  // namespace Project::UI
