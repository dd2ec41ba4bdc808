#pragma once
// The vertical power bar of a shot, with the marker of the best shot.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

class UIEnergyBar : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> shotBarRectTransform;
  engine::Ref<engine::Transform> bestShotIndicator;
  float minBarH = 3.0f;
  float maxBarH = 463.0f;
  // 0..1.
  float value = 0.0f;

  void UpdatePowerBar(float val);
  // `h` in 0..1 of the bar's travel.
  void SetBestShotIndicator(float h);
  void Fields(engine::FieldVisitor& visitor) override;
};
