#include "platform/prefs/open_pref_store.h"

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_file_aside.h"
#include "platform/prefs/pref_file_check.h"
#include "platform/prefs/pref_schema.h"
#include "platform/prefs/private_files.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another copy of the game may be writing right now

std::unique_ptr<PrefStore> KeepInMemory(const fs::path& file, const std::string& reason) {
  LogNotice("progress will not be kept this session: cannot use " + file.string() + " (" + reason + ")");
  return std::make_unique<MemoryPrefStore>();
}

// The folder, and an empty user-only file when there is none, so SQLite never picks the mode.
bool PrepareFile(const fs::path& file, std::string& error) {
  return MakePrivateDirectories(file.parent_path(), error) && CreatePrivateFile(file, error);
}

// A connection that writes nothing until the file has passed its checks.
SqliteDb OpenConnection(const fs::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteDb db(raw);
  if (result != SQLITE_OK) {
    error = raw ? SqliteError(raw) : sqlite3_errstr(result);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

// Moves the damaged file aside and opens a fresh one in its place; null when either fails.
SqliteDb StartFresh(const fs::path& file, const std::string& damage, std::string& error) {
  const auto kept = MoveDamagedFileAside(file, error);
  if (!kept) {
    error = "it is damaged (" + damage + ") and could not be moved aside: " + error;
    return nullptr;
  }
  LogNotice("progress file " + file.string() + " was damaged (" + damage + "); kept it as " + kept->string() +
            " and started fresh");
  if (!PrepareFile(file, error)) return nullptr;
  return OpenConnection(file, error);
}

}  // namespace

std::unique_ptr<PrefStore> OpenPrefStore(const fs::path& file) {
  if (file.empty()) {
    LogNotice("progress will not be kept this session: no home folder is known to keep it in");
    return std::make_unique<MemoryPrefStore>();
  }
  std::error_code ignored;
  bool found_there = fs::exists(file, ignored);  // rather than made just now
  std::string error;
  SqliteDb db = PrepareFile(file, error) ? OpenConnection(file, error) : nullptr;
  if (!db) return KeepInMemory(file, error);

  PrefFileCheck check = CheckPrefFile(file, db.get());
  if (check.state == PrefFileState::kDamaged) {
    db.reset();
    db = StartFresh(file, check.reason, error);
    if (!db) return KeepInMemory(file, error);
    check = CheckPrefFile(file, db.get());
    found_there = false;
  }
  if (check.state == PrefFileState::kBlank) {
    if (!CreatePrefSchema(db.get(), error)) return KeepInMemory(file, error);
    // Nothing is lost, but a player who had progress there should know where it went.
    if (found_there)
      LogNotice("progress file " + file.string() + " held no progress; started a new store in it");
  }
  if (check.state != PrefFileState::kOurs && check.state != PrefFileState::kBlank) {
    return KeepInMemory(file, check.reason);
  }
  auto store = SqlitePrefStore::Open(std::move(db), file, error);
  if (!store) return KeepInMemory(file, error);
  return store;
}

}  // namespace platform
