/*
 * Flies one image from the controller's start to its end along a bent path. StartFloating draws
 * the random parts once and keeps them, and UpdateFloating computes the whole pose afresh from the
 * elapsed time, so uneven frames do not add up to drift. The caller must keep calling
 * UpdateFloating until it returns true and then hide the image.
 */
#include "ui/widgets/UIFloatingImage.h"

#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "presentation/effects/ImageColor.h"

ENGINE_REGISTER_TYPE(UIFloatingImage, engine::Component);

using engine::Vector3;

namespace {

// Each axis is drawn on its own, so the result lies anywhere in the box between the two corners.
Vector3 RandomBetween(Vector3 a, Vector3 b) {
  const float x = engine::Random::Range(a.x, b.x);
  const float y = engine::Random::Range(a.y, b.y);
  const float z = engine::Random::Range(a.z, b.z);
  return {x, y, z};
}

}  // namespace

void UIFloatingImage::Awake() { image = GetComponent<ImageColor>(); }

void UIFloatingImage::StartFloating(float time, float duration) {
  UIFloatingImageController* c = uiFloatingImageController;
  if (c == nullptr) return;
  startTime_ = time;
  floatingDuration = duration;
  sinCoeff = engine::Random::Range(0.0f, c->sinCoeff);
  // About half of the flights bend to the other side of the path.
  if (engine::Random::Range(0.0f, 100.0f) > 50.0f) sinCoeff = -sinCoeff;
  startPos = c->startPos;
  startRotation = RandomBetween(c->startRotationMin, c->startRotationMax);
  endRotation = RandomBetween(c->endRotationMin, c->endRotationMax);
  noiseVector = RandomBetween(c->noiseVectorMin, c->noiseVectorMax);
  noiseDurationCoeff = c->noiseDurationCoeff;
  InterpType = c->InterpType;
  // Sets the first pose right away, so that a reused image does not show where its last flight
  // ended.
  UpdateFloating();
}

bool UIFloatingImage::UpdateFloating() {
  UIFloatingImageController* c = uiFloatingImageController;
  if (c == nullptr) return true;
  const float elapsed = TimeManager::time() - startTime_;
  // A flight of no length is over at once.
  const float q = floatingDuration > 0.0f ? elapsed / floatingDuration : 1.0f;
  // Returns before anything is written, so the image keeps the pose of its previous update.
  if (q >= 1.0f) return true;
  // Rises from 0 to 1 at half time and falls back: q = 0.25 and q = 0.75 both give 0.5.
  const float b = q <= 0.5f ? 2.0f * q : 2.0f - 2.0f * q;
  const float p = InterpType == UIFloatingImageController::EasingType::EaseInOutCirc
                      ? QRT::Math::QRTEasing::EaseInOutCirc(elapsed, 0.0f, 1.0f, floatingDuration)
                      : q;
  // The start was copied at launch but the end is read from the controller each time, so moving
  // the end redirects a flight under way.
  const Vector3 path = c->endPos - startPos;
  // A direction across the path in the screen plane: a path along +x gives (0, -1, 0).
  const Vector3 side = Vector3::Cross(path.normalized(), Vector3{0.0f, 0.0f, 1.0f});
  Vector3 noise;
  if (noiseDurationCoeff > 0.0f) {
    const float k = noiseDurationCoeff;
    // Peaks at 1 when p reaches k and is 0 at both ends. With k = 0.25, p = 0.125 and p = 0.625
    // both give 0.5. The test for k below 1 avoids a division by zero.
    const float tri = p <= k ? p / k : (k < 1.0f ? 1.0f - (p - k) / (1.0f - k) : 1.0f);
    noise = noiseVector * tri;
  }
  transform()->SetPosition(startPos + path * p + side * (b * sinCoeff) + noise);
  float scale = 1.0f;
  float alpha = 1.0f;
  if (p <= 0.5f) {
    scale = c->startScale + (c->middleScale - c->startScale) * b;
    alpha = c->startAlpha + (c->middleAlpha - c->startAlpha) * b;
  } else {
    // Here b runs from 1 back to 0, so 1 - b runs from the middle value to the end value, and both
    // halves meet at the middle.
    scale = c->middleScale + (c->endScale - c->middleScale) * (1.0f - b);
    alpha = c->middleAlpha + (c->endAlpha - c->middleAlpha) * (1.0f - b);
  }
  const Vector3 s = transform()->localScale();
  transform()->SetLocalScale({scale, scale, s.z});
  if (image != nullptr) image->ImgColor.a = alpha;
  transform()->SetEulerAngles(startRotation + (endRotation - startRotation) * p);
  return false;
}
