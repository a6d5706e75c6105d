#pragma once
// Draws the scene each frame through a backend: the camera's background, the world's
// renderers by sorting order (then in the order they were registered), then the canvases of
// the scene's interface system (when it has one), then presents. Particle effects and trails
// advance after the frame steps. It must outlive the scenes whose components register with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec2.h"
#include "platform/loop/engine_system.h"
#include "platform/render/detail/corner_note.h"
#include "platform/render/detail/cover_card.h"
#include "platform/render/detail/interface_painter.h"
#include "platform/render/detail/painter.h"
#include "platform/render/detail/text_fonts.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/render_backend.h"

namespace platform {

class Camera;
class WorldRenderer;

class RenderWorld : public EngineSystem {
 public:
  // The colour of the bars around a letterboxed view, and of the view without a camera.
  static constexpr Color kLetterboxColor{0.05f, 0.05f, 0.06f, 1};

  // Without a backend it draws nothing, like the null backend.
  explicit RenderWorld(std::unique_ptr<RenderBackend> backend, const FontFiles& fonts = {});
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  RenderBackend& backend() const { return *backend_; }
  // The game view in pixels (for a window: drawable pixels inside the letterbox).
  Vec2 screen_size() const;
  // The first camera that is enabled, or null.
  Camera* main_camera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  // For the input: where the game view sits in the window.
  ScreenMapping screen_mapping() const { return backend_->screen_mapping(); }
  std::size_t renderer_count() const { return renderers_.size(); }
  const TextureCache& textures() const { return textures_; }

  // While on, each frame keeps where the interface drew its texts and controls.
  void RecordInterfaceBoxes(bool on) { interface_.RecordBoxes(on); }
  const DrawnBoxes& interface_boxes() const { return interface_.drawn_boxes(); }

  // A line over everything in the view's bottom-left corner (the frame times); empty for none.
  void set_corner_note(std::string text) { corner_note_.set_text(std::move(text)); }
  // A card over the whole view instead of the game (a phone held sideways); an empty title for
  // none.
  void set_cover_card(std::string title, std::string note = {}) {
    cover_card_.set_text(std::move(title), std::move(note));
  }

  void AfterUpdate(Scene& scene, float dt) override;
  void Draw(Scene& scene) override;

 private:
  friend class Camera;
  friend class WorldRenderer;
  void AddRenderer(WorldRenderer& renderer);
  void RemoveRenderer(WorldRenderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void DrawWorld();

  struct Registered {
    WorldRenderer* renderer;
    std::uint64_t sequence;  // registration order, for a stable draw order within a sorting order
  };

  std::unique_ptr<RenderBackend> backend_;
  TextureCache textures_;
  TextFonts fonts_;
  Painter painter_;
  InterfacePainter interface_;
  CornerNote corner_note_;
  CoverCard cover_card_;
  std::vector<Registered> renderers_;
  std::vector<Registered> draw_order_;
  std::vector<WorldRenderer*> advancing_;  // the renderers that advance, in registration order
  std::vector<Camera*> cameras_;
  std::uint64_t next_sequence_ = 0;
  unsigned renderer_generation_ = 0;  // of the backend's renderer the painter draws with
};

}  // namespace platform
