#pragma once
// Makes its node's body dynamic, so that it meets static shapes (nodes with colliders
// but no rigid body). The body follows the node: the game moves it by setting the
// node's position and rotation, and the world never moves it by itself.
#include "platform/physics/detail/physics_component.h"

namespace platform {

class RigidBody : public PhysicsComponent {
 public:
  bool freeze_rotation() const { return freeze_rotation_; }
  void set_freeze_rotation(bool freeze);

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool freeze_rotation_ = false;
};

}  // namespace platform
