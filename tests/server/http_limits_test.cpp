// The listener against clients that are not the game: junk, huge requests and slow ones each get
// their 4xx quickly, and the service keeps serving everyone else meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "server/score_server.h"
#include "server/store/open_store.h"
#include "server/work/worker_pool.h"
#include "support/platform/scratch_dir.h"
#include "support/server/fake_run_codes.h"
#include "support/server/http_client.h"

namespace test_support {
namespace {

using namespace std::chrono_literals;

// Equal to the request deadline LiveServer sets, so a reply quicker than this did not come from
// waiting that deadline out.
constexpr auto kQuick = 1000ms;
constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";

// The whole service on a SQLite store, serving on its own threads, with a one-second deadline for
// a request to arrive.
class LiveServer {
 public:
  LiveServer() : store_(drift_server::OpenStore((scratch_.path() / "scores.db").string())) {
    drift_server::ServerOptions options;
    // Port zero lets the system pick a free port, which tests learn through port().
    options.port = 0;
    options.workers = 2;
    options.limits.request_time = 1000ms;
    server_ = std::make_unique<drift_server::ScoreServer>(*store_, verifier_, options);
    // Run holds its thread until Stop, so it gets one of its own. It starts last, once server_ is
    // set, because the lambda reads that member.
    thread_ = std::thread([this] { server_->Run(); });
  }
  // Stop has to come first: join waits for Run to return, and a std::thread destroyed while still
  // joinable ends the process.
  ~LiveServer() {
    server_->Stop();
    thread_.join();
  }
  std::uint16_t port() const { return server_->port(); }

 private:
  // Order matters here. store_ is opened from a path inside scratch_, so scratch_ is built before
  // it; on the way out server_ goes before the store and verifier it was given.
  test_support::ScratchDir scratch_;
  FakeVerifier verifier_;
  std::unique_ptr<drift_server::RunStore> store_;
  std::unique_ptr<drift_server::ScoreServer> server_;
  std::thread thread_;
};

TEST(HttpLimits, JunkHugeAndMalformedRequestsGetTheirOwn4xxQuickly) {
  const LiveServer server;
  const std::string post = "POST /api/runs HTTP/1.1\r\nHost: x\r\n";
  // The binary case passes its length of 8 because its first byte is NUL, where a plain C string
  // would end. The announced body is never sent, so its 413 must come from Content-Length alone.
  // The chunk size 9000 is hexadecimal, 36,864 bytes, which matches the 0x9000 characters after
  // it.
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    int status;
  } cases[] = {
      {"junk", {"GARBAGE\r\n\r\n"}, 400},
      {"binary", {std::string("\x00\x01\x02\xff\r\n\r\n", 8)}, 400},
      {"a bad header line", {"GET /healthz HTTP/1.1\r\nHost x\r\n\r\n"}, 400},
      {"huge headers", {"GET /healthz HTTP/1.1\r\nX-Pad: " + std::string(9000, 'a') + "\r\n\r\n"}, 431},
      {"many headers",
       {"GET /healthz HTTP/1.1\r\n" +
        [] {
          std::string many;
          // Each line is short, but 2,000 of them come to 20,890 bytes, more than twice the single
          // 9,000-character header above.
          for (int i = 0; i < 2000; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
          return many;
        }() +
        "\r\n"},
       431},
      {"a huge body announced", {post + "Content-Length: 100000000\r\n\r\n"}, 413},
      {"a huge body sent", {post + "Content-Length: 40000\r\n\r\n" + std::string(40000, '{')}, 413},
      {"a huge chunked body",
       {post + "Transfer-Encoding: chunked\r\n\r\n9000\r\n" + std::string(0x9000, 'x')},
       413},
      {"junk JSON", {post + "Connection: close\r\nContent-Length: 5\r\n\r\n{{{{{"}, 400},
  };
  for (const auto& bad : cases) {
    const RawReply reply = RawExchange(server.port(), bad.pieces);
    EXPECT_EQ(reply.status, bad.status) << bad.what << ": " << reply.text.substr(0, 300);
    EXPECT_NE(reply.text.find("{\"error\":"), std::string::npos)
        << bad.what << ": " << reply.text.substr(0, 300);
    EXPECT_LT(reply.took, kQuick) << bad.what;
  }
  // The same server, after all those bad requests, must still answer and store a run.
  EXPECT_EQ(HttpCall(server.port(), "GET", "/healthz").status, 200);
  EXPECT_EQ(PostRun(server.port(), FakeCode("after"), "Ann", kInstall).status, 201);
}

TEST(HttpLimits, RequestsOneAfterAnotherOnOneConnectionAreEachAnswered) {
  const LiveServer server;
  const std::string health = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string last = "GET /api/runs/1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  // The first piece holds two whole requests back to back, so the server must keep the bytes left
  // after the first and answer them too. The last asks for the connection to close.
  const RawReply reply = RawExchange(server.port(), {health + health, last}, 50ms);
  std::size_t answers = 0;
  // Counts status lines; stepping at past each match keeps find from returning the same one again.
  // Run 1 was not stored in this fresh database, hence the 404 checked below.
  for (std::size_t at = 0; (at = reply.text.find("HTTP/1.1 ", at)) != std::string::npos; ++at) ++answers;
  EXPECT_EQ(answers, 3u) << reply.text;
  EXPECT_NE(reply.text.find("HTTP/1.1 404"), std::string::npos) << reply.text;
}

TEST(HttpLimits, SlowClientsAreCutOffWith408WhileOthersAreServed) {
  const LiveServer server;
  // Far more slow clients than the service has threads: each costs it a socket, not a thread.
  constexpr int kSlowClients = 40;
  std::vector<std::future<RawReply>> slow;
  for (int i = 0; i < kSlowClients; ++i) {
    // The lambda borrows server, which is fine because slow is destroyed first and a future from
    // std::async waits for its task.
    slow.push_back(std::async(std::launch::async, [&] {
      std::vector<std::string> trickle;
      // These headers are 56 characters, sent one at a time 100 ms apart, so they need over five
      // seconds. The one-second deadline therefore falls in the middle of them.
      for (const char c : std::string("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n")) {
        trickle.emplace_back(1, c);
      }
      return RawExchange(server.port(), trickle, 100ms);
    }));
  }
  std::this_thread::sleep_for(200ms);  // let them all connect and start trickling
  for (int i = 0; i < 10; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpCall(server.port(), "GET", "/api/boards/daily/2025-06-01").status, 200);
    // A different code each round, so that every post is a new run and gets 201.
    EXPECT_EQ(PostRun(server.port(), FakeCode(std::to_string(i)), "Ann", kInstall).status, 201);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kQuick);
  }
  for (auto& client : slow) {
    const RawReply reply = client.get();
    EXPECT_EQ(reply.status, 408) << reply.text.substr(0, 200);
    EXPECT_LT(reply.took, 3000ms) << "the deadline is one second from the first byte awaited";
  }
}

TEST(WorkerPool, RefusesWorkBeyondItsQueueAndFinishesWhatItTook) {
  std::atomic<int> done = 0;
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  {
    // One thread and room for two waiting jobs.
    drift_server::WorkerPool pool(1, 2);
    ASSERT_TRUE(pool.TryPost([&] {
      started.set_value();
      released.wait();
      ++done;
    }));
    // Without this wait the first job might still sit in the queue, and the third post would be
    // refused instead of the fourth.
    started.get_future().wait();  // the one thread is busy: what follows waits in the queue
    EXPECT_TRUE(pool.TryPost([&] { ++done; }));
    EXPECT_TRUE(pool.TryPost([&] { ++done; }));
    EXPECT_FALSE(pool.TryPost([&] { ++done; }));
    // Must come before the pool's scope ends: the pool finishes what it took, and the first job
    // cannot finish until released.
    release.set_value();
  }
  // One running job and two queued ones make three; the refused job adds nothing.
  EXPECT_EQ(done.load(), 3);
}

}  // namespace
}  // namespace test_support
