#pragma once
#include <filesystem>

#include "platform/core/app_identity.h"

namespace platform {

// The game's asset folder (the one holding "resources/"), found relative to the program itself so
// that an installed copy can be moved anywhere. Looks, in order, at $DRIFT_ASSETS, the executable's
// ../share/<asset folder>, the source tree's assets (only for a program still in its build tree)
// and ./assets. Empty, after a notice naming the places looked at, when none holds the assets.
std::filesystem::path FindAssetDir(const char* argv0, const AppIdentity& identity);

}  // namespace platform
