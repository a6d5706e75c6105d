/*
 * Translates between Beast messages and the ApiRequest and ApiResponse records, doing no I/O
 * itself. A connection first limits its parser, then turns what it read into an ApiRequest, or a
 * failed read into an answer or nothing. At the end it turns the ApiResponse into a message ready
 * to write.
 */
#include "server/http/http_exchange.h"

#include <boost/asio/error.hpp>
#include <boost/beast/http/error.hpp>

namespace drift_server {

namespace http = boost::beast::http;

// Has to run before the read starts, as the parser checks these limits while it parses.
void LimitParser(RequestParser& parser, const HttpLimits& limits) {
  parser.header_limit(static_cast<std::uint32_t>(limits.header_bytes));
  parser.body_limit(limits.body_bytes);
}

ApiRequest ToApiRequest(const HttpRequest& request, std::string peer_address) {
  ApiRequest api;
  // These are copies, so the record doesn't point into the Beast message, which may be gone while
  // the handler still works.
  api.method = std::string(request.method_string());
  api.target = std::string(request.target());
  api.body = request.body();
  api.peer_address = std::move(peer_address);
  if (const auto forwarded = request.find("X-Forwarded-For"); forwarded != request.end()) {
    api.forwarded_for = std::string(forwarded->value());
  }
  return api;
}

HttpResponse ToHttpResponse(const ApiResponse& response, unsigned http_version, bool keep_alive) {
  HttpResponse http_response{static_cast<http::status>(response.status), http_version};
  http_response.set(http::field::server, "drift-server");
  http_response.set(http::field::content_type, "application/json; charset=utf-8");
  http_response.set(http::field::cache_control, "no-store");
  http_response.set("X-Content-Type-Options", "nosniff");
  // set replaces a field of the same name, so a header from the response wins over the fixed ones
  // above.
  for (const auto& [name, value] : response.headers) http_response.set(name, value);
  http_response.body() = response.body;
  http_response.keep_alive(keep_alive);
  // Sets Content-Length from the body, so it must come after the body is in place.
  http_response.prepare_payload();
  return http_response;
}

std::optional<ApiResponse> ReadFailureResponse(const boost::beast::error_code& error, bool timed_out,
                                               const HttpLimits& limits) {
  // Checked first because a deadline ends the read by cancelling it: the error is then
  // operation_aborted, which further down means no answer.
  if (timed_out) {
    return ErrorResponse(
        408, "request: not all there within " + std::to_string(limits.request_time.count()) + " ms");
  }
  if (error == http::error::body_limit) {
    return ErrorResponse(413, "body: larger than " + std::to_string(limits.body_bytes) + " bytes");
  }
  if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    return ErrorResponse(431, "headers: longer than " + std::to_string(limits.header_bytes) + " bytes");
  }
  if (error == http::error::end_of_stream || error == http::error::partial_message ||
      error == boost::asio::error::eof || error == boost::asio::error::connection_reset ||
      error == boost::asio::error::operation_aborted ||
      error.category() == boost::asio::error::get_system_category()) {
    return std::nullopt;
  }
  return ErrorResponse(400, "request: not HTTP/1.1 the service can read (" + error.message() + ")");
}

}  // namespace drift_server
