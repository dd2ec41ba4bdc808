// The hub's economy handlers.

#include "analytics/builders/EconomyEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace E = Services::Analytics::Events;

void ReroraAnalyticsEvents::OnVideoAdsSuggestionClosed(int32_t placement) {
  // The "none" result is left out of the posted event. The step is passed for each placement but
  // posted only for the progressive reward: at step 3, placement 1 carries "progressive_reward":3
  // and placement 5 carries no step.
  E::VideoAdsEvent::Send(placement, "skip", "none", ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnVideoAdsSuggestionUserPurchase(int32_t placement) {
  E::VideoAdsEvent::Send(placement, "purchase", "none", ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnVideoAdsWatched(int32_t placement, const std::string& result) {
  E::VideoAdsEvent::Send(placement, "watch", result, ProgressiveVideoAdsStep);
}

void ReroraAnalyticsEvents::OnUIFreeCoinsPopupEnter() {
  // The last page is read but not changed here, so the later free-coins steps still name the page
  // the player is on. The amount stays 0 until the collect step.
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

void ReroraAnalyticsEvents::OnPiggyBankPopupAppeared(int32_t level) { E::PiggyBankShowEvent::Send(level); }

void ReroraAnalyticsEvents::OnPiggyBankOpened(int32_t level, const std::string& placement) {
  E::PiggyBankOpenEvent::Send(level, placement);
}

void ReroraAnalyticsEvents::OnUpgradeStat(int32_t id, bool isHardCurrency, int32_t upgradeCost) {
  // The record has to be filled before the send, because the event is built from it.
  upgrade.OnUpgradeStat(id, isHardCurrency, upgradeCost);
  E::UpgradeEvent::Send(upgrade);
}

void ReroraAnalyticsEvents::OnUpgradeBall(int32_t id, bool isHardCurrency, int32_t upgradeCost) {
  upgrade.OnUpgradeBall(id, isHardCurrency, upgradeCost);
  E::UpgradeEvent::Send(upgrade);
}

// The spin counters count the spins of one stay on the wheel, so a press
// clears only the last prize.
void ReroraAnalyticsEvents::OnSpinAndWinSpin() {
  spinwin.prizeAmount = 0;
  spinwin.prizeType.clear();
  spinwin.spinSkipped = false;
  spinwin.isGoldSpin = false;
  // The placement is taken before the last page changes, or the first spin would name the wheel
  // itself. From the main page the first press gives "MainPage" and a second press in the same
  // stay gives "SpinAndWin".
  spinwin.SetPlacement(lastPage_);
  UpdateLastPage("SpinAndWin");
}

void ReroraAnalyticsEvents::OnSpinAndWinPrize(bool isGoldSpin, const std::string& prizeType, int32_t prizeAmount) {
  spinwin.OnSpinAndWinReceived(isGoldSpin, prizeType, prizeAmount);
  E::SpinWinEvent::Send(spinwin);
  // Runs after the send because the event counts the spins before this one: the first free spin
  // posts 0 and the second posts 1.
  spinwin.OnSpinAndWinDone();
}

void ReroraAnalyticsEvents::OnSpinAndWinDismissed() {
  spinwin.OnSpinAndWinDismissed();
  E::SpinWinEvent::Send(spinwin);
  // The dismissal still reports the stay's counters, so they are wiped only after it is sent.
  spinwin.Clear();
}

void ReroraAnalyticsEvents::OnUIPromoBagProposeEnter() {
  // The placement is saved only at the first showing; a second one would save "DiscountOffer"
  // itself, and closing could no longer restore the page's placement.
  if (!bagFromDiscountOffer_) bagPlacementBeforeOffer_ = sportbag.placement;
  bagFromDiscountOffer_ = true;
  sportbag.placement = "DiscountOffer";
}

void ReroraAnalyticsEvents::OnUIPromoBagProposeClosed() {
  // Without a pending offer there is nothing to restore, and going on would overwrite the
  // placement with an old saved one.
  if (!bagFromDiscountOffer_) return;
  bagFromDiscountOffer_ = false;
  sportbag.placement = bagPlacementBeforeOffer_;
}

// The proposal shows on the bag page, and buying from it sets the page up again
// before the bag is opened: that set-up keeps the offer's placement.
void ReroraAnalyticsEvents::OnUIOpenBagPageEnter() {
  if (bagFromDiscountOffer_) {
    bagFromDiscountOffer_ = false;
  } else {
    // Read before UpdateLastPage below, so the bag is placed on the page the player came from.
    sportbag.placement = lastPage_;
  }
  UpdateLastPage("OpenBagPage");
}

void ReroraAnalyticsEvents::OnSportBagsOpened(
    const std::string& bagCategory, const std::vector<ReroraAnalytics::EventsData::SportBagData::BagsProduct>& bagList) {
  sportbag.OnOpened(bagCategory, bagList);
  E::SportBagsEvent::Send(sportbag);
  // This also empties the placement, so another bag opened without entering the page again is sent
  // with an empty one.
  sportbag.Clear();
  bagFromDiscountOffer_ = false;
}
