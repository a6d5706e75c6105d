#pragma once
// A sound clip: 16-bit PCM, mono or stereo, shared by every voice that plays it and never changed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // Decodes an Ogg Vorbis file whole; more than two channels are mixed down to stereo. Returns
  // nullptr after one notice naming the file and what is wrong with it if it cannot be read.
  static std::shared_ptr<const AudioClip> Load(const std::string& path);

  // Builds a clip from interleaved float samples in -1..1 (louder ones are clipped), for synthesised
  // sounds. Returns nullptr after a notice if the layout is not a whole number of mono or stereo frames.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                      int channels, int sample_rate);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sample_rate_; }
  // Interleaved, Channels() values per frame.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float DurationSeconds() const { return static_cast<float>(Frames()) / static_cast<float>(sample_rate_); }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate);

  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int sample_rate_;
};

}  // namespace platform
