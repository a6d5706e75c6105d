#pragma once
// The orthographic mapping between world units and the game view's pixels (y up, origin at
// the bottom-left corner), for a camera at a point showing a given half height.
#include "platform/core/vec2.h"
#include "platform/core/vec3.h"

namespace platform {

struct OrthoView {
  Vec2 center;             // world point at the middle of the view
  float half_height = 5;   // world units from the middle to the top edge
  Vec2 screen{720, 1280};  // view size in pixels

  float pixels_per_unit() const { return half_height > 0 ? screen.y / (2 * half_height) : 0; }

  Vec2 WorldToScreen(Vec3 world) const {
    const float ppu = pixels_per_unit();
    return {(world.x - center.x) * ppu + screen.x * 0.5f, (world.y - center.y) * ppu + screen.y * 0.5f};
  }
  Vec3 ScreenToWorld(Vec2 point) const {
    const float ppu = pixels_per_unit();
    if (ppu <= 0) return {center.x, center.y, 0};
    return {(point.x - screen.x * 0.5f) / ppu + center.x, (point.y - screen.y * 0.5f) / ppu + center.y, 0};
  }
};

}  // namespace platform
