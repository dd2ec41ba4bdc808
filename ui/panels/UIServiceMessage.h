#pragma once
// A legacy popup that shows a given title and text with a close button. The
// popup system takes it away once its exit animation has run.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

class UIServiceMessage : public engine::MonoBehaviour {
 public:
  void OnShow(const std::string& title, const std::string& message);
  void Signal_OnCloseRelease();
  void OnBackButtonAction();

  engine::Ref<engine::ui::Text> tfTitle, tfMessage;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Close();
};
