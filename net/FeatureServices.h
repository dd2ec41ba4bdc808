#pragma once
// What the connection's feature traffic (purchases, adverts, prizes, events,
// career, achievements, friends, clubs, missions, the HTTP side channel) hands to the features
// above it. Each answer reaches one hook of the feature it belongs to; the
// composition root binds those whose feature exists. Unbound, a hook does
// nothing (a query answers "no"), so an answer for a feature that is not
// there is dropped quietly. Main thread only; reset with the engine.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "config/records/BagsProduct.h"
#include "protocol/MessagesFwd.h"
#include "config/records/TimedBagReward.h"

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace protocol {
class career_reward_track_prize_response;
class gift_action;
class gift_action_result;
class career_reward_track_response;
class piggy_status_response;
class claim_piggy_response;
class update_piggy_status;
}  // namespace protocol

namespace engine {
class Texture2D;
template <class... Args>
class Event;
}  // namespace engine

struct AchievementEventArgs;

namespace net {

using ProductUpdates = std::vector<protocol::user_info_update>;

// A special event's status as the event manager takes it: the second counts
// as floats, the counter lists padded to ten entries, optional values with
// the message's defaults.
struct SpecialEventStatus {
  int32_t eventId = 0;
  bool isPlaying = false;
  int32_t stageId = 0;
  uint32_t lifesRemaining = 0;
  float secsToComingSoon = 0, secsToStart = 0, secsToEnd = 0, secsToEndSession = 0, secsToUIEnd = 0,
        secsToLastContinue = 0;
  bool freeTicketAvailable = false;
  std::vector<int32_t> allowedTierIds;
  int32_t customFee = 0;
  int32_t customPrize = 0;
  int32_t maxStageReached = 0;
  int32_t lastStageReached = 0;
  int32_t attemptCount = 0;
  std::vector<int32_t> rewardCollectedCounters;
  int32_t playerStartLevel = 0;
  bool canRefill = false;
  std::vector<int32_t> vipRewardCollectedCounters;
  std::vector<protocol::cup_event_knockout_metadata> knockoutCupMetadata;
  // Kept for a VIP pass purchase; empty when the status has none.
  std::string dHandle;

  static SpecialEventStatus From(const protocol::cup_event_status_data& data);
  // Absent or short lists get zeros up to ten entries; longer ones stay whole.
  static std::vector<int32_t> PadCounters(const google::protobuf::RepeatedField<int32_t>& counters);
};

// How an answer went, as the wire carried it. proto2 reads a value the client
// does not list (a newer server's), or a missing one, as the field's default,
// which is Success in most answers: only a value that was sent and is known
// counts, so a failure the client cannot name is never taken for a success.
struct AnswerStatus {
  // The enumeration's value; none when it was missing or is not listed.
  std::optional<int32_t> value;
  bool success = false;

  // `present`: the field's has-test, which is false for an unlisted value.
  // A missing or unlisted value is logged as a failure of `what`.
  static AnswerStatus Read(bool present, int32_t value, std::initializer_list<int32_t> successes,
                           std::string_view what);
};

// A club answer's operation and outcome. An inner type the client does not
// know names no operation (it would read as the creation's, which charges).
struct ClubAnswerStatus {
  // A protocol::clubs_wrapper_response::inner_type_response_enum; none: unknown or missing.
  std::optional<int32_t> operation;
  // Success or ApplicationSpecific, as sent.
  AnswerStatus outcome;
  // A known operation that succeeded: what a handler may act on.
  bool success = false;
};

// The timed bag the bag page has selected, as an open-now answer needs it.
struct SelectedTimedBag {
  bool waiting = false;  // unlocking: its current price applies
  int32_t currentOpeningPrice = 0;
  int32_t maxPriceToOpen = 0;
  // Its slot, counted from 0.
  int32_t slot = 0;
};

struct FeatureServices {
  FK_HOOKS_OF("FeatureServices", Quillon::Core::Area::kConnection);
  // ---- purchases ----
  FK_STATIC_HOOK(isDailyDeal, bool(const std::string& purchaseId));
  // The daily-deal manager's result and bought calls; `key` is the server's key of the answer's pay-out.
  FK_STATIC_HOOK(dailyDealResult, void(const std::string& purchaseId, bool success, const ProductUpdates&, const std::string& key));
  FK_STATIC_HOOK(isShopCardDeal, bool(const protocol::purchase_product_result& answer));
  FK_STATIC_HOOK(shopCardDealBought, void(const protocol::purchase_product_result& answer));
  // A ball's cards arrived with a shop-card deal: the ball-collected achievement event.
  FK_STATIC_HOOK(ballCardsCollected, void(int32_t ballQuantityId));
  // The game controller applies the result by product kind and refreshes the shop.
  FK_STATIC_HOOK(purchaseProductResponse, void(const protocol::purchase_product_result& answer, const ProductUpdates& updates));
  FK_STATIC_HOOK(dealPurchaseAnalytics, void(const ProductUpdates& updates));
  FK_STATIC_HOOK(virtualPurchaseAnalytics, void(uint64_t eventId, const ProductUpdates& updates));
  // The promotion engine's action delegate.
  FK_STATIC_HOOK(promoPurchaseComplete, void(const std::string& purchaseId, bool success));
  FK_STATIC_HOOK(upgradeSkillResult, void(const protocol::purchase_other_result& answer));
  FK_STATIC_HOOK(upgradeBallResult, void(const protocol::purchase_other_result& answer));
  // The server reset the player's ball (type 197).
  FK_STATIC_HOOK(ballTweak, void());
  // The server's stat and ball levels before a match (type 199).
  FK_STATIC_HOOK(statReport, void(const protocol::stat_report_response& report));
  // The store's server validator; unbound: no validator attached, dropped.
  FK_STATIC_HOOK(validationResult, void(const protocol::validate_transaction_result& answer));

  // ---- adverts ----
  // The advert manager takes a token; unbound: no advert manager.
  FK_STATIC_HOOK(videoAdsToken, void(const protocol::video_ads_token_response& answer));
  FK_STATIC_HOOK(setProgressiveResetting, void(bool resetting));
  // A reset ladder arrived (clears the resetting flag, refreshes the free-cash popup, analytics).
  FK_STATIC_HOOK(progressiveLadderReset, void(const protocol::video_progressive& ladder));
  FK_STATIC_HOOK(hideWaitingPanel, void());
  FK_STATIC_HOOK(videoAdWatched, void(const protocol::video_ads_response& answer));
  // placement: a protocol::video_ads_response::placement_id.
  FK_STATIC_HOOK(resetAdvertCooldown, void(int32_t placement, int32_t cooldown));
  // The progressive ladder moves on: previous = current, current = the new one.
  FK_STATIC_HOOK(progressiveLadderAdvanced, void(const protocol::video_progressive& ladder));
  // The free-cash popup (or else the shop's daily offers) shows the progressive outcome.
  FK_STATIC_HOOK(progressiveRewardShown, void(bool success));
  FK_STATIC_HOOK(timedBagAdvertReward, void());
  // Cup-event extra life: the reward page and the extra-life popup.
  FK_STATIC_HOOK(cupEventExtraLife, void(bool success));
  // The bag page's card reveal; none: the failure call.
  FK_STATIC_HOOK(commonBagCard, void(const std::optional<BagsProduct>& card));
  FK_STATIC_HOOK(timedBagsReduced, void(const std::vector<protocol::user_timed_bag>& bags));
  FK_STATIC_HOOK(rewardedVideoShown, void(int32_t placement, const std::string& result));
  // Every reward answer goes to the advert manager, which hands an accepted one back to OnVideoAdsResponse.
  FK_STATIC_HOOK(videoAdsResponse, void(const protocol::video_ads_response& answer));
  // A match began: the interstitial pacing forgets the last one's.
  FK_STATIC_HOOK(newGameStarted, void());
  // A pairing was accepted (after the friend-challenge bookkeeping), and the match then
  // began: promotion moments.

  // ---- prizes ----
  // Equipped on a striker or a goalkeeper (customization items) or as an emote.
  FK_STATIC_HOOK(itemEquipped, bool(int32_t itemId));
  FK_STATIC_HOOK(bagsOpenedAnalytics, void(const std::vector<BagsProduct>& shown));
  // The reward picker page is the active page and takes the answer.
  FK_STATIC_HOOK(rewardPickerTakesBag, bool(const protocol::bag_response& answer));
  // The bag page shows what was won.
  FK_STATIC_HOOK(bagItemsReceived, void(const std::vector<BagsProduct>& shown));
  // The promotion controller hears of every prize.
  FK_STATIC_HOOK(pomPrizesReceived, void(const std::vector<protocol::item_won>& items));
  FK_STATIC_HOOK(startTimedBagResponse, void(const protocol::start_timed_bag_for_slot_response& answer));
  FK_STATIC_HOOK(removeSelectedTimedBag, void());
  FK_STATIC_HOOK(showWaitingPanel, void());
  FK_STATIC_HOOK(selectedTimedBag, std::optional<SelectedTimedBag>());
  FK_STATIC_HOOK(stopTimedBagTimer, void());
  FK_STATIC_HOOK(openSelectedTimedBag, void());
  // Makes the bag in a slot (from 0) the selected one; false when the slot holds none.
  FK_STATIC_HOOK(selectTimedBagInSlot, bool(int32_t slot));
  // The boosts handler: the answer to a spend (196) and the server's push (192).
  FK_STATIC_HOOK(boosterResponse, void(const protocol::booster_response& answer));
  FK_STATIC_HOOK(boosterUpdate, void(const protocol::booster_update& update));
  // The season pass is active and the bag-acceleration boost is on.
  FK_STATIC_HOOK(bagAccelerationActive, bool());
  // BagData::BagCategory of a timed bag or a bag; none when the configuration lacks it.
  FK_STATIC_HOOK(timedBagCategory, std::optional<BagData::BagCategory>(int32_t timedBagId));
  FK_STATIC_HOOK(bagCategory, std::optional<BagData::BagCategory>(int32_t bagId));
  // The catalogue id of a product; none when unknown.
  FK_STATIC_HOOK(productCatalogueId, std::optional<std::string>(int32_t productId));
  FK_STATIC_HOOK(spinAnalytics, void(bool gold, const std::string& prizeName, int32_t amount));
  FK_STATIC_HOOK(setFreeSpinAvailable, void(bool available));
  // The wheel: prize name, amount, not gold, timed bag, the reward.
  FK_STATIC_HOOK(spinResult, void(const std::string& prizeName, int32_t amount, bool notGold, bool isTimedBag, const TimedBagReward& reward));
  FK_STATIC_HOOK(spinResultFail, void());
  FK_STATIC_HOOK(broadcastUpdateInterface, void());
  // Free coins: the shop's daily offers when the shop is open, else the free-cash popup, else the feedback.
  FK_STATIC_HOOK(shopFreeCoins, bool(int32_t paid));
  FK_STATIC_HOOK(freeCashPopupFreeCoins, bool(int32_t paid));
  FK_STATIC_HOOK(freeCoinsAnalytics, void(int32_t amount, const std::string& where));
  // After the popup's free coins: whether its ladder step follows (a social-network
  // player's only while the ladder's video shows), and the ladder advert's preload.
  FK_STATIC_HOOK(freeCashLadderStepDue, bool());
  FK_STATIC_HOOK(preloadLadderAdvert, void());
  FK_STATIC_HOOK(showFreeCoinsFeedback, void(int32_t paid));
  FK_STATIC_HOOK(setFirstSessionGiftAvailable, void(bool available));
  FK_STATIC_HOOK(shopCards, void(const protocol::shop_cards& cards));
  FK_STATIC_HOOK(dailyDealsUpdate, void(const protocol::shop_deal_status& deals));
  // The piggy bank: its status (213), the claim answer (215), a progress push (216; none without its payload).
  FK_STATIC_HOOK(piggyStatus, void(const protocol::piggy_status_response& status));
  FK_STATIC_HOOK(piggyClaimed, void(const protocol::claim_piggy_response& answer));
  FK_STATIC_HOOK(piggyProgress, void(const protocol::update_piggy_status* push));

  // ---- events, leaderboards, career, achievements, friends ----
  // A visible special event is active.
  FK_STATIC_HOOK(hasVisibleActiveEvent, bool());
  // The pending event: dropped as it is, or ended (its end fired) first.
  FK_STATIC_HOOK(dropPendingEvent, void());
  FK_STATIC_HOOK(endPendingEvent, void());
  FK_STATIC_HOOK(setActiveEvent, void(const SpecialEventStatus& status));
  FK_STATIC_HOOK(updateActiveEvent, void(const SpecialEventStatus& status));
  FK_STATIC_HOOK(unsetActiveEvent, void());
  FK_STATIC_HOOK(setNextEvent, void(const SpecialEventStatus& status));
  FK_STATIC_HOOK(unsetNextEvent, void());
  FK_STATIC_HOOK(setVisibleEvent, void(int32_t eventId, float secsToEndVisibility));
  FK_STATIC_HOOK(unsetVisibleEvent, void());
  // The event's progress page when an entry page asked for it; the main page's badge.
  FK_STATIC_HOOK(showEventProgressPageIfAsked, void());
  FK_STATIC_HOOK(configureMainPageEventBadge, void());
  FK_STATIC_HOOK(cupEventAnalytics, void());
  // The session state set the active event: the country competition may ask for its leaderboard at once.
  FK_STATIC_HOOK(competitionRequestTimerReset, void());
  // The loop-prize rows of every stage reward of the active event, read ahead into the configuration's cache.
  FK_STATIC_HOOK(cacheActiveEventLoopPrizes, void());
  // A match of the active knockout cup starts: the current stage's position, none outside a knockout cup.
  FK_STATIC_HOOK(knockoutCupStagePosition, std::optional<uint32_t>());
  // The id the opponent's picture goes by: none for a computer opponent without a borrowed avatar.
  FK_STATIC_HOOK(opponentIdForImage, std::optional<std::string>());
  // The active event's own record of its knockout matches, resent whole with each new one; none without an event.
  FK_STATIC_HOOK(knockoutCupMatches, std::vector<protocol::cup_event_knockout_metadata>*());
  FK_STATIC_HOOK(setReceivedSpecialEventReward, void());
  FK_STATIC_HOOK(cupReward, void(const std::vector<BagsProduct>& cup));
  FK_STATIC_HOOK(vipReward, void(const ProductUpdates& vip));
  FK_STATIC_HOOK(emoteCollected, void(int32_t emoteId, const std::string& page));
  FK_STATIC_HOOK(seasonalLeaderboard, void(const protocol::seasonal_leaderboard_response& answer));
  FK_STATIC_HOOK(countryLeaderboard, void(const protocol::seasonal_leaderboard_country_result& answer));
  FK_STATIC_HOOK(seasonalAward, void(const protocol::seasonal_leaderboard_result& answer));
  FK_STATIC_HOOK(leaderboard, void(const protocol::leaderboard& answer));
  FK_STATIC_HOOK(careerStatus, void(const protocol::career_status_data& status));
  FK_STATIC_HOOK(careerReward, void(const protocol::career_reward& reward));
  FK_STATIC_HOOK(careerFriendsProgress, void(const protocol::career_friends_progress& progress));
  // The career rank track's status (209) and a claimed prize (211).
  FK_STATIC_HOOK(careerRankStatus, void(const protocol::career_reward_track_response& answer));
  FK_STATIC_HOOK(careerRankPrize, void(const protocol::career_reward_track_prize_response& answer));
  // A finished single-player stage became this match on the server.
  FK_STATIC_HOOK(careerSinglePlayerMatchId, void(const std::string& matchId));
  FK_STATIC_HOOK(achievementLevelUp, void(int32_t id, bool success));
  // `reward`: the balance the server confirms for the collection (null: the answer names none).
  FK_STATIC_HOOK(achievementRewardCollected,
                 void(int32_t id, bool success, const protocol::user_info_update* reward));
  // The achievements' requests to the game server (a level reached, a level's reward claimed),
  // which the connection listens to from its start to its end; unbound or null: none to listen to.
  using AchievementRequests = engine::Event<const AchievementEventArgs&>;
  FK_STATIC_HOOK(achievementLevelUpRequests, AchievementRequests*());
  FK_STATIC_HOOK(achievementRewardCollectRequests, AchievementRequests*());
  FK_STATIC_HOOK(friendOnline, void(const protocol::friend_online& data, bool recentlyOnline));
  // A challenge a friend issued, one call per entry in the order received.
  FK_STATIC_HOOK(friendChallengeReceived, void(const protocol::friend_challenge& challenge));
  // After the activity was kept: the recently-online notice and its preferences.
  FK_STATIC_HOOK(friendsActivityReceived, void());
  // A gift or gift request another player sent (74), and the answer to one of the player's gift actions (75).
  FK_STATIC_HOOK(giftActionReceived, void(const protocol::gift_action& action));
  FK_STATIC_HOOK(giftActionResultReceived, void(const protocol::gift_action_result& result));

  // ---- clubs ----
  // Every club answer, with the operation it names; members, specific data and
  // outcome arrive also when it names none.
  FK_STATIC_HOOK(clubResponse, void(const protocol::clubs_wrapper_response& answer, const ClubAnswerStatus& status));
  // Something happened to the player's membership (kicked, invited, accepted, ...), unasked.
  FK_STATIC_HOOK(clubNotification, void(const protocol::clubs_notification_event& event));
  FK_STATIC_HOOK(clubLeaguesClaim, void(const protocol::club_leagues_claim_response& answer));
  FK_STATIC_HOOK(clubLeaguesEntry, void(const protocol::club_leagues_entry_response& answer, const AnswerStatus& result));
  // The system messages, some of them club league results to claim.
  FK_STATIC_HOOK(systemMessages, void(const std::vector<protocol::system_message>& messages));
  // Success covers NoEntry, which reads like it.
  FK_STATIC_HOOK(clubLeagues, void(const protocol::club_leagues_response& answer, const AnswerStatus& result));

  // ---- missions ----
  // `present`: the answer carried its status; one without it means the player has no missions.
  FK_STATIC_HOOK(missionsStatus, void(const protocol::get_missions_response& status, bool present));
  FK_STATIC_HOOK(missionScored, void(const protocol::score_mission_response& answer, const AnswerStatus& status));
  FK_STATIC_HOOK(missionReplaced, void(const protocol::replace_mission_response& answer, const AnswerStatus& status));
  FK_STATIC_HOOK(missionClaimed, void(const protocol::claim_mission_response& answer, const AnswerStatus& status));

  // ---- the session's leaderboard and competition steps ----
  // The configuration shows leaderboards of that type (friends, world); unbound: shown.
  // type: a protocol::leaderboard_result::result_type.
  FK_STATIC_HOOK(leaderboardShown, bool(int32_t type));
  FK_STATIC_HOOK(leaderboardAward, std::optional<protocol::leaderboard_award>(const protocol::leaderboard_result& result));
  FK_STATIC_HOOK(inAbTestGroup, bool(const std::string& testId, const std::string& group));
  FK_STATIC_HOOK(setPrevWeekLeague, void(int32_t league));
  // The league whose promotion the lobby shows, when it is decided after the session's steps.
  FK_STATIC_HOOK(setLeaguePromoIdx, void(int32_t league));
  // Last week's results and those that carried an award (none when no award was found).
  FK_STATIC_HOOK(competitionResult, void(const protocol::leaderboard_result_info_list& info, const std::optional<std::vector<protocol::leaderboard_result>>& awards));
  FK_STATIC_HOOK(setServerScoreboard, void(const std::string& scoreboardId));
  FK_STATIC_HOOK(seasonalLeaderboardsEnded, void(const protocol::seasonal_leaderboard_result& result));

  // ---- HTTP side channel ----
  // The configuration's base address (the default avatar lives below it).
  FK_STATIC_HOOK(configurationBaseUrl, std::string());
  // Fetches one image's bytes, calling back once on the main thread. Unbound:
  // the HTTP image downloader.
  using BytesCallback = std::function<void(bool success, const std::vector<uint8_t>& bytes)>;
  FK_STATIC_HOOK_SEAM(downloadImage, "the HTTP image downloader", void(const std::string& url, int32_t textureSize, BytesCallback done));

  static void ResetAll();
};

}  // namespace net
