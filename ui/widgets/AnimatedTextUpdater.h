#pragma once
// A number on screen that counts toward a new value one unit at a time, each
// unit with a grow-and-shrink pop (2 x AnimationDuration), and, counting up,
// a particle effect and a sound.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

class AnimatedTextUpdater : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> TextBox;
  float AnimationDuration = 1.0f;
  float XScaleFactor = 1.3f;
  float YScaleFactor = 1.3f;
  engine::Ref<engine::ParticleSystem> IncrementParticleTemplate;
  engine::Ref<engine::Transform> ParticleSystemParent;
  std::string IncrementSoundName;

  void Initialize();
  void SetText(const std::string& value);
  void SetIntegerCounter(int32_t value);
  void AnimateIntegerCounter(int32_t value, float delay);

  int32_t CurrentCounter() const { return currentCounter; }
  engine::ParticleSystem* IncrementParticleInstance() const { return incrementParticleInstance.get(); }

  void Awake() override { Initialize(); }
  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowCounter();
  void SetScale(float x, float y);
  // One frame of growth toward the popped size; true once it is reached.
  bool Grow(float step, float& x, float& y) const;

  int32_t currentCounter = 0;
  int32_t requestedValue = 0;
  float animationTime = 0.0f;
  float baseScaleX = 1.0f, bigScaleX = 1.0f, baseScaleY = 1.0f, bigScaleY = 1.0f;
  bool isAnimatingDown = false;
  bool durationReported = false;
  engine::Ref<engine::ParticleSystem> incrementParticleInstance;
};
