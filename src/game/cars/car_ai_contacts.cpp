// The rival's contacts: score markers end its drift, the finish line stops it, and the
// track's edges destroy it.
#include <string>

#include "game/cars/car_ai.h"
#include "game/support/scene_random.h"
#include "game/track/stack.h"
#include "platform/core/random.h"
#include "platform/physics/contact.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

void CarAI::OnTriggerEnter(const platform::Contact& contact) {
  // A car already being destroyed takes no more contacts.
  if (!contact.other_node || node().destroying()) return;
  const std::string& tag = contact.other_node->tag();
  if (tag == "Stack") PassScoreMarker(contact);
  if (tag == "Complete") CrossFinishLine(contact);
}

void CarAI::OnCollisionEnter(const platform::Contact& contact) {
  // The tag "Finish" marks what wrecks the car; the finish line itself is tagged "Complete".
  if (!contact.other_node || node().destroying() || contact.other_node->tag() != "Finish") return;
  if (finish_cache_ == contact.other_collider) return;
  Crash(contact);
}

void CarAI::PassScoreMarker(const platform::Contact& contact) {
  const Stack* stack = NewScoreMarker(contact);
  // The drift goes on unless the marker is new and its score is taken.
  if (!stack || !TakeScore(*stack)) return;
  EndDrift();
  t_anim_ = 0;
  // A fresh margin for the next point: with accuracy 0.3, the next drift starts somewhere between
  // 1.32 and 1.62 from it.
  acc_ = RivalRandom(*this).Range(0.0f, accuracy);
}

void CarAI::CrossFinishLine(const platform::Contact& contact) {
  if (complete_cache_ == contact.other_collider) return;
  complete_cache_ = contact.other_collider;
  // Both updates return early from now on, but the node stays in the scene.
  active_ = false;
  is_finish_ = true;
}

void CarAI::Crash(const platform::Contact& contact) {
  finish_cache_ = contact.other_collider;
  active_ = false;
  // The wreck is left before the car's own node is given up for destruction.
  LeaveWreck();
  scene().Destroy(&node());
}

}  // namespace Project::Game
