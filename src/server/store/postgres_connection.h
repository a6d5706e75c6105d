#pragma once
// A connection to the score store in PostgreSQL, through libpq. Statements are prepared once per
// connection; text goes as bytes with its length, so nothing in it is ever read as SQL.
#include <libpq-fe.h>

#include <map>
#include <memory>
#include <string>

#include "server/store/sql_connection.h"

namespace drift_server {

class PostgresConnection : public SqlConnection {
 public:
  // Connects with a libpq connection string or URL; throws SqlError (never naming the URL, which may
  // hold a password) when it cannot.
  explicit PostgresConnection(const std::string& url);

  SqlDialect dialect() const override { return SqlDialect::kPostgres; }
  std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlParam> params) override;
  void Begin(TransactionKind kind) override;
  void Commit() override;
  void Rollback() noexcept override;

 private:
  struct Finisher {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  struct Clearer {
    void operator()(PGresult* result) const { PQclear(result); }
  };
  using Result = std::unique_ptr<PGresult, Clearer>;

  const std::string& StatementName(std::string_view sql, int param_count);
  Result Checked(PGresult* result) const;
  void Run(const char* sql);

  std::unique_ptr<PGconn, Finisher> connection_;
  std::map<std::string, std::string, std::less<>> statements_;  // SQL text -> prepared name
};

}  // namespace drift_server
