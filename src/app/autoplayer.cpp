/*
 * Produces one pointer sample per call from what the scene shows. A pending button release comes
 * first, then driving while the player's car is active, and otherwise a timed press in the menu or
 * on the result screen. A press takes two calls: Press stores the position and sets
 * pressing_button_, and the next Sample lifts the finger at that spot.
 */
#include "app/autoplayer.h"

#include "game/cars/player_behaviour.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "ui/menu/button_action.h"
#include "ui/menu/ui_manager.h"

namespace drift_app {
namespace {

using platform::Node;
using Project::Game::PlayerBehaviour;

// Each Sample call counts as this much time, whatever the real frame took, so the one-second wait
// lasts about 60 calls.
constexpr float kStep = 1.0f / 60.0f;
// Where the finger touches during a run: anywhere holds, away from the buttons.
constexpr platform::Vec2 kDrivingTouch{360, 400};

// Searches depth first. An inactive node hides its whole subtree, while a matching button that is
// not interactable is passed over and the search goes on below it.
Node* FindButton(const Node& node, const std::string& action) {
  if (!node.active()) return nullptr;
  if (auto* wired = node.GetComponent<Project::UI::ButtonAction>(); wired && wired->action == action) {
    auto* button = node.GetComponent<platform::Button>();
    if (button && button->interactable) return const_cast<Node*>(&node);
  }
  for (Node* child : node.children())
    if (Node* found = FindButton(*child, action)) return found;
  return nullptr;
}

}  // namespace

platform::PointerSample Autoplayer::Sample(long) {
  platform::PointerSample out;
  platform::Scene* scene = engine_.scene();
  if (!scene) return out;
  if (pressing_button_) {  // let the button go where it was pressed: a click
    pressing_button_ = false;
    out.position = button_position_;
    return out;
  }
  PlayerBehaviour* car = PlayerBehaviour::instance();
  if (car && car->isActive()) {
    out.position = kDrivingTouch;
    out.down = driver_->Held(*scene, *car, kStep);
    return out;
  }
  // Repeated on every idle frame, so a driver's Reset must bear being called many times in a row.
  driver_->Reset();
  wait_ += kStep;
  if (wait_ < 1.0f) return out;  // a moment to look at the menu or the result
  if (run_limit_ > 0 && runs_ended_ >= run_limit_) return out;
  // The first press that succeeds ends the chain, so one call presses one control at most. The
  // mode comes first: after a switch the wait starts over, and start is pressed about a second
  // later in the right mode. If nothing can be pressed, wait_ stays up and the next call tries
  // again.
  if (SwitchMode(out) || PressButton(*scene, "start", out) || PressButton(*scene, "restart", out)) wait_ = 0;
  return out;
}

bool Autoplayer::SwitchMode(platform::PointerSample& out) {
  const Project::UI::UIManager* menu = Project::UI::UIManager::instance();
  const platform::Toggle* toggle = menu ? menu->toggle_npc.get() : nullptr;
  if (!mode_ || !toggle || !toggle->node().active() || !toggle->interactable) return false;
  // The toggle being on means a race, so with kRace asked for and the toggle on there is nothing
  // to do.
  if (toggle->is_on() == (*mode_ == GameMode::kRace)) return false;
  return Press(toggle->node(), out);
}

bool Autoplayer::PressButton(platform::Scene& scene, const std::string& action,
                             platform::PointerSample& out) {
  for (Node* root : scene.roots())
    if (Node* button = FindButton(*root, action); button && Press(*button, out)) return true;
  return false;
}

bool Autoplayer::Press(const Node& control, platform::PointerSample& out) {
  const auto* rect = control.GetComponent<platform::RectTransform>();
  if (!rect) return false;
  out.down = true;
  out.position = button_position_ = rect->screen_rect().center();
  pressing_button_ = true;
  return true;
}

}  // namespace drift_app
