#pragma once
// The scene's 2D physics: a Box2D world without gravity whose bodies follow their nodes.
// Each physics step pushes the nodes' world positions, z rotations and scales into the
// bodies, steps the world and then delivers the trigger and collision contacts that
// began to the behaviours of both nodes. Nothing is ever pushed apart, so the game
// alone decides where bodies are. The world must outlive the scenes that use it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/loop/engine_system.h"

class b2World;

namespace platform {

class Collider;
class ContactRecorder;
class Node;
class RigidBody;
struct PhysicsBody;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(Scene& scene, float dt) override;

  // Nodes that have a body now.
  int body_count() const { return static_cast<int>(bodies_.size()); }
  // The Box2D world as it stands, read-only, for tools that copy or inspect its shapes.
  const b2World& box2d_world() const;

 private:
  friend class Collider;
  friend class RigidBody;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddRigidBody(RigidBody& rigid_body);
  void RemoveRigidBody(RigidBody& rigid_body);
  void RefreshRigidBody(RigidBody& rigid_body);

  PhysicsBody& BodyOf(Node& node);
  // Destroys the body once no component uses it; true when it did.
  bool ReleaseIfUnused(PhysicsBody& body);
  void ApplyMotion(PhysicsBody& body);
  void BuildFixtures(Collider& collider, PhysicsBody& body);
  void DestroyFixtures(Collider& collider, PhysicsBody& body);
  void FollowNode(PhysicsBody& body);

  std::unique_ptr<ContactRecorder> contacts_;
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in the order they were made
  std::uint64_t next_sequence_ = 0;
};

}  // namespace platform
