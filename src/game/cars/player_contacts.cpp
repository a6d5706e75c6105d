// The player car's contacts: score markers and perfect passes, drawing-order switches, boost
// sections, the finish line, gems, and the crash into the track's edges.
#include <cmath>
#include <string_view>

#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/support/one_shot_sound.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/stack.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/mathf.h"
#include "platform/device/vibration.h"
#include "platform/physics/contact.h"
#include "platform/render/gradient.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Vec3;

namespace {

// A pass is perfect when the car is this far from its drift point, give or take the margin.
constexpr float kPerfectDistance = 1.2f;
constexpr float kPerfectMargin = 0.12f;
// From this many perfect passes in a row the scene loses its colour and the trail shows.
constexpr int kStreakLook = 3;
constexpr float kBoostGain = 5.0f;
constexpr float kBoostKeep = 0.5f;
constexpr float kBoostTopSpeed = 7.0f;
constexpr float kPickupLinger = 1.0f;

void SetTrigger(const platform::Ref<platform::Animator>& animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void SetSortingOrder(Node* node, int order) {
  if (!node) return;
  if (auto* renderer = node->GetComponent<platform::SpriteRenderer>()) renderer->sorting_order = order;
}

// The live ranking of the race; null in a scene without one.
Ranking* RaceRanking() {
  const SpawnNPC* race = SpawnNPC::instance();
  return race ? race->Rank() : nullptr;
}

void SetSaturationTarget(float saturation) {
  if (EnviromentBehaviour* environment = EnviromentBehaviour::instance())
    environment->set_new_saturation(saturation);
}

}  // namespace

// The tag picks the handler, and a contact with any other tag is ignored.
void PlayerBehaviour::OnTriggerEnter(const platform::Contact& contact) {
  if (run_over_ || !contact.other_node) return;
  const std::string& tag = contact.other_node->tag();
  if (tag == "Stack") PassScoreMarker(contact);
  if (tag == "IsOrder") PassOrderSwitch(contact);
  if (tag == "LevelUp") PassBoostGate(contact);
  if (tag == "Complete") CrossFinishLine();
  if (tag == "Gem") CollectGem(contact);
}

void PlayerBehaviour::OnCollisionEnter(const platform::Contact& contact) {
  if (run_over_ || !contact.other_node || contact.other_node->tag() != "Finish") return;
  Crash();
}

void PlayerBehaviour::PassScoreMarker(const platform::Contact& contact) {
  Stack* stack = NewScoreMarker(contact);
  if (!stack) return;
  stack->OnTrigger();
  if (!TakeScore(*stack)) return;

  // Only a pass in a drift the player holds is the player's: driving by at the right distance
  // without a touch is no perfect pass.
  const bool perfect =
      drifting() && std::fabs(kPerfectDistance -
                              Vec3::Distance(node().position(), select_point_->position())) < kPerfectMargin;
  if (perfect) {
    CountPerfectPass();
  } else {
    BreakPerfectStreak();
  }
}

void PlayerBehaviour::CountPerfectPass() {
  ++perfect_stack_;
  perfect_passed.Emit(perfect_stack_);
  if (perfect_stack_ < kStreakLook) return;
  SetSaturationTarget(0);
  if (!trailPrefect) return;
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  const platform::Color from = environment ? environment->current_color() : platform::Color::White();
  trailPrefect->set_gradient(
      platform::Gradient({{from, 0}, {platform::Color::White(), 1}}, {{1, 0}, {0, 1}}));
  trailPrefect->node().SetActive(true);
}

void PlayerBehaviour::BreakPerfectStreak() {
  perfect_stack_ = 0;
  SetSaturationTarget(1);
  if (trailPrefect) trailPrefect->node().SetActive(false);
}

void PlayerBehaviour::PassOrderSwitch(const platform::Contact& contact) {
  Node& switch_node = *contact.other_node;
  scene().Destroy(contact.other_collider.get());
  Node* above = switch_node.child(0);
  SetSortingOrder(above, 2);
  SetSortingOrder(above ? above->child(0) : nullptr, 1);
  order_switch_passed.Emit(switch_node);
}

void PlayerBehaviour::PassBoostGate(const platform::Contact& contact) {
  // Contact with a gate flips is_levelup_, so a second contact with the same one would be taken
  // for the other end of the section; removing the collider prevents that.
  scene().Destroy(contact.other_collider.get());
  const bool entering = !is_levelup_;
  is_levelup_ = entering;
  if (!entering) {
    // Leaving takes back 5 of the 5.5 gained on entry, so a section leaves the car 0.5 faster: 3
    // becomes 8.5, then 3.5. The cap of 7 applies only here, so the speed inside a section may
    // exceed it: 6.8 becomes 12.3, then 7 instead of 7.3.
    speed_ = platform::Clamp(speed_ - kBoostGain, 0.0f, kBoostTopSpeed);
    if (wind_effect) wind_effect->Stop();
    SetTrigger(camera_anim, "zoom_in");
    return;
  }
  speed_ = (speed_ + kBoostKeep) + kBoostGain;
  if (wind_effect) wind_effect->Play();
  // The gate's parent holds, as child 1, the node the car steers to inside the section.
  if (const Node* section = contact.other_node->parent())
    if (const Node* aim = section->child(1)) look_next_pos_ = aim->position();
  if (Path* path = Path::instance()) path->ReduceSizeTrack();
  if (EnviromentBehaviour* environment = EnviromentBehaviour::instance()) environment->RandomIndexColor();
  SetTrigger(camera_anim, "zoom_out");
  if (level_up_audio) level_up_audio->Play();
}

void PlayerBehaviour::CrossFinishLine() {
  run_over_ = true;
  set_isActive(false);
  if (Ranking* ranking = RaceRanking()) ranking->FinishResult();
  scene().Destroy(body_shape_.get());
}

void PlayerBehaviour::CollectGem(const platform::Contact& contact) {
  Node& gem = *contact.other_node;
  scene().Destroy(contact.other_collider.get());
  if (auto* animator = gem.GetComponent<platform::Animator>()) animator->SetTrigger("is_trigger");
  scene().Destroy(&gem, kPickupLinger);
  scene().Destroy(&PlayOneShot(scene(), "gem_sound", gem_collect), kPickupLinger);
  gem_collected.Emit();
}

void PlayerBehaviour::Crash() {
  run_over_ = true;
  set_isActive(false);
  Path* path = Path::instance();
  if (path) path->set_isActive(false);
  LeaveWreck();
  SetSaturationTarget(1);
  if (trailPrefect) trailPrefect->node().SetActive(false);
  SetTrigger(camera_anim, "zoom_out");
  if (path && path->isCoop()) {
    if (Ranking* ranking = RaceRanking()) {
      ranking->set_isActive(false);
      ranking->OverResult();
    }
  } else {
    solo_over.Emit(current_score_, touched_);
  }
  if (!disable_haptic)
    if (platform::Vibration* vibration = services().vibration) vibration->Vibrate();
  // The view jolts with the crash, whether or not the device vibrates.
  if (auto* view = camera_anim ? camera_anim->node().GetComponent<platform::VirtualCamera>() : nullptr)
    view->Shake(kCrashShakeSeconds, kCrashShake);
  scene().Destroy(&node());
}

}  // namespace Project::Game
