/*
 * Checks how a level component turns experience into a level and a level into bonus speed,
 * comparing both getters with a direct evaluation of the matching curve at the expected time.
 */
#include "game/race/level.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/test_engine.h"

namespace level_test {

using Project::Game::Level;

class Levels : public ::testing::Test {
 protected:
  Levels() : level(t.scene().CreateNode("toggle_npc").AddComponent<Level>()) {
    // Both curves run on past their look-up range, so a missing clamp shows.
    level.exp_curver = platform::Curve::Linear(0, 0, 200, 100);
    level.bonus_speed_curver = platform::Curve::Linear(0, 0, 2, 20);
  }

  // Declared before level, whose initialiser already creates a node in this engine's scene;
  // members are initialised in declaration order.
  test_support::TestEngine t;
  Level& level;
};

TEST_F(Levels, ExperienceReadsTheLevelCurveAtOneUnitPerFiftyPointsUpTo5000) {
  struct Case {
    int exp;
    float curve_time;
  };
  // Fifty points make one unit of curve time, so 2500 reads time 50, while 6000 stops at 100.
  const Case cases[] = {{0, 0},
                        {-100, 0},
                        {1, 0.02f},
                        {2500, 50},
                        {5000, 100},
                        {6000, 100},
                        {std::numeric_limits<int>::max(), 100}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(level.GetLevel(c.exp), level.exp_curver.Evaluate(c.curve_time)) << c.exp;
  // On a line reaching 100 at time 200, time 100 gives 50.
  EXPECT_FLOAT_EQ(level.GetLevel(5000), 50);
}

TEST_F(Levels, LevelReadsTheSpeedCurveAtOneHundredthPerLevelUpTo100) {
  struct Case {
    int level;
    float curve_time;
  };
  const Case cases[] = {{0, 0},   {-5, 0},  {50, 0.5f},
                        {100, 1}, {150, 1}, {std::numeric_limits<int>::max(), 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(level.GetBonusSpeed(c.level), level.bonus_speed_curver.Evaluate(c.curve_time)) << c.level;
  EXPECT_FLOAT_EQ(level.GetBonusSpeed(100), 10);
}

}  // namespace level_test
