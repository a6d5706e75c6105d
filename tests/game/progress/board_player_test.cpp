// What the progress keeps for the score service: the install id, the player's name, the daily
// runs waiting to be sent and the player's entry on a day's board.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/progress.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/open_pref_store.h"
#include "support/platform/scratch_dir.h"

namespace {

using Project::Game::Day;
using Project::Game::Progress;
using Queued = Progress::QueuedRun;

// The stored texts below spell this day out as 2026-06-01, so the two have to change together.
const Day kMonday = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1};
const Day kTuesday = kMonday + std::chrono::days{1};

// Sorted, so the tests do not depend on which slot of the queue a run landed in.
std::vector<std::string> Codes(const Progress& progress) {
  std::vector<std::string> codes;
  for (const Queued& run : progress.queued_runs()) codes.push_back(run.code);
  std::sort(codes.begin(), codes.end());
  return codes;
}

TEST(InstallId, IsMadeOnceAs128RandomBitsAndKeptInTheStore) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  const std::string id = progress.InstallId();
  // Each hex digit holds 4 bits, so 128 bits make 32 digits.
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(progress.InstallId(), id);
  // A new Progress has nothing in memory, so an equal id must have come from the store.
  EXPECT_EQ(Progress(&store).InstallId(), id) << "another view of the same store";

  platform::MemoryPrefStore other;
  EXPECT_NE(Progress(&other).InstallId(), id) << "a second install";
  // With no store to keep it in, the id is empty rather than a new one on each call.
  EXPECT_EQ(Progress(nullptr).InstallId(), "");
}

TEST(InstallId, ASpoiltOneIsReplacedByAGoodOne) {
  // In turn: empty, too short and not hex, capital letters at the right length, and 31 digits, one
  // too few.
  for (const char* spoilt :
       {"", "xyz", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
    platform::MemoryPrefStore store;
    store.SetString("install", spoilt);
    const std::string id = Progress(&store).InstallId();
    EXPECT_EQ(id.size(), 32u) << spoilt;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << spoilt;
    EXPECT_EQ(Progress(&store).InstallId(), id) << spoilt;
  }
}

TEST(BoardQueue, KeepsEachCodeOnceUntilItIsDropped) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  progress.QueueRun(kMonday, 10, "A");
  // The code identifies a run, so queueing it again adds nothing. A run with an empty code, as
  // below, is not queued at all.
  progress.QueueRun(kMonday, 10, "A");
  progress.QueueRun(kTuesday, 30, "B");
  progress.QueueRun(kTuesday, 5, "");
  EXPECT_EQ(Codes(progress), (std::vector<std::string>{"A", "B"}));

  progress.DropQueuedRun("A");
  ASSERT_EQ(progress.queued_runs().size(), 1u);
  EXPECT_EQ(progress.queued_runs()[0], (Queued{kTuesday, 30, "B"}));
  // Dropping a code that is not in the queue leaves the rest as it was.
  progress.DropQueuedRun("not queued");
  EXPECT_EQ(Codes(progress), (std::vector<std::string>{"B"}));
}

// A full queue lets go of the oldest day's lowest score, and keeps no run that would go first.
TEST(BoardQueue, AFullQueueMakesRoomByTheOldestDaysLowestScore) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  // Fills each slot with runs of one day whose scores rise from 100, so T0 is the lowest.
  for (int i = 0; i < Progress::kQueuedRunsKept; ++i)
    progress.QueueRun(kTuesday, 100 + i, "T" + std::to_string(i));
  // Of all these runs the Monday one would be the first to go, being both older and lower, so it
  // is turned away and nothing is dropped for it.
  progress.QueueRun(kMonday, 50, "M-low");
  EXPECT_EQ(progress.queued_runs().size(), static_cast<std::size_t>(Progress::kQueuedRunsKept));
  // M-low sorts before every T code, so T0 at the front shows both that M-low was refused and that
  // T0 is still there.
  EXPECT_EQ(Codes(progress).front(), "T0")
      << "an older day's run is not kept over a full queue of later ones";

  // All kept runs are now of the same day, so the score decides and T0 with its 100 gives way.
  progress.QueueRun(kTuesday, 500, "T-best");
  const std::vector<std::string> codes = Codes(progress);
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(Progress::kQueuedRunsKept));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "T0"), 0) << "the lowest score made room";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "T-best"), 1);
}

TEST(BoardQueue, ADamagedEntryIsSkippedAndItsSlotReused) {
  platform::MemoryPrefStore store;
  // An entry is a day, a score and a code with spaces between. This one fails at the day, the next
  // at the score.
  store.SetString("board_queue_0", "not a day 12 CODE");
  store.SetString("board_queue_1", "2026-06-01 x CODE");
  Progress progress(&store);
  EXPECT_TRUE(progress.queued_runs().empty());
  progress.QueueRun(kMonday, 10, "A");
  EXPECT_EQ(Codes(progress), (std::vector<std::string>{"A"}));
}

// The queue outlives the session that made it: a later one finds it in the same file.
TEST(BoardQueue, SurvivesInTheStoresFile) {
  test_support::ScratchDir scratch;
  const auto file = scratch.path() / "progress.db";
  std::string error;
  {
    // The inner scope closes this store before the file is opened again, so the second one can
    // know only what reached the file. The store is declared before the Progress that points to it
    // and so outlives it.
    const std::unique_ptr<platform::PrefStore> store = platform::OpenNamedPrefStore(file, error);
    ASSERT_NE(store, nullptr) << error;
    Progress progress(store.get());
    progress.QueueRun(kMonday, 10, "A");
    progress.QueueRun(kMonday, 20, "B");
    progress.DropQueuedRun("A");
  }
  const std::unique_ptr<platform::PrefStore> store = platform::OpenNamedPrefStore(file, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(Codes(Progress(store.get())), (std::vector<std::string>{"B"}));
}

TEST(BoardRun, IsTheDaysOnlyAndReadsAWholeId) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  EXPECT_EQ(progress.board_run(kMonday), std::nullopt);
  progress.SetBoardRun(kMonday, 17);
  EXPECT_EQ(progress.board_run(kMonday), 17);
  EXPECT_EQ(progress.board_run(kTuesday), std::nullopt);
  // The good form is the day, one space and the id, as in 2026-06-01 17. These have a trailing
  // letter, a negative id, no id, and no space. Each must read as no run rather than as the part
  // that could be parsed.
  for (const char* spoilt : {"2026-06-01 17x", "2026-06-01 -3", "2026-06-01 ", "2026-06-0117"}) {
    store.SetString("board_run", spoilt);
    EXPECT_EQ(progress.board_run(kMonday), std::nullopt) << spoilt;
  }
}

}  // namespace
