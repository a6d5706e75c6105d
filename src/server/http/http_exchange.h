#pragma once
// Between Boost.Beast's messages and the service's own records: how a request is read (with its
// limits), what each failure to read it is answered with, and how an answer is written.
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>

#include "server/api/api_messages.h"
#include "server/http/http_limits.h"

namespace drift_server {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

void LimitParser(RequestParser& parser, const HttpLimits& limits);

ApiRequest ToApiRequest(const HttpRequest& request, std::string peer_address);

HttpResponse ToHttpResponse(const ApiResponse& response, unsigned http_version, bool keep_alive);

// The answer to a request that could not be read (413 too large, 431 headers too long, 408 too
// slow, 400 not HTTP); nullopt when the client simply went away.
std::optional<ApiResponse> ReadFailureResponse(const boost::beast::error_code& error, bool timed_out,
                                               const HttpLimits& limits);

}  // namespace drift_server
