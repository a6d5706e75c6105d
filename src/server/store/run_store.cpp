/*
 * Keeps runs, each player's best entry per board, and a count of players at each score, all
 * changed in the same transaction so that they agree. Ranks come from the counts instead of from
 * walking the entries. Every public call goes through InTransaction, which borrows a connection,
 * commits or rolls back, and runs the work again after a passing failure; the helpers above it
 * work inside a transaction that is already open and throw kRetry to have it restarted. The schema
 * is brought up to date in the constructor, before any of this.
 */
#include "server/store/run_store.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "server/store/code_key.h"
#include "server/store/schema.h"

namespace drift_server {
namespace {

constexpr int kTransactionAttempts = 8;

using Int = std::int64_t;

// Strictly above, so players on the same score do not push each other down. SUM over no rows is
// NULL, which COALESCE turns into 0.
Int PlayersAbove(SqlConnection& db, std::string_view board, int score) {
  const auto rows =
      db.Query("SELECT COALESCE(SUM(players), 0) FROM board_scores WHERE board = $1 AND score > $2",
               {board, Int{score}});
  return ColumnInt(rows.at(0), 0);
}

void CountPlayerAt(SqlConnection& db, std::string_view board, int score) {
  db.Query(
      "INSERT INTO board_scores (board, score, players) VALUES ($1, $2, 1)"
      " ON CONFLICT (board, score) DO UPDATE SET players = board_scores.players + 1",
      {board, Int{score}});
}

// A count that reaches 0 keeps its row, which adds nothing to the sums and is counted up again if
// a player returns to that score.
void UncountPlayerAt(SqlConnection& db, std::string_view board, int score) {
  db.Query("UPDATE board_scores SET players = players - 1 WHERE board = $1 AND score = $2",
           {board, Int{score}});
}

// Makes the run its player's entry when it beats the entry they have (or they have none); either
// way the entry shows the name the player gave last. The entry's row is locked first, so two runs
// of one player never both count as raising it.
bool RaiseEntry(SqlConnection& db, const NewRun& run, Int id) {
  // The update leaves the score alone, so RETURNING gives the one held before this run. No row
  // back means the player has no entry on this board yet.
  const auto held =
      db.Query("UPDATE board_entries SET name = $3 WHERE board = $1 AND install = $2 RETURNING score",
               {run.board, run.install, run.name});
  if (held.empty()) {
    const auto inserted = db.Query(
        "INSERT INTO board_entries (board, install, run_id, name, score) VALUES ($1, $2, $3, $4, $5)"
        " ON CONFLICT (board, install) DO NOTHING RETURNING run_id",
        {run.board, run.install, id, run.name, Int{run.score}});
    // Another transaction made the entry meanwhile: this one starts again and sees it.
    if (inserted.empty()) throw SqlError(SqlError::Kind::kRetry, "a player's entry was made meanwhile");
    CountPlayerAt(db, run.board, run.score);
    return true;
  }
  const Int old_score = ColumnInt(held[0], 0);
  // An equal score does not replace the entry, so the earlier run keeps its place.
  if (run.score <= old_score) return false;
  db.Query("UPDATE board_entries SET run_id = $3, score = $4 WHERE board = $1 AND install = $2",
           {run.board, run.install, id, Int{run.score}});
  // Lower score first: every transaction takes these rows in one order, so none waits in a circle.
  UncountPlayerAt(db, run.board, static_cast<int>(old_score));
  CountPlayerAt(db, run.board, run.score);
  return true;
}

StoredRun StoreOne(SqlConnection& db, const NewRun& run) {
  const std::string key = CodeKey(run.code);
  StoredRun stored;
  // A repeat returns before anything is written, with no rank and without touching the entry or
  // its name.
  const auto found = db.Query("SELECT id FROM runs WHERE code_key = $1", {key});
  if (!found.empty()) {
    stored.status = StoredRun::Status::kRepeat;
    stored.id = ColumnInt(found[0], 0);
    return stored;
  }
  std::vector<SqlRow> inserted;
  try {
    inserted = db.Query(
        "INSERT INTO runs (code_key, code, board, install, name, score, frames, car, version, held_reason,"
        " summary, at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) RETURNING id",
        {key, run.code, run.board, run.install, run.name, Int{run.score}, Int{run.frames}, run.car,
         run.version, run.held_reason, run.summary, run.at_ms});
  } catch (const SqlError& error) {
    // The same code went in from another transaction meanwhile: again, and it is a repeat.
    if (error.kind() == SqlError::Kind::kUniqueViolation)
      throw SqlError(SqlError::Kind::kRetry, error.what());
    throw;
  }
  stored.id = ColumnInt(inserted.at(0), 0);
  // A held run is kept, and its code counts as used, but it gets no entry, no count and no rank.
  if (!run.held_reason.empty()) return stored;
  stored.best = RaiseEntry(db, run, stored.id);
  // The rank of this run's score, even when it is not the player's best. With an entry at 900, a
  // new run of 800 counts that entry among those above it.
  stored.rank = 1 + PlayersAbove(db, run.board, run.score);
  return stored;
}

std::vector<BoardRow> Rows(const std::vector<SqlRow>& rows) {
  std::vector<BoardRow> board_rows;
  board_rows.reserve(rows.size());
  for (const SqlRow& row : rows) {
    // The rank stays 0 until Rank fills it in.
    board_rows.push_back({ColumnInt(row, 0), ColumnString(row, 1), static_cast<int>(ColumnInt(row, 2)), 0});
  }
  return board_rows;
}

// The entries on either side of the entry of `around_run`'s player, that entry among them.
std::vector<BoardRow> Around(SqlConnection& db, std::string_view board, Int around_run, int count) {
  // Goes from the run to its player's entry, so any run of theirs on this board will do, not just
  // the best. Nothing comes back for an unknown run, one from another board, or a player without
  // an entry.
  const auto entry = db.Query(
      "SELECT e.run_id, e.name, e.score FROM runs r JOIN board_entries e"
      " ON e.board = r.board AND e.install = r.install WHERE r.id = $1 AND r.board = $2",
      {around_run, board});
  if (entry.empty()) return {};
  const Int run_id = ColumnInt(entry[0], 0);
  const Int score = ColumnInt(entry[0], 2);
  // Board order is score from high to low, then run id from low to high. Around an entry of 800
  // with id 7, an 800 with id 5 stands above it and one with id 9 below. This asks in reverse
  // order, so the limit keeps the nearest rows above.
  std::vector<BoardRow> rows =
      Rows(db.Query("SELECT run_id, name, score FROM board_entries WHERE board = $1 AND score >= $2"
                    " AND (score > $2 OR run_id < $3) ORDER BY score, run_id DESC LIMIT $4",
                    {board, score, run_id, Int{count}}));
  // Back to board order before the player's own row and the rows below are added.
  std::reverse(rows.begin(), rows.end());
  rows.push_back(Rows(entry).front());
  for (BoardRow& below :
       Rows(db.Query("SELECT run_id, name, score FROM board_entries WHERE board = $1 AND score <= $2"
                     " AND (score < $2 OR run_id > $3) ORDER BY score DESC, run_id LIMIT $4",
                     {board, score, run_id, Int{count}}))) {
    rows.push_back(std::move(below));
  }
  return rows;
}

// Fills in each row's rank from the players counted at each score from the lowest shown up.
void Rank(SqlConnection& db, std::string_view board, std::vector<BoardRow*> rows) {
  if (rows.empty()) return;
  const int lowest = (*std::min_element(rows.begin(), rows.end(), [](const BoardRow* a, const BoardRow* b) {
                       return a->score < b->score;
                     }))->score;
  // Counts go from the highest score down, each score ranking one past everyone above it. With one
  // player at 900, two at 800 and one at 700, the ranks are 1, 2 and 4.
  std::map<int, Int, std::greater<>> rank_at;
  Int above = 0;
  for (const SqlRow& row : db.Query(
           "SELECT score, players FROM board_scores WHERE board = $1 AND score >= $2 ORDER BY score DESC",
           {board, Int{lowest}})) {
    rank_at[static_cast<int>(ColumnInt(row, 0))] = above + 1;
    above += ColumnInt(row, 1);
  }
  for (BoardRow* row : rows) row->rank = rank_at.count(row->score) ? rank_at[row->score] : above + 1;
}

// Time until the oldest attempt leaves the window, rounded up so that a client who waits that long
// is not early. Oldest at 10000, window 60000 and now 45500 leave 24500 ms, which gives 25
// seconds; the least is 1.
int RetryAfterSeconds(Int oldest_at, Int window_ms, Int now_ms) {
  const Int wait_ms = oldest_at + window_ms - now_ms;
  return static_cast<int>(std::max<Int>(1, (wait_ms + 999) / 1000));
}

}  // namespace

template <typename Work>
auto RunStore::InTransaction(TransactionKind kind, Work&& work) {
  // The work may run up to eight times, so it must build its result afresh each time and change
  // nothing outside the database.
  for (int attempt = 1;; ++attempt) {
    try {
      std::unique_lock<std::mutex> writing(sqlite_writer_, std::defer_lock);
      // Writers to SQLite take turns here, so they do not collide inside the database. Locking
      // before borrowing means a waiting writer holds no connection.
      if (kind != TransactionKind::kRead && dialect() == SqlDialect::kSqlite) writing.lock();
      ConnectionPool::Lease db = pool_->Borrow();
      try {
        db->Begin(kind);
        auto result = work(*db);
        db->Commit();
        return result;
      } catch (const SqlError& error) {
        db->Rollback();
        // Only after the rollback, which still uses the connection. Dropped, it cannot reach
        // another borrower, and the next attempt gets a different one.
        if (error.kind() == SqlError::Kind::kConnectionLost) db.Discard();
        throw;
      }
    } catch (const SqlError& error) {
      const bool passing =
          error.kind() == SqlError::Kind::kRetry || error.kind() == SqlError::Kind::kConnectionLost;
      if (!passing || attempt == kTransactionAttempts) throw;
      // By now the lock and the connection have been given back, so others can go on during the
      // wait. The waits grow from 5 to 35 ms, 140 ms in all before the eighth and last attempt.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
    }
  }
}

RunStore::RunStore(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
  ConnectionPool::Lease db = pool_->Borrow();
  MigrateSchema(*db);
}

std::vector<StoredRun> RunStore::StoreRuns(std::span<const NewRun> runs) {
  return InTransaction(TransactionKind::kWrite, [&](SqlConnection& db) {
    std::vector<StoredRun> stored;
    stored.reserve(runs.size());
    // All the runs share one transaction: a retry stores the whole batch again, and any other
    // failure keeps none of it. Results follow the order of the runs, and a code that comes twice
    // in a batch is a repeat the second time.
    for (const NewRun& run : runs) stored.push_back(StoreOne(db, run));
    return stored;
  });
}

StoredRun RunStore::StoreRun(const NewRun& run) {
  return StoreRuns({&run, 1}).front();
}

std::optional<std::int64_t> RunStore::FindRunByCode(std::string_view code) {
  const std::string key = CodeKey(code);
  return InTransaction(TransactionKind::kRead, [&](SqlConnection& db) -> std::optional<Int> {
    const auto rows = db.Query("SELECT id FROM runs WHERE code_key = $1", {key});
    if (rows.empty()) return std::nullopt;
    return ColumnInt(rows[0], 0);
  });
}

std::optional<RunRecord> RunStore::FindRun(std::int64_t id) {
  return InTransaction(TransactionKind::kRead, [&](SqlConnection& db) -> std::optional<RunRecord> {
    const auto rows =
        db.Query("SELECT id, code, board, name, score, held_reason, at FROM runs WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows[0];
    return RunRecord{ColumnInt(row, 0),
                     ColumnString(row, 1),
                     ColumnString(row, 2),
                     ColumnString(row, 3),
                     static_cast<int>(ColumnInt(row, 4)),
                     ColumnString(row, 5),
                     ColumnInt(row, 6)};
  });
}

BoardView RunStore::Board(std::string_view board, int limit, std::optional<std::int64_t> around_run,
                          int around) {
  return InTransaction(TransactionKind::kRead, [&](SqlConnection& db) {
    BoardView view;
    view.board = board;
    // Each entry is counted at exactly one score, so the sum is the number of players; an empty
    // board gives 0.
    view.players = ColumnInt(
        db.Query("SELECT COALESCE(SUM(players), 0) FROM board_scores WHERE board = $1", {board}).at(0), 0);
    view.top = Rows(db.Query(
        "SELECT run_id, name, score FROM board_entries WHERE board = $1 ORDER BY score DESC, run_id LIMIT $2",
        {board, Int{limit}}));
    if (around_run) view.around = Around(db, board, *around_run, around);
    // Both lists are ranked together with one query. They must not grow after this, as the
    // pointers lead into their storage.
    std::vector<BoardRow*> rows;
    for (BoardRow& row : view.top) rows.push_back(&row);
    for (BoardRow& row : view.around) rows.push_back(&row);
    Rank(db, board, rows);
    return view;
  });
}

Admission RunStore::Admit(std::span<const AttemptLimit> limits, std::int64_t now_ms) {
  return InTransaction(TransactionKind::kLightWrite, [&](SqlConnection& db) {
    Admission admission;
    for (const AttemptLimit& limit : limits) {
      // An attempt leaves the window once it is exactly window_ms old, which matches the wait
      // worked out below.
      const auto rows = db.Query("SELECT COUNT(*), MIN(at) FROM attempts WHERE subject = $1 AND at > $2",
                                 {limit.subject, now_ms - limit.window_ms});
      // With 30 allowed, 29 earlier attempts let this one in and 30 refuse it. `allowed` must be
      // at least 1, since MIN(at) is NULL when there are no attempts.
      if (ColumnInt(rows.at(0), 0) < limit.allowed) continue;
      admission.admitted = false;
      admission.refused_subject = limit.subject;
      admission.retry_after_seconds = RetryAfterSeconds(ColumnInt(rows[0], 1), limit.window_ms, now_ms);
      return admission;
    }
    // Recorded only once every limit has passed, so a refused attempt uses up none of them and
    // does not lengthen the wait.
    for (const AttemptLimit& limit : limits) {
      db.Query("INSERT INTO attempts (subject, at) VALUES ($1, $2)", {limit.subject, now_ms});
    }
    return admission;
  });
}

void RunStore::ForgetAttemptsBefore(std::int64_t at_ms) {
  InTransaction(TransactionKind::kLightWrite, [&](SqlConnection& db) {
    // The cutoff must lie no later than the start of the longest window in use, or attempts that
    // still count would be forgotten.
    db.Query("DELETE FROM attempts WHERE at < $1", {at_ms});
    // InTransaction keeps the result in a variable, so the work has to return something.
    return true;
  });
}

void RunStore::Ping() {
  // Goes the full way of a read, borrowing and retries included, so it throws only when the
  // database still fails after them.
  InTransaction(TransactionKind::kRead, [&](SqlConnection& db) { return db.Query("SELECT 1").size(); });
}

}  // namespace drift_server
