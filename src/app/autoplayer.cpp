#include "app/autoplayer.h"

#include <cmath>

#include "game/cars/player_behaviour.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/core/mathf.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "ui/menu/button_action.h"
#include "ui/menu/ui_manager.h"

namespace drift_app {
namespace {

using platform::Node;
using platform::Quat;
using platform::Vec3;
using Project::Game::PlayerBehaviour;

// The road runs this far from a drift point; the car fits on it between these radii.
constexpr float kRoadRadius = 1.2f;
constexpr float kWidestSafeRadius = 1.75f;
constexpr float kStep = 1.0f / 60.0f;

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

// The drift point ahead that the car has not passed yet, nearest first.
Node* NextPoint(const PlayerBehaviour& car, float& distance) {
  const auto* environment = Project::Game::EnviromentBehaviour::instance();
  if (!environment || !environment->points_transform) return nullptr;
  Node* best = nullptr;
  distance = PlayerBehaviour::kSelectDistance;
  const Vec3 position = car.node().position();
  for (Node* child : environment->points_transform->children()) {
    const auto* point = child->GetComponent<Project::Game::Point>();
    const auto score = point ? point->GetScore() : std::nullopt;
    if (!score || *score <= car.current_score()) continue;
    const float d = Vec3::Distance(child->position(), position);
    if (d < distance) {
      distance = d;
      best = child;
    }
  }
  return best;
}

// The road after the drift of this point: where its exit starts and which way it runs.
bool ExitOf(const Node& point, Vec3& origin, Quat& heading) {
  const auto* p = point.GetComponent<Project::Game::Point>();
  const Node* marker = p && p->stack() ? &p->stack()->node() : nullptr;
  const Node* piece = marker ? marker->parent() : nullptr;
  const Node* exit = piece ? piece->child(0) : nullptr;
  if (!exit) return false;
  origin = exit->position();
  heading = exit->rotation();
  return true;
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
  if (car && car->isActive()) return Drive(*scene, *car);
  holding_ = false;
  wait_ += kStep;
  if (wait_ < 1.0f) return out;  // a moment to look at the menu or the result
  if (run_limit_ > 0 && runs_ended_ >= run_limit_) return out;
  if (SwitchMode(out) || PressButton(*scene, "start", out) || PressButton(*scene, "restart", out)) wait_ = 0;
  return out;
}

bool Autoplayer::SwitchMode(platform::PointerSample& out) {
  const Project::UI::UIManager* menu = Project::UI::UIManager::instance();
  const platform::Toggle* toggle = menu ? menu->toggle_npc.get() : nullptr;
  if (!mode_ || !toggle || !toggle->node().active() || !toggle->interactable) return false;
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

platform::PointerSample Autoplayer::Drive(platform::Scene&, PlayerBehaviour& car) {
  platform::PointerSample out;
  out.position = {360, 400};
  float distance = 0;
  if (!holding_) {
    Node* point = NextPoint(car, distance);
    // Hold as the point comes alongside: at the road's own radius when the car runs inside it,
    // else at the nearest the point gets (it is alongside within the next frame's travel).
    bool alongside = false;
    if (point) {
      const Vec3 to_point = point->position() - car.node().position();
      const Vec3 heading = car.node().up();
      const float ahead = Vec3::Dot(to_point, heading);
      const float step = car.current_speed() * kStep * 1.5f;
      alongside = distance <= kRoadRadius || (ahead <= step && distance < kWidestSafeRadius);
    }
    if (alongside && car.time_cd() >= PlayerBehaviour::kCountdownTime) {
      holding_ = true;
      hold_time_ = 0;
      last_offset_ = 1e9f;
    }
  } else {
    hold_time_ += kStep;
    Node* point = car.select_point();
    const bool passed = point && point->GetComponent<Project::Game::Point>() &&
                        point->GetComponent<Project::Game::Point>()->GetScore() == car.current_score();
    if (!point || hold_time_ > 4.0f || (passed && ReleaseNow(car, *point))) {
      holding_ = false;
    }
  }
  out.down = holding_;
  return out;
}

bool Autoplayer::ReleaseNow(const PlayerBehaviour& car, const Node& point) {
  Vec3 exit_origin;
  Quat exit_heading;
  if (!ExitOf(point, exit_origin, exit_heading)) return true;
  // Play the straightening forward as the car would do it after a release now.
  const auto* p = point.GetComponent<Project::Game::Point>();
  const float side = p && p->is_right() ? -1.0f : 1.0f;
  Vec3 position = car.node().position();
  Quat rotation = car.node().rotation();
  float speed = car.current_speed();
  float t = 0;
  const float base = exit_heading.EulerZ();
  for (int i = 0; i < 120; ++i) {
    speed += (car.speed() - speed) * platform::Clamp01(5 * kStep);
    position += rotation.Rotate({0, kStep * speed, 0});
    if (t <= 1) {
      t += kStep * speed * 0.25f;
      const float target = base + side * car.rot_anim.Evaluate(t) * speed * 7;
      rotation = Quat::LerpUnclamped(rotation, Quat::FromZ(target),
                                     kStep * 10 * car.look_anim.Evaluate(platform::Clamp01(t * 5)));
    }
  }
  const Vec3 along = exit_heading.Rotate({0, 1, 0});
  const Vec3 rel = position - exit_origin;
  const float offset = std::fabs(along.x * rel.y - along.y * rel.x);
  const bool now = offset > last_offset_ || offset < 0.03f;
  last_offset_ = offset;
  return now;
}

}  // namespace drift_app
