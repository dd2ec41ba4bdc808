/*
 * Turns server answers into plain status values and empties the feature hooks when the engine
 * resets. AnswerStatus::Read decides whether an answer succeeded, and ReadClubAnswer builds on it
 * by also asking for a known operation. SpecialEventStatus::From copies an event message field by
 * field and pads its two counter lists through PadCounters. The hooks are static and so outlive a
 * single engine run; a callback registered at program start clears them through ResetAll.
 */
#include "net/FeatureServices.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/BagOpeningServices.h"
#include "net/ClubAnswerReading.h"
#include "protocol/club_wrappers.pb.h"
#include "protocol/events.pb.h"

namespace net {

namespace {
// The comma expression registers the callback during static initialization and then yields true;
// the constant exists only to make that call happen.
const bool kResetRegistered = (engine::OnEngineReset([] { FeatureServices::ResetAll(); }), true);
constexpr size_t kCounterSlots = 10;
}  // namespace

// `value` is ignored when `present` is false, since it would then be just the field's default. A
// known value outside `successes` is kept in status.value with success false and logs nothing, so
// callers can still tell which failure it was.
AnswerStatus AnswerStatus::Read(bool present, int32_t value, std::initializer_list<int32_t> successes,
                                std::string_view what) {
  AnswerStatus status;
  if (!present) {
    engine::Debug::LogWarning("[ServerConnection] " + std::string(what) +
                              " without an outcome the client knows; taken as a failure");
    return status;
  }
  status.value = value;
  status.success = std::find(successes.begin(), successes.end(), value) != successes.end();
  return status;
}

ClubAnswerStatus ReadClubAnswer(const protocol::clubs_wrapper_response& answer) {
  using W = protocol::clubs_wrapper_response;
  ClubAnswerStatus status;
  // Without a known operation the outcome is still read below, so the caller gets it even though
  // status.success stays false.
  if (answer.has_inner_type()) {
    status.operation = static_cast<int32_t>(answer.inner_type());
  } else {
    engine::Debug::LogWarning("[ServerConnection] a club answer for an operation the client does not know");
  }
  status.outcome =
      AnswerStatus::Read(answer.has_outcome(), answer.outcome(), {W::Success, W::ApplicationSpecific}, "a club answer");
  // Differs from outcome.success when the operation is unknown: an answer sent as Success without
  // an inner type has outcome.success true but success false here.
  status.success = status.operation.has_value() && status.outcome.success;
  return status;
}

std::vector<int32_t> SpecialEventStatus::PadCounters(const google::protobuf::RepeatedField<int32_t>& counters) {
  std::vector<int32_t> out(counters.begin(), counters.end());
  // Only ever grows the list, so no counter is lost: {2, 0, 1} becomes those three and seven
  // zeros, while twelve entries stay twelve.
  if (out.size() < kCounterSlots) out.resize(kCounterSlots, 0);
  return out;
}

// No field is tested for presence, so one the server left out arrives as the message's default.
// Several names change on the way: current_chapter_id becomes eventId, and previous_stage_id
// becomes lastStageReached. Lists and strings are copied, so the result does not depend on the
// message's lifetime.
SpecialEventStatus SpecialEventStatus::From(const protocol::cup_event_status_data& d) {
  SpecialEventStatus s;
  s.eventId = d.current_chapter_id();
  s.isPlaying = d.is_playing();
  s.stageId = d.current_stage_id();
  s.lifesRemaining = d.lives();
  s.secsToComingSoon = static_cast<float>(d.secs_to_coming_soon());
  s.secsToStart = static_cast<float>(d.secs_to_start());
  s.secsToEnd = static_cast<float>(d.secs_to_end());
  s.secsToEndSession = static_cast<float>(d.secs_to_end_session());
  s.secsToUIEnd = static_cast<float>(d.secs_to_ui_end());
  s.secsToLastContinue = static_cast<float>(d.secs_to_last_continue());
  s.freeTicketAvailable = d.free_ticket_available();
  s.allowedTierIds.assign(d.allowed_tier_ids().begin(), d.allowed_tier_ids().end());
  s.customFee = d.custom_fee();
  s.customPrize = d.custom_prize();
  s.maxStageReached = d.max_stage_id();
  s.lastStageReached = d.previous_stage_id();
  s.attemptCount = d.attempt_count();
  // Padded like the VIP counters below, so code that reads either list finds at least ten entries
  // even when the server sent none.
  s.rewardCollectedCounters = PadCounters(d.winnings_count());
  s.playerStartLevel = d.start_level();
  s.canRefill = d.can_refill_life();
  s.vipRewardCollectedCounters = PadCounters(d.vip_winnings_count());
  s.knockoutCupMetadata.assign(d.matches_metadata().begin(), d.matches_metadata().end());
  s.dHandle = d.dhandle();
  return s;
}

// Assigning {} unbinds a hook, which drops whatever its bound function captured. The hooks are
// named one by one, so a hook added to the header needs its own line here, or its binding outlives
// the reset.
void FeatureServices::ResetAll() {
  isDailyDeal = {};
  dailyDealResult = {};
  isShopCardDeal = {};
  shopCardDealBought = {};
  ballCardsCollected = {};
  purchaseProductResponse = {};
  dealPurchaseAnalytics = {};
  virtualPurchaseAnalytics = {};
  promoPurchaseComplete = {};
  upgradeSkillResult = {};
  upgradeBallResult = {};
  ballTweak = {};
  statReport = {};
  validationResult = {};
  videoAdsToken = {};
  newGameStarted = {};
  videoAdsResponse = {};
  friendChallengeReceived = {};
  competitionRequestTimerReset = {};
  cacheActiveEventLoopPrizes = {};
  knockoutCupStagePosition = {};
  knockoutCupMatches = {};
  opponentIdForImage = {};
  setProgressiveResetting = {};
  progressiveLadderReset = {};
  hideWaitingPanel = {};
  videoAdWatched = {};
  resetAdvertCooldown = {};
  progressiveLadderAdvanced = {};
  progressiveRewardShown = {};
  timedBagAdvertReward = {};
  cupEventExtraLife = {};
  commonBagCard = {};
  timedBagsReduced = {};
  boosterResponse = {};
  boosterUpdate = {};
  rewardedVideoShown = {};
  itemEquipped = {};
  bagsOpenedAnalytics = {};
  rewardPickerTakesBag = {};
  bagItemsReceived = {};
  // These hooks live in a struct of their own; clearing them from here lets the one reset callback
  // cover both sets.
  BagOpeningServices::ResetAll();
  pomPrizesReceived = {};
  startTimedBagResponse = {};
  removeSelectedTimedBag = {};
  showWaitingPanel = {};
  selectedTimedBag = {};
  stopTimedBagTimer = {};
  openSelectedTimedBag = {};
  selectTimedBagInSlot = {};
  bagAccelerationActive = {};
  timedBagCategory = {};
  bagCategory = {};
  productCatalogueId = {};
  spinAnalytics = {};
  setFreeSpinAvailable = {};
  spinResult = {};
  spinResultFail = {};
  broadcastUpdateInterface = {};
  shopFreeCoins = {};
  freeCashPopupFreeCoins = {};
  freeCoinsAnalytics = {};
  freeCashLadderStepDue = {};
  preloadLadderAdvert = {};
  showFreeCoinsFeedback = {};
  setFirstSessionGiftAvailable = {};
  shopCards = {};
  dailyDealsUpdate = {};
  piggyStatus = {};
  piggyClaimed = {};
  piggyProgress = {};
  hasVisibleActiveEvent = {};
  dropPendingEvent = {};
  endPendingEvent = {};
  setActiveEvent = {};
  updateActiveEvent = {};
  unsetActiveEvent = {};
  setNextEvent = {};
  unsetNextEvent = {};
  setVisibleEvent = {};
  unsetVisibleEvent = {};
  showEventProgressPageIfAsked = {};
  configureMainPageEventBadge = {};
  cupEventAnalytics = {};
  setReceivedSpecialEventReward = {};
  cupReward = {};
  vipReward = {};
  emoteCollected = {};
  seasonalLeaderboard = {};
  countryLeaderboard = {};
  seasonalAward = {};
  leaderboard = {};
  careerStatus = {};
  careerRankStatus = {};
  careerRankPrize = {};
  careerReward = {};
  careerFriendsProgress = {};
  careerSinglePlayerMatchId = {};
  achievementLevelUp = {};
  achievementRewardCollected = {};
  achievementLevelUpRequests = {};
  achievementRewardCollectRequests = {};
  friendOnline = {};
  friendsActivityReceived = {};
  giftActionReceived = {};
  giftActionResultReceived = {};
  leaderboardShown = {};
  leaderboardAward = {};
  inAbTestGroup = {};
  setPrevWeekLeague = {};
  setLeaguePromoIdx = {};
  competitionResult = {};
  setServerScoreboard = {};
  seasonalLeaderboardsEnded = {};
  configurationBaseUrl = {};
  downloadImage = {};
  clubResponse = {};
  clubNotification = {};
  clubLeaguesClaim = {};
  clubLeaguesEntry = {};
  systemMessages = {};
  clubLeagues = {};
  missionsStatus = {};
  missionScored = {};
  missionReplaced = {};
  missionClaimed = {};
}

}  // namespace net
