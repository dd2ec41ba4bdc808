/*
 * Runs the bulb effects around the wheel. A Start method sets the effect, its step time and the
 * timer, and Update then passes the game time to Tick, which relights bulbs whenever a step is
 * due. A negative timer means due at once.
 */
#include "rewards/wheel/UIWheelLights.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "presentation/effects/DisableAfterTimeout.h"

void UIWheelLights::Awake() { totLights = static_cast<int32_t>(lights.size()); }

void UIWheelLights::Update() { Tick(TimeManager::time()); }

void UIWheelLights::StartCircularEffect(float step) {
  TurnOffAll();
  currentEffectType = EffectType::CIRCULAR;
  // One before the first bulb, so the first Tick moves on to bulb 0.
  currentLightId = -1;
  lightOnTimer = -1;
  stepTime = step;
}

void UIWheelLights::StartBlinkAllEffect(float step) {
  TurnOffAll();
  currentEffectType = EffectType::BLINK_ALL;
  lightOnTimer = -1;
  stepTime = step;
}

void UIWheelLights::StartBlinkAlternateEffect(float step) { StartBlinkAlternateEffect(step, TimeManager::time()); }

void UIWheelLights::StartBlinkAlternateEffect(float step, float now) {
  TurnOffAll();
  stepTime = step;
  currentEffectType = EffectType::BLINK_ALTERNATE;
  blink1Center = true;
  // Backdating by 0.7 of a step leaves 0.3 to wait: with a step of 1 s at time 10 the timer is
  // 9.3, and the first group lights just after 10.3.
  lightOnTimer = now - 0.7f * step;
}

void UIWheelLights::StartTurnOnAllLights() {
  // Tick has no case for this effect, so the bulbs are lit once, here.
  currentEffectType = EffectType::TURN_ON_ALL;
  for (int32_t i = 0; i < static_cast<int32_t>(lights.size()); ++i) TurnOn(i);
}

void UIWheelLights::Reset() {
  currentEffectType = EffectType::NONE;
  TurnOffAll();
}

void UIWheelLights::TurnOn(int32_t index) {
  // Indexes out of range and empty slots are ignored, which lets Tick ask for bulbs 5 to 7 on a
  // shorter ring.
  if (index < 0 || index >= static_cast<int32_t>(lights.size()) || !lights[static_cast<size_t>(index)]) return;
  engine::GameObject* bulb = lights[static_cast<size_t>(index)].get();
  // Switching off first gives a bulb that is still lit a fresh activation.
  bulb->SetActive(false);
  bulb->SetActive(true);
  if (auto* timeout = bulb->GetComponent<DisableAfterTimeout>()) timeout->Init(kBulbOnSeconds);
}

void UIWheelLights::TurnOffAll() {
  for (const auto& bulb : lights)
    if (bulb) bulb->SetActive(false);
}

void UIWheelLights::TurnOnAll() {
  for (const auto& bulb : lights)
    if (bulb) bulb->SetActive(true);
}

void UIWheelLights::Tick(float now) {
  const int32_t n = static_cast<int32_t>(lights.size());
  switch (currentEffectType) {
    case EffectType::BLINK_ALL:
      if (!Due(now)) return;
      lightOnTimer = now;
      for (int32_t i = 0; i < n; ++i) TurnOn(i);
      return;
    case EffectType::BLINK_ALTERNATE:
      if (!Due(now)) return;
      if (blink1Center) {
        blink1Center = false;
        // The centre group follows 0.3 of a step later.
        lightOnTimer = now - 0.7f * stepTime;
        for (int32_t i = 0; i < n; ++i)
          if (i < 5 || i > 7) TurnOn(i);
      } else {
        // The other bulbs come next, a full step later, so a whole cycle lasts about 1.3 steps.
        blink1Center = true;
        lightOnTimer = now;
        for (int32_t i = 5; i <= 7; ++i) TurnOn(i);
      }
      return;
    case EffectType::CIRCULAR:
      if (!Due(now) || n == 0) return;
      currentLightId = currentLightId + 1 >= n ? 0 : currentLightId + 1;
      lightOnTimer = now;
      TurnOn(currentLightId);
      return;
    default:
      return;
  }
}

void UIWheelLights::Fields(engine::FieldVisitor& visitor) { visitor.Field("lights", lights); }

ENGINE_REGISTER_TYPE(UIWheelLights, engine::MonoBehaviour);
