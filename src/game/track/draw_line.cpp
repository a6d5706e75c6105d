/*
 * Samples a smooth curve through a drift piece's control points into world positions. DrawSmooth
 * first adds up the straight distances between the points, then steps along that length and lets
 * CatmullRom bend each sample between its two neighbours. The positions do not follow the node
 * afterwards, so it must stand in its final place before the call.
 */
#include "game/track/draw_line.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/core/mathf.h"
#include "platform/scene/node.h"

namespace Project::Game {

using platform::Vec3;

// The curve runs from p[1] at i = 0 to p[2] at i = 1; p[0] and p[3] only shape how it bends
// between them.
Vec3 DrawLine::CatmullRom(const std::array<Vec3, 4>& p, float i) {
  const float i2 = i * i;
  const float i3 = i2 * i;
  return (p[1] * 2.0f + (p[2] - p[0]) * i + (p[0] * 2.0f - p[1] * 5.0f + p[2] * 4.0f - p[3]) * i2 +
          (-p[0] + p[1] * 3.0f - p[2] * 3.0f + p[3]) * i3) *
         0.5f;
}

void DrawLine::DrawSmooth() {
  postitions_.clear();
  const std::size_t n = list_local_pos.size();
  // A line needs two points, and a spacing that moves the sampling on.
  if (n < 2 || !std::isfinite(distance_per_point) || distance_per_point <= 0) return;

  const Vec3 origin = node().position();
  const platform::Quat rotation = node().rotation();
  std::vector<Vec3> w(n);
  std::vector<float> lengths(n, 0.0f);
  for (std::size_t j = 0; j < n; ++j) {
    // The node's scale does not enter, only its position and rotation.
    w[j] = origin + rotation.Rotate(list_local_pos[j]);
    if (j > 0) lengths[j] = lengths[j - 1] + Vec3::Distance(w[j - 1], w[j]);
  }
  const float total = lengths[n - 1];
  if (!(total > 0)) return;

  float d = 0;
  while (true) {
    std::size_t i = 0;
    while (i + 2 < n && lengths[i + 1] < d) ++i;
    const float span = lengths[i + 1] - lengths[i];
    const float t = span > 0 ? platform::Clamp01((d - lengths[i]) / span) : 0.0f;
    // The first and last spans have no neighbour on one side, so the end point stands in for it.
    const std::array<Vec3, 4> p{w[i == 0 ? 0 : i - 1], w[i], w[i + 1], w[std::min(i + 2, n - 1)]};
    postitions_.push_back(CatmullRom(p, t));
    // The end itself is not sampled: a length of 1.2 at a spacing of 0.5 gives samples at 0, 0.5
    // and 1.0.
    const float next = platform::Clamp(d + distance_per_point, 0.0f, total);
    // A spacing too small to move d in float would never reach the end.
    if (next >= total || next <= d) break;
    d = next;
  }
}

void DrawLine::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<DrawLine>("DrawLine")
      .Field("list_local_pos", &DrawLine::list_local_pos, platform::MinSize{2})
      .Field("distance_per_point", &DrawLine::distance_per_point, platform::PositiveFinite());
}

}  // namespace Project::Game
