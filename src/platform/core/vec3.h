/*
 * Supplies vector arithmetic and length helpers as a small value type. The operators work on each
 * component, and the compound ones reuse the plain ones. Leaving out z when constructing from x
 * and y gives a point in the plane of play.
 */
#pragma once
// Three-component float vector; the game plays in the z = 0 plane.
#include <cmath>

namespace platform {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root, which is enough for comparing lengths.
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    const float len = Length();
    // Vectors this short come back as zero rather than being divided by a length near 0, so the
    // result is not always unit length.
    return len > 1e-5f ? *this / len : Vec3{};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Moves from current towards target by at most max_step, landing on the target when it is closer.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float max_step) {
    const Vec3 d = target - current;
    const float dist = d.Length();
    // Returning the target itself avoids rounding, so repeated steps end exactly on it: from x = 0
    // to 10 in steps of 3 gives 3, 6, 9, 10. The zero test prevents a division by zero when
    // max_step is negative.
    if (dist <= max_step || dist == 0) return target;
    return current + d / dist * max_step;
  }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

}  // namespace platform
