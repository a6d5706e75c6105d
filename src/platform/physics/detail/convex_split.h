#pragma once
// Splits a polygon outline into the convex pieces Box2D accepts: counter-clockwise, at
// most b2_maxPolygonVertices corners, no corners closer than it can tell apart, and
// enough area for its mass computation. Pieces that cannot meet that are dropped.
#include <box2d/b2_math.h>

#include <span>
#include <vector>

namespace platform {

using ConvexPiece = std::vector<b2Vec2>;

// The outline is a simple polygon (not self-crossing) in either winding. Convex
// outlines become fans of pieces; concave ones are cut into triangles.
std::vector<ConvexPiece> SplitIntoConvexPieces(std::span<const b2Vec2> outline);

}  // namespace platform
