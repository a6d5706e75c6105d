#pragma once
// Base of the components that make up a node's body: its rigid body and its colliders.
// They join the scene's physics world while active and enabled, and leave it otherwise.
#include "platform/scene/component.h"
#include "platform/scene/services.h"

namespace platform {

struct PhysicsBody;

class PhysicsComponent : public Component {
 public:
  // In the physics world now: the node has a body and this component is part of it.
  bool in_world() const { return body_ != nullptr; }

 protected:
  PhysicsComponent() = default;
  // Null in a scene without physics, where these components do nothing.
  PhysicsWorld* world() const { return services().physics; }

 private:
  friend class PhysicsWorld;
  PhysicsBody* body_ = nullptr;
};

}  // namespace platform
