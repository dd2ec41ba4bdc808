/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately and merging the two
 * results. One search template serves both kinds and relies on keys sorted by time, which SetKeys
 * and a reading field visitor establish. Code that edits the public key vectors directly must keep
 * that order itself.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_ENUM(engine::GradientMode, Blend, Fixed);

namespace engine {

namespace {

// The value at `t` of keys sorted by time; `read` gives a key's value.
template <class Key, class Value, class Read, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Read read, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return read(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      // Fixed mode takes the key at or after t, not the one before it.
      if (mode == GradientMode::Fixed) return read(keys[i]);
      const float span = keys[i].time - keys[i - 1].time;
      // The earlier tests failed for the previous key, so t lies past it and u is above 0 and at
      // most 1. With keys at 0 and 0.5, t = 0.25 gives u = 0.5.
      const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(read(keys[i - 1]), read(keys[i]), u);
    }
  }
  // Reached when t is past the last key, and also for NaN, which fails every comparison above.
  return read(keys.back());
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  // Stability keeps keys with equal times in their given order, so a pair at one time makes a hard
  // step: the first applies at that time, the second starts the blend after it.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void GradientColorKey::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("time", time);
}

void GradientAlphaKey::Fields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("time", time);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
  SortByTime(colorKeys);
  SortByTime(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  Color c = Sample(colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
                   [](Color a, Color b, float u) { return Color::LerpUnclamped(a, b, u); });
  // Replaces whatever alpha the colour keys carried; only the alpha keys decide opacity.
  c.a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
               [](float a, float b, float u) { return a + (b - a) * u; });
  return c;
}

void Gradient::Fields(FieldVisitor& v) {
  v.Field("colorKeys", colorKeys);
  v.Field("alphaKeys", alphaKeys);
  v.Field("mode", mode);
  // Loaded keys may come in any order, so they are sorted before Evaluate can search them.
  if (v.IsReading()) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
  }
}

}  // namespace engine
