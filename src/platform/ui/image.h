#pragma once
// An interface image: a sprite (or a plain rectangle without one) tinted by a colour,
// optionally filled only part of the way from the left.
#include <memory>

#include "platform/scene/color_target.h"
#include "platform/scene/component.h"

namespace platform {

class Sprite;

class Image : public Component, public ColorTarget {
 public:
  std::shared_ptr<Sprite> sprite;
  Color tint = Color::White();
  // Horizontal fill from the left edge, 0..1 (a progress bar).
  float fill_amount = 1;
  bool preserve_aspect = false;
  // Whether a pointer press on it counts as a press on the interface.
  bool raycast_target = true;
  // Drawn with rounded corners of this radius in canvas units when there is no sprite.
  float corner_radius = 0;

  Color color() const override { return tint; }
  void set_color(Color c) override { tint = c; }

  // The colour to draw with: the image's own colour times the look of the button or
  // toggle it shows (pressed, disabled), so game code keeps full use of `tint`.
  Color drawn_color() const { return tint * state_tint_; }

 private:
  friend class Selectable;
  Color state_tint_ = Color::White();
};

}  // namespace platform
