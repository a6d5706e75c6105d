/*
 * Opens an OpenAL device that renders on request and reads the mix back as floats. Open checks the
 * extension, its three functions and the format before making the context, and returns nullptr at
 * the first one lacking. Time in the mix moves only as Render asks for frames.
 */
#include <AL/alext.h>

#include "platform/audio/detail/al_quiet_logs.h"
#include "platform/audio/loopback_device.h"

namespace platform {
namespace {

template <typename Function>
Function LoadAlcFunction(const char* name) {
  return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

}  // namespace

std::unique_ptr<LoopbackDevice> LoopbackDevice::Open() {
  // Must come before the extension query, which is already an OpenAL call.
  QuietOpenAlLogs();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  const auto open = LoadAlcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
  const auto supports = LoadAlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
  // The render function is only checked here; Render later calls it without a test.
  if (!open || !supports || !LoadAlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT")) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  if (!supports(device, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kSampleRate,
                               0};
  std::shared_ptr<AlContext> context = AlContext::Create(device, attributes);
  // Create has already closed the device on failure, so closing it here would be a second close.
  if (!context) return nullptr;
  return std::make_unique<LoopbackDevice>(std::move(context));
}

std::vector<float> LoopbackDevice::Render(int frames) {
  static const auto render = LoadAlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
  // A zero or negative count gives an empty vector and renders nothing.
  std::vector<float> samples(static_cast<std::size_t>(frames > 0 ? frames : 0) * kChannels);
  if (!samples.empty()) render(Context().Device(), samples.data(), frames);
  return samples;
}

}  // namespace platform
