/*
 * Runs a popup's entrance and exit. Closing only sets a flag and tells the animator; Update then
 * polls until the exit has ended and has the page manager pop the popup.
 */
#include "ui/shell/UIAnimatedPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"

namespace {

void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

}  // namespace

void UIAnimatedPopup::EnterAnimation() {
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupEnter", 0, 0.1f);
    a->SetBool("entering", true);
  }
  // Clears an earlier exit, so a popup shown again is not popped by its next Update.
  exiting = false;
  Sound("menu_panel");
}

void UIAnimatedPopup::ClosePopupInternal() {
  if (exiting) return;
  Sound("click");
  exiting = true;
  // The pop waits for Update, which leaves the exit animation time to play.
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIAnimatedPopup::Update() {
  if (!exiting) return;
  const engine::Animator* a = anim.get();
  // Without an animator there is no exit to wait for.
  if (UIDynamic::PopupExitEnded(a)) OnExitAnimationEnded();
}

void UIAnimatedPopup::OnExitAnimationEnded() {
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
}

void UIAnimatedPopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("anim", anim);
}

ENGINE_REGISTER_TYPE(UIAnimatedPopup, engine::Component);
