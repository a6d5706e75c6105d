/*
 * Boils a component's own switch, its pending removal and its node's activity down to one live
 * state, and calls OnEnable or OnDisable only when that state flips. The component must already be
 * on a node.
 */
#include "platform/scene/component.h"

#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace platform {

Scene& Component::scene() const {
  return node_->scene();
}
Services& Component::services() const {
  return node_->scene().services();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  node_->ShapeChanged();
  RefreshLive();
}

bool Component::active_and_enabled() const {
  return enabled_ && !removing_ && node_->active();
}

void Component::RefreshLive() {
  const bool live = active_and_enabled();
  if (live == live_) return;
  // Stored before the hook runs, so a refresh from inside the hook compares against the new state.
  live_ = live;
  if (live)
    OnEnable();
  else
    OnDisable();
}

}  // namespace platform
