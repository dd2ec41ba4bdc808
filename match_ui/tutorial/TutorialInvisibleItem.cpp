/*
 * Hides an element through its CanvasGroup and fades it in at one tutorial state and step.
 * Tutorial callbacks reach SetUsable, which either shows or hides at once or loads two timers that
 * Update then counts down, first the delay, then the fade. The animationDone flag ends this: once
 * set, SetUsable can no longer hide the item.
 */
#include "match_ui/tutorial/TutorialInvisibleItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "controller/TutorialManager.h"

void TutorialInvisibleItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("groupId", groupId);
  v.Field("animateEntranceInState", animateEntranceInState);
  v.Field("animateEntranceInStep", animateEntranceInStep);
  v.Field("appearDelay", appearDelay);
  v.Field("appearDuration", appearDuration);
}

void TutorialInvisibleItem::Awake() {
  myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  animationDone = false;
}

void TutorialInvisibleItem::Start() {
  TutorialManager* manager = TutorialManager::Get();
  if (manager != nullptr) manager->Subscribe(this);
  usable = manager == nullptr || manager->IsUsable(this);
  // An item starting at or past its entrance step missed the moment, so it appears at once without
  // a fade.
  animationDone = TutorialManager::GetTutorialStateId() == animateEntranceInState &&
                  TutorialManager::GetTutorialStep() >= animateEntranceInStep;
  SetUsable(usable, false);
}

void TutorialInvisibleItem::OnDestroy() {
  if (TutorialManager* manager = TutorialManager::Get()) manager->Unsubscribe(this);
}

bool TutorialInvisibleItem::IsAlive() { return gameObject() != nullptr && !gameObject()->IsDestroyed(); }

void TutorialInvisibleItem::OnTutorialStateChanged(bool /*gfxLocked*/, bool nowUsable, int32_t state, int32_t step) {
  SetUsable(nowUsable, state == animateEntranceInState && step == animateEntranceInStep);
}

void TutorialInvisibleItem::OnTutorialsEnded() {
  usable = true;
  SetUsable(true, false);
}

void TutorialInvisibleItem::Show(bool shown) {
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get()) {
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
  // Clearing both timers cancels an entrance still in progress.
  delayTimer = 0.0f;
  appearTimer = 0.0f;
  usable = shown;
}

void TutorialInvisibleItem::SetUsable(bool nowUsable, bool animateEntrance) {
  if (animateEntrance && !animationDone) {
    delayTimer = appearDelay;
    appearTimer = appearDuration;
    // Update runs the timers only while usable is set; input stays as it was until the fade ends.
    usable = true;
    return;
  }
  Show(nowUsable || animateEntrance || animationDone);
}

void TutorialInvisibleItem::Update() {
  engine::ui::CanvasGroup* group = myCanvasGroup.get();
  if (group == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (usable && delayTimer > 0.0f) {
    delayTimer -= dt;
    group->SetAlpha(0.0f);
  } else if (usable && appearTimer > 0.0f) {
    animationDone = true;
    appearTimer -= dt;
    if (appearTimer <= 0.0f) {
      group->SetAlpha(1.0f);
      // Ends the entrance through Show, which turns input on.
      SetUsable(true, false);
    } else {
      // With a duration of 0.4 and 0.3 left, alpha is 0.25. A zero duration never gets here, as
      // the timer would not be above zero.
      group->SetAlpha((appearDuration - appearTimer) / appearDuration);
    }
  } else if (group->alpha() < 1.0f && !TutorialManager::IsInTutorial()) {
    // Outside a tutorial nothing may keep the item hidden.
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
}

ENGINE_REGISTER_TYPE(TutorialInvisibleItem, engine::Component);
