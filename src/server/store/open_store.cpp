/*
 * Picks the database from the prefix of its name and builds the store on a pool that can open more
 * connections of the same kind.
 */
#include "server/store/open_store.h"

#include "server/store/postgres_connection.h"
#include "server/store/sqlite_connection.h"

namespace drift_server {

bool IsPostgresUrl(const std::string& db) {
  return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::unique_ptr<SqlConnection> Connect(const std::string& db) {
  if (IsPostgresUrl(db)) return std::make_unique<PostgresConnection>(db);
  return std::make_unique<SqliteConnection>(db);
}

std::unique_ptr<RunStore> OpenStore(const std::string& db) {
  // Captures a copy of the name: the pool calls this long after the caller's string may be gone.
  ConnectionPool::Factory factory = [db] { return Connect(db); };
  // Connecting once here makes a database that cannot be reached fail at the start, not at the
  // first request.
  std::unique_ptr<SqlConnection> first = factory();
  return std::make_unique<RunStore>(std::make_unique<ConnectionPool>(std::move(factory), std::move(first)));
}

}  // namespace drift_server
