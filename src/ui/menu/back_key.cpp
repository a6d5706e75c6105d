#include "ui/menu/back_key.h"

#include "game/cars/player_behaviour.h"
#include "ui/menu/close_panel.h"
#include "ui/menu/pause_card.h"

namespace Project::UI {
namespace {

bool RunUnderWay() {
  const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  return car && car->isActive() && !car->run_over();
}

}  // namespace

void GoBack(const platform::Scene& scene) {
  PauseCard* card = PauseCard::instance();
  if (card && card->waiting()) {
    card->Resume();
    return;
  }
  if (CloseOpenPanel(scene)) return;
  PauseRun();
}

void PauseRun() {
  PauseCard* card = PauseCard::instance();
  if (card && RunUnderWay()) card->Pause();
}

void PauseKey() {
  if (PauseCard* card = PauseCard::instance(); card && card->waiting())
    card->Resume();
  else
    PauseRun();
}

bool PauseCardWaiting() {
  const PauseCard* card = PauseCard::instance();
  return card && card->waiting();
}

}  // namespace Project::UI
