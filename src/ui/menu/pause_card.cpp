/*
 * Keeps its state in two values: the node's own active flag means paused, and countdown_left_
 * above 0 means counting back in. Pause and Resume move between the waiting card and the
 * countdown. Update ends the countdown by hiding the node and letting the engine's clock run
 * again.
 */
#include "ui/menu/pause_card.h"

#include <cmath>
#include <string>

#include "platform/content/component_registry.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"
#include "ui/menu/ui_manager.h"

namespace Project::UI {

bool PauseCard::paused() const {
  return node().active_self();
}

void PauseCard::Pause() {
  countdown_left_ = 0;
  node().SetActive(true);
  if (card) card->SetActive(true);
  if (countdown) countdown->node().SetActive(false);
  SetClockStopped(true);
}

void PauseCard::Resume() {
  if (!paused()) return;
  // 3 beats of 0.5 s make 1.5 s. Resume called during a countdown starts it over from there.
  countdown_left_ = kCountdownBeats * kBeatSeconds;
  if (card) card->SetActive(false);
  if (countdown) countdown->node().SetActive(true);
  ShowCountdown();
}

void PauseCard::Restart() {
  SetClockStopped(false);
  if (UIManager* menu = UIManager::instance()) menu->OnButtonRestart();
}

void PauseCard::Update() {
  // Zero stands for both a hidden card and a waiting one, and neither has anything to count.
  if (countdown_left_ <= 0) return;
  // The game's own frames step no time while paused; the countdown runs on the clock.
  countdown_left_ -= services().time.real_delta;
  if (countdown_left_ > 0) {
    ShowCountdown();
    return;
  }
  countdown_left_ = 0;
  node().SetActive(false);
  SetClockStopped(false);
}

void PauseCard::ShowCountdown() const {
  if (!countdown) return;
  // Rounded up, 1.5 s left shows 3, 1.0 s shows 2 and 0.1 s shows 1. Update calls this only with
  // time left, so 0 is not shown.
  countdown->text = std::to_string(static_cast<int>(std::ceil(countdown_left_ / kBeatSeconds)));
}

void PauseCard::SetClockStopped(bool stopped) {
  services().time.paused = stopped;
}

void PauseCard::OnDestroy() {
  // The clock belongs to the engine and outlives the scene.
  if (paused()) SetClockStopped(false);
}

void PauseCard::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<PauseCard>("PauseCard")
      .Field("card", &PauseCard::card, platform::Required)
      .Field("countdown", &PauseCard::countdown, platform::Required);
}

}  // namespace Project::UI
