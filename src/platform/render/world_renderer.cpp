/*
 * Keeps a renderer listed with the render service while it is live, remembering which service so
 * that removal goes to the same one.
 */
#include "platform/render/detail/world_renderer.h"

#include "platform/render/render_world.h"
#include "platform/scene/scene.h"

namespace platform {

void WorldRenderer::OnEnable() {
  world_ = services().render;
  if (world_) world_->AddRenderer(*this);
}

void WorldRenderer::OnDisable() {
  if (world_) world_->RemoveRenderer(*this);
  world_ = nullptr;
}

}  // namespace platform
