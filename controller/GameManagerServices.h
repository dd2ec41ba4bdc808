#pragma once
// What the game controller asks of areas that are not built yet: match
// presentation, the screen fader and menu background, the in-match page and
// tutorials, the main page's leaderboard flow, prizes and the wheel, the
// shop's description panels, career and special events, promotions,
// analytics, notices, the games service, and the connection's match traffic.
// Each call does nothing (or answers the neutral value) by default; the
// composition root installs an implementation that reaches the real
// services as they land, and tests record the calls.

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/WhatsNewData.h"
#include "engine/Transform.h"
#include "platform/DateTime.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/purchases.pb.h"

// A running special event as the controller reads it.
struct ActiveSpecialEvent {
  int32_t thisEventId = 0;
  bool isPlaying = false;
  int32_t currentStageId = 0;
  std::vector<int32_t> allowedTierIds;
  int32_t customFee = 0;
  int32_t customPrize = 0;
};

// The configuration's What's New rules, as the popup and the check read them.
// Absent bounds are none; the version bounds default to the widest range.
struct WhatsNewRules {
  bool showABTest = false;
  std::optional<int32_t> playerMinLevel;
  std::optional<int32_t> playerMaxLevel;
  std::optional<platform::DateTime> startDate;
  std::optional<platform::DateTime> endDate;
  int32_t clientMinVersion = INT32_MIN;
  int32_t clientMaxVersion = INT32_MAX;
  int32_t configMinVersion = INT32_MIN;
  int32_t configMaxVersion = INT32_MAX;
  // "test:group", or empty.
  std::string abTestParam;
  // The rule as the configuration holds it, for the popup.
  WhatsNew::WhatsNewConfigRulesData rule;
};

// The connection's weekly competition: its id, the seconds until it ends as
// sent, and the device seconds since launch when they arrived.
struct CompetitionData {
  int32_t competitionId = 0;
  float competitionSecsUntilNext = 0;
  float competitionDataReceiveTime = 0;
};

// The connection's free-bonus data with its arrival times (device seconds
// since launch; 0 or less: not arrived).
struct FreeBonusData {
  int32_t deltaAmount = 0;
  int32_t intervalInSecs = 0;
  int32_t secsSinceLast = 0;
  float freeCoinsBonusDataReceiveTime = 0;
  int64_t freeSpinSecsUntilNext = 0;
  float freeSpinDataReceiveTime = 0;
};

// The prizes that hold the player's balance updates back until they are shown
// (GameManager::MustDelayUserInfoUpdate).
enum class HeldBackPrize : int32_t {
  CompetitionPrizes = 0,
  FirstSessionGift = 1,
  UpgradePrize = 2,
  SocialLoginPrize = 3,
  InviteRewards = 4,
};

class Achievement;
namespace Rerora {
struct TierData;
}

class GameManagerServices {
 public:
  virtual ~GameManagerServices() = default;

  // ---- match presentation ----
  virtual void PlayIngameMusic() {}
  // True when a track was started.
  virtual bool PlayOffgameMusic() { return false; }
  // Fades the music to the audio manager's standard volume by `fadeEndTime`.
  virtual void FadeMusicToStandardVolume(float /*fadeEndTime*/) {}
  virtual void PlaySound(const std::string& /*name*/, float /*volume*/) {}
  virtual void GraphicsOnSetupForOffGame(bool /*value*/) {}
  virtual void ResetWeather(bool /*withLight*/) {}
  virtual void WeatherOnPlayerPositionChanged(engine::Transform* /*actor*/) {}
  virtual void WeatherOnMatchEnd() {}
  virtual void SetStageActive(bool /*active*/) {}
  virtual void SetupOffgameAmbientLight() {}
  virtual void SetupIngameAmbientLight() {}
  // Ids of the available stadium configurations, in their order.
  virtual std::vector<int32_t> AvailableStadiumConfigurationIds() { return {}; }
  // The stage configuration's customisation stadium id; none without a configuration.
  virtual std::optional<int32_t> StageCustomizationStadiumId(const std::string& /*stageName*/) { return std::nullopt; }
  virtual void CrowdOnGameEnded(bool /*won*/) {}
  virtual void EyeSetterSetupOffgame(bool /*value*/) {}
  virtual void EyeSetterFollow(engine::Transform* /*target*/) {}

  // ---- interface shell ----
  virtual bool FaderIsActive() { return false; }
  virtual void FaderReset() {}
  virtual void FaderFadeToBlack(float /*duration*/) {}
  // UIBackgroundController::States by value.
  virtual void SetBackgroundState(int32_t /*state*/) {}
  virtual void SetBackgroundStandardMaterial() {}
  // The background camera and the background controller.
  virtual void SetBackgroundActive(bool /*active*/) {}
  virtual void ShowFeedbackNegativeMessage(const std::string& /*text*/) {}
  virtual void ShowAcquisitionFeedback(const std::string& /*title*/, const std::string& /*description*/,
                                       int32_t /*amount*/, bool /*isGold*/, int32_t /*productIndex*/,
                                       bool /*updateWallet*/) {}
  virtual void ShowDailyBonusPanel(const std::string& /*title*/, const std::string& /*description*/,
                                   int32_t /*amount*/, bool /*isGold*/, int32_t /*productIndex*/) {}
  // The shop's currency description panel is active and represents the product.
  virtual bool ShopCurrencyPanelRepresents(int32_t /*productId*/) { return false; }
  virtual void ShopCurrencyPanelShowAcquisition() {}
  virtual void OpenBagPageSetup(const std::string& /*prevPage*/, bool /*fromGiftBag*/, bool /*isInCareer*/) {}
  // The open-bag page is active: single-bag mode and set up again.
  virtual bool RefreshOpenBagPageIfActive() { return false; }
  virtual void ContinuePlayOnTryAgainRefillProductPurchased() {}

  // ---- in-match page and tutorials ----
  virtual void IngameSetupFramesForPracticeShots() {}
  virtual void IngameSetupFramesForShots() {}
  virtual void IngameHideNotices() {}
  virtual void IngameDisableStuffForReward() {}
  // `kind`: Default 0, Positive 1, Negative 2.
  virtual void IngameShowGeneralNotice(const std::string& /*key*/, int32_t /*kind*/, float /*speed*/) {}
  virtual void IngameSetGeneralNoticeParentY(float /*y*/) {}
  virtual void MatchMakingSetStage(const std::string& /*stageName*/, bool /*isExternal*/) {}
  // Without tutorials every tutorial state counts as done.
  virtual bool TutorialStateDone(const std::string& /*state*/) { return true; }

  // ---- main page ----
  virtual void StartLeaderboardFlow() {}
  virtual bool LeaderboardFlowRunning() { return false; }

  // ---- customisation ----
  // Slot 2, instance 0: the shirt writing; true when a default one was replaced.
  virtual bool OverrideWritingsIfDefault(int32_t /*slotId*/, int32_t /*instance*/, const std::string& /*text*/) {
    return false;
  }
  virtual void SendPlayerCustomizationToServer() {}

  // ---- career and special events ----
  virtual void EndCareer(bool /*forced*/) {}
  virtual void SetCareerPageFlags(bool /*lifeLostQuitting*/, bool /*noEnterAnim*/, bool /*fromReward*/) {}
  virtual void CareerHealthBarEnableUpdate(bool /*enable*/) {}
  virtual void CareerRefillOnRefillProductPurchased() {}
  virtual void CareerRefillOnInfiniteMatchesProductPurchased() {}
  virtual std::optional<ActiveSpecialEvent> ActiveEvent() { return std::nullopt; }
  // Calls `listener` at the special events' next updates until the returned
  // function is called.
  virtual std::function<void()> SubscribeSpecialEventUpdate(std::function<void()> /*listener*/) {
    return [] {};
  }
  virtual void EventVisualsOnGameSessionFinished() {}
  // The scene of an event's stadium, picked by weight; the stage itself by default.
  virtual std::string WeightedRandomSceneForStadium(int32_t /*eventId*/, const std::string& stageName) {
    return stageName;
  }

  // ---- mini-games, missions, purchases, promotions ----
  // The equipped ball's bonus of that type (BallsBonuses::BallBonusType: coins 1, loss 3).
  virtual float EquippedBallBonusValue(int32_t /*bonusType*/) { return 0; }
  // The tier's stadium is on the device; without a bundle manager only packaged stadiums are.
  virtual bool IsTierReadyOnDevice(const Rerora::TierData& tier);
  virtual float LuckyShotRemainingTime() { return -1; }
  virtual void LuckyShotOnPurchaseSuccessful() {}
  virtual void MissionsOnSoftPurchaseResponse(const protocol::purchase_product_result& /*data*/) {}
  virtual void FakePackPurchaseCompleted(const std::string& /*purchaseId*/,
                                         const std::vector<protocol::user_info_update>& /*updates*/) {}
  virtual void PromoActionPurchaseComplete(const std::string& /*purchaseId*/, bool /*success*/) {}
  virtual void PromoTriggerPurchaseValidated(int32_t /*productId*/) {}
  virtual void PromoTriggerMatchFinished(const Rerora::TierData& /*tier*/, bool /*won*/) {}
  virtual bool PromoIsOfferActive(const std::string& /*offer*/) { return false; }
  virtual void PromoOnCrossPromoPurchase() {}
  virtual void RuledActionsOnPurchaseCompleted(const std::string& /*purchaseId*/) {}
  virtual void ConsentsOnDisconnection() {}
  virtual bool WelcomeBonusEnabled() { return false; }
  virtual bool WelcomeBonusStillValuableForLevel(int32_t /*level*/) { return false; }
  virtual float WelcomeBonusRemainingTime() { return -1; }

  // ---- analytics (the hub may be absent: then nothing is reported) ----
  virtual void AnalyticsOnMatchMakingStart(bool /*isFreeKicks*/, int32_t /*tierId*/) {}
  virtual void AnalyticsOnUICareerPageLeave() {}
  virtual void AnalyticsOnTutorialMatchQuit() {}
  virtual void AnalyticsOnTutorialMatchDisconnected() {}
  virtual void AnalyticsOnMatchAborted() {}
  virtual void AnalyticsOnPracticeEnd() {}
  virtual void AnalyticsOnCupEventStartVirtualPurchase(uint64_t /*eventId*/) {}

  // ---- notices and the games service ----
  virtual void EnqueueAchievementNotice(const Achievement& /*achievement*/, int32_t /*priority*/,
                                        float /*timeout*/) {}
  // ReroraNotification::NotificationType by value.
  virtual bool IsShowingNotificationOfType(int32_t /*type*/) { return false; }
  virtual void NotificationsOnStateChanged() {}
  virtual void MissionsOnIsOffGame() {}
  // False: no games-service manager (nothing reported, the callback is not called).
  virtual bool ProgressPlatformAchievement(const std::string& /*id*/, float /*progress*/,
                                           std::function<void(bool)> /*callback*/) {
    return false;
  }
  virtual bool UnlockPlatformAchievement(const std::string& /*id*/, std::function<void(bool)> /*callback*/) {
    return false;
  }
  virtual void NewsfeedOnChangeLanguage() {}
  virtual void OptionsPopupOnChangeLanguage() {}
  // The device's seconds since the application started (running on in the background).
  virtual float NativeRealtimeSinceStartup();
  // The application's version name.
  virtual std::string VersionString() { return std::string(); }

  // ---- the connection's match traffic ----
  virtual void ClearShotTimeoutFlags() {}
  virtual void ClearTurnEndSent() {}
  // Queues the player for matchmaking in `roomID`.
  virtual void StartMultiplayerSession(int32_t /*roomID*/) {}
  virtual void SendStatReportRequest(bool /*active*/) {}
  virtual void EndGame() {}
  virtual void RemoveMinimizePanel() {}
  virtual bool GetGameWon() { return false; }
  virtual void SetGameLost() {}
  virtual void RemovePendingMinigameMatch() {}
  virtual void SendCareerSPEnded(bool /*won*/, int32_t /*stageId*/) {}
  virtual void StopDelayedStartTurn() {}
  virtual void SendEventStatusRequest() {}
  virtual void SpinRequest() {}
  virtual void SendCareerInfiniteMatchesRequest() {}
  virtual void SendCareerRefillRequest() {}
  virtual void SendEquippedItems() {}
  virtual void SendSpecialEventEntryRequest() {}
  virtual FreeBonusData FreeBonus() { return FreeBonusData{}; }
  virtual CompetitionData Competition() { return CompetitionData{}; }

  // ---- prizes the balance waits for ----
  // Whether the client has the screens that show this prize: a prize that
  // nothing shows must hold no balance update back.
  virtual bool CanShowPrize(HeldBackPrize /*prize*/) { return false; }

  // ---- the further off-game checks' popups ----
  virtual bool RateManagerExists() { return false; }
  virtual void RateShowPopupOnConditions() {}
  virtual void ShowLuckyShotPopup(bool /*forUnlock*/) {}
  virtual void ShowWelcomeBonus() {}
  virtual void ShowPiggyBankFullPopup() {}
  virtual void AddAcquisitionExtraCallback() {}
  virtual void ShowFacebookInviteRewardPanel(const std::vector<protocol::referral_reward_info>& /*rewards*/) {}
  // Whether some invitable friend may be interacted with (the first ends the search).
  virtual bool AnyInvitableFriendCanBeInteractedWith() { return false; }
  virtual bool ClubUnlockPopupActive() { return false; }
  virtual void AnalyticsOnIncentivePopup() {}
  virtual std::optional<WhatsNewRules> GetWhatsNewRules() { return std::nullopt; }
  // What the connection does with a user-info update; by default the
  // profile applies it.
  virtual void UserInfoUpdated(const protocol::user_info_update& update);
};
