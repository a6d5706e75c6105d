/*
 * Opens the system's default OpenAL output and hands out voices that share its one context; Update
 * passes straight on to that context and ignores the elapsed time.
 */
#include "platform/audio/detail/openal_device.h"

#include <string>

#include "platform/audio/detail/al_quiet_logs.h"
#include "platform/audio/detail/al_voice.h"
#include "platform/core/log.h"

namespace platform {

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault() {
  QuietOpenAlLogs();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  // Copied into a string at once, before the device goes to the context.
  const std::string name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  std::shared_ptr<AlContext> context = AlContext::Create(device, nullptr);
  if (!context) return nullptr;
  LogDebug("sound device: " + name);
  return std::make_unique<OpenAlDevice>(std::move(context));
}

std::unique_ptr<AudioVoice> OpenAlDevice::CreateVoice() {
  return std::make_unique<AlVoice>(context_);
}

void OpenAlDevice::Update(float /*elapsed_seconds*/) {
  context_->Update();
}

}  // namespace platform
