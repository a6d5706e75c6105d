/*
 * Passes enabling, disabling and freeze changes to the physics world; a freeze set while outside
 * it is stored and applied on joining.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_world.h"

namespace platform {

void RigidBody::set_freeze_rotation(bool freeze) {
  freeze_rotation_ = freeze;
  if (in_world()) world()->RefreshRigidBody(*this);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* w = world()) w->AddRigidBody(*this);
}

void RigidBody::OnDisable() {
  if (in_world()) world()->RemoveRigidBody(*this);
}

}  // namespace platform
