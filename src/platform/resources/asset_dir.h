#pragma once
#include <filesystem>

#include "platform/core/app_identity.h"

namespace platform {

// The game's asset folder (the one holding "resources/"), found relative to the program itself so
// that an installed copy can be moved anywhere. Looks, in order, at $DRIFT_ASSETS, the executable's
// ../share/<asset folder>, and, for a program that still sits in its build tree, the source tree's
// assets. Empty, after a notice naming the places looked at, when none of them holds the assets.
std::filesystem::path FindAssetDir(const char* argv0, const AppIdentity& identity);

}  // namespace platform
