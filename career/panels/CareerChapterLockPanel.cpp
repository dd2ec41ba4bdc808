/*
 * Runs the barrier by polling its animator. StartUnlockAnimation plays the unlock state and raises
 * isAnimating; Update then watches the clip and calls UnlockAnimationEnded, which lowers the flag
 * and raises the event. Setup returns the panel to idle, and looks up the canvas group itself in
 * case Awake has not run yet.
 */
#include "career/panels/CareerChapterLockPanel.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(CareerChapterLockPanel, engine::Component);

void CareerChapterLockPanel::Awake() {
  myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  isAnimating = false;
}

void CareerChapterLockPanel::Setup(int32_t medalsRequired) {
  if (!myCanvasGroup) myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get()) group->SetAlpha(1.0f);
  if (engine::ui::Text* text = RequiredMedalsText.get()) text->SetText("x" + std::to_string(medalsRequired));
  if (engine::Animator* animator = anim.get()) animator->Play(kIdleState, 0, 0.0f);
  // A set-up during an unlock drops that unlock without an event.
  isAnimating = false;
}

void CareerChapterLockPanel::StartUnlockAnimation() {
  isAnimating = true;
  // Restarting the count gives each unlock its own frame of grace in Update.
  framesAnimating_ = 0;
  if (engine::Animator* animator = anim.get()) animator->Play(kUnlockState, 0, 0.0f);
}

void CareerChapterLockPanel::UnlockAnimationEnded() {
  // Lowered before the event, so a subscriber can start another unlock from its handler without
  // the flag being cleared afterwards.
  isAnimating = false;
  OnUnlockAnimationCompleted.Invoke(this);
}

void CareerChapterLockPanel::Update() {
  if (!isAnimating) return;
  ++framesAnimating_;
  const engine::Animator* animator = anim.get();
  // The unlock clip's end stands in for an event at its last frame. The
  // animator takes the state on its next update; a controller without it
  // ends the unlock at once rather than leaving the barrier waiting.
  if (animator != nullptr) {
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName(kUnlockState)) {
      if (state.normalizedTime < 1.0f) return;
    } else if (framesAnimating_ <= 1) {
      // On frame 1 the animator may still report the idle state, so wait; on frame 2 any state but
      // the unlock ends it.
      return;
    }
  }
  UnlockAnimationEnded();
}

void CareerChapterLockPanel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("RequiredMedalsText", RequiredMedalsText);
  v.Field("anim", anim);
}

const engine::MessageTable& CareerChapterLockPanel::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("UnlockAnimationEnded", &CareerChapterLockPanel::UnlockAnimationEnded)});
  return table;
}
