/*
 * Evaluates a keyframed curve by binary search for the two keys around a time, then a cubic blend
 * of their values and tangents. The search relies on the order the constructor gives the keys.
 */
#include "platform/core/curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys that share a time keep their given order and the last of them supplies the
  // value at that time.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN fails every comparison, so without its own test upper_bound would return end() and the
  // dereference below would be invalid.
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float time, const CurveKey& k) { return time < k.time; });
  const CurveKey& k1 = *next;
  const CurveKey& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // An infinite tangent makes a step: hold the left key's value.
  if (!std::isfinite(k0.out_tangent) || !std::isfinite(k1.in_tangent)) return k0.value;
  // Tangents are slopes per unit of time, hence the factor dt below. Linear(0, 0, 2, 4) at t = 1
  // has s = 0.5 and slope 2: 0 + 0.5 + 2 - 0.5 = 2.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

}  // namespace platform
