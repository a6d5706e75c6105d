#include "platform/resources/resource_name.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

constexpr std::size_t kLongestShownName = 80;  // bytes of a name shown in a message

bool InRange(char c, unsigned low, unsigned high) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= low && byte <= high;
}

// The length of the printable character (ASCII or well-formed UTF-8, not a control character) that
// `text` starts with, or 0 when its first byte is to be escaped.
std::size_t PrintableSequenceLength(std::string_view text) {
  const unsigned lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return IsControl(text[0]) ? 0 : 1;
  // The second byte's range depends on the lead, which rules out overlong forms and surrogates.
  struct Form {
    unsigned lead_low, lead_high, second_low, second_high;
    std::size_t length;
  };
  static constexpr Form kForms[] = {
      {0xC2, 0xC2, 0xA0, 0xBF, 2},  // U+0080 to U+009F are control characters
      {0xC3, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
      {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
      {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
  };
  for (const Form& form : kForms) {
    if (lead < form.lead_low || lead > form.lead_high) continue;
    if (text.size() < form.length || !InRange(text[1], form.second_low, form.second_high)) return 0;
    for (std::size_t i = 2; i < form.length; ++i)
      if (!InRange(text[i], 0x80, 0xBF)) return 0;
    return form.length;
  }
  return 0;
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
  std::size_t at = 0;
  while (at < name.size() && printable.size() < kLongestShownName) {
    const std::size_t length = PrintableSequenceLength(name.substr(at));
    if (length > 0) {
      printable += name.substr(at, length);
      at += length;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(name[at]));
    printable += escaped;
    ++at;
  }
  if (at < name.size()) printable += "... (" + std::to_string(name.size()) + " bytes)";
  return printable;
}

}  // namespace platform
