/*
 * Stores the switch's value and shows the matching graphic before any listener hears of the
 * change.
 */
#include "platform/ui/toggle.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  // Setting the value it already has runs no listeners.
  if (on == is_on_) return;
  SetIsOnWithoutNotify(on);
  listeners_.Fire(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  ShowGraphics();
}

void Toggle::ShowGraphics() {
  if (Node* shown = on_graphic.get()) shown->SetActive(is_on_);
  if (Node* shown = off_graphic.get()) shown->SetActive(!is_on_);
}

}  // namespace platform
