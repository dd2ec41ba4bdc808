#pragma once
// One pooled image of a floating stream: its flight along an arc with noise,
// scale, alpha and rotation changes.

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/UIFloatingImageController.h"

class ImageColor;

class UIFloatingImage : public engine::Behaviour {
 public:
  UIFloatingImageController* uiFloatingImageController = nullptr;

  void StartFloating(float time, float floatingDuration);
  // True once the flight is over (then nothing changes).
  bool UpdateFloating();

  float startTime() const { return startTime_; }

 protected:
  void Awake() override;

 private:
  ImageColor* image = nullptr;
  float startTime_ = 0.0f;
  float sinCoeff = 0.0f;
  float floatingDuration = 1.0f;
  engine::Vector3 startPos;
  engine::Vector3 startRotation;
  engine::Vector3 endRotation;
  engine::Vector3 noiseVector;
  float noiseDurationCoeff = 0.0f;
  UIFloatingImageController::EasingType InterpType = UIFloatingImageController::EasingType::LINEAR;
};
