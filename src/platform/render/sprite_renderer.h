#pragma once
// Draws a sprite at its node, placed by the sprite's pivot and sized by its pixels per unit
// (or an explicit size), turned and scaled with the node.
#include <memory>
#include <optional>

#include "platform/core/vec2.h"
#include "platform/render/detail/world_renderer.h"
#include "platform/scene/color_target.h"

namespace platform {

class Material;
class Sprite;

class SpriteRenderer : public WorldRenderer, public ColorTarget {
 public:
  std::shared_ptr<Sprite> sprite;
  // Mirrors the picture across the node's vertical axis.
  bool flip_x = false;
  Color tint = Color::White();
  // Shared with other renderers; its saturation property greys the sprite.
  std::shared_ptr<Material> material;
  // Size in world units instead of the sprite's own bounds.
  std::optional<Vec2> size;

  Color color() const override { return tint; }
  void set_color(Color c) override { tint = c; }

 private:
  void Draw(Painter& painter) override;
};

}  // namespace platform
