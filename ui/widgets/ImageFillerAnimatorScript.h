#pragma once
// Moves an image's fill toward a target at a constant rate, tinting it
// between an empty and a full colour as it goes.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class ImageFillerAnimatorScript : public engine::MonoBehaviour {
 public:
  float fillAmount = 1.0f;
  // Seconds for the whole range 0 to 1; 0 or less jumps.
  float completeFillAnimationDuration = 0.5f;
  engine::Color emptyColor = engine::Color::white();
  engine::Color fullColor = engine::Color::white();

  void SetFill(float value);
  void AnimateFill(float value) { fillAmount = value; }
  void AnimateFillFromTo(float startFill, float endFill);
  void AnimateFillFromToDealyed(float startFill, float endFill);
  engine::Routine setFillDealyAnim(float startFill, float endFill);

  void Awake() override { myImage = GetComponent<engine::ui::Image>(); }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::Image> myImage;
};
