#include "platform/physics/detail/convex_split.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {
namespace {

// Box2D welds corners closer than half its slop; keep every corner clearly apart.
constexpr float kMinCornerGap = b2_linearSlop;
constexpr float kMinPieceArea = 1e-5f;
// A corner whose triangle with its neighbours is thinner than this lies on a straight line.
constexpr float kStraightCorner = 1e-5f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return b2Cross(a - o, b - o);
}

float SignedArea(std::span<const b2Vec2> points) {
  float twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i)
    twice += b2Cross(points[i], points[(i + 1) % points.size()]);
  return twice * 0.5f;
}

bool Usable(const ConvexPiece& piece) {
  if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) return false;
  // Written so that a NaN corner fails too.
  if (!(SignedArea(piece) > kMinPieceArea)) return false;
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j)
      if (!(b2DistanceSquared(piece[i], piece[j]) >= kMinCornerGap * kMinCornerGap)) return false;
  return true;
}

// Drops repeated corners and corners on a straight line, and makes the winding
// counter-clockwise.
std::vector<b2Vec2> Clean(std::span<const b2Vec2> outline) {
  std::vector<b2Vec2> points;
  for (const b2Vec2& p : outline)
    if (points.empty() || b2DistanceSquared(points.back(), p) >= kMinCornerGap * kMinCornerGap)
      points.push_back(p);
  while (points.size() > 1 &&
         b2DistanceSquared(points.front(), points.back()) < kMinCornerGap * kMinCornerGap)
    points.pop_back();
  for (bool removed = true; removed && points.size() >= 3;) {
    removed = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::size_t n = points.size();
      const b2Vec2 prev = points[(i + n - 1) % n];
      const b2Vec2 next = points[(i + 1) % n];
      if (std::abs(Cross(prev, points[i], next)) < kStraightCorner) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
  if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
  return points;
}

bool IsConvex(const std::vector<b2Vec2>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0) return false;
  return true;
}

// Pieces sharing corner 0, each taking the next run of corners.
std::vector<ConvexPiece> Fan(const std::vector<b2Vec2>& points) {
  std::vector<ConvexPiece> pieces;
  const std::size_t last = points.size() - 1;
  for (std::size_t first = 1; first < last;) {
    const std::size_t end = std::min(first + b2_maxPolygonVertices - 2, last);
    ConvexPiece piece{points[0]};
    piece.insert(piece.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
                 points.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    pieces.push_back(std::move(piece));
    first = end;
  }
  return pieces;
}

bool InsideOrOn(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping: repeatedly cuts off a convex corner whose triangle holds no other corner.
std::vector<ConvexPiece> Triangulate(const std::vector<b2Vec2>& points) {
  std::vector<ConvexPiece> pieces;
  std::vector<std::size_t> left(points.size());
  std::iota(left.begin(), left.end(), 0);
  while (left.size() > 3) {
    const std::size_t n = left.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const b2Vec2 a = points[left[(i + n - 1) % n]];
      const b2Vec2 b = points[left[i]];
      const b2Vec2 c = points[left[(i + 1) % n]];
      if (Cross(a, b, c) <= 0) continue;
      const bool holds_corner = std::any_of(left.begin(), left.end(), [&](std::size_t k) {
        const b2Vec2 p = points[k];
        return !(p == a || p == b || p == c) && InsideOrOn(p, a, b, c);
      });
      if (holds_corner) continue;
      pieces.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A self-crossing outline has no ear left: keep what was cut so far.
    if (!clipped) return pieces;
  }
  pieces.push_back({points[left[0]], points[left[1]], points[left[2]]});
  return pieces;
}

}  // namespace

std::vector<ConvexPiece> SplitIntoConvexPieces(std::span<const b2Vec2> outline) {
  const std::vector<b2Vec2> points = Clean(outline);
  if (points.size() < 3) return {};
  std::vector<ConvexPiece> pieces = IsConvex(points) ? Fan(points) : Triangulate(points);
  std::erase_if(pieces, [](const ConvexPiece& piece) { return !Usable(piece); });
  return pieces;
}

}  // namespace platform
