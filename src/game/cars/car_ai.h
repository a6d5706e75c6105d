#pragma once
// A rival car of race mode. It drives the track with the player's drift rules but decides
// by itself: it steers towards the nearest drift point ahead, starts its drift once it is
// within its approach margin of the point, and ends the drift when it passes the drift
// piece's score marker. It stops at the finish line and is destroyed when it crashes.
#include "game/cars/drift_car.h"

namespace platform {
class ComponentRegistry;
class RigidBody;
}  // namespace platform

namespace Project::Game {

class CarAI : public DriftCar {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  CarAI();

  // Upper end of the approach margin drawn at every marker.
  float accuracy = 0.3f;

  // True releases the rival and plays its running smoke; false stops it where it is.
  void set_isActive(bool value);
  // The approach margin: the drift starts within 1.32 plus this of the drift point.
  float _acc() const { return acc_; }
  void set_acc(float value) { acc_ = value; }

  // Read by the ranking.
  bool is_finish() const { return is_finish_; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(const platform::Contact& contact) override;
  void OnCollisionEnter(const platform::Contact& contact) override;

  // Tuning: a point nearer than this may be chosen; a drift starts this near plus the margin.
  static constexpr float kSelectDistance = 2.0f;
  static constexpr float kDriftReach = 1.32f;
  static constexpr float kLean = 25.0f;

 private:
  void HandlePoint(platform::Node& point, float dt);
  void Cruise(float dt);
  void EndDriftOfLostPoint();
  platform::Quat DriftTurn(platform::Quat facing, float dt) const override;
  float DriftVolume() const override;

  void PassScoreMarker(const platform::Contact& contact);
  void CrossFinishLine(const platform::Contact& contact);
  void Crash(const platform::Contact& contact);

  bool is_finish_ = false;
  platform::Ref<platform::RigidBody> rb_;
  float acc_ = 0;
  // The point of the last drift: never chosen again.
  platform::Ref<platform::Node> point_cache_;
  platform::Ref<platform::Collider> finish_cache_;
  platform::Ref<platform::Collider> complete_cache_;
};

}  // namespace Project::Game
