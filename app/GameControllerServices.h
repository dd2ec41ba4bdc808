#pragma once
// The game controller's services as the shipped client answers them: the
// calls whose other side is built reach it here or in its base (the calls
// into the match and the features); every other call keeps the do-nothing
// default of GameManagerServices and is listed by `freekick --unwired`
// (CompositionRoot::ControllerCalls says which is which).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ControllerFeatureServices.h"

namespace freekick::app {

class GameControllerServices : public ControllerFeatureServices {
 public:
  // ---- match presentation ----
  void PlayIngameMusic() override;
  // ---- games platform: PlatformServicesBindings.cpp ----
  bool ProgressPlatformAchievement(const std::string& id, float progress, std::function<void(bool)> callback) override;
  bool UnlockPlatformAchievement(const std::string& id, std::function<void(bool)> callback) override;
  // ---- purchases that pay out, the shop's currency description panel: ShopBindings.cpp ----
  void FakePackPurchaseCompleted(const std::string& purchaseId,
                                 const std::vector<protocol::user_info_update>& updates) override;
  bool ShopCurrencyPanelRepresents(const std::string& purchaseId) override;
  void ShopCurrencyPanelShowAcquisition() override;
  void PurchaseProductFailed(const std::string& purchaseId) override;
  // ---- match analytics: MatchAnalyticsBindings.cpp ----
  void AnalyticsOnMatchMakingStart(bool isFreeKicks, int32_t tierId) override;
  void AnalyticsOnMatchAborted() override;
  void AnalyticsOnUICareerPageLeave() override;
  void AnalyticsOnUICareerPageEnter() override;
  void AnalyticsOnUICareerPageComeBack() override;
  void AnalyticsOnUICareerPageExit() override;
  void AnalyticsOnLuckyShotSessionPreBegin() override;
  void AnalyticsOnLuckyShotSessionBegin() override;
  void AnalyticsOnLuckyShotSessionPause() override;
  void AnalyticsOnLuckyShotSessionResume() override;
  void AnalyticsOnLuckyShotSessionEnd(bool forceStart) override;
  void AnalyticsOnTrickshotsPageEnter() override;
  void AnalyticsOnTrickshotsPageComeBack() override;
  void AnalyticsOnTrickshotsPageExit(bool goingInBagsPage) override;
  void AnalyticsOnCareerLevelUp(int32_t stageId) override;
  void AnalyticsOnUICustomizationEnter(const std::string& category) override;
  void AnalyticsOnEmoteSeen(int32_t emoteId) override;
  void AnalyticsOnEmotesPreviewExit() override;
  void AnalyticsOnPracticeEnd() override;
  void AnalyticsOnCupEventStartVirtualPurchase(uint64_t eventId) override;
  // ---- social analytics: SocialAnalyticsBindings.cpp ----
  void AnalyticsOnIncentivePopup() override;
  void AnalyticsOnTutorialMatchQuit() override;
  void AnalyticsOnTutorialMatchDisconnected() override;
  // ---- consents: ConsentsBindings.cpp ----
  void ConsentsOnDisconnection() override;
  // ---- ruled actions: RuledActionsBindings.cpp ----
  void RuledActionsOnPurchaseCompleted(const std::string& purchaseId) override;
  // ---- promotion engine: PromotionEngineBindings.cpp ----
  void PromoActionPurchaseComplete(const std::string& purchaseId, bool success) override;
  // ---- game promotions: GamePromotionsBindings.cpp ----
  void PromoTriggerPurchaseValidated(const std::string& catalogueId) override;
  void PromoTriggerMatchFinished(const Rerora::TierData& tier, bool won) override;
  bool PromoIsOfferActive(const std::string& offer) override;
  void PromoOnCrossPromoPurchase() override;
  // ---- missions: MissionsBindings.cpp ----
  void MissionsOnIsOffGame() override;
  void MissionsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override;
  void EnqueueAchievementNotice(const Achievement& achievement, int32_t priority, float timeout) override;
  bool IsShowingNotificationOfType(int32_t type) override;
  void NotificationsOnStateChanged() override;
  // The slot store: EquipmentBindings.cpp.
  void SendPlayerCustomizationToServer() override;
  void SendStatReportRequest(bool active) override;
  bool OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& text) override;
  float EquippedBallBonusValue(int32_t bonusType) override;
  bool PlayOffgameMusic() override;
  void FadeMusicToStandardVolume(float fadeEndTime) override;
  void PlaySound(const std::string& name, float volume) override;
  void GraphicsOnSetupForOffGame(bool value) override;
  void ResetWeather(bool withLight) override;
  void WeatherOnPlayerPositionChanged(engine::Transform* actor) override;
  void WeatherOnMatchEnd() override;
  void SetStageActive(bool active) override;
  void MatchMakingSetStage(const std::string& stageName, bool isExternal) override;
  void SetupOffgameAmbientLight() override;
  void SetupIngameAmbientLight() override;
  std::vector<int32_t> AvailableStadiumConfigurationIds() override;
  std::optional<int32_t> StageCustomizationStadiumId(const std::string& stageName) override;
  void CrowdOnGameEnded(bool won) override;
  void EyeSetterSetupOffgame(bool value) override;
  void EyeSetterFollow(engine::Transform* target) override;

  // ---- interface shell ----
  bool FaderIsActive() override;
  void FaderReset() override;
  void FaderFadeToBlack(float duration) override;
  void SetBackgroundState(int32_t state) override;
  void SetBackgroundStandardMaterial() override;
  void SetBackgroundActive(bool active) override;
  void ShowFeedbackNegativeMessage(const std::string& text) override;
  engine::Component* ShowAcquisitionFeedback(const std::string& title, const std::string& description, int32_t amount,
                                             bool isGold, int32_t productIndex, bool updateWallet,
                                             std::function<void()> onPaid) override;
  void AddAcquisitionExtraCallback() override;
  // Of the prizes the balance waits for, the client shows the upgrade prize only.
  bool CanShowPrize(HeldBackPrize prize) override;
  void ShowFacebookInviteRewardPanel(const std::vector<protocol::referral_reward_info>& rewards) override;
  void StartLeaderboardFlow() override;
  bool LeaderboardFlowRunning() override;
  void ShowLuckyShotPopup(bool forUnlock) override;

  // ---- the newsfeed: NewsfeedBindings.cpp ----
  void NewsfeedOnChangeLanguage() override;

  // ---- the rating prompt: RateBindings.cpp ----
  bool RateManagerExists() override;
  void RateShowPopupOnConditions() override;

  // ---- in-match page: IngamePageBindings.cpp ----
  void IngameSetupFramesForPracticeShots() override;
  void IngameSetupFramesForShots() override;
  void IngameHideNotices() override;
  void IngameDisableStuffForReward() override;
  void IngameShowGeneralNotice(const std::string& key, int32_t kind, float speed) override;
  void IngameSetGeneralNoticeParentY(float y) override;

  // ---- configuration ----
  std::optional<WhatsNewRules> GetWhatsNewRules() override;
  std::string WeightedRandomSceneForStadium(int32_t eventId, const std::string& stageName) override;

  // ---- career traffic: CareerBindings.cpp ----
  void SendCareerSPEnded(bool won, int32_t stageId) override;
  void RemovePendingMinigameMatch() override;
  void SendEquippedItems() override;
  void SendCareerInfiniteMatchesRequest() override;
  void SendCareerRefillRequest() override;
  bool IsTierReadyOnDevice(const Rerora::TierData& tier) override;
  // The career map: CareerMapBindings.cpp.
  void EndCareer(bool forced) override;
  // The career page, its lives bar and refill panel: CareerPageBindings.cpp.
  void SetCareerPageFlags(bool lifeLostQuitting, bool noEnterAnim, bool fromReward) override;
  void CareerHealthBarEnableUpdate(bool enable) override;
  void CareerRefillOnRefillProductPurchased() override;
  void CareerRefillOnInfiniteMatchesProductPurchased() override;

  // ---- special events ----
  void EventVisualsOnGameSessionFinished() override;

  // ---- platform ----
  float NativeRealtimeSinceStartup() override;
  std::string VersionString() override;

  // ---- match traffic ----
  void ClearShotTimeoutFlags() override;
  void ClearTurnEndSent() override;
  void StartMultiplayerSession(int32_t roomID) override;
  bool GetGameWon() override;
  void EndGame() override;
  void RemoveMinimizePanel() override;
  void SetGameLost() override;
  void StopDelayedStartTurn() override;
  // The wheel's spin and the bonus and competition data the session state brought.
  void SpinRequest() override;
  void SendEventStatusRequest() override;
  void SendSpecialEventEntryRequest() override;
  FreeBonusData FreeBonus() override;
  CompetitionData Competition() override;
  // Updates held back while a prize was shown go to the connection's own handler.
  void UserInfoUpdated(const protocol::user_info_update& update) override;

  // ---- the guided tutorial: TutorialBindings.cpp ----
  bool TutorialStateDone(const std::string& state) override;

  // ---- the continue offer and the options: LobbyPopupsBindings.cpp ----
  void ContinuePlayOnTryAgainRefillProductPurchased() override;
  void OptionsPopupOnChangeLanguage() override;
};

}  // namespace freekick::app
