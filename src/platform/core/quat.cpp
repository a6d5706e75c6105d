/*
 * Builds, inverts, measures and blends rotations. Angles are degrees outside and radians inside,
 * halved because a quaternion stores half the turn. As q and -q are the same rotation, the blends
 * negate the second operand when the dot product is negative.
 */
#include "platform/core/quat.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace platform {

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  const Vec3 n = axis.Normalized();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromZ(float degrees) {
  const float half = degrees * kDeg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

float Quat::EulerZ() const {
  const float siny = 2.0f * (w * z + x * y);
  const float cosy = 1.0f - 2.0f * (y * y + z * z);
  float deg = std::atan2(siny, cosy) * kRad2Deg;
  // atan2 gives -180 to 180, so -90 becomes 270. A tiny negative angle can round to exactly 360
  // here, which the next line turns into 0.
  if (deg < 0) deg += 360.0f;
  if (deg >= 360.0f) deg -= 360.0f;
  return deg;
}

Quat Quat::Inverse() const {
  // Dividing by the squared length makes this a true inverse for quaternions that are not unit
  // length too.
  const float n = x * x + y * y + z * z + w * w;
  if (n <= 0) return Identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::Normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-8f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

float Quat::Dot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat Quat::LerpUnclamped(const Quat& a, const Quat& b, float t) {
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  const float s = 1.0f - t;
  const float bt = t * sign;
  return Quat{a.x * s + b.x * bt, a.y * s + b.y * bt, a.z * s + b.z * bt, a.w * s + b.w * bt}.Normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  float cos_theta = Dot(a, b);
  Quat end = b;
  if (cos_theta < 0) {
    cos_theta = -cos_theta;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  // Nearly equal rotations bring sin_theta close to 0, where the divisions below lose precision;
  // the normalised linear blend is almost identical there.
  if (cos_theta > 0.9995f) return LerpUnclamped(a, end, t);
  const float theta = std::acos(cos_theta);
  const float sin_theta = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / sin_theta;
  const float wb = std::sin(t * theta) / sin_theta;
  return Quat{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
      .Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q count as equal. Rounding can push the dot product just above
  // 1, where acos would return NaN, hence the cap.
  const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(d > 1.0f ? 1.0f : d) * kRad2Deg;
}

}  // namespace platform
