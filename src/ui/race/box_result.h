#pragma once
// One finisher of a race as the finish panel lists it.
#include <memory>
#include <string>

namespace platform {
class Sprite;
}

namespace Project::UI {

struct BoxResult {
  std::shared_ptr<platform::Sprite> _sprite;
  // The player's entry is named Game::kPlayerName.
  std::string _name;
};

}  // namespace Project::UI
