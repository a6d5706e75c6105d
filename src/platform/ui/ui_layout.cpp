/*
 * Walks the canvas trees from the root down, turning anchors, margins and row or column slots into
 * local positions and screen rectangles. LayOutChildren and LayOutNode call each other, passing
 * down the parent's frame, an optional slot and the clip rectangle. Place handles one rectangle
 * and needs its ancestors placed first, because it reads the node's position and scale on screen.
 * The images recorded in hit_areas_ on the way are what HitTest searches afterwards.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/column_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"

namespace platform {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

ScreenRect Intersect(ScreenRect a, ScreenRect b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that don't overlap give a zero width or height, never a negative one, and
  // LayOutNode's area check then rejects them.
  return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// Tests only the component's own enabled flag; whether the node is active is checked separately by
// the callers.
template <class T>
T* Live(const Node& node) {
  T* component = node.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

// A row or a column, read from whichever of the two layouts the node has.
struct Line {
  bool column;
  float padding;
  float spacing;
  bool fit;
};

std::optional<Line> LineOf(const Node& node) {
  // A node with both layouts live counts as a row.
  if (const RowLayout* row = Live<RowLayout>(node))
    return Line{false, row->padding, row->spacing, row->fit_width};
  if (const ColumnLayout* column = Live<ColumnLayout>(node))
    return Line{true, column->padding, column->spacing, column->fit_height};
  return std::nullopt;
}

// How much of the line a rectangle takes: its width in a row, its height in a column.
float Along(Vec2 size, bool column) {
  return column ? size.y : size.x;
}

const RectTransform* LineItem(const Node& child) {
  return child.active() ? Live<RectTransform>(child) : nullptr;
}

// Two passes over the children rather than a list of them: the layout runs every frame and
// must not allocate.
float LineLength(const Line& line, const Node& node) {
  std::size_t items = 0;
  for (const Node* child : node.children())
    if (LineItem(*child)) ++items;
  // Three items with padding 10 and spacing 5 start at 20 + 10 = 30 before their sizes are added.
  // With no items, the max with 1 keeps the unsigned subtraction from wrapping and leaves just the
  // padding.
  float length = 2 * line.padding + line.spacing * static_cast<float>(std::max<std::size_t>(items, 1) - 1);
  for (const Node* child : node.children())
    if (const RectTransform* item = LineItem(*child)) length += Along(item->size, line.column);
  return length;
}

}  // namespace

float UiLayout::ScaleFactor(const Canvas& canvas, Vec2 screen) {
  const Vec2 ref = canvas.reference_resolution;
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float log_w = std::log2(screen.x / ref.x);
  const float log_h = std::log2(screen.y / ref.y);
  // Blending the logarithms gives a geometric mix: a screen twice the reference width at the same
  // height, matched at 0.5, scales by 2^0.5, about 1.41, rather than 1.5.
  return std::exp2(log_w + (log_h - log_w) * std::clamp(canvas.match_width_or_height, 0.0f, 1.0f));
}

void UiLayout::Run(const std::vector<Canvas*>& canvases, Vec2 screen) {
  // Cleared before the size check, so while the window has no size the rectangles stay but no
  // image takes a press.
  hit_areas_.clear();
  if (screen.x <= 0 || screen.y <= 0) return;  // a minimised window: keep the last layout
  for (Canvas* canvas : canvases) LayOutCanvas(*canvas, screen);
}

Image* UiLayout::HitTest(Vec2 point) const {
  for (auto it = hit_areas_.rbegin(); it != hit_areas_.rend(); ++it)
    if (it->rect.Contains(point)) return it->image;
  return nullptr;
}

void UiLayout::LayOutCanvas(Canvas& canvas, Vec2 screen) {
  const float scale = ScaleFactor(canvas, screen);
  canvas.scale_factor_ = scale;
  Node& node = canvas.node();
  node.set_position({screen.x * 0.5f, screen.y * 0.5f, node.position().z});
  node.set_local_scale({scale, scale, 1});
  // Children are measured in canvas units: 1080 pixels at scale 1.5 make a frame 720 wide.
  const Frame frame{screen * (1 / scale)};
  const ScreenRect whole{0, 0, screen.x, screen.y};
  if (RectTransform* rect = Live<RectTransform>(node)) {
    rect->rect_size_ = frame.size;
    rect->screen_rect_ = whole;
    rect->written_position_ = {node.local_position().x, node.local_position().y};
  }
  LayOutChildren(node, frame, whole);
}

void UiLayout::LayOutNode(Node& node, const Frame& parent, const Slot* slot, ScreenRect clip) {
  if (!node.active() || Live<Canvas>(node)) return;  // a canvas inside a canvas is a layer of its own
  Frame own{};
  if (RectTransform* rect = Live<RectTransform>(node)) {
    // The fitted size must be set before Place reads it. A stretched rectangle is left alone
    // because its size holds margins.
    if (const auto line = LineOf(node); line && line->fit && !rect->stretch)
      (line->column ? rect->size.y : rect->size.x) = LineLength(*line, node);
    Place(*rect, parent, slot);
    own = {rect->rect_size_, rect->pivot};
    const ScreenRect area = Intersect(rect->screen_rect_, clip);
    // Recorded before the children are visited, so they come later in the list and win in HitTest.
    if (Image* image = Live<Image>(node); image && image->raycast_target && area.w > 0 && area.h > 0)
      hit_areas_.push_back({image, area});
    // Narrowed only after the node's own image was recorded, so this clip applies to its
    // descendants.
    if (Live<ScrollView>(node)) clip = Intersect(clip, rect->screen_rect_);
  }
  if (Selectable* control = Live<Selectable>(node)) control->ShowState();
  LayOutChildren(node, own, clip);
}

void UiLayout::LayOutChildren(Node& node, const Frame& frame, ScreenRect clip) {
  const auto line = LineOf(node);
  if (!line) {
    for (Node* child : node.children()) LayOutNode(*child, frame, nullptr, clip);
    return;
  }
  Slot slot{line->column, line->padding};
  for (Node* child : node.children()) {
    const RectTransform* item = child->active() ? Live<RectTransform>(*child) : nullptr;
    LayOutNode(*child, frame, item ? &slot : nullptr, clip);
    // Read after LayOutNode, which may just have fitted the child's size. With padding 10, spacing
    // 5 and a first child 100 wide, the second slot starts at 115.
    if (item) slot.start += Along(item->size, line->column) + line->spacing;
  }
}

void UiLayout::Place(RectTransform& rect, const Frame& parent, const Slot* slot) {
  Node& node = rect.node();
  // The parent's lower left corner relative to its pivot: a width of 200 with pivot 0.5 puts it at
  // x -100.
  const Vec2 parent_min = Mul(parent.pivot, parent.size) * -1;
  Vec2 size = rect.size;
  Vec2 base = parent_min + Mul(rect.anchor, parent.size);
  if (rect.stretch) {
    // Here the size is a margin taken from both sides: 10 inside a parent 200 wide leaves 180.
    // Margins wider than the parent leave 0.
    size = parent.size - rect.size * 2;
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    base = parent_min + rect.size + Mul(rect.pivot, size);
  }
  // A slot replaces the base only along its line; across it, the anchor or the margins still
  // decide.
  if (slot && !slot->column) base.x = parent_min.x + slot->start + rect.pivot.x * size.x;
  // In a parent 300 high with a centred pivot, a slot starting at 10 puts a centred item 40 high
  // at -150 + 300 - 10 - 20 = 120, its top edge 10 below the parent's.
  if (slot && slot->column) base.y = parent_min.y + parent.size.y - slot->start - (1 - rect.pivot.y) * size.y;
  rect.rect_size_ = size;

  const Vec3 local = node.local_position();
  const Vec2 found{local.x, local.y};
  // A position other than the one written last becomes the new offset: with base 50 and 60
  // written, a node found at 80 gets offset 30. This must happen before the position is
  // overwritten below.
  if (found != rect.written_position_) rect.anchored_position_ = found - base;  // moved by code
  const Vec2 placed = base + rect.anchored_position_;
  node.set_local_position({placed.x, placed.y, local.z});
  rect.written_position_ = placed;

  // Read only after the local position is set, or the screen rectangle would lag behind the node.
  const Vec3 pivot_on_screen = node.position();
  const Vec3 scale = node.lossy_scale();
  const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
  rect.screen_rect_ = {pivot_on_screen.x - rect.pivot.x * w, pivot_on_screen.y - rect.pivot.y * h, w, h};
}

}  // namespace platform
