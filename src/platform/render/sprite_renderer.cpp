/*
 * Turns a sprite, its pivot and the node's transform into four view-space corners and hands them
 * to the painter as one quad.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/detail/painter.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"

namespace platform {

void SpriteRenderer::Draw(Painter& painter) {
  if (!sprite || tint.a <= 0) return;
  const Vec2 extent = size.value_or(sprite->bounds_size());
  const Vec2 pivot = sprite->pivot();
  // The node sits at the pivot: with pivot.x 0.25 and a width of 2, left is -0.5 and right is 1.5.
  // Flipped, they become 0.5 and -1.5; the corner order stays the same, so the picture comes out
  // mirrored.
  float left = -pivot.x * extent.x, right = (1 - pivot.x) * extent.x;
  const float bottom = -pivot.y * extent.y, top = (1 - pivot.y) * extent.y;
  // Flipping mirrors about the node's origin, pivot included.
  if (flip_x) {
    left = -left;
    right = -right;
  }
  const Node& at = node();
  const std::array<SDL_FPoint, 4> corners{
      painter.WorldToView(at.TransformPoint({left, top, 0})),
      painter.WorldToView(at.TransformPoint({right, top, 0})),
      painter.WorldToView(at.TransformPoint({right, bottom, 0})),
      painter.WorldToView(at.TransformPoint({left, bottom, 0})),
  };
  painter.SpriteQuad(sprite, corners, tint, material ? material->saturation() : 1);
}

}  // namespace platform
