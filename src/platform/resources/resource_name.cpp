#include "platform/resources/resource_name.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool IsSafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::none_of(segment.begin(), segment.end(), [](char c) { return c == '\\' || IsControl(c); });
}

}  // namespace

bool IsSafeResourceName(std::string_view name) {
  while (true) {
    const std::size_t slash = name.find('/');
    if (!IsSafeSegment(name.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

std::string PrintableName(std::string_view name) {
  std::string printable;
  for (char c : name) {
    if (!IsControl(c)) {
      printable += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
    printable += escaped;
  }
  return printable;
}

}  // namespace platform
