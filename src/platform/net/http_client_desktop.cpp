// The desktop's requests go out on a thread of their own, one at a time, each with its deadline;
// their answers wait for the game's thread to take them at the next frame.

// Asio's awaitable.hpp (Boost 1.74) uses std::exchange without including <utility>.
#include <utility>

// Asio 1.74 finds C++20 coroutines under gcc only; clang 14 compiles them too (the fuzzing build).
#if defined(__clang__) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#define BOOST_ASIO_HAS_STD_COROUTINE 1
#endif

// Beast over Asio.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/service_url.h"
#include "platform/scene/component.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr std::uint32_t kLargestHeaders = 16 << 10;
constexpr int kResolveMargin = 5;

struct Pending {
  std::weak_ptr<const bool> asker;
  HttpClient::Done done;
  HttpAnswer answer;
};

class DesktopHttpClient final : public HttpClient {
 public:
  explicit DesktopHttpClient(ServiceUrl url)
      : url_(std::move(url)), tls_(asio::ssl::context::tls_client), work_(io_.get_executor()) {
    tls_.set_default_verify_paths();
    tls_.set_verify_mode(asio::ssl::verify_peer);
    thread_ = std::thread([this] { io_.run(); });
  }
  ~DesktopHttpClient() override {
    io_.stop();
    thread_.join();
  }

  void Deliver() override {
    std::vector<std::shared_ptr<Pending>> answered;
    {
      const std::lock_guard lock(mutex_);
      answered.swap(answered_);
    }
    for (const auto& pending : answered)
      if (!pending->asker.expired()) pending->done(pending->answer);
  }

  // An answer may send the next request (a queue sent one by one): those are waited for too, all
  // within one request's time limit and a margin for a name lookup's own wait.
  void Settle() override {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds + kResolveMargin);
    for (;;) {
      bool done = false;
      {
        std::unique_lock lock(mutex_);
        done =
            !answer_came_.wait_until(lock, until, [this] { return in_flight_ == 0 || !answered_.empty(); });
      }
      Deliver();
      const std::lock_guard lock(mutex_);
      if (done || (in_flight_ == 0 && answered_.empty())) return;
    }
  }

 protected:
  void Send(const Component& asker, const std::string& method, const std::string& path,
            const std::string& body, Done done, int timeout_seconds) override {
    auto pending = std::make_shared<Pending>(Pending{asker.lifetime(), std::move(done), {}});
    http::request<http::string_body> request{method == "POST" ? http::verb::post : http::verb::get,
                                             url_.prefix + path, 11};
    request.set(http::field::host, url_.host);
    request.set(http::field::user_agent, "drift-hook");
    if (!body.empty()) request.set(http::field::content_type, "application/json");
    request.body() = body;
    request.prepare_payload();
    {
      const std::lock_guard lock(mutex_);
      ++in_flight_;
    }
    asio::co_spawn(io_, Exchange(std::move(request), pending, std::chrono::seconds(timeout_seconds)),
                   asio::detached);
  }

 private:
  template <class Stream>
  asio::awaitable<void> Talk(Stream& stream, http::request<http::string_body>& request, HttpAnswer& answer) {
    co_await http::async_write(stream, request, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.header_limit(kLargestHeaders);
    parser.body_limit(kLargestAnswer);
    // Beast's reading of a whole message does not hold the body to its limit: the header tells
    // the answer's length first, and nothing longer is read.
    co_await http::async_read_header(stream, buffer, parser, asio::use_awaitable);
    if (parser.content_length().value_or(0) > kLargestAnswer)
      throw std::length_error("the service's answer is larger than the game takes");
    co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
    if (parser.get().body().size() > kLargestAnswer)
      throw std::length_error("the service's answer is larger than the game takes");
    answer.status = static_cast<int>(parser.get().result_int());
    answer.body = std::move(parser.get().body());
  }

  asio::awaitable<void> Exchange(http::request<http::string_body> request, std::shared_ptr<Pending> pending,
                                 std::chrono::seconds timeout) {
    HttpAnswer& answer = pending->answer;
    try {
      tcp::resolver resolver(io_);
      const auto where = co_await resolver.async_resolve(url_.host, url_.port, asio::use_awaitable);
      if (url_.secure) {
        beast::ssl_stream<beast::tcp_stream> stream(io_, tls_);
        // The certificate must be the named host's, and the host is named for servers that hold
        // several.
        SSL_set_tlsext_host_name(stream.native_handle(), url_.host.c_str());
        stream.set_verify_callback(asio::ssl::host_name_verification(url_.host));
        beast::get_lowest_layer(stream).expires_after(timeout);
        co_await beast::get_lowest_layer(stream).async_connect(where, asio::use_awaitable);
        co_await stream.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
        co_await Talk(stream, request, answer);
      } else {
        beast::tcp_stream stream(io_);
        stream.expires_after(timeout);
        co_await stream.async_connect(where, asio::use_awaitable);
        co_await Talk(stream, request, answer);
      }
    } catch (const std::exception& error) {
      answer = HttpAnswer{0, {}, error.what()};
    }
    const std::lock_guard lock(mutex_);
    answered_.push_back(std::move(pending));
    --in_flight_;
    answer_came_.notify_all();
  }

  ServiceUrl url_;
  asio::io_context io_;
  asio::ssl::context tls_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::mutex mutex_;
  std::condition_variable answer_came_;
  int in_flight_ = 0;
  std::vector<std::shared_ptr<Pending>> answered_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(const std::string& base, std::string& error) {
  auto url = ParseServiceUrl(base, error);
  if (!url) return nullptr;
  return std::make_unique<DesktopHttpClient>(std::move(*url));
}

}  // namespace platform
