#pragma once
// Looking at and editing a progress file from outside the game, as a player with a database tool
// (or another program) would.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

// Runs constant SQL on the file; throws with SQLite's message when it fails.
void RunSql(const std::filesystem::path& file, const std::string& sql);

// Puts one row of the game's table as a hand-edited file may hold it.
void PutNumber(const std::filesystem::path& file, const std::string& key, sqlite3_int64 number);
void PutReal(const std::filesystem::path& file, const std::string& key, double number);
void PutText(const std::filesystem::path& file, const std::string& key, const std::string& bytes);
void PutBlob(const std::filesystem::path& file, const std::string& key, const std::string& bytes);

// Every row as "int:N", "text:..." (or "other"), by key.
std::map<std::string, std::string> ReadRows(const std::filesystem::path& file);

// "ok", or what SQLite's full integrity check found.
std::string IntegrityCheck(const std::filesystem::path& file);

}  // namespace test_support
