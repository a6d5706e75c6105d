#pragma once
// The layout of the progress file: one table of keys, each holding an int or a text value.
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace platform {

// Stored in SQLite's own header so another program's database is never taken for ours.
inline constexpr std::int32_t kPrefsApplicationId = 0x44524654;  // "DRFT"
inline constexpr std::int64_t kPrefsSchemaVersion = 1;

// Lays out the table in a database that holds nothing yet, inside the caller's transaction (the
// one that found it blank, so that no other copy of the game lays it out at the same time).
bool CreatePrefSchema(sqlite3* db, std::string& error);

}  // namespace platform
