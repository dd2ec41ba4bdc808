#pragma once
// A legacy popup about a maintenance, with a quit button. Its texts come with
// the scene; it closes through its exit animation and pops itself once that
// has run.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

class UIPopup;

class UIMaintenancePopup : public engine::MonoBehaviour {
 public:
  void OnEnter(UIPopup* popup);
  void Signal_BtQuitRelease();
  void OnBackButtonAction();
  void Update() override;
  void OnEnable() override;

  engine::Ref<engine::ui::Text> tfTitle, tfDescr;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Close();
};
