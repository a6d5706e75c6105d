#include "platform/prefs/open_pref_store.h"

#include <unistd.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/detail/pref_file_aside.h"
#include "platform/prefs/detail/pref_file_check.h"
#include "platform/prefs/detail/pref_schema.h"
#include "platform/prefs/detail/private_files.h"
#include "platform/prefs/detail/progress_storage.h"
#include "platform/prefs/detail/sqlite_pref_store.h"
#include "platform/resources/resource_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kOpeningWaitMs = 2000;  // another copy of the game may be starting or writing

std::string Shown(const fs::path& file) {
  return PrintableName(file.string());
}

std::unique_ptr<PrefStore> KeepInMemory(const fs::path& file, const std::string& reason) {
  LogNotice("progress will not be kept this session: cannot use " + Shown(file) + " (" + reason + ")");
  return std::make_unique<MemoryPrefStore>("Progress will not be kept this session");
}

bool Writable(const fs::path& path) {
  return ::access(path.empty() ? "." : path.c_str(), W_OK) == 0;
}

// A connection that writes nothing until the file has passed its checks.
SqliteDb OpenConnection(const std::string& name, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  SqliteDb db(raw);
  if (result != SQLITE_OK) {
    error = raw ? SqliteError(raw) : sqlite3_errstr(result);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpeningWaitMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

// SQLite's name for the file read with no lock and no log, which is all a folder that cannot be
// written in allows once no log is left beside the file.
std::string ImmutableUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(file).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Checks the file and, when it is blank, lays out a new store, in one transaction: copies of the
// game starting together on a new file never see each other's store half made. kBlank: the store
// was laid out just now.
PrefFileCheck CheckAndPrepare(const fs::path& file, sqlite3* db) {
  if (auto bad_header = CheckPrefHeader(file)) return *bad_header;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // A file that is no database at all cannot be locked as one; and a store that another program
    // is writing to for long can still be read (through its log) and needs no laying out.
    const int result = sqlite3_extended_errcode(db);
    const std::string failure = SqliteError(db);  // before the checks below answer in its place
    if (IsDamageError(result)) return CheckPrefContents(db);
    PrefFileCheck check = CheckPrefContents(db);
    if ((result & 0xff) == SQLITE_BUSY && check.state != PrefFileState::kBlank) return check;
    return {PrefFileState::kUnreadable, failure};
  }
  PrefFileCheck check = CheckPrefContents(db);
  std::string error;
  if (check.state == PrefFileState::kBlank && !CreatePrefSchema(db, error)) {
    check = {PrefFileState::kUnreadable, error};
  }
  const bool keep = check.state == PrefFileState::kBlank;
  if (sqlite3_exec(db, keep ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK && keep) {
    check = {PrefFileState::kUnreadable, "cannot set up a new store: " + SqliteError(db)};
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return check;
}

// Whatever created the file (or a link to it), the player's progress is theirs alone.
void MakeUserOnly(const fs::path& file) {
  constexpr auto kUserOnly = fs::perms::owner_read | fs::perms::owner_write;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path path = file.string() + suffix;
    std::error_code ignored;
    const fs::perms perms = fs::status(path, ignored).permissions();
    if (!ignored && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
      fs::permissions(path, kUserOnly, ignored);
  }
}

// How the file may be treated: the game's own may get its folders made and be moved aside; a file
// the player named is only ever used as it is.
enum class Owner { kGame, kPlayer };

class StoreOpening {
 public:
  StoreOpening(fs::path file, Owner owner, PrefJournal journal)
      : file_(std::move(file)), owner_(owner), journal_(journal) {}

  // Null only when a file the player named is refused; `refusal_` says why.
  std::unique_ptr<PrefStore> Open() {
    if (file_.empty()) {
      LogNotice("progress will not be kept this session: no home folder is known to keep it in");
      return std::make_unique<MemoryPrefStore>("Progress will not be kept this session");
    }
    if (const std::string problem = ProgressStorageProblem(); !problem.empty())
      return KeepInMemory(file_, problem);
    std::string error;
    if (!PlaceIsUsable(error)) return Refuse(error);
    std::error_code ignored;
    const bool found_there = fs::exists(file_, ignored);
    // SQLite cannot write beside a folder standing where its log goes, but it can read the file.
    const std::string companion = found_there ? CompanionProblem(file_) : std::string();
    if (found_there && (!Writable(file_) || !Writable(file_.parent_path()) || !companion.empty()))
      return OpenReadOnly(companion);
    const bool found_content = found_there && fs::file_size(file_, ignored) > 0 && !ignored;
    if (!PrepareFile(error)) return KeepInMemory(file_, error);
    SqliteDb db = OpenConnection(file_.string(), SQLITE_OPEN_READWRITE, error);
    if (!db) return KeepInMemory(file_, error);

    PrefFileCheck check = CheckAndPrepare(file_, db.get());
    if (check.state == PrefFileState::kDamaged) {
      if (owner_ == Owner::kPlayer) return Refuse(NotOurs(check.reason));
      db.reset();
      db = StartFresh(check.reason, error);
      if (!db) return KeepInMemory(file_, error);
      check = CheckAndPrepare(file_, db.get());
    } else if (check.state == PrefFileState::kBlank && found_content) {
      // Nothing is lost, but a player who had progress there should know where it went. An empty
      // file held nothing: it is what another copy of the game starting just now makes.
      LogNotice("progress file " + Shown(file_) + " held no progress; started a new store in it");
    }
    if (check.state != PrefFileState::kOurs && check.state != PrefFileState::kBlank) {
      return KeepInMemory(file_, check.reason);
    }
    MakeUserOnly(file_);
    auto store = SqlitePrefStore::Open(std::move(db), file_, journal_, error);
    if (!store) return KeepInMemory(file_, error);
    return store;
  }

  const std::string& refusal() const { return refusal_; }

 private:
  // The folder, and an empty user-only file when there is none, so SQLite never picks the mode.
  bool PrepareFile(std::string& error) const {
    return (owner_ == Owner::kPlayer || MakePrivateDirectories(file_.parent_path(), error)) &&
           CreatePrivateFile(file_, error);
  }

  // The game makes its own folders and sets aside what is in its way; the player's file must be a
  // file, or nothing yet, in a folder that is there already.
  bool PlaceIsUsable(std::string& error) const {
    if (owner_ == Owner::kGame) return true;
    std::error_code ignored;
    if (fs::exists(file_, ignored) && !fs::is_regular_file(file_, ignored)) {
      error = Shown(file_) +
              " is not a file the game can keep progress in (a folder or a device); it was left as it is";
      return false;
    }
    const fs::path folder = file_.parent_path();
    if (folder.empty() || fs::is_directory(folder, ignored)) return true;
    error = "cannot keep progress in " + Shown(file_) + ": the folder " + Shown(folder) + " does not exist";
    return false;
  }

  std::string NotOurs(const std::string& reason) const {
    return Shown(file_) + " is not a progress store of this game (" + reason + "); it was left as it is";
  }

  std::unique_ptr<PrefStore> Refuse(const std::string& why) {
    refusal_ = why;
    return nullptr;
  }

  // Moves the damaged file aside and opens a fresh one in its place; null when either fails.
  SqliteDb StartFresh(const std::string& damage, std::string& error) const {
    const auto kept = MoveDamagedFileAside(file_, error);
    if (!kept) {
      error = "it is damaged (" + damage + ") and could not be moved aside: " + error;
      return nullptr;
    }
    LogNotice("progress file " + Shown(file_) + " was damaged (" + damage + "); kept it as " + Shown(*kept) +
              " and started fresh");
    if (!PrepareFile(error)) return nullptr;
    return OpenConnection(file_.string(), SQLITE_OPEN_READWRITE, error);
  }

  // A store on a disk or in a folder the game cannot write to, or `why` not: shown as it is,
  // nothing written.
  std::unique_ptr<PrefStore> OpenReadOnly(const std::string& why) {
    std::string error;
    SqliteDb db = OpenConnection(file_.string(), SQLITE_OPEN_READONLY, error);
    PrefFileCheck check =
        db ? CheckPrefFile(file_, db.get()) : PrefFileCheck{PrefFileState::kUnreadable, error};
    std::error_code ignored;
    if (check.state == PrefFileState::kUnreadable && !fs::exists(file_.string() + "-wal", ignored)) {
      db = OpenConnection(ImmutableUri(file_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
      check = db ? CheckPrefFile(file_, db.get()) : PrefFileCheck{PrefFileState::kUnreadable, error};
    }
    if (check.state == PrefFileState::kDamaged && owner_ == Owner::kPlayer)
      return Refuse(NotOurs(check.reason));
    if (check.state == PrefFileState::kBlank) check.reason = "it holds no progress and cannot be written";
    if (check.state != PrefFileState::kOurs) return KeepInMemory(file_, check.reason);
    auto store = SqlitePrefStore::Open(std::move(db), file_, journal_, error);
    if (!store) return KeepInMemory(file_, error);
    LogNotice("progress file " + Shown(file_) + " cannot be written" + (why.empty() ? "" : " (" + why + ")") +
              ": showing the progress it holds; progress made now cannot be kept");
    return store;
  }

  fs::path file_;
  Owner owner_;
  PrefJournal journal_;
  std::string refusal_;
};

}  // namespace

std::unique_ptr<PrefStore> OpenPrefStore(const fs::path& file, PrefJournal journal) {
  return StoreOpening(file, Owner::kGame, journal).Open();
}

std::unique_ptr<PrefStore> OpenNamedPrefStore(const fs::path& file, std::string& error, PrefJournal journal) {
  StoreOpening opening(file, Owner::kPlayer, journal);
  auto store = opening.Open();
  if (!store) error = opening.refusal();
  return store;
}

}  // namespace platform
