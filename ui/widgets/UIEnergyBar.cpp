/*
 * Turns a shot's power into the height of a bar and places a marker along the same travel.
 */
#include "ui/widgets/UIEnergyBar.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace {

// The marker's travel in the bar's art, centred on the bar.
constexpr float kIndicatorTravel = 460.0f;

}  // namespace

void UIEnergyBar::UpdatePowerBar(float val) {
  // Stored even when no bar is set.
  value = engine::Mathf::Clamp01(val);
  if (!shotBarRectTransform) return;
  const engine::Vector2 size = shotBarRectTransform->sizeDelta();
  // The width is kept. With heights 3 and 463, a value of 0.5 gives 3 + 460 * 0.5 = 233.
  shotBarRectTransform->SetSizeDelta({size.x, minBarH + (maxBarH - minBarH) * value});
}

void UIEnergyBar::SetBestShotIndicator(float h) {
  if (!bestShotIndicator) return;
  engine::Vector3 p = bestShotIndicator->localPosition();
  // Measured from the bar's centre: 0 gives -230, 0.5 gives 0 and 1 gives 230. The input is not
  // clamped here.
  p.y = h * kIndicatorTravel - kIndicatorTravel / 2.0f;
  bestShotIndicator->SetLocalPosition(p);
}

void UIEnergyBar::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("shotBarRectTransform", shotBarRectTransform);
  visitor.Field("bestShotIndicator", bestShotIndicator);
  visitor.Field("minBarH", minBarH);
  visitor.Field("maxBarH", maxBarH);
  visitor.Field("value", value);
}

ENGINE_REGISTER_TYPE(UIEnergyBar, engine::Component);
