/*
 * Holds the settings of the sweep and the state its routines share. The routines are static and
 * take a Ref to the component, so they can notice after a wait that it is gone.
 */
#pragma once
// A band of light swept across an icon inside a mask, once or repeatedly.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Mask;
class RectTransform;
}  // namespace engine::ui

class UILightEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Mask> iconMask;
  float lightAnimationDuration = 0.3f;
  engine::Ref<engine::ui::RectTransform> lightEffectContainer;
  engine::Ref<engine::ui::CanvasGroup> lightCanvasGroup;
  // Distance travelled from the start, not a position: a band at 10 with a start offset of -20 and
  // 100 here moves from -10 to 90.
  float endPositionOffset = 0.0f;
  float startPositionOffset = 0.0f;
  // Read when the component is enabled; changing it does not stop a loop already running.
  bool autoRepeating = true;
  float waitTimeBetweenAnimation = 2.5f;

  void PlayOneShotLightAnimation();
  void PlayOneShotLightAnimation(float delay);
  void StartAutoAnimation();
  void SetAutoRepeating(bool val) { autoRepeating = val; }
  void SetLightActive(bool val);
  void ChangeLightColor(engine::Color c);
  void OnDestroy() override;
  bool animatingLight() const { return animatingLight_; }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine Repeating(engine::Ref<UILightEffect> self);
  static engine::Routine OneShot(engine::Ref<UILightEffect> self, float delay);
  static engine::Routine Sweep(engine::Ref<UILightEffect> self);
  void ShowMask(bool show);
  void PlaceBand(float x, float alpha);

  // The band's anchored position plus the start offset, taken once in Awake.
  engine::Vector2 lightContainerStartPosition;
  bool animatingLight_ = false;
  std::vector<engine::ui::Image*> lightImages;
  // Stays null when there is no mask or the mask has no image.
  engine::ui::Image* maskImg = nullptr;
};
