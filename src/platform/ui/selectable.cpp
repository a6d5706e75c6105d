/*
 * Writes the tint for a control's state to its target image and lets a click through only while
 * the control can take it.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Selectable::Click() {
  if (!active_and_enabled() || !interactable) return;
  if (UiSystem* ui = services().ui) ui->SetSelected(&node());
  OnClicked();
}

Image* Selectable::target() const {
  if (Image* chosen = target_graphic.get()) return chosen;
  return node().GetComponent<Image>();
}

void Selectable::ShowState() {
  Image* image = target();
  if (!image) return;
  // Disabled wins over pressed, whatever the press is doing.
  image->state_tint_ = !interactable ? disabled_color : pressed_look_ ? pressed_color : normal_color;
}

void Selectable::OnDisable() {
  pressed_look_ = false;
  // Layout calls ShowState on live controls only, so the tint has to be reset here.
  if (Image* image = target()) image->state_tint_ = Color::White();
}

}  // namespace platform
