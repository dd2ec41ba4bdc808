/*
 * Turns moments of the game into event names and passes them to PromoManager::Publish. A moment
 * with variants publishes its general name first and then narrower ones, with an id, level or
 * section put in place of the "$" in a pattern. The class keeps no state, so calling a function
 * twice publishes its names twice. The names and their order are what callers depend on: a changed
 * spelling silently misses whatever waits for the old one.
 */
#include "promotions/ReroraPromoEvents.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/TierData.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoEventDispatcher.h"

using Quillon::PromoSystem::PromoManager;
using Rerora::GameplayTypes;

namespace {

// Every name leaves through this one call, directly or by way of PublishWith.
void Publish(const std::string& name) { PromoManager::Publish(name); }

void PublishWith(const std::string& pattern, const std::string& value) { Publish(ReroraPromoEvents::Fill(pattern, value)); }

// The name and its per-tier form, then the same for the gameplay's prefix.
void PublishMatchPair(const std::string& what, const Rerora::TierData& tier) {
  // For "LOST" and tier 12 of a TargetRace this gives MATCH_LOST, MATCH_LOST_12, SH_MATCH_LOST and
  // SH_MATCH_LOST_12, in that order.
  const std::string id = std::to_string(tier.id);
  Publish("MATCH_" + what);
  PublishWith("MATCH_" + what + "_$", id);
  // Gameplay types other than these two have no prefix and stop after the first two names.
  const char* prefix = tier.gameplayType == GameplayTypes::TargetRace    ? "SH_"
                       : tier.gameplayType == GameplayTypes::Penaltykick ? "AD_"
                                                                         : nullptr;
  if (prefix == nullptr) return;
  Publish(std::string(prefix) + "MATCH_" + what);
  PublishWith(std::string(prefix) + "MATCH_" + what + "_$", id);
}

// Null means the state has no section of its own, as with NONE and MenuPage. The callers treat
// that differently: entering falls back to NORMAL, leaving publishes no section name.
const char* ShopSectionName(ReroraPromoEvents::ShopState state) {
  switch (state) {
    case ReroraPromoEvents::HardCurrency: return "CASH";
    case ReroraPromoEvents::SoftCurrency: return "GOLD";
    case ReroraPromoEvents::Bags: return "BAGS";
    case ReroraPromoEvents::Balls: return "BALLS";
    default: return nullptr;
  }
}

}  // namespace

std::string ReroraPromoEvents::Fill(const std::string& pattern, const std::string& value) {
  // Builds a new text in one pass over the pattern, so a "$" inside the value is copied as it is
  // and not replaced again. A pattern without "$" comes back unchanged.
  std::string out;
  for (char c : pattern) {
    if (c == '$') out += value;
    else out += c;
  }
  return out;
}

void ReroraPromoEvents::TriggerSessionStateEvents(bool userChanged, int32_t realm, bool userIsPurchaser) {
  Publish("SESSION_STARTED");
  Publish("USER_LOGGED_IN");
  // A realm without a name here, such as 5, publishes just the general login name.
  if (realm == kRealmGuest) Publish("USER_LOGGED_IN_AS_GUEST");
  else if (realm == kRealmApple) Publish("USER_LOGGED_IN_AS_APPLE");
  else if (realm == kRealmFacebook) Publish("USER_LOGGED_IN_AS_FACEBOOK");
  Publish(userIsPurchaser ? "IS_PAYING_USER" : "IS_NONPAYING_USER");
  // Comes last and only for a changed user; a reconnection of the same user leaves it out.
  if (userChanged) Publish("USER_LOGGED_IN_FIRST_SESSION");
}

void ReroraPromoEvents::TriggerUserLoggedInInCountry(const std::optional<std::string>& countryCode) {
  // An unknown country is still published, with nothing after the last underscore.
  PublishWith("USER_LOGGED_IN_IN_COUNTRY_$", countryCode.value_or(""));
}

void ReroraPromoEvents::TriggerLevelUpEvents(int32_t newLevel) {
  Publish("PLAYER_LEVEL_UP");
  PublishWith("PLAYER_LEVEL_UP_$", std::to_string(newLevel));
  // Compared with 0 and not with 1, because the remainder of a negative odd number is -1 in C++.
  Publish(newLevel % 2 != 0 ? "PLAYER_ODD_LEVEL_UP" : "PLAYER_EVEN_LEVEL_UP");
}

void ReroraPromoEvents::TriggerFirstTutorialFinishedEvent() {
  // Both tutorials publish this general name, so a trigger on it can fire after either; the second
  // name tells them apart.
  Publish("TUTORIAL_FINISHED");
  Publish("TUTORIAL_SH_FINISHED");
}

void ReroraPromoEvents::TriggerSecondTutorialFinishedEvent() {
  Publish("TUTORIAL_FINISHED");
  Publish("TUTORIAL_AD_FINISHED");
}

void ReroraPromoEvents::TriggerAchievementEvent(int32_t achievementId) {
  Publish("ACHIEVEMENT_DONE");
  PublishWith("ACHIEVEMENT_DONE_$", std::to_string(achievementId));
}

void ReroraPromoEvents::TriggerTierSelectorShownEvent(GameplayTypes gameplayType) {
  Publish("TIER_SELECTOR");
  // Everything except Penaltykick counts as SH here, whereas the match events give a prefix to
  // TargetRace and Penaltykick alone.
  Publish(gameplayType == GameplayTypes::Penaltykick ? "TIER_SELECTOR_AD" : "TIER_SELECTOR_SH");
}

void ReroraPromoEvents::TriggerGenericMatchStartedEvent() { Publish("MATCH_STARTING"); }

void ReroraPromoEvents::TriggerMatchStartedEvents(const Rerora::TierData& tierData) { PublishMatchPair("STARTED", tierData); }

void ReroraPromoEvents::TriggerMatchFinishedEvents(const Rerora::TierData& tierData, bool won) {
  // The end of the match goes out in full before its result: eight names for a prefixed gameplay
  // type, four for the others.
  PublishMatchPair("FINISHED", tierData);
  PublishMatchPair(won ? "WON" : "LOST", tierData);
}

void ReroraPromoEvents::TriggerPurchaseEvent(const ProductData* productInfo) {
  // Null is an ordinary input: TriggerOnPurchaseValidatedEvent passes it on when the catalogue
  // does not know the product.
  if (productInfo == nullptr) return;
  if (productInfo->purchaseType == "inapp_purchase") {
    // Also published at session start for users who have paid before. Repeating it here marks a
    // first-time buyer as paying without waiting for the next session.
    Publish("IS_PAYING_USER");
    Publish("IN_APP_PURCHASE");
    PublishWith("IN_APP_PURCHASE_$", productInfo->id);
  } else if (productInfo->PaidInGame()) {
    // Covers the purchase types paid with the game's currencies, such as soft_purchase,
    // coins_purchase and cash_purchase. A product of another kind, such as a reward, publishes
    // nothing.
    Publish("VIRTUAL_CURRENCY_PURCHASE");
    PublishWith("VIRTUAL_CURRENCY_PURCHASE_$", productInfo->id);
  }
}

void ReroraPromoEvents::TriggerOnPurchaseValidatedEvent(const std::string& productId) {
  ConfigurationManager* configuration = ConfigurationManager::Instance();
  if (configuration == nullptr) return;
  // The local shared pointer keeps the product alive while the raw pointer is in use.
  std::shared_ptr<ProductData> product = configuration->GetProductInfo(productId);
  TriggerPurchaseEvent(product.get());
}

void ReroraPromoEvents::TriggerEnterFreeCashEvent() { Publish("ENTER_FREE_CASH"); }
void ReroraPromoEvents::TriggerLeaveFreeCashEvent() { Publish("LEAVE_FREE_CASH"); }
void ReroraPromoEvents::TriggerEnterCustomizeEvent() { Publish("ENTER_CUSTOMIZE"); }
void ReroraPromoEvents::TriggerLeaveCustomizeEvent() { Publish("LEAVE_CUSTOMIZE"); }
void ReroraPromoEvents::TriggerLeaderboardEnterEvent() { Publish("ENTER_LEADERBOARDS"); }
void ReroraPromoEvents::TriggerLeaderboardLeaveEvent() { Publish("LEAVE_LEADERBOARDS"); }
void ReroraPromoEvents::TriggerEnterPlayWithFriendsEvent() { Publish("ENTER_PLAY_WITH_FRIENDS"); }
void ReroraPromoEvents::TriggerLeavePlayWithFriendsEvent() { Publish("LEAVE_PLAY_WITH_FRIENDS"); }
void ReroraPromoEvents::TriggerEnterEmotesEvent() { Publish("ENTER_EMOTES"); }
void ReroraPromoEvents::TriggerLeaveEmotesEvent() { Publish("LEAVE_EMOTES"); }
void ReroraPromoEvents::TriggerEnterOpenBagPageEvent() { Publish("EVENT_ENTER_OPEN_BAG_PAGE"); }
void ReroraPromoEvents::TriggerLeaveOpenBagPageEvent() { Publish("EVENT_LEAVE_OPEN_BAG_PAGE"); }
void ReroraPromoEvents::TriggerAcquisitionPopupEvent(bool shown) {
  Publish(shown ? "ACQUISITION_POPUP_SHOWN" : "ACQUISITION_POPUP_CLOSED");
}

void ReroraPromoEvents::TriggerEnterMiniGameEvent(const std::string& minigame) {
  Publish("ENTER_MINIGAME");
  // The name is inserted as given, so its case matters: "SPIN" gives ENTER_MINIGAME_SPIN.
  PublishWith("ENTER_MINIGAME_$", minigame);
}

void ReroraPromoEvents::TriggerLeaveMiniGameEvent(const std::string& minigame) {
  Publish("LEAVE_MINIGAME");
  PublishWith("LEAVE_MINIGAME_$", minigame);
}

void ReroraPromoEvents::TriggerEnterShopEvent(ShopState shopState) {
  Publish("ENTER_SHOP");
  const char* section = ShopSectionName(shopState);
  // Entering always yields two names. A state without a section becomes ENTER_SHOP_NORMAL.
  PublishWith("ENTER_SHOP_$", section != nullptr ? section : "NORMAL");
}

void ReroraPromoEvents::TriggerEnterShopEvent(const std::optional<std::string>& areaToBeShown) {
  TriggerEnterShopEvent(ConvertToShopState(areaToBeShown));
}

void ReroraPromoEvents::TriggerLeaveShopEvent(ShopState shopState) {
  Publish("LEAVE_SHOP");
  // Unlike entering, leaving has no NORMAL form: without a section only LEAVE_SHOP goes out.
  if (const char* section = ShopSectionName(shopState)) PublishWith("LEAVE_SHOP_$", section);
}

void ReroraPromoEvents::TriggerLeaveShopEvent(const std::optional<std::string>& areaToBeShown) {
  TriggerLeaveShopEvent(ConvertToShopState(areaToBeShown));
}

ReroraPromoEvents::ShopState ReroraPromoEvents::ConvertToShopState(const std::optional<std::string>& areaToBeShown) {
  // No area and an unknown area both end as NONE, so entering the shop with either publishes
  // ENTER_SHOP_NORMAL.
  if (!areaToBeShown) return NONE;
  std::string area = *areaToBeShown;
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII text.
  std::transform(area.begin(), area.end(), area.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The area names differ from the section names in the events: "coins" leads to ENTER_SHOP_GOLD,
  // while "gold" is no area at all.
  if (area == "coins") return SoftCurrency;
  if (area == "cash") return HardCurrency;
  if (area == "bags") return Bags;
  if (area == "balls") return Balls;
  return NONE;
}

// The id comes first in this pattern: "s9" gives s9_SEASON_STARTED.
void ReroraPromoEvents::TriggerSeasonStartedEvent(const std::string& seasonId) { PublishWith("$_SEASON_STARTED", seasonId); }
void ReroraPromoEvents::TriggerSeasonEndedEvent() { Publish("SEASON_ENDED"); }
void ReroraPromoEvents::TriggerCupEventStartedEvent(const std::string& eventId) { PublishWith("$_CUP_EVENT_ACTIVATION", eventId); }

// The clock has to be set before the name goes out, since whatever reacts to the name may compare
// times.
void ReroraPromoEvents::TriggerStartEvent(const std::string& promoId) {
  // A start sees the present even before this frame's clock push.
  if (PromoManager* manager = PromoManager::Instance())
    manager->SetCurrentTimestamp(Quillon::PromoSystem::PromoEventDispatcher::Now(), true);
  // Published even when there is no manager whose clock could be set.
  PublishWith("$_START_EVENT", promoId);
}

void ReroraPromoEvents::TriggerKillEvent(const std::string& promoId) { PublishWith("$_KILL_EVENT", promoId); }

void ReroraPromoEvents::TriggerPomEventsToSuppressOtherPromos() {
  // The name that ends other promotions goes ahead of the one that announces the activation, and
  // the tests compare this order.
  Publish("KILL_ALL_TIER_PROMOS");
  Publish("POM_PROMO_ACTIVATION_EVENT");
}

void ReroraPromoEvents::TriggerLobbyButtonsResetEvent() { Publish("LOBBY_BUTTONS_RESET"); }
void ReroraPromoEvents::TriggerSpecificResetBadgeEnd(const std::string& promoId) { PublishWith("$_BADGE_RESET_EVENT", promoId); }
// The name comes from the caller and is published as it stands; a "$" in it is not filled in.
void ReroraPromoEvents::TriggerCrossPromoRewardEvent(const std::string& rewardStartTrigger) { Publish(rewardStartTrigger); }
void ReroraPromoEvents::TriggerGenericEvent(const std::string& evt) { Publish(evt); }
