#pragma once
// Geometry shared by the player's car and the rivals: the facing rotation, the drift
// circle, where on it a drift starts, the nearest drift point and the guide line to it.
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec3.h"

namespace platform {
class Node;
}

namespace Project::Game {

// Handling both kinds of car share.
// The guide line's y scale per unit of length (its sprite is made 1/40 unit long).
inline constexpr float kLineScalePerUnit = 40.0f;
// How far ahead along the heading a drift looks for the circle point to head for first.
inline constexpr float kLookAhead = 0.3f;
// How near a circle point counts as reached, so the car heads for the next one.
inline constexpr float kReachedTarget = 0.3f;
// Seconds the drift smoke lingers after the drift ends.
inline constexpr float kSmokeLinger = 3.0f;

// Turns a car's local +y axis from `from` towards `to`, about z.
platform::Quat FacingRotation(platform::Vec3 from, platform::Vec3 to);

// Fills `circle` with trunc(a) points round p0 at radius `distance`, counterclockwise
// from the +x side, the i-th at angle i * 2pi / a. All in single precision.
void FillCircle(std::vector<platform::Vec3>& circle, platform::Vec3 p0, float distance, float a);
// The player's circle has points about 0.2 apart, a rival's about 0.5.
float PlayerCircleSteps(float distance);
float RivalCircleSteps(float distance);

// Index of the circle point nearest to `look_ahead` that is closer than 2.0; `current`
// when none is. Ties keep the earlier index.
int StartIndex(const std::vector<platform::Vec3>& circle, platform::Vec3 look_ahead, int current);

// The child of `points` strictly nearer to `position` than `max_distance`, skipping
// `skip`; ties keep the earlier child. Null when none is.
platform::Node* NearestPoint(const platform::Node& points, platform::Vec3 position, float max_distance,
                             const platform::Node* skip = nullptr);

// Shows the guide line from `from`, turned by `rotation` and `length` long.
void PlaceGuideLine(platform::Node& guide, platform::Vec3 from, platform::Quat rotation, float length);

}  // namespace Project::Game
