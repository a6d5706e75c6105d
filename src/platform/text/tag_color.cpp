/*
 * Reads the colour value of a tag: ParseTagColor sends a leading '#' to the hex reader and
 * anything else to the name table. Names must match exactly, so callers pass lowercase, as the
 * rich text parser does.
 */
#include "platform/text/detail/tag_color.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

std::optional<Color> ParseHex(std::string_view digits) {
  // At most eight digits, so the value always fits 32 bits.
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  if (digits.size() == 6) return Color::FromHex(value);
  // The last two digits are the alpha: "ff000080" gives 0xff0000 and 128 / 255, about 0.5.
  return Color::FromHex(value >> 8, (value & 0xff) / 255.0f);
}

std::optional<Color> ParseName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 7> kNamed{{
      {"white", 0xFFFFFF},
      {"black", 0x000000},
      {"red", 0xFF0000},
      {"green", 0x00FF00},
      {"blue", 0x0000FF},
      {"yellow", 0xFFFF00},
      {"orange", 0xFF8000},
  }};
  for (const auto& [known, rgb] : kNamed) {
    if (known == name) return Color::FromHex(rgb);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
  return ParseName(value);
}

}  // namespace platform
