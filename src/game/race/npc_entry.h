#pragma once
// One rival's progress as the live ranking last measured it.
#include <memory>
#include <string>

#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {
class Sprite;
}

namespace Project::Game {

// The player's own record in the ranking and the results goes by this name; no rival may.
inline constexpr const char* kPlayerName = "Me";

struct NPCEntry {
  // The rival's car; absent once it has crashed.
  platform::Ref<platform::Node> transform_object;
  // The smoothed line it is on: the number of the last score marker it passed.
  int index_select = 0;
  // Its nearest point on that line, and how far that point is.
  float distance = 0;
  std::shared_ptr<platform::Sprite> _sprite;
  std::string _name;
  int distance_look_index = 0;
};

}  // namespace Project::Game
