/*
 * Wraps the promotions session hook so that two steps go to the lobby button and the others to the
 * hook bound earlier, and lets the shop badge and promotion manager query whichever button or
 * badge instance exists at call time.
 */
#include "app/LobbyButtonBindings.h"

#include <string>
#include <utility>

#include "net/ServerConnectionServices.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

bool IsLobbyButtonPromo(const std::string& promoId) {
  const ReroraLobbyButton* button = ReroraLobbyButton::Get();
  // With no button instance, no offer counts as a lobby-button one.
  return button != nullptr && button->IsLobbyButtonPromo(promoId);
}

}  // namespace

void BindLobbyButton(UnwiredList& /*waiting*/) {
  // 62 comes before the engine is rebuilt (63), 64 after the session's events went out.
  S::SessionHook promotions = S::OnSession(net::SessionArea::Promotions);
  S::OnSession(net::SessionArea::Promotions) = [promotions = std::move(promotions)](const net::SessionStep& step) {
    if (step.step == 62 || step.step == 64) {
      if (ReroraLobbyButton* button = ReroraLobbyButton::Get()) {
        if (step.step == 62) button->OnSessionStateReceived();
        else button->TryPromoElection();
      }
      // Steps 62 and 64 stop here even when no button exists, so the earlier hook sees 63 but
      // neither of these.
      return;
    }
    // The earlier hook is empty if nothing was bound to this area before.
    if (promotions) promotions(step);
  };
  // Lobby-button offers count for neither the shop badge's bubble nor its number.
  UIPromoSmallBadgeStateManager::hooks().isLobbyButtonPromo = IsLobbyButtonPromo;
  ReroraPromoManager::hooks().isLobbyButtonPromo = IsLobbyButtonPromo;
  ReroraPromoManager::hooks().isNoNewDealPromo = [](const std::string& promoId) {
    const UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance();
    // Without a badge manager the answer is false.
    return badge != nullptr && badge->IsNoNewDealPromo(promoId);
  };
}

}  // namespace freekick::app
