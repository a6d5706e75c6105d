#pragma once
// The player's progress in a SQLite file, which another copy of the game may share. Values are read
// at opening and read again before each use, unless changes of this session still wait to be
// saved; each change is a transaction on the stored value (see PrefChange). When a write fails (the
// file locked for long, the disk full), the change waits in memory and is tried again with the
// next change and at closing, never holding up a frame for more than a few milliseconds; one notice
// says so, and another when saving works again. A read-only file is read and nothing is written.
// Values of a hand-edited file that the game would not have written (out of range, not whole, of the
// other type than the one read) are read as the nearest usable value, each with a notice.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/detail/progress_storage.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_util.h"

namespace platform {

class SqlitePrefStore : public PrefStore {
 public:
  // `db` must hold a checked store of ours; null (with `error` set) when it cannot be used.
  static std::unique_ptr<SqlitePrefStore> Open(SqliteDb db, std::filesystem::path file, PrefJournal journal,
                                               std::string& error);
  // Makes a last, longer try to save what still waits, and says what could not be kept.
  ~SqlitePrefStore() override;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void Apply(const PrefChange& change) override;
  std::string Trouble() const override;
  bool TakeOutsideChanges() override;

  // How many changes of this session are not in the file (yet).
  std::size_t unsaved_changes() const { return waiting_.size(); }

 private:
  SqlitePrefStore(SqliteDb db, std::filesystem::path file);

  bool Configure(PrefJournal journal, std::string& error);
  bool LoadValues(std::string& error);
  // Brings the session's copy of `key` up to date with the file, where another copy of the game
  // may have written it, unless changes wait (the copy holds them) or the file cannot be read now.
  void Reread(std::string_view key) const;
  // What the file holds for `key` (nullopt inside: absent); nullopt when it cannot be read.
  std::optional<std::optional<PrefValue>> ReadRow(std::string_view key) const;
  bool WriteRow(const std::string& key, const std::optional<PrefValue>& value);
  // What the file holds of each key `changes` touch, after they are written in one transaction;
  // nullopt when they could not be, with the reason in `failure_`.
  using Rows = std::map<std::string, std::optional<PrefValue>>;
  std::optional<Rows> WriteChanges(const std::vector<PrefChange>& changes);
  // One try at it; `result` is SQLite's code when it fails.
  std::optional<Rows> TryWriting(const std::vector<PrefChange>& changes, int& result);
  void Show(const Rows& saved) const;
  // Writes every waiting change in one transaction and hands them to lasting storage; false when
  // they still wait.
  bool SaveWaiting();
  // Writes changes another copy of the game kept elsewhere into the file (never back out); false
  // when they could not be, and are only shown.
  bool TakeIn(const std::vector<PrefChange>& changes);
  // Says once that changes wait, unless only another copy's write holds them up, for moments.
  void ReportWaiting();
  // Tells, once, that a value found in the file is of the other type than the one read.
  void ReportOtherType(std::string_view key, const char* what) const;
  void Forget(std::string_view key) const;

  SqliteDb db_;  // declared first so the statements are finalised before it closes
  std::filesystem::path file_;
  SqliteStatement read_;
  SqliteStatement set_int_;
  SqliteStatement set_text_;
  SqliteStatement delete_;
  mutable MemoryPrefStore values_;
  // Keys still holding a number or text as found in the file: a hand-edited value of the other
  // type than the game reads is told about at its first read.
  mutable std::set<std::string, std::less<>> as_found_;
  std::vector<PrefChange> waiting_;  // in the order they were made
  bool read_only_ = false;
  bool wal_ = false;
  std::optional<std::chrono::steady_clock::time_point> waiting_since_;
  bool told_waiting_ = false;
  bool locked_out_ = false;
  std::string failure_;
};

}  // namespace platform
