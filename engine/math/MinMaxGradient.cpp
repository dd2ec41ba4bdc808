/*
 * Picks a colour by mode: time selects the position along a gradient, and between blends the low
 * and high ends of a range.
 */
#include "engine/math/MinMaxGradient.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(engine::MinMaxGradientMode, Color, Gradient, TwoColors, TwoGradients);

namespace engine {

Color MinMaxGradient::Evaluate(float time, float between) const {
  switch (mode) {
    case MinMaxGradientMode::Color: return color;
    case MinMaxGradientMode::Gradient: return gradient.Evaluate(time);
    case MinMaxGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, between);
    case MinMaxGradientMode::TwoGradients:
      return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), between);
  }
  // Reached only if mode holds a value outside the four enumerators.
  return color;
}

void MinMaxGradient::Fields(FieldVisitor& v) {
  // All seven fields are visited whatever the mode, including those Evaluate currently ignores.
  v.Field("mode", mode);
  v.Field("color", color);
  v.Field("colorMin", colorMin);
  v.Field("colorMax", colorMax);
  v.Field("gradient", gradient);
  v.Field("gradientMin", gradientMin);
  v.Field("gradientMax", gradientMax);
}

}  // namespace engine
