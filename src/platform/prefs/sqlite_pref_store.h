#pragma once
// The player's progress in a SQLite file. Values are read once at opening and served from memory;
// every change is written at once as its own committed statement. When a write fails (disk full,
// file gone read-only), one notice says so and the session goes on from memory, leaving what the
// file already holds untouched. Values of a hand-edited file that the game would not have written
// (out of range, not whole, of the other type than the one read) are read as the nearest usable
// value, each with a notice.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_util.h"

namespace platform {

class SqlitePrefStore : public PrefStore {
 public:
  // `db` must hold a checked store of ours; null (with `error` set) when it cannot be used.
  static std::unique_ptr<SqlitePrefStore> Open(SqliteDb db, std::filesystem::path file, std::string& error);

  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

 private:
  SqlitePrefStore(SqliteDb db, std::filesystem::path file);

  bool Configure(std::string& error);
  bool LoadValues(std::string& error);
  void Write(sqlite3_stmt* statement);
  void StopWriting(const std::string& reason);
  // Tells, once, that a value found in the file is of the other type than the one read.
  void ReportOtherType(std::string_view key, const char* what) const;
  void Forget(std::string_view key);

  SqliteDb db_;  // declared first so the statements are finalised before it closes
  std::filesystem::path file_;
  SqliteStatement set_int_;
  SqliteStatement set_text_;
  SqliteStatement delete_;
  MemoryPrefStore values_;
  // Keys still holding a number or text as found in the file: a hand-edited value of the other
  // type than the game reads is told about at its first read.
  mutable std::set<std::string, std::less<>> as_found_;
  bool writing_ = true;
};

}  // namespace platform
