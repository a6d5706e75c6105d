#pragma once
// Lays out canvas trees. Each canvas is centred on the screen and scaled by its scale
// factor; every rectangle below it is placed from its parent's rectangle (a node without
// one counts as an empty rectangle at its origin), so that its node's position is the
// screen pixel of its pivot. On the way it lists, in draw order, the images a press can land
// on, and brings the controls' tints up to date.
//
// Most frames change little or nothing of the interface, so the layout keeps the trees it laid
// out, flattened in draw order, with what each node was laid out from, and lays out again only
// what changed: a node and what hangs from it when the node moved, turned or was scaled, or its
// rectangle, its row or column, or its image's press setting changed (the whole row or column
// when the node stands in one), a canvas's whole tree when its scaling changed. When the shape of
// a tree changed (a node shown, hidden, added, removed or reordered, a component added, removed,
// enabled or disabled), a canvas came or went, or the screen's size changed, everything is laid
// out afresh.
#include <cstdint>
#include <vector>

#include "platform/core/vec2.h"

namespace platform {

class Canvas;
class ColumnLayout;
class Image;
class Node;
class RectTransform;
class RowLayout;
class Selectable;

class UiLayout {
 public:
  // Brings the layout of the canvases, given in draw order, up to date on a screen of that
  // many pixels. `canvas_changes` goes up whenever a canvas starts or stops being shown.
  void Update(const std::vector<Canvas*>& canvases, std::uint64_t canvas_changes, Vec2 screen);
  // The topmost image that takes presses under a screen point, or null. Valid until the
  // scene changes after Update.
  Image* HitTest(Vec2 point) const;
  // Calls `visit` with every image a press can land on, bottom first.
  template <class Visit>
  void ForEachHitImage(Visit&& visit) const {
    for (const HitArea& area : hit_areas_) visit(*area.image);
  }
  // Whether the trees laid out last still have their shape, on a screen of that size: every
  // node the components, children and active flag it was laid out with, and no canvas came or
  // went. While they do, every image and control the layout holds is still there.
  bool Holds(std::uint64_t canvas_changes, Vec2 screen) const;
  // Forgets every tree: the next Update lays out everything.
  void Clear();
  // How many nodes the last Update laid out.
  int laid_out() const { return laid_out_; }

  static float ScaleFactor(const Canvas& canvas, Vec2 screen);

 private:
  // A parent's rectangle in its own local units, relative to its pivot.
  struct Frame {
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
  };
  struct HitArea {
    Image* image;
    ScreenRect rect;
  };
  // A row or a column, read from whichever of the two layouts the node has.
  struct Line {
    bool column = false;
    float padding = 0;
    float spacing = 0;
    bool fit = false;
    bool operator==(const Line&) const = default;
  };
  // What a rectangle is placed from, bit for bit.
  struct Placement {
    std::uint64_t anchor = 0, pivot = 0, size = 0, anchored = 0;
    bool stretch = false;
    bool operator==(const Placement&) const = default;
  };
  static Placement PlacementOf(const RectTransform& rect);
  // One laid-out node: its live components, where it sits in the flattened tree, what it was
  // laid out from, and what its children hang from.
  struct Entry {
    // What a frame reads to tell whether the node changed, first.
    Node* node = nullptr;
    RectTransform* rect = nullptr;
    std::uint64_t shape = 0, world = 0;  // the node's counters when laid out
    Placement placement{};
    bool more = false;         // there is more to look at below
    bool again = false;        // a row or column to lay out again: a child fitted its own size after it
    Canvas* canvas = nullptr;  // set on a canvas's own node, the first entry of its tree
    Vec2 reference{};          // a canvas's scaling
    float match = 0;
    const RowLayout* row = nullptr;
    const ColumnLayout* column = nullptr;
    Line line{};
    Image* image = nullptr;
    bool raycast = false;

    Selectable* control = nullptr;
    bool scroll = false;  // a scroll view: its children are clipped to its rectangle
    int parent = -1;      // the parent's entry; none for a canvas
    int end = 0;          // one past the last entry of its subtree

    Frame frame{};      // what the children hang from
    ScreenRect clip{};  // what clips the children
    ScreenRect hit{};
    float slot = 0;  // the leading edge of the next child's slot in a row or column
  };

  bool HasLine(const Entry& entry) const { return entry.row || entry.column; }
  Line LineOf(const Entry& entry) const;
  // Whether anything the entry was laid out from changed.
  bool Changed(const Entry& entry) const;
  bool MoreChanged(const Entry& entry) const;
  // Whether the entry must be laid out again: it changed, or it holds a row or column one of
  // whose rectangles must be.
  bool Dirty(int index) const;

  void Rebuild(const std::vector<Canvas*>& canvases);
  void AddSubtree(Node& node, int parent);
  // Lays out entries [from, to), parents before their children.
  void LayOut(int from, int to);
  void LayOutCanvas(Entry& entry);
  void LayOutEntry(Entry& entry);
  float LineLength(const Line& line, int index) const;
  static void Place(RectTransform& rect, const Frame& parent, const float* slot, bool column);
  void Record(Entry& entry) const;
  void CollectHits();

  std::vector<Entry> entries_;
  std::vector<Selectable*> controls_;  // the entries' buttons and toggles, in draw order
  std::vector<Canvas*> canvases_;      // as laid out, in draw order
  std::uint64_t canvas_changes_ = 0;
  Vec2 screen_{};
  bool built_ = false;
  std::vector<HitArea> hit_areas_;
  int laid_out_ = 0;
};

}  // namespace platform
