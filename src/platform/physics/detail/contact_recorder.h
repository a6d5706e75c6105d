#pragma once
// Listens to Box2D during a world step: notes the contacts that begin between two
// colliders, and switches off every solver response so no body is ever pushed.
// A collider made of several fixtures begins a contact only when the first of its
// fixtures starts touching the other collider.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace platform {

class Collider;

struct BegunContact {
  // `first` joined the world before `second`.
  Ref<Collider> first;
  Ref<Collider> second;
  std::uint64_t first_sequence;
  std::uint64_t second_sequence;
  bool trigger;
};

class ContactRecorder final : public b2ContactListener {
 public:
  // With room for a busy step, so that play itself never has to grow the lists.
  ContactRecorder() {
    touching_.reserve(kListRoom);
    begun_.reserve(kListRoom);
  }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;

  // Contacts begun since the last clear, in Box2D's order.
  std::vector<BegunContact>& begun() { return begun_; }

 private:
  struct TouchingPair {
    const Collider* first;
    const Collider* second;
    int touching_fixture_pairs;
  };
  std::vector<TouchingPair>::iterator Find(const Collider* first, const Collider* second);

  static constexpr std::size_t kListRoom = 64;

  std::vector<TouchingPair> touching_;
  std::vector<BegunContact> begun_;
};

}  // namespace platform
