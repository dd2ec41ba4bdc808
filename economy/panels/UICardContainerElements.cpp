/*
 * Recolours and animates the parts of a prize card, each of which may be absent. Awake puts the
 * card in its resting state, with the light, second particles and question mark off; the other
 * methods switch parts on, tint them or start effects. Colour flows from glow to particles: the
 * glow is set first and the particles copy it. DestroyAnimationComponent takes the effects down
 * again.
 */
#include "economy/panels/UICardContainerElements.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/effects/UILightEffect.h"
#include "presentation/effects/UIPulseEffect.h"

ENGINE_REGISTER_TYPE(UICardContainerElements, engine::Component);

void UICardContainerElements::Awake() {
  // The light is looked up on the card's own object, so the light methods do nothing before Awake
  // has run or when there is no such component.
  lightEffect = GetComponent<UILightEffect>();
  if (UILightEffect* light = lightEffect.get()) light->SetLightActive(false);
  if (engine::ParticleSystem* second = cardParticles2.get()) second->gameObject()->SetActive(false);
  if (engine::ui::Text* mark = questionMarkTf.get(); mark != nullptr && mark->gameObject()->activeSelf())
    mark->gameObject()->SetActive(false);
}

void UICardContainerElements::ActivateSecondGlow(bool val) {
  engine::ui::Image* glow = secondCardGlow.get();
  // Without a second glow the second particles are not touched either, so they stay off as Awake
  // left them.
  if (glow == nullptr) return;
  glow->gameObject()->SetActive(val);
  if (engine::ParticleSystem* second = cardParticles2.get()) second->gameObject()->SetActive(val);
}

engine::Color UICardContainerElements::GetCurrentCardGlowColor() const {
  const engine::ui::Image* glow = cardGlow.get();
  // White stands in for a missing glow, and SetParticlesMainColorSameAsGlow then passes that white
  // on to the particles.
  return glow != nullptr ? glow->color() : engine::Color::white();
}

void UICardContainerElements::ChangeCardIconSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::ui::Image* icon = cardIcon.get()) icon->SetSprite(std::move(sprite));
}

// Switches the whole particle object on or off, not just its emission.
void UICardContainerElements::SetEmissionModuleEnable(bool b) {
  if (engine::ParticleSystem* particles = cardParticles.get()) particles->gameObject()->SetActive(b);
}

void UICardContainerElements::ChangeCardGlowColor(engine::Color c) {
  if (engine::ui::Image* glow = cardGlow.get()) glow->SetColor(c);
}

void UICardContainerElements::SetEffectColor(engine::Color c) {
  // The glow must take the colour first, because the next call reads it back from the glow.
  ChangeCardGlowColor(c);
  SetParticlesMainColorSameAsGlow();
}

void UICardContainerElements::SetParticlesMainColorSameAsGlow() {
  if (engine::ParticleSystem* particles = cardParticles.get()) particles->SetStartColor(GetCurrentCardGlowColor());
}

void UICardContainerElements::ChangeSecondCardGlowColor(engine::Color c) {
  if (engine::ui::Image* glow = secondCardGlow.get()) glow->SetColor(c);
}

void UICardContainerElements::SetTwoEffectColor(engine::Color c1, engine::Color c2) {
  SetEffectColor(c1);
  ChangeSecondCardGlowColor(c2);
  SetParticles2MainColorSameAsGlow2();
}

void UICardContainerElements::SetParticles2MainColorSameAsGlow2() {
  engine::ParticleSystem* particles = cardParticles2.get();
  const engine::ui::Image* glow = secondCardGlow.get();
  // Unlike the first pair, a missing second glow leaves these particles with the colour they had.
  if (particles != nullptr && glow != nullptr) particles->SetStartColor(glow->color());
}

// Safe to repeat: the first call adds the pulse component and keeps it, later calls stop that one
// and start it anew, so pulses do not pile up on the card.
void UICardContainerElements::AddAnimation() {
  UIPulseEffect* pulse = pulseEffect.get();
  if (pulse == nullptr) {
    pulse = gameObject()->AddComponent<UIPulseEffect>();
    pulseEffect = pulse;
  } else {
    pulse->StopAnimation();
  }
  pulse->SetValues(engine::Vector3{0.2f, 0.2f, 0.0f}, 1, 0.5f, 0.5f, 0.0f, UIPulseEffect::PulseEffectEasingTypes::Linear);
  pulse->StartAnimation();
}

void UICardContainerElements::SetLightColor(engine::Color c) {
  if (UILightEffect* light = lightEffect.get()) light->ChangeLightColor(c);
}

void UICardContainerElements::StartLightAnimation() {
  if (UILightEffect* light = lightEffect.get()) {
    // Awake left the light inactive, so it is turned on before it is played.
    light->SetLightActive(true);
    light->PlayOneShotLightAnimation();
  }
}

void UICardContainerElements::StartAutoLightAnimation() {
  if (UILightEffect* light = lightEffect.get()) {
    light->SetLightActive(true);
    light->SetAutoRepeating(true);
    light->StartAutoAnimation();
  }
}

// Stops the light's running routines without a call to turn the light itself off.
void UICardContainerElements::StopLightAnimation() {
  if (UILightEffect* light = lightEffect.get()) light->StopAllRoutines();
}

void UICardContainerElements::DestroyAnimationComponent() {
  StopAllRoutines();
  if (UIPulseEffect* pulse = pulseEffect.get()) {
    pulse->StopAnimation();
    // Removed at once rather than later, so the object has no pulse component left when this
    // method returns.
    engine::Object::DestroyImmediate(pulse);
  }
  // The emptied reference makes a later AddAnimation create a new pulse.
  pulseEffect = {};
  StopLightAnimation();
  ActivateSecondGlow(false);
}

// The pulse and the light are not listed: AddAnimation makes the one and Awake looks up the other.
void UICardContainerElements::Fields(engine::FieldVisitor& v) {
  v.Field("cardGlow", cardGlow);
  v.Field("cardIcon", cardIcon);
  v.Field("cardParticles", cardParticles);
  v.Field("cardParticles2", cardParticles2);
  v.Field("questionMarkTf", questionMarkTf);
  v.Field("secondCardGlow", secondCardGlow);
}
