/*
 * Fades a canvas group towards a target held in one flag. Show and Hide only set that flag; Update
 * moves the alpha a little each frame and switches the object off once it is down to zero. A call
 * in the middle of a fade turns it round from the alpha reached so far.
 */
#include "ui/panels/UIShower.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

void UIShower::Show() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (!gameObject()->activeSelf()) {
    gameObject()->SetActive(true);
    // Set to zero only when the object was off; one still fading out carries on from its present
    // alpha without a jump.
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  }
  showBeVisible_ = true;
}

void UIShower::Hide() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  showBeVisible_ = false;
}

void UIShower::Update() {
  engine::ui::CanvasGroup* group = canvasGroup.get();
  if (group == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (showBeVisible_) {
    // At the default speed of 2, a full fade takes half a second.
    if (group->alpha() < 1.0f) group->SetAlpha(group->alpha() + dt * showingAnimationSpeed);
    return;
  }
  // Shown and hidden before it faded in at all: it is already transparent and goes off at once,
  // instead of staying on, invisible, for good.
  const float alpha = group->alpha() <= 0.0f ? 0.0f : group->alpha() - dt * hidingAnimationSpeed;
  group->SetAlpha(alpha);
  if (alpha <= 0.0f) {
    group->SetAlpha(0.0f);
    gameObject()->SetActive(false);
  }
}

void UIShower::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("showingAnimationSpeed", showingAnimationSpeed);
  visitor.Field("hidingAnimationSpeed", hidingAnimationSpeed);
  visitor.Field("canvasGroup", canvasGroup);
}

const engine::MessageTable& UIShower::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Show", &UIShower::Show), engine::Message("Hide", &UIShower::Hide)});
  return table;
}

ENGINE_REGISTER_TYPE(UIShower, engine::Component);
