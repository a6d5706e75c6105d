#include "platform/render/detail/triangulate.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on its edges count as inside, so touching vertices block an ear.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

class EarClipper {
 public:
  explicit EarClipper(const std::vector<Vec2>& points) : points_(points), ring_(points.size()) {
    std::iota(ring_.begin(), ring_.end(), 0);
    // Work counter-clockwise so a convex corner always turns left.
    if (TwiceSignedArea(points) < 0) std::reverse(ring_.begin(), ring_.end());
  }

  std::vector<int> Run() {
    std::vector<int> triangles;
    triangles.reserve((points_.size() - 2) * 3);
    std::size_t i = 0, misses = 0;
    while (ring_.size() > 3) {
      const std::size_t n = ring_.size();
      const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
      // After a whole lap without an ear the polygon is not simple; clip anyway to finish.
      if (IsEar(prev, i, next) || misses > n) {
        triangles.insert(triangles.end(), {ring_[prev], ring_[i], ring_[next]});
        ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i >= ring_.size()) i = 0;
        misses = 0;
      } else {
        i = next;
        ++misses;
      }
    }
    triangles.insert(triangles.end(), {ring_[0], ring_[1], ring_[2]});
    return triangles;
  }

 private:
  bool IsEar(std::size_t prev, std::size_t at, std::size_t next) const {
    const Vec2 a = points_[ring_[prev]], b = points_[ring_[at]], c = points_[ring_[next]];
    if (Cross(a, b, c) <= 0) return false;  // a reflex or flat corner
    for (std::size_t k = 0; k < ring_.size(); ++k) {
      if (k == prev || k == at || k == next) continue;
      const Vec2 p = points_[ring_[k]];
      // A repeated point (a polygon touching itself) does not block the ear.
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) return false;
    }
    return true;
  }

  const std::vector<Vec2>& points_;
  std::vector<int> ring_;
};

}  // namespace

float TwiceSignedArea(const std::vector<Vec2>& points) {
  float area = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<int> Triangulate(const std::vector<Vec2>& points) {
  if (points.size() < 3) return {};
  return EarClipper(points).Run();
}

}  // namespace platform
