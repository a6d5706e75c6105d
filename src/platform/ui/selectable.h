#pragma once
// Base of the controls a press can land on (buttons, toggles): an interactable flag, a
// click, and the tint that shows the control pressed or disabled, laid over the colour of
// its target image.
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace platform {

class Selectable : public Component {
 public:
  // A control that is not interactable still takes presses but never clicks.
  bool interactable = true;
  // The image tinted to show the state; null means the Image on this node.
  Ref<Image> target_graphic;
  Color normal_color = Color::White();
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  // What a click by the player does: nothing unless the control is active and
  // interactable; otherwise its node becomes the current selection and it reacts.
  void Click();

 protected:
  virtual void OnClicked() = 0;
  void OnDisable() override;

 private:
  friend class UiLayout;
  friend class UiSystem;
  Image* target() const;
  // Tints the target image for the current state.
  void ShowState();
  bool pressed_look_ = false;
};

}  // namespace platform
