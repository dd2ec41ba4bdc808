#pragma once
// The promotion popup's shell: it enters and leaves through its animator,
// keeps prices fresh while shown, and closes through the callback its opener
// gave (the display manager's back-key step), on the back button always and
// on the background only where the shown offer allows it.

#include <functional>

#include "economy/ZeviveDoVari.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
}

class UIPromoPopupPanel : public UIScenePanel, public ZeviveDoVariPricesRefreshListener {
 public:
  void RefreshPrices() override { ApplyPricesRefresh(); }
  void OnShow() override;
  void OnHide() override;
  virtual void ApplyPricesRefresh() = 0;
  virtual bool CanPanelBeDismissedOnBgTap() const = 0;

  void SetCloseCallback(std::function<void()> callback) { closeDisplayCallback = std::move(callback); }
  void ClosePopupInternal();
  void Signal_OnBackgroundRelease();
  void Signal_OnBackButtonRelease();
  // The exit animation's end event.
  void OnEndRemoveCallback();
  void OnBackButtonAction() { Signal_OnBackButtonRelease(); }

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  engine::Ref<engine::Animator> anim;
  std::function<void()> closeDisplayCallback;
  bool exiting = false;

 private:
  void StopListeningToPrices();
  bool listening_ = false;
};
