// The score store on SQLite and on PostgreSQL: boards of each player's best, ranks, held runs,
// repeats, many writers at once, the limits' attempts, and what it does with a database it did
// not make.
#include "server/store/run_store.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>

#include "server/store/open_store.h"
#include "support/server/store_fixture.h"

namespace test_support {
namespace {

using drift_server::AttemptLimit;
using drift_server::BoardRow;
using drift_server::NewRun;
using drift_server::RunStore;
using drift_server::SqlError;
using drift_server::StoredRun;

constexpr const char* kDay = "daily/2025-06-01";

NewRun PlayerRun(std::string install, int score, std::string code, std::string board = kDay,
                 std::string held = "") {
  NewRun run;
  run.code = std::move(code);
  run.board = std::move(board);
  run.install = std::move(install);
  run.name = "P-" + run.install;
  run.score = score;
  run.frames = 100;
  run.car = "0default";
  run.version = "0.1";
  run.held_reason = std::move(held);
  run.summary = "{}";
  run.at_ms = 1;
  return run;
}

std::vector<std::pair<std::string, std::int64_t>> NamesAndRanks(const std::vector<BoardRow>& rows) {
  std::vector<std::pair<std::string, std::int64_t>> listed;
  for (const BoardRow& row : rows) listed.emplace_back(row.name, row.rank);
  return listed;
}

class RunStoreTest : public StoreFixture {};

TEST_P(RunStoreTest, BoardHoldsEachPlayersBestAndTiesShareARank) {
  const auto store = OpenStore();
  store->StoreRun(PlayerRun("a", 50, "a1"));
  store->StoreRun(PlayerRun("b", 70, "b1"));
  store->StoreRun(PlayerRun("c", 50, "c1"));
  store->StoreRun(PlayerRun("d", 30, "d1"));
  NewRun renamed = PlayerRun("a", 40, "a2");
  // This run scores below a's 50, so it should change the name on the entry but not the score.
  renamed.name = "Ann";
  const StoredRun lower = store->StoreRun(renamed);
  EXPECT_FALSE(lower.best);
  EXPECT_EQ(lower.rank, 4);  // below b, a's own 50 and c
  const auto after_rename = store->Board(kDay, 2, std::nullopt, 5).top;
  EXPECT_EQ(after_rename.at(1).name, "Ann") << "the entry shows the name given last";
  EXPECT_EQ(after_rename.at(1).score, 50) << "and keeps the best run";
  // Built with the default name, so the entry goes back from Ann to P-a in the list below.
  const StoredRun higher = store->StoreRun(PlayerRun("a", 80, "a3"));
  EXPECT_TRUE(higher.best);
  EXPECT_EQ(higher.rank, 1);

  // Six runs but four entries: a at 80, b at 70, c at 50, d at 30. With no run id given there is
  // no one to show the surroundings of.
  const auto view = store->Board(kDay, 10, std::nullopt, 5);
  EXPECT_EQ(view.players, 4);
  using Listed = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(NamesAndRanks(view.top), (Listed{{"P-a", 1}, {"P-b", 2}, {"P-c", 3}, {"P-d", 4}}));
  EXPECT_EQ(view.top[0].id, higher.id);
  EXPECT_TRUE(view.around.empty());
  EXPECT_EQ(NamesAndRanks(store->Board(kDay, 2, std::nullopt, 5).top), (Listed{{"P-a", 1}, {"P-b", 2}}));
  EXPECT_EQ(store->Board("daily/2025-06-02", 10, std::nullopt, 5).players, 0);
}

TEST_P(RunStoreTest, AroundShowsTheEntriesEitherSideOfThePlayersEntry) {
  const auto store = OpenStore();
  // Later checks use positions in this list: runs 0 to 19 score 100 down to 81, so run i has rank
  // i + 1, and 20, 21 and 22 are the special cases. This relies on StoreRuns returning results in
  // the order given.
  std::vector<NewRun> runs;
  for (int i = 0; i < 20; ++i)
    runs.push_back(PlayerRun("p" + std::to_string(i), 100 - i, "c" + std::to_string(i)));
  runs.push_back(PlayerRun("p9", 50, "p9-worse"));  // p9's entry stays its 91
  // At 99 this would tie with p1 and push everyone below down a rank if it were counted.
  runs.push_back(PlayerRun("held", 99, "held", kDay, "autoplayer timing"));
  // A 100 on another board must not lift p9's entry on this one.
  runs.push_back(PlayerRun("p9", 100, "other-board", "solo/7"));
  const std::vector<StoredRun> stored = store->StoreRuns(runs);

  // Asks for five entries on either side of the given run's player.
  const auto around = [&](std::size_t run) { return store->Board(kDay, 3, stored[run].id, 5).around; };
  std::vector<std::int64_t> ranks;
  for (const BoardRow& row : around(9)) ranks.push_back(row.rank);
  // Run 9 has rank 10, so five above and five below give 5 to 15.
  EXPECT_EQ(ranks, (std::vector<std::int64_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(around(20).size(), 11u) << "a player's lesser run points at their entry";
  // With five rows above it, the player's own row is at index 5, and it carries the id of the best
  // run, not of the one asked about.
  EXPECT_EQ(around(20)[5].id, stored[9].id);
  EXPECT_EQ(around(0).size(), 6u) << "the first has none above it";
  EXPECT_EQ(around(19).size(), 6u) << "the last has none below it";
  EXPECT_TRUE(around(21).empty()) << "a held run has no entry";
  EXPECT_TRUE(around(22).empty()) << "a run of another board";
}

TEST_P(RunStoreTest, HeldRunIsKeptWithItsReasonButOffTheBoard) {
  const auto store = OpenStore();
  // A score of 900 would lead the board if the run were not held.
  const StoredRun held = store->StoreRun(PlayerRun("bot", 900, "bot1", kDay, "timing no person could reach"));
  EXPECT_EQ(held.status, StoredRun::Status::kStored);
  EXPECT_FALSE(held.rank);
  EXPECT_FALSE(held.best);
  EXPECT_EQ(store->Board(kDay, 10, std::nullopt, 5).players, 0);
  const auto record = store->FindRun(held.id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->held_reason, "timing no person could reach");
  EXPECT_EQ(record->code, "bot1");
}

TEST_P(RunStoreTest, RepeatedCodeNamesTheStoredRunAndChangesNothing) {
  const auto store = OpenStore();
  const StoredRun first = store->StoreRun(PlayerRun("a", 10, "same"));
  // Another player with a higher score but the same code: the code alone decides what is a repeat,
  // so neither b nor the 99 reaches the board.
  const StoredRun again = store->StoreRun(PlayerRun("b", 99, "same"));
  EXPECT_EQ(again.status, StoredRun::Status::kRepeat);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(store->FindRunByCode("same"), first.id);
  EXPECT_FALSE(store->FindRunByCode("other"));
  const auto view = store->Board(kDay, 10, std::nullopt, 5);
  EXPECT_EQ(view.players, 1);
  EXPECT_EQ(view.top.at(0).score, 10);
}

TEST_P(RunStoreTest, ManyWritersAtOnceLeaveTrueRanks) {
  const auto store = OpenStore();
  constexpr int kThreads = 8;
  constexpr int kRunsEach = 30;
  std::vector<std::vector<StoredRun>> results(kThreads);
  std::vector<std::vector<NewRun>> sent(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Seeded with the thread's number, so the runs sent are the same each time and only their
    // interleaving varies.
    std::mt19937 random(t);
    for (int i = 0; i < kRunsEach; ++i) {
      // Twelve players and forty scores shared by eight threads make the writers meet on the same
      // entries and produce ties.
      sent[t].push_back(PlayerRun("p" + std::to_string(random() % 12), static_cast<int>(random() % 40),
                                  "t" + std::to_string(t) + "-" + std::to_string(i)));
    }
    sent[t].push_back(PlayerRun("p0", 1, "sent-by-every-thread"));
    // No lock is needed: sent[t] is complete before its thread starts, each thread appends only to
    // its own results[t], and the outer vectors keep their size. The results are read after the
    // joins.
    threads.emplace_back([&, t] {
      for (const NewRun& run : sent[t]) results[t].push_back(store->StoreRun(run));
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::map<std::string, int> best;
  int stored_shared = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < sent[t].size(); ++i) {
      // A repeat changed nothing in the store, so it must not count towards the expected best.
      if (results[t][i].status == StoredRun::Status::kRepeat) continue;
      stored_shared += sent[t][i].code == "sent-by-every-thread";
      // Starts a new player at -1, below the lowest possible score of 0, so that a first run of 0
      // still registers. Scores 12 then 30 take the entry from -1 to 12 to 30.
      int& score = best.try_emplace(sent[t][i].install, -1).first->second;
      score = std::max(score, sent[t][i].score);
    }
  }
  EXPECT_EQ(stored_shared, 1);
  // The limit of 100 is above the twelve possible players, so top holds the whole board.
  const auto view = store->Board(kDay, 100, std::nullopt, 5);
  EXPECT_EQ(view.players, static_cast<std::int64_t>(best.size()));
  ASSERT_EQ(view.top.size(), best.size());
  for (const BoardRow& row : view.top) {
    // Rank is one more than the number of players with a strictly better score: 39, 37, 37, 30
    // rank 1, 2, 2, 4.
    const auto above =
        std::count_if(best.begin(), best.end(), [&](const auto& b) { return b.second > row.score; });
    EXPECT_EQ(row.rank, above + 1) << row.name << " at " << row.score;
    EXPECT_EQ(best.at(row.name.substr(2)), row.score) << row.name;
  }
}

TEST_P(RunStoreTest, AttemptsBeyondALimitAreRefusedUntilTheOldestLeavesTheWindow) {
  const auto store = OpenStore();
  // Three attempts in any 60,000 ms for the install, four for the address; Admit takes the time as
  // an argument, so the test needs no waiting.
  const AttemptLimit install{"install:x", 3, 60'000};
  const AttemptLimit address{"address:1.2.3.4", 4, 60'000};
  const AttemptLimit both[] = {install, address};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(store->Admit(both, 1'000 + i).admitted);
  // The install has used its three, the address three of four, so the install is the one named.
  // The wait is 61,000 - 30,500 = 30,500 ms, rounded up to 31 seconds.
  const auto refused = store->Admit(both, 30'500);
  EXPECT_FALSE(refused.admitted);
  EXPECT_EQ(refused.refused_subject, "install:x");
  EXPECT_EQ(refused.retry_after_seconds, 31);  // the first attempt leaves the window at 61.0 s
  // The refused attempt counted against neither, so the address still has one left.
  const AttemptLimit other_install{"install:y", 3, 60'000};
  const AttemptLimit other_and_address[] = {other_install, address};
  // The address's fourth and last attempt, made under an install that has used none.
  EXPECT_TRUE(store->Admit(other_and_address, 30'600).admitted);
  const auto full = store->Admit(other_and_address, 30'700);
  EXPECT_FALSE(full.admitted);
  EXPECT_EQ(full.refused_subject, "address:1.2.3.4");
  // At most two earlier attempts of install:x and three of the address are still in the window, so
  // both have room.
  EXPECT_TRUE(store->Admit(both, 61'001).admitted) << "the first attempt has left the window";
  store->ForgetAttemptsBefore(1'000'000);
  // Three attempts in the same millisecond still fit a limit of three.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(store->Admit(both, 2'000'000).admitted);
}

TEST_P(RunStoreTest, ReopeningKeepsEveryRun) {
  std::int64_t id = 0;
  {
    // The inner scope destroys the first store, so the run is read back by a newly opened one.
    const auto store = OpenStore();
    id = store->StoreRun(PlayerRun("a", 42, "kept")).id;
  }
  const auto store = OpenStore();
  ASSERT_TRUE(store->FindRun(id));
  EXPECT_EQ(store->FindRun(id)->score, 42);
  EXPECT_EQ(store->Board(kDay, 10, std::nullopt, 5).top.at(0).id, id);
}

TEST_P(RunStoreTest, DatabaseOfSomethingElseIsRefusedAndLeftAsItWas) {
  drift_server::Connect(db())->Query("CREATE TABLE progress (key TEXT)");
  try {
    // FAIL returns from the test, so the checks after the catch run only when the store was
    // refused.
    OpenStore();
    FAIL() << "opened a database holding other tables";
  } catch (const SqlError& error) {
    EXPECT_NE(std::string(error.what()).find("not a score store"), std::string::npos) << error.what();
  }
  const auto connection = drift_server::Connect(db());
  // COUNT(*) gives one row even for an empty table, so this shows that progress still exists. The
  // query on runs must throw, as the refused open may not leave its own tables behind.
  EXPECT_EQ(connection->Query("SELECT COUNT(*) FROM progress").size(), 1u);
  EXPECT_THROW(connection->Query("SELECT COUNT(*) FROM runs"), SqlError);
}

TEST_P(RunStoreTest, StoreOfANewerProgramIsRefused) {
  // The temporary store is gone at the end of this statement, before the version is changed
  // through a separate connection.
  OpenStore()->StoreRun(PlayerRun("a", 1, "older"));
  drift_server::Connect(db())->Query("UPDATE drift_schema SET version = 99");
  try {
    OpenStore();
    FAIL() << "opened a store of schema 99";
  } catch (const SqlError& error) {
    EXPECT_NE(std::string(error.what()).find("newer drift-server (schema 99"), std::string::npos)
        << error.what();
  }
  // The refusal must leave the stored run in place.
  EXPECT_EQ(drift_server::Connect(db())->Query("SELECT code FROM runs").size(), 1u);
}

// The TEST_P bodies above run only through this instantiation.
INSTANTIATE_ON_BOTH_STORES(RunStoreTest);

TEST(SqliteStoreFile, FileThatIsNoDatabaseIsRefusedByNameAndLeftAlone) {
  test_support::ScratchDir scratch;
  const auto file = scratch.path() / "notes.db";
  // 4,096 x's lack the header a SQLite file starts with. The same bytes are compared at the end to
  // show that nothing was written over them.
  const std::string bytes(4096, 'x');
  test_support::WriteFileBytes(file, bytes);
  try {
    drift_server::OpenStore(file.string());
    FAIL() << "opened a file of x's";
  } catch (const SqlError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    EXPECT_EQ(error.kind(), SqlError::Kind::kDamaged);
  }
  EXPECT_EQ(test_support::ReadFileBytes(file), bytes);
}

}  // namespace
}  // namespace test_support
