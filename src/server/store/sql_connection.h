#pragma once
// One connection to the score store's database, SQLite or PostgreSQL. Both take the same SQL text
// with numbered parameters ($1, $2...) and give rows as text, so the store's queries are written
// once for both.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drift_server {

enum class SqlDialect { kSqlite, kPostgres };

using SqlParam = std::variant<std::int64_t, std::string_view>;
using SqlRow = std::vector<std::optional<std::string>>;  // nullopt for NULL

class SqlError : public std::runtime_error {
 public:
  enum class Kind {
    kUniqueViolation,  // a row with that key is already there
    kRetry,            // busy, a deadlock, a serialization failure: the same transaction may pass again
    kConnectionLost,   // the connection is no use any more; a new one may work
    kDamaged,          // the database's contents are bad
    kOther,
  };
  SqlError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

enum class TransactionKind {
  kRead,        // one consistent view for several reads
  kWrite,       // takes the write lock first (SQLite), so two writers never deadlock on upgrading
  kLightWrite,  // a write whose loss in a power cut costs nothing (the limits' attempts): committed
                // without waiting for the disk, though never lost when only the program dies
  kExclusive,   // no other connection runs a transaction like it meanwhile: the schema's migrations
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlDialect dialect() const = 0;
  // Runs one statement; throws SqlError.
  virtual std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlParam> params = {}) = 0;
  virtual void Begin(TransactionKind kind) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
};

// The integer in a column written as text; throws SqlError when it is not one.
std::int64_t ColumnInt(const SqlRow& row, std::size_t column);
const std::string& ColumnString(const SqlRow& row, std::size_t column);

}  // namespace drift_server
