#pragma once
// The ring of bulbs around the prize wheel: a lit bulb switches itself off
// after 0.1 s, and the running effect relights bulbs on a timer (a chase, a
// blink of all, or an alternating blink of the centre group and the rest).

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIWheelLights : public engine::MonoBehaviour {
 public:
  enum class EffectType : int32_t { NONE = 0, CIRCULAR = 1, BLINK_ALTERNATE = 2, BLINK_ALL = 3, TURN_ON_ALL = 4 };
  static constexpr float kBulbOnSeconds = 0.1f;

  // ---- scene data: the bulbs in ring order ----
  std::vector<engine::Ref<engine::GameObject>> lights;

  void StartCircularEffect(float step);
  void StartBlinkAllEffect(float step);
  void StartBlinkAlternateEffect(float step);
  void StartBlinkAlternateEffect(float step, float now);
  void StartTurnOnAllLights();
  void Reset();
  void TurnOn(int32_t index);
  void TurnOffAll();
  void TurnOnAll();
  // One frame of the running effect at game time `now`.
  void Tick(float now);

  int32_t CurrentLightId() const { return currentLightId; }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool Due(float now) const { return lightOnTimer < 0 || now - lightOnTimer > stepTime; }

  int32_t totLights = 0;
  EffectType currentEffectType = EffectType::NONE;
  int32_t currentLightId = -1;
  float lightOnTimer = -1;
  float stepTime = 0.1f;
  bool blink1Center = true;
};
