// drift-server as a program (with the tests' own run codes): its command line, a clean stop, and
// no acknowledged run lost when it is killed in the middle of a load of submissions, on both stores.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/server/fake_run_codes.h"
#include "support/server/http_client.h"
#include "support/server/server_process.h"
#include "support/server/store_fixture.h"

namespace test_support {
namespace {

constexpr const char* kProgram = FAKE_REPLAY_SERVER;

std::vector<std::string> Args(const std::string& db) {
  return {"--db", db, "--workers", "4", "--install-limit", "1000000", "--address-limit", "1000000"};
}

class ServerProgramTest : public StoreFixture {};

TEST_P(ServerProgramTest, EveryAcknowledgedRunSurvivesAKillInTheMiddleOfALoad) {
  struct Sent {
    std::string code;
    std::int64_t id = 0;  // 0: no 201 came back
  };
  constexpr int kClients = 8;
  constexpr int kKillAfter = 150;  // acknowledgements
  constexpr int kMostEach = 2000;
  std::vector<std::vector<Sent>> sent(kClients);
  {
    ServerProcess server(kProgram, Args(db()));
    ASSERT_TRUE(server.listening()) << server.output();
    std::atomic<int> acknowledged = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        std::string install(32, '0');
        install[0] = static_cast<char>('a' + c);
        for (int i = 0; i < kMostEach; ++i) {
          Sent& one = sent[c].emplace_back();
          one.code = FakeCode(std::to_string(c) + "-" + std::to_string(i), i % 97);
          const HttpReply reply = PostRun(server.port(), one.code, "Client" + std::to_string(c), install);
          if (reply.status == 0) return;  // the server is gone
          if (reply.status == 201) {
            one.id = nlohmann::json::parse(reply.body)["id"];
            ++acknowledged;
          }
        }
      });
    }
    while (acknowledged < kKillAfter && server.listening())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.Signal(SIGKILL), -SIGKILL);
    for (std::thread& client : clients) client.join();
  }

  ServerProcess again(kProgram, Args(db()));
  ASSERT_TRUE(again.listening()) << again.output();
  int checked = 0;
  for (const auto& client : sent) {
    for (const Sent& one : client) {
      if (one.id == 0) {
        // Never acknowledged: sent again (as the game does), it is stored now or was before.
        const int status = PostRun(again.port(), one.code, "Again", std::string(32, 'f')).status;
        EXPECT_TRUE(status == 201 || status == 409) << status;
        continue;
      }
      const HttpReply stored = HttpCall(again.port(), "GET", "/api/runs/" + std::to_string(one.id));
      ASSERT_EQ(stored.status, 200) << "run " << one.id << " got a 201 and was lost";
      EXPECT_EQ(nlohmann::json::parse(stored.body)["code"], one.code);
      ++checked;
    }
  }
  EXPECT_GE(checked, kKillAfter);
  EXPECT_EQ(again.Signal(SIGTERM), 0) << again.output();
}

INSTANTIATE_ON_BOTH_STORES(ServerProgramTest);

TEST(ServerProgram, StopsCleanlyOnSigterm) {
  const test_support::ScratchDir scratch;
  ServerProcess server(kProgram, {"--db", (scratch.path() / "scores.db").string()});
  ASSERT_TRUE(server.listening()) << server.output();
  EXPECT_EQ(HttpCall(server.port(), "GET", "/healthz").status, 200);
  EXPECT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_NE(server.output().find("drift-server: stopped"), std::string::npos) << server.output();
}

TEST(ServerProgram, BadCommandLinesAndStoresAreRefusedWithExit2) {
  const test_support::ScratchDir scratch;
  const std::string junk = (scratch.path() / "junk.db").string();
  test_support::WriteFileBytes(junk, std::string(8192, 'j'));
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{}, "--db FILE or --db postgresql://... is needed"},
      {{"--db", "x.db", "--port", "65536"}, "--port: \"65536\" is not a whole number in range"},
      {{"--db", "x.db", "--workers", "0"}, "--workers: \"0\" is not a whole number in range"},
      {{"--db", "x.db", "--request-timeout", "soon"}, "--request-timeout: seconds"},
      {{"--db", "x.db", "--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--db", "x.db", "--listen", "localhost"}, "--listen: \"localhost\" is not an IP address"},
      {{"--db", junk}, "--db: cannot use the store: " + junk + ": file is not a database"},
      {{"--db", (scratch.path() / "no" / "such" / "folder.db").string()}, "--db: cannot use the store"},
      {{"--db", "postgresql://nobody:s3cret@127.0.0.1:1/none?connect_timeout=5"},
       "--db: cannot use the store: postgresql: cannot connect"},
  };
  for (const auto& bad : cases) {
    ServerProcess server(kProgram, bad.args);
    EXPECT_FALSE(server.listening());
    EXPECT_EQ(server.Wait(), -1000) << "reaped while waiting for it to listen";
    EXPECT_NE(server.output().find("drift-server: " + bad.says), std::string::npos) << server.output();
    EXPECT_EQ(server.output().find("s3cret"), std::string::npos) << "a password in --db is never shown";
  }
  EXPECT_EQ(test_support::ReadFileBytes(junk), std::string(8192, 'j'));
}

}  // namespace
}  // namespace test_support
