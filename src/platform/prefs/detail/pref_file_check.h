#pragma once
// Decides, without writing to it, whether a file can serve as the progress store.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class PrefFileState {
  kOurs,        // a sound store of this game
  kBlank,       // an empty file or database: ready for a new store
  kNewer,       // ours, but laid out by a newer version of the game
  kDamaged,     // not a store of ours, or broken: to be kept aside
  kUnreadable,  // out of reach (locked, no permission, I/O error): leave it alone
};

struct PrefFileCheck {
  PrefFileState state = PrefFileState::kUnreadable;
  std::string reason;  // says what is wrong, for the player's notice
};

// `db` is a connection to `file` that has not written anything yet.
PrefFileCheck CheckPrefFile(const std::filesystem::path& file, sqlite3* db);

// The two halves of the check. SQLite reads a short file without its header as an empty database
// and would write over it, so the header is read first, by itself, while no connection holds a
// lock: closing any other handle on the file drops this process's locks on it. Nullopt when the
// header leaves the decision to the contents.
std::optional<PrefFileCheck> CheckPrefHeader(const std::filesystem::path& file);
PrefFileCheck CheckPrefContents(sqlite3* db);

// What is wrong with the files SQLite keeps beside `file` (its log, the log's index, its journal)
// when one of them is not a file (a folder made there); empty when none is.
std::string CompanionProblem(const std::filesystem::path& file);

}  // namespace platform
