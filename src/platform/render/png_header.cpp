/*
 * Reads a PNG's width and height from its first 24 bytes, without decoding the picture, and
 * refuses sizes outside the allowed range.
 */
#include "platform/render/detail/png_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
// The signature, then the first chunk: its length, "IHDR", the width and the height.
constexpr std::size_t kHeaderBytes = 24;

// Joins four bytes, highest first: 0, 0, 1, 0 gives 256. They must be unsigned, or a byte above
// 127 could spread its sign.
std::uint32_t BigEndian(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace

std::optional<PngSize> ReadPngSize(const std::string& path, std::string& error) {
  std::array<char, kHeaderBytes> header{};
  std::ifstream in(path, std::ios::binary);
  in.read(header.data(), header.size());
  // A file that cannot be opened yields zero bytes and so fails the signature test below.
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got < kSignature.size() || std::string_view(header.data(), kSignature.size()) != kSignature) {
    error = "it is not a PNG picture";
    return std::nullopt;
  }
  if (got < kHeaderBytes || std::string_view(header.data() + 12, 4) != "IHDR") {
    error = "its header is cut short or damaged";
    return std::nullopt;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
  const std::uint32_t width = BigEndian(bytes + 16), height = BigEndian(bytes + 20);
  // Checked while still unsigned, so a huge claimed size is refused before the conversion to int.
  if (width == 0 || height == 0 || width > kLargestPictureSide || height > kLargestPictureSide) {
    error = "it claims " + std::to_string(width) + "x" + std::to_string(height) + " pixels, beyond the " +
            std::to_string(kLargestPictureSide) + " a side a picture may have";
    return std::nullopt;
  }
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace platform
