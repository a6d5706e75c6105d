/*
 * Gathers flat painting as runs of one colour per row, so that overlapping layers are blended once
 * per run and pixels are written once. Start fills an area with one colour, Paint splits and
 * recolours runs, Merge joins equal neighbours, and Write copies the result out and ends the
 * gathering. Each run stores only its exclusive end; it begins where the previous one stops.
 */
#include "platform/render/detail/raster/flat_rows.h"

#include <algorithm>

namespace platform::raster {

void FlatRows::Start(const SDL_Rect& area, SDL_Color colour) {
  area_ = area;
  active_ = area.w > 0 && area.h > 0;
  if (!active_) return;
  // The rows only grow in number, so their storage is reused by later, smaller areas.
  if (static_cast<int>(rows_.size()) < area.h) rows_.resize(static_cast<std::size_t>(area.h));
  const std::uint32_t packed = PackedColour(colour);
  for (int y = 0; y < area.h; ++y) {
    std::vector<Run>& runs = rows_[static_cast<std::size_t>(y)];
    runs.clear();
    runs.push_back({area.x + area.w, packed});
  }
}

// The row and the range must lie inside the area given to Start, since the loop relies on some run
// reaching `to`. Painting 3 to 6 on a row with one run ending at 10 leaves runs ending at 3, 6 and
// 10.
void FlatRows::Paint(int row, int from, int to, SDL_Color colour) {
  if (from >= to || colour.a == 0) return;
  std::vector<Run>& runs = rows_[static_cast<std::size_t>(row - area_.y)];
  const std::uint32_t packed = PackedColour(colour);
  const auto over = [&](std::uint32_t under) {
    return colour.a == 255 ? packed : Blend(under, packed, colour.a);
  };
  // The first run that reaches past `from`; it is split there when it starts before.
  std::size_t i = static_cast<std::size_t>(
      std::upper_bound(runs.begin(), runs.end(), from, [](int x, const Run& r) { return x < r.end; }) -
      runs.begin());
  const std::size_t first = i;
  if ((i == 0 ? area_.x : runs[i - 1].end) < from) {
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), {from, runs[i].colour});
    ++i;
  }
  for (;; ++i) {
    Run& run = runs[i];
    if (run.end > to) {  // the rest of this run stays as it was
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), {to, over(run.colour)});
      break;
    }
    run.colour = over(run.colour);
    if (run.end == to) break;
  }
  Merge(runs, first, i + 1);
}

void FlatRows::Merge(std::vector<Run>& runs, std::size_t first, std::size_t last) {
  // The run before and the run after the painted ones are included, as either may now match its
  // neighbour.
  std::size_t from = first > 0 ? first - 1 : 0;
  const std::size_t to = std::min(last, runs.size() - 1);
  std::size_t kept = from;
  for (std::size_t i = from + 1; i <= to; ++i) {
    if (runs[i].colour == runs[kept].colour)
      runs[kept].end = runs[i].end;
    else
      runs[++kept] = runs[i];
  }
  runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(kept + 1),
             runs.begin() + static_cast<std::ptrdiff_t>(to + 1));
}

void FlatRows::Write(const RowTarget& target) {
  if (!active_) return;
  active_ = false;
  for (int y = 0; y < area_.h; ++y) {
    std::uint32_t* out = target.pixels + (area_.y + y) * target.pitch;
    int x = area_.x;
    for (const Run& run : rows_[static_cast<std::size_t>(y)]) {
      std::fill(out + x, out + run.end, run.colour);
      x = run.end;
    }
  }
}

}  // namespace platform::raster
