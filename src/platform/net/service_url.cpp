/*
 * Cuts an address from the left into scheme, authority and path, then checks the prefix, host and
 * port against the characters each may hold. The first check that fails writes its reason to the
 * caller's error and ends the parse with nullopt. A parse that succeeds leaves error as it was.
 */
#include "platform/net/service_url.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool HostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool PathCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '_' || c == '.' ||
         c == '~';
}

}  // namespace

std::optional<ServiceUrl> ParseServiceUrl(const std::string& text, std::string& error) {
  const auto fail = [&](const char* why) {
    error = std::string("the service's address ") + why + " (it takes http://host:port or https://host)";
    return std::nullopt;
  };
  ServiceUrl url;
  std::string rest;
  if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else if (text.starts_with("https://")) {
    url.secure = true;
    rest = text.substr(8);
  } else {
    return fail("is neither http:// nor https://");
  }
  // Without a slash, find gives npos, and substr(0, npos) takes the whole rest as the authority.
  const std::size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  url.prefix = slash == std::string::npos ? "" : rest.substr(slash);
  while (!url.prefix.empty() && url.prefix.back() == '/') url.prefix.pop_back();
  if (!std::all_of(url.prefix.begin(), url.prefix.end(), PathCharacter)) return fail("has an odd path");
  // The last colon splits off the port: "a:b:80" leaves the host "a:b", which HostCharacter then
  // refuses.
  std::size_t colon = authority.rfind(':');
  if (authority.starts_with('[')) {  // an IPv6 address
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return fail("has an unclosed [");
    url.host = authority.substr(1, close - 1);
    if (url.host.empty() || !std::all_of(url.host.begin(), url.host.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        }))
      return fail("has an odd IPv6 address");
    colon = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string::npos;
  } else {
    url.host = authority.substr(0, colon);
    if (url.host.empty() || !std::all_of(url.host.begin(), url.host.end(), HostCharacter))
      return fail("has no good host name");
  }
  url.port = colon == std::string::npos ? (url.secure ? "443" : "80") : authority.substr(colon + 1);
  // The length and digit checks come before std::stoi, which throws on text without a number or
  // too large for an int. "99999" passes them, converts, and is refused by the range; "host:"
  // leaves an empty port, refused too.
  if (url.port.empty() || url.port.size() > 5 || !std::all_of(url.port.begin(), url.port.end(), ::isdigit) ||
      std::stoi(url.port) == 0 || std::stoi(url.port) > 65535)
    return fail("has no good port");
  return url;
}

}  // namespace platform
