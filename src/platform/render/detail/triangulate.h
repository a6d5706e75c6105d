#pragma once
// Ear clipping for simple polygons, convex or concave, in either winding.
#include <vector>

#include "platform/core/vec2.h"

namespace platform {

// Index triples into `points`, n − 2 triangles for n points; empty for fewer than 3 points.
// A polygon that crosses itself still gets triangles covering it roughly, never a hang.
std::vector<int> Triangulate(const std::vector<Vec2>& points);

// Twice the signed area: positive for counter-clockwise points.
float TwiceSignedArea(const std::vector<Vec2>& points);

}  // namespace platform
