#pragma once
// Owning handles and small helpers for the SQLite C interface.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Null when the SQL does not compile against this database; sqlite3_errmsg says why.
SqliteStatement Prepare(sqlite3* db, std::string_view sql);

// Binds text by length, so an empty view binds "" rather than NULL and embedded NULs are kept.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

// A text column by its length (embedded NULs kept); empty for NULL.
std::string_view ColumnText(sqlite3_stmt* statement, int column);

// The database's last error as one line of text.
std::string SqliteError(sqlite3* db);

// Whether an error means the file's contents are bad, as opposed to the file being out of reach.
bool IsDamageError(int result_code);

}  // namespace platform
