#pragma once
// A PNG file's header, read before anything is decoded: a file that claims a huge picture is
// refused before memory is taken for it, and a file cut short before its size is named as such.
#include <optional>
#include <string>

namespace platform {

// The largest picture side the game loads; its own pictures are at most 512 pixels a side.
inline constexpr int kLargestPictureSide = 8192;

struct PngSize {
  int width = 0;
  int height = 0;
};

// The picture's size, or nullopt with `error` saying what is wrong (not a PNG file, cut short, or
// larger than kLargestPictureSide).
std::optional<PngSize> ReadPngSize(const std::string& path, std::string& error);

}  // namespace platform
