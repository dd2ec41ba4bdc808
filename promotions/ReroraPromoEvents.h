#pragma once
// The game's moments as promotion event names: the one place that publishes
// them, so campaign authors have a single list of names their triggers can wait for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/records/GameTypes.h"

class ProductData;
namespace Rerora {
struct TierData;
}

class ReroraPromoEvents {
 public:
  // Sections of the shop popup, as its state numbers them.
  enum ShopState : int32_t { NONE = 0, MenuPage = 1, HardCurrency = 2, SoftCurrency = 3, Bags = 4, Balls = 5 };
  // Sign-in realms that have names of their own.
  static constexpr int32_t kRealmGuest = 0;
  static constexpr int32_t kRealmFacebook = 1;
  static constexpr int32_t kRealmApple = 8;

  // Session and account.
  static void TriggerSessionStateEvents(bool userChanged, int32_t realm, bool userIsPurchaser);
  static void TriggerUserLoggedInInCountry(const std::optional<std::string>& countryCode);

  // Player progress.
  static void TriggerLevelUpEvents(int32_t newLevel);
  static void TriggerFirstTutorialFinishedEvent();
  static void TriggerSecondTutorialFinishedEvent();
  static void TriggerAchievementEvent(int32_t achievementId);

  // Matches.
  static void TriggerTierSelectorShownEvent(Rerora::GameplayTypes gameplayType);
  static void TriggerGenericMatchStartedEvent();
  static void TriggerMatchStartedEvents(const Rerora::TierData& tierData);
  static void TriggerMatchFinishedEvents(const Rerora::TierData& tierData, bool won);

  // Purchases.
  static void TriggerPurchaseEvent(const ProductData* productInfo);
  static void TriggerOnPurchaseValidatedEvent(const std::string& productId);

  // Pages and popups.
  static void TriggerEnterFreeCashEvent();
  static void TriggerLeaveFreeCashEvent();
  static void TriggerEnterCustomizeEvent();
  static void TriggerLeaveCustomizeEvent();
  static void TriggerLeaderboardEnterEvent();
  static void TriggerLeaderboardLeaveEvent();
  static void TriggerEnterPlayWithFriendsEvent();
  static void TriggerLeavePlayWithFriendsEvent();
  static void TriggerEnterEmotesEvent();
  static void TriggerLeaveEmotesEvent();
  static void TriggerEnterOpenBagPageEvent();
  static void TriggerLeaveOpenBagPageEvent();
  static void TriggerAcquisitionPopupEvent(bool shown);

  // Mini-games.
  static void TriggerEnterMiniGameEvent(const std::string& minigame);
  static void TriggerLeaveMiniGameEvent(const std::string& minigame);

  // Shop.
  static void TriggerEnterShopEvent(ShopState shopState);
  static void TriggerEnterShopEvent(const std::optional<std::string>& areaToBeShown);
  static void TriggerLeaveShopEvent(ShopState shopState);
  static void TriggerLeaveShopEvent(const std::optional<std::string>& areaToBeShown);
  static ShopState ConvertToShopState(const std::optional<std::string>& areaToBeShown);

  // Seasons and events.
  static void TriggerSeasonStartedEvent(const std::string& seasonId);
  static void TriggerSeasonEndedEvent();
  static void TriggerCupEventStartedEvent(const std::string& eventId);

  // Promotion control.
  static void TriggerStartEvent(const std::string& promoId);
  static void TriggerKillEvent(const std::string& promoId);
  static void TriggerPomEventsToSuppressOtherPromos();
  static void TriggerLobbyButtonsResetEvent();
  static void TriggerSpecificResetBadgeEnd(const std::string& promoId);
  static void TriggerCrossPromoRewardEvent(const std::string& rewardStartTrigger);
  static void TriggerGenericEvent(const std::string& evt);

  // Every "$" of the pattern replaced by the value.
  static std::string Fill(const std::string& pattern, const std::string& value);
};
