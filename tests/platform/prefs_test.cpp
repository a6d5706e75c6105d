/*
 * Tests the store of the player's progress, a map from keys to numbers or texts. One contract runs
 * against both the memory and the SQLite store; the file tests then open stores that are edited by
 * hand, damaged, foreign, newer or impossible to create. OpenPrefStore still gives a working store
 * where no file can be kept and tells about it through notices, while OpenNamedPrefStore refuses
 * with null and an error text. Scratch folders and captured notices let the tests compare exact
 * bytes and count messages. The end covers changes kept as text records and the default path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/detail/pref_change_record.h"
#include "platform/prefs/detail/pref_schema.h"
#include "platform/prefs/detail/sqlite_pref_store.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/open_pref_store.h"
#include "platform/prefs/prefs_path.h"
#include "support/platform/file_size_limit.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scoped_env.h"
#include "support/platform/scratch_dir.h"
#include "support/platform/test_identity.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::FileSizeLimit;
using test_support::NoticeCapture;
using test_support::ReadFileBytes;
using test_support::ScopedEnv;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// Both kinds come back as a PrefStore, so the dynamic type is what tells a store on file from the
// fallback in memory.
bool IsFileStore(const PrefStore& store) {
  return dynamic_cast<const SqlitePrefStore*>(&store) != nullptr;
}

bool AnyContains(const std::vector<std::string>& notices, const std::string& part) {
  for (const std::string& notice : notices) {
    if (notice.find(part) != std::string::npos) return true;
  }
  return false;
}

// Runs constant SQL on a file the way another program (or a player with a database tool) would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // Copied before sqlite3_free gives the message back; SQLite leaves the pointer null when all
  // went well.
  const std::string error = message ? message : "";
  sqlite3_free(message);
  // Closed before the result is checked, so a failing statement does not leave the file open.
  sqlite3_close(db);
  ASSERT_EQ(result, SQLITE_OK) << error;
}

// The same seed gives the same bytes in every run, since the standard fixes the sequence of
// mt19937.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Every path under `dir` with its contents ("" for folders), to show that nothing was touched.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // Paths are kept relative to the folder, and the map sorts them, so two snapshots are equal
    // exactly when names and contents are.
    files[entry.path().lexically_relative(dir).string()] =
        entry.is_regular_file() ? ReadFileBytes(entry) : "";
  }
  return files;
}

// ---- What every store does, in memory and on file ----

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PrefStore>(const fs::path& dir)> open;
};

// GoogleTest finds this by its name and uses it to print the parameter, which it would otherwise
// show as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

class PrefStoreContract : public testing::TestWithParam<StoreKind> {
 protected:
  // Declared before the store, which is opened inside this folder and has to be closed before the
  // folder goes.
  ScratchDir scratch_;
  std::unique_ptr<PrefStore> store_ = GetParam().open(scratch_.path());
};

TEST_P(PrefStoreContract, AbsentKeysReadAsDefaults) {
  EXPECT_FALSE(store_->HasKey("gem"));
  EXPECT_EQ(store_->GetInt("gem"), 0);
  EXPECT_EQ(store_->GetString("owncars"), "");
}

TEST_P(PrefStoreContract, ValuesRoundTrip) {
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
  for (int value : ints) {
    store_->SetInt("gem", value);
    EXPECT_EQ(store_->GetInt("gem"), value);
  }
  // The length given for the last text keeps the zero byte inside it, where a plain literal would
  // end. The empty text matters too: a key set to "" exists, unlike one never set.
  const std::vector<std::string> strings = {"", "0default,red", "naïve ✓", std::string("a\0b", 3)};
  for (const std::string& value : strings) {
    store_->SetString("owncars", value);
    EXPECT_TRUE(store_->HasKey("owncars"));
    EXPECT_EQ(store_->GetString("owncars"), value);
  }
}

TEST_P(PrefStoreContract, KeysAreExactAndCaseSensitive) {
  store_->SetInt("gem", 3);
  // The empty string is a key like others and must not be mixed up with a missing one.
  store_->SetInt("", 4);
  EXPECT_FALSE(store_->HasKey("Gem"));
  EXPECT_FALSE(store_->HasKey("gem "));
  EXPECT_EQ(store_->GetInt("gem"), 3);
  EXPECT_EQ(store_->GetInt(""), 4);
}

TEST_P(PrefStoreContract, DeleteRemovesOnlyThatKey) {
  store_->SetInt("coop", 1);
  store_->SetInt("exp", 40);
  store_->DeleteKey("coop");
  // Deleting a key that was never set is allowed and changes nothing.
  store_->DeleteKey("never_set");
  EXPECT_FALSE(store_->HasKey("coop"));
  EXPECT_EQ(store_->GetInt("coop"), 0);
  EXPECT_EQ(store_->GetInt("exp"), 40);
}

TEST_P(PrefStoreContract, ReadingTheOtherTypeGivesTheDefault) {
  store_->SetInt("currentcar", 5);
  EXPECT_EQ(store_->GetString("currentcar"), "");
  // A key holds one value: setting a text replaces the number, so the number reads as 0 and does
  // not come back as 5.
  store_->SetString("currentcar", "red");
  EXPECT_EQ(store_->GetInt("currentcar"), 0);
  EXPECT_EQ(store_->GetString("currentcar"), "red");
  store_->SetInt("currentcar", 6);
  EXPECT_EQ(store_->GetString("currentcar"), "");
  EXPECT_EQ(store_->GetInt("currentcar"), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefStoreContract,
    testing::Values(StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryPrefStore>(); }},
                    StoreKind{"File",
                              [](const fs::path& dir) { return OpenPrefStore(dir / "progress.db"); }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// ---- The file store ----

class PrefsFile : public testing::Test {
 protected:
  std::unique_ptr<PrefStore> Open() { return OpenPrefStore(file_); }

  // The files beside the store whose names mark them as kept aside.
  std::vector<fs::path> KeptAside() const {
    std::vector<fs::path> kept;
    // SQLite's companion files are skipped, so each damaged store counts once even when its
    // journal moved with it.
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        kept.push_back(entry.path());
      }
    }
    return kept;
  }

  ScratchDir scratch_;
  // The subfolder does not exist yet; opening the store creates it, and tests that place a file by
  // SQL beforehand create it themselves.
  fs::path file_ = scratch_.path() / "drift-hook" / "progress.db";
  NoticeCapture log_;
};

TEST_F(PrefsFile, EverythingSurvivesClosingAndReopening) {
  auto store = Open();
  ASSERT_TRUE(IsFileStore(*store));
  store->SetInt("gem", 12);
  store->SetInt("exp", -3);
  store->SetString("owncars", "0default,red");
  store->SetInt("coop", 1);
  store->DeleteKey("coop");
  store->SetInt("currentcar", 9);
  store->SetString("currentcar", "red");
  // Closes the store first, so the values below can only come from the file.
  store.reset();

  store = Open();
  EXPECT_EQ(store->GetInt("gem"), 12);
  EXPECT_EQ(store->GetInt("exp"), -3);
  EXPECT_EQ(store->GetString("owncars"), "0default,red");
  EXPECT_FALSE(store->HasKey("coop"));
  EXPECT_EQ(store->GetString("currentcar"), "red");
  EXPECT_TRUE(log_.notices().empty());
  // The game reads each key as one type, so reading the other one means the file was edited.
  EXPECT_EQ(store->GetInt("currentcar"), 0);
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_TRUE(AnyContains(log_.notices(), "\"currentcar\" holds text where the game keeps a number"));
}

// Another connection sees each change while the store is still open: nothing waits for a save.
TEST_F(PrefsFile, EachWriteIsCommittedAtOnce) {
  auto store = Open();
  store->SetInt("gem", 7);
  store->SetString("owncars", "0default");
  store->SetInt("coop", 1);
  store->DeleteKey("coop");

  sqlite3* db = nullptr;
  // A separate connection sees only what has been committed, so these rows prove that no change
  // waits in the open store.
  ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs ORDER BY key", -1, &rows, nullptr),
      SQLITE_OK);
  std::vector<std::string> seen;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    // Null for a number, whose text column is empty; the row is then shown by its integer instead.
    const auto* text = sqlite3_column_text(rows, 2);
    seen.push_back(
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
        (text ? reinterpret_cast<const char*>(text) : std::to_string(sqlite3_column_int(rows, 1))));
  }
  // The statement has to go before the connection, as sqlite3_close refuses while one is still
  // open.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(seen, (std::vector<std::string>{"gem=7", "owncars=0default"}));
}

TEST_F(PrefsFile, HandEditedValuesAreReadWithoutSurprises) {
  // Opening and closing once creates the prefs table that the INSERT below needs.
  Open().reset();
  // SQLite lets a column hold values of other types, so a hand edit can leave any of these in the
  // file.
  RunSql(file_,
         "INSERT INTO prefs VALUES ('big', 5000000000, NULL), ('small', -5000000000, NULL), ('huge', 1e30, "
         "NULL),"
         "('fraction', 2.75, NULL), ('word', 'abc', NULL), ('blob', NULL, x'6869'), ('nothing', NULL, NULL)");
  auto store = Open();
  ASSERT_TRUE(IsFileStore(*store));

  struct Expected {
    const char* key;
    int number;
    const char* text;
  };
  // Numbers beyond the range of int stop at its ends, so 5000000000 reads as INT_MAX, and 2.75
  // loses its fraction and reads as 2. What is neither a number nor a text reads as the default,
  // yet its key counts as present.
  const std::vector<Expected> table = {
      {"big", INT_MAX, ""}, {"small", INT_MIN, ""}, {"huge", INT_MAX, ""}, {"fraction", 2, ""},
      {"word", 0, ""},      {"blob", 0, ""},        {"nothing", 0, ""},
  };
  for (const Expected& row : table) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(store->HasKey(row.key));  // settings such as "disable_audio" are tested by presence alone
    EXPECT_EQ(store->GetInt(row.key), row.number);
    EXPECT_EQ(store->GetString(row.key), row.text);
  }
}

// A folder standing where SQLite keeps its log's index: the store cannot be written, but what it
// holds is shown, the reason is told, and the folder is left where it is.
TEST_F(PrefsFile, AFolderWhereTheLogsIndexGoesLeavesTheStoreReadable) {
  auto store = Open();
  store->SetInt("gem", 1485);
  // SQLite removes its log and index when the last connection closes, which frees the name for the
  // folder made next.
  store.reset();
  const fs::path index = file_.string() + "-shm";
  fs::create_directory(index);
  std::string refused;
  // Opens the file both ways, and both stores must show the value and the same trouble. Each
  // opening gives one notice, hence the two expected below.
  for (auto& opened : {Open(), OpenNamedPrefStore(file_, refused)}) {
    ASSERT_TRUE(opened) << refused;
    EXPECT_EQ(opened->GetInt("gem"), 1485);
    EXPECT_EQ(opened->Trouble(), "New progress cannot be saved (read-only file)");
  }
  ASSERT_EQ(log_.notices().size(), 2u);
  EXPECT_NE(log_.notices()[0].find("cannot be written (" + index.string() + " beside it is a folder)"),
            std::string::npos)
      << log_.notices()[0];
  EXPECT_TRUE(fs::is_directory(index));
}

TEST_F(PrefsFile, CreatesAUserOnlyFolderAndFile) {
  const mode_t old_mask = ::umask(0);  // so the modes come from the code, not from the umask
  // One missing level more than the other tests have, so the mode of each created folder can be
  // checked.
  file_ = scratch_.path() / "data" / "drift-hook" / "progress.db";
  auto store = Open();
  store->SetInt("gem", 1);
  ::umask(old_mask);

  auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(scratch_.path() / "data"), fs::perms::owner_all);
  EXPECT_EQ(mode(file_.parent_path()), fs::perms::owner_all);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path path = file_.string() + suffix;
    // The log and its index may be absent, but the store itself, with the empty suffix, has to be
    // there.
    if (suffix[0] != '\0' && !fs::exists(path)) continue;
    EXPECT_EQ(mode(path), fs::perms::owner_read | fs::perms::owner_write) << path;
  }
}

// ---- Files that are not a store of ours are kept aside, never overwritten ----

struct DamagedFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

// Lets GoogleTest print the case by its name.
void PrintTo(const DamagedFile& kind, std::ostream* out) {
  *out << kind.name;
}

void MakeTruncatedStore(const fs::path& file) {
  {
    // The inner block closes the store before the file is cut. Sixty texts of 600 bytes make some
    // 36,000 bytes, so halving the file keeps its header but loses pages it refers to.
    auto store = OpenPrefStore(file);
    for (int i = 0; i < 60; ++i) store->SetString("car" + std::to_string(i), std::string(600, 'a' + i % 26));
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

// The rows go from bytes that are no database to sound databases that are not a usable store; all
// of them must end the same way.
const DamagedFile kDamagedFiles[] = {
    {"RandomBytes", [](const fs::path& file) { WriteFileBytes(file, RandomBytes(8192, 1)); }},
    {"HeaderThenJunk",
     [](const fs::path& file) {
       // Starts with the 16 bytes that open each SQLite file, so the junk is found only by looking
       // further than the start. The count keeps the closing zero byte.
       WriteFileBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(4096, 2));
     }},
    {"TooShort",
     [](const fs::path& file) { WriteFileBytes(file, std::string("SQLite format 3\0", 16) + "tail"); }},
    {"TruncatedStore", MakeTruncatedStore},
    {"ForeignDatabase",
     [](const fs::path& file) {
       // A sound database without the game's application id: another program's data, so it must be
       // moved, not added to.
       RunSql(file,
              "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'ann')");
     }},
    {"OursWithoutItsTable",
     [](const fs::path& file) {
       // The id and version are right but the prefs table is missing, so checking these two
       // numbers is not enough to accept a file.
       RunSql(file, "PRAGMA application_id = " + std::to_string(kPrefsApplicationId) +
                        "; PRAGMA user_version = 1; CREATE TABLE notes(text TEXT)");
     }},
};

class PrefsDamagedFile : public PrefsFile, public testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefsDamagedFile, IsKeptAsideIntactAndAFreshStoreStarts) {
  // Neither SQLite nor RunSql creates the folder, so it has to be there before the file is made.
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  const std::string original = ReadFileBytes(file_);
  // Making the file may itself have opened a store; only notices from the opening below are to be
  // counted.
  log_.Clear();

  auto store = Open();
  ASSERT_TRUE(IsFileStore(*store));
  const std::vector<fs::path> kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  // Byte for byte the same, so the player's data can still be rescued from the kept file.
  EXPECT_EQ(ReadFileBytes(kept[0]), original);
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_TRUE(AnyContains(log_.notices(), "was damaged"));
  EXPECT_TRUE(AnyContains(log_.notices(), kept[0].string()));

  // The truncated store held this key: the new store starts empty and takes nothing over from the
  // old file.
  EXPECT_FALSE(store->HasKey("car1"));
  store->SetInt("gem", 3);
  store.reset();
  log_.Clear();
  // The second opening must accept the fresh store, without another notice or another file set
  // aside.
  EXPECT_EQ(Open()->GetInt("gem"), 3);
  EXPECT_TRUE(log_.notices().empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamagedFile, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                           return std::string(info.param.name);
                         });

// A journal left beside the fresh file would be replayed into it, so it goes with the damaged file.
TEST_F(PrefsFile, ADamagedFileTakesItsJournalAlong) {
  const std::string journal = RandomBytes(2000, 3);
  WriteFileBytes(file_, RandomBytes(4096, 4));
  WriteFileBytes(file_.string() + "-wal", journal);

  auto store = Open();
  ASSERT_TRUE(IsFileStore(*store));
  const std::vector<fs::path> kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  // The journal keeps its suffix behind the new name, so SQLite would still find the two as a
  // pair.
  EXPECT_EQ(ReadFileBytes(kept[0].string() + "-wal"), journal);
}

TEST_F(PrefsFile, EachDamagedFileKeepsItsOwnName) {
  WriteFileBytes(file_, "first damaged file");
  Open().reset();
  // The first opening left a fresh store here, which this overwrites. If the names of kept files
  // were not unique, the second would replace the first.
  WriteFileBytes(file_, "second damaged file");
  Open().reset();

  std::vector<std::string> contents;
  for (const fs::path& kept : KeptAside()) contents.push_back(ReadFileBytes(kept));
  // A folder is listed in no fixed order, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(PrefsFile, AStoreFromANewerGameIsLeftUntouched) {
  fs::create_directories(file_.parent_path());
  // The id says that the file is the game's and the version that it is newer. It must not pass for
  // damaged, although its table has other columns.
  RunSql(file_, "PRAGMA application_id = " + std::to_string(kPrefsApplicationId) +
                    "; PRAGMA user_version = 99; CREATE TABLE prefs(key TEXT PRIMARY KEY, future BLOB)");
  const std::string original = ReadFileBytes(file_);

  auto store = Open();
  // This goes to the store in memory; the bytes compared below show that the file saw nothing of
  // it.
  store->SetInt("gem", 1);
  EXPECT_FALSE(IsFileStore(*store));
  EXPECT_EQ(ReadFileBytes(file_), original);
  EXPECT_TRUE(KeptAside().empty());
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_TRUE(AnyContains(log_.notices(), "newer version"));
}

// ---- A file the player names is used as it is, or refused ----

TEST(PrefsNamedFile, WhatIsNotAStoreOfTheGameIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the path the player names
    const char* refusal;
  };
  // In the row with "..", the folder x does not exist. Shortening the path to y.db in the scratch
  // folder would make it usable, so it must be refused as it was typed.
  const Case table[] = {
      {"a text file",
       [](const fs::path& dir) {
         WriteFileBytes(dir / "README.md", "# Notes\nkeep me\n");
         return dir / "README.md";
       },
       "README.md is not a progress store of this game (it is too short to be a database); it was left as it "
       "is"},
      {"another program's database",
       [](const fs::path& dir) {
         RunSql(dir / "other.db", "CREATE TABLE users(id INTEGER PRIMARY KEY)");
         return dir / "other.db";
       },
       "(it holds another program's data)"},
      {"a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "saves");
         return dir / "saves";
       },
       "saves is not a file the game can keep progress in (a folder or a device)"},
      {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, "/dev/null is not a file"},
      {"a missing folder", [](const fs::path& dir) { return dir / "x" / ".." / "y.db"; }, "the folder "},
      {"a missing folder inside", [](const fs::path& dir) { return dir / "new" / "progress.db"; },
       "does not exist"},
  };
  for (const Case& row : table) {
    SCOPED_TRACE(row.name);
    ScratchDir scratch;
    NoticeCapture log;
    const fs::path file = row.make(scratch.path());
    // Taken after the file is made and before it is opened, so whatever the refusal leaves behind
    // shows up as a difference.
    const auto before = Snapshot(scratch.path());
    std::string error;
    EXPECT_EQ(OpenNamedPrefStore(file, error), nullptr);
    EXPECT_NE(error.find(row.refusal), std::string::npos) << error;
    EXPECT_EQ(Snapshot(scratch.path()), before);
    // A refusal is told through the error text alone, not through a notice as well.
    EXPECT_TRUE(log.notices().empty());
  }
}

TEST(PrefsNamedFile, ANewFileInAFolderThatIsThereBecomesAStore) {
  ScratchDir scratch;
  NoticeCapture log;
  const fs::path working_folder = fs::current_path();
  // The working folder belongs to the whole process, so it is changed only for this loop and set
  // back before the scratch folder goes.
  fs::current_path(scratch.path());
  // "here.db" has no folder part, so the check that the folder exists must take an empty one as
  // the working folder.
  for (const fs::path& file : {scratch.path() / "mine.db", fs::path("here.db")}) {
    SCOPED_TRACE(file);
    std::string error;
    auto store = OpenNamedPrefStore(file, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(IsFileStore(*store));
    store->SetInt("gem", 2);
    store.reset();
    EXPECT_EQ(OpenNamedPrefStore(file, error)->GetInt("gem"), 2);  // a file in the working folder too
  }
  fs::current_path(working_folder);
  EXPECT_TRUE(log.notices().empty());
}

// Whatever made the file (another tool, a link to a shared file), progress is the player's alone.
TEST_F(PrefsFile, AStoreReachedThroughALinkBecomesUserOnly) {
  const fs::path target = scratch_.path() / "shared" / "progress.db";
  // Makes a proper store first, which is then moved to the shared folder and replaced by a link.
  Open().reset();
  fs::create_directories(target.parent_path());
  fs::rename(file_, target);
  // Everybody may read the file at this point, which is what opening it must undo.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  fs::create_symlink(target, file_);
  // The temporary store is closed at the end of this statement. fs::status below follows the link,
  // so it shows the mode of the target.
  Open()->SetInt("gem", 1);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// ---- Where no file can be kept, the game runs on memory ----

struct UnusableLocation {
  const char* name;
  bool needs_permission_checks;                           // root ignores file modes
  std::function<fs::path(const fs::path& scratch)> make;  // returns the store's path
};

void PrintTo(const UnusableLocation& kind, std::ostream* out) {
  *out << kind.name;
}

const UnusableLocation kUnusableLocations[] = {
    {"FolderUnderARegularFile", false,
     [](const fs::path& scratch) {
       // A regular file stands where a folder would be needed, so the folders for the store cannot
       // be created.
       WriteFileBytes(scratch / "blocker", "a file, not a folder");
       return scratch / "blocker" / "drift-hook" / "progress.db";
     }},
    {"PathIsAFolder", false,
     [](const fs::path& scratch) {
       // The folder has something in it, so the snapshot would show if it were moved aside like a
       // damaged file.
       WriteFileBytes(scratch / "progress.db" / "inside", "keep me");
       return scratch / "progress.db";
     }},
    {"ReadOnlyFolder", true,
     [](const fs::path& scratch) {
       fs::create_directory(scratch / "locked");
       // Without the write permission nothing can be created here, but the folder can still be
       // listed for the snapshot.
       fs::permissions(scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec);
       return scratch / "locked" / "progress.db";
     }},
};

class PrefsUnusableLocation : public testing::TestWithParam<UnusableLocation> {
 protected:
  ScratchDir scratch_;
  NoticeCapture log_;
};

TEST_P(PrefsUnusableLocation, FallsBackToMemoryWithOneNotice) {
  // Root could write to the locked folder, so the fallback to memory would never happen.
  if (GetParam().needs_permission_checks && ::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which ignores folder permissions";
  }
  const fs::path file = GetParam().make(scratch_.path());
  const auto before = Snapshot(scratch_.path());
  auto store = OpenPrefStore(file);
  EXPECT_FALSE(IsFileStore(*store));
  // The fallback has to work like a full store; three changes and still one notice show that it
  // does not complain at each of them.
  store->SetInt("gem", 4);
  store->SetString("owncars", "0default");
  store->DeleteKey("gem");
  EXPECT_EQ(store->GetString("owncars"), "0default");
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_TRUE(AnyContains(log_.notices(), "will not be kept"));
  EXPECT_TRUE(AnyContains(log_.notices(), file.string()));
  EXPECT_EQ(Snapshot(scratch_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsUnusableLocation, testing::ValuesIn(kUnusableLocations),
                         [](const testing::TestParamInfo<UnusableLocation>& info) {
                           return std::string(info.param.name);
                         });

// A disk that fills up for a moment costs nothing: what could not be written is written later.
TEST_F(PrefsFile, AFailedWriteWaitsAndIsSavedOnceItCanBe) {
  auto store = Open();
  store->SetInt("gem", 5);
  store->SetString("owncars", "0default");
  // 2 MiB of text against the limit of 1 MiB below, so this value cannot be written while the
  // limit holds.
  const std::string big(2 << 20, 'x');
  {
    // Holds until the end of this block, after which the disk has room again.
    FileSizeLimit disk_full(1 << 20);
    store->SetString("owncars", big);
    // Three changes to one key while nothing can be written: 6 is set, then deleted, then 7 is
    // added to nothing. The result must be 7; 12 or 13 would mean that an older value had come
    // through.
    store->SetInt("gem", 6);
    store->DeleteKey("gem");
    store->AddInt("gem", 7);
  }
  // Four changes failed, but the player is told once.
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_TRUE(AnyContains(log_.notices(), "cannot save progress"));
  // Unsaved values are already readable. The plain comparison keeps a failure from printing 2 MiB
  // of text.
  EXPECT_TRUE(store->GetString("owncars") == big);
  EXPECT_EQ(store->GetInt("gem"), 7);
  EXPECT_EQ(store->Trouble(), "Progress not saved yet; the game keeps trying") << "said on screen too";
  store->AddInt("exp", 1);  // the next change saves what waited
  // The second notice reports that everything has been saved, and the text for the screen is empty
  // again.
  EXPECT_EQ(log_.notices().size(), 2u);
  EXPECT_TRUE(AnyContains(log_.notices(), "saved to"));
  EXPECT_EQ(store->Trouble(), "");
  store.reset();

  log_.Clear();
  store = Open();
  // Read from the file after reopening, so the changes that waited were saved with their final
  // result.
  EXPECT_EQ(store->GetInt("gem"), 7);
  EXPECT_EQ(store->GetInt("exp"), 1);
  EXPECT_TRUE(store->GetString("owncars") == big);
  EXPECT_TRUE(log_.notices().empty());
}

// ---- Changes kept as records outside the file (the browser's) ----

TEST(PrefChangeRecords, EveryKindComesBackAsItWent) {
  using Kind = PrefChange::Kind;
  // The values strain the text form: a negative number, the largest int, and quotes inside a text,
  // which have to be escaped. Fields that a kind does not use are compared as well.
  const std::vector<PrefChange> changes = {
      {Kind::kSetInt, "level_seen", 3, {}},
      {Kind::kSetText, "currentcar", 0, "1azure"},
      {Kind::kDelete, "coop", 0, {}},
      {Kind::kAddInt, "gem", -300, {}},
      {Kind::kRaiseInt, "highscore", INT_MAX, {}},
      {Kind::kAddEntry, "owncars", 0, "2lime \"x\""},
      {Kind::kKeepBest, "daily_best", 120, "2027-01-02 120 ghost"},
  };
  std::string problem;
  const std::vector<PrefChange> read = ReadChangeRecords(ChangeRecords(changes), problem);
  EXPECT_EQ(problem, "");
  ASSERT_EQ(read.size(), changes.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(changes[i].key);
    EXPECT_EQ(read[i].kind, changes[i].kind);
    EXPECT_EQ(read[i].key, changes[i].key);
    EXPECT_EQ(read[i].number, changes[i].number);
    EXPECT_EQ(read[i].text, changes[i].text);
  }
}

// Storage edited by hand or damaged: what is a change is taken, the rest left out and told.
TEST(PrefChangeRecords, WhatIsNoChangeIsLeftOutAndTold) {
  // Mixed with bad records below, to show that one bad record does not cost its neighbours.
  const char* good = R"({"kind": "add", "key": "gem", "number": 1, "text": ""})";
  struct Case {
    std::string records;
    std::size_t changes;
    const char* problem;
  };
  // The count is that of the records kept, and positions in the message start at 1. Two bad
  // records, as in the fifth row, must still name record 1 of 3. A number outside the range of int
  // or with a fraction is left out here, where the file store would bring it into range.
  const Case cases[] = {
      {"not json", 0, "the records of progress are not a list"},
      {R"({"kind": "add"})", 0, "the records of progress are not a list"},
      {std::string("[") + good + R"(, {"kind": "steal", "key": "gem", "number": 1, "text": ""}])", 1,
       "record 2 of 2 is not a change of progress"},
      {std::string("[") + R"({"kind": "add", "key": "gem", "number": 5000000000, "text": ""}, )" + good + "]",
       1, "record 1 of 2"},
      {std::string("[") + R"({"kind": "add", "key": "", "number": 1, "text": ""}, 7, )" + good + "]", 1,
       "record 1 of 3"},
      {std::string("[") + R"({"kind": "add", "key": "gem", "number": 1.5, "text": ""}])", 0, "record 1 of 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    std::string problem;
    EXPECT_EQ(ReadChangeRecords(c.records, problem).size(), c.changes);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// ---- Where the store lives ----

TEST(PrefsPath, FollowsTheXdgRules) {
  struct Case {
    const char* xdg_data_home;
    const char* expected;
  };
  // A variable that is unset, empty or holds a relative path counts as not given, and the path
  // then starts from HOME.
  const Case table[] = {
      {"/data/me", "/data/me/test-game/progress.db"},
      {nullptr, "/home/me/.local/share/test-game/progress.db"},
      {"", "/home/me/.local/share/test-game/progress.db"},
      {"relative/data", "/home/me/.local/share/test-game/progress.db"},
  };
  // Fixed for the whole test, so the expected paths do not depend on the account that runs it.
  ScopedEnv home("HOME", "/home/me");
  for (const Case& row : table) {
    SCOPED_TRACE(row.xdg_data_home ? row.xdg_data_home : "(unset)");
    // Set anew for each row and undone at the end of it; null stands for an unset variable.
    ScopedEnv xdg("XDG_DATA_HOME", row.xdg_data_home);
    EXPECT_EQ(DefaultPrefsPath(test_support::kTestGame), fs::path(row.expected));
  }
}

}  // namespace
}  // namespace platform
