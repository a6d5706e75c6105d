#pragma once
// The score store: runs, boards and the limits' recent attempts, in SQLite or PostgreSQL through
// one set of queries. Every call is one transaction, retried when the database asks for that; any
// number of threads (and of processes on one database) may call at once.
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "server/store/connection_pool.h"
#include "server/store/run_records.h"

namespace drift_server {

class RunStore {
 public:
  // Brings the schema up to date first (see schema.h); throws SqlError when it cannot.
  explicit RunStore(std::unique_ptr<ConnectionPool> pool);

  // Stores runs in one transaction, in order. A run whose code is already stored is not stored
  // again: its result is a repeat naming the stored run. Once this returns, the runs are on disk.
  std::vector<StoredRun> StoreRuns(std::span<const NewRun> runs);
  StoredRun StoreRun(const NewRun& run);

  std::optional<std::int64_t> FindRunByCode(std::string_view code);
  std::optional<RunRecord> FindRun(std::int64_t id);

  // The board's first `limit` entries and, when `around_run` is a run on this board whose player
  // has an entry there, `around` entries either side of that entry.
  BoardView Board(std::string_view board, int limit, std::optional<std::int64_t> around_run, int around);

  // Counts one attempt against every limit, unless one of them is used up: then nothing is counted.
  Admission Admit(std::span<const AttemptLimit> limits, std::int64_t now_ms);
  void ForgetAttemptsBefore(std::int64_t at_ms);

  // Throws SqlError unless the database answers.
  void Ping();

  SqlDialect dialect() const { return pool_->dialect(); }

 private:
  template <typename Work>
  auto InTransaction(TransactionKind kind, Work&& work);

  std::unique_ptr<ConnectionPool> pool_;
  // SQLite lets one writer in at a time and makes the others poll with growing sleeps; queueing
  // this program's writers here instead lets each in as soon as the last is done.
  std::mutex sqlite_writer_;
};

}  // namespace drift_server
