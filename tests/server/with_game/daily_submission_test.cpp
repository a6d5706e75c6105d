// The game and the real drift-server together: a daily run's code as the game makes it is
// replayed by the service to the score the game printed (the autoplayer's held off the board), an
// altered code is refused, and the desktop game given --server sends its finished daily run, keeps
// it while the service cannot be reached, and sends it in a later session.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/progress/progress.h"
#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/run_summaries.h"
#include "support/platform/scratch_dir.h"
#include "support/server/http_client.h"
#include "support/server/server_process.h"

namespace test_support {
namespace {

using nlohmann::json;

class DailySubmission : public testing::Test {
 protected:
  std::string Prefs() const { return (scratch_.path() / "progress.db").string(); }

  // A service on a free port, with its board in a file of the test's own.
  std::unique_ptr<ServerProcess> StartServer() {
    auto server = std::make_unique<ServerProcess>(
        DRIFT_SERVER,
        std::vector<std::string>{"--db", (scratch_.path() / "board.db").string(), "--workers", "2"});
    EXPECT_TRUE(server->listening()) << server->output();
    return server;
  }

  // The autoplayer's daily runs for `seconds`, on the test's store; the first run's summary line.
  json PlayDaily(double seconds, const std::string& server = "") {
    DriftRun run;
    run.args = {"--daily",   "--autoplay", "--seconds", std::to_string(seconds),
                "--summary", "--prefs",    Prefs()};
    if (!server.empty()) run.args.insert(run.args.end(), {"--server", server});
    last_ = RunDrift(run);
    EXPECT_EQ(last_.exit_code, 0) << last_.Describe();
    const auto summaries = RunSummaries(last_.out);
    EXPECT_FALSE(summaries.empty()) << last_.Describe();
    return summaries.empty() ? json() : summaries.front();
  }

  std::vector<Project::Game::Progress::QueuedRun> Queued() const {
    std::string error;
    const std::unique_ptr<platform::PrefStore> store = platform::OpenNamedPrefStore(Prefs(), error);
    EXPECT_NE(store, nullptr) << error;
    return store ? Project::Game::Progress(store.get()).queued_runs()
                 : std::vector<Project::Game::Progress::QueuedRun>{};
  }

  static json StoredRun(const ServerProcess& server, int id) {
    const HttpReply reply = HttpCall(server.port(), "GET", "/api/runs/" + std::to_string(id));
    return reply.status == 200 ? json::parse(reply.body) : json();
  }

  static std::string Address(const ServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.port());
  }

  ScratchDir scratch_;
  DriftResult last_;
};

TEST_F(DailySubmission, TheServiceReplaysTheGamesCodeToItsScoreAndRefusesItAltered) {
  const json summary = PlayDaily(120);
  const std::string code = summary.value("code", "");
  ASSERT_FALSE(code.empty()) << summary.dump();
  const auto server = StartServer();

  const HttpReply stored = PostRun(server->port(), code, "Ann", std::string(32, 'a'));
  ASSERT_EQ(stored.status, 201) << stored.body;
  const json answer = json::parse(stored.body);
  EXPECT_EQ(answer["score"], summary["score"]);
  // The autoplayer's timing is no person's: kept, but off the board.
  EXPECT_TRUE(answer["held"].is_string()) << stored.body;
  EXPECT_TRUE(answer["rank"].is_null()) << stored.body;
  EXPECT_EQ(answer["board"]["players"], 0) << stored.body;

  for (std::size_t at : {code.size() / 3, code.size() - 2}) {
    std::string altered = code;
    altered[at] = altered[at] == 'A' ? 'B' : 'A';
    const HttpReply refused = PostRun(server->port(), altered, "Ann", std::string(32, 'a'));
    EXPECT_GE(refused.status, 400) << at << ": " << refused.body;
    EXPECT_LT(refused.status, 500) << at << ": " << refused.body;
  }
}

TEST_F(DailySubmission, TheDesktopSendsAFinishedDailyRunToTheServiceItIsGiven) {
  const auto server = StartServer();
  const json summary = PlayDaily(20, Address(*server));
  const json run = StoredRun(*server, 1);
  EXPECT_EQ(run.value("code", ""), summary.value("code", "?")) << last_.Describe();
  EXPECT_EQ(run.value("board", ""), "daily/" + summary.value("day", "?"));
  EXPECT_TRUE(Queued().empty()) << "a stored run still waits to be sent";
}

TEST_F(DailySubmission, ARunMadeWhileTheServiceIsAwayWaitsForALaterSession) {
  std::string away;
  {
    const auto gone = StartServer();
    away = Address(*gone);
  }  // nothing listens there now
  const json offline = PlayDaily(20, away);
  ASSERT_EQ(Queued().size(), 1u) << last_.Describe();
  EXPECT_EQ(Queued()[0].code, offline.value("code", "?"));

  const auto server = StartServer();
  const json later = PlayDaily(25, Address(*server));
  std::set<std::string> stored;
  for (int id : {1, 2}) stored.insert(StoredRun(*server, id).value("code", ""));
  EXPECT_EQ(stored, (std::set<std::string>{offline.value("code", "?"), later.value("code", "?")}));
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
}  // namespace test_support
