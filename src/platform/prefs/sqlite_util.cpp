/*
 * Wraps the SQLite C calls for compiling statements, passing text by length and telling errors
 * apart.
 */
#include "platform/prefs/sqlite_util.h"

namespace platform {

SqliteStatement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return SqliteStatement(statement);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  static constexpr char kEmpty[] = "";
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so the caller's text must
  // outlive the binding's use.
  return sqlite3_bind_text64(statement, index, text.empty() ? kEmpty : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  // The view points into SQLite's own memory and dies at the statement's next step, reset or
  // finalisation.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::string SqliteError(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool IsDamageError(int result_code) {
  const int primary = result_code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace platform
