#pragma once
// Full quaternion for node rotations. The game turns about z only, but compositions,
// inverses and interpolation stay general so nothing loses precision on the way.
#include "platform/core/vec3.h"

namespace platform {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  static Quat AxisAngle(Vec3 axis, float degrees);
  // Rotation about the z axis by the given angle in degrees.
  static Quat FromZ(float degrees);
  // The z angle in degrees, in [0, 360), for a rotation about z.
  float EulerZ() const;

  // Inline: world placement composes these all the way up every hierarchy.
  constexpr Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Vec3 Rotate(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vec3 q{x, y, z};
    const Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)};
    const Vec3 c{q.y * t.z - q.z * t.y, q.z * t.x - q.x * t.z, q.x * t.y - q.y * t.x};
    return v + t * w + c;
  }
  Quat Inverse() const;
  Quat Normalized() const;
  static float Dot(const Quat& a, const Quat& b);
  // Both take the shorter arc; t is clamped to [0, 1] except in LerpUnclamped.
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  static Quat LerpUnclamped(const Quat& a, const Quat& b, float t);
  // Angle between two rotations in degrees.
  static float Angle(const Quat& a, const Quat& b);

  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace platform
