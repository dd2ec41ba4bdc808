/*
 * Places an offer's visual under contentRoot while it is still inactive, then activates it when
 * the popup is shown. SetVisualComponentObject has to run before OnShow, since it fills
 * visualComponent, the reference that showing, price refresh and hiding all work through. OnHide
 * drops that reference, so a later price refresh does nothing until another visual is set.
 */
#include "promotions/panels/UIPromoPopupNoScrollerPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/visuals/PromoGfx.h"

ENGINE_REGISTER_TYPE(UIPromoPopupNoScrollerPanel, UIPromoPopupPanel);

void UIPromoPopupNoScrollerPanel::Fields(engine::FieldVisitor& v) {
  UIPromoPopupPanel::Fields(v);
  v.Field("contentRoot", contentRoot);
}

void UIPromoPopupNoScrollerPanel::SetVisualComponentObject(engine::GameObject* visual) {
  // Both members are reset before the early return, so a visual without PromoGfx inherits neither
  // the previous visual nor its offer's ban on background taps.
  visualComponent.Reset();
  canBeDismissedOnBgTap = true;
  // A visual without its root component still shows (empty) and closes.
  PromoGfx* gfx = visual != nullptr ? visual->GetComponent<PromoGfx>() : nullptr;
  if (gfx == nullptr) return;
  visualComponent = gfx;
  gfx->RefreshContents();
  gfx->SetupAdditionalGfx(true);
  SetCanBeDismissedOnTap(*gfx);
  visual->SetActive(false);
  visual->transform()->SetParent(contentRoot.get(), false);
  visual->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  visual->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  engine::Ref<UIPromoPopupNoScrollerPanel> self(this);
  gfx->SetOnCloseCallback([self] {
    if (self) self->Signal_OnBackButtonRelease();
  });
}

void UIPromoPopupNoScrollerPanel::SetCanBeDismissedOnTap(const PromoGfx& visual) {
  const ReroraPromoManager* promotions = ReroraPromoManager::Get();
  // Without a manager or an offer the flag keeps its value, which is true when
  // SetVisualComponentObject makes the call.
  if (promotions == nullptr || visual.offer() == nullptr) return;
  canBeDismissedOnBgTap = promotions->promoExtraData.PopupCanBeDismissedOnTap(visual.offer()->Config().offerId);
}

void UIPromoPopupNoScrollerPanel::OnShow() {
  // The base call also refreshes prices, so the visual is asked to update them before it becomes
  // active.
  UIPromoPopupPanel::OnShow();
  if (visualComponent) {
    visualComponent->gameObject()->SetActive(true);
    visualComponent->OnShow();
  }
}

void UIPromoPopupNoScrollerPanel::OnHide() {
  // The visual gets its OnHide while the reference still holds; the base call then deactivates the
  // panel.
  if (visualComponent) visualComponent->OnHide();
  visualComponent.Reset();
  UIPromoPopupPanel::OnHide();
}

void UIPromoPopupNoScrollerPanel::ApplyPricesRefresh() {
  if (visualComponent) visualComponent->RefreshPrices();
}
