#pragma once
// The text that slides in from half its width to the left to name the newly
// selected gender, stays a while and slides back out.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class GenderTextWrapper : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::RectTransform> movedItem;
  engine::Ref<engine::ui::Text> text;
  float showTime = 1.5f;
  float animTime = 0.25f;
  float showTimer = 0.0f, animTimer = 0.0f;
  float stayPositionX = 0.0f, stayWidth = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Show();
  // Forced: hidden at once instead of sliding out.
  void Hide(bool force);

 private:
  void Place();
};
