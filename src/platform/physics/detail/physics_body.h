#pragma once
// The Box2D body of one node, shared by the node's rigid body and colliders.
#include <cstdint>
#include <vector>

#include "platform/core/vec3.h"

class b2Body;

namespace platform {

class Collider;
class Node;
class RigidBody;

struct PhysicsBody {
  Node* node = nullptr;
  b2Body* body = nullptr;
  RigidBody* rigid_body = nullptr;  // null for a static body
  std::vector<Collider*> colliders;
  Vec3 built_scale;  // the node's world scale the fixtures were made for
  bool bad_placement_reported = false;
  // The node's world_changes() when its place was last read; none read yet at first.
  std::uint64_t followed_world_changes = UINT64_MAX;
};

}  // namespace platform
