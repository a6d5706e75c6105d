#pragma once
// Interface layout: a node's rectangle on its canvas. A node's position is in screen
// pixels (y up) once laid out, so game code may also place an element by setting its
// node's position to a screen point; the layout keeps what was set.
#include "platform/core/vec2.h"
#include "platform/scene/component.h"

namespace platform {

class RectTransform : public Component {
 public:
  // Point of the parent rectangle the element hangs from, 0..1 on each axis.
  Vec2 anchor{0.5f, 0.5f};
  // Point of this rectangle that sits at the anchor plus the anchored position, 0..1.
  Vec2 pivot{0.5f, 0.5f};
  // Size in canvas units. With `stretch` the rectangle fills its parent, inset by `size`
  // taken as margins (negative grows it).
  Vec2 size{100, 100};
  bool stretch = false;

  Vec2 anchored_position() const { return anchored_position_; }
  void set_anchored_position(Vec2 p) { anchored_position_ = p; }

  // Layout results, valid after the interface's layout pass of this frame.
  ScreenRect screen_rect() const { return screen_rect_; }
  // The rectangle's size in canvas units after stretching.
  Vec2 rect_size() const { return rect_size_; }

 private:
  friend class UiLayout;
  Vec2 anchored_position_{};
  ScreenRect screen_rect_{};
  Vec2 rect_size_{100, 100};
};

}  // namespace platform
