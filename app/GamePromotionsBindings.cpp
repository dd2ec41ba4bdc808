#include "app/GamePromotionsBindings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "app/UnwiredList.h"
#include "analytics/records/RecordFacts.h"
#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopOfferSection.h"
#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraLayoutDelegate.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/visuals/PromoDynamicItem.h"
#include "lobby/developer/TagComponent.h"
#include "promotions/visuals/UIPromoButtonHandler.h"
#include "protocol/player.pb.h"
#include "ranks/UILeaderboardPage.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/steps/RewardSteps.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "services/ReroraRuledActions.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

// By catalogue id: the packs of one kind share their product number.
void ProductPurchased(const std::string& catalogueId) { ReroraPromoEvents::TriggerOnPurchaseValidatedEvent(catalogueId); }

// Every store or coins answer settles the offer's waiting purchase, failed ones too.
void PurchaseAnswered(const std::string& productId, bool successful) {
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->OnPurchaseComplete(productId, successful);
}

// A store purchase started afresh: an earlier attempt the store never answered is over.
void PurchaseStarted(const std::string& productId) {
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->OnPurchaseStarted(productId);
}

}  // namespace

void GameControllerServices::PromoTriggerPurchaseValidated(const std::string& catalogueId) { ProductPurchased(catalogueId); }

void GameControllerServices::PromoTriggerMatchFinished(const Rerora::TierData& tier, bool won) {
  ReroraPromoEvents::TriggerMatchFinishedEvents(tier, won);
}

bool GameControllerServices::PromoIsOfferActive(const std::string& offer) { return ReroraPromoManager::IsOfferActive(offer); }

void GameControllerServices::PromoOnCrossPromoPurchase() {
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->OnCrossPromoPurchase();
}

void GameMatchServices::SetPromoUpdatesLocked(bool locked) { ReroraPromoManager::SetUpdateLocked(locked); }

namespace {

// The promotion the post-match page offers a player short of the tier's entry fee.
constexpr const char* kOutOfCoinsPromo = "OutOfCoins";

void BindShopMoments() {
  UIShopScrollerPage::hooks().activeCommonPromos = [] {
    const ReroraPromoManager* promotions = ReroraPromoManager::Get();
    return promotions != nullptr ? static_cast<int32_t>(promotions->GetActiveCommonPromos().size()) : 0;
  };
  UIShopOfferSection::hooks().hasActiveOffers = [] {
    const auto* promotions = Quillon::PromoSystem::PromoManager::Instance();
    return promotions != nullptr &&
           promotions->HasActiveOffersForDisplay(ReroraLayoutDelegate::GetShopOffersSectionDisplayType().layoutType);
  };
  UIShopPopup::hooks().enterShop = [](UIShopPopup::State state) {
    ReroraPromoEvents::TriggerEnterShopEvent(static_cast<ReroraPromoEvents::ShopState>(state));
  };
  UIShopPopup::hooks().leaveShop = [](UIShopPopup::State state) {
    ReroraPromoEvents::TriggerLeaveShopEvent(static_cast<ReroraPromoEvents::ShopState>(state));
  };
  // The shop page: on its start-up section as it opens, none as it closes.
  const auto area = [](const std::string& name) {
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
  };
  UIShopScrollerPage::hooks().enterShopEvent = [area](const std::string& name) {
    ReroraPromoEvents::TriggerEnterShopEvent(area(name));
  };
  UIShopScrollerPage::hooks().leaveShopEvent = [area](const std::string& name) {
    ReroraPromoEvents::TriggerLeaveShopEvent(area(name));
  };
  UIShopPopup::hooks().leaveMiniGame = [](const std::string& miniGame) { ReroraPromoEvents::TriggerLeaveMiniGameEvent(miniGame); };
  ReroraAnalytics::EventsData::facts().activeOffersWithBubble = [] {
    const ReroraPromoManager* promotions = ReroraPromoManager::Get();
    return promotions != nullptr ? promotions->TotalActiveAndWithBubbleOffers() : 0;
  };
  UIRewardPage::hooks().tryToTriggerOutOfCoins = [](int32_t tierId) {
    ReroraPromoManager* promotions = ReroraPromoManager::Get();
    if (promotions == nullptr) return false;
    promotions->LastNotAffordableTierId = tierId;
    ReroraPromoEvents::TriggerStartEvent(kOutOfCoinsPromo);
    return ReroraPromoManager::IsOfferActive(kOutOfCoinsPromo);
  };
}

// The reward page's finished match as promotion events, chained with the other
// areas' notices. The chain outlives a restart and their wrappers hide ours, so
// a mark held by our link tells whether it is still in the chain.
struct PromoMatchNotice {
  std::function<void(bool)> others;
  std::shared_ptr<const bool> mark;
  void operator()(bool won) const {
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->CurrentTierData) ReroraPromoEvents::TriggerMatchFinishedEvents(*game->CurrentTierData, won);
    if (others) others(won);
  }
};

void BindMatchNotices() {
  static std::weak_ptr<const bool> placed;
  if (!placed.expired()) return;
  auto mark = std::make_shared<const bool>(true);
  placed = mark;
  auto& hook = UIRewardPage::hooks().matchFinishedNotices;
  const std::function<void(bool)>& notices = hook;  // the plain function, not a wrapper of the hook
  hook = PromoMatchNotice{notices, std::move(mark)};
}

// The item views of a visual name their items through the developer tools' tags.
void BindItemTags() {
  using Dev = PromoDynamicItem::DevTag;
  static_assert(static_cast<int32_t>(Dev::PromoCoins) == static_cast<int32_t>(Development::Tag::PromoCoins) &&
                static_cast<int32_t>(Dev::PromoCash) == static_cast<int32_t>(Development::Tag::PromoCash) &&
                static_cast<int32_t>(Dev::PromoBags) == static_cast<int32_t>(Development::Tag::PromoBags) &&
                static_cast<int32_t>(Dev::PromoItems) == static_cast<int32_t>(Development::Tag::PromoItems) &&
                static_cast<int32_t>(Dev::PromoProduct) == static_cast<int32_t>(Development::Tag::PromoProduct));
  PromoDynamicItem::hooks().setupTag = [](engine::Component& component, Dev type, const std::string& extraData) {
    if (auto* tag = dynamic_cast<Development::CorvellTagComponent*>(&component))
      tag->Setup(static_cast<Development::Tag>(type), extraData);
  };
}

// A coins or cash promotion button asks the player first; the popup lists the
// pack's grants and tells the button whether the player bought.
void BindPurchaseConfirmation() {
  UIPromoButtonHandler::hooks().showConfirmation = [](const std::string& productId, int32_t price, bool hardCurrency,
                                                      const std::string& title, std::function<void(bool)> onClose) {
    const ConfigurationManager* configuration = ConfigurationManager::Instance();
    std::vector<protocol::user_info_update> contents;
    try {
      if (configuration != nullptr) contents = configuration->GetPromoPackItem(productId);
    } catch (const ConfigurationFormatError& e) {
      // A pack the catalogue cannot list is not offered: nothing is bought.
      engine::Debug::LogError("[Promotions] no contents for '" + productId + "': " + e.what());
      if (onClose) onClose(false);
      return;
    }
    UIRoot::ShowPopupPromoConfirm(contents, price, hardCurrency, title, std::move(onClose));
  };
}

}  // namespace

void BindGamePromotions(UnwiredList&) {
  BindShopMoments();
  BindItemTags();
  BindMatchNotices();
  BindPurchaseConfirmation();
  Reward::Steps::services().triggerLevelUpEvents = [](int32_t level) {
    ReroraPromoEvents::TriggerLevelUpEvents(level);
    if (ReroraRuledActions* ruled = ReroraRuledActions::Instance()) ruled->OnLevelUp();
  };
  ZeviveDoVari::hooks().promoPurchaseEvent = ProductPurchased;
  ZeviveDoVari::hooks().promoPurchaseComplete = PurchaseAnswered;
  ZeviveDoVari::hooks().promoPurchaseStarted = PurchaseStarted;
  net::FeatureServices::promoPurchaseComplete = PurchaseAnswered;
  // The season's start and end and the leaderboard page's visits are promotion moments too.
  CorvellSeasonPassManager::hooks().seasonStarted = [](const std::string& seasonId) {
    ReroraPromoEvents::TriggerSeasonStartedEvent(seasonId);
  };
  CorvellSeasonPassManager::hooks().seasonEnded = [] { ReroraPromoEvents::TriggerSeasonEndedEvent(); };
  UILeaderboardPage::hooks().promoTrigger = [](bool entered) {
    if (entered)
      ReroraPromoEvents::TriggerLeaderboardEnterEvent();
    else
      ReroraPromoEvents::TriggerLeaderboardLeaveEvent();
  };
  // A pairing, then the match's start with the tier being played.
  using S = net::ServerConnectionServices;
  S::promoMatchStarting = [] { ReroraPromoEvents::TriggerGenericMatchStartedEvent(); };
  S::promoMatchStarted = [] {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    std::shared_ptr<Rerora::TierData> tier = game->CurrentTierData;
    if (!tier)
      if (const ConfigurationManager* configuration = ConfigurationManager::Instance())
        tier = configuration->GetTierData(game->CurrentTierId);
    if (tier) ReroraPromoEvents::TriggerMatchStartedEvents(*tier);
  };
}

}  // namespace freekick::app
