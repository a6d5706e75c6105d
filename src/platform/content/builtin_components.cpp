/*
 * Fills one registry with the engine's component types by calling each module's function in turn.
 */
#include "platform/content/builtin_components.h"

namespace platform {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterUiComponents(registry);
  RegisterRenderComponents(registry);
  RegisterMediaComponents(registry);
}

}  // namespace platform
