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

  Quat operator*(const Quat& o) const;
  Vec3 Rotate(Vec3 v) const;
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
