/*
 * Registers the rigid body and the collider shapes for content files. Fields common to the shapes
 * are added in one helper, and each shape then adds its own with the checks it needs.
 */
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"

namespace platform {
namespace {

// What every collider shape shares.
template <class T>
ComponentType<T>& AddCollider(ComponentRegistry& registry, std::string name) {
  // Returns the type's entry so that the caller can go on chaining the fields of its own shape.
  return registry.Add<T>(std::move(name))
      .Field("is_trigger", &Collider::set_trigger)
      .Field("offset", &Collider::set_offset);
}

// A box of no width or height has no outline to collide with.
std::string PositiveSize(Vec3 size) {
  // A size of 2 by 0 is refused, and so is NaN, which compares false; z is not looked at.
  return size.x > 0 && size.y > 0 ? "" : "must have a width and height greater than 0";
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<RigidBody>("RigidBody").Field("freeze_rotation", &RigidBody::set_freeze_rotation);
  AddCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::set_size, PositiveSize);
  AddCollider<CircleCollider>(registry, "CircleCollider")
      .Field("radius", &CircleCollider::set_radius, PositiveFinite());
  // Three points are the fewest that enclose an area, and two the fewest that make an edge.
  AddCollider<PolygonCollider>(registry, "PolygonCollider")
      .Field("points", &PolygonCollider::set_points, Required, MinSize{3});
  AddCollider<EdgeCollider>(registry, "EdgeCollider")
      .Field("points", &EdgeCollider::set_points, Required, MinSize{2})
      .Field("loop", &EdgeCollider::set_loop);
}

}  // namespace platform
