#pragma once
// Decoding an Ogg Vorbis file whole, once, with Xiph's libvorbisfile.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DecodedSound {
  std::vector<std::int16_t> samples;  // interleaved, `channels` values per frame
  int channels = 0;
  int sample_rate = 0;
};

// The file's sound as 16-bit samples; false, with `error` saying what is wrong with it, when it
// cannot be opened, is not Ogg Vorbis, or is damaged anywhere before its end.
bool DecodeOggVorbis(const std::string& path, DecodedSound& sound, std::string& error);

}  // namespace platform
