/*
 * Runs an asynchronous HTTP server on one io_context that several threads can share. Accept gives
 * each connection its own strand and Session, which then loops: read a request, pass it to the
 * handler, write the answer, and read again or drain and close. A Session stays alive through the
 * shared pointers its pending callbacks hold. The limits, the handler and the connection count sit
 * in Shared, which all sessions use. Run blocks until Stop is called.
 */
#include "server/http/http_server.h"

#include <atomic>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/http/http_exchange.h"

namespace drift_server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// After an answer that closes the connection, what the client still sends is read and dropped for
// a moment, so it sees the answer rather than a reset.
constexpr std::size_t kDrainBytes = 64 * 1024;
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr std::chrono::milliseconds kAcceptPause{100};
// Room on top of the two limits: with the defaults buffer_ may grow to 8192 + 16384 + 4096 = 28672
// bytes.
constexpr std::size_t kReadSlack = 4096;

}  // namespace

// Held by shared_ptr because a session lowers the count in its destructor, and it may be destroyed
// with io's pending callbacks, after State's own pointer is gone.
struct HttpServer::Shared {
  Shared(HttpLimits limits, RequestHandler handler) : limits(limits), handler(std::move(handler)) {}

  HttpLimits limits;
  RequestHandler handler;
  std::atomic<std::size_t> connections{0};
};

struct HttpServer::State {
  // Declared first so that it is destroyed last, after the acceptor and the timer that use it.
  net::io_context io;
  tcp::acceptor acceptor{io};
  net::steady_timer accept_pause{io};
  std::shared_ptr<Shared> shared;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<HttpServer::Shared> state)
      : socket_(std::move(socket)),
        deadline_(socket_.get_executor()),
        state_(std::move(state)),
        // What is read but not parsed yet (a pipelined request) stays here for the next parse.
        buffer_(state_->limits.header_bytes + state_->limits.body_bytes + kReadSlack) {
    ++state_->connections;
    boost::system::error_code ignored;
    const tcp::endpoint peer = socket_.remote_endpoint(ignored);
    peer_ = peer.address().to_string();
  }
  ~Session() { --state_->connections; }

  void Start(bool overloaded) {
    if (overloaded) {
      ApiResponse busy = ErrorResponse(503, "the service has too many connections; try again shortly");
      busy.headers.emplace_back("Retry-After", "1");
      // No request has been read, so the version is assumed: 11 is Beast's number for HTTP/1.1.
      return Write(busy, 11, false);
    }
    Read();
  }

 private:
  void Read() {
    parser_.emplace();
    LimitParser(*parser_, state_->limits);
    timed_out_ = false;
    Arm(state_->limits.request_time);
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  void OnRead(beast::error_code error) {
    // cancel can't take back a wait that has already completed and is queued. Raising the number
    // makes it stale: armed with 1, it finds 2 and returns.
    ++armed_;
    deadline_.cancel();
    if (error) {
      const std::optional<ApiResponse> answer = ReadFailureResponse(error, timed_out_, state_->limits);
      if (answer) return Write(*answer, parser_->get().version() ? parser_->get().version() : 11, false);
      return Close();
    }
    HttpRequest request = parser_->release();
    const unsigned version = request.version();
    const bool keep_alive = request.keep_alive();
    auto self = shared_from_this();
    state_->handler(ToApiRequest(request, peer_), [self, version, keep_alive](ApiResponse response) {
      // The handler may answer from another thread; posting brings the write back onto the
      // session's strand. No deadline runs while the handler works.
      net::post(self->socket_.get_executor(), [self, version, keep_alive, response = std::move(response)] {
        self->Write(response, version, keep_alive);
      });
    });
  }

  void Write(const ApiResponse& answer, unsigned version, bool keep_alive) {
    // Kept as a member because async_write uses the message until its callback runs.
    response_ = ToHttpResponse(answer, version, keep_alive);
    Arm(state_->limits.write_time);
    http::async_write(socket_, response_,
                      [self = shared_from_this(), keep_alive](beast::error_code error, std::size_t) {
                        ++self->armed_;
                        self->deadline_.cancel();
                        if (error) return self->Close();
                        if (keep_alive) return self->Read();
                        self->Drain();
                      });
  }

  void Drain() {
    boost::system::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    // Armed once for the whole drain, not for each read, so a client that keeps sending can't
    // extend it.
    Arm(kDrainTime);
    DrainMore();
  }

  void DrainMore() {
    socket_.async_read_some(net::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t n) {
                              self->drained_ += n;
                              if (error || self->drained_ > kDrainBytes) return self->Close();
                              self->DrainMore();
                            });
  }

  // A deadline for what the connection waits on now; past it the wait is given up.
  void Arm(std::chrono::milliseconds time) {
    deadline_.expires_after(time);
    deadline_.async_wait([self = shared_from_this(), armed = ++armed_](beast::error_code error) {
      // Cancelled, or expired just as the wait ended and the deadline moved on to the next one.
      if (error || armed != self->armed_) return;
      // Set before the cancel, so OnRead finds it and answers 408 instead of closing without a
      // word.
      self->timed_out_ = true;
      boost::system::error_code ignored;
      self->socket_.cancel(ignored);
    });
  }

  void Close() {
    ++armed_;
    deadline_.cancel();
    boost::system::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  tcp::socket socket_;
  net::steady_timer deadline_;
  // Must stay ahead of buffer_, whose size is read through it, just as socket_ must stay ahead of
  // deadline_, which takes its executor.
  std::shared_ptr<HttpServer::Shared> state_;
  std::string peer_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  HttpResponse response_;
  bool timed_out_ = false;
  unsigned armed_ = 0;  // which deadline is the current one
  std::size_t drained_ = 0;
  char scratch_[4096];
};

// Waits for one connection; the callback then calls Accept again, at once on success and after
// kAcceptPause on failure. state has to outlive these callbacks, which hold it as a plain pointer.
void Accept(HttpServer::State* state) {
  state->acceptor.async_accept(
      net::make_strand(state->io), [state](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted) return;  // stopping
        if (error) {
          // Out of descriptors or the like: wait a moment rather than spin.
          std::fprintf(stderr, "drift-server: accepting: %s\n", error.message().c_str());
          state->accept_pause.expires_after(kAcceptPause);
          state->accept_pause.async_wait([state](beast::error_code) { Accept(state); });
          return;
        }
        // Read before the new Session adds itself: with 512 already open, the next one is answered
        // 503.
        const bool overloaded = state->shared->connections.load() >= state->shared->limits.max_connections;
        std::make_shared<Session>(std::move(socket), state->shared)->Start(overloaded);
        Accept(state);
      });
}

}  // namespace

HttpServer::HttpServer(const std::string& address, std::uint16_t port, HttpLimits limits,
                       RequestHandler handler)
    : state_(std::make_unique<State>()) {
  state_->shared = std::make_shared<Shared>(limits, std::move(handler));
  boost::system::error_code error;
  const net::ip::address ip = net::ip::make_address(address, error);
  if (error) throw std::runtime_error("--listen: \"" + address + "\" is not an IP address");
  const tcp::endpoint endpoint(ip, port);
  state_->acceptor.open(endpoint.protocol(), error);
  // Each step runs only if those before it succeeded, so error keeps the first failure.
  // reuse_address has to be set before bind to have an effect on it.
  if (!error) state_->acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) state_->acceptor.bind(endpoint, error);
  if (!error) state_->acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " +
                             error.message());
  }
}

HttpServer::~HttpServer() {
  // Stop only signals, so Run must have returned before the server is destroyed: its threads still
  // use state_.
  Stop();
}

std::uint16_t HttpServer::port() const {
  // Asks the socket itself, so a server built with port 0 reports the port the system chose.
  return state_->acceptor.local_endpoint().port();
}

void HttpServer::Run(std::size_t threads) {
  Accept(state_.get());
  std::vector<std::thread> others;
  // The calling thread counts as one: 4 starts three more, and 0 or 1 starts none.
  for (std::size_t i = 1; i < threads; ++i) others.emplace_back([this] { state_->io.run(); });
  state_->io.run();
  for (std::thread& thread : others) thread.join();
}

void HttpServer::Stop() {
  // Callbacks still queued are not run, so requests in progress may go unanswered. io is never
  // restarted, so a later Run would return without serving.
  state_->io.stop();
}

}  // namespace drift_server
