/*
 * Splits a request target at its first '?' and collects the pairs behind it, stopping at the first
 * pair with an unexpected character. DecimalIn turns such a value, or a piece of the path, into a
 * bounded number.
 */
#include "server/api/request_target.h"

#include <charconv>

namespace drift_server {
namespace {

bool IsPlain(std::string_view text) {
  for (const char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

RequestTarget ReadTarget(std::string_view target) {
  RequestTarget read;
  const std::size_t mark = target.find('?');
  // Without a '?' the mark is npos and the whole target is the path. It is set before any query
  // error, so callers can still log it.
  read.path = target.substr(0, mark);
  if (mark == std::string_view::npos) return read;
  std::string_view rest = target.substr(mark + 1);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (!IsPlain(name) || !IsPlain(value)) {
      read.error = "query: only letters, digits, '-', '_' and '.' in names and values";
      return read;
    }
    // emplace keeps the first value when a name comes twice: limit=5&limit=9 reads as 5.
    read.query.emplace(name, value);
  }
  return read;
}

std::optional<std::uint64_t> DecimalIn(std::string_view text, std::uint64_t low, std::uint64_t high) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports overflow as an error but stops quietly at a stray character, so the end
  // check is what refuses 12x. Leading zeros pass: 007 is 7.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace drift_server
