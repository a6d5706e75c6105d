#pragma once
// A ribbon left behind the moving node: points recorded as it moves live for `time`
// seconds; width and colour run from the node (time 0) to the oldest point (time 1).
#include <vector>

#include "platform/core/vec3.h"
#include "platform/render/detail/world_renderer.h"
#include "platform/render/gradient.h"

namespace platform {

class Trail : public WorldRenderer {
 public:
  // Seconds a point lives.
  float time = 1;
  float start_width = 0.2f;
  float end_width = 0;
  // A new point is recorded once the node is this far from the last one.
  float min_vertex_distance = 0.1f;

  void set_gradient(Gradient gradient) { gradient_ = std::move(gradient); }
  const Gradient& gradient() const { return gradient_; }

  void Clear() { points_.clear(); }
  // Recorded points, not counting the live one at the node.
  int point_count() const { return static_cast<int>(points_.size()); }

  // A ribbon never holds more points than this; the oldest go first.
  static constexpr int kMaxPoints = 256;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Point {
    Vec3 position;
    float born = 0;  // on the trail's own clock
  };
  bool advances() const override { return true; }
  void Advance(float dt, bool simulate) override;
  void Draw(Painter& painter) override;
  // The k-th vertex of the ribbon, oldest first; the last one is the node itself.
  Vec3 PositionAt(int k) const;

  Gradient gradient_;
  std::vector<Point> points_;  // oldest first
  float clock_ = 0;
};

}  // namespace platform
