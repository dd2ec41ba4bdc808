#pragma once
// The glow of a flat prize card of the interface: its icon, one or two glow
// images with their particles, an optional pulse and an optional light
// sweep, which the prize displays recolour and animate.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class UIPulseEffect;
class UILightEffect;

class UICardContainerElements : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> cardGlow, cardIcon, secondCardGlow;
  engine::Ref<engine::ParticleSystem> cardParticles, cardParticles2;
  engine::Ref<engine::ui::Text> questionMarkTf;
  engine::Ref<UIPulseEffect> pulseEffect;
  engine::Ref<UILightEffect> lightEffect;

  void ActivateSecondGlow(bool val);
  engine::Color GetCurrentCardGlowColor() const;
  void ChangeCardIconSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetEmissionModuleEnable(bool b);
  void ChangeCardGlowColor(engine::Color c);
  void SetEffectColor(engine::Color c);
  void SetParticlesMainColorSameAsGlow();
  void ChangeSecondCardGlowColor(engine::Color c);
  void SetTwoEffectColor(engine::Color c1, engine::Color c2);
  void SetParticles2MainColorSameAsGlow2();
  engine::ParticleSystem* GetFirstParticleSystem() const { return cardParticles.get(); }
  engine::ParticleSystem* GetSecondParticleSystem() const { return cardParticles2.get(); }
  void AddAnimation();
  void SetLightColor(engine::Color c);
  void StartLightAnimation();
  void StartAutoLightAnimation();
  void StopLightAnimation();
  void DestroyElements() { DestroyAnimationComponent(); }
  void DestroyAnimationComponent();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};
