#pragma once
// An OpenAL device that mixes into memory instead of a sound card, so tests can listen to the mix.
#include <memory>
#include <vector>

#include "platform/audio/detail/openal_device.h"

namespace platform {

class LoopbackDevice final : public OpenAlDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // nullptr if this OpenAL lacks loopback rendering (ALC_SOFT_loopback) of stereo float.
  static std::unique_ptr<LoopbackDevice> Open();

  explicit LoopbackDevice(std::shared_ptr<AlContext> context) : OpenAlDevice(std::move(context)) {}

  // Mixes the next `frames` frames: interleaved left and right samples.
  std::vector<float> Render(int frames);
};

}  // namespace platform
