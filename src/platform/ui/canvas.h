#pragma once
// Root of an interface layer drawn over the world in screen space, scaled from a
// reference resolution so the layout looks the same on every window size. The layout
// centres the canvas node on the screen and scales it by the scale factor, so every
// element's node position is a screen pixel; canvas nodes belong at the top level.
#include "platform/core/vec2.h"
#include "platform/scene/component.h"

namespace platform {

class Canvas : public Component {
 public:
  Vec2 reference_resolution{720, 1280};
  // 0 matches the width, 1 the height, in between blends (logarithmically).
  float match_width_or_height = 0.5f;
  // Higher orders are drawn over lower ones and take presses first.
  int sort_order = 0;

  // Canvas units to screen pixels for the current screen size.
  float scale_factor() const { return scale_factor_; }

 protected:
  // Joins the interface system's layers while active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;
  float scale_factor_ = 1;
};

}  // namespace platform
