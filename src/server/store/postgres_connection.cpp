/*
 * Carries SQL to PostgreSQL through libpq and turns every failure into a SqlError whose kind tells
 * the caller what to do next, such as run the transaction again or drop the connection. Query
 * prepares a statement the first time it sees its text and then runs it by name; transaction
 * commands go as plain text through Run. Both pass their results to Checked, which owns and judges
 * them. One thread at a time may use a connection.
 */
#include "server/store/postgres_connection.h"

#include <string_view>

namespace drift_server {
namespace {

// Any number will do, as long as nothing else on the database takes the same advisory lock.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7340211)";
constexpr const char* kConnectSeconds = "10";
// No statement, and no wait for another transaction's lock, runs longer than this.
constexpr const char* kSessionOptions = "-c statement_timeout=10000 -c lock_timeout=10000";

// Sorts SQLSTATE codes by what the caller can do about them. Deadlocks, serialization failures and
// lock timeouts are worth another try; a statement stopped by its own timeout falls to kOther and
// is not run again.
SqlError::Kind KindOf(std::string_view state) {
  if (state == "23505") return SqlError::Kind::kUniqueViolation;
  if (state == "40001" || state == "40P01" || state == "55P03") return SqlError::Kind::kRetry;
  if (state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03") {
    return SqlError::Kind::kConnectionLost;
  }
  if (state == "XX001" || state == "XX002") return SqlError::Kind::kDamaged;
  return SqlError::Kind::kOther;
}

std::string FirstLine(const char* text) {
  std::string line = text ? text : "";
  line = line.substr(0, line.find('\n'));
  return line.empty() ? "no reason given" : line;
}

// Without a processor of its own, libpq prints the server's notices to stderr.
void IgnoreNotice(void*, const char*) {}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
  // Waits bounded unless the URL says otherwise: its own settings come after, so they win.
  const char* keywords[] = {"connect_timeout", "options", "dbname", nullptr};
  const char* values[] = {kConnectSeconds, kSessionOptions, url.c_str(), nullptr};
  // The final 1 makes libpq expand the dbname value as a full connection string or URL instead of
  // taking it for a plain database name.
  connection_.reset(PQconnectdbParams(keywords, values, 1));
  if (!connection_) throw SqlError(SqlError::Kind::kConnectionLost, "postgresql: out of memory");
  // A failed connection still comes back as an object that holds the reason and must be finished;
  // connection_ already owns it, so the throw frees it.
  if (PQstatus(connection_.get()) != CONNECTION_OK) {
    throw SqlError(SqlError::Kind::kConnectionLost,
                   "postgresql: cannot connect: " + FirstLine(PQerrorMessage(connection_.get())));
  }
  PQsetNoticeProcessor(connection_.get(), IgnoreNotice, nullptr);
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, std::initializer_list<SqlParam> params) {
  const std::string& name = StatementName(sql, static_cast<int>(params.size()));
  std::vector<std::string> numbers;
  // Needed for correctness, not speed: `values` keeps pointers into these strings, and short
  // strings hold their characters inside themselves, so a reallocation would leave the pointers
  // dangling.
  numbers.reserve(params.size());
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const SqlParam& param : params) {
    if (std::holds_alternative<std::int64_t>(param)) {
      const std::string& number = numbers.emplace_back(std::to_string(std::get<std::int64_t>(param)));
      values.push_back(number.c_str());
      // libpq ignores the length of a text parameter and reads up to the terminating zero.
      lengths.push_back(0);
      formats.push_back(0);  // text, as PostgreSQL reads a number
    } else {
      const std::string_view text = std::get<std::string_view>(param);
      values.push_back(text.data());
      lengths.push_back(static_cast<int>(text.size()));
      // Binary format needs no terminating zero, which a string_view may lack. The server reads
      // the bytes as the parameter's own type, so a string must go only where the SQL expects text
      // or bytes.
      formats.push_back(1);  // the bytes as they are
    }
  }
  const Result result =
      Checked(PQexecPrepared(connection_.get(), name.c_str(), static_cast<int>(values.size()), values.data(),
                             lengths.data(), formats.data(), 0));
  std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
  const int columns = PQnfields(result.get());
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < columns; ++c) {
      // libpq gives an empty string for NULL, so only this test tells the two apart; NULL becomes
      // a default-made column.
      if (PQgetisnull(result.get(), r, c)) {
        rows[r].emplace_back();
      } else {
        rows[r].emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                         static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
    }
  }
  return rows;
}

void PostgresConnection::Begin(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::kRead:
      // One snapshot serves the whole transaction, so several queries in it see the same state
      // even while others commit.
      return Run("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    case TransactionKind::kWrite:
      return Run("BEGIN");
    case TransactionKind::kLightWrite:
      Run("BEGIN");
      // Commits without waiting for the disk, for this transaction only. A server crash may lose
      // the last such commits but leaves the data consistent.
      return Run("SET LOCAL synchronous_commit = off");
    case TransactionKind::kExclusive:
      Run("BEGIN");
      // Waits for whoever else holds the lock; it is let go when the transaction ends, whichever
      // way.
      return Run(kMigrationLock);
  }
}

void PostgresConnection::Commit() {
  Run("COMMIT");
}

void PostgresConnection::Rollback() noexcept {
  // Called while an error is being handled, so its own failure is ignored. When BEGIN itself
  // failed there is nothing to undo, and PQclear accepts the null a dead connection may give.
  if (PQtransactionStatus(connection_.get()) != PQTRANS_IDLE) PQclear(PQexec(connection_.get(), "ROLLBACK"));
}

const std::string& PostgresConnection::StatementName(std::string_view sql, int param_count) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  // Numbered by the count so far: "s0", "s1" and on. Entries are never removed, so a name is not
  // used twice on a connection.
  const std::string name = "s" + std::to_string(statements_.size());
  // Recorded only after the server accepted it. Prepared statements outlive a rollback, so the map
  // stays true when the transaction around it fails.
  Checked(PQprepare(connection_.get(), name.c_str(), std::string(sql).c_str(), param_count, nullptr));
  return statements_.emplace(std::string(sql), name).first->second;
}

PostgresConnection::Result PostgresConnection::Checked(PGresult* raw) const {
  // Takes ownership first, so the result is freed on the throwing path too.
  Result result(raw);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  // The connection is asked first, because a link that dropped may leave no SQLSTATE to sort by.
  const SqlError::Kind kind = PQstatus(connection_.get()) != CONNECTION_OK ? SqlError::Kind::kConnectionLost
                                                                           : KindOf(state ? state : "");
  throw SqlError(kind, "postgresql: " + FirstLine(result ? PQresultErrorMessage(result.get())
                                                         : PQerrorMessage(connection_.get())));
}

void PostgresConnection::Run(const char* sql) {
  Checked(PQexec(connection_.get(), sql));
}

}  // namespace drift_server
