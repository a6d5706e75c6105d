/*
 * Pins down the geometry that the cars' drifts rest on: the number and order of points on a
 * circle, the heading towards a target, the place to join a circle, and the choice of the nearest
 * point. Most checks sit on a boundary or a tie, where a small change in rounding or comparison
 * would alter the result.
 */
#include "game/cars/drift_geometry.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/test_engine.h"

using namespace platform;
using namespace Project::Game;

TEST(DriftGeometry, CircleSizesFollowSinglePrecisionCounts) {
  struct Case {
    float radius;
    bool rival;
    std::size_t points;
  };
  const Case cases[] = {{1.7f, false, 53}, {1.0f, false, 31}, {1.32f, true, 16},
                        {1.5f, true, 18},  {1.7f, true, 21},  {0.03f, false, 0}};
  // One vector serves every case, so FillCircle has to replace the old points; the last case must
  // leave it empty.
  std::vector<Vec3> circle;
  for (const auto& c : cases) {
    // The counts fit steps of 0.2 for the player and 0.5 for a rival, rounded down: 2 * pi * 0.03
    // / 0.2 = 0.94 gives none.
    const float a = c.rival ? RivalCircleSteps(c.radius) : PlayerCircleSteps(c.radius);
    FillCircle(circle, {2, 3, 0}, c.radius, a);
    EXPECT_EQ(circle.size(), c.points) << c.radius << (c.rival ? " rival" : " player");
  }
}

TEST(DriftGeometry, CircleRunsCounterclockwiseFromPlusX) {
  std::vector<Vec3> circle;
  FillCircle(circle, {2, 3, 0}, 1.0f, PlayerCircleSteps(1.0f));
  EXPECT_FLOAT_EQ(circle[0].x, 3);
  EXPECT_FLOAT_EQ(circle[0].y, 3);
  EXPECT_GT(circle[1].y, 3);  // the second point is above the first: counterclockwise
  for (const Vec3& p : circle) EXPECT_NEAR(Vec3::Distance(p, {2, 3, 0}), 1.0f, 1e-5);
}

TEST(DriftGeometry, FacingRotationTurnsHeadingTowardsTarget) {
  // An unturned car faces +y, so a target on the -x side needs a quarter turn.
  const Vec3 heading = FacingRotation({0, 0, 0}, {-1, 0, 0}).Rotate({0, 1, 0});
  EXPECT_NEAR(heading.x, -1, 1e-5);
  EXPECT_NEAR(heading.y, 0, 1e-5);
}

TEST(DriftGeometry, StartIndexKeepsCurrentWhenNothingIsNear) {
  const std::vector<Vec3> circle{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(StartIndex(circle, {1.1f, 0, 0}, 0), 1);  // tie keeps the earlier index
  // The nearest point is 9 units off, so the given index comes back unchanged, even though 7 is
  // outside this circle of three.
  EXPECT_EQ(StartIndex(circle, {10, 0, 0}, 7), 7);
}

TEST(DriftGeometry, NearestPointIsStrictlyInsideTheRange) {
  test_support::TestEngine t;
  Node& points = t.scene().CreateNode("points");
  Node& far = t.scene().CreateNode("far", &points);
  Node& near = t.scene().CreateNode("near", &points);
  // Distances along x are exact in float: 1.9 and 1.89.
  far.set_position({1.9f, 0, 0});
  near.set_position({-1.89f, 0, 0});
  EXPECT_EQ(NearestPoint(points, {0, 0, 0}, 1.9f), &near);
  // The fourth argument is a node to skip; what remains lies exactly at the range and is refused.
  EXPECT_EQ(NearestPoint(points, {0, 0, 0}, 1.9f, &near), nullptr);
  near.set_position({1.9f, 0, 0});
  EXPECT_EQ(NearestPoint(points, {0, 0, 0}, 2.0f), &far);  // tie keeps the earlier child
}
