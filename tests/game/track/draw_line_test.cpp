/*
 * Checks how a smooth curve through a line's control points is sampled into world positions. Tests
 * build a line from points and a spacing, call DrawSmooth and read the positions, which stay empty
 * when the input gives no curve.
 */
#include "game/track/draw_line.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/test_engine.h"

using namespace platform;
using Project::Game::DrawLine;

namespace {

class DrawLineTest : public ::testing::Test {
 protected:
  DrawLine& Line(std::vector<Vec3> points, float spacing = 0.5f) {
    Node& n = t.scene().CreateNode("line");
    auto& line = n.AddComponent<DrawLine>();
    line.list_local_pos = std::move(points);
    line.distance_per_point = spacing;
    return line;
  }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
  }
  test_support::TestEngine t;
};

}  // namespace

TEST_F(DrawLineTest, SamplesTheCornerExample) {
  auto& line = Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  line.DrawSmooth();
  // The control polyline is 2 long, so a spacing of 0.5 samples it at 0, 0.5, 1 and 1.5; the end
  // point itself is left out.
  ASSERT_EQ(line.postitions().size(), 4u);
  ExpectNear(line.postitions()[0], {0, 0, 0});
  // At t 0.5 Catmull-Rom weighs its four points by -1, 9, 9 and -1 sixteenths. The corner's far
  // point (1, 1) thus pulls y to -1/16.
  ExpectNear(line.postitions()[1], {0.5f, -1.0f / 16, 0});
  ExpectNear(line.postitions()[2], {1, 0, 0});
  ExpectNear(line.postitions()[3], {17.0f / 16, 0.5f, 0});
}

TEST_F(DrawLineTest, ParameterIsLinearInTheControlPolyline) {
  auto& line = Line({{0, 0, 0}, {1.2f, 0, 0}});
  line.DrawSmooth();
  ASSERT_EQ(line.postitions().size(), 3u);
  ExpectNear(line.postitions()[0], {0, 0, 0});
  // Catmull-Rom with repeated ends is not uniform in t: 5/12 maps a little below 0.5.
  const auto at = [](float t) {
    return DrawLine::CatmullRom({Vec3{0, 0, 0}, {0, 0, 0}, {1.2f, 0, 0}, {1.2f, 0, 0}}, t);
  };
  ExpectNear(line.postitions()[1], at(5.0f / 12));
  ExpectNear(line.postitions()[2], at(10.0f / 12));
  EXPECT_NEAR(line.postitions()[1].x, 0.48f, 0.01f);
  EXPECT_NEAR(line.postitions()[2].x, 1.06f, 0.01f);
}

TEST_F(DrawLineTest, DegenerateInputsGiveNoPositions) {
  struct Case {
    std::vector<Vec3> points;
    float spacing;
  };
  // The first three have no length to sample; the others have a spacing that cannot step along the
  // line.
  const Case cases[] = {
      {{{1, 1, 0}}, 0.5f},
      {{{1, 1, 0}, {1, 1, 0}}, 0.5f},
      {{}, 0.5f},
      {{{0, 0, 0}, {1, 0, 0}}, 0.0f},
      {{{0, 0, 0}, {1, 0, 0}}, -1.0f},
      {{{0, 0, 0}, {1, 0, 0}}, NAN},
      {{{0, 0, 0}, {1, 0, 0}}, INFINITY},
  };
  for (const auto& c : cases) {
    auto& line = Line(c.points, c.spacing);
    line.DrawSmooth();
    EXPECT_TRUE(line.postitions().empty()) << c.points.size() << " points, spacing " << c.spacing;
  }
}

TEST_F(DrawLineTest, FollowsRotationButNotScaleAndReplacesOldResults) {
  auto& line = Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  line.node().set_position({3, 4, 0});
  line.node().set_rotation(Quat::FromZ(90));
  line.node().set_local_scale({2, 2, 2});
  line.DrawSmooth();
  // Drawn twice: appending to the old result would give eight positions.
  line.DrawSmooth();
  ASSERT_EQ(line.postitions().size(), 4u);
  // Turned by 90 degrees, (1, 0) becomes (0, 1), and the node's position makes it (3, 5). With the
  // scale applied it would be (3, 6).
  ExpectNear(line.postitions()[2], {3, 5, 0});
  ExpectNear(line.postitions()[1], {3 + 1.0f / 16, 4.5f, 0});
}
