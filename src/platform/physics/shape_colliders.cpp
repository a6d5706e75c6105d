/*
 * Each shape describes itself to a ShapeSink in unscaled local units, without the collider's
 * offset. Setters store the new value before calling ShapeChanged, so a description made from then
 * on reads it.
 */
#include "platform/physics/shape_colliders.h"

namespace platform {

void BoxCollider::set_size(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeSink& sink) const {
  const float hx = size_.x * 0.5f;
  const float hy = size_.y * 0.5f;
  // Counter-clockwise from the lower left: size (4, 2) gives (-2, -1), (2, -1), (2, 1), (-2, 1).
  const Vec3 corners[] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  sink.AddPolygon(corners);
}

void CircleCollider::set_radius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::DescribeShape(ShapeSink& sink) const {
  sink.AddCircle({}, radius_);
}

void PolygonCollider::set_points(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider::DescribeShape(ShapeSink& sink) const {
  sink.AddPolygon(points_);
}

void EdgeCollider::set_points(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider::set_loop(bool loop) {
  loop_ = loop;
  ShapeChanged();
}

void EdgeCollider::DescribeShape(ShapeSink& sink) const {
  sink.AddSegments(points_, loop_);
}

}  // namespace platform
