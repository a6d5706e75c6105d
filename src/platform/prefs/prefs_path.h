#pragma once
#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/drift-hook/progress.db, else ~/.local/share/drift-hook/progress.db. An
// XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules ask. Empty when no home
// folder is known at all.
std::filesystem::path DefaultPrefsPath();

}  // namespace platform
