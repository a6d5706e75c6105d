// The whole game on a machine that lacks something: no display, no sound device, a data folder it
// cannot write, a disk that fills up. It plays on, says so once, and loses nothing already stored.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/run_summaries.h"
#include "support/app/store_files.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::NoticeCapture;
using test_support::WriteFileBytes;

constexpr uid_t kNobody = 65534;

bool AnyLineHas(const DriftResult& result, const std::string& part) {
  const std::vector<std::string> lines = result.ErrLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

fs::perms Mode(const fs::path& path) {
  return fs::status(path).permissions() & fs::perms::mask;
}

TEST(EnvFaults, WithoutADisplayTheHeadlessDemoRuns) {
  GameFolders folders;
  DriftRun run;
  run.args = {"--seconds", "3", "--summary"};
  run.env = folders.env();
  run.env.push_back({"SDL_VIDEODRIVER", std::nullopt});
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, "running the headless demo instead")) << result.Describe();
  EXPECT_NE(result.out.find("\"mode\""), std::string::npos) << "the demo played: " << result.Describe();
  for (const std::string& line : result.ErrLines())
    EXPECT_NE(line.find("display"), std::string::npos) << line;
}

// The window game keeps its progress in the user's data folder, readable by the user alone.
TEST(EnvFaults, WithoutASoundDeviceTheGamePlaysSilentAndKeepsProgressPrivate) {
  GameFolders folders;
  fs::remove_all(folders.root() / "data");
  DriftRun run = OffscreenWindowRun(folders, {"--seconds", "2"});
  run.env.push_back({"ALSOFT_DRIVERS", "none"});
  run.in_child = [] { ::umask(0); };  // so the modes come from the game, not from the umask
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, "no sound device found; the game runs silent")) << result.Describe();

  ASSERT_TRUE(fs::exists(folders.progress()));
  EXPECT_EQ(Mode(folders.root() / "data"), fs::perms::owner_all);
  EXPECT_EQ(Mode(folders.progress().parent_path()), fs::perms::owner_all);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path file = folders.progress().string() + suffix;
    if (!fs::exists(file)) continue;
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write) << file;
  }
  EXPECT_EQ(ReadRows(folders.progress())["currentcar"], "text:0default");
}

TEST(EnvFaults, ADataFolderUnderAFileMeansOneNoticeAndNoProgress) {
  GameFolders folders;
  fs::remove_all(folders.root() / "data");
  WriteFileBytes(folders.root() / "data", "a file where the data folder should be");
  const DriftResult result = RunDrift(OffscreenWindowRun(folders, {"--seconds", "2"}));
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, "progress will not be kept this session")) << result.Describe();
}

// ---- Places the game may not write: it plays a long session, saying so once ----

struct UnwritablePlace {
  const char* name;
  // Makes the place under `root` and returns the progress file's path in it.
  std::function<fs::path(const fs::path& root)> make;
  // What the one line says, after the file's name; and whether the stored best is shown.
  const char* notice;
  bool progress_shown;
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) {
  *out << place.name;
}

constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr int kStoredBest = 101;

// A healthy store of a player, closed as the game closes it.
fs::path MakeStore(const fs::path& folder) {
  const fs::path file = folder / "progress.db";
  auto store = platform::OpenPrefStore(file);
  store->SetInt("gem", 170);
  store->SetInt("highscore", kStoredBest);
  return file;
}

const UnwritablePlace kUnwritablePlaces[] = {
    {"ReadOnlyFolder",
     [](const fs::path& root) {
       fs::create_directory(root / "locked");
       fs::permissions(root / "locked", kReadOnlyFolder);
       return root / "locked" / "progress.db";
     },
     "progress will not be kept this session: cannot use ", false},
    {"ReadOnlyProgressFile",
     [](const fs::path& root) {
       const fs::path file = MakeStore(root / "kept");
       fs::permissions(root / "kept", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
       fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return file;
     },
     " cannot be written: showing the progress it holds; progress made now cannot be kept", true},
    // As on a read-only disk: the store's log cannot be made beside it.
    {"StoreInAReadOnlyFolder",
     [](const fs::path& root) {
       const fs::path file = MakeStore(root / "mounted");
       fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                                 fs::perms::others_write);
       fs::permissions(root / "mounted", kReadOnlyFolder);
       return file;
     },
     " cannot be written: showing the progress it holds; progress made now cannot be kept", true},

};

class UnwritableData : public testing::TestWithParam<UnwritablePlace> {};

TEST_P(UnwritableData, GamePlaysOnAndSaysSoOnce) {
  GameFolders folders;
  // File modes do not stop root, so the game runs as another user there.
  const bool as_root = ::geteuid() == 0;
  if (as_root)
    fs::permissions(folders.root(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const fs::path file = GetParam().make(folders.root());

  DriftRun run;
  run.args = AutoplayArgs(file, 60, "race");
  run.args.push_back("--summary");
  run.env = folders.env();
  if (as_root) {
    run.in_child = [] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(77);
    };
  }
  const DriftResult result = RunDrift(run);
  // 77: the user cannot be changed; 127: the other user cannot reach the game's binary.
  if (as_root && (result.exit_code == 77 || result.exit_code == 127))
    GTEST_SKIP() << "cannot run the game as another user here";
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, file.string())) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, GetParam().notice)) << result.Describe();
  EXPECT_GE(std::count(result.out.begin(), result.out.end(), '\n'), 2)
      << "runs went on: " << result.Describe();
  // The best the game shows is the stored one, or a better one made in this session.
  const std::size_t best_at = result.out.find("\"highscore\": ");
  ASSERT_NE(best_at, std::string::npos) << result.Describe();
  const int best = std::atoi(result.out.c_str() + best_at + 13);
  if (GetParam().progress_shown) {
    EXPECT_GE(best, kStoredBest) << result.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(EnvFaults, UnwritableData, testing::ValuesIn(kUnwritablePlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A disk that fills up during play ----

// A disk with room for `bytes` more of any file, as a nearly full disk would have.
std::function<void()> DiskRoom(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);  // a full disk fails the write; it does not end the program
    const rlimit room{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &room);
  };
}

void WriteProgress(const fs::path& file) {
  auto store = platform::OpenPrefStore(file);
  store->SetInt("gem", 40);
  store->SetString("owncars", "0default,1azure");
  store->SetString("currentcar", "0default");
}

// The log is kept small and cut back when the disk is full, so a disk with little room keeps every
// gem and the best (with SQLite's own log of 4 MB, a disk with 1 MB free lost four gems in five).
TEST(EnvFaults, ADiskWithLittleRoomKeepsEveryChange) {
  for (const rlim_t room : {rlim_t{32 * 1024}, rlim_t{1024 * 1024}}) {
    SCOPED_TRACE(std::to_string(room) + " bytes of room");
    GameFolders folders;
    WriteProgress(folders.progress());
    DriftRun run;
    run.args = AutoplayArgs(folders.progress(), 600, "solo");
    run.args.push_back("--summary");
    run.env = folders.env();
    run.in_child = DiskRoom(room);
    const DriftResult result = RunDrift(run);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_TRUE(result.ErrLines().empty()) << result.Describe();
    int gems = 40, best = 0;
    for (const auto& summary : RunSummaries(result.out)) {
      gems += summary["gems"].get<int>();
      best = std::max(best, summary["score"].get<int>());
    }
    const auto rows = ReadRows(folders.progress());
    EXPECT_EQ(rows.at("gem"), "int:" + std::to_string(gems));
    EXPECT_EQ(rows.at("highscore"), "int:" + std::to_string(best));
  }
}

// With another copy of the game holding the store open (so the log's index is there already), a
// file size limit of one page leaves the log no room at all: play goes on, and the loss is told.
constexpr rlim_t kNoRoom = 4096;

class DiskFull : public testing::TestWithParam<const char*> {};

TEST_P(DiskFull, PlayGoesOnTheFileKeepsWhatItHeldAndTheLossIsTold) {
  GameFolders folders;
  WriteProgress(folders.progress());
  auto other_copy = platform::OpenPrefStore(folders.progress());
  ASSERT_TRUE(other_copy->HasKey("gem"));

  DriftRun run;
  run.args = AutoplayArgs(folders.progress(), 180, GetParam());
  run.args.push_back("--summary");
  run.env = folders.env();
  run.in_child = DiskRoom(kNoRoom);
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
  // Once when saving first fails, and once at the end for what could never be saved.
  ASSERT_EQ(result.ErrLines().size(), 2u) << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, "cannot save progress to " + folders.progress().string() + " just now"))
      << result.Describe();
  EXPECT_TRUE(AnyLineHas(result, "could not be saved to " + folders.progress().string()))
      << result.Describe();
  EXPECT_NE(result.out.find("\"mode\""), std::string::npos) << "play went on: " << result.Describe();

  other_copy.reset();
  EXPECT_EQ(IntegrityCheck(folders.progress()), "ok");
  NoticeCapture notices;
  auto store = platform::OpenPrefStore(folders.progress());
  EXPECT_TRUE(notices.notices().empty());
  EXPECT_EQ(store->GetString("owncars"), "0default,1azure");
  EXPECT_GE(store->GetInt("gem"), 40);
}

INSTANTIATE_TEST_SUITE_P(EnvFaults, DiskFull, testing::Values("solo", "race"));

}  // namespace
}  // namespace test_support
