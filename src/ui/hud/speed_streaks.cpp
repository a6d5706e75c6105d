/*
 * Switches the child images on and off as the car's boost starts and ends, and moves them down
 * while it lasts. The step scales with frame time, so the speed does not depend on the frame rate.
 */
#include "ui/hud/speed_streaks.h"

#include "game/cars/player_behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/rect_transform.h"

namespace Project::UI {

void SpeedStreaks::LateUpdate() {
  const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  const bool boost = car && car->isActive() && car->is_levelup();
  if (boost != shown_) ShowStreaks(boost);
  if (!boost) return;
  const float step = kRushSpeed * services().time.frame_delta;
  for (platform::Node* streak : node().children()) {
    auto* rect = streak->GetComponent<platform::RectTransform>();
    if (!rect) continue;
    platform::Vec2 at = rect->anchored_position();
    at.y -= step;
    // Adding the full height keeps the overshoot: -810 becomes 790, not 800.
    if (at.y < -kWrapHeight / 2) at.y += kWrapHeight;
    rect->set_anchored_position(at);
  }
}

void SpeedStreaks::ShowStreaks(bool shown) {
  for (platform::Node* streak : node().children()) streak->SetActive(shown);
  shown_ = shown;
}

}  // namespace Project::UI
