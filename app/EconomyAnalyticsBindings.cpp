/*
 * Fills the callback slots that the ads, shop, spin, bag and piggy bank code exposes with lambdas
 * that forward to the ReroraAnalyticsEvents hub. Binding sends nothing itself: a lambda runs when
 * its slot is called, and looks up the singletons it needs at that moment. The slots can therefore
 * be filled before the hub exists, and an event raised without a hub is dropped. One slot runs the
 * other way, letting the event builders read the player's hard currency.
 */
#include "app/EconomyAnalyticsBindings.h"

#include <string>
#include <vector>

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "analytics/builders/EconomyEvents.h"
#include "analytics/builders/BuilderFacts.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/BagData.h"
#include "config/records/BagsProduct.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIShopPopup.h"
#include "engine/GameObject.h"
#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

// Asked for again at each event and not kept, so a null result has to be expected by the callers
// below.
ReroraAnalyticsEvents* Hub() { return ReroraAnalyticsEvents::Instance(); }

// Where a claim was made: the front popup, else the active page.
std::string FrontPopupOrPage() {
  UIManager* pages = UIManager::Instance();
  // Without a UIManager there is no popup to ask for, so the result falls through to the static
  // page name.
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->gameObject()->name() : UIManager::ActivePageName();
}

}  // namespace

// Slots are assigned, not added to, so a second call replaces the lambdas and doesn't double the
// events.
void BindEconomyAnalytics(UnwiredList& /*waiting*/) {
  Services::Analytics::Events::builderFacts().hardCurrency = [] {
    // With no player data the balance is reported as 0, the same as for a player who has spent
    // everything.
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.hardCurrency : uint64_t{0};
  };
  ReroraVideoAds::hooks().videoAdsWatched = [](int32_t placement, const std::string& result) {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnVideoAdsWatched(placement, result);
  };
  net::FeatureServices::freeCoinsAnalytics = [](int32_t amount, const std::string& where) {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnFreeCoinsCollectResponseReceived(amount, where);
  };
  net::FeatureServices::spinAnalytics = [](bool gold, const std::string& prizeName, int32_t amount) {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnSpinAndWinPrize(gold, prizeName, amount);
  };
  // The bag opened is the one the shop last chose.
  net::FeatureServices::bagsOpenedAnalytics = [](const std::vector<BagsProduct>& shown) {
    // The hub is tested before the list is built, so without one no product is copied.
    ReroraAnalyticsEvents* hub = Hub();
    if (hub == nullptr) return;
    std::vector<ReroraAnalytics::EventsData::SportBagData::BagsProduct> bags;
    bags.reserve(shown.size());
    for (const BagsProduct& product : shown)
      bags.push_back({product.id, product.quantity, static_cast<int32_t>(product.type)});
    // The category isn't passed in with the products but read from the shop's static selection
    // when the callback runs. A selection changed between the opening and this call would be
    // reported instead.
    hub->OnSportBagsOpened(BagData::CategoryName(static_cast<BagData::BagCategory>(UIShopPopup::SelectedBagCategory)),
                           bags);
  };
  UIFreeCashPopup::Hooks& freeCash = UIFreeCashPopup::hooks();
  freeCash.progressiveAction = [] {
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    // The progress sent is read from the ads object, so this event needs both singletons and is
    // dropped if either is missing.
    if (ReroraAnalyticsEvents* hub = Hub(); hub != nullptr && ads != nullptr)
      hub->OnVideoAdsProgressiveAction(ads->ProgressiveVideoAdsProgress());
  };
  freeCash.progressiveSuggestionClosed = [] {
    using Placement = Services::Analytics::Events::VideoAdsEvent::Placement;
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnVideoAdsSuggestionClosed(static_cast<int32_t>(Placement::progressiveReward));
  };
  freeCash.freeCoinsClick = [] {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnUIFreeCoinsButtonClick();
  };
  freeCash.facebookLogin = [] {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnUIFreeCashFacebookLogin();
  };
  freeCash.popupShown = [] {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnVideoAdsPopupShown();
  };
  CorvellPiggyBankManager::Hooks& piggy = CorvellPiggyBankManager::hooks();
  piggy.filled = [](int32_t level) {
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnPiggyBankFilled(level);
  };
  piggy.opened = [](int32_t level) {
    // The place is worked out during the call, so the popup the bank was opened from must still be
    // in front when the hook fires.
    if (ReroraAnalyticsEvents* hub = Hub()) hub->OnPiggyBankOpened(level, FrontPopupOrPage());
  };
}

}  // namespace freekick::app
