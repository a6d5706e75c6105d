#pragma once
// The score store's tables, made and brought up to date by numbered migrations, the same on
// SQLite and PostgreSQL but for the type of a generated id.
#include "server/store/sql_connection.h"

namespace drift_server {

// The schema version this program writes.
int LatestSchemaVersion();

// Brings the database up to the latest version in one exclusive transaction. Throws SqlError
// (kind kOther) for a database holding tables of something else, or written by a newer program,
// and changes nothing in either.
void MigrateSchema(SqlConnection& connection);

}  // namespace drift_server
