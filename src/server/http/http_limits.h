#pragma once
// The bounds on every connection: nothing a client sends or fails to send holds more than these.
#include <chrono>
#include <cstddef>

namespace drift_server {

struct HttpLimits {
  std::size_t header_bytes = 8 * 1024;  // the request line and every header together
  std::size_t body_bytes = 16 * 1024;   // a code is a few hundred characters
  // From the first byte awaited (a new connection, or the end of the last answer) to the whole
  // request read; a client slower than this gets 408.
  std::chrono::milliseconds request_time{10'000};
  std::chrono::milliseconds write_time{10'000};
  std::size_t max_connections = 512;
};

}  // namespace drift_server
