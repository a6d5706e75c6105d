#pragma once
#include <filesystem>

namespace platform {

// The game's asset folder (the one holding "resources/"), found whether the game runs from the
// build tree, the repository root or an installed copy. Looks, in order, at $DRIFT_ASSETS, the
// executable's ../share/drift, the source tree's assets, the install folder, and ./assets.
// Empty, after a notice naming the places looked at, when none of them holds the assets.
std::filesystem::path FindAssetDir(const char* argv0);

}  // namespace platform
