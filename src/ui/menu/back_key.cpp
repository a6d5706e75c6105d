/*
 * Routes the back key, a lost focus and a controller's Start to the pause card, which is looked up
 * afresh through the menu on each call. Without a menu or a card the game counts as not paused,
 * and nothing can pause it.
 */
#include "ui/menu/back_key.h"

#include "game/cars/player_behaviour.h"
#include "ui/menu/close_panel.h"
#include "ui/menu/pause_card.h"
#include "ui/menu/ui_manager.h"

namespace Project::UI {
namespace {

// The scene's pause card, which the menu holds.
PauseCard* ThePauseCard() {
  const UIManager* menu = UIManager::instance();
  return menu ? menu->pause_card.get() : nullptr;
}

bool RunUnderWay() {
  const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  return car && car->isActive() && !car->run_over();
}

}  // namespace

void GoBack(const platform::Scene& scene) {
  PauseCard* card = ThePauseCard();
  if (card && card->waiting()) {
    card->Resume();
    return;
  }
  // A card that is counting down is not waiting, so a back press during the countdown passes the
  // test above and, with no panel open, reaches Pause, which drops the countdown.
  if (CloseOpenPanel(scene)) return;
  PauseRun();
}

void PauseRun() {
  PauseCard* card = ThePauseCard();
  if (card && RunUnderWay()) card->Pause();
}

void PauseKey() {
  if (PauseCard* card = ThePauseCard(); card && card->waiting())
    card->Resume();
  else
    PauseRun();
}

bool PauseCardWaiting() {
  const PauseCard* card = ThePauseCard();
  return card && card->waiting();
}

bool RunPaused() {
  const PauseCard* card = ThePauseCard();
  return card && card->paused();
}

}  // namespace Project::UI
