#pragma once
// The tests' side of HTTP: a whole request through Boost.Beast, and raw bytes on a socket for the
// requests no client library would send.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test_support {

struct HttpReply {
  int status = 0;  // 0 when no answer came
  std::string body;
  std::map<std::string, std::string> headers;
  std::string error;  // why no answer came
};

HttpReply HttpCall(std::uint16_t port, const std::string& method, const std::string& target,
                   const std::string& body = "",
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));

// {"code", "name", "install"} posted to /api/runs.
HttpReply PostRun(std::uint16_t port, const std::string& code, const std::string& name,
                  const std::string& install);

// Sends each piece in turn, `pause` apart, then reads until the server closes or `timeout` passes
// from the first byte sent; the status of the answer (0 for none) and the time it took.
struct RawReply {
  int status = 0;
  std::string text;
  std::chrono::milliseconds took{0};
};
RawReply RawExchange(std::uint16_t port, const std::vector<std::string>& pieces,
                     std::chrono::milliseconds pause = std::chrono::milliseconds(0),
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace test_support
