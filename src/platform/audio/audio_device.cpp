/*
 * Picks the output device: headless returns before OpenAL is touched, and a failed OpenDefault
 * falls back to the same NullDevice, so callers never receive null.
 */
#include "platform/audio/detail/audio_device.h"

#include "platform/audio/detail/null_device.h"
#include "platform/audio/detail/openal_device.h"
#include "platform/core/log.h"

namespace platform {

std::unique_ptr<AudioDevice> OpenAudio(bool headless) {
  if (headless) return std::make_unique<NullDevice>();
  if (std::unique_ptr<AudioDevice> device = OpenAlDevice::OpenDefault()) return device;
  LogNotice("no sound device found; the game runs silent");
  return std::make_unique<NullDevice>();
}

}  // namespace platform
