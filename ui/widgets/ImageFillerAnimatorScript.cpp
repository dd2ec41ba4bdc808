/*
 * Animates an image's fill by keeping the target in fillAmount and the present value in the image
 * itself, with Update closing the gap each frame. SetFill writes both at once, while
 * AnimateFillFromTo sets them apart. Awake finds the image, and without one Update does nothing.
 */
#include "ui/widgets/ImageFillerAnimatorScript.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(ImageFillerAnimatorScript, engine::Component);

void ImageFillerAnimatorScript::SetFill(float value) {
  fillAmount = value;
  if (engine::ui::Image* image = myImage.get()) image->SetFillAmount(value);
}

void ImageFillerAnimatorScript::AnimateFillFromTo(float startFill, float endFill) {
  if (engine::ui::Image* image = myImage.get()) image->SetFillAmount(startFill);
  fillAmount = endFill;
}

void ImageFillerAnimatorScript::AnimateFillFromToDealyed(float startFill, float endFill) {
  StartRoutine(setFillDealyAnim(startFill, endFill));
}

engine::Routine ImageFillerAnimatorScript::setFillDealyAnim(float startFill, float endFill) {
  // During this half second Update keeps moving toward whatever target is already set.
  co_await engine::WaitForSeconds{0.5f};
  AnimateFillFromTo(startFill, endFill);
}

void ImageFillerAnimatorScript::Update() {
  engine::ui::Image* image = myImage.get();
  if (image == nullptr) return;
  const float current = image->fillAmount();
  if (engine::Mathf::Approximately(current, fillAmount)) return;
  const bool timed = completeFillAnimationDuration > 0.0f;
  // A duration of 0.5 and a frame of 0.1 seconds give a step of 0.2, so a full sweep takes five
  // frames. The max and min below stop at the target instead of passing it.
  const float step = timed ? engine::Time::deltaTime() / completeFillAnimationDuration : 0.0f;
  if (current > fillAmount) {
    image->SetFillAmount(timed ? std::max(current - step, fillAmount) : fillAmount);
  } else {
    image->SetFillAmount(timed ? std::min(current + step, fillAmount) : fillAmount);
  }
  image->SetColor(engine::Color::Lerp(emptyColor, fullColor, engine::Mathf::Clamp01(image->fillAmount())));
}

void ImageFillerAnimatorScript::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("fillAmount", fillAmount);
  v.Field("completeFillAnimationDuration", completeFillAnimationDuration);
  v.Field("emptyColor", emptyColor);
  v.Field("fullColor", fullColor);
}
