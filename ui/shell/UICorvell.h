#pragma once
// The game's page manager: every popup operation and page change also goes
// through the shared popup stack, so named pages and popups live side by
// side with the dynamic ones.

#include "engine/Ref.h"
#include "ui/shell/UIManager.h"

class UIMediator;

class UICorvell : public UIManager {
 public:
  using UIManager::GoToPage;
  using UIManager::RemovePopupFromStack;

  engine::Ref<UIMediator> uiMediator;

  // Never none: a default page stands in while no named page is active.
  UIPage* ActivePage() override;
  UIPopup* FrontPopup() override;

  void OnDynamicPageShowed(bool fromDynamic);

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  void OnPopupPushed(UIPopup* popup) override;
  void OnPopupEnqueued(UIPopup* popup) override;
  void OnPopupPopped(UIPopup* popup) override;
  void OnPopupRemoved(UIPopup* popup, bool wasTop) override;
  void LeaveForPageChange() override;
  std::string CurrentPageName() override;

 private:
  engine::Ref<UIPage> defaultPage;
  engine::EventToken pageToken = 0;
};
