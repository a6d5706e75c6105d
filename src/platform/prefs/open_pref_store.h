#pragma once
// Opening the player's progress file, whatever state it is found in.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/detail/sqlite_pref_store.h"
#include "platform/prefs/prefs_store.h"

namespace platform {

// Opens (or creates, user-only) the game's own progress store in `file`, making its folders. A file
// that is not a sound store of this game is moved aside under a new name, never overwritten, and a
// fresh store is started. A store that cannot be written (a read-only folder or disk) is read and
// shown, and nothing is written. When no file can be used, the session runs on a store in memory.
// Each of these says so in one notice. Never returns null.
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file,
                                         PrefJournal journal = ProgressJournal());

// Opens a store the player named: as above, except that its folder must already exist and a file
// that is there and is not a store of this game is left alone: null then, with `error` saying why.
std::unique_ptr<PrefStore> OpenNamedPrefStore(const std::filesystem::path& file, std::string& error,
                                              PrefJournal journal = ProgressJournal());

}  // namespace platform
