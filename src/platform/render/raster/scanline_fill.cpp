#include "platform/render/detail/raster/scanline_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Sorts a handful of values in place; a row crosses only a few edges.
void InsertionSort(std::vector<float>& values) {
  for (std::size_t i = 1; i < values.size(); ++i)
    for (std::size_t j = i; j > 0 && values[j] < values[j - 1]; --j) std::swap(values[j], values[j - 1]);
}

// The first pixel whose centre is at or after x, kept within [0, limit] before it becomes an
// int (an outline may reach far off screen).
int FirstCentreFrom(float x, int limit) {
  return static_cast<int>(std::ceil(std::clamp(x - 0.5f, -1.0f, static_cast<float>(limit))));
}

}  // namespace

void ScanlineFill::Cover(std::span<const SDL_FPoint> outline, int width, int height) {
  spans_.clear();
  edges_.clear();
  if (outline.size() < 3 || width <= 0 || height <= 0) return;
  for (const SDL_FPoint& p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;

  for (std::size_t i = 0; i < outline.size(); ++i) {
    SDL_FPoint a = outline[i], b = outline[(i + 1) % outline.size()];
    if (a.y == b.y) continue;  // a level edge crosses no row centre
    if (b.y < a.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& e, const Edge& f) { return e.y_top < f.y_top; });
  if (edges_.empty()) return;
  float bottom = edges_.front().y_bottom;
  for (const Edge& e : edges_) bottom = std::max(bottom, e.y_bottom);

  active_.clear();
  std::size_t next = 0;
  const int first_row = std::max(0, FirstCentreFrom(edges_.front().y_top, height));
  const int end_row = std::min(height, FirstCentreFrom(bottom, height));
  for (int row = first_row; row < end_row; ++row) {
    const float centre = static_cast<float>(row) + 0.5f;
    while (next < edges_.size() && edges_[next].y_top <= centre) active_.push_back(static_cast<int>(next++));
    std::erase_if(active_, [&](int e) { return edges_[static_cast<std::size_t>(e)].y_bottom <= centre; });
    crossings_.clear();
    for (const int index : active_) {
      const Edge& e = edges_[static_cast<std::size_t>(index)];
      crossings_.push_back(e.x_at_top + (centre - e.y_top) * e.x_per_y);
    }
    InsertionSort(crossings_);
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
      const int from = std::max(0, FirstCentreFrom(crossings_[i], width));
      const int to = std::min(width, FirstCentreFrom(crossings_[i + 1], width));
      if (to > from)
        spans_.push_back(
            {static_cast<float>(from), static_cast<float>(row), static_cast<float>(to - from), 1});
    }
  }
}

}  // namespace platform
