#pragma once
#include <filesystem>

#include "platform/core/app_identity.h"

namespace platform {

// $XDG_DATA_HOME/<data folder>/progress.db, else ~/.local/share/<data folder>/progress.db. An
// XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules ask. Empty when no home
// folder is known at all.
std::filesystem::path DefaultPrefsPath(const AppIdentity& identity);

}  // namespace platform
