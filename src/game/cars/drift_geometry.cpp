/*
 * Works out where a drifting car should head, from positions in the xy plane and without keeping
 * state between calls. A step function turns a radius into a point count, FillCircle lays the
 * points, and StartIndex picks the first to drive to.
 */
#include "game/cars/drift_geometry.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene/node.h"

namespace Project::Game {

using platform::Vec3;

// Angles from atan2 start at +x but the car's nose is +y, hence the 90 degrees: a target straight
// above gives 0.
platform::Quat FacingRotation(Vec3 from, Vec3 to) {
  return platform::Quat::FromZ(std::atan2(to.y - from.y, to.x - from.x) * platform::kRad2Deg - 90.0f);
}

float PlayerCircleSteps(float distance) {
  return distance * platform::kTwoPi / 0.2f;
}

// Twice the circumference, so a radius of 1.32 gives 16.59 steps.
float RivalCircleSteps(float distance) {
  return distance * platform::kTwoPi + distance * platform::kTwoPi;
}

void FillCircle(std::vector<Vec3>& circle, Vec3 p0, float distance, float a) {
  circle.clear();
  const int n = platform::TruncToInt(a);
  for (int i = 0; i < n; ++i) {
    // Dividing by the untruncated count leaves the last gap wider: 16.59 steps make 16 points 21.7
    // degrees apart and a closing gap of about 34.5.
    const float angle = static_cast<float>(i) * platform::kTwoPi / a;
    circle.push_back({p0.x + std::cos(angle) * distance, p0.y + std::sin(angle) * distance, 0});
  }
}

int StartIndex(const std::vector<Vec3>& circle, Vec3 look_ahead, int current) {
  float best = 2.0f;
  for (std::size_t i = 0; i < circle.size(); ++i) {
    const float d = Vec3::Distance(circle[i], look_ahead);
    if (d < best) {
      best = d;
      current = static_cast<int>(i);
    }
  }
  return current;
}

platform::Node* NearestPoint(const platform::Node& points, Vec3 position, float max_distance,
                             const platform::Node* skip) {
  platform::Node* best = nullptr;
  // Starting from the limit makes one strict comparison reject far points and keep the earlier of
  // two equals.
  float best_distance = max_distance;
  for (platform::Node* child : points.children()) {
    if (child == skip) continue;
    const float d = Vec3::Distance(child->position(), position);
    if (d < best_distance) {
      best_distance = d;
      best = child;
    }
  }
  return best;
}

void PlaceGuideLine(platform::Node& guide, Vec3 from, platform::Quat rotation, float length) {
  if (!guide.active_self()) guide.SetActive(true);
  guide.set_position(from);
  guide.set_rotation(rotation);
  guide.set_local_scale({1, kLineScalePerUnit * length, 1});
}

}  // namespace Project::Game
