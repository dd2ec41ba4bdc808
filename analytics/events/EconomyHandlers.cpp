// The hub's economy handlers.

#include "analytics/builders/EconomyEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace E = Services::Analytics::Events;

void ReroraAnalyticsEvents::OnVideoAdsSuggestionClosed(int32_t placement) {
  E::VideoAdsEvent::Send(placement, "skip", "none", ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnVideoAdsSuggestionUserPurchase(int32_t placement) {
  E::VideoAdsEvent::Send(placement, "purchase", "none", ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnVideoAdsWatched(int32_t placement, const std::string& result) {
  E::VideoAdsEvent::Send(placement, "watch", result, ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnUIFreeCoinsPopupEnter() {
  E::FreeCoinsEvent::Send("1_press_free_coins_menu", lastPage_, 0);
}

void ReroraAnalyticsEvents::OnUIFreeCoinsButtonClick() {
  E::FreeCoinsEvent::Send("2_press_free_coins_button", lastPage_, 0);
}

void ReroraAnalyticsEvents::OnUIFreeCoinsCollectClick(int32_t rewardAmount) {
  E::FreeCoinsEvent::Send("3_collect_free_coins", lastPage_, rewardAmount);
}

void ReroraAnalyticsEvents::OnFreeCoinsCollectResponseReceived(int32_t amount, const std::string& placement) {
  E::FreeCoinsCollectedEvent::Send(amount, placement);
}

void ReroraAnalyticsEvents::OnPiggyBankFilled(int32_t level) { E::PiggyBankFillEvent::Send(level); }

void ReroraAnalyticsEvents::OnPiggyBankOpened(int32_t level, const std::string& placement) {
  E::PiggyBankOpenEvent::Send(level, placement);
}
