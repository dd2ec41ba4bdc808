// The VIP pass bought through the store: the pass products the server
// granted with the purchase become owned, and the bought-pass popup lists
// the prizes the purchase granted beside them.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/InAppManager.h"
#include "economy/ZeviveDoVari.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "engine/Debug.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/IVipPassBoughtPopup.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "protocol/player.pb.h"
#include "ui/shell/UIDynamicManager.h"

using InAppsFlowWrapper::Utils::InAppPurchase;

void SpecialEventsManager::Start() {
  // Both live on the managers' object; the store facade is made first.
  purchases_ = ZeviveDoVari::Instance();
  if (ZeviveDoVari* store = purchases_.get()) {
    purchaseToken_ = store->OnPurchaseReported.Subscribe([this](const InAppPurchase& p) { OnStorePurchaseReported(p); });
  }
}

void SpecialEventsManager::OnDestroy() {
  if (ZeviveDoVari* store = purchases_.get()) store->OnPurchaseReported.Unsubscribe(purchaseToken_);
  purchaseToken_ = 0;
  Manager<SpecialEventsManager>::OnDestroy();
}

namespace {

// A prize the purchase granted, as a won item: currencies by their product, with the change.
void GrantedItem(const protocol::user_info_update& grant, std::vector<protocol::item_won>& items) {
  protocol::item_won item;
  switch (grant.type()) {
    case protocol::user_info_update::Coins:
      item.set_items_id(SpecialEventReward::kCoinsId);
      break;
    case protocol::user_info_update::Cash:
      item.set_items_id(SpecialEventReward::kCashId);
      break;
    case protocol::user_info_update::Product:
      if (!grant.has_product_id() || grant.product_id() <= 0) return;
      item.set_items_id(grant.product_id());
      break;
    default:
      return;
  }
  if (grant.delta_amount() <= 0) return;
  item.set_quantity(grant.delta_amount());
  items.push_back(item);
}

}  // namespace

void SpecialEventsManager::OnStorePurchaseReported(const InAppPurchase& purchase) {
  if (vipTournamentHandler == nullptr) return;
  // Only what the server validated counts: a failed, pending or timed-out purchase owns nothing.
  const bool granted = purchase.validationIsSuccessful &&
                       (purchase.result == InAppPurchase::Result::Success || purchase.result == InAppPurchase::Result::Restored);
  if (!granted) return;
  const std::string id = InAppsFlowWrapper::InAppManager::RemoveProductIdHeader(purchase.fullProductId);
  if (!vipTournamentHandler->GetVipPassDataByPurchaseId(id)) return;
  // Under the store's purchase: a second report of it (a repeat, a restart) owns nothing more and shows nothing.
  Payout payout;
  std::vector<protocol::item_won> prizes;  // what the purchase paid beside the pass, as the popup lists it
  payout.kind = "vip_pass";
  payout.key = ZeviveDoVari::PurchaseKeyOf(payout.kind, purchase);
  payout.source = id;
  for (const protocol::user_info_update& grant : ZeviveDoVari_Utils::PurchaseGrants(purchase)) {
    if (grant.type() != protocol::user_info_update::Product || !PlayerData::ProductIsVipPass(grant.product_id())) {
      GrantedItem(grant, prizes);
      continue;
    }
    // A granted pass is held, whatever count the answer names.
    payout.lines.push_back(GrantLine::Total(GrantLine::Target::Product, std::max(grant.final_amount(), 1), grant.product_id()));
  }
  if (payout.lines.empty()) {
    engine::Debug::LogWarning("[SpecialEventsManager] the purchase of " + id + " granted no pass");
    return;
  }
  if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) return;
  engine::Debug::Log("[SpecialEventsManager] VIP pass bought: " + id);
  if (purchase.IsNativeRestore() || !HasActiveEvent()) return;
  // The pass is owned; the event pages show it at the next sign-in, not over the forced close's notice.
  if (ZeviveDoVari::SessionClosedByForce()) return;
  const std::string tag = activeSpecialEvent->thisEvent != nullptr ? activeSpecialEvent->thisEvent->customEventTag.value_or("") : "";
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const std::string popupName = CustomViewManager::GetVipPassBoughtPopup(tag);
  if (dynamic == nullptr || !dynamic->ElementExists(popupName)) {
    // Without its popup the event pages still take the VIP look.
    TriggerVipAnimation();
    return;
  }
  auto* popup = dynamic_cast<IVipPassBoughtPopup*>(dynamic->ShowElement(popupName));
  if (popup != nullptr) popup->Setup(prizes);
}
