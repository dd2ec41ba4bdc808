// The VIP pass bought through the store: the pass products the server
// granted with the purchase become owned, and the bought-pass popup lists
// what the pass adds at once.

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
  payout.kind = "vip_pass";
  payout.key = ZeviveDoVari::PurchaseKeyOf(payout.kind, purchase);
  payout.source = id;
  for (const protocol::user_info_update& grant : ZeviveDoVari_Utils::PurchaseGrants(purchase)) {
    if (grant.type() != protocol::user_info_update::Product || !PlayerData::ProductIsVipPass(grant.product_id())) continue;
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
  const std::string tag = activeSpecialEvent->thisEvent != nullptr ? activeSpecialEvent->thisEvent->customEventTag.value_or("") : "";
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const std::string popupName = CustomViewManager::GetVipPassBoughtPopup(tag);
  if (dynamic == nullptr || !dynamic->ElementExists(popupName)) {
    // Without its popup the event pages still take the VIP look.
    TriggerVipAnimation();
    return;
  }
  auto* popup = dynamic_cast<IVipPassBoughtPopup*>(dynamic->ShowElement(popupName));
  if (popup != nullptr) popup->Setup(GetReachedVipPrizesOfActiveEvent());
}

std::vector<protocol::item_won> SpecialEventsManager::GetReachedVipPrizesOfActiveEvent() {
  std::vector<protocol::item_won> items;
  // Each reached attempt once: equal prizes of several attempts are several prizes.
  for (const SpecialEventReward& reward : ReachedVipRewardsOfActiveEvent()) {
    protocol::item_won item;
    if (reward.type == SpecialEventReward::Type::Coins) {
      item.set_items_id(SpecialEventReward::kCoinsId);
    } else if (reward.type == SpecialEventReward::Type::Cash) {
      item.set_items_id(SpecialEventReward::kCashId);
    } else {
      item.set_items_id(reward.id);
    }
    item.set_quantity(reward.quantity);
    items.push_back(item);
  }
  return items;
}
