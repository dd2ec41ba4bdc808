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
  // ---- purchases ----
  static inline std::function<bool(const std::string& purchaseId)> isDailyDeal;
  // The daily-deal manager's result and bought calls.
  static inline std::function<void(const std::string& purchaseId, bool success, const ProductUpdates& updates)> dailyDealResult;
  static inline std::function<bool(const protocol::purchase_product_result& answer)> isShopCardDeal;
  static inline std::function<void(const protocol::purchase_product_result& answer)> shopCardDealBought;
  // A ball's cards arrived with a shop-card deal: the ball-collected achievement event.
  static inline std::function<void(int32_t ballQuantityId)> ballCardsCollected;
  // The game controller applies the result by product kind and refreshes the shop.
  static inline std::function<void(const protocol::purchase_product_result& answer, const ProductUpdates& updates)>
      purchaseProductResponse;
  static inline std::function<void(const ProductUpdates& updates)> dealPurchaseAnalytics;
  static inline std::function<void(uint64_t eventId, const ProductUpdates& updates)> virtualPurchaseAnalytics;
  // The promotion engine's action delegate.
  static inline std::function<void(const std::string& purchaseId, bool success)> promoPurchaseComplete;
  static inline std::function<void(const protocol::purchase_other_result& answer)> upgradeSkillResult;
  static inline std::function<void(const protocol::purchase_other_result& answer)> upgradeBallResult;
  // The server reset the player's ball (type 197).
  static inline std::function<void()> ballTweak;
  // The server's stat and ball levels before a match (type 199).
  static inline std::function<void(const protocol::stat_report_response& report)> statReport;
  // The store's server validator; unbound: no validator attached, dropped.
  static inline std::function<void(const protocol::validate_transaction_result& answer)> validationResult;

  // ---- adverts ----
  // The advert manager takes a token; unbound: no advert manager.
  static inline std::function<void(const protocol::video_ads_token_response& answer)> videoAdsToken;
  static inline std::function<void(bool resetting)> setProgressiveResetting;
  // A reset ladder arrived (clears the resetting flag, refreshes the free-cash popup, analytics).
  static inline std::function<void(const protocol::video_progressive& ladder)> progressiveLadderReset;
  static inline std::function<void()> hideWaitingPanel;
  static inline std::function<void(const protocol::video_ads_response& answer)> videoAdWatched;
  // placement: a protocol::video_ads_response::placement_id.
  static inline std::function<void(int32_t placement, int32_t cooldown)> resetAdvertCooldown;
  // The progressive ladder moves on: previous = current, current = the new one.
  static inline std::function<void(const protocol::video_progressive& ladder)> progressiveLadderAdvanced;
  // The free-cash popup (or else the shop's daily offers) shows the progressive outcome.
  static inline std::function<void(bool success)> progressiveRewardShown;
  static inline std::function<void()> timedBagAdvertReward;
  // Cup-event extra life: the reward page and the extra-life popup.
  static inline std::function<void(bool success)> cupEventExtraLife;
  // The bag page's card reveal; none: the failure call.
  static inline std::function<void(const std::optional<BagsProduct>& card)> commonBagCard;
  static inline std::function<void(const std::vector<protocol::user_timed_bag>& bags)> timedBagsReduced;
  static inline std::function<void(int32_t placement, const std::string& result)> rewardedVideoShown;
  // Every reward answer goes to the advert manager, which hands an accepted one back to OnVideoAdsResponse.
  static inline std::function<void(const protocol::video_ads_response& answer)> videoAdsResponse;
  // A match began: the interstitial pacing forgets the last one's.
  static inline std::function<void()> newGameStarted;

  // ---- prizes ----
  // Equipped on a striker or a goalkeeper (customization items) or as an emote.
  static inline std::function<bool(int32_t itemId)> itemEquipped;
  static inline std::function<void(const std::vector<BagsProduct>& shown)> bagsOpenedAnalytics;
  // The reward picker page is the active page and takes the answer.
  static inline std::function<bool(const protocol::bag_response& answer)> rewardPickerTakesBag;
  // The bag page shows what was won.
  static inline std::function<void(const std::vector<BagsProduct>& shown)> bagItemsReceived;
  // The promotion controller hears of every prize.
  static inline std::function<void(const std::vector<protocol::item_won>& items)> pomPrizesReceived;
  static inline std::function<void(const protocol::start_timed_bag_for_slot_response& answer)> startTimedBagResponse;
  static inline std::function<void()> removeSelectedTimedBag;
  static inline std::function<void()> showWaitingPanel;
  static inline std::function<std::optional<SelectedTimedBag>()> selectedTimedBag;
  static inline std::function<void()> stopTimedBagTimer;
  static inline std::function<void()> openSelectedTimedBag;
  // The boosts handler: the answer to a spend (196) and the server's push (192).
  static inline std::function<void(const protocol::booster_response& answer)> boosterResponse;
  static inline std::function<void(const protocol::booster_update& update)> boosterUpdate;
  // The season pass is active and the bag-acceleration boost is on.
  static inline std::function<bool()> bagAccelerationActive;
  // BagData::BagCategory of a timed bag or a bag; none when the configuration lacks it.
  static inline std::function<std::optional<BagData::BagCategory>(int32_t timedBagId)> timedBagCategory;
  static inline std::function<std::optional<BagData::BagCategory>(int32_t bagId)> bagCategory;
  // The catalogue id of a product; none when unknown.
  static inline std::function<std::optional<std::string>(int32_t productId)> productCatalogueId;
  static inline std::function<void(bool gold, const std::string& prizeName, int32_t amount)> spinAnalytics;
  static inline std::function<void(bool available)> setFreeSpinAvailable;
  // The wheel: prize name, amount, not gold, timed bag, the reward.
  static inline std::function<void(const std::string& prizeName, int32_t amount, bool notGold, bool isTimedBag,
                                   const TimedBagReward& reward)>
      spinResult;
  static inline std::function<void()> spinResultFail;
  static inline std::function<void()> broadcastUpdateInterface;
  // Free coins: the shop's daily offers when the shop is open, else the free-cash popup, else the feedback.
  static inline std::function<bool()> shopFreeCoins;
  static inline std::function<bool()> freeCashPopupFreeCoins;
  static inline std::function<void(int32_t amount, const std::string& where)> freeCoinsAnalytics;
  static inline std::function<void()> showFreeCoinsFeedback;
  static inline std::function<void(bool available)> setFirstSessionGiftAvailable;
  static inline std::function<void(const protocol::shop_cards& cards)> shopCards;
  static inline std::function<void(const protocol::shop_deal_status& deals)> dailyDealsUpdate;
  // The piggy bank: its status (213), the claim answer (215), a progress push (216; none without its payload).
  static inline std::function<void(const protocol::piggy_status_response& status)> piggyStatus;
  static inline std::function<void(const protocol::claim_piggy_response& answer)> piggyClaimed;
  static inline std::function<void(const protocol::update_piggy_status* push)> piggyProgress;

  // ---- events, leaderboards, career, achievements, friends ----
  // A visible special event is active.
  static inline std::function<bool()> hasVisibleActiveEvent;
  // The pending event: dropped as it is, or ended (its end fired) first.
  static inline std::function<void()> dropPendingEvent;
  static inline std::function<void()> endPendingEvent;
  static inline std::function<void(const SpecialEventStatus& status)> setActiveEvent;
  static inline std::function<void(const SpecialEventStatus& status)> updateActiveEvent;
  static inline std::function<void()> unsetActiveEvent;
  static inline std::function<void(const SpecialEventStatus& status)> setNextEvent;
  static inline std::function<void()> unsetNextEvent;
  static inline std::function<void(int32_t eventId, float secsToEndVisibility)> setVisibleEvent;
  static inline std::function<void()> unsetVisibleEvent;
  // The event's progress page when an entry page asked for it; the main page's badge.
  static inline std::function<void()> showEventProgressPageIfAsked;
  static inline std::function<void()> configureMainPageEventBadge;
  static inline std::function<void()> cupEventAnalytics;
  // The session state set the active event: the country competition may ask for its leaderboard at once.
  static inline std::function<void()> competitionRequestTimerReset;
  // The loop-prize rows of every stage reward of the active event, read ahead into the configuration's cache.
  static inline std::function<void()> cacheActiveEventLoopPrizes;
  // A match of the active knockout cup starts: the current stage's position, none outside a knockout cup.
  static inline std::function<std::optional<uint32_t>()> knockoutCupStagePosition;
  // The id the opponent's picture goes by: none for a computer opponent without a borrowed avatar.
  static inline std::function<std::optional<std::string>()> opponentIdForImage;
  // The active event's own record of its knockout matches, resent whole with each new one; none without an event.
  static inline std::function<std::vector<protocol::cup_event_knockout_metadata>*()> knockoutCupMatches;
  static inline std::function<void()> setReceivedSpecialEventReward;
  static inline std::function<void(const std::vector<BagsProduct>& cup)> cupReward;
  static inline std::function<void(const ProductUpdates& vip)> vipReward;
  static inline std::function<void(int32_t emoteId, const std::string& page)> emoteCollected;
  static inline std::function<void(const protocol::seasonal_leaderboard_response& answer)> seasonalLeaderboard;
  static inline std::function<void(const protocol::seasonal_leaderboard_country_result& answer)> countryLeaderboard;
  static inline std::function<void(const protocol::seasonal_leaderboard_result& answer)> seasonalAward;
  static inline std::function<void(const protocol::leaderboard& answer)> leaderboard;
  static inline std::function<void(const protocol::career_status_data& status)> careerStatus;
  static inline std::function<void(const protocol::career_reward& reward)> careerReward;
  static inline std::function<void(const protocol::career_friends_progress& progress)> careerFriendsProgress;
  // The career rank track's status (209) and a claimed prize (211).
  static inline std::function<void(const protocol::career_reward_track_response& answer)> careerRankStatus;
  static inline std::function<void(const protocol::career_reward_track_prize_response& answer)> careerRankPrize;
  // A finished single-player stage became this match on the server.
  static inline std::function<void(const std::string& matchId)> careerSinglePlayerMatchId;
  static inline std::function<void(int32_t id, bool success)> achievementLevelUp;
  static inline std::function<void(int32_t id, bool success)> achievementRewardCollected;
  // The achievements' requests to the game server (a level reached, a level's reward claimed),
  // which the connection listens to from its start to its end; unbound or null: none to listen to.
  using AchievementRequests = engine::Event<const AchievementEventArgs&>;
  static inline std::function<AchievementRequests*()> achievementLevelUpRequests;
  static inline std::function<AchievementRequests*()> achievementRewardCollectRequests;
  static inline std::function<void(const protocol::friend_online& data, bool recentlyOnline)> friendOnline;
  // A challenge a friend issued, one call per entry in the order received.
  static inline std::function<void(const protocol::friend_challenge& challenge)> friendChallengeReceived;
  // After the activity was kept: the recently-online notice and its preferences.
  static inline std::function<void()> friendsActivityReceived;
  // A gift or gift request another player sent (74), and the answer to one of the player's gift actions (75).
  static inline std::function<void(const protocol::gift_action& action)> giftActionReceived;
  static inline std::function<void(const protocol::gift_action_result& result)> giftActionResultReceived;

  // ---- clubs ----
  // Every club answer, with the operation it names; members, specific data and
  // outcome arrive also when it names none.
  static inline std::function<void(const protocol::clubs_wrapper_response& answer, const ClubAnswerStatus& status)>
      clubResponse;
  // Something happened to the player's membership (kicked, invited, accepted, ...), unasked.
  static inline std::function<void(const protocol::clubs_notification_event& event)> clubNotification;
  static inline std::function<void(const protocol::club_leagues_claim_response& answer)> clubLeaguesClaim;
  static inline std::function<void(const protocol::club_leagues_entry_response& answer, const AnswerStatus& result)>
      clubLeaguesEntry;
  // The system messages, some of them club league results to claim.
  static inline std::function<void(const std::vector<protocol::system_message>& messages)> systemMessages;
  // Success covers NoEntry, which reads like it.
  static inline std::function<void(const protocol::club_leagues_response& answer, const AnswerStatus& result)>
      clubLeagues;

  // ---- missions ----
  static inline std::function<void(const protocol::get_missions_response& status)> missionsStatus;
  static inline std::function<void(const protocol::score_mission_response& answer, const AnswerStatus& status)>
      missionScored;
  static inline std::function<void(const protocol::replace_mission_response& answer, const AnswerStatus& status)>
      missionReplaced;
  static inline std::function<void(const protocol::claim_mission_response& answer, const AnswerStatus& status)>
      missionClaimed;

  // ---- the session's leaderboard and competition steps ----
  // The configuration shows leaderboards of that type (friends, world); unbound: shown.
  // type: a protocol::leaderboard_result::result_type.
  static inline std::function<bool(int32_t type)> leaderboardShown;
  static inline std::function<std::optional<protocol::leaderboard_award>(const protocol::leaderboard_result& result)>
      leaderboardAward;
  static inline std::function<bool(const std::string& testId, const std::string& group)> inAbTestGroup;
  static inline std::function<void(int32_t league)> setPrevWeekLeague;
  // The league whose promotion the lobby shows, when it is decided after the session's steps.
  static inline std::function<void(int32_t league)> setLeaguePromoIdx;
  // Last week's results and those that carried an award (none when no award was found).
  static inline std::function<void(const protocol::leaderboard_result_info_list& info,
                                   const std::optional<std::vector<protocol::leaderboard_result>>& awards)>
      competitionResult;
  static inline std::function<void(const std::string& scoreboardId)> setServerScoreboard;
  static inline std::function<void(const protocol::seasonal_leaderboard_result& result)> seasonalLeaderboardsEnded;

  // ---- HTTP side channel ----
  // The configuration's base address (the default avatar lives below it).
  static inline std::function<std::string()> configurationBaseUrl;
  // Fetches one image's bytes, calling back once on the main thread. Unbound:
  // the HTTP image downloader.
  using BytesCallback = std::function<void(bool success, const std::vector<uint8_t>& bytes)>;
  static inline std::function<void(const std::string& url, int32_t textureSize, BytesCallback done)> downloadImage;

  static void ResetAll();
};

}  // namespace net
