#pragma once
// A group that fades itself in or out, and switches itself off once faded out.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Mask.h"

class UIShower : public engine::MonoBehaviour {
 public:
  void Show();
  void Hide();
  void Update() override;

  float showingAnimationSpeed = 2.0f;
  float hidingAnimationSpeed = 2.0f;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool showBeVisible() const { return showBeVisible_; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool showBeVisible_ = false;
};
