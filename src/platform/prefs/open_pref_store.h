#pragma once
// Opening the player's progress file, whatever state it is found in.
#include <filesystem>
#include <memory>

#include "platform/prefs/prefs_store.h"

namespace platform {

// Opens (or creates, user-only) the progress store in `file`. A file that is not a sound store of
// this game is moved aside under a new name, never overwritten, and a fresh store is started. When
// no file can be used, the session runs on a store in memory. Each of these says so in one notice.
// Never returns null.
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file);

}  // namespace platform
