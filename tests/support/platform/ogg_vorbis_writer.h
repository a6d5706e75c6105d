#pragma once
// Ogg Vorbis files made on the spot with Xiph's encoder, for the sound loader's tests.
#include <string>

namespace test_support {

// The bytes of an Ogg Vorbis file of `frames` frames: a 440 Hz tone at half strength on every one
// of `channels` channels at `rate` samples a second.
std::string OggVorbisTone(int channels, int rate, int frames);

}  // namespace test_support
