/*
 * Carries out an offer's button actions and reports each as done, failed or still pending. A
 * redirect target is a bar-separated string whose first piece names the command and whose
 * remaining pieces are its arguments; an unknown command fails. Purchases go either to the game
 * server or to the platform store and return before their outcome is known, so each path that
 * cannot start one settles the waiting action itself. Web addresses end up in the default
 * delegate's opener, which has the last word on whether they open.
 */
#include "promotions/ReroraActionDelegate.h"

#include <memory>
#include <vector>

#include "analytics/builders/PromoSystemEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "economy/InAppManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

using Quillon::PromoSystem::ActionResult;
using Quillon::PromoSystem::Offer;

namespace {

// Keeps empty pieces and returns at least one piece, so the caller may read the first without a
// check. "RedirectToPage|shop|cash" gives three pieces; "ShowOfferForDisplay|" gives two, the
// second empty. After a trailing bar the start equals the text's length, which substr accepts and
// answers with an empty string.
std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  while (true) {
    const size_t bar = text.find('|', from);
    pieces.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return pieces;
    from = bar + 1;
  }
}

}  // namespace

// False as well when there is no UI manager or no popup is open, so callers can ask at any moment.
bool ReroraActionDelegate::IsCurrentPageShop() {
  UIManager* ui = UIManager::Instance();
  UIPopup* front = ui != nullptr ? ui->FrontPopup() : nullptr;
  return front != nullptr && front->GetComponent<UIShopScrollerPage>() != nullptr;
}

ActionResult ReroraActionDelegate::RedirectToTarget(const std::string& target, Offer* offer) {
  if (target.empty()) return ActionResult::Fail;
  const std::vector<std::string> pieces = SplitBar(target);
  const std::string& command = pieces[0];
  // A missing argument reads as empty, so "ShowOfferForDisplay" and "ShowOfferForDisplay|" are
  // refused by the same check.
  auto argument = [&pieces](size_t i) { return i < pieces.size() ? pieces[i] : std::string(); };

  if (command == "ShowOfferForDisplay") {
    Quillon::PromoSystem::PromoManager* promotions = Quillon::PromoSystem::PromoManager::Instance();
    if (argument(1).empty() || offer == nullptr || promotions == nullptr) return ActionResult::Fail;
    return promotions->ShowOfferForDisplayType(argument(1), *offer) ? ActionResult::Success : ActionResult::Fail;
  }
  if (command == "OpenCrossPromoUrl") {
    // A copy, because the link tag and the token may be appended to it below.
    std::string address = argument(1);
    ReroraPromoManager* promotions = ReroraPromoManager::Get();
    if (address.empty() || offer == nullptr || promotions == nullptr) return ActionResult::Fail;
    const std::string& promoId = offer->Config().offerId;
    // Checked before the event is sent, so an offer that is no cross promotion fails without being
    // reported.
    if (!promotions->IsCrossPromo(promoId)) return ActionResult::Fail;
    if (promotions->ShouldAppendCrossPromoToken(promoId))
      address += promotions->GetCrossPromoLinkTag(promoId) + promotions->GetTokenForCrossPromo(promoId);
    Services::Analytics::Events::CrossPromoEvent::Send(IsCurrentPageShop());
    // The address may now carry the player's token: it goes to the opener only, never to the log.
    return DefaultActionDelegate::OpenURL(address) == ActionResult::Success ? ActionResult::Success : ActionResult::Fail;
  }
  if (command == "RedirectToPage") {
    if (argument(1) != "shop") return ActionResult::Fail;
    // The area and its extra data are static values, stored before the popup is pushed so that
    // they are in place when the shop starts. An argument left out keeps the value already there.
    if (!argument(2).empty()) UIShopScrollerPage::areaToBeShownAtStartup = argument(2);
    if (!argument(3).empty()) UIShopScrollerPage::areaToBeShownAtStartupExtraData = argument(3);
    if (UIManager* ui = UIManager::Instance()) ui->PushPopup("ShopScrollerPage");
    return ActionResult::Success;
  }
  return ActionResult::Fail;
}

ActionResult ReroraActionDelegate::Purchase(const std::string& transactionId) {
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product =
      configuration != nullptr ? configuration->GetProductInfo(transactionId) : nullptr;
  // Products paid with coins or cash are bought at the game server.
  const bool paidInGame = product != nullptr && product->PaidInGame();
  // A product missing from the configuration, or a missing configuration, counts as not paid in
  // the game and therefore goes to the store.
  if (paidInGame) {
    if (GameManager* game = GameManager::Instance()) {
      game->BuyProductByPurchaseId(transactionId, 0, 0.0f);
    } else {
      // With no game manager there is nobody to report the purchase's end, so the action is
      // settled as failed here.
      OnPurchaseComplete(transactionId, false);
    }
  } else if (InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance()) {
    // A purchase the store does not start (another runs) would leave the
    // action waiting for the next purchase's answer.
    if (!store->PurchaseProduct(transactionId)) OnPurchaseComplete(transactionId, false);
  } else {
    // Nothing will answer: the waiting action settles as failed at once.
    engine::Debug::LogWarning("Promo Action Purchase: no store for " + transactionId);
    // This runs before Delayed is returned below: the action is settled while the caller is still
    // inside this call.
    OnPurchaseComplete(transactionId, false);
  }
  return ActionResult::Delayed;
}

// The cross-promotion redirect calls the default delegate directly and so does not pass through
// this override.
ActionResult ReroraActionDelegate::OpenURL(const std::string& url) {
  // Campaign addresses may carry tokens: the address itself stays out of the log.
  engine::Debug::Log("Promo Action OpenURL");
  return DefaultActionDelegate::OpenURL(url);
}
