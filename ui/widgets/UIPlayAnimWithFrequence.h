#pragma once
// Plays an element's legacy animation at random intervals to draw the eye.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"

class UIPlayAnimWithFrequence : public engine::MonoBehaviour {
 public:
  float firstTimeFreqMin = 4.0f;
  float firstTimeFreqMax = 8.0f;
  float timeFreqMin = 5.0f;
  float timeFreqMax = 5.0f;
  float animSpeed = 1.0f;

  // Draws the wait in force again from the range that applies now.
  void OnSetTimeFreqValues();
  float TimeFreq() const { return timeFreq; }
  bool Animating() const { return animating; }

  void Awake() override { anim = GetComponent<engine::Animation>(); }
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float timeFreq = 0.0f;
  float lastTime = -1.0f;
  engine::Ref<engine::Animation> anim;
  bool animating = false;
};
