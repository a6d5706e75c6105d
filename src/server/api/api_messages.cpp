/*
 * Turns JSON into text and wraps it as endpoint answers, errors included.
 */
#include "server/api/api_messages.h"

#include <nlohmann/json.hpp>

namespace drift_server {

std::string JsonText(const nlohmann::json& json) {
  // An indent of -1 keeps everything on one line.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ApiResponse JsonResponse(int status, const nlohmann::json& json) {
  return {status, JsonText(json), {}};
}

ApiResponse ErrorResponse(int status, const std::string& message) {
  return JsonResponse(status, {{"error", message}});
}

}  // namespace drift_server
