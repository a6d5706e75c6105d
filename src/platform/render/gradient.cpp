/*
 * Evaluates a colour ramp by sampling colour keys and alpha keys separately with one shared
 * routine, then joining the results. The constructor sorts both lists by time, which the sampling
 * depends on: it stops at the first key not earlier than the asked time.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace platform {
namespace {

template <typename Key, typename Value, typename Blend>
Value Sample(const std::vector<Key>& keys, float time, Value empty, Value (*value_of)(const Key&),
             Blend blend) {
  if (keys.empty()) return empty;
  if (time <= keys.front().time) return value_of(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    // Between keys at 0.2 and 0.6, a time of 0.3 gives t = 0.25.
    const float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
    return blend(value_of(keys[i - 1]), value_of(keys[i]), t);
  }
  return value_of(keys.back());
}

template <typename Key>
std::vector<Key> SortedByTime(std::vector<Key> keys) {
  // Stable, so keys with equal times keep their given order: the ramp arrives at the first of them
  // and leaves from the last, which makes a hard step.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys;
}

Color ColorOf(const GradientColorKey& key) {
  return key.color;
}
float AlphaOf(const GradientAlphaKey& key) {
  return key.alpha;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colors_(SortedByTime(std::move(colors))), alphas_(SortedByTime(std::move(alphas))) {}

Color Gradient::Evaluate(float time) const {
  const Color rgb = Sample(colors_, time, Color::White(), &ColorOf,
                           [](Color a, Color b, float t) { return a + (b - a) * t; });
  const float alpha =
      Sample(alphas_, time, 1.0f, &AlphaOf, [](float a, float b, float t) { return a + (b - a) * t; });
  return rgb.WithAlpha(alpha);
}

}  // namespace platform
