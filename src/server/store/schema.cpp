#include "server/store/schema.h"

#include <algorithm>
#include <string>
#include <vector>

namespace drift_server {
namespace {

constexpr const char* kIdColumn = "{id}";

// Each step is a list of statements; {id} stands for the dialect's generated key.
const std::vector<std::vector<std::string>>& Migrations() {
  static const std::vector<std::vector<std::string>> migrations = {
      {
          // Every run the service accepted, held ones too. code_key (the code's SHA-256) tells a
          // code already stored, however long the code is.
          R"sql(CREATE TABLE runs (id {id}, code_key TEXT NOT NULL UNIQUE, code TEXT NOT NULL,
                board TEXT NOT NULL, install TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,
                frames BIGINT NOT NULL, car TEXT NOT NULL, version TEXT NOT NULL,
                held_reason TEXT NOT NULL, summary TEXT NOT NULL, at BIGINT NOT NULL))sql",
          // A board is one day (daily/YYYY-MM-DD) or one seed (solo/SEED); each player's best run on
          // it is its entry. Every index starts with the board, so a board is read as one slice
          // whatever the number of days beside it.
          R"sql(CREATE TABLE board_entries (board TEXT NOT NULL, install TEXT NOT NULL,
                run_id BIGINT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,
                PRIMARY KEY (board, install)))sql",
          "CREATE INDEX board_entries_by_score ON board_entries (board, score DESC, run_id)",
          // How many players stand at each score: a rank is one plus the players above, summed over
          // a few hundred scores rather than counted over a million entries.
          R"sql(CREATE TABLE board_scores (board TEXT NOT NULL, score INTEGER NOT NULL,
                players BIGINT NOT NULL, PRIMARY KEY (board, score)))sql",
          // Recent submissions by install and by address, for the limits a minute.
          "CREATE TABLE attempts (subject TEXT NOT NULL, at BIGINT NOT NULL)",
          "CREATE INDEX attempts_by_subject ON attempts (subject, at)",
          "CREATE INDEX attempts_by_time ON attempts (at)",
      },
  };
  return migrations;
}

std::string ForDialect(std::string statement, SqlDialect dialect) {
  const std::size_t at = statement.find(kIdColumn);
  if (at != std::string::npos) {
    statement.replace(at, std::string_view(kIdColumn).size(),
                      dialect == SqlDialect::kSqlite ? "INTEGER PRIMARY KEY"
                                                     : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
  }
  return statement;
}

std::vector<std::string> TableNames(SqlConnection& connection) {
  const char* sql = connection.dialect() == SqlDialect::kSqlite
                        ? "SELECT name FROM sqlite_master WHERE type = 'table'"
                        : "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()";
  std::vector<std::string> names;
  for (const SqlRow& row : connection.Query(sql)) names.push_back(ColumnString(row, 0));
  return names;
}

int StoredVersion(SqlConnection& connection) {
  const std::vector<std::string> tables = TableNames(connection);
  if (std::find(tables.begin(), tables.end(), "drift_schema") != tables.end()) {
    const std::vector<SqlRow> rows = connection.Query("SELECT version FROM drift_schema");
    if (rows.size() != 1) throw SqlError(SqlError::Kind::kDamaged, "the schema's version is missing");
    return static_cast<int>(ColumnInt(rows[0], 0));
  }
  if (!tables.empty()) {
    throw SqlError(SqlError::Kind::kOther, "it is not a score store: it holds other tables (" + tables[0] +
                                               "...); give drift-server a database of its own");
  }
  connection.Query("CREATE TABLE drift_schema (version INTEGER NOT NULL)");
  connection.Query("INSERT INTO drift_schema (version) VALUES (0)");
  return 0;
}

}  // namespace

int LatestSchemaVersion() {
  return static_cast<int>(Migrations().size());
}

void MigrateSchema(SqlConnection& connection) {
  connection.Begin(TransactionKind::kExclusive);
  try {
    const int version = StoredVersion(connection);
    if (version > LatestSchemaVersion()) {
      throw SqlError(SqlError::Kind::kOther, "it was written by a newer drift-server (schema " +
                                                 std::to_string(version) + "; this one knows up to " +
                                                 std::to_string(LatestSchemaVersion()) + ")");
    }
    for (int step = version; step < LatestSchemaVersion(); ++step) {
      for (const std::string& statement : Migrations()[step]) {
        connection.Query(ForDialect(statement, connection.dialect()));
      }
    }
    connection.Query("UPDATE drift_schema SET version = $1", {std::int64_t{LatestSchemaVersion()}});
    connection.Commit();
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

}  // namespace drift_server
