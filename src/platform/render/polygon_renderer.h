#pragma once
// A filled polygon in its node's space (the track's surface), optionally with a soft edge
// that fades out around it.
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/core/vec3.h"
#include "platform/render/detail/world_renderer.h"
#include "platform/scene/color_target.h"

namespace platform {

class Material;

class PolygonRenderer : public WorldRenderer, public ColorTarget {
 public:
  Color fill = Color::White();
  // Shared with other renderers; its saturation property greys the fill.
  std::shared_ptr<Material> material;
  // Above 0: a band of this width in local units outside the outline, fading from
  // `outline_color` to transparent.
  float outline_width = 0;
  Color outline_color = Color::Black();

  // The outline in local units, a simple polygon in either winding; triangulated once, when first
  // drawn (a session that draws nothing never does).
  void set_points(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }
  // Index triples into points(), empty when the outline is not a simple polygon.
  const std::vector<int>& triangles() const;

  Color color() const override { return fill; }
  void set_color(Color c) override { fill = c; }

 private:
  void Draw(Painter& painter) override;
  void DrawSoftEdge(Painter& painter, float saturation);

  std::vector<Vec2> points_;
  mutable std::vector<int> triangles_;
  mutable bool triangulated_ = false;
  // points_ in the world, kept while the node's world transform stays as it was (the track
  // lies still while the camera moves over it).
  std::vector<Vec3> world_points_;
  std::uint64_t world_points_changes_ = UINT64_MAX;
  std::vector<SDL_FPoint> view_points_;  // points_ in view pixels, this frame
};

}  // namespace platform
