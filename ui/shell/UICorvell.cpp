#include "ui/shell/UICorvell.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIMediator.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

void UICorvell::Start() {
  if (UIMediator* mediator = uiMediator.get()) {
    pageToken = mediator->onGoToPage.Subscribe([this](bool fromDynamic) { OnDynamicPageShowed(fromDynamic); });
  }
}

void UICorvell::OnDestroy() {
  if (UIMediator* mediator = uiMediator.get()) mediator->onGoToPage.Unsubscribe(pageToken);
  UIManager::OnDestroy();
}

void UICorvell::Fields(engine::FieldVisitor& visitor) {
  UIManager::Fields(visitor);
  visitor.Field("uiMediator", uiMediator);
}

UIPage* UICorvell::ActivePage() {
  if (activePage) return activePage.get();
  if (!defaultPage) defaultPage = gameObject()->AddComponent<UIPage>();
  return defaultPage.get();
}

std::string UICorvell::CurrentPageName() {
  if (activePage) return activePage->name();
  return uiMediator ? uiMediator->GetActivePageName() : std::string();
}

UIPopup* UICorvell::FrontPopup() { return uiMediator ? uiMediator->FrontPopup() : nullptr; }

void UICorvell::OnPopupPushed(UIPopup* popup) {
  if (uiMediator) uiMediator->PushPopup(popup->gameObject());
}

void UICorvell::OnPopupPopped(UIPopup* popup) {
  // Only this popup's own entry leaves the shared stack: a dynamic popup
  // pushed above it since stays in front.
  if (uiMediator) uiMediator->PopPopup(popup != nullptr ? popup->gameObject() : nullptr);
}

void UICorvell::OnPopupEnqueued(UIPopup* popup) {
  // Below everything on the shared stack as well, so it comes up in turn.
  if (uiMediator) uiMediator->EnqueuePopup(popup->gameObject());
}

void UICorvell::OnPopupRemoved(UIPopup* popup, bool wasTop) {
  if (!uiMediator) {
    UIManager::OnPopupRemoved(popup, wasTop);
    return;
  }
  // What comes up is the front of the shared stack, which may be a dynamic
  // popup lying between this one and the next named popup.
  uiMediator->RemoveAndShowFront(popup->gameObject());
}

void UICorvell::OnDynamicPageShowed(bool fromDynamic) {
  if (!fromDynamic || !activePage) return;
  UIPage* page = activePage.get();
  page->onExit.Invoke(page);
  page->gameObject()->SetActive(false);
  activePage.Reset();
}

void UICorvell::LeaveForPageChange() {
  if (activePage) {
    LeaveActivePage();
    if (uiMediator) uiMediator->HideAllPopup();
  } else if (uiMediator) {
    uiMediator->onGoToPage.Invoke(false);
  }
}

ENGINE_REGISTER_TYPE(UICorvell, UIManager);
