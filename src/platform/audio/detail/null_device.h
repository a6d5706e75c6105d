#pragma once
// A device that plays nothing, for headless runs and machines without sound. Its voices still keep
// time: a one-shot stops once its clip's length of device time has passed.
#include <memory>

#include "platform/audio/detail/audio_device.h"

namespace platform {

class NullDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override;
  // Advances the device's clock.
  void Update(float elapsed_seconds) override;

 private:
  std::shared_ptr<double> clock_ = std::make_shared<double>(0.0);
};

}  // namespace platform
