/*
 * Swaps a key colour for a desired one in a particle system's colours. The system overload reads
 * each value, passes it to the MinMaxGradient overload and writes the result back; that one works
 * by mode and hands gradients to the Gradient overload. Nothing is kept between calls.
 */
#include "presentation/effects/ParticleSystemColorizer.h"

#include <cmath>
#include <limits>

#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_TYPE(ParticleSystemColorizer, engine::Component);

void ParticleSystemColorizer::ReplaceChromakey(engine::ParticleSystem* ps, engine::Color chromakeyColor,
                                               engine::Color desiredColor) {
  if (ps == nullptr) return;
  ps->SetStartColor(ReplaceChromakey(ps->startColorValue(), chromakeyColor, desiredColor));
  // With the module off its colours keep the key colour, so turning it on later needs another
  // call.
  if (ps->IsModuleEnabled(engine::ParticleSystemModule::ColorOverLifetime)) {
    ps->SetColorOverLifetime(ReplaceChromakey(ps->colorOverLifetime(), chromakeyColor, desiredColor));
  }
}

engine::MinMaxGradient ParticleSystemColorizer::ReplaceChromakey(engine::MinMaxGradient value,
                                                                 engine::Color chromakeyColor,
                                                                 engine::Color desiredColor) {
  const auto swap = [&](engine::Color& c) {
    if (NearlyEqual(c, chromakeyColor, false)) c = desiredColor;
  };
  // Only the fields the mode uses are changed; key colours left in the others survive and would
  // show if the mode were switched later.
  switch (value.mode) {
    case engine::MinMaxGradientMode::Color: swap(value.color); break;
    case engine::MinMaxGradientMode::Gradient: ReplaceChromakey(value.gradient, chromakeyColor, desiredColor); break;
    case engine::MinMaxGradientMode::TwoColors:
      swap(value.colorMin);
      swap(value.colorMax);
      break;
    case engine::MinMaxGradientMode::TwoGradients:
      ReplaceChromakey(value.gradientMin, chromakeyColor, desiredColor);
      ReplaceChromakey(value.gradientMax, chromakeyColor, desiredColor);
      break;
  }
  return value;
}

engine::Gradient& ParticleSystemColorizer::ReplaceChromakey(engine::Gradient& gradient, engine::Color chromakeyColor,
                                                            engine::Color desiredColor) {
  for (engine::GradientColorKey& key : gradient.colorKeys) {
    if (NearlyEqual(key.color, chromakeyColor, false)) key.color = desiredColor;
  }
  return gradient;
}

bool ParticleSystemColorizer::NearlyEqual(engine::Color a, engine::Color b, bool evaluateAlpha) {
  return NearlyEqual(a.r, b.r) && NearlyEqual(a.g, b.g) && NearlyEqual(a.b, b.b) &&
         (!evaluateAlpha || NearlyEqual(a.a, b.a));
}

bool ParticleSystemColorizer::NearlyEqual(float a, float b) {
  // Must come first: two zeros, or 0 and -0, match here, while the zero check below would turn
  // them down.
  if (a == b) return true;
  if (a == 0.0f || b == 0.0f) return false;
  // For example, 0.5 and 0.25 give 0.25 / 0.75 = 0.33, far above the limit.
  return std::fabs(a - b) / (std::fabs(a) + std::fabs(b)) < std::numeric_limits<float>::denorm_min();
}
