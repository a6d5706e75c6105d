/*
 * Turns recorded collider pairs into OnTriggerEnter and OnCollisionEnter calls. DeliverContacts
 * sorts the pairs by sequence, uses StillThere to drop stale ones, then runs Notify once per side
 * with the roles swapped. Emptying the list last leaves it ready for the next step.
 */
#include "platform/physics/detail/contact_delivery.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/contact.h"
#include "platform/scene/behaviour.h"

namespace platform {
namespace {

bool BeingDestroyed(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (n->destroying()) return true;
  return false;
}

// The same collider still in the world since the contact began, on a node that stays.
bool StillThere(const Collider* collider, std::uint64_t sequence) {
  // A collider that leaves and rejoins gets a new sequence, so a contact noted under 5 fails here
  // once the collider carries 9.
  return collider && collider->in_world() && collider->sequence() == sequence &&
         !BeingDestroyed(collider->node());
}

void Notify(Collider& self, Collider& other, bool trigger) {
  const Contact contact{&other, &other.node(), &self};
  const Node& node = self.node();
  // Handlers may add components; those join in from the next contact on.
  const std::size_t count = node.components().size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(node.components()[i].get());
    if (!behaviour || !behaviour->active_and_enabled()) continue;
    if (trigger)
      behaviour->OnTriggerEnter(contact);
    else
      behaviour->OnCollisionEnter(contact);
  }
}

}  // namespace

void DeliverContacts(std::vector<BegunContact>& begun) {
  std::sort(begun.begin(), begun.end(), [](const BegunContact& a, const BegunContact& b) {
    return std::tie(a.first_sequence, a.second_sequence) < std::tie(b.first_sequence, b.second_sequence);
  });
  for (const BegunContact& c : begun) {
    Collider* first = c.first.get();
    Collider* second = c.second.get();
    // Checked just before each pair is delivered, since handlers run for an earlier pair may have
    // removed a collider.
    if (!StillThere(first, c.first_sequence) || !StillThere(second, c.second_sequence)) continue;
    Notify(*first, *second, c.trigger);
    Notify(*second, *first, c.trigger);
  }
  begun.clear();
}

}  // namespace platform
