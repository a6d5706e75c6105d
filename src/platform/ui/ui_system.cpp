#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"

namespace platform {
namespace {

// The component of that kind on the node or its nearest ancestor that has a live one.
template <class T>
T* InSelfOrAncestors(Node& node) {
  // A disabled component doesn't end the search; it goes on to the parent.
  for (Node* at = &node; at; at = at->parent())
    if (T* found = at->GetComponent<T>(); found && found->active_and_enabled()) return found;
  return nullptr;
}

float Distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  ++canvas_changes_;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(draw_order_, &canvas);
  ++canvas_changes_;
}

void UiSystem::BeforeUpdate(Scene& scene) {
  const Input* input = scene.services().input;
  // A press, a release or a key is judged on the interface as it stands; a pointer held on
  // follows the layout of the last frame drawn, unless the interface changed shape since (a
  // control shown, hidden, made or gone).
  const bool judged = input && (input->pressed() || input->released() || !input->nav_commands().empty());
  if (judged || !layout_.Holds(canvas_changes_, screen_size())) LayOut();
  if (!input) return;
  if (HandlePointer(*input)) LayOut();
  HandleNav(input->nav_commands());
}

void UiSystem::BeginFrame(Scene&) {
  if (!laid_out_) LayOut();
}

void UiSystem::AfterLateUpdate(Scene& scene, float) {
  LayOut();
  FollowScreen(scene.services().input);
}

void UiSystem::SceneUnloading(Scene&) {
  canvases_.clear();
  draw_order_.clear();
  layout_.Clear();
  press_ = {};
  selected_.reset();
  focus_.reset();
  over_interface_ = false;
  laid_out_ = false;
}

void UiSystem::LayOut() {
  draw_order_ = canvases_;
  // A stable insertion sort: canvases are few, and std::stable_sort would allocate a buffer
  // every frame.
  const auto by_order = [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; };
  for (auto it = draw_order_.begin(); it != draw_order_.end(); ++it)
    std::rotate(std::upper_bound(draw_order_.begin(), it, *it, by_order), it, it + 1);
  layout_.Update(draw_order_, canvas_changes_, screen_size());
  laid_out_ = true;
}

bool UiSystem::HandlePointer(const Input& input) {
  const Vec2 point = input.pointer_position();
  bool moved = false;
  if (input.pressed())
    BeginPress(point, input.pressed_by_keys());
  else if (!input.held() && !input.released())
    over_interface_ = false;
  if (input.held()) moved = FollowPress(point);
  if (input.released()) EndPress(point);
  return moved;
}

Selectable* UiSystem::ControlAt(Vec2 point) const {
  Image* hit = layout_.HitTest(point);
  return hit ? InSelfOrAncestors<Selectable>(hit->node()) : nullptr;
}

void UiSystem::ShowPressed(bool pressed) {
  if (Selectable* control = press_.control.get()) control->pressed_look_ = pressed;
}

void UiSystem::BeginPress(Vec2 point, bool by_keys) {
  // A pointer in use hides the keyboard's focus; a key holding the finger (a run) keeps it.
  focus_shown_ = by_keys;
  ShowPressed(false);
  press_ = {};
  press_.start = press_.last = point;
  if (Image* hit = layout_.HitTest(point)) {
    press_.control = InSelfOrAncestors<Selectable>(hit->node());
    press_.scroll = InSelfOrAncestors<ScrollView>(hit->node());
  }
  over_interface_ = press_.control || press_.scroll;
}

bool UiSystem::FollowPress(Vec2 point) {
  bool moved = false;
  if (ScrollView* scroll = press_.scroll.get()) {
    if (!press_.dragging && Distance(point, press_.start) > kDragThreshold) {
      press_.dragging = true;
      press_.last = press_.start;  // the content follows the whole movement since the press
      ShowPressed(false);
      press_.control.reset();  // a drag is never a click
    }
    if (press_.dragging && point.x != press_.last.x) {
      // With a press at x 100 and the pointer now at 112, the first drag moves by the full 12.
      scroll->Drag(point.x - press_.last.x);
      moved = true;
    }
  }
  press_.last = point;
  // Sliding off the control drops the pressed look, and sliding back restores it.
  ShowPressed(press_.control && ControlAt(point) == press_.control.get());
  return moved;
}

void UiSystem::EndPress(Vec2 point) {
  ShowPressed(false);
  Selectable* control = press_.control.get();
  const bool click = control && ControlAt(point) == control;
  // Cleared before the click, so whatever the click sets off finds no press in progress.
  press_ = {};
  if (click) control->Click();
}

}  // namespace platform
