/*
 * Checks the service address parser, and the HTTP client against a real socket on this machine. A
 * client test starts a small server on its own thread, makes a client for that server's address
 * and asks on behalf of a scene component. Answers reach the callback as the test pumps Deliver,
 * so Ask loops until one arrives or time runs out. A failed request still gives an answer, with
 * status 0, whereas an asker destroyed in the meantime gets none.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/service_url.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "support/test_engine.h"

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using platform::HttpAnswer;

TEST(ServiceUrl, OnlyAPlainHttpOrHttpsAddressGetsThrough) {
  struct Case {
    const char* text;
    bool good;
    bool secure = false;
    const char* host = "";
    const char* port = "";
    const char* prefix = "";
  };
  // A missing port becomes 443 for https and 80 for http, a trailing slash is dropped from the
  // prefix, and an IPv6 host loses its brackets. Refused rows stop after false, as the remaining
  // fields have defaults that go unread.
  const Case cases[] = {
      {"http://127.0.0.1:8080", true, false, "127.0.0.1", "8080", ""},
      {"https://scores.example.org", true, true, "scores.example.org", "443", ""},
      {"http://example.org/drift/", true, false, "example.org", "80", "/drift"},
      {"http://[::1]:9000", true, false, "::1", "9000", ""},
      {"ftp://example.org", false},
      {"example.org", false},
      {"http://", false},
      {"http://exa mple.org", false},
      {"http://example.org:0", false},
      {"http://example.org:70000", false},
      {"http://example.org:80x", false},
      {"http://example.org/a b", false},
      {"http://example.org/?x=1", false},
      {"http://evil.org\r\nHost: other", false},
      {"http://user@example.org", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto url = platform::ParseServiceUrl(c.text, error);
    ASSERT_EQ(url.has_value(), c.good) << c.text << ": " << error;
    if (!url) {
      EXPECT_FALSE(error.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(url->secure, c.secure) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->prefix, c.prefix) << c.text;
  }
}

// A service of one answer on a free port of this machine: it reads a request and answers with
// `reply`, as many times as it is asked.
class OneAnswerService {
 public:
  explicit OneAnswerService(std::string reply) : reply_(std::move(reply)) {
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    acceptor_.listen();
    thread_ = std::thread([this] { Serve(); });
  }
  // Serve sits in a blocking accept, so stop_ is set first and a throwaway connection then wakes
  // it to see the flag. The join comes before the members that the thread uses are destroyed.
  ~OneAnswerService() {
    stop_ = true;
    boost::system::error_code ignored;
    tcp::socket poke(io_);
    poke.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }
  // To be read once an answer has arrived: Serve fills it on its own thread before it writes the
  // reply.
  const std::string& last_request() const { return last_request_; }

 private:
  void Serve() {
    while (!stop_) {
      tcp::socket socket(io_);
      boost::system::error_code error;
      acceptor_.accept(socket, error);
      if (error || stop_) return;
      asio::streambuf request;
      // Stops once the blank line that ends the headers is in; body bytes may or may not have come
      // along, so tests look only at the request line and headers.
      asio::read_until(socket, request, "\r\n\r\n", error);
      last_request_.assign(asio::buffers_begin(request.data()), asio::buffers_end(request.data()));
      asio::write(socket, asio::buffer(reply_), error);
    }
  }

  std::string reply_;
  asio::io_context io_;
  // Port 0 lets the system choose a free port, which base() reads back from the acceptor. It is
  // built from io_, so io_ has to be declared above it.
  tcp::acceptor acceptor_{io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  std::atomic<bool> stop_{false};
  std::string last_request_;
  std::thread thread_;
};

std::string Reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Adds nothing of its own: a request just needs a component as its owner, whose life decides
// whether the callback runs.
class Asker : public platform::Behaviour {};

class HttpClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::HttpClient> Client(const std::string& base) {
    std::string error;
    auto client = platform::MakeHttpClient(base, error);
    EXPECT_NE(client, nullptr) << error;
    return client;
  }
  // Frames until the answer comes, for at most a generous while.
  std::optional<HttpAnswer> Ask(platform::HttpClient& client, const std::string& method = "GET",
                                const std::string& body = "") {
    std::optional<HttpAnswer> answer;
    client.Request(asker, method, "/api/boards/solo?seed=3", body, [&](const HttpAnswer& a) { answer = a; });
    EXPECT_FALSE(answer) << "an answer comes in a later frame, never inside the call";
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !answer && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      client.Deliver();
    }
    return answer;
  }

  test_support::TestEngine t;
  Asker& asker = t.scene().CreateNode("asker").AddComponent<Asker>();
};

TEST_F(HttpClientTest, AnAnswerComesBackInALaterFrame) {
  OneAnswerService service(Reply(200, R"({"top":[]})"));
  auto client = Client(service.base());
  const auto answer = Ask(*client, "POST", R"({"code":"x"})");
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok());
  EXPECT_EQ(answer->body, R"({"top":[]})");
  EXPECT_NE(service.last_request().find("POST /api/boards/solo?seed=3 HTTP/1.1"), std::string::npos);
  EXPECT_NE(service.last_request().find("Content-Type: application/json"), std::string::npos);
}

TEST_F(HttpClientTest, NoServiceIsAnAnswerOfNoStatusWithItsReason) {
  std::string port;
  {
    // The service ends with this block, which leaves an address that was real a moment ago and
    // that it no longer listens on.
    OneAnswerService gone(Reply(200, ""));
    port = gone.base();
  }
  auto client = Client(port);
  const auto answer = Ask(*client);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, AnAnswerTooLargeIsRefused) {
  // A well-formed reply one byte over the limit, so its size alone is what gets it refused.
  OneAnswerService service(Reply(200, std::string(platform::HttpClient::kLargestAnswer + 1, 'x')));
  auto client = Client(service.base());
  const auto answer = Ask(*client);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 0);
  EXPECT_TRUE(answer->body.empty());
}

TEST_F(HttpClientTest, AnAskerThatIsGoneHearsNothing) {
  OneAnswerService service(Reply(200, "{}"));
  auto client = Client(service.base());
  auto& leaving = t.scene().CreateNode("leaving").AddComponent<Asker>();
  bool heard = false;
  client->Request(leaving, "GET", "/healthz", "", [&](const HttpAnswer&) { heard = true; });
  t.scene().Destroy(&leaving.node());
  t.Frame();
  // Pumps Deliver for a second request to the same service, giving the first answer its chance to
  // turn up before heard is checked.
  ASSERT_TRUE(Ask(*client)) << "the next request is answered";
  EXPECT_FALSE(heard);
}

}  // namespace
