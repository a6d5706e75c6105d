#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/contact_delivery.h"
#include "platform/physics/detail/contact_recorder.h"
#include "platform/physics/detail/fixture_builder.h"
#include "platform/physics/detail/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// The node's world position, z rotation and scale as Box2D takes them; false when they
// are not finite numbers, which Box2D would refuse.
bool ReadPlacement(const Node& node, b2Vec2& position, float& angle, Vec3& scale) {
  const Vec3 p = node.position();
  const Vec3 x_axis = node.rotation().Rotate({1, 0, 0});
  position.Set(p.x, p.y);
  angle = std::atan2(x_axis.y, x_axis.x);
  scale = node.lossy_scale();
  return position.IsValid() && std::isfinite(angle) && std::isfinite(scale.x) && std::isfinite(scale.y);
}

// Box2D keeps contacts in pools that grow a chunk at a time, when the number of touching pairs
// reaches a new high: mid-race that is a heap allocation in an otherwise quiet frame. A crowd of
// overlapping bodies stepped once and removed leaves the pools (and the broad phase's pair
// buffer) with room for more contacts than the game ever has at once.
void ReserveContactRoom(b2World& world) {
  constexpr int kBodies = 40;  // 780 pairs
  b2CircleShape dot;
  dot.m_radius = 1;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  std::vector<b2Body*> crowd;
  for (int i = 0; i < kBodies; ++i) {
    crowd.push_back(world.CreateBody(&def));
    crowd.back()->CreateFixture(&dot, 1);
  }
  world.Step(0.02f, 1, 1);
  for (b2Body* body : crowd) world.DestroyBody(body);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : contacts_(std::make_unique<ContactRecorder>()), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  ReserveContactRoom(*world_);
  world_->SetContactListener(contacts_.get());
  // Bodies moved only by setting their place have no speed, and Box2D stops reporting
  // the contacts of a sleeping body.
  world_->SetAllowSleeping(false);
  // Nothing moves under the solver, so there is no motion to sweep.
  world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() = default;

const b2World& PhysicsWorld::box2d_world() const {
  return *world_;
}

void PhysicsWorld::FixedStep(Scene&, float dt) {
  for (auto& body : bodies_) FollowNode(*body);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  DeliverContacts(contacts_->begun());
}

void PhysicsWorld::FollowNode(PhysicsBody& body) {
  // Most bodies (the track) never move: while their node stays put there is nothing to read.
  const std::uint64_t changes = body.node->world_changes();
  if (changes == body.followed_world_changes && !body.bad_placement_reported) return;
  body.followed_world_changes = changes;
  b2Vec2 position;
  float angle;
  Vec3 scale;
  if (!ReadPlacement(*body.node, position, angle, scale)) {
    if (!body.bad_placement_reported)
      LogNotice("node '" + body.node->name() + "' has no valid place; its shapes stay where they were");
    body.bad_placement_reported = true;
    return;
  }
  body.bad_placement_reported = false;
  if (!(scale == body.built_scale)) {
    body.built_scale = scale;
    for (Collider* c : body.colliders) {
      DestroyFixtures(*c, body);
      BuildFixtures(*c, body);
    }
  }
  // Static bodies carry most of the fixtures and rarely move: touch them only on a change.
  if (body.body->GetPosition() == position && body.body->GetAngle() == angle) return;
  body.body->SetTransform(position, angle);
}

PhysicsBody& PhysicsWorld::BodyOf(Node& node) {
  for (const auto& component : node.components())
    if (auto* part = dynamic_cast<PhysicsComponent*>(component.get()); part && part->body_)
      return *part->body_;
  auto owned = std::make_unique<PhysicsBody>();
  PhysicsBody& body = *owned;
  body.node = &node;
  b2BodyDef def;
  def.type = b2_staticBody;
  def.allowSleep = false;
  if (!ReadPlacement(node, def.position, def.angle, body.built_scale)) {
    // The next step reports the bad place; wait at the origin meanwhile.
    def.position.SetZero();
    def.angle = 0;
    body.built_scale = {1, 1, 1};
  }
  body.body = world_->CreateBody(&def);
  bodies_.push_back(std::move(owned));
  return body;
}

bool PhysicsWorld::ReleaseIfUnused(PhysicsBody& body) {
  if (body.rigid_body || !body.colliders.empty()) return false;
  world_->DestroyBody(body.body);
  std::erase_if(bodies_, [&](const auto& owned) { return owned.get() == &body; });
  return true;
}

void PhysicsWorld::ApplyMotion(PhysicsBody& body) {
  const b2BodyType type = body.rigid_body ? b2_dynamicBody : b2_staticBody;
  if (body.body->GetType() != type) {
    body.body->SetType(type);
    // Box2D would pair the body up with its new partners only at the end of the next
    // step; placing it asks for that at the start, so its contacts begin in that step.
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
  }
  body.body->SetFixedRotation(body.rigid_body && body.rigid_body->freeze_rotation());
}

void PhysicsWorld::BuildFixtures(Collider& collider, PhysicsBody& body) {
  platform::BuildFixtures(*body.body, collider, body.built_scale, collider.fixtures_);
}

void PhysicsWorld::DestroyFixtures(Collider& collider, PhysicsBody& body) {
  for (b2Fixture* f : collider.fixtures_) body.body->DestroyFixture(f);
  collider.fixtures_.clear();
}

void PhysicsWorld::AddCollider(Collider& collider) {
  PhysicsBody& body = BodyOf(collider.node());
  collider.body_ = &body;
  collider.sequence_ = ++next_sequence_;
  body.colliders.push_back(&collider);
  BuildFixtures(collider, body);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  PhysicsBody& body = *collider.body_;
  DestroyFixtures(collider, body);
  std::erase(body.colliders, &collider);
  collider.body_ = nullptr;
  ReleaseIfUnused(body);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  DestroyFixtures(collider, *collider.body_);
  BuildFixtures(collider, *collider.body_);
}

void PhysicsWorld::AddRigidBody(RigidBody& rigid_body) {
  PhysicsBody& body = BodyOf(rigid_body.node());
  rigid_body.body_ = &body;
  body.rigid_body = &rigid_body;
  ApplyMotion(body);
}

void PhysicsWorld::RemoveRigidBody(RigidBody& rigid_body) {
  PhysicsBody& body = *rigid_body.body_;
  rigid_body.body_ = nullptr;
  if (body.rigid_body == &rigid_body) body.rigid_body = nullptr;
  if (!ReleaseIfUnused(body)) ApplyMotion(body);
}

void PhysicsWorld::RefreshRigidBody(RigidBody& rigid_body) {
  ApplyMotion(*rigid_body.body_);
}

}  // namespace platform
