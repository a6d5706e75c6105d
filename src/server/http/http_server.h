#pragma once
// The service's HTTP/1.1 listener (Boost.Beast): reads each request within the limits, hands it to
// the handler, and writes whatever the handler answers, from whichever thread it answers on. A few
// threads do all the reading and writing, so slow clients cost a socket each, never a thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/api/api_messages.h"
#include "server/http/http_limits.h"

namespace drift_server {

using Responder = std::function<void(ApiResponse)>;
// Must call the responder exactly once, on any thread, now or later.
using RequestHandler = std::function<void(ApiRequest, Responder)>;

class HttpServer {
 public:
  // Listens on `address`:`port` (0 for any free port); throws std::runtime_error when it cannot.
  HttpServer(const std::string& address, std::uint16_t port, HttpLimits limits, RequestHandler handler);
  ~HttpServer();

  std::uint16_t port() const;
  // Serves on `threads` threads until Stop().
  void Run(std::size_t threads);
  // From any thread (or a signal's handler on the server's own threads).
  void Stop();

  // The listener's insides, and what its connections share with it; defined in http_server.cpp.
  struct State;
  struct Shared;

 private:
  // Destroying it destroys every connection's pending work, so nothing outlives it.
  std::unique_ptr<State> state_;
};

}  // namespace drift_server
