#pragma once
// What the game controller asks of the areas above it or not built yet: the
// match and its scene, match presentation, the screen fader and menu
// background, the in-match page and tutorials, the main page's leaderboard
// flow, prizes and the wheel, the shop, career and special events, friends,
// mini-games, promotions, analytics, notices, the games service, and the
// connection's match traffic. Each call does nothing (or answers the neutral
// value) by default; the composition root installs an implementation that
// reaches the real services, and tests record the calls.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/WhatsNewData.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "platform/DateTime.h"
#include "protocol/MessagesFwd.h"

class Achievement;
class EmoteScriptableVictory;
namespace engine {
class Animator;
class Camera;
}  // namespace engine
namespace Rerora {
struct TierData;
}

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
  WelcomeBonus = 5,
};

class Achievement;
namespace Rerora {
struct TierData;
}

// The match controller's game types and start flags, by value
// (Rerora::GameType, Rerora::GameStartFlags).
struct MatchStart {
  static constexpr int32_t Targets = 0;
  static constexpr int32_t PenaltyKicks = 1;
  static constexpr int32_t MiniGame = 2;
  static constexpr int32_t SinglePlayer = 1;
  static constexpr int32_t AgainstBot = 4;
  static constexpr int32_t Practice = 8;
  static constexpr int32_t StartAsGoalkeeper = 16;
};

// How the turns pass between the sides, by value (TurnManager::TurnSwapLogic).
struct TurnSwap {
  static constexpr int32_t OnlyPlayer = 0;
  static constexpr int32_t Together = 2;
  static constexpr int32_t AttackerDefender = 3;
};

// The running match as the controller reads it.
struct MatchFacts {
  int32_t gameType = MatchStart::Targets;
  bool miniGameEnded = false;
  bool toTheBitterEndOngoing = false;
  // A keeper mini-game (the player stands as goalkeeper).
  bool goalkeeperMiniGame = false;
};

// The level's objects the controller moves: its own object receives the
// session messages; the rest stage the reward sequence.
struct LevelObjects {
  // The level manager; a destroyed one reads as absent.
  engine::Ref<engine::Component> manager;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> cameraEmoteJoint;
  engine::Ref<engine::Animator> cameraEmoteAnimator;
  engine::Ref<engine::GameObject> playerStriker;
  engine::Ref<engine::GameObject> opponentStriker;
  engine::Ref<engine::GameObject> playerGoalkeeper;
  engine::Ref<engine::GameObject> opponentGoalkeeper;
  engine::Ref<engine::Transform> rewardPosPlayer;
  engine::Ref<engine::Transform> rewardPosOpponent;
  engine::Ref<engine::Transform> lookAtCamera;
};

// What the reward sequence reads of a victory emote; none is the default one.
struct VictoryEmoteFacts {
  bool isDefault = true;
  // The longest clip, seconds.
  float clipLengthMax = 0;
  engine::Vector3 cameraSingleplayerOffset{};
};

// The career as a quit reads it.
struct CareerProgress {
  bool stagePlayedWithInfiniteMatches = false;
  int32_t currentStageId = 1;
  bool use3DCareer = false;
};

// What the achievements tell the controller while it lives.
struct AchievementListeners {
  std::function<void()> updateInterface;
  // Hidden achievements show no notice.
  std::function<void(const Achievement& achievement, bool hidden)> leveledUp;
  std::function<void(const std::string& platformId, std::function<void(bool)> callback)> unlocked;
  std::function<void(const std::string& platformId, float progress, std::function<void(bool)> callback)> progressed;
};

class GameManagerServices {
 public:
  virtual ~GameManagerServices() = default;

  // ---- the match and its scene ----
  // None without a level manager.
  virtual std::optional<LevelObjects> Level() { return std::nullopt; }
  virtual void LevelResetPositions() {}
  // None without a match controller.
  virtual std::optional<MatchFacts> CurrentMatch() { return std::nullopt; }
  // `gameType` and `flags`: MatchStart's values.
  virtual void MatchStartGame(int32_t /*gameType*/, int32_t /*flags*/, const Rerora::TierData& /*tier*/) {}
  virtual void MatchQuitGame(bool /*aborted*/) {}
  virtual void MatchStopAllRoutines() {}
  // Hides the other player's balls that show, and the active ball too when asked.
  virtual void MatchHideBalls(bool /*activeBall*/) {}
  virtual void MatchChangeGoalMatsShooting() {}
  virtual void MatchIngameElementsHandling(bool /*isInGame*/) {}
  virtual void MatchLightsForReward() {}
  virtual void MatchCameraToFinishCutscene() {}
  // `logic`: TurnSwap's values.
  virtual void TurnSetSwapLogic(int32_t /*logic*/) {}
  virtual void TurnStart() {}
  virtual void TurnReset() {}
  virtual void FakeServerEndFirstMatchAfterTutorial() {}
  virtual void FakeServerEndBotMatch() {}
  virtual void FakeServerActivateBot(bool /*activate*/) {}
  // The character's shot look-ats stop (it leaves for the reward scene).
  virtual void DisableShotLookAts(engine::GameObject* /*character*/) {}
  virtual void PlayCharacterAnimation(engine::GameObject* /*character*/, const std::string& /*state*/) {}

  // ---- the victory emotes (each held as it is, opaque to the controller) ----
  // The emote the side plays next; none when it has none.
  virtual std::shared_ptr<EmoteScriptableVictory> NextVictoryEmote(bool /*opponent*/) { return nullptr; }
  virtual std::shared_ptr<EmoteScriptableVictory> DefaultVictoryEmote() { return nullptr; }
  virtual bool DefaultVictoryEmoteEquipped(bool /*opponent*/) { return true; }
  virtual VictoryEmoteFacts VictoryEmoteFactsOf(const EmoteScriptableVictory* /*emote*/) { return VictoryEmoteFacts{}; }
  // The actors that perform the emote for the role (AttackerDefenderRoleType by value).
  virtual std::vector<engine::GameObject*> VictoryEmoteActors(const std::shared_ptr<EmoteScriptableVictory>& /*emote*/,
                                                              int32_t /*role*/, bool /*isPlayer*/) {
    return {};
  }
  virtual void PlayVictoryEmotes(bool /*won*/, bool /*singlePlayer*/, int32_t /*playerRole*/,
                                 int32_t /*opponentRole*/) {}
  virtual void SetPlayerNextEmotes() {}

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
  // The popup shown, none when it cannot show; `onPaid` runs once it has paid a wallet amount.
  virtual engine::Component* ShowAcquisitionFeedback(const std::string& /*title*/, const std::string& /*description*/,
                                                     int32_t /*amount*/, bool /*isGold*/, int32_t /*productIndex*/,
                                                     bool /*updateWallet*/, std::function<void()> /*onPaid*/) {
    return nullptr;
  }
  virtual void ShowDailyBonusPanel(const std::string& /*title*/, const std::string& /*description*/,
                                   int32_t /*amount*/, bool /*isGold*/, int32_t /*productIndex*/) {}
  // The shop's currency description panel is active and represents the product.
  virtual bool ShopCurrencyPanelRepresents(const std::string& /*purchaseId*/) { return false; }
  virtual void ShopCurrencyPanelShowAcquisition() {}
  // A purchase sent to the game server was refused, timed out or could not be sent.
  virtual void PurchaseProductFailed(const std::string& /*purchaseId*/) {}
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
  // None without a career manager.
  virtual std::optional<CareerProgress> Career() { return std::nullopt; }
  // The scene of an event's stadium, picked by weight; the stage itself by default.
  virtual std::string WeightedRandomSceneForStadium(int32_t /*eventId*/, const std::string& stageName) {
    return stageName;
  }

  // ---- friends ----
  virtual bool FriendsChallengeActive() { return false; }
  virtual void SetFriendsChallengeActive(bool /*active*/) {}
  virtual bool FriendsRequesting() { return false; }
  virtual void FriendsOnConnectionLost() {}

  // ---- the shop ----
  // The front popup is the shop popup: true, and told when the coins or the
  // cash (PlayerData::CurrencyType by value) fall short.
  virtual bool TellFrontShopPopupNotEnough(int32_t /*currency*/) { return false; }
  // The front popup is the shop page: true, and scrolled to the area.
  virtual bool ScrollFrontShopPageTo(const std::string& /*area*/, float /*seconds*/) { return false; }
  // The front popup is the shop popup past its start.
  virtual bool FrontShopPopupBusy() { return false; }
  virtual void FrontShopPageOnBagBought() {}
  // "Coins" or "Cash": where the shop's next opening starts.
  virtual void SetShopStartArea(const std::string& /*area*/) {}
  virtual void SetShopOpenedFromFooter(bool /*fromFooter*/) {}
  // BagData::BagCategory by value.
  virtual void SetShopSelectedBagCategory(int32_t /*category*/) {}

  // ---- sign-in ----
  virtual void LoginWithLastUsedCredentials(bool /*forceDisconnectionOnInternetNotReachable*/) {}

  // ---- mini-games, missions, purchases, promotions ----
  // Quits a running lucky-shot or trick-shot challenge.
  virtual void QuitMiniGameChallenges(bool /*forced*/) {}
  // The trick-shots enter panel, when it exists, fills its texts in the new language.
  virtual void TrickshotsEnterPanelOnChangeLanguage() {}
  // The player level that shows the lucky shot; none reaches the default.
  virtual int32_t LuckyShotUnlockLevel() { return INT32_MAX; }
  virtual void TrickshotsOnSoftPurchaseResponse(const protocol::purchase_product_result& /*data*/) {}
  virtual void PiggyBankOnSoftPurchaseResponse(const protocol::purchase_product_result& /*data*/) {}
  virtual bool PiggyBankPopupCanBeShown() { return false; }
  // The rewarded-links popup waiting to open, taken from its holder; empty when none waits.
  virtual std::function<void()> TakeRewardedLinksPopupAction() { return nullptr; }
  virtual bool InterstitialShownAfterLastMatch() { return false; }
  // The country competition's end page is due; opening it returns true when
  // the page takes over (and gives the inputs back itself).
  virtual bool CompetitionEndPageDue() { return false; }
  virtual bool OpenCompetitionEndPage() { return false; }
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
  virtual void PromoTriggerPurchaseValidated(const std::string& /*catalogueId*/) {}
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
  // The timed visits of the career page, the lucky shot and the street tricks.
  virtual void AnalyticsOnUICareerPageEnter() {}
  virtual void AnalyticsOnUICareerPageComeBack() {}
  virtual void AnalyticsOnUICareerPageExit() {}
  virtual void AnalyticsOnLuckyShotSessionPreBegin() {}
  virtual void AnalyticsOnLuckyShotSessionBegin() {}
  virtual void AnalyticsOnLuckyShotSessionPause() {}
  virtual void AnalyticsOnLuckyShotSessionResume() {}
  virtual void AnalyticsOnLuckyShotSessionEnd(bool /*forceStart*/) {}
  virtual void AnalyticsOnTrickshotsPageEnter() {}
  virtual void AnalyticsOnTrickshotsPageComeBack() {}
  virtual void AnalyticsOnTrickshotsPageExit(bool /*goingInBagsPage*/) {}
  // The career map moves the player on to a playable next stage.
  virtual void AnalyticsOnCareerLevelUp(int32_t /*stageId*/) {}
  // The customise and emotes pages: "CustomizePage", "EmotesPage".
  virtual void AnalyticsOnUICustomizationEnter(const std::string& /*category*/) {}
  virtual void AnalyticsOnEmoteSeen(int32_t /*emoteId*/) {}
  virtual void AnalyticsOnEmotesPreviewExit() {}
  virtual void AnalyticsOnTutorialMatchQuit() {}
  virtual void AnalyticsOnTutorialMatchDisconnected() {}
  virtual void AnalyticsOnMatchAborted() {}
  virtual void AnalyticsOnPracticeEnd() {}
  virtual void AnalyticsOnCupEventStartVirtualPurchase(uint64_t /*eventId*/) {}

  // ---- notices and the games service ----
  // Each subscription lasts until the returned function is called.
  virtual std::function<void()> SubscribeAchievements(AchievementListeners /*listeners*/) {
    return [] {};
  }
  virtual std::function<void()> SubscribeWelcomeBonusReceived(
      std::function<void(int32_t amount, const std::string& prizeType)> /*listener*/) {
    return [] {};
  }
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
  // The options' version line: build, configuration and server in use.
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
  // A spin bought for the shown wheel: true starts it, false gives its buttons back.
  virtual void WheelSpinPurchaseEnded(bool /*bought*/) {}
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
  // What the connection does with a user-info update held back while a prize
  // showed (its listeners heard it on arrival); by default the profile applies it.
  virtual void UserInfoUpdated(const protocol::user_info_update& update);
};
