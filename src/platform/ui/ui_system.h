#pragma once
// The interface in the frame loop. Before the frame steps it hands the pointer to the controls,
// so click listeners run before the game's frame step; after the late steps it brings the
// layout up to date so drawing shows what code moved. Bringing it up to date lays out only what
// changed (ui_layout.h), so a frame that changes nothing of the interface lays nothing out. Before
// the pointer it is brought up to date only in a frame that presses, releases or steps the focus,
// when the interface changed shape since the last frame (a control shown, hidden, made or gone),
// and after a drag moved a scroll view; a pointer held on follows the layout last drawn.
//
// A press belongs to the topmost image that takes presses under the pointer (later in a
// canvas's tree is higher; canvases of higher sort order are over lower ones), and to the
// button or toggle on that image's node or its nearest ancestor with one. A press on a
// control still counts as the screen held for the game: the game reads Input as it is.
//
// Without a pointer, the keyboard or a controller moves a focus through the controls that are
// on top where they stand (Input's steps): Tab goes in reading order, the arrows to the nearest
// control that way, Enter presses. The focus starts on the largest button (the screen's main
// one), or one step from it the way the first arrow points, and shows while keys or a controller
// are in use: from screen to screen, and across a scene's reload, until the pointer is used. With
// no control on screen, keys hold the finger instead.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/input/nav_command.h"
#include "platform/loop/engine_system.h"
#include "platform/scene/node.h"
#include "platform/ui/detail/ui_layout.h"

namespace platform {

class Canvas;
class Input;
class ScrollView;
class Selectable;

class UiSystem : public EngineSystem {
 public:
  static constexpr Vec2 kDefaultScreenSize{720, 1280};
  // Pointer movement in screen pixels after which a press on a scroll view drags it and
  // the click of the control under it is off.
  static constexpr float kDragThreshold = 10;

  // Where the screen size in pixels comes from (the app reads it from the renderer).
  void SetScreenSizeSource(std::function<Vec2()> source) { screen_size_source_ = std::move(source); }
  Vec2 screen_size() const { return screen_size_source_ ? screen_size_source_() : kDefaultScreenSize; }

  // Active canvases in draw order: by sort order, then in the order they became active.
  const std::vector<Canvas*>& canvases() const { return draw_order_; }
  // How many interface nodes the last layout pass laid out (none when nothing changed).
  int laid_out() const { return layout_.laid_out(); }

  // The node of the control clicked last (absent once destroyed).
  Ref<Node> current_selected() const { return selected_; }
  void SetSelected(Node* node) { selected_ = node; }

  // Whether the press of this frame (held, or released this frame) landed on a button,
  // toggle or scroll view.
  bool IsPointerOverInterface() const { return over_interface_; }

  // The control the keyboard or a controller presses next; null before they are first used.
  Selectable* focused() const;
  // The focused control's rectangle while keys or a controller are in use, for drawing.
  std::optional<ScreenRect> focus_rect() const;
  // Controls the focus can reach now, in reading order; valid until the next call.
  const std::vector<Selectable*>& FocusableControls();

  // The first frame of a scene lays out before any behaviour starts, so code placing an
  // element by a screen position at start-up finds its canvas already sized.
  void BeginFrame(Scene& scene) override;
  void BeforeUpdate(Scene& scene) override;
  void AfterLateUpdate(Scene& scene, float dt) override;
  void SceneUnloading(Scene& scene) override;

 private:
  friend class Canvas;
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  struct Press {
    Ref<Selectable> control;
    Ref<ScrollView> scroll;
    Vec2 start;
    Vec2 last;
    bool dragging = false;
  };

  void LayOut();
  // Returns whether a drag moved a scroll view's content.
  bool HandlePointer(const Input& input);
  void BeginPress(Vec2 point, bool by_keys);
  bool FollowPress(Vec2 point);
  void EndPress(Vec2 point);
  void ShowPressed(bool pressed);
  Selectable* ControlAt(Vec2 point) const;
  void HandleNav(const std::vector<NavCommand>& steps);
  // After the screen changed: keys press its controls or, with none (a run), hold the finger;
  // a shown focus that left the screen moves to the new screen's main button.
  void FollowScreen(Input* input);
  // The control a step leads to from the focus, or the focus when none lies that way.
  Selectable* Step(NavCommand step, const std::vector<Selectable*>& controls) const;

  std::function<Vec2()> screen_size_source_;
  std::vector<Canvas*> canvases_;  // in the order they became active
  std::vector<Canvas*> draw_order_;
  std::uint64_t canvas_changes_ = 0;  // goes up whenever a canvas joins or leaves
  UiLayout layout_;
  Press press_;
  Ref<Node> selected_;
  Ref<Selectable> focus_;
  std::vector<Selectable*> focusable_;  // reused every frame
  bool focus_shown_ = false;
  bool over_interface_ = false;
  bool laid_out_ = false;
};

}  // namespace platform
