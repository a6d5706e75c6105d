#pragma once
// The player's progress in a SQLite file. Values are read once at opening and served from memory;
// every change is written at once as its own committed statement. When a write fails (disk full,
// file gone read-only), one notice says so and the session goes on from memory, leaving what the
// file already holds untouched.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_util.h"

namespace platform {

class SqlitePrefStore : public PrefStore {
 public:
  // `db` must hold a checked store of ours; null (with `error` set) when it cannot be used.
  static std::unique_ptr<SqlitePrefStore> Open(SqliteDb db, std::filesystem::path file, std::string& error);

  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  int GetInt(std::string_view key) const override { return values_.GetInt(key); }
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

 private:
  SqlitePrefStore(SqliteDb db, std::filesystem::path file);

  bool Configure(std::string& error);
  bool LoadValues(std::string& error);
  void Write(sqlite3_stmt* statement);
  void StopWriting(const std::string& reason);

  SqliteDb db_;  // declared first so the statements are finalised before it closes
  std::filesystem::path file_;
  SqliteStatement set_int_;
  SqliteStatement set_text_;
  SqliteStatement delete_;
  MemoryPrefStore values_;
  bool writing_ = true;
};

}  // namespace platform
