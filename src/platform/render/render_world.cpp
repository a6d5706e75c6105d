/*
 * Holds the registered renderers and cameras and draws a frame from them in layers: background,
 * world, interface, cover card, corner note. Draw lets the backend begin the frame first, since
 * that may replace the renderer that the textures and painter hold. Without a renderer the frame
 * ends there, though AfterUpdate still advances the renderers that ask for it.
 */
#include "platform/render/render_world.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/detail/world_renderer.h"
#include "platform/render/null_backend.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

void SetDrawColor(SDL_Renderer* renderer, Color color) {
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

template <class T>
void EraseOne(std::vector<T>& items, const auto& matches) {
  // Drops the first match only and keeps the order of the rest, which decides the main camera and
  // the advancing order. No match changes nothing.
  const auto it = std::find_if(items.begin(), items.end(), matches);
  if (it != items.end()) items.erase(it);
}

}  // namespace

// The backend is settled first, as the textures and painter ask it for their renderer while being
// built.
RenderWorld::RenderWorld(std::unique_ptr<RenderBackend> backend, const FontFiles& fonts)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()),
      textures_(backend_->renderer()),
      fonts_(fonts),
      painter_(backend_->renderer(), textures_, fonts_, backend_->software_target()) {}

RenderWorld::~RenderWorld() = default;

Vec2 RenderWorld::screen_size() const {
  const SDL_Rect view = backend_->view();
  return {static_cast<float>(view.w), static_cast<float>(view.h)};
}

void RenderWorld::AddRenderer(WorldRenderer& renderer) {
  renderers_.push_back({&renderer, next_sequence_++});
  // advances() is asked again on removal and must give the same answer then, or the pointer would
  // stay in this list.
  if (renderer.advances()) advancing_.push_back(&renderer);
}

void RenderWorld::RemoveRenderer(WorldRenderer& renderer) {
  EraseOne(renderers_, [&](const Registered& r) { return r.renderer == &renderer; });
  if (renderer.advances()) EraseOne(advancing_, [&](const WorldRenderer* r) { return r == &renderer; });
}

void RenderWorld::AddCamera(Camera& camera) {
  cameras_.push_back(&camera);
}

void RenderWorld::RemoveCamera(Camera& camera) {
  EraseOne(cameras_, [&](const Camera* c) { return c == &camera; });
}

void RenderWorld::AfterUpdate(Scene&, float dt) {
  const bool simulate = backend_->renderer() != nullptr;
  for (WorldRenderer* renderer : advancing_) renderer->Advance(dt, simulate);
}

void RenderWorld::Draw(Scene& scene) {
  backend_->BeginFrame();
  SDL_Renderer* renderer = backend_->renderer();
  // Done before the null check below, so the textures and painter let go of a replaced renderer
  // even when there is no new one.
  if (backend_->renderer_generation() != renderer_generation_) {
    renderer_generation_ = backend_->renderer_generation();
    textures_.Retarget(renderer);
    painter_.Retarget(renderer, backend_->software_target());
  }
  if (!renderer) return;
  const SDL_Rect view = backend_->view();
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  // Bars show only where the view leaves some of the output; the view's own fill covers the rest.
  const SDL_Point output = backend_->output_size();
  // A view 720 wide in an output 1000 wide leaves bars, so the output is cleared first.
  if (view.x > 0 || view.y > 0 || view.w < output.x || view.h < output.y) {
    SetDrawColor(renderer, kLetterboxColor);
    SDL_RenderClear(renderer);
  }
  if (view.w > 0 && view.h > 0) {
    SDL_RenderSetViewport(renderer, &view);
    const Camera* camera = main_camera();
    painter_.set_world_view(camera ? camera->view()
                                   : OrthoView{.center = {}, .half_height = 5, .screen = screen_size()});
    painter_.FillView(camera ? camera->background : kLetterboxColor);
    if (camera) DrawWorld();
    // Comes before the corner note, which is given the record the interface keeps.
    if (const UiSystem* ui = scene.services().ui) interface_.Draw(painter_, ui->canvases(), ui->focus_rect());
    cover_card_.Draw(painter_);
    corner_note_.Draw(painter_, interface_.record());
  }
  painter_.Finish();
  backend_->Present();
  // SDL maps each touch into the renderer's viewport as it hands the touch out: with the whole
  // output as the viewport between frames, a touch stays where it was on the window, as the
  // input expects (the game view's own viewport would shift and stretch it once more).
  SDL_RenderSetViewport(renderer, nullptr);
  // Both sweeps wait until the frame has been presented, and are skipped when there is no
  // renderer.
  textures_.Sweep();
  interface_.Sweep();
}

void RenderWorld::DrawWorld() {
  // Sorting a copy leaves renderers_ in registration order, and the member keeps its storage
  // between frames.
  draw_order_ = renderers_;
  std::sort(draw_order_.begin(), draw_order_.end(), [](const Registered& a, const Registered& b) {
    if (a.renderer->sorting_order != b.renderer->sorting_order)
      return a.renderer->sorting_order < b.renderer->sorting_order;
    // std::sort may reorder equals, so the sequence breaks ties: sorting orders 0, 5, 0 draw as
    // first, third, second.
    return a.sequence < b.sequence;
  });
  for (const Registered& r : draw_order_) r.renderer->Draw(painter_);
}

}  // namespace platform
