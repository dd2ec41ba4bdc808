#pragma once
// Moves a canvas group's opacity toward a target at a constant rate.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Mask.h"

class CanvasGroupAlphaAnimatorScript : public engine::MonoBehaviour {
 public:
  float alpha = 1.0f;
  // Seconds for the whole range 0 to 1; 0 or less jumps.
  float completeAlphaAnimationDuration = 0.5f;
  bool autoDisableWhenZero = false;

  void SetAlpha(float value);
  void AnimateAlpha(float value) { alpha = value; }

  void Awake() override { myCanvasGroup = GetComponent<engine::ui::CanvasGroup>(); }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::ui::CanvasGroup* Group();
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;
};
