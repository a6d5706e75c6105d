#pragma once
// The primary pointer ("the finger") for the current frame: mouse button 1, a touch or the
// space bar, or a driver that stands in for them. Device events are gathered between
// frames; each frame takes at most one change of state from them, so no click is lost.
#include <cstdint>
#include <vector>

#include "platform/input/pointer_queue.h"
#include "platform/input/pointer_sample.h"
#include "platform/input/screen_mapping.h"
#include "platform/loop/engine_system.h"

union SDL_Event;

namespace platform {

class Input : public EngineSystem {
 public:
  // Held this frame (also in the frame it went down).
  bool held() const { return sample_.down; }
  // Went down this frame.
  bool pressed() const { return sample_.down && !previous_.down; }
  // Went up this frame.
  bool released() const { return !sample_.down && previous_.down; }
  // Screen pixels, y up from the bottom-left corner of the game view; where the pointer
  // was last seen when it is up.
  Vec2 pointer_position() const { return sample_.position; }

  // This frame's sample, for recording; replaying the samples of every frame through a
  // driver gives the same frames again.
  const PointerSample& last_sample() const { return sample_; }

  // Gathers mouse button 1, touches, the space bar and focus loss for the next frame.
  void HandleSdlEvent(const SDL_Event& event, const ScreenMapping& mapping);

  // A driver replaces the devices until it is unset (null); it is not owned and must
  // outlive its use.
  void SetDriver(InputDriver* driver) { driver_ = driver; }
  InputDriver* driver() const { return driver_; }

  void BeginFrame(Scene& scene) override;

 private:
  void SourcesChanged();

  InputDriver* driver_ = nullptr;
  PointerQueue queue_;
  PointerSample previous_;
  PointerSample sample_;

  // Device state as the gathered events leave it.
  bool mouse_down_ = false;
  bool space_down_ = false;
  std::vector<std::int64_t> fingers_;  // touching fingers; the first one moves the pointer
  bool position_known_ = false;
  Vec2 position_;
};

}  // namespace platform
