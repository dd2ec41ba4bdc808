#pragma once
// The glow of a card's random reveal: while the effect shows, two groups of
// glow sprites cross-fade between the VIP and the premium colour without end,
// so that a random card does not tell which of the two it holds.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class SpriteRenderer;
}

class RandomCardEquipTokenAnim : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> premiumObjects;
  std::vector<engine::Ref<engine::SpriteRenderer>> vipObjects;
  float waitBeforeChangeColor = 0.1f;
  float timeForFade = 1.35f;
  engine::Color premiumColor = engine::Color(0.5568628f, 0.8784314f, 0.99607843f, 1.0f);
  engine::Color vipColor = engine::Color(0.99215686f, 0.8627451f, 0.0f, 1.0f);
  bool animating = false;

  void StopAnimating();
  void ChangeCardGlowColor(engine::Color c);
  void ChangeSecondCardGlowColor(engine::Color c);
  void SetTwoEffectColor(engine::Color c1, engine::Color c2);
  void SetEffectColor(engine::Color c) { ChangeCardGlowColor(c); }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine AnimateRandomCardParticlesWithTwoGlows();
};
