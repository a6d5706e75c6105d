#pragma once
// Where frames go: a window, an off-screen surface, or nowhere. The render world draws the
// game view through the backend's renderer; backends without one draw nothing.
#include <SDL_rect.h>

#include "platform/core/vec2.h"
#include "platform/input/screen_mapping.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// The game view of headless runs, portrait 9:16.
inline constexpr Vec2 kHeadlessScreenSize{720, 1280};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The renderer frames are drawn with, or null when nothing is drawn.
  virtual SDL_Renderer* renderer() const = 0;
  // The whole output in pixels.
  virtual SDL_Point output_size() const = 0;
  // The game view inside the output, in output pixels (y down); the rest shows letterbox bars.
  virtual SDL_Rect view() const = 0;
  // The surface the renderer draws on when it draws on the processor, so frames can be drawn
  // into it directly; null otherwise.
  virtual SDL_Surface* software_target() const { return nullptr; }
  // Counts the times the backend replaced its renderer (and target), which it does only in
  // BeginFrame: whatever drew with the old one must take the new one.
  virtual unsigned renderer_generation() const { return 0; }
  // Called before each frame is drawn.
  virtual void BeginFrame() {}
  // Shows the finished frame.
  virtual void Present() {}
  // Where the game view sits in window coordinates (as mouse and touch events give them),
  // for turning pointer positions into screen pixels. Window and output pixels are the same
  // unless the backend says otherwise.
  virtual ScreenMapping screen_mapping() const;
};

}  // namespace platform
