#pragma once
// Recolours particles authored in a key colour: the start colour, and the colour over lifetime
// when that module is on. Colours match on red, green and blue (alpha only when asked); a match
// takes the desired colour whole.

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/MinMaxGradient.h"

namespace engine {
class ParticleSystem;
}

class ParticleSystemColorizer : public engine::MonoBehaviour {
 public:
  static void ReplaceChromakey(engine::ParticleSystem* ps, engine::Color chromakeyColor, engine::Color desiredColor);
  static engine::MinMaxGradient ReplaceChromakey(engine::MinMaxGradient value, engine::Color chromakeyColor,
                                                 engine::Color desiredColor);
  // Colour keys only, in place; the alpha keys stay.
  static engine::Gradient& ReplaceChromakey(engine::Gradient& gradient, engine::Color chromakeyColor,
                                            engine::Color desiredColor);

  static bool NearlyEqual(engine::Color a, engine::Color b, bool evaluateAlpha);
  // Equal, or both non-zero with a relative difference below the smallest positive float: in
  // effect only equal values.
  static bool NearlyEqual(float a, float b);
};
