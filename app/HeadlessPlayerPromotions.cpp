// The headless player and what opens by itself over the lobby: a promotion
// popup gets a look long enough for its picture, then a tap on the visual's
// close button; a guest's sign-in invitation gets the same look, then a tap on
// its close, as a player who does not want to sign in would.
#include "app/HeadlessPlayer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "promotions/ReroraSingleDisplayManager.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "promotions/visuals/PromoGfx.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

constexpr float kPromoPopupLook = 1.5f;
// Real seconds a popup that waits for the free lobby may hold the lobby's hand-over.
constexpr float kPromoSettlePatience = 8.0f;
// Real seconds one try at the close may take (covered, or the popup does not answer) before the
// close of the visual shown then is tapped again; after the last try the player hands back.
constexpr float kPromoPopupPatience = 6.0f;
constexpr int32_t kPromoPopupTries = 3;
constexpr float kInvitationLook = 1.5f;
// Real seconds the invitation's close may stay covered before the player declines it as the
// back key does.
constexpr float kInvitationPatience = 6.0f;

PromoGfx* ShownPromoVisual() {
  if (!UIRoot::IsPromoPopupPanelVisible()) return nullptr;
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->PromoPopupPanel.get() : nullptr;
  PromoGfx* visual = panel != nullptr ? panel->GetComponentInChildren<PromoGfx>() : nullptr;
  return visual != nullptr && visual->gameObject()->activeInHierarchy() ? visual : nullptr;
}

UIFacebookInviteLoginPanel* ShownInvitation() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFacebookInviteLoginPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIFacebookInviteLoginPanel>() : nullptr;
  return panel != nullptr && panel->IsShown() && !panel->exiting && panel->gameObject()->activeInHierarchy() ? panel
                                                                                                               : nullptr;
}

}  // namespace

bool HeadlessPlayer::PromoPopupsSettled() const {
  if (UIRoot::IsPromoPopupPanelVisible()) return promoPopupGivenUp_;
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
    promoPopupTries_ = 0;
    promoPopupGivenUp_ = false;
    return false;
  }
  if (ReleaseHeldTap()) return true;
  if (promoPopupGivenUp_) return false;
  promoPopupWait_ += engine::Time::unscaledDeltaTime();
  if (promoPopupWait_ > kPromoPopupPatience) {
    if (++promoPopupTries_ >= kPromoPopupTries) {
      promoPopupGivenUp_ = true;
      // Not the run's give-up: after the player's match what still stands there is met as any popup
      // is, and a visit it keeps from the main page gives up on its own.
      Record("promotion popup: still open after " + std::to_string(kPromoPopupTries) + " tries at its close");
      return false;
    }
    // The visual may have changed under the tap, or its close come in late: the one shown now, without a new look.
    promoPopupWait_ = kPromoPopupLook;
    promoPopupCloseTapped_ = false;
  }
  if (promoPopupWait_ < kPromoPopupLook || promoPopupCloseTapped_) return true;
  PromoGfx* visual = ShownPromoVisual();
  engine::GameObject* close = visual != nullptr && visual->closeButton ? visual->closeButton->gameObject() : nullptr;
  if (close != nullptr && TapObject(close, "close on the promotion popup")) promoPopupCloseTapped_ = true;
  return true;
}

bool HeadlessPlayer::DeclineSignInInvitation() {
  // Over the lobby only: a match under way has none, and its frames skip the page's name.
  const bool inMatch = started_ && !done_;
  UIFacebookInviteLoginPanel* invitation =
      !inMatch && UIManager::ActivePageName() == "MainPage" ? ShownInvitation() : nullptr;
  if (invitation == nullptr) {
    invitationWait_ = 0;
    invitationCloseTapped_ = invitationForced_ = false;
    return false;
  }
  if (ReleaseHeldTap()) return true;
  invitationWait_ += engine::Time::unscaledDeltaTime();
  if (invitationWait_ < kInvitationLook) return true;
  if (!invitationCloseTapped_) {
    engine::GameObject* close = invitation->closeBtn ? invitation->closeBtn->gameObject() : nullptr;
    invitationCloseTapped_ = TapObject(close, "close on the sign-in invitation");
  }
  if (invitationWait_ < kInvitationPatience) return true;
  if (!invitationForced_) {
    // Covered, or the tap did not take: the panel's own close, as its back key has it.
    invitationForced_ = true;
    Record("sign-in invitation: declined as the back key does");
    invitation->Signal_OnCloseRelease();
    return true;
  }
  // Still there: the lobby is handed back with it.
  return invitationWait_ < 2 * kInvitationPatience;
}

}  // namespace freekick::app
