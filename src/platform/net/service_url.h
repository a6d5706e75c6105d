#pragma once
// A score service's address as the player gives it: "http://host[:port][/prefix]" or
// "https://...". Nothing but the scheme, a host of letters, digits, dots, dashes (or an IPv6
// address in brackets), a port and a path of plain characters gets through, so what the player
// typed can never become another request.
#include <optional>
#include <string>

namespace platform {

struct ServiceUrl {
  bool secure = false;
  std::string host;
  std::string port;    // "80" or "443" when not given
  std::string prefix;  // "" or "/something", no trailing slash
};

// Nullopt, with `error` saying why, for anything else.
std::optional<ServiceUrl> ParseServiceUrl(const std::string& text, std::string& error);

}  // namespace platform
