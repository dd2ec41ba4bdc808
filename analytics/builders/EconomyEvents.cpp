/*
 * Turns game values into economy event records and returns them unsent. Most builders copy their
 * arguments field by field; the others translate ids and flags into the collector's words or drop
 * values that do not apply. VideoAdsEvent also reads the player's balance through builderFacts at
 * the moment it builds, so its record depends on more than its arguments.
 */
#include "analytics/builders/EconomyEvents.h"

#include "analytics/builders/BuilderFacts.h"
#include "analytics/records/ProgressionRecords.h"

namespace Services::Analytics::Events {

// The cast is well defined for any number because the enum has a fixed underlying type. Ids
// without a case, 3 among them, end in default as "unknown".
std::string VideoAdsEvent::GetPlacementForHalvard(int32_t placement) {
  switch (static_cast<Placement>(placement)) {
    case Placement::progressiveReward: return "progressiveReward";
    case Placement::openTimedBag: return "openTimedBag";
    case Placement::Cupevent: return "cupevent";
    case Placement::bagcommoncard: return "bagcommoncard";
    case Placement::timedBagReduceTime: return "timedBagReduceTime";
    default: return "unknown";
  }
}

Quillon::HalvardCustom::VideoAds VideoAdsEvent::Build(int32_t placement, const std::string& action,
                                                     const std::string& result, int32_t progressiveStep) {
  Quillon::HalvardCustom::VideoAds event;
  event.Placement(GetPlacementForHalvard(placement));
  // For other placements the step is ignored and the key is not set, so a step of 0 there never
  // reaches the record.
  if (placement == static_cast<int32_t>(Placement::progressiveReward)) {
    event.ProgressiveReward(static_cast<double>(progressiveStep));
  }
  event.PopupAction(action);
  // Ask answers 0 when no balance hook is set, so a 0 here can mean an empty wallet or an unknown
  // one.
  event.WalletGold(static_cast<int64_t>(Ask(builderFacts().hardCurrency)));
  // The result is kept for the exact word "watch" only; with any other action the argument is
  // dropped.
  if (action == "watch") event.Result(result);
  return event;
}

// The origin argument goes out under the placement key.
Quillon::HalvardCustom::FreeCoins FreeCoinsEvent::Build(const std::string& step, const std::string& origin,
                                                       int32_t rewardAmount) {
  Quillon::HalvardCustom::FreeCoins event;
  event.FreeCoinsStep(step);
  event.Placement(origin);
  event.CoinsAmount(static_cast<int64_t>(rewardAmount));
  return event;
}

Quillon::HalvardCustom::FreeCoinsCollected FreeCoinsCollectedEvent::Build(int32_t coinsAmount,
                                                                         const std::string& placement) {
  Quillon::HalvardCustom::FreeCoinsCollected event;
  event.Coins(coinsAmount);
  event.Placement(placement);
  return event;
}

Quillon::HalvardCustom::PiggyBankFill PiggyBankFillEvent::Build(int32_t piggyBankLevel) {
  Quillon::HalvardCustom::PiggyBankFill event;
  event.PiggyBankLevel(piggyBankLevel);
  return event;
}

Quillon::HalvardCustom::PiggyBankShow PiggyBankShowEvent::Build(int32_t piggyBankLevel) {
  Quillon::HalvardCustom::PiggyBankShow event;
  event.PiggyBankLevel(piggyBankLevel);
  return event;
}

Quillon::HalvardCustom::PiggyBankOpen PiggyBankOpenEvent::Build(int32_t piggyBankLevel, const std::string& placement) {
  Quillon::HalvardCustom::PiggyBankOpen event;
  event.PiggyBankLevel(piggyBankLevel);
  event.Placement(placement);
  return event;
}

Quillon::HalvardCustom::Upgrade UpgradeEvent::Build(const ReroraAnalytics::EventsData::UpgradeData& data) {
  Quillon::HalvardCustom::Upgrade event;
  event.UpgradeId(std::to_string(data.id));
  event.UpgradeType(data.type);
  // Hard currency is called "cash" and everything else "coins".
  event.CurrencyName(data.isHardCurrency ? "cash" : "coins");
  event.CurrencyAmount(static_cast<int64_t>(data.amount));
  return event;
}

Quillon::HalvardCustom::SpinWin SpinWinEvent::Build(const ReroraAnalytics::EventsData::SpinWinData& spinwin) {
  Quillon::HalvardCustom::SpinWin event;
  // A skipped spin gives amount 0 and id "none" even if the record holds, say, 50 of some prize.
  // Both lines test the same flag and must change together.
  event.PrizeAmount(spinwin.spinSkipped ? int64_t{0} : static_cast<int64_t>(spinwin.prizeAmount));
  event.PrizeId(spinwin.spinSkipped ? std::string("none") : spinwin.prizeType);
  event.Type(spinwin.isGoldSpin ? "Gold" : "Free");
  event.Skipped(spinwin.spinSkipped);
  event.Placement(spinwin.placement);
  // The counters are sent for skipped spins too, exactly as the record holds them.
  event.CounterPreviousFreeSpin(spinwin.previousFreeSpin);
  event.CounterPreviousGoldSpin(spinwin.previousGoldSpin);
  return event;
}

Quillon::HalvardCustom::SportBags SportBagsEvent::Build(const ReroraAnalytics::EventsData::SportBagData& data) {
  using Json = Quillon::Core::Json;
  Quillon::HalvardCustom::SportBags event;
  // Only "common" is renamed; other categories pass through unchanged.
  event.BagType(data.category == "common" ? std::string("standard") : data.category);
  Json::List ids;
  for (int32_t id : data.GetItemIds()) ids.emplace_back(id);
  // The ids are wrapped in a second list: ids 3 and 7 become [[3, 7]], and a bag without items
  // gives [[]], not an empty outer list.
  Json::List items;
  items.emplace_back(std::move(ids));
  event.BagItems(std::move(items));
  event.Placement(data.placement);
  return event;
}

std::string VipPassPurchaseEvent::GetVipPassPlacementString(ReroraAnalyticsEvents::VipPassPlacement placement) {
  using P = ReroraAnalyticsEvents::VipPassPlacement;
  switch (placement) {
    case P::TournamentTeaser: return "tournament_teaser_popup";
    case P::TournamentTutorial: return "tournament_tutorial_popup";
    case P::TournamentTrack: return "tournament_track";
    case P::TournamentInfo: return "tournament_info_popup";
    case P::GetAdditionalAttempts: return "additional_attempts_button";
    // Unlike the video placements, an unlisted value gives empty text rather than "unknown", and
    // the placement key is still set with it.
    default: return "";
  }
}

Quillon::HalvardCustom::VipPassPurchase VipPassPurchaseEvent::Build(
    const std::string& productId, uint64_t inAppPurchaseEventId,
    ReroraAnalyticsEvents::VipPassPlacement vipPassPurchasePlacement) {
  Quillon::HalvardCustom::VipPassPurchase event;
  event.ProductId(productId);
  // Sent as decimal text, which keeps the whole unsigned 64-bit range, including ids too large for
  // a signed number.
  event.InAppPurchaseEventId(std::to_string(inAppPurchaseEventId));
  event.Placement(GetVipPassPlacementString(vipPassPurchasePlacement));
  return event;
}

}  // namespace Services::Analytics::Events
