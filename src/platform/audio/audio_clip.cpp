/*
 * Turns WAV files and synthesised float samples into 16-bit PCM clips. Load lets SDL read and
 * convert the file, while FromSamples checks and converts its input itself. Both finish their
 * checks before constructing, so a clip they return has at least one sample and one or two
 * channels. The sample rate is kept as given.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {

// Frees SDL's WAV buffer on every path out of Load.
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  // Also runs when loading failed and data is null, which SDL_FreeWAV accepts.
  ~WavBuffer() { SDL_FreeWAV(data); }
};

// The WAV's samples as interleaved 16-bit with `channels` per frame; empty if SDL cannot convert them.
std::vector<std::int16_t> ConvertToPcm16(const SDL_AudioSpec& spec, const WavBuffer& wav, int channels) {
  SDL_AudioCVT cvt;
  // The rate is the same on both sides, so only format and channel count change. Just a negative
  // result is an error; 0 means the data already fits.
  if (wav.length == 0 ||
      SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
    return {};
  }
  // SDL converts in place, so the buffer must hold the data at its largest: 1000 bytes of 8-bit
  // mono need at least 2000 as 16-bit.
  std::vector<Uint8> bytes(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), wav.data, wav.length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(wav.length);
  if (SDL_ConvertAudio(&cvt) < 0) return {};
  // The division drops an incomplete last frame: 10 bytes of stereo at 4 bytes per frame give 2
  // frames, so 4 samples.
  const std::size_t frames = static_cast<std::size_t>(cvt.len_cvt) / (sizeof(std::int16_t) * channels);
  std::vector<std::int16_t> samples(frames * channels);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

std::int16_t FloatToPcm16(float sample) {
  // Clamping would let NaN through, and it has no integer value to round to. Scaling by 32767
  // keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767.
  if (std::isnan(sample)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  SDL_AudioSpec spec;
  WavBuffer wav;
  if (!SDL_LoadWAV(path.c_str(), &spec, &wav.data, &wav.length)) {
    LogNotice("cannot load sound '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  // A six-channel file becomes stereo; a mono one stays mono.
  const int channels = spec.channels >= 2 ? 2 : 1;
  std::vector<std::int16_t> samples = ConvertToPcm16(spec, wav, channels);
  if (samples.empty()) {
    LogNotice("sound '" + path + "' holds no samples that can be played");
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(new AudioClip(path, std::move(samples), channels, spec.freq));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int sample_rate) {
  // The channel count is tested first, so the remainder never divides by zero. Five samples in
  // stereo are refused, since they leave half a frame.
  if ((channels != 1 && channels != 2) || sample_rate <= 0 || samples.empty() ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogNotice("sound '" + name + "' is not a whole number of mono or stereo frames at a positive rate");
    return nullptr;
  }
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), FloatToPcm16);
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), std::move(pcm), channels, sample_rate));
}

}  // namespace platform
