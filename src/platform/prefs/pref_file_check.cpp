/*
 * Sorts a preferences file into a state, with a reason in words where there is one to give. The
 * header check reads the file directly, without SQLite; the contents check then questions an open
 * database, from general integrity down to the one table the game needs. Each step returns at the
 * first verdict, so later steps may rely on what earlier ones established. A separate check looks
 * at the paths SQLite uses for its side files.
 */
#include "platform/prefs/detail/pref_file_check.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/prefs/detail/pref_schema.h"
#include "platform/prefs/sqlite_util.h"
#include "platform/resources/resource_name.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The explicit length keeps the trailing NUL in the view; built from the literal alone it would
// stop at 15 characters and never equal the 16 bytes read.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::uintmax_t kSmallestDatabase = 512;  // one page of the smallest page size

PrefFileCheck Damaged(std::string reason) {
  return {PrefFileState::kDamaged, std::move(reason)};
}

PrefFileCheck Failure(sqlite3* db, int result_code) {
  if (IsDamageError(result_code)) return Damaged(SqliteError(db));
  return {PrefFileState::kUnreadable, SqliteError(db)};
}

}  // namespace

std::optional<PrefFileCheck> CheckPrefHeader(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return PrefFileCheck{PrefFileState::kUnreadable, error.message()};
  // SQLite takes an empty file for an empty database, so it passes here and CheckPrefContents
  // finds it blank.
  if (size == 0) return std::nullopt;
  if (size < kSmallestDatabase) return Damaged("it is too short to be a database");
  std::string head(kSqliteMagic.size(), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
    return PrefFileCheck{PrefFileState::kUnreadable, "it cannot be read"};
  }
  if (head != kSqliteMagic) return Damaged("it is not a SQLite database");
  return std::nullopt;
}

namespace {

struct Scalar {
  std::string text;
  std::int64_t number = 0;
};

// Runs constant SQL that answers with one value; on failure, `failure` says what went wrong.
std::optional<Scalar> QueryScalar(sqlite3* db, std::string_view sql, PrefFileCheck& failure) {
  SqliteStatement statement = Prepare(db, sql);
  // Without a statement there is nothing to step, so the code comes from the failed prepare.
  const int result = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db);
  if (result != SQLITE_ROW) {
    failure =
        result == SQLITE_DONE ? Damaged("it gave no answer to " + std::string(sql)) : Failure(db, result);
    return std::nullopt;
  }
  // The text is copied because the column's memory goes with the statement on return.
  return Scalar{std::string(ColumnText(statement.get(), 0)), sqlite3_column_int64(statement.get(), 0)};
}

}  // namespace

std::string CompanionProblem(const fs::path& file) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    std::error_code ignored;
    // Links are not followed, so even a dangling one is reported; a path whose status cannot be
    // had counts as absent.
    const fs::file_status status = fs::symlink_status(companion, ignored);
    if (!fs::exists(status) || fs::is_regular_file(status)) continue;
    return PrintableName(companion.string()) + " beside it is " +
           (fs::is_directory(status) ? "a folder" : "not a file");
  }
  return {};
}

PrefFileCheck CheckPrefFile(const fs::path& file, sqlite3* db) {
  if (auto bad_header = CheckPrefHeader(file)) return *bad_header;
  return CheckPrefContents(db);
}

PrefFileCheck CheckPrefContents(sqlite3* db) {
  PrefFileCheck failure;
  const auto integrity = QueryScalar(db, "PRAGMA quick_check", failure);
  if (!integrity) return failure;
  if (integrity->text != "ok") return Damaged("its integrity check failed: " + integrity->text);

  const auto application = QueryScalar(db, "PRAGMA application_id", failure);
  const auto version = QueryScalar(db, "PRAGMA user_version", failure);
  const auto objects = QueryScalar(db, "SELECT count(*) FROM sqlite_master", failure);
  if (!application || !version || !objects) return failure;

  // All three must be zero: with no ids but one table, the count is 1 and the next check rejects
  // the file as foreign.
  if (application->number == 0 && version->number == 0 && objects->number == 0) {
    return {PrefFileState::kBlank, {}};
  }
  if (application->number != kPrefsApplicationId) return Damaged("it holds another program's data");
  if (version->number > kPrefsSchemaVersion) {
    return {PrefFileState::kNewer, "it was written by a newer version of the game"};
  }
  // Compiling the query is enough to prove that the table and its three columns exist; no row is
  // read.
  if (version->number < 1 || !Prepare(db, "SELECT key, int_value, text_value FROM prefs")) {
    return Damaged("its table of settings is missing or incomplete");
  }
  return {PrefFileState::kOurs, {}};
}

}  // namespace platform
