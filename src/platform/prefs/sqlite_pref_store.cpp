#include "platform/prefs/sqlite_pref_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/resources/resource_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

constexpr int kMostValueNotices = 3;  // a file full of odd values is told about in a few lines

std::int32_t Clamped(sqlite3_int64 number) {
  return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(number, kIntMin, kIntMax));
}

std::int32_t Clamped(double number) {
  return static_cast<std::int32_t>(std::clamp(number, double{kIntMin}, double{kIntMax}));
}

// A value as the game reads it, and what a hand-edited file held instead, if anything ("" when the
// game could have written it).
struct StoredValue {
  PrefValue value;
  std::string oddity;
};

// A hand-edited file may hold any SQLite value. Numbers beyond int32 are clamped, not wrapped; what
// is neither a number nor text still keeps its key present, because some settings are only ever
// tested for presence.
StoredValue ReadValue(sqlite3_stmt* row) {
  std::int32_t number = 0;
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
      number = Clamped(stored);
      if (number == stored) return {number, {}};
      break;
    }
    case SQLITE_FLOAT: {
      const double stored = sqlite3_column_double(row, 1);
      number = Clamped(stored);
      if (number == stored) return {number, {}};
      break;
    }
    default:
      if (sqlite3_column_type(row, 2) == SQLITE_TEXT) return {std::string(ColumnText(row, 2)), {}};
      return {std::monostate{}, "holds neither a number nor text; only its presence counts"};
  }
  return {number, "is " + std::string(ColumnText(row, 1)) + ", which the game cannot count; reading it as " +
                      std::to_string(number)};
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(SqliteDb db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(SqliteDb db, fs::path file, std::string& error) {
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(std::move(db), std::move(file)));
  if (!store->Configure(error) || !store->LoadValues(error)) return nullptr;
  if (sqlite3_db_readonly(store->db_.get(), "main") == 1) store->StopWriting("the file is read-only");
  return store;
}

bool SqlitePrefStore::Configure(std::string& error) {
  // With a write-ahead log, each committed write survives the game being killed, and a power cut
  // can lose at most the last moments but never damage the file, without waiting for the disk on
  // every gem. Without one (a file system that cannot share memory), every commit waits for the disk.
  const SqliteStatement journal = Prepare(db_.get(), "PRAGMA journal_mode = WAL");
  if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) {
    error = "cannot set up its journal: " + SqliteError(db_.get());
    return false;
  }
  const char* sync =
      ColumnText(journal.get(), 0) == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
  sqlite3_exec(db_.get(), sync, nullptr, nullptr, nullptr);
  // The file passed its checks, so closing may now fold the log back into it.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  set_int_ =
      Prepare(db_.get(), "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL)");
  set_text_ =
      Prepare(db_.get(), "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2)");
  delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
  if (set_int_ && set_text_ && delete_) return true;
  error = "cannot prepare its statements: " + SqliteError(db_.get());
  return false;
}

bool SqlitePrefStore::LoadValues(std::string& error) {
  const SqliteStatement rows = Prepare(db_.get(), "SELECT key, int_value, text_value FROM prefs");
  int result = rows ? sqlite3_step(rows.get()) : sqlite3_errcode(db_.get());
  int odd_values = 0;
  for (; result == SQLITE_ROW; result = sqlite3_step(rows.get())) {
    const std::string key(ColumnText(rows.get(), 0));
    StoredValue stored = ReadValue(rows.get());
    if (stored.oddity.empty())
      as_found_.insert(key);
    else if (++odd_values <= kMostValueNotices)
      LogNotice("stored \"" + PrintableName(key) + "\" " + stored.oddity);
    values_.SetValue(key, std::move(stored.value));
  }
  if (odd_values > kMostValueNotices) {
    LogNotice(std::to_string(odd_values - kMostValueNotices) + " more values in " + file_.string() +
              " are not what the game writes; each is read as the nearest value the game can use");
  }
  if (result == SQLITE_DONE) return true;
  error = "cannot read it: " + SqliteError(db_.get());
  return false;
}

int SqlitePrefStore::GetInt(std::string_view key) const {
  const PrefValue* value = values_.Find(key);
  if (value && std::holds_alternative<std::string>(*value))
    ReportOtherType(key, "text where the game keeps a number; reading it as 0");
  return values_.GetInt(key);
}

std::string SqlitePrefStore::GetString(std::string_view key) const {
  const PrefValue* value = values_.Find(key);
  if (value && std::holds_alternative<std::int32_t>(*value))
    ReportOtherType(key, "a number where the game keeps text; reading it as \"\"");
  return values_.GetString(key);
}

void SqlitePrefStore::ReportOtherType(std::string_view key, const char* what) const {
  const auto found = as_found_.find(key);
  if (found == as_found_.end()) return;
  as_found_.erase(found);
  LogNotice("stored \"" + PrintableName(key) + "\" holds " + what);
}

void SqlitePrefStore::Forget(std::string_view key) {
  if (const auto found = as_found_.find(key); found != as_found_.end()) as_found_.erase(found);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
  Forget(key);
  values_.SetInt(key, value);
  if (!writing_) return;
  BindText(set_int_.get(), 1, key);
  sqlite3_bind_int(set_int_.get(), 2, value);
  Write(set_int_.get());
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  Forget(key);
  values_.SetString(key, value);
  if (!writing_) return;
  BindText(set_text_.get(), 1, key);
  BindText(set_text_.get(), 2, value);
  Write(set_text_.get());
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  Forget(key);
  values_.DeleteKey(key);
  if (!writing_) return;
  BindText(delete_.get(), 1, key);
  Write(delete_.get());
}

void SqlitePrefStore::Write(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  const std::string reason = result == SQLITE_DONE ? std::string() : SqliteError(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // A failed statement is rolled back whole, so the file keeps what it held.
  if (result != SQLITE_DONE) StopWriting(reason);
}

// Later changes stay in memory, which keeps the file as one consistent moment of progress rather
// than a mix of saved and lost writes.
void SqlitePrefStore::StopWriting(const std::string& reason) {
  writing_ = false;
  LogNotice("cannot save progress to " + file_.string() + " (" + reason +
            "); progress from now on will not be kept");
}

}  // namespace platform
