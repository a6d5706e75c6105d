#pragma once
// The store `--db` names: a postgresql:// (or postgres://) URL, else a SQLite file.
#include <memory>
#include <string>

#include "server/store/run_store.h"

namespace drift_server {

bool IsPostgresUrl(const std::string& db);
// One connection to that database; throws SqlError.
std::unique_ptr<SqlConnection> Connect(const std::string& db);
// Throws SqlError with a message fit to show (never the URL itself, which may hold a password).
std::unique_ptr<RunStore> OpenStore(const std::string& db);

}  // namespace drift_server
