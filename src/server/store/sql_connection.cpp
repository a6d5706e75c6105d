/*
 * Reads single columns out of a row's text, turning a NULL, a column past the row's end or a
 * malformed number into a kDamaged SqlError.
 */
#include "server/store/sql_connection.h"

#include <charconv>

namespace drift_server {

std::int64_t ColumnInt(const SqlRow& row, std::size_t column) {
  const std::string& text = ColumnString(row, column);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" stops at the x.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw SqlError(SqlError::Kind::kDamaged, "a number column holds \"" + text + "\"");
  }
  return value;
}

const std::string& ColumnString(const SqlRow& row, std::size_t column) {
  if (column >= row.size() || !row[column]) {
    throw SqlError(SqlError::Kind::kDamaged, "a column the store always fills is empty");
  }
  return *row[column];
}

}  // namespace drift_server
