/*
 * Plays the player's car forward on a copied pose, in fixed steps, to tell how far off the exit
 * road a release would leave it. ReleaseOffset finds the exit, lets GoOnDrifting use up the delay,
 * then simulates the straightening and measures the sideways distance. The arithmetic repeats
 * DriftCar's Drift and CruiseAhead, so a change to the constants there must be made here too.
 */
#include "game/cars/drift_forecast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/cars/drift_geometry.h"
#include "game/cars/player_behaviour.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/core/mathf.h"
#include "platform/scene/node.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Long enough for any straightening to be over.
constexpr int kStraighteningSteps = 120;

struct Pose {
  Vec3 position;
  Quat rotation;
  float speed;
};

// The drift going on for `seconds`, as DriftCar::Drift moves the player's car.
Pose GoOnDrifting(const PlayerBehaviour& car, const Node& point, float seconds) {
  Pose pose{car.node().position(), car.node().rotation(), car.current_speed()};
  const std::vector<Vec3>& circle = car.circle_points();
  if (circle.empty()) return pose;
  const int count = static_cast<int>(circle.size());
  int index = car.point_index_circle();
  // Rounded to whole frames: a delay of 0.1 s gives 6, and one under half a frame gives none.
  const long frames = std::lround(seconds / kStep);
  for (long frame = 0; frame < frames; ++frame) {
    if (index < 0 || index >= count) index = 0;
    const Vec3 target = circle[static_cast<std::size_t>(index)];
    pose.position = Vec3::MoveTowards(pose.position, target, kStep * pose.speed * 1.2f);
    // The turn rate comes from the cruising speed, not the falling drift speed: at 2.5, each frame
    // closes about 4% of the remaining angle.
    pose.rotation = Quat::Slerp(pose.rotation, FacingRotation(pose.position, point.position()),
                                platform::Clamp01(kStep * car.speed()));
    pose.speed = std::max(pose.speed - 0.2f * kStep, 0.0f);
    if (Vec3::Distance(pose.position, target) < kReachedTarget) index = (index + 1) % count;
  }
  return pose;
}

}  // namespace

// Goes from the point to its score marker, up to the piece holding the marker, and to that piece's
// child 0. The outputs are untouched when a link is absent.
bool ExitOf(const Node& point, Vec3& origin, Quat& heading) {
  const auto* p = point.GetComponent<Point>();
  const Node* marker = p && p->stack() ? &p->stack()->node() : nullptr;
  const Node* piece = marker ? marker->parent() : nullptr;
  const Node* exit = piece ? piece->child(0) : nullptr;
  if (!exit) return false;
  origin = exit->position();
  heading = exit->rotation();
  return true;
}

float ReleaseOffset(const PlayerBehaviour& car, const Node& point, float delay) {
  Vec3 exit_origin;
  Quat exit_heading;
  // With no exit to measure against the result is 0, the same as a perfect landing.
  if (!ExitOf(point, exit_origin, exit_heading)) return 0;
  Pose pose = GoOnDrifting(car, point, delay);
  // The straightening after the release, as the car cruises with it on.
  const auto* p = point.GetComponent<Point>();
  const float side = p && p->is_right() ? -1.0f : 1.0f;
  const float base = exit_heading.EulerZ();
  float t = 0;
  for (int i = 0; i < kStraighteningSteps; ++i) {
    pose.speed += (car.speed() - pose.speed) * platform::Clamp01(5 * kStep);
    pose.position += pose.rotation.Rotate({0, kStep * pose.speed, 0});
    if (t <= 1) {
      // Progress grows with distance, not time: at speed 2.5 it gains about 0.0104 a step, so it
      // passes 1 after some 96 of the 120 steps.
      t += kStep * pose.speed * 0.25f;
      // The offset from the exit's heading scales with speed: a curve value of 1 at speed 2.5
      // gives 17.5 degrees, mirrored for a right-hand point.
      const float target = base + side * car.rot_anim.Evaluate(t) * pose.speed * 7;
      pose.rotation = Quat::LerpUnclamped(pose.rotation, Quat::FromZ(target),
                                          kStep * 10 * car.look_anim.Evaluate(platform::Clamp01(t * 5)));
    }
  }
  const Vec3 along = exit_heading.Rotate({0, 1, 0});
  const Vec3 rel = pose.position - exit_origin;
  // The cross product with the unit heading leaves only the sideways part. For an exit running
  // along +y and a car at (0.3, 2) from its start, the result is 0.3.
  return std::fabs(along.x * rel.y - along.y * rel.x);
}

}  // namespace Project::Game
