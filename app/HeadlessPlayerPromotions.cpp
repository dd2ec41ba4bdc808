// The headless player and a promotion popup over the lobby: a look long
// enough for its picture, then a tap on the visual's close button.
#include "app/HeadlessPlayer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "promotions/ReroraSingleDisplayManager.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "promotions/visuals/PromoGfx.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

constexpr float kPromoPopupLook = 1.5f;
// Real seconds a popup that waits for the free lobby may hold the lobby's hand-over.
constexpr float kPromoSettlePatience = 8.0f;
// A close that does not take (covered, or the popup does not answer) gives the hands back.
constexpr float kPromoPopupPatience = 6.0f;

PromoGfx* ShownPromoVisual() {
  if (!UIRoot::IsPromoPopupPanelVisible()) return nullptr;
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->PromoPopupPanel.get() : nullptr;
  PromoGfx* visual = panel != nullptr ? panel->GetComponentInChildren<PromoGfx>() : nullptr;
  return visual != nullptr && visual->gameObject()->activeInHierarchy() ? visual : nullptr;
}

}  // namespace

bool HeadlessPlayer::PromoPopupsSettled() const {
  if (UIRoot::IsPromoPopupPanelVisible()) return false;
  if (promoSettleWait_ > kPromoSettlePatience) return true;
  for (const auto* manager : engine::FindObjectsOfType<Quillon::PromoSystem::ReroraSingleDisplayManager>())
    if (manager->displayComponent && manager->displayComponent->HasOfferWaiting()) return false;
  return true;
}

bool HeadlessPlayer::ClosePromoPopup() {
  if (FreeCashVisited()) promoSettleWait_ += engine::Time::unscaledDeltaTime();
  if (!UIRoot::IsPromoPopupPanelVisible()) {
    promoPopupWait_ = 0;
    promoPopupCloseTapped_ = false;
    return false;
  }
  if (ReleaseHeldTap()) return true;
  promoPopupWait_ += engine::Time::unscaledDeltaTime();
  if (promoPopupWait_ > kPromoPopupPatience) return false;
  if (promoPopupWait_ < kPromoPopupLook || promoPopupCloseTapped_) return true;
  PromoGfx* visual = ShownPromoVisual();
  engine::GameObject* close = visual != nullptr && visual->closeButton ? visual->closeButton->gameObject() : nullptr;
  if (close != nullptr && TapObject(close, "close on the promotion popup")) promoPopupCloseTapped_ = true;
  return true;
}

}  // namespace freekick::app
