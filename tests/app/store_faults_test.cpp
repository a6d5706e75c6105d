// The whole game started with --prefs on a damaged or hand-edited progress file: it plays and says
// in one line what it did about the file, or refuses a file that is not its store and leaves it as
// it is, and reads no file outside its resource folder whatever car name the file holds. (The
// game's own store keeps a damaged file aside instead: tests/platform/prefs_test.cpp.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/store_files.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr double kPlaySeconds = 20;

// Whether a file is read from now on, told by its access time: set well before its change time,
// any read moves it on (Linux's default "relatime").
class ReadWatch {
 public:
  explicit ReadWatch(fs::path file) : file_(std::move(file)) {
    const timespec times[2] = {{std::time(nullptr) - 86400, 0}, {0, UTIME_NOW}};
    ::utimensat(AT_FDCWD, file_.c_str(), times, 0);
    before_ = AccessTime();
  }
  bool WasRead() const { return AccessTime() != before_; }
  const fs::path& file() const { return file_; }

 private:
  long long AccessTime() const {
    struct stat info {};
    ::stat(file_.c_str(), &info);
    return info.st_atim.tv_sec * 1000000000LL + info.st_atim.tv_nsec;
  }

  fs::path file_;
  long long before_ = 0;
};

// A file system mounted with "noatime" keeps no record of reads.
bool ReadsAreRecorded(const fs::path& dir) {
  const fs::path control = dir / "control";
  WriteFileBytes(control, "read me");
  const ReadWatch watch(control);
  ReadFileBytes(control);
  return watch.WasRead();
}

struct StoreSetup {
  GameFolders& folders;
  std::vector<ReadWatch>& decoys;

  const fs::path& file() const { return folders.progress(); }
  // A real picture outside the car folder, which the game must never open.
  void PlantDecoy(const fs::path& at) {
    fs::create_directories(at.parent_path());
    fs::copy_file(folders.assets() / "resources/Textures/Car/1azure.png", at);
    decoys.emplace_back(at);
  }
};

struct StoreCase {
  const char* name;
  std::function<void(StoreSetup&)> make;
  // What the game must say: one line holding each of these, and no other line.
  std::vector<std::string> notices;
  // A file named with --prefs that is not a store of the game: the game does not start, and the
  // file is left exactly as it was.
  bool refused = false;
  bool holds_progress = true;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
  *out << c.name;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Progress as a player would have it, through the game's own store.
void WriteProgress(const fs::path& file) {
  auto store = platform::OpenPrefStore(file);
  store->SetInt("gem", 40);
  store->SetInt("highscore", 12);
  store->SetInt("exp", 30);
  store->SetString("owncars", "0default,1azure");
  store->SetString("currentcar", "1azure");
}

void WriteCarName(StoreSetup& s, const std::string& name) {
  WriteProgress(s.file());
  PutText(s.file(), "currentcar", name);
}

const StoreCase kStoreCases[] = {
    {"RandomBytes",
     [](StoreSetup& s) { WriteFileBytes(s.file(), RandomBytes(8192, 7)); },
     {"is not a progress store of this game (it is not a SQLite database); it was left as it is"},
     true},
    {"TruncatedStore",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       for (int i = 0; i < 40; ++i) PutText(s.file(), "note" + std::to_string(i), std::string(900, 'n'));
       fs::resize_file(s.file(), fs::file_size(s.file()) / 2);
     },
     {"is not a progress store of this game ("},
     true},
    // An empty file is what a copy of the game starting at the same moment makes: no news.
    {"EmptyFile", [](StoreSetup& s) { WriteFileBytes(s.file(), ""); }, {}, false, false},
    {"EmptyDatabase",
     [](StoreSetup& s) { RunSql(s.file(), "CREATE TABLE scratch(x); DROP TABLE scratch"); },
     {"held no progress; started a new store"},
     false,
     false},
    {"ForeignSchema",
     [](StoreSetup& s) {
       RunSql(s.file(), "CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES(1, 2)");
     },
     {"is not a progress store of this game (it holds another program's data)"},
     true},
    {"NumberKeyHoldsText",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutText(s.file(), "gem", "lots");
     },
     {"stored \"gem\" holds text where the game keeps a number; reading it as 0"}},
    {"TextKeyHoldsANumber",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutNumber(s.file(), "currentcar", 7);
     },
     {"stored \"currentcar\" holds a number where the game keeps text", "stored car \"\" has no sprite"}},
    {"ValueOfNeitherType",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutBlob(s.file(), "gem", std::string("\x00\xff", 2));
     },
     {"stored \"gem\" holds neither a number nor text"}},
    {"NumbersBeyondRange",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutNumber(s.file(), "highscore", 99999999999);
       PutNumber(s.file(), "gem", -99999999999);
     },
     {"stored \"highscore\" is 99999999999, which the game cannot count; reading it as 2147483647",
      "stored \"gem\" is -99999999999, which the game cannot count; reading it as -2147483648"}},
    {"NotAWholeNumber",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutReal(s.file(), "exp", 2.5);
     },
     {"stored \"exp\" is 2.5, which the game cannot count; reading it as 2"}},
    // In range, so they are the player's numbers: the game counts on from them without a word.
    {"ExtremeNumbersInRange",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       PutNumber(s.file(), "gem", 2147483647);
       PutNumber(s.file(), "exp", -2147483648);
       PutNumber(s.file(), "highscore", -1);
     },
     {}},
    {"CarNameClimbsUp",
     [](StoreSetup& s) {
       s.PlantDecoy(s.folders.assets() / "resources/Textures/x.png");
       WriteCarName(s, "../x");
     },
     {"stored car \"../x\" has no sprite"}},
    {"CarNameClimbsOutOfTheAssets",
     [](StoreSetup& s) {
       s.PlantDecoy(s.folders.root() / "x.png");
       WriteCarName(s, "../../../../x");
     },
     {"stored car \"../../../../x\" has no sprite"}},
    {"CarNameIsASystemFile",
     [](StoreSetup& s) { WriteCarName(s, "/etc/passwd"); },
     {"stored car \"/etc/passwd\" has no sprite"}},
    {"CarNameIsAnAbsolutePath",
     [](StoreSetup& s) {
       s.PlantDecoy(s.folders.root() / "outside.png");
       WriteCarName(s, (s.folders.root() / "outside").string());
     },
     {"has no sprite"}},
    {"CarPictureLinksOutside",
     [](StoreSetup& s) {
       s.PlantDecoy(s.folders.root() / "outside.png");
       fs::create_symlink(s.folders.root() / "outside.png",
                          s.folders.assets() / "resources/Textures/Car/linked.png");
       WriteCarName(s, "linked");
     },
     {"resource \"Textures/Car/linked\" leads outside the resource folder",
      "stored car \"linked\" has no sprite"}},
    // The car still drives, drawn as the default car.
    {"CarPictureDamaged",
     [](StoreSetup& s) {
       WriteProgress(s.file());
       WriteFileBytes(s.folders.assets() / "resources/Textures/Car/1azure.png", "\x89PNG\r\n\x1a\n cut");
     },
     {"1azure.png: its header is cut short or damaged",
      "the picture of car \"1azure\" cannot be used; showing 0default"}},
    {"VeryLongCarName",
     [](StoreSetup& s) { WriteCarName(s, std::string(1000000, 'A')); },
     {"... (1000000 bytes)\" has no sprite"}},
    {"CarNameNotUtf8",
     [](StoreSetup& s) { WriteCarName(s, "\xff\xfe\xc3(\x1b[2J"); },
     {"stored car \"\\xff\\xfe\\xc3(\\x1b[2J\" has no sprite"}},
};

class StoreFaults : public testing::TestWithParam<std::tuple<StoreCase, std::string>> {
 protected:
  const StoreCase& store_case() const { return std::get<0>(GetParam()); }
  const char* mode() const { return std::get<1>(GetParam()).c_str(); }

  GameFolders folders_;
  std::vector<ReadWatch> decoys_;
};

TEST_P(StoreFaults, GamePlaysOnAndSaysWhatItDid) {
  StoreSetup setup{folders_, decoys_};
  store_case().make(setup);
  const std::string original = ReadFileBytes(folders_.progress());
  const bool reads_recorded = ReadsAreRecorded(folders_.root());

  std::vector<std::string> args = AutoplayArgs(folders_.progress(), kPlaySeconds, mode());
  args.push_back("--summary");
  DriftRun run;
  run.args = args;
  run.env = folders_.env();
  const DriftResult result = RunDrift(run);

  ASSERT_EQ(result.exit_code, store_case().refused ? 2 : 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  const bool played = result.out.find("\"mode\": \"" + std::string(mode()) + "\"") != std::string::npos;
  EXPECT_NE(played, store_case().refused) << "the game plays unless refused: " << result.Describe();

  const std::vector<std::string> lines = result.ErrLines();
  EXPECT_EQ(lines.size(), store_case().notices.size()) << result.Describe();
  for (const std::string& expected : store_case().notices) {
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.find(expected) != std::string::npos; }))
        << "no line says: " << expected << "\n"
        << result.Describe();
  }
  for (const std::string& line : lines) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);

  EXPECT_TRUE(folders_.KeptAside().empty()) << "nothing named with --prefs is moved";
  if (store_case().refused) {
    EXPECT_EQ(ReadFileBytes(folders_.progress()), original);
    return;
  }
  EXPECT_EQ(IntegrityCheck(folders_.progress()), "ok");
  if (store_case().holds_progress) {
    EXPECT_EQ(ReadRows(folders_.progress())["owncars"], "text:0default,1azure") << "untouched progress stays";
  }
  if (reads_recorded) {
    for (const ReadWatch& decoy : decoys_) EXPECT_FALSE(decoy.WasRead()) << decoy.file() << " was read";
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFaults,
                         testing::Combine(testing::ValuesIn(kStoreCases),
                                          testing::Values(std::string("solo"), std::string("race"))),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace test_support
