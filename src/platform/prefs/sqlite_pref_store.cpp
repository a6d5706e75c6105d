#include "platform/prefs/detail/sqlite_pref_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "platform/core/log.h"
#include "platform/prefs/detail/progress_storage.h"
#include "platform/resources/resource_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

constexpr int kMostValueNotices = 3;  // a file full of odd values is told about in a few lines

// A change made during play may wait this long for another copy's write; then it waits in memory.
constexpr int kFrameWaitMs = 3;
// Opening has no frame to keep either: copies of the game starting together wait for each other.
constexpr int kOpeningWaitMs = 2000;
constexpr int kJournalRetryMs = 5;
// Closing has no frame to keep, so it waits longer for the last save.
constexpr int kClosingWaitMs = 10000;
// Another copy of the game holds the file for moments; a lock held this long is worth a notice.
constexpr std::chrono::seconds kQuietLockTime{2};
// The log is folded into the file every 64 pages (a quarter of a megabyte) and cut back to that
// size after: left to SQLite's 1,000 pages it needed 4 MB, more than a nearly full disk has.
constexpr const char* kSmallLog = "PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 262144";

std::int32_t Clamped(sqlite3_int64 number) {
  return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(number, kIntMin, kIntMax));
}

std::int32_t Clamped(double number) {
  return static_cast<std::int32_t>(std::clamp(number, double{kIntMin}, double{kIntMax}));
}

// A value as the game reads it, and what a hand-edited file held instead, if anything ("" when the
// game could have written it).
struct StoredValue {
  PrefValue value;
  std::string oddity;
};

// A hand-edited file may hold any SQLite value. Numbers beyond int32 are clamped, not wrapped; what
// is neither a number nor text still keeps its key present, because some settings are only ever
// tested for presence. Columns 0 and 1 are the int and the text.
StoredValue ReadValue(sqlite3_stmt* row) {
  std::int32_t number = 0;
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
      number = Clamped(stored);
      if (number == stored) return {number, {}};
      break;
    }
    case SQLITE_FLOAT: {
      const double stored = sqlite3_column_double(row, 0);
      number = Clamped(stored);
      if (number == stored) return {number, {}};
      break;
    }
    default:
      if (sqlite3_column_type(row, 1) == SQLITE_TEXT) return {std::string(ColumnText(row, 1)), {}};
      return {std::monostate{}, "holds neither a number nor text; only its presence counts"};
  }
  return {number, "is " + std::string(ColumnText(row, 0)) + ", which the game cannot count; reading it as " +
                      std::to_string(number)};
}

bool IsLockedOut(int result_code) {
  const int primary = result_code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The disk full (ENOSPC), or a file at the most it may hold (EFBIG, a quota or a file size limit).
bool IsFull(int result_code) {
  return (result_code & 0xff) == SQLITE_FULL || result_code == SQLITE_IOERR_WRITE;
}

// Runs one statement with its bindings and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(SqliteDb db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(SqliteDb db, fs::path file, PrefJournal journal,
                                                       std::string& error) {
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(std::move(db), std::move(file)));
  store->read_only_ = sqlite3_db_readonly(store->db_.get(), "main") == 1;
  if (!store->Configure(journal, error) || !store->LoadValues(error)) return nullptr;
  sqlite3_busy_timeout(store->db_.get(), kFrameWaitMs);
  // What was kept elsewhere and is not in the file yet (the browser's changes since its last whole
  // copy) is taken in before anything is shown; then the file holds all that was kept.
  if (!store->read_only_ && store->TakeIn(ChangesKeptElsewhere())) ProgressFileSettled(store->file_);
  return store;
}

SqlitePrefStore::~SqlitePrefStore() {
  if (waiting_.empty() || read_only_) return;
  sqlite3_busy_timeout(db_.get(), kClosingWaitMs);
  if (SaveWaiting()) return;
  LogNotice(std::to_string(waiting_.size()) + " changes of progress could not be saved to " +
            PrintableName(file_.string()) + " (" + failure_ + ") and are lost");
}

bool SqlitePrefStore::Configure(PrefJournal journal, std::string& error) {
  if (!read_only_) {
    // With a write-ahead log, each committed write survives the game being killed, and a power cut
    // can lose at most the last moments but never damage the file, without waiting for the disk on
    // every gem. Without one (a file system that cannot share memory), every commit waits for the
    // disk.
    const SqliteStatement mode =
        Prepare(db_.get(), journal == PrefJournal::kWriteAheadLog ? "PRAGMA journal_mode = WAL"
                                                                  : "PRAGMA journal_mode = DELETE");
    // Changing the journal needs the file alone, and SQLite does not wait for that by itself:
    // copies of the game starting together take turns.
    int result = mode ? sqlite3_step(mode.get()) : SQLITE_ERROR;
    for (int waited = 0; IsLockedOut(result) && waited < kOpeningWaitMs; waited += kJournalRetryMs) {
      sqlite3_reset(mode.get());
      sqlite3_sleep(kJournalRetryMs);
      result = sqlite3_step(mode.get());
    }
    if (result != SQLITE_ROW) {
      error = "cannot set up its journal: " + SqliteError(db_.get());
      return false;
    }
    wal_ = ColumnText(mode.get(), 0) == "wal";
    sqlite3_exec(db_.get(), wal_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL", nullptr,
                 nullptr, nullptr);
    if (wal_) sqlite3_exec(db_.get(), kSmallLog, nullptr, nullptr, nullptr);
    // The file passed its checks, so closing may now fold the log back into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }

  read_ = Prepare(db_.get(), "SELECT int_value, text_value FROM prefs WHERE key = ?1");
  set_int_ =
      Prepare(db_.get(), "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL)");
  set_text_ =
      Prepare(db_.get(), "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2)");
  delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
  if (read_ && set_int_ && set_text_ && delete_) return true;
  error = "cannot prepare its statements: " + SqliteError(db_.get());
  return false;
}

bool SqlitePrefStore::LoadValues(std::string& error) {
  const SqliteStatement rows = Prepare(db_.get(), "SELECT int_value, text_value, key FROM prefs");
  int result = rows ? sqlite3_step(rows.get()) : sqlite3_errcode(db_.get());
  int odd_values = 0;
  for (; result == SQLITE_ROW; result = sqlite3_step(rows.get())) {
    const std::string key(ColumnText(rows.get(), 2));
    const StoredValue stored = ReadValue(rows.get());
    if (stored.oddity.empty())
      as_found_.insert(key);
    else if (++odd_values <= kMostValueNotices)
      LogNotice("stored \"" + PrintableName(key) + "\" " + stored.oddity);
    values_.SetValue(key, &stored.value);
  }
  if (odd_values > kMostValueNotices) {
    LogNotice(std::to_string(odd_values - kMostValueNotices) + " more values in " +
              PrintableName(file_.string()) +
              " are not what the game writes; each is read as the nearest value the game can use");
  }
  if (result == SQLITE_DONE) return true;
  error = "cannot read it: " + SqliteError(db_.get());
  return false;
}

std::optional<std::optional<PrefValue>> SqlitePrefStore::ReadRow(std::string_view key) const {
  BindText(read_.get(), 1, key);
  int result = sqlite3_step(read_.get());
  std::optional<std::optional<PrefValue>> row;
  if (result == SQLITE_ROW) {
    row.emplace(ReadValue(read_.get()).value);
    result = sqlite3_step(read_.get());
  } else if (result == SQLITE_DONE) {
    row.emplace(std::nullopt);
  }
  sqlite3_reset(read_.get());
  sqlite3_clear_bindings(read_.get());
  if (result != SQLITE_DONE) return std::nullopt;
  return row;
}

void SqlitePrefStore::Reread(std::string_view key) const {
  if (!waiting_.empty()) return;
  const auto row = ReadRow(key);
  if (!row) return;
  const PrefValue* held = values_.Find(key);
  const PrefValue* now = *row ? &**row : nullptr;
  if (held && now && *held == *now) return;
  if (!held && !now) return;
  Forget(key);  // another copy of the game wrote it
  values_.SetValue(key, now);
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
  Reread(key);
  return values_.HasKey(key);
}

int SqlitePrefStore::GetInt(std::string_view key) const {
  Reread(key);
  const PrefValue* value = values_.Find(key);
  if (value && std::holds_alternative<std::string>(*value))
    ReportOtherType(key, "text where the game keeps a number; reading it as 0");
  return values_.GetInt(key);
}

std::string SqlitePrefStore::GetString(std::string_view key) const {
  Reread(key);
  const PrefValue* value = values_.Find(key);
  if (value && std::holds_alternative<std::int32_t>(*value))
    ReportOtherType(key, "a number where the game keeps text; reading it as \"\"");
  return values_.GetString(key);
}

void SqlitePrefStore::ReportOtherType(std::string_view key, const char* what) const {
  const auto found = as_found_.find(key);
  if (found == as_found_.end()) return;
  as_found_.erase(found);
  LogNotice("stored \"" + PrintableName(key) + "\" holds " + what);
}

void SqlitePrefStore::Forget(std::string_view key) const {
  if (const auto found = as_found_.find(key); found != as_found_.end()) as_found_.erase(found);
}

std::string SqlitePrefStore::Trouble() const {
  // Short enough for one line on a phone's screen; the terminal's notice says why.
  if (read_only_) return "New progress cannot be saved (read-only file)";
  if (ProgressCopiesRefused()) return "Progress will not be kept after this visit";
  if (told_waiting_) return "Progress not saved yet; the game keeps trying";
  return {};
}

void SqlitePrefStore::Apply(const PrefChange& change) {
  // The change is made on what the file holds now, so the session's copy shows it at once.
  Reread(change.key);
  Forget(change.key);
  values_.Apply(change);
  if (waiting_.empty() || !MergeChange(waiting_.back(), change)) waiting_.push_back(change);
  if (!read_only_ && !SaveWaiting()) ReportWaiting();
}

bool SqlitePrefStore::WriteRow(const std::string& key, const std::optional<PrefValue>& value) {
  sqlite3_stmt* statement = delete_.get();
  std::string text;  // bound without a copy, so it lives until the statement has run
  if (value && std::holds_alternative<std::int32_t>(*value)) {
    statement = set_int_.get();
    sqlite3_bind_int(statement, 2, std::get<std::int32_t>(*value));
  } else if (value) {
    statement = set_text_.get();
    text = TextIn(*value);
    BindText(statement, 2, text);
  }
  BindText(statement, 1, key);
  return Run(statement) == SQLITE_DONE;
}

std::optional<SqlitePrefStore::Rows> SqlitePrefStore::WriteChanges(const std::vector<PrefChange>& changes) {
  int result = SQLITE_OK;
  if (auto saved = TryWriting(changes, result)) return saved;
  // A full disk may be the log's own doing: folded into the file and cut to nothing, it leaves
  // room for the change.
  if (!IsFull(result) || !wal_ ||
      sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    return std::nullopt;
  return TryWriting(changes, result);
}

std::optional<SqlitePrefStore::Rows> SqlitePrefStore::TryWriting(const std::vector<PrefChange>& changes,
                                                                 int& result) {
  Rows saved;  // what the file holds after, by key
  bool ok = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const PrefChange& change : changes) {
    if (!ok) break;
    auto known = saved.find(change.key);
    if (known == saved.end()) {
      const auto row = ReadRow(change.key);
      if (!(ok = row.has_value())) break;
      known = saved.emplace(change.key, *row).first;
    }
    known->second = ApplyChange(change, known->second ? &*known->second : nullptr);
    ok = WriteRow(change.key, known->second);
  }
  if (ok) ok = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) return saved;
  result = sqlite3_extended_errcode(db_.get());
  locked_out_ = IsLockedOut(result);
  failure_ = SqliteError(db_.get());
  // A failed commit may leave the transaction open; the file keeps what it held.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return std::nullopt;
}

void SqlitePrefStore::Show(const Rows& saved) const {
  for (const auto& [key, value] : saved) values_.SetValue(key, value ? &*value : nullptr);
}

bool SqlitePrefStore::SaveWaiting() {
  if (waiting_.empty()) return true;
  const auto saved = WriteChanges(waiting_);
  if (!saved) return false;
  KeepProgress(waiting_);
  waiting_.clear();
  waiting_since_.reset();
  Show(*saved);
  if (told_waiting_) {
    told_waiting_ = false;
    LogNotice("progress is saved to " + PrintableName(file_.string()) + " again");
  }
  return true;
}

bool SqlitePrefStore::TakeIn(const std::vector<PrefChange>& changes) {
  if (changes.empty()) return true;
  for (const PrefChange& change : changes) Forget(change.key);
  // They are kept already where they came from, so they go into the file and not back out again.
  if (waiting_.empty()) {
    if (const auto saved = WriteChanges(changes)) {
      Show(*saved);
      return true;
    }
  }
  // Shown all the same; the file gets them on a later visit, from where they are kept.
  for (const PrefChange& change : changes) values_.Apply(change);
  LogNotice("progress kept by another copy of the game cannot be added to " + PrintableName(file_.string()) +
            " just now (" + (waiting_.empty() ? failure_ : "changes of this copy wait") + "); it is shown");
  return false;
}

bool SqlitePrefStore::TakeOutsideChanges() {
  if (read_only_) return false;
  const std::vector<PrefChange> changes = ChangesKeptElsewhere();
  TakeIn(changes);
  return !changes.empty();
}

void SqlitePrefStore::ReportWaiting() {
  const auto now = std::chrono::steady_clock::now();
  if (!waiting_since_) waiting_since_ = now;
  if (told_waiting_) return;
  if (locked_out_ && now - *waiting_since_ < kQuietLockTime) return;
  told_waiting_ = true;
  LogNotice("cannot save progress to " + PrintableName(file_.string()) + " just now (" + failure_ +
            "); keeping it to save later");
}

}  // namespace platform
