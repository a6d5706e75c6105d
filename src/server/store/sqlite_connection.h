#pragma once
// A connection to the score store in one SQLite file: write-ahead log, each commit on disk before it
// returns (synchronous=FULL) but for light writes, writers of other programs waited for rather than
// failed at once.
#include <map>
#include <string>

#include "platform/prefs/sqlite_util.h"
#include "server/store/sql_connection.h"

namespace drift_server {

class SqliteConnection : public SqlConnection {
 public:
  // Opens (creating) the file; throws SqlError naming the file when it cannot, or when it is not a
  // SQLite database.
  explicit SqliteConnection(const std::string& path);

  SqlDialect dialect() const override { return SqlDialect::kSqlite; }
  std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlParam> params) override;
  void Begin(TransactionKind kind) override;
  void Commit() override;
  void Rollback() noexcept override;

 private:
  sqlite3_stmt* Prepared(std::string_view sql);
  void Run(const char* sql);
  [[noreturn]] void Fail(int result_code) const;

  std::string path_;
  platform::SqliteDb db_;
  // Statements compiled once per connection, by their text.
  std::map<std::string, platform::SqliteStatement, std::less<>> statements_;
};

}  // namespace drift_server
