#pragma once
// The base of the legacy popups that animate: the entrance over the popup
// animator, and an exit that pops the page manager's front popup once the
// animator rests again.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

class UIAnimatedPopup : public engine::MonoBehaviour {
 public:
  virtual void EnterAnimation();
  // Ignored while the exit runs.
  virtual void ClosePopupInternal();
  void Update() override;
  virtual void OnExitAnimationEnded();

  bool exiting = false;
  engine::Ref<engine::Animator> anim;

  void Fields(engine::FieldVisitor& visitor) override;
};
