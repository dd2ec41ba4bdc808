#include "analytics/builders/EconomyEvents.h"

#include "analytics/builders/BuilderFacts.h"

namespace Services::Analytics::Events {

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
  if (placement == static_cast<int32_t>(Placement::progressiveReward)) {
    event.ProgressiveReward(static_cast<double>(progressiveStep));
  }
  event.PopupAction(action);
  event.WalletGold(static_cast<int64_t>(Ask(builderFacts().hardCurrency)));
  if (action == "watch") event.Result(result);
  return event;
}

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

Quillon::HalvardCustom::PiggyBankOpen PiggyBankOpenEvent::Build(int32_t piggyBankLevel, const std::string& placement) {
  Quillon::HalvardCustom::PiggyBankOpen event;
  event.PiggyBankLevel(piggyBankLevel);
  event.Placement(placement);
  return event;
}

}  // namespace Services::Analytics::Events
