#pragma once
// The collider shapes: box, circle, polygon and open or closed edge lines. Every setter
// takes effect in the world at once.
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

// An axis-aligned box of the given width (x) and height (y), centred on the offset.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = {1, 1}) : size_(size) {}
  Vec3 size() const { return size_; }
  void set_size(Vec3 size);
  void DescribeShape(ShapeSink& sink) const override;

 private:
  Vec3 size_;
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void set_radius(float radius);
  void DescribeShape(ShapeSink& sink) const override;

 private:
  float radius_;
};

// Any simple polygon: concave outlines and ones with many corners are split as needed.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec3> points = {}) : points_(std::move(points)) {}
  const std::vector<Vec3>& points() const { return points_; }
  void set_points(std::vector<Vec3> points);
  void DescribeShape(ShapeSink& sink) const override;

 private:
  std::vector<Vec3> points_;
};

// A line of segments through the points, solid from both sides; a loop closes it.
class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(std::vector<Vec3> points = {}, bool loop = false)
      : points_(std::move(points)), loop_(loop) {}
  const std::vector<Vec3>& points() const { return points_; }
  void set_points(std::vector<Vec3> points);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  void DescribeShape(ShapeSink& sink) const override;

 private:
  std::vector<Vec3> points_;
  bool loop_;
};

}  // namespace platform
