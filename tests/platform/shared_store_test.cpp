// Copies of the game sharing one progress file: every change adds up, each copy reads what the
// others wrote, a write held up by a lock or a full disk waits and is saved later, and copies
// starting together on a new file all get the same sound store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/open_pref_store.h"
#include "support/platform/file_size_limit.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::FileSizeLimit;
using test_support::NoticeCapture;
using test_support::ScratchDir;

bool IsFileStore(const PrefStore& store) {
  return dynamic_cast<const SqlitePrefStore*>(&store) != nullptr;
}

std::size_t Unsaved(const PrefStore& store) {
  return dynamic_cast<const SqlitePrefStore&>(store).unsaved_changes();
}

// Another program holding the file's write lock, as a copy of the game in the middle of a long
// write, or a database tool, would.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    ok_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { Release(); }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  bool ok() const { return ok_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

class SharedStore : public testing::TestWithParam<PrefJournal> {
 protected:
  std::unique_ptr<PrefStore> Open() { return OpenPrefStore(file_, GetParam()); }

  ScratchDir scratch_;
  fs::path file_ = scratch_.path() / "progress.db";
  NoticeCapture log_;
};

TEST_P(SharedStore, TwoCopiesAddUpAndSeeEachOther) {
  auto first = Open(), second = Open();
  ASSERT_TRUE(IsFileStore(*first) && IsFileStore(*second));
  first->SetString("owncars", "0default");
  for (int i = 0; i < 10; ++i) {
    first->AddInt("gem", 1);
    second->AddInt("gem", 2);
  }
  second->AddInt("gem", -5);  // a car bought in the second copy
  first->AddInt("exp", 25);
  second->AddInt("exp", 1);
  second->RaiseInt("highscore", 500);
  first->RaiseInt("highscore", 107);
  first->AddListEntry("owncars", "red");
  second->AddListEntry("owncars", "blue");
  second->AddListEntry("owncars", "red");  // bought in both: kept once
  second->SetString("currentcar", "blue");

  for (PrefStore* copy : {first.get(), second.get()}) {
    EXPECT_EQ(copy->GetInt("gem"), 25);
    EXPECT_EQ(copy->GetInt("exp"), 26);
    EXPECT_EQ(copy->GetInt("highscore"), 500);
    EXPECT_EQ(copy->GetString("owncars"), "0default,red,blue");
    EXPECT_EQ(copy->GetString("currentcar"), "blue");
  }
  second->DeleteKey("currentcar");
  EXPECT_FALSE(first->HasKey("currentcar"));
  first.reset();
  second.reset();
  EXPECT_EQ(Open()->GetInt("gem"), 25);
  EXPECT_TRUE(log_.notices().empty());
}

// A lock held for a moment by another copy keeps nothing back: the changes wait in memory, show at
// once, and are saved by the next change after the lock is gone, or at closing.
TEST_P(SharedStore, ChangesHeldUpByALockAreSavedLater) {
  for (const bool saved_at_closing : {false, true}) {
    SCOPED_TRACE(saved_at_closing ? "saved at closing" : "saved by the next change");
    fs::remove(file_);
    auto store = Open();
    store->SetInt("gem", 0);
    WriteLock lock(file_);
    ASSERT_TRUE(lock.ok());
    for (int i = 0; i < 300; ++i) store->AddInt("gem", 1);
    store->RaiseInt("highscore", 90);
    EXPECT_EQ(store->GetInt("gem"), 300);
    EXPECT_GT(Unsaved(*store), 0u);
    lock.Release();
    if (!saved_at_closing) {
      store->AddInt("gem", 1);
      EXPECT_EQ(Unsaved(*store), 0u);
    }
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("gem"), saved_at_closing ? 300 : 301);
    EXPECT_EQ(reopened->GetInt("highscore"), 90);
  }
  EXPECT_TRUE(log_.notices().empty());  // another copy's moment is no news
}

TEST_P(SharedStore, AFullDiskLosesNothingOnceThereIsRoomAgain) {
  auto store = Open();
  auto other = Open();
  store->SetInt("gem", 10);
  {
    FileSizeLimit disk_full(fs::file_size(file_));
    for (int i = 0; i < 200; ++i) store->SetString("note" + std::to_string(i), std::string(4000, 'n'));
    for (int i = 0; i < 50; ++i) store->AddInt("gem", 1);
    EXPECT_GT(Unsaved(*store), 0u);
  }
  other->AddInt("gem", 3);  // another copy kept on winning meanwhile
  store.reset();
  EXPECT_EQ(Open()->GetInt("gem"), 63);
  ASSERT_EQ(log_.notices().size(), 2u);
  EXPECT_NE(log_.notices()[0].find("keeping it to save later"), std::string::npos);
  EXPECT_NE(log_.notices()[1].find("saved to"), std::string::npos);
}

// Four to eight copies starting at the same moment on a missing file: each must end up on the one
// store the first of them laid out, none running from memory, nothing set aside.
TEST_P(SharedStore, CopiesStartingTogetherAllUseOneNewStore) {
  constexpr int kTrials = 100;
  for (int trial = 0; trial < kTrials; ++trial) {
    const int copies = 4 + trial % 5;
    fs::remove_all(scratch_.path() / "data");
    const fs::path file = scratch_.path() / "data" / "drift-hook" / "progress.db";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(go[1]);
        char byte;
        (void)!::read(go[0], &byte, 1);  // all start when the pipe closes
        int notices = 0;
        SetLogSink([&notices](bool is_debug, std::string_view message) {
          notices += !is_debug;
          std::fprintf(stderr, "copy %d: %.*s\n", static_cast<int>(::getpid()),
                       static_cast<int>(message.size()), message.data());
        });
        auto store = OpenPrefStore(file, GetParam());
        const bool on_file = IsFileStore(*store);
        store->AddInt("gem", 1);
        store.reset();  // saves the gem if another copy held the file just then
        ::_exit(on_file && notices == 0 ? 0 : 1);
      }
      children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    int failed = 0;
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(failed, 0) << "trial " << trial << ", " << copies << " copies";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
      names.push_back(entry.path().filename().string());
    for (const std::string& name : names) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    EXPECT_EQ(OpenPrefStore(file, GetParam())->GetInt("gem"), copies);
  }
}

INSTANTIATE_TEST_SUITE_P(Prefs, SharedStore,
                         testing::Values(PrefJournal::kWriteAheadLog, PrefJournal::kRollback),
                         [](const testing::TestParamInfo<PrefJournal>& info) {
                           return std::string(info.param == PrefJournal::kWriteAheadLog ? "WriteAheadLog"
                                                                                        : "RollbackJournal");
                         });

}  // namespace
}  // namespace platform
