#include "platform/prefs/detail/pref_schema.h"

#include "platform/prefs/sqlite_util.h"

namespace platform {

bool CreatePrefSchema(sqlite3* db, std::string& error) {
  // Constant SQL only: the numbers are ours, and pragmas cannot take bound parameters.
  const std::string sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kPrefsApplicationId) + ";PRAGMA user_version = " + std::to_string(kPrefsSchemaVersion) +
      ";";
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = "cannot set up a new store: " + SqliteError(db);
  return false;
}

}  // namespace platform
