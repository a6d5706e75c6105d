#pragma once
// Connections to one database, each used by one thread at a time. A thread borrows one for a
// transaction and gives it back; one that broke is dropped and the next borrower gets a new one.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/sql_connection.h"

namespace drift_server {

class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.GiveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }
    // The connection is dropped rather than given back.
    void Discard() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // `first` is kept for the first borrower; it shows the database answers before the pool is used.
  ConnectionPool(Factory factory, std::unique_ptr<SqlConnection> first);

  Lease Borrow();
  SqlDialect dialect() const { return dialect_; }

 private:
  void GiveBack(std::unique_ptr<SqlConnection> connection);

  Factory factory_;
  SqlDialect dialect_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace drift_server
