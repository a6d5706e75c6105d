/*
 * Pins the numeric behaviour of the maths helpers: quaternion turns about z, Hermite curves,
 * seeded random draws and float-to-int edge cases. The tests share no state, so each can be read
 * and run alone. Exact comparisons serve results that must repeat bit for bit, such as random
 * integers and clamped sizes, while angles get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/curve.h"
#include "platform/core/mathf.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/core/random_streams.h"

using namespace platform;

TEST(Quat, RotationAboutZTurnsUpVector) {
  const Vec3 v = Quat::FromZ(90).Rotate({0, 1, 0});
  EXPECT_NEAR(v.x, -1, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
  EXPECT_NEAR(Quat::FromZ(-30).EulerZ(), 330, 1e-3);
  EXPECT_NEAR((Quat::FromZ(30) * Quat::FromZ(45)).EulerZ(), 75, 1e-3);
}

TEST(Quat, InverseUndoesRotation) {
  const Quat q = Quat::FromZ(123);
  const Vec3 v = (q.Inverse() * q).Rotate({0.3f, 0.7f, 0});
  EXPECT_NEAR(v.x, 0.3f, 1e-6);
  EXPECT_NEAR(v.y, 0.7f, 1e-6);
}

TEST(Quat, InterpolationTakesTheShorterArc) {
  // 350 degrees and 10 degrees are 20 degrees apart; the midpoint is 0, not 180.
  // Headings accumulate past 360 in play, so FromZ(370) must behave like FromZ(10).
  for (float target : {10.0f, 370.0f}) {
    const float mid_slerp = Quat::Slerp(Quat::FromZ(350), Quat::FromZ(target), 0.5f).EulerZ();
    const float mid_lerp = Quat::Lerp(Quat::FromZ(350), Quat::FromZ(target), 0.5f).EulerZ();
    // Zero degrees may come back as 0.001 or 359.999; shifting by 180 before the wrap puts both
    // next to 180, where one tolerance covers them.
    EXPECT_NEAR(std::fmod(mid_slerp + 180, 360), 180, 1e-2) << target;
    EXPECT_NEAR(std::fmod(mid_lerp + 180, 360), 180, 1e-2) << target;
  }
}

TEST(Quat, LerpClampsButUnclampedOvershoots) {
  EXPECT_NEAR(Quat::Lerp(Quat::FromZ(0), Quat::FromZ(40), 2).EulerZ(), 40, 1e-3);
  // Going 1.5 times the way to 40 degrees lands near 60; lerping quaternions is not linear in the
  // angle, hence bounds and not an exact value.
  const float overshoot = Quat::LerpUnclamped(Quat::FromZ(0), Quat::FromZ(40), 1.5f).EulerZ();
  EXPECT_GT(overshoot, 50);
  EXPECT_LT(overshoot, 70);
  EXPECT_NEAR(Quat::Slerp(Quat::FromZ(0), Quat::FromZ(90), 0.25f).EulerZ(), 22.5f, 1e-3);
}

TEST(Curve, HermiteMatchesHandComputedValues) {
  // Flat tangents: smoothstep between the keys.
  const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
  // Tangent 1 at both ends of a unit step is the straight line.
  const Curve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
  EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.3f);
  // Key spacing scales the tangents: over [0, 2] from 0 to 0 with out tangent 1.
  const Curve bump({{0, 0, 0, 1}, {2, 0, 0, 0}});
  EXPECT_FLOAT_EQ(bump.Evaluate(1), 0.25f);  // h10(0.5) * dt * m0 = 0.125 * 2 * 1
}

TEST(Curve, ClampsOutsideItsKeysAndHandlesEdgeShapes) {
  const Curve c({{1, 2, 0, 0}, {3, 5, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 5);
  EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
  EXPECT_FLOAT_EQ(Curve({{0, 7, 0, 0}}).Evaluate(3), 7);
  // An infinite tangent turns the segment into a step: at 0.9 the value is still the first key's
  // 1, with no blend towards 4.
  const Curve step({{0, 1, 0, INFINITY}, {1, 4, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
}

TEST(Random, RangesAndSeeds) {
  Random a(7), b(7);
  bool seen_lo = false, seen_hi_minus_one = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(0, 3);
    ASSERT_EQ(v, b.Range(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen_lo |= v == 0;
    seen_hi_minus_one |= v == 2;
    const float f = a.Range(0.9f, 1.1f);
    // The draw is thrown away; it keeps b level with a, or the next round's integers would differ.
    b.Range(0.9f, 1.1f);
    ASSERT_GE(f, 0.9f);
    ASSERT_LE(f, 1.1f);
  }
  EXPECT_TRUE(seen_lo && seen_hi_minus_one);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_FLOAT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

// What one stream draws never moves another; a restart or a new seed starts again.
TEST(RandomStreams, EachStreamIsItsOwnWhateverTheOthersDraw) {
  RandomStreams quiet(99), busy(99);
  for (int i = 0; i < 500; ++i) busy.stream(1).NextU32();
  const std::uint32_t first = quiet.stream(0).NextU32();
  EXPECT_EQ(busy.stream(0).NextU32(), first);
  EXPECT_NE(quiet.stream(1).NextU32(), first) << "two streams of one seed drew alike";
  busy.Restart(0);
  // Stream 0 of busy had already moved on by one draw, so matching first again shows that Restart
  // rewound it.
  EXPECT_EQ(busy.stream(0).NextU32(), first);
  busy.Seed(99);
  EXPECT_EQ(busy.stream(1).NextU32(), RandomStreams(99).stream(1).NextU32());
  EXPECT_EQ(busy.seed(), 99u);
  EXPECT_NE(RandomStreams(100).stream(0).NextU32(), first) << "neighbouring seeds drew alike";
}

TEST(Mathf, TruncationAndSaturation) {
  EXPECT_EQ(TruncToInt(3.99f), 3);
  EXPECT_EQ(TruncToInt(-3.99f), -3);
  // Casting NaN or infinity to int is undefined in C++, so the helper has to catch them, and it
  // gives 0.
  EXPECT_EQ(TruncToInt(NAN), 0);
  EXPECT_EQ(TruncToInt(INFINITY), 0);
  EXPECT_EQ(SaturatingAdd(2147483600, 100), 2147483647);
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
}

TEST(Mathf, SinglePrecisionCircleCounts) {
  // The drift circle's point count comes from float arithmetic.
  auto count = [](float r) { return static_cast<int>(r * kTwoPi / 0.2f); };
  EXPECT_EQ(count(1.7f), 53);
  EXPECT_EQ(count(1.0f), 31);
  float max_size = 4.0f;
  for (int i = 0; i < 10; ++i) max_size = Clamp(max_size - 0.3f, 1.0f, 5.0f);
  // Ten steps of 0.3 down from 4 would be exactly 1, but float rounding leaves a little over, so
  // the clamp has not acted yet; one more step goes below 1 and is clamped.
  EXPECT_EQ(max_size, 1.0000005f);
  EXPECT_EQ(Clamp(max_size - 0.3f, 1.0f, 5.0f), 1.0f);
}
