/*
 * Runs the popup's life between OnShow and OnHide, with exiting marking the stretch in which it is
 * leaving. A close request sets exiting, calls the opener's callback if there is one and tells the
 * animator to leave. OnHide then comes from the opener's side, from the animation's end event, or
 * from Update once the exit has ended.
 */
#include "promotions/panels/UIPromoPopupPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIPromoPopupPanel, UIScenePanel);

void UIPromoPopupPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
}

const engine::MessageTable& UIPromoPopupPanel::Messages() const {
  using P = UIPromoPopupPanel;
  static const engine::MessageTable table(UIScenePanel::Messages(),
                                          {engine::Message("Signal_OnBackgroundRelease", &P::Signal_OnBackgroundRelease),
                                           engine::Message("Signal_OnBackButtonRelease", &P::Signal_OnBackButtonRelease),
                                           engine::Message("OnEndRemoveCallback", &P::OnEndRemoveCallback),
                                           engine::Message("OnBackButtonAction", &P::OnBackButtonAction)});
  return table;
}

void UIPromoPopupPanel::OnShow() {
  UIScenePanel::OnShow();
  gameObject()->SetActive(true);
  exiting = false;
  if (anim) {
    anim->Play("PopupStart");
    anim->SetBool("entering", true);
  }
  // The flag keeps a repeated OnShow from registering twice. With no store it stays false, so the
  // next OnShow tries again.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance(); store != nullptr && !listening_) {
    store->AddListener(this);
    listening_ = true;
  }
  // Prices may have changed while the popup was hidden and not listening.
  ApplyPricesRefresh();
}

void UIPromoPopupPanel::OnHide() {
  UIScenePanel::OnHide();
  // Stops Update from hiding the popup a second time.
  exiting = false;
  StopListeningToPrices();
  gameObject()->SetActive(false);
}

// Covers a popup destroyed while shown, which has had no OnHide.
void UIPromoPopupPanel::OnDestroy() { StopListeningToPrices(); }

void UIPromoPopupPanel::StopListeningToPrices() {
  if (!listening_) return;
  listening_ = false;
  // The store may already be gone at shutdown.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
}

void UIPromoPopupPanel::ClosePopupInternal() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // Set before the callback, because a callback that leads to OnHide clears it; set afterwards, it
  // would mark a hidden popup as leaving.
  exiting = true;
  // A copy: the display's close removes this popup, which may clear the callback.
  if (std::function<void()> close = closeDisplayCallback) close();
  if (anim) anim->SetBool("entering", false);
}

void UIPromoPopupPanel::Signal_OnBackgroundRelease() {
  if (CanPanelBeDismissedOnBgTap()) ClosePopupInternal();
}

void UIPromoPopupPanel::Signal_OnBackButtonRelease() { ClosePopupInternal(); }

void UIPromoPopupPanel::OnEndRemoveCallback() { OnHide(); }

void UIPromoPopupPanel::Update() {
  // Without a display behind it the popup leaves once its exit is back at rest.
  if (!exiting || !gameObject()->activeInHierarchy()) return;
  if (UIDynamic::PopupExitEnded(anim.get())) OnHide();
}
