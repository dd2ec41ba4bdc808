/*
 * Puts TutorialItem's lock in front of a button's scene-given clicks: Awake moves those calls
 * aside, and OnClick runs them, stays silent or plays the locked feedback.
 */
#include "match_ui/tutorial/TutorialButton.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"

void TutorialButton::Awake() {
  TutorialItem::Awake();
  myButton = GetComponent<engine::ui::Button>();
  engine::ui::Button* button = myButton.get();
  if (button == nullptr) return;
  // Copied before the clear below, which would otherwise lose them.
  clickFoward = button->onClick.persistentCalls();
  button->onClick.persistentCalls().clear();
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnClick(); });
}

void TutorialButton::OnClick() {
  const bool reachable = IsConnected || !lockedOffline;
  auto forward = [this] {
    for (const auto& call : clickFoward) call.Invoke({});
  };
  if (usable && reachable) {
    forward();
    return;
  }
  if (!usable && !lockGfxActive && reachable) {
    if (!IsConnected && forcedActiveOffline) forward();
    return;
  }
  if (myAnimator && IsConnected) {
    myAnimator->Play("locked_feedback", 0, 0.0f);
    // The feedback replaced the look, so PlayLook must not skip the next one as a repeat.
    ForgetLook();
  }
}

ENGINE_REGISTER_TYPE(TutorialButton, TutorialItem);
