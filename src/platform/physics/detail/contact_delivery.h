#pragma once
// Hands the contacts begun in a world step to the behaviours of both nodes.
#include <vector>

#include "platform/physics/detail/contact_recorder.h"

namespace platform {

// Delivers in the order the colliders joined the world (the earlier pair first),
// skipping contacts whose shape has left the world or whose node is being destroyed,
// and empties the list.
void DeliverContacts(std::vector<BegunContact>& begun);

}  // namespace platform
