/*
 * Ties a page's life to the page manager: it may become the current page on waking, and is removed
 * from the manager when destroyed.
 */
#include "ui/shell/UIPage.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"

void UIPage::Awake() {
  // Set just for the GoToPage call below, then cleared.
  awakeGuard = true;
  if (showOnAwake) {
    if (UIManager* manager = UIManager::Instance()) manager->GoToPage(this);
  }
  awakeGuard = false;
}

void UIPage::OnDestroy() {
  if (UIManager* manager = UIManager::Instance()) manager->RemovePage(this);
}

void UIPage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("showOnAwake", showOnAwake);
  visitor.Field("keepInStack", keepInStack);
  visitor.Field("hasBackButton", hasBackButton);
}

ENGINE_REGISTER_TYPE(UIPage, engine::Component);
