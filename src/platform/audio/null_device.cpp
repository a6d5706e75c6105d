/*
 * Imitates playback by time alone. The device owns a clock that Update advances, and its voices
 * hold weak references to it, so a voice that outlives the device reports itself stopped.
 */
#include "platform/audio/detail/null_device.h"

#include <cmath>

namespace platform {
namespace {

class NullVoice final : public AudioVoice {
 public:
  explicit NullVoice(std::weak_ptr<const double> clock) : clock_(std::move(clock)) {}

  void Play() override {
    auto now = clock_.lock();
    playing_ = now && Clip();
    if (playing_) started_at_ = *now;
  }
  void Stop() override { playing_ = false; }
  // A 3-second one-shot at pitch 2 ends after 1.5 seconds of device time; a loop runs until
  // stopped.
  bool IsPlaying() const override {
    auto now = clock_.lock();
    if (!playing_ || !now) return false;
    // Pitch changes while playing are taken as if they held from the start: close enough here.
    return Loop() || (*now - started_at_) * Pitch() < Clip()->DurationSeconds();
  }

 private:
  std::weak_ptr<const double> clock_;
  double started_at_ = 0.0;
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<AudioVoice> NullDevice::CreateVoice() {
  return std::make_unique<NullVoice>(clock_);
}

void NullDevice::Update(float elapsed_seconds) {
  // Skipping NaN, infinite and negative steps keeps the clock from running backwards or becoming
  // unusable.
  if (std::isfinite(elapsed_seconds) && elapsed_seconds > 0.0f) *clock_ += elapsed_seconds;
}

}  // namespace platform
