// The focus that the keyboard and a controller move through the controls on screen.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Controls whose centres lie closer than this in height share a row of the reading order.
constexpr float kRowHeight = 24;

std::optional<ScreenRect> RectOf(const Selectable& control) {
  const auto* rect = control.node().GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screen_rect();
}

Vec2 CentreOf(const Selectable& control) {
  const auto rect = RectOf(control);
  return rect ? rect->center() : Vec2{};
}

float AreaOf(const Selectable& control) {
  const auto rect = RectOf(control);
  return rect ? rect->w * rect->h : 0;
}

// Top to bottom (y grows upwards), then left to right.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
  const Vec2 pa = CentreOf(*a), pb = CentreOf(*b);
  const float row_a = std::floor(-pa.y / kRowHeight), row_b = std::floor(-pb.y / kRowHeight);
  return row_a != row_b ? row_a < row_b : pa.x < pb.x;
}

// How far `to` lies in a direction from `from`: along it, and off to the side counted double;
// none when it does not lie that way.
std::optional<float> DistanceThatWay(Vec2 from, Vec2 to, NavCommand step) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  float along = 0, aside = 0;
  switch (step) {
    case NavCommand::Up:
      along = dy, aside = dx;
      break;
    case NavCommand::Down:
      along = -dy, aside = dx;
      break;
    case NavCommand::Right:
      along = dx, aside = dy;
      break;
    case NavCommand::Left:
      along = -dx, aside = dy;
      break;
    default:
      return std::nullopt;
  }
  if (along <= 1) return std::nullopt;
  return along + 2 * std::abs(aside);
}

// The screen's main button: the largest button (a switch such as the mode card is never the
// main thing to press), the first in reading order among equals.
Selectable* MainControl(const std::vector<Selectable*>& controls) {
  const auto weight = [](const Selectable* c) {
    return std::pair{dynamic_cast<const Button*>(c) != nullptr, AreaOf(*c)};
  };
  return *std::ranges::max_element(
      controls, [&](const Selectable* a, const Selectable* b) { return weight(a) < weight(b); });
}

bool Focusable(const Selectable& control) {
  return control.active_and_enabled() && control.interactable && control.node().GetComponent<RectTransform>();
}

// Every control in a scroll view's content, shown or scrolled out of sight.
void AddScrolledControls(const Node& node, std::vector<Selectable*>& controls) {
  if (!node.active()) return;
  if (auto* control = node.GetComponent<Selectable>();
      control && Focusable(*control) && !std::ranges::count(controls, control))
    controls.push_back(control);
  for (const Node* child : node.children()) AddScrolledControls(*child, controls);
}

// The scroll view holding the control, and the item of its content the control is part of.
std::pair<ScrollView*, const Node*> ScrolledItem(const Selectable& control) {
  for (const Node* at = &control.node(); at && at->parent(); at = at->parent())
    for (const Node* up = at->parent(); up; up = up->parent())
      if (auto* scroll = up->GetComponent<ScrollView>(); scroll && scroll->content.get() == at->parent())
        return {scroll, at};
  return {nullptr, nullptr};
}

// Scrolls the list so that the item holding the control shows whole, as far as it can.
void Reveal(const Selectable& control) {
  const auto [scroll, item] = ScrolledItem(control);
  const auto* viewport = scroll ? scroll->node().GetComponent<RectTransform>() : nullptr;
  const auto* shown = item ? item->GetComponent<RectTransform>() : nullptr;
  if (!viewport || !shown) return;
  const ScreenRect view = viewport->screen_rect(), rect = shown->screen_rect();
  if (rect.x < view.x)
    scroll->Drag(view.x - rect.x);
  else if (rect.x + rect.w > view.x + view.w)
    scroll->Drag(view.x + view.w - rect.x - rect.w);
}

}  // namespace

const std::vector<Selectable*>& UiSystem::FocusableControls() {
  std::vector<Selectable*>& controls = focusable_;
  controls.clear();
  layout_.ForEachHitImage([&](Image& image) {
    Selectable* control = nullptr;
    for (Node* at = &image.node(); at && !control; at = at->parent())
      if (auto* found = at->GetComponent<Selectable>(); found && found->active_and_enabled()) control = found;
    if (!control || !control->interactable || std::ranges::count(controls, control)) return;
    // Under a panel that covers it, a control is out of reach.
    if (ControlAt(CentreOf(*control)) == control) controls.push_back(control);
  });
  // A list within reach offers every control in it: the focus scrolls to them.
  layout_.ForEachHitImage([&](Image& image) {
    const auto* scroll = image.node().GetComponent<ScrollView>();
    const auto* viewport = image.node().GetComponent<RectTransform>();
    if (!scroll || !scroll->content || !viewport) return;
    const Image* top = layout_.HitTest(viewport->screen_rect().center());
    for (const Node* at = top ? &top->node() : nullptr; at; at = at->parent())
      if (at == &image.node()) return AddScrolledControls(*scroll->content, controls);
  });
  std::ranges::sort(controls, ReadsBefore);
  return controls;
}

Selectable* UiSystem::focused() const {
  return focus_.get();
}

std::optional<ScreenRect> UiSystem::focus_rect() const {
  const Selectable* control = focus_.get();
  if (!focus_shown_ || !control || !control->active_and_enabled()) return std::nullopt;
  return RectOf(*control);
}

Selectable* UiSystem::Step(NavCommand step, const std::vector<Selectable*>& controls) const {
  Selectable* focus = focus_.get();
  const auto at = std::ranges::find(controls, focus);
  if (step == NavCommand::Next || step == NavCommand::Previous) {
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    const std::ptrdiff_t index = at - controls.begin();
    return controls[static_cast<std::size_t>((index + (step == NavCommand::Next ? 1 : n - 1)) % n)];
  }
  Selectable* best = focus;
  float best_distance = 0;
  for (Selectable* control : controls) {
    const auto distance = DistanceThatWay(CentreOf(*focus), CentreOf(*control), step);
    if (distance && (best == focus || *distance < best_distance)) {
      best = control;
      best_distance = *distance;
    }
  }
  return best;
}

void UiSystem::FollowScreen(Input* input) {
  const std::vector<Selectable*>& controls = FocusableControls();
  if (input) input->SetKeysHoldFinger(controls.empty());
  if (focus_shown_ && !controls.empty() && !std::ranges::count(controls, focus_.get()))
    focus_ = MainControl(controls);
}

void UiSystem::HandleNav(const std::vector<NavCommand>& steps) {
  if (steps.empty()) return;
  const std::vector<Selectable*> controls = FocusableControls();  // a copy: a click may change the screen
  if (controls.empty()) return;
  for (const NavCommand step : steps) {
    const bool lost = !focus_shown_ || !std::ranges::count(controls, focus_.get());
    // The first key starts from the screen's main button: Enter presses it, Tab shows it, an
    // arrow goes the way it points.
    if (lost) focus_ = MainControl(controls);
    focus_shown_ = true;
    if (step == NavCommand::Confirm) {
      focus_->Click();
      return;  // the click may change the screen
    }
    const bool in_order = step == NavCommand::Next || step == NavCommand::Previous;
    if (!lost || !in_order) focus_ = Step(step, controls);
    Reveal(*focus_);
  }
}

}  // namespace platform
