#pragma once
// A request as the service's endpoints see it, and their answer: plain records, so the endpoints
// know nothing of the HTTP library and a test or a fuzzer can call them directly.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace drift_server {

struct ApiRequest {
  std::string method;  // "GET", "POST"...
  std::string target;  // the path and the query, as sent
  std::string body;
  std::string peer_address;   // the address the connection came from
  std::string forwarded_for;  // the X-Forwarded-For header as sent; "" without one
};

struct ApiResponse {
  int status = 200;
  std::string body;  // JSON
  std::vector<std::pair<std::string, std::string>> headers;
};

// The JSON's text; bytes that are not UTF-8 come out as U+FFFD rather than failing.
std::string JsonText(const nlohmann::json& json);

ApiResponse JsonResponse(int status, const nlohmann::json& json);
// {"error": message}
ApiResponse ErrorResponse(int status, const std::string& message);

}  // namespace drift_server
