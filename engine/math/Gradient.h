#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each sorted by
// time, blended (or held) between keys. With no keys of a kind it reads
// white / opaque, as a freshly made gradient does.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class FieldVisitor;

struct GradientColorKey {
  Color color = Color::white();
  float time = 0.0f;
  void Fields(FieldVisitor& v);
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  void Fields(FieldVisitor& v);
};

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // `time` is clamped to 0..1; before the first key the first key holds, after the last the last.
  Color Evaluate(float time) const;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
