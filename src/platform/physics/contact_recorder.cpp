/*
 * Folds Box2D's fixture-level callbacks into one entry per pair of colliders. Parties puts the two
 * in a fixed order, so Find matches the pair whichever fixture Box2D names first. BeginContact
 * counts up and EndContact counts down in touching_, while begun_ gathers new pairs until its
 * reader clears it.
 */
#include "platform/physics/detail/contact_recorder.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <utility>

#include "platform/physics/collider.h"

namespace platform {
namespace {

Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// The two colliders of a contact, the one that joined the world first in front.
std::pair<Collider*, Collider*> Parties(b2Contact* contact) {
  Collider* a = ColliderOf(contact->GetFixtureA());
  Collider* b = ColliderOf(contact->GetFixtureB());
  if (b->sequence() < a->sequence()) std::swap(a, b);
  return {a, b};
}

}  // namespace

std::vector<ContactRecorder::TouchingPair>::iterator ContactRecorder::Find(const Collider* first,
                                                                           const Collider* second) {
  return std::find_if(touching_.begin(), touching_.end(),
                      [&](const TouchingPair& p) { return p.first == first && p.second == second; });
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const auto [first, second] = Parties(contact);
  if (const auto it = Find(first, second); it != touching_.end()) {
    // When two fixtures of one collider touch the same shape, the count goes 1, then 2, and begun_
    // gains one entry.
    ++it->touching_fixture_pairs;
    return;
  }
  touching_.push_back({first, second, 1});
  begun_.push_back(
      {first, second, first->sequence(), second->sequence(), first->is_trigger() || second->is_trigger()});
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const auto [first, second] = Parties(contact);
  const auto it = Find(first, second);
  if (it == touching_.end() || --it->touching_fixture_pairs > 0) return;
  *it = touching_.back();
  touching_.pop_back();
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Needed on every call, because Box2D enables a contact again at its next update.
  contact->SetEnabled(false);
}

}  // namespace platform
