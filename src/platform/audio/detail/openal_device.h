#pragma once
// Sound through OpenAL Soft: the system's default output, or any context handed to it.
#include <memory>

#include "platform/audio/detail/al_context.h"
#include "platform/audio/detail/audio_device.h"

namespace platform {

class OpenAlDevice : public AudioDevice {
 public:
  // The default sound device; nullptr if the system has none.
  static std::unique_ptr<OpenAlDevice> OpenDefault();

  explicit OpenAlDevice(std::shared_ptr<AlContext> context) : context_(std::move(context)) {}

  std::unique_ptr<AudioVoice> CreateVoice() override;
  void Update(float elapsed_seconds) override;

 protected:
  AlContext& Context() const { return *context_; }

 private:
  std::shared_ptr<AlContext> context_;
};

}  // namespace platform
