/*
 * Joins the interface system when enabled and leaves it when disabled; without that system,
 * neither does anything.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/services.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Canvas::OnEnable() {
  if (UiSystem* ui = services().ui) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = services().ui) ui->RemoveCanvas(*this);
}

}  // namespace platform
