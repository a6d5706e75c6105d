/*
 * Keeps a collider's place in the physics world in step with its state: enabling adds it,
 * disabling removes it, and a changed setting rebuilds it if it is in the world.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace platform {

void Collider::set_trigger(bool trigger) {
  // Setting the same value again costs no rebuild.
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  ShapeChanged();
}

void Collider::set_offset(Vec3 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider::set_filter(CollisionFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (in_world()) world()->RebuildCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = world()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (in_world()) world()->RemoveCollider(*this);
}

}  // namespace platform
