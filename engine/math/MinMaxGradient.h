#pragma once
// A colour that is one colour, a gradient, or a range between two colours or two gradients, as
// particle systems give their start colour and their colour over lifetime.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

class FieldVisitor;

enum class MinMaxGradientMode : int32_t { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

struct MinMaxGradient {
  MinMaxGradientMode mode = MinMaxGradientMode::Color;
  Color color = Color::white();
  Color colorMin = Color::white();
  Color colorMax = Color::white();
  engine::Gradient gradient;
  engine::Gradient gradientMin;
  engine::Gradient gradientMax;

  MinMaxGradient() = default;
  explicit MinMaxGradient(Color c) : color(c) {}

  // The colour at `time` (0..1) for a draw `between` (0..1) from the low end to the high end
  // of a range.
  Color Evaluate(float time, float between = 0.5f) const;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
