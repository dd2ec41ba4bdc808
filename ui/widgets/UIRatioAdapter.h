#pragma once
// Keeps its element clear of the screen's notches (and of the permanent
// bottom bar of devices whose notch is at the top only).

#include "engine/Behaviour.h"

class UIRatioAdapter : public engine::MonoBehaviour {
 public:
  static constexpr float ANDROID_PERMANENT_BOTTOM_MARGIN_HEIGHT_PERCENT = 0.6f;

  float TopMargin() const { return topMargin; }
  float BottomMargin() const { return bottomMargin; }

  void Fit();
  void Awake() override { Fit(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  float topMargin = 0.0f;
  float bottomMargin = 0.0f;
};
