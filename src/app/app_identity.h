#pragma once
// The names the game goes by on the system: the log's name, the player's data folder (where the
// progress file lives, so it never changes) and the installed asset folder (set by the build,
// which installs the assets there).
#include "platform/core/app_identity.h"

namespace drift_app {

const platform::AppIdentity& GameIdentity();

}  // namespace drift_app
