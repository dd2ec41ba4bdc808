/*
 * Turns a popup's activation changes into its events and keeps the page manager informed of its
 * waking and destruction.
 */
#include "ui/shell/UIPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"

void UIPopup::OnRemoveFromStack() {
  engine::GameObject* go = gameObject();
  const bool wasInactive = !go->activeInHierarchy();
  if (wasInactive) {
    // OnEnable and OnDisable read the guard, so it goes up before the activation and comes down
    // after the deactivation; otherwise listeners would hear a false show and hide.
    awakeGuard = true;
    go->SetActive(true);
  }
  onRemoveFromStack.Invoke(this);
  if (wasInactive) {
    go->SetActive(false);
    awakeGuard = false;
  }
}

void UIPopup::Awake() {
  awakeGuard = true;
  if (showOnAwake) {
    if (UIManager* manager = UIManager::Instance()) manager->PushPopup(this);
  }
  awakeGuard = false;
}

void UIPopup::OnEnable() {
  if (!awakeGuard) onShow.Invoke(this);
}

void UIPopup::OnDisable() {
  if (!awakeGuard) onHide.Invoke(this);
}

void UIPopup::OnDestroy() {
  if (UIManager* manager = UIManager::Instance()) {
    manager->RemovePopupFromStack(this);
    manager->RemovePopup(this);
  }
}

void UIPopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("showOnAwake", showOnAwake);
  visitor.Field("pausesGame", pausesGame);
}

ENGINE_REGISTER_TYPE(UIPopup, engine::Component);
