/*
 * Keeps the nodes under the canvases as one flat list in draw order, each entry holding the index
 * just past its subtree and a record of the values it was last laid out from. Update rebuilds the
 * list when the tree, the canvases or the screen changed; otherwise it compares records and lays
 * out again just the subtrees that differ. Parents go before children, because a child reads its
 * parent's frame, clip and next free slot. Every pass that laid something out then refreshes the
 * hit list that HitTest searches.
 */
#include "platform/ui/detail/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Rectangles that do not meet give a zero width or height, never a negative one: spans 0..10 and
// 20..30 leave x 20 and width 0.
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
  return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

template <class T>
T* Live(const Node& node) {
  T* component = node.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

// A pair of floats as they are stored, so a value that is not a number still equals itself.
std::uint64_t Bits(Vec2 v) {
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// How much of the line a rectangle takes: its width in a row, its height in a column.
float Along(Vec2 size, bool column) {
  return column ? size.y : size.x;
}

}  // namespace

float UiLayout::ScaleFactor(const Canvas& canvas, Vec2 screen) {
  const Vec2 ref = canvas.reference_resolution;
  // The logarithms below need positive ratios, so an unusable size means no scaling.
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float log_w = std::log2(screen.x / ref.x);
  const float log_h = std::log2(screen.y / ref.y);
  // Blending logarithms makes opposite changes cancel: twice the reference width and half its
  // height give 1 and -1, which at a match of 0.5 blend to 0, a scale of 1.
  return std::exp2(log_w + (log_h - log_w) * std::clamp(canvas.match_width_or_height, 0.0f, 1.0f));
}

void UiLayout::Update(const std::vector<Canvas*>& canvases, std::uint64_t canvas_changes, Vec2 screen) {
  laid_out_ = 0;
  if (screen.x <= 0 || screen.y <= 0) {  // a minimised window: keep the last layout
    hit_areas_.clear();
    // Forces a full rebuild once the window has a size again.
    built_ = false;
    return;
  }
  // The list is compared as well as the counter, because a new sort order rearranges the canvases
  // without any of them joining or leaving.
  if (!Holds(canvas_changes, screen) || canvases != canvases_) {
    Rebuild(canvases);
    canvas_changes_ = canvas_changes;
    screen_ = screen;
    built_ = true;
    LayOut(0, static_cast<int>(entries_.size()));
    CollectHits();
  } else {
    for (int i = 0; i < static_cast<int>(entries_.size());) {
      if (!Dirty(i)) {
        ++i;
        continue;
      }
      // Laying out an entry covers its whole subtree, so the walk jumps past it; a clean entry is
      // stepped into, since something below it may have changed.
      const int end = entries_[i].end;
      LayOut(i, end);
      i = end;
    }
    if (laid_out_ > 0) CollectHits();
  }
  // Runs even when nothing was laid out, so a control's look does not depend on a layout change.
  for (Selectable* control : controls_) control->ShowState();
}

void UiLayout::Clear() {
  entries_.clear();
  controls_.clear();
  canvases_.clear();
  hit_areas_.clear();
  built_ = false;
}

Image* UiLayout::HitTest(Vec2 point) const {
  // Later areas are drawn over earlier ones, so the first match from the back is the topmost.
  for (auto it = hit_areas_.rbegin(); it != hit_areas_.rend(); ++it)
    if (it->rect.Contains(point)) return it->image;
  return nullptr;
}

UiLayout::Placement UiLayout::PlacementOf(const RectTransform& rect) {
  return {Bits(rect.anchor), Bits(rect.pivot), Bits(rect.size), Bits(rect.anchored_position_), rect.stretch};
}

UiLayout::Line UiLayout::LineOf(const Entry& entry) const {
  if (entry.row) return {false, entry.row->padding, entry.row->spacing, entry.row->fit_width};
  if (entry.column) return {true, entry.column->padding, entry.column->spacing, entry.column->fit_height};
  return {};
}

bool UiLayout::Holds(std::uint64_t canvas_changes, Vec2 screen) const {
  // The counter is compared before any stored node is read, as the stored pointers belong to the
  // canvases of the last rebuild.
  if (!built_ || canvas_changes != canvas_changes_ || screen != screen_) return false;
  // In draw order a parent comes before its children, so a node is only read while its parent's
  // shape holds, and with it the node's place in the tree.
  for (const Entry& entry : entries_)
    if (entry.node->shape_changes() != entry.shape) return false;
  return true;
}

bool UiLayout::Changed(const Entry& entry) const {
  if (entry.node->world_changes() != entry.world) return true;
  if (entry.rect && !(PlacementOf(*entry.rect) == entry.placement)) return true;
  // Plain entries skip the longer check. The again flag needs no test here: it is set only on a
  // parent with a line, and a row or column already sets more.
  return entry.more && MoreChanged(entry);
}

bool UiLayout::MoreChanged(const Entry& entry) const {
  if (entry.again) return true;
  if (const Canvas* canvas = entry.canvas)
    return canvas->reference_resolution != entry.reference || canvas->match_width_or_height != entry.match;
  if (HasLine(entry) && !(LineOf(entry) == entry.line)) return true;
  return entry.image && entry.image->raycast_target != entry.raycast;
}

bool UiLayout::Dirty(int index) const {
  const Entry& entry = entries_[index];
  if (Changed(entry)) return true;
  // Without a line, a change below leaves this entry alone, and Update reaches the changed child
  // by itself.
  if (!HasLine(entry)) return false;
  // A rectangle in a row or column moves its neighbours and may resize the line.
  for (int i = index + 1; i < entry.end; i = entries_[i].end)
    if (entries_[i].rect && Dirty(i)) return true;
  return false;
}

void UiLayout::Rebuild(const std::vector<Canvas*>& canvases) {
  canvases_ = canvases;
  entries_.clear();
  controls_.clear();
  for (Canvas* canvas : canvases) {
    const int index = static_cast<int>(entries_.size());
    AddSubtree(canvas->node(), -1);
    // Taken after AddSubtree, whose push_back calls may move the entries. Clearing the image keeps
    // the canvas's own node from taking presses.
    Entry& entry = entries_[index];
    entry.canvas = canvas;
    entry.image = nullptr;
    entry.control = nullptr;
    entry.scroll = false;
    entry.more = true;
  }
}

void UiLayout::AddSubtree(Node& node, int parent) {
  const int index = static_cast<int>(entries_.size());
  Entry entry;
  entry.node = &node;
  entry.parent = parent;
  entry.rect = Live<RectTransform>(node);
  entry.image = Live<Image>(node);
  entry.control = Live<Selectable>(node);
  entry.row = Live<RowLayout>(node);
  if (!entry.row) entry.column = Live<ColumnLayout>(node);
  entry.scroll = Live<ScrollView>(node) != nullptr;
  entry.more = entry.image || entry.row || entry.column;
  entries_.push_back(entry);
  if (entry.control && parent >= 0) controls_.push_back(entry.control);
  for (Node* child : node.children())
    // A canvas inside a canvas is a layer of its own.
    if (child->active() && !Live<Canvas>(*child)) AddSubtree(*child, index);
  // Set by index because the recursion may have moved the entries. A node with children A and B,
  // where A has one child, gets ends 4, 3, 3, 4 in list order.
  entries_[index].end = static_cast<int>(entries_.size());
}

void UiLayout::LayOut(int from, int to) {
  for (int i = from; i < to; ++i) {
    Entry& entry = entries_[i];
    if (entry.canvas)
      LayOutCanvas(entry);
    else
      LayOutEntry(entry);
    // Recorded after the layout, so its own writes to sizes and positions do not count as changes
    // next time.
    Record(entry);
  }
  laid_out_ += to - from;
}

void UiLayout::LayOutCanvas(Entry& entry) {
  Canvas& canvas = *entry.canvas;
  const float scale = ScaleFactor(canvas, screen_);
  canvas.scale_factor_ = scale;
  Node& node = *entry.node;
  node.set_position({screen_.x * 0.5f, screen_.y * 0.5f, node.position().z});
  node.set_local_scale({scale, scale, 1});
  // The screen in canvas units: 1440 by 2560 pixels at scale 2 is a frame of 720 by 1280.
  entry.frame = {screen_ * (1 / scale)};
  entry.clip = {0, 0, screen_.x, screen_.y};
  if (RectTransform* rect = entry.rect) {
    rect->rect_size_ = entry.frame.size;
    rect->screen_rect_ = entry.clip;
    rect->written_position_ = {node.local_position().x, node.local_position().y};
  }
  entry.slot = LineOf(entry).padding;
}

void UiLayout::LayOutEntry(Entry& entry) {
  Entry& parent = entries_[entry.parent];
  entry.frame = {};
  entry.clip = parent.clip;
  entry.hit = {};
  if (RectTransform* rect = entry.rect) {
    // A stretched rectangle is left out because its size holds margins, not a length. Fitting
    // comes before Place, which reads the size.
    if (const Line line = LineOf(entry); HasLine(entry) && line.fit && !rect->stretch) {
      float& along = line.column ? rect->size.y : rect->size.x;
      const float before = along;
      along = LineLength(line, static_cast<int>(&entry - entries_.data()));
      // The line it stands in measured it before it fitted itself.
      if (along != before && HasLine(parent)) parent.again = true;
    }
    if (HasLine(parent)) {
      const Line line = LineOf(parent);
      Place(*rect, parent.frame, &parent.slot, line.column);
      // With padding 10, spacing 5 and widths 100 and 50, the slots start at 10 and 115.
      parent.slot += Along(rect->size, line.column) + line.spacing;
    } else {
      Place(*rect, parent.frame, nullptr, false);
    }
    entry.frame = {rect->rect_size_, rect->pivot};
    const ScreenRect area = Intersect(rect->screen_rect_, parent.clip);
    if (entry.image && entry.image->raycast_target && area.w > 0 && area.h > 0) entry.hit = area;
    // Narrows the clip for the children only; the view's own image was cut by the parent's clip
    // above.
    if (entry.scroll) entry.clip = Intersect(parent.clip, rect->screen_rect_);
  }
  entry.slot = LineOf(entry).padding;
}

float UiLayout::LineLength(const Line& line, int index) const {
  std::size_t items = 0;
  float length = 2 * line.padding;
  // Jumping to each end visits direct children only. Two items of 100 and 50 with padding 10 and
  // spacing 5 make 20 + 150 + 5 = 175.
  for (int i = index + 1; i < entries_[index].end; i = entries_[i].end)
    if (const RectTransform* item = entries_[i].rect) {
      ++items;
      length += Along(item->size, line.column);
    }
  // The count is unsigned, so an empty line is treated as one item to keep the subtraction from
  // wrapping.
  return length + line.spacing * static_cast<float>(std::max<std::size_t>(items, 1) - 1);
}

void UiLayout::Place(RectTransform& rect, const Frame& parent, const float* slot, bool column) {
  Node& node = rect.node();
  const Vec2 parent_min = Mul(parent.pivot, parent.size) * -1;
  Vec2 size = rect.size;
  Vec2 base = parent_min + Mul(rect.anchor, parent.size);
  if (rect.stretch) {
    // Here the size is a margin on each side: 10 by 10 in a 200 by 100 parent leaves 180 by 80.
    size = parent.size - rect.size * 2;
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    base = parent_min + rect.size + Mul(rect.pivot, size);
  }
  // A slot in a row or column: its leading edge in the parent's units, from the parent's left
  // edge (a row) or from its top edge (a column).
  if (slot && !column) base.x = parent_min.x + *slot + rect.pivot.x * size.x;
  // Y grows upwards, so the slot is taken off the top: in a parent 100 high with a centred pivot,
  // slot 10, height 20 and pivot 0.5 give -50 + 100 - 10 - 10 = 30.
  if (slot && column) base.y = parent_min.y + parent.size.y - *slot - (1 - rect.pivot.y) * size.y;
  rect.rect_size_ = size;

  const Vec3 local = node.local_position();
  const Vec2 found{local.x, local.y};
  // A position other than the one written last becomes the new offset from the base, replacing the
  // stored one, so the move survives later layouts.
  if (found != rect.written_position_) rect.anchored_position_ = found - base;  // moved by code
  const Vec2 placed = base + rect.anchored_position_;
  node.set_local_position({placed.x, placed.y, local.z});
  rect.written_position_ = placed;

  // Read after the local position is set, so the screen rectangle matches the new place; absolute
  // scales keep a mirrored node's width and height positive.
  const Vec3 pivot_on_screen = node.position();
  const Vec3 scale = node.lossy_scale();
  const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
  rect.screen_rect_ = {pivot_on_screen.x - rect.pivot.x * w, pivot_on_screen.y - rect.pivot.y * h, w, h};
}

void UiLayout::Record(Entry& entry) const {
  const Node& node = *entry.node;
  entry.shape = node.shape_changes();
  entry.world = node.world_changes();
  if (const RectTransform* rect = entry.rect) entry.placement = PlacementOf(*rect);
  entry.line = LineOf(entry);
  entry.raycast = entry.image && entry.image->raycast_target;
  if (const Canvas* canvas = entry.canvas) {
    entry.reference = canvas->reference_resolution;
    entry.match = canvas->match_width_or_height;
  }
  entry.again = false;
}

void UiLayout::CollectHits() {
  hit_areas_.clear();
  // Walks every entry, as those not laid out this time keep their earlier hit. Testing the width
  // is enough: a hit is stored only when both sides are above zero.
  for (const Entry& entry : entries_)
    if (entry.hit.w > 0) hit_areas_.push_back({entry.image, entry.hit});
}

}  // namespace platform
