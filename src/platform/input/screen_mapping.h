#pragma once
// Where the game view sits in the window, so that window coordinates (y down from the
// window's top-left corner) become screen pixels of the game (y up from the bottom-left
// corner of the view). The view may be letterboxed inside a larger window.
#include "platform/core/vec2.h"

namespace platform {

struct ScreenMapping {
  Vec2 view_origin;  // top-left corner of the game view, window pixels
  Vec2 view_size;    // game view, window pixels
  Vec2 window_size;  // whole window, window pixels; touch coordinates are fractions of it
  // The game view in the screen pixels the game lays out in; zero means view_size.
  Vec2 screen_size;

  Vec2 screen() const { return screen_size.x > 0 && screen_size.y > 0 ? screen_size : view_size; }

  Vec2 WindowToScreen(Vec2 window) const {
    const Vec2 out = screen();
    const float sx = view_size.x > 0 ? out.x / view_size.x : 1;
    const float sy = view_size.y > 0 ? out.y / view_size.y : 1;
    return {(window.x - view_origin.x) * sx, (view_origin.y + view_size.y - window.y) * sy};
  }
};

}  // namespace platform
