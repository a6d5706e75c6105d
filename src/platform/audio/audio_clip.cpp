/*
 * Turns decoded files or float samples into immutable 16-bit clips. Load decodes the file, mixes
 * anything wider than stereo down and rejects an empty result; FromSamples checks the layout
 * first, then converts sample by sample. Both end in the private constructor, so a clip that
 * exists has one or two channels and at least one sample.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/detail/ogg_vorbis_file.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// More than two channels mixed down to stereo by SDL; empty if SDL cannot convert them.
std::vector<std::int16_t> MixToStereo(const DecodedSound& sound) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.sample_rate,
                        AUDIO_S16SYS, 2, sound.sample_rate) < 0) {
    return {};
  }
  const std::size_t length = sound.samples.size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
  // times the input.
  std::vector<Uint8> bytes(length * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), sound.samples.data(), length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) < 0) return {};
  // len_cvt is the converted size in bytes: 100 frames of six channels go in as 1200 bytes and
  // come out as 400, which at 4 bytes per stereo frame is 100 frames again.
  const std::size_t frames = static_cast<std::size_t>(cvt.len_cvt) / (sizeof(std::int16_t) * 2);
  std::vector<std::int16_t> samples(frames * 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

std::int16_t FloatToPcm16(float sample) {
  // NaN would pass through the clamp, and lround has no defined result for it.
  if (std::isnan(sample)) return 0;
  // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
  // 16384.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  DecodedSound sound;
  std::string problem;
  if (!DecodeOggVorbis(path, sound, problem)) {
    LogNotice("cannot load sound '" + path + "': " + problem);
    return nullptr;
  }
  if (sound.channels > 2) {
    sound.samples = MixToStereo(sound);
    sound.channels = 2;
  }
  // Also catches a failed mix, which MixToStereo reports as an empty vector.
  if (sound.samples.empty()) {
    LogNotice("sound '" + path + "' holds no samples that can be played");
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(
      new AudioClip(path, std::move(sound.samples), sound.channels, sound.sample_rate));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int sample_rate) {
  // The channel test comes first, so the remainder never divides by zero; five samples in stereo
  // are refused.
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
