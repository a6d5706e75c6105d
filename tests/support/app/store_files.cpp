/*
 * Edits and reads a SQLite store directly, so a test can plant values in it and see what it holds.
 * Each public function opens its own connection and closes it on return, keeping nothing between
 * calls. The four writers share one insert and differ only in the column and type they bind.
 * Failures in opening, preparing or writing are thrown as runtime errors.
 */
#include "support/app/store_files.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace test_support {
namespace {

namespace fs = std::filesystem;

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Db Open(const fs::path& file) {
  sqlite3* db = nullptr;
  const int result = sqlite3_open(file.c_str(), &db);
  // Owned before the result is checked, since SQLite usually hands back a handle even when opening
  // fails, and that handle must be closed too.
  Db owned(db, &sqlite3_close);
  if (result != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  return owned;
}

Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  return Statement(statement, &sqlite3_finalize);
}

// Binds the key to ?1 and lets `bind` fill the number (?2) and text (?3) columns.
void PutRow(const fs::path& file, const std::string& key, const std::function<void(sqlite3_stmt*)>& bind) {
  const Db db = Open(file);
  // Declared after db so that it is finalized first: sqlite3_close refuses to close a connection
  // that still has statements. A parameter that `bind` leaves alone is stored as NULL, so
  // replacing a row also clears its other value column.
  const Statement put =
      Prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)");
  sqlite3_bind_text(put.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bind(put.get());
  if (sqlite3_step(put.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.get()));
}

}  // namespace

void RunSql(const fs::path& file, const std::string& sql) {
  const Db db = Open(file);
  char* message = nullptr;
  if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
  // SQLite allocated the message, so it is copied before being freed and the copy goes into the
  // exception.
  const std::string error = message ? message : "failed";
  sqlite3_free(message);
  throw std::runtime_error(sql + ": " + error);
}

void PutNumber(const fs::path& file, const std::string& key, sqlite3_int64 number) {
  PutRow(file, key, [number](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, number); });
}

void PutReal(const fs::path& file, const std::string& key, double number) {
  // Binds a floating-point value to the column PutNumber fills with integers, which lets a test
  // store a number of the wrong kind.
  PutRow(file, key, [number](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, number); });
}

void PutText(const fs::path& file, const std::string& key, const std::string& bytes) {
  PutRow(file, key, [&bytes](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  });
}

void PutBlob(const fs::path& file, const std::string& key, const std::string& bytes) {
  PutRow(file, key, [&bytes](sqlite3_stmt* s) {
    // The same column and bytes as PutText, but with blob type, so ReadRows reports the row as
    // "other" rather than as text.
    sqlite3_bind_blob(s, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  });
}

std::map<std::string, std::string> ReadRows(const fs::path& file) {
  const Db db = Open(file);
  const Statement rows = Prepare(db.get(), "SELECT key, int_value, text_value FROM prefs");
  std::map<std::string, std::string> found;
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    std::string& value = found[key ? key : ""];
    // The integer column is tried first and wins if both are filled: 7 reads back as "int:7". A
    // real number, a blob or two NULLs end up as "other".
    if (sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER) {
      value = "int:" + std::to_string(sqlite3_column_int64(rows.get(), 1));
    } else if (sqlite3_column_type(rows.get(), 2) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
      // The length is asked for after the text is fetched and passed on explicitly, so zero bytes
      // inside the text are kept.
      value = "text:" + std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 2)));
    } else {
      value = "other";
    }
  }
  return found;
}

std::string IntegrityCheck(const fs::path& file) {
  const Db db = Open(file);
  const Statement check = Prepare(db.get(), "PRAGMA integrity_check");
  std::string report;
  // A sound database answers with the single row "ok"; otherwise there may be a row for each
  // problem, joined here with semicolons.
  while (sqlite3_step(check.get()) == SQLITE_ROW) {
    if (!report.empty()) report += "; ";
    report += reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  }
  return report.empty() ? "no answer" : report;
}

}  // namespace test_support
