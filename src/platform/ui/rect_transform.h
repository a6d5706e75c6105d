#pragma once
// Interface layout: a node's rectangle on its canvas. A node's position is in screen
// pixels (y up) once laid out, so game code may also place an element by setting its
// node's position to a screen point; the layout keeps what was set.
//
// The layout writes the node's local position from the anchor, pivot and anchored
// position. When it finds a local position other than the one it last wrote (code or an
// animation moved the node; a fresh node counts as written at the origin), it first takes
// that position as the new anchored position. So content gives a new element its place
// through the anchored position, and code moves a laid-out element either way.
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
  // taken as margins (negative grows it): size.x on the left and on the right, size.y at
  // the bottom and at the top; the anchor is not used then.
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
  Vec2 written_position_{};  // local x and y the layout last gave the node
};

}  // namespace platform
