#pragma once
// What a behaviour learns about a contact that has just begun: the other party's shape
// and node, and which of its own node's shapes was touched.
#include "platform/physics/collider.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {

struct Contact {
  // The same collider is reported for as long as it lives, so handlers may remember it.
  Ref<Collider> other_collider;
  Ref<Node> other_node;
  Collider* self = nullptr;
};

}  // namespace platform
