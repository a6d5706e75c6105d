#pragma once
// A collision shape on a node, described in the node's local frame and stretched by the
// node's world scale. A trigger reports overlaps; a solid shape reports collisions.
// Neither ever pushes anything: the game places every body itself.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/vec3.h"
#include "platform/physics/detail/physics_component.h"

class b2Fixture;

namespace platform {

// Two colliders meet when each one's mask has a bit of the other's category.
struct CollisionFilter {
  std::uint16_t category = 0x0001;
  std::uint16_t mask = 0xFFFF;
  bool operator==(const CollisionFilter&) const = default;
};

// Receives a collider's outline in its node's local frame (z is ignored).
class ShapeSink {
 public:
  // A simple polygon, convex or not, in either winding.
  virtual void AddPolygon(std::span<const Vec3> points) = 0;
  virtual void AddCircle(Vec3 center, float radius) = 0;
  // Segments between consecutive points; a loop also joins the last point to the first.
  virtual void AddSegments(std::span<const Vec3> points, bool loop) = 0;

 protected:
  ~ShapeSink() = default;
};

class Collider : public PhysicsComponent {
 public:
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger);
  // Moves the outline within the node's local frame.
  Vec3 offset() const { return offset_; }
  void set_offset(Vec3 offset);
  const CollisionFilter& filter() const { return filter_; }
  void set_filter(CollisionFilter filter);

  // Order of joining the world, fixed while the collider stays there; contacts begun in
  // the same physics step are delivered in this order.
  std::uint64_t sequence() const { return sequence_; }

  virtual void DescribeShape(ShapeSink& sink) const = 0;

 protected:
  Collider() = default;
  // Subclasses call this whenever their outline changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;

  bool is_trigger_ = false;
  Vec3 offset_;
  CollisionFilter filter_;
  std::vector<b2Fixture*> fixtures_;
  std::uint64_t sequence_ = 0;
};

}  // namespace platform
