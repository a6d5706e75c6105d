/*
 * Draws a filled polygon and its fading edge, redoing only the work that has gone stale. Triangles
 * last until set_points, world points until the node's world transform changes, and view points
 * are rebuilt on each Draw because the camera may move. DrawSoftEdge reuses the view points, so it
 * must run after Draw has filled them.
 */
#include "platform/render/polygon_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/painter.h"
#include "platform/render/detail/triangulate.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// Sharp corners would throw the soft edge far out; cap the mitre at this many widths.
constexpr float kMaxMitre = 3;

// Travelling counter-clockwise, the outside is on the right: an edge along +x gets the normal (0,
// -1). A zero-length edge gets a zero normal.
Vec2 OutwardNormal(Vec2 from, Vec2 to, bool counter_clockwise) {
  const Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0) return {};
  const Vec2 right{d.y / length, -d.x / length};
  return counter_clockwise ? right : right * -1;
}

// How far to push a corner so both neighbouring edges move out by `width`: along the sum of
// their normals, by width / cos(half the turn).
Vec2 MitreOffset(Vec2 n1, Vec2 n2, float width) {
  // For unit normals the sum's length is 2 cos(half the turn). At a square corner it is 1.414, so
  // the corner moves 1.414 widths. Where the edges double back it nears zero, and the first normal
  // is used instead of dividing.
  const Vec2 sum = n1 + n2;
  const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
  if (length < 1e-4f) return n1 * width;
  return sum * (std::min(2 * width / length, kMaxMitre * width) / length);
}

}  // namespace

void PolygonRenderer::set_points(std::vector<Vec2> points) {
  points_ = std::move(points);
  triangles_.clear();
  triangulated_ = false;
  // No count matches this marker, so the next Draw rebuilds the world points even if the node has
  // not moved.
  world_points_changes_ = UINT64_MAX;
}

const std::vector<int>& PolygonRenderer::triangles() const {
  // A separate flag lets an empty result be remembered too, so a bad outline is not triangulated
  // again on each draw.
  if (!triangulated_) {
    triangles_ = Triangulate(points_);
    triangulated_ = true;
  }
  return triangles_;
}

void PolygonRenderer::Draw(Painter& painter) {
  const std::vector<int>& triangles = this->triangles();
  if (triangles.empty()) return;
  const float saturation = material ? material->saturation() : 1;
  const Node& at = node();
  // Worked out when the node is up to date, so any later move counts as a change.
  at.position();
  if (at.world_changes() != world_points_changes_) {
    world_points_.clear();
    for (const Vec2 p : points_) world_points_.push_back(at.TransformPoint({p.x, p.y, 0}));
    world_points_changes_ = at.world_changes();
  }
  view_points_.clear();
  for (const Vec3& p : world_points_) view_points_.push_back(painter.WorldToView(p));
  if (fill.a > 0) painter.FlatPolygon(view_points_, triangles, ToSdlColor(Saturate(fill, saturation)));
  if (outline_width > 0 && outline_color.a > 0) DrawSoftEdge(painter, saturation);
}

void PolygonRenderer::DrawSoftEdge(Painter& painter, float saturation) {
  const int n = static_cast<int>(points_.size());
  const bool counter_clockwise = TwiceSignedArea(points_) > 0;
  const Color edge = Saturate(outline_color, saturation);
  // Only alpha differs between the two, so the edge fades without shifting in hue.
  const SDL_Color inner = ToSdlColor(edge), outer = ToSdlColor(edge.WithAlpha(0));
  auto& vertices = painter.vertices();
  auto& indices = painter.indices();
  vertices.clear();
  indices.clear();
  for (const SDL_FPoint p : view_points_) vertices.push_back({p, inner, {0, 0}});
  const Node& at = node();
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = points_[(i + n - 1) % n], here = points_[i], next = points_[(i + 1) % n];
    const Vec2 offset = MitreOffset(OutwardNormal(prev, here, counter_clockwise),
                                    OutwardNormal(here, next, counter_clockwise), outline_width);
    // Offset in local units before the transform, so the band scales with the node.
    const Vec2 out = here + offset;
    vertices.push_back({painter.WorldToView(at.TransformPoint({out.x, out.y, 0})), outer, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Vertices 0 to n-1 are the inner ring, n to 2n-1 the outer. With n = 4, the last side joins
    // 3, 0, 4 and 3, 4, 7.
    indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
  }
  painter.Mesh(nullptr, vertices, indices);
}

}  // namespace platform
