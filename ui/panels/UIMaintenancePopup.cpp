/*
 * Opens and closes a popup through the animator's "entering" flag, with a flag of its own marking
 * the time between a close and the pop. Activating the object starts the entrance, and the quit
 * and back buttons start the exit. Update then waits for the animator to return to its start state
 * and pops the popup.
 */
#include "ui/panels/UIMaintenancePopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

// Computed once for the class.
const int32_t kStartStateHash = engine::StringToHash("Base Layer.PopupStart");

}  // namespace

// Pushed or uncovered, the popup's object is activated: that is its entering.
void UIMaintenancePopup::OnEnable() { OnEnter(gameObject()->GetComponent<UIPopup>()); }

void UIMaintenancePopup::OnEnter(UIPopup* /*popup*/) {
  if (anim) {
    anim->Play("PopupEnter", 0, 0.1f);
    anim->SetBool("entering", true);
  }
  exiting = false;
}

void UIMaintenancePopup::Close() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // A repeated press still clicks, but stops here, so the panel sound and the exit are started
  // once.
  if (exiting) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("menu_panel", false);
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

void UIMaintenancePopup::Signal_BtQuitRelease() { Close(); }
void UIMaintenancePopup::OnBackButtonAction() { Close(); }

void UIMaintenancePopup::Update() {
  if (!exiting) return;
  // Back at rest: the exit animation has run.
  if (!anim || anim->GetCurrentAnimatorStateInfo(0).fullPathHash == kStartStateHash) {
    // Cleared before the pop, so that a later frame does not pop whatever popup is in front by
    // then. Without an animator this is reached on the first update after the close.
    exiting = false;
    if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  }
}

void UIMaintenancePopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("anim", anim);
}

const engine::MessageTable& UIMaintenancePopup::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtQuitRelease", &UIMaintenancePopup::Signal_BtQuitRelease),
       engine::Message("OnBackButtonAction", &UIMaintenancePopup::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UIMaintenancePopup, engine::MonoBehaviour);
