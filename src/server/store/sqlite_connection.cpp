#include "server/store/sqlite_connection.h"

#include <string>

namespace drift_server {
namespace {

constexpr int kBusyTimeoutMs = 10000;

SqlError::Kind KindOf(int result_code) {
  if (result_code == SQLITE_CONSTRAINT_UNIQUE || result_code == SQLITE_CONSTRAINT_PRIMARYKEY) {
    return SqlError::Kind::kUniqueViolation;
  }
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // SQLITE_BUSY, and so a retry.
  const int primary = result_code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return SqlError::Kind::kRetry;
  if (platform::IsDamageError(result_code)) return SqlError::Kind::kDamaged;
  return SqlError::Kind::kOther;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the check, so a failed open still has its message for Fail and its handle is
  // released.
  db_.reset(db);
  if (opened != SQLITE_OK) Fail(opened);
  // KindOf can tell a unique violation from other constraint failures only by the extended codes.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The first read of the file: a file that is no database fails here, before anything is written.
  Run("PRAGMA journal_mode=WAL");
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, std::initializer_list<SqlParam> params) {
  sqlite3_stmt* statement = Prepared(sql);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  int number = 0;
  for (const SqlParam& param : params) {
    const std::string name = "$" + std::to_string(++number);
    // SQLite takes $1 as a name and numbers parameters by first appearance: in "a = $2 AND b =
    // $1", $2 has index 1.
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) continue;  // the statement does not use this one
    const int bound = std::holds_alternative<std::int64_t>(param)
                          ? sqlite3_bind_int64(statement, index, std::get<std::int64_t>(param))
                          : platform::BindText(statement, index, std::get<std::string_view>(param));
    if (bound != SQLITE_OK) Fail(bound);
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) {
      // Ends the failed run so the cached statement holds no locks; the reset keeps the step's
      // error for Fail to report.
      sqlite3_reset(statement);
      Fail(stepped);
    }
    SqlRow& row = rows.emplace_back();
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
      if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        row.emplace_back();
      } else {
        row.emplace_back(std::string(platform::ColumnText(statement, column)));
      }
    }
  }
  sqlite3_reset(statement);
  return rows;
}

void SqliteConnection::Begin(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::kRead:
      return Run("BEGIN DEFERRED");
    case TransactionKind::kWrite:
      // The setting outlasts the transaction and cannot change inside one, so each kind of write
      // sets its own before BEGIN; otherwise a write after a light one would commit at NORMAL.
      Run("PRAGMA synchronous=FULL");
      return Run("BEGIN IMMEDIATE");
    case TransactionKind::kLightWrite:
      // In write-ahead mode NORMAL waits for the disk only at checkpoints.
      Run("PRAGMA synchronous=NORMAL");
      return Run("BEGIN IMMEDIATE");
    case TransactionKind::kExclusive:
      Run("PRAGMA synchronous=FULL");
      return Run("BEGIN EXCLUSIVE");
  }
}

void SqliteConnection::Commit() {
  Run("COMMIT");
}

void SqliteConnection::Rollback() noexcept {
  // SQLite may already have rolled back by itself after some errors, or BEGIN may have failed;
  // autocommit is then on and there is nothing to undo.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second.get();
  platform::SqliteStatement statement = platform::Prepare(db_.get(), sql);
  if (!statement) Fail(sqlite3_extended_errcode(db_.get()));
  // Map nodes stay put and none is erased, so the pointer stays good for the connection's life.
  return statements_.emplace(std::string(sql), std::move(statement)).first->second.get();
}

void SqliteConnection::Run(const char* sql) {
  const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) Fail(sqlite3_extended_errcode(db_.get()));
}

void SqliteConnection::Fail(int result_code) const {
  throw SqlError(KindOf(result_code), path_ + ": " + platform::SqliteError(db_.get()));
}

}  // namespace drift_server
