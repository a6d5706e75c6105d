#pragma once
// The game's own behaviours, as content files name them.

namespace platform {
class ComponentRegistry;
}

namespace drift_app {

void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace drift_app
