/*
 * Records where the node has been and draws the path as a triangle strip that ages towards its
 * oldest end. Advance drops expired points and adds new ones, while Draw rebuilds the mesh from
 * the points plus the node's present position. Ages come from the trail's own clock, which stands
 * still when simulate is false, so a paused trail keeps its shape.
 */
#include "platform/render/trail.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/render/detail/painter.h"
#include "platform/scene/node.h"

namespace platform {

void Trail::OnEnable() {
  // A trail shown again starts afresh where the node is now.
  Clear();
  WorldRenderer::OnEnable();
}

void Trail::OnDisable() {
  WorldRenderer::OnDisable();
  Clear();
}

void Trail::Advance(float dt, bool simulate) {
  if (!simulate) return;
  clock_ += dt;
  // Points are stored oldest first, so everything before the first one still alive has expired.
  const auto alive =
      std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return clock_ - p.born < time; });
  points_.erase(points_.begin(), alive);
  const Vec3 head = node().position();
  if (!points_.empty() && Vec3::Distance(points_.back().position, head) < min_vertex_distance) return;
  // Room for one extra, since a point is added before the oldest is removed; the buffer then never
  // has to grow.
  if (points_.capacity() < kMaxPoints + 1) points_.reserve(kMaxPoints + 1);
  points_.push_back({head, clock_});
  if (points_.size() > kMaxPoints) points_.erase(points_.begin());
}

Vec3 Trail::PositionAt(int k) const {
  return k < point_count() ? points_[k].position : node().position();
}

void Trail::Draw(Painter& painter) {
  // The node itself is the newest vertex unless a point was just recorded there.
  const Vec3 head = node().position();
  const bool head_apart = points_.empty() || !(points_.back().position == head);
  const int count = point_count() + (head_apart ? 1 : 0);
  // A ribbon needs two vertices, and the age is divided by time below.
  if (count < 2 || time <= 0) return;
  auto& vertices = painter.vertices();
  auto& indices = painter.indices();
  vertices.clear();
  indices.clear();
  for (int k = 0; k < count; ++k) {
    const float age = k < point_count() ? clock_ - points_[k].born : 0;
    const float t = Clamp01(age / time);
    // The ribbon's side is across the path through the neighbouring points.
    Vec3 along = PositionAt(std::min(k + 1, count - 1)) - PositionAt(std::max(k - 1, 0));
    // Neighbours at the same place give no direction, so upwards is assumed and the ribbon keeps
    // its width there.
    if (along.SqrLength() <= 0) along = {0, 1, 0};
    const Vec3 side = Vec3{-along.y, along.x, 0}.Normalized() * (Lerp(start_width, end_width, t) * 0.5f);
    const SDL_Color colour = ToSdlColor(gradient_.Evaluate(t));
    const Vec3 at = PositionAt(k);
    vertices.push_back({painter.WorldToView(at + side), colour, {0, 0}});
    vertices.push_back({painter.WorldToView(at - side), colour, {0, 0}});
    if (k + 1 < count) {
      // Each ribbon point adds two vertices, so k = 1 starts at 2 and joins the next pair with
      // triangles 2, 3, 4 and 3, 5, 4.
      const int v = 2 * k;
      indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
  }
  painter.Mesh(nullptr, vertices, indices);
}

}  // namespace platform
