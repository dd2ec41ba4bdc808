// Every service call of the game controller, whether the client answers it,
// and what the others wait for.

#include <type_traits>
#include <vector>

#include "app/CompositionRoot.h"
#include "app/GameControllerServices.h"
#include "app/Subsystems.h"

namespace freekick::app {

namespace {

// Whether GameControllerServices or its base declares the call: naming a
// call neither declares yields a pointer to GameManagerServices' own member.
template <class Declaring, class Result, class... Args>
constexpr bool AnsweredByTheClient(Result (Declaring::*)(Args...)) {
  // Only the type of the argument matters. The compiler deduces Declaring from it, and
  // &GameControllerServices::call has the type of the class that last declared the call, not of
  // the class it was named through. MatchQuitGame gives ControllerFeatureServices, a base, so the
  // answer is true. SendEventStatusRequest gives GameControllerServices, which counts as its own
  // base here, so it is true as well. A call declared only in GameManagerServices passes the base
  // test too, and the second test turns that into false. A const member function does not match
  // the parameter pattern and would not compile.
  return std::is_base_of_v<Declaring, GameControllerServices> && !std::is_same_v<Declaring, GameManagerServices>;
}

}  // namespace

// One name serves as both the text and the member, so the recorded string cannot drift from the
// method, and a call that is renamed or removed stops the build at its entry. The flag comes from
// the class and not from the macro's name: if the override of Level were deleted, ANSWERED(Level)
// would still compile and its flag would turn false without an edit to the list. The closing {}
// leaves the third field, what the call waits for, empty.
#define ANSWERED(call) CompositionRoot::ServiceCall{#call, AnsweredByTheClient(&GameControllerServices::call), {}}
#define WAITING(call, subsystem, what) \
  CompositionRoot::ServiceCall{#call, AnsweredByTheClient(&GameControllerServices::call), Needs(subsystem, what)}

// Hands out one shared table by const reference, so a caller that wants to sort or filter it has
// to copy the vector first. The entries are written by hand and keep the order of the lines below.
// A call added to the service interface appears here only once it gets a line of its own, and a
// call listed twice would be reported twice, because nothing merges the entries.
const std::vector<CompositionRoot::ServiceCall>& CompositionRoot::ControllerCalls() {
  // A function-local static is built on the first call, and the language makes other threads wait
  // until it is complete, so the table depends on no start-up order among globals. Later calls
  // skip the construction. Each entry goes through ANSWERED, so the third field is empty
  // throughout, while the flag still depends on which class declares the call. The blank lines
  // between the groups are for the reader and leave no trace in the vector.
  static const std::vector<ServiceCall> calls = {
      ANSWERED(Level),
      ANSWERED(LevelResetPositions),
      ANSWERED(CurrentMatch),
      ANSWERED(MatchStartGame),
      ANSWERED(MatchQuitGame),
      ANSWERED(MatchStopAllRoutines),
      ANSWERED(MatchHideBalls),
      ANSWERED(MatchChangeGoalMatsShooting),
      ANSWERED(MatchIngameElementsHandling),
      ANSWERED(MatchLightsForReward),
      ANSWERED(MatchCameraToFinishCutscene),
      ANSWERED(TurnSetSwapLogic),
      ANSWERED(TurnStart),
      ANSWERED(TurnReset),
      ANSWERED(FakeServerEndFirstMatchAfterTutorial),
      ANSWERED(FakeServerEndBotMatch),
      ANSWERED(FakeServerActivateBot),
      ANSWERED(DisableShotLookAts),
      ANSWERED(PlayCharacterAnimation),
      ANSWERED(NextVictoryEmote),
      ANSWERED(DefaultVictoryEmote),
      ANSWERED(DefaultVictoryEmoteEquipped),
      ANSWERED(VictoryEmoteFactsOf),
      ANSWERED(VictoryEmoteActors),
      ANSWERED(PlayVictoryEmotes),
      ANSWERED(SetPlayerNextEmotes),

      ANSWERED(PlayIngameMusic),
      ANSWERED(MatchMakingSetStage),
      ANSWERED(PlayOffgameMusic),
      ANSWERED(FadeMusicToStandardVolume),
      ANSWERED(PlaySound),
      ANSWERED(GraphicsOnSetupForOffGame),
      ANSWERED(ResetWeather),
      ANSWERED(WeatherOnPlayerPositionChanged),
      ANSWERED(WeatherOnMatchEnd),
      ANSWERED(SetStageActive),
      ANSWERED(SetupOffgameAmbientLight),
      ANSWERED(SetupIngameAmbientLight),
      ANSWERED(AvailableStadiumConfigurationIds),
      ANSWERED(StageCustomizationStadiumId),
      ANSWERED(CrowdOnGameEnded),
      ANSWERED(EyeSetterSetupOffgame),
      ANSWERED(EyeSetterFollow),

      ANSWERED(FaderIsActive),
      ANSWERED(FaderReset),
      ANSWERED(FaderFadeToBlack),
      ANSWERED(SetBackgroundState),
      ANSWERED(SetBackgroundStandardMaterial),
      ANSWERED(SetBackgroundActive),
      ANSWERED(ShowFeedbackNegativeMessage),
      ANSWERED(ShowAcquisitionFeedback),
      ANSWERED(ShowDailyBonusPanel),
      ANSWERED(ShopCurrencyPanelRepresents),
      ANSWERED(ShopCurrencyPanelShowAcquisition),
      ANSWERED(PurchaseProductFailed),
      ANSWERED(OpenBagPageSetup),
      ANSWERED(RefreshOpenBagPageIfActive),
      ANSWERED(ContinuePlayOnTryAgainRefillProductPurchased),

      ANSWERED(IngameSetupFramesForPracticeShots),
      ANSWERED(IngameSetupFramesForShots),
      ANSWERED(IngameHideNotices),
      ANSWERED(IngameDisableStuffForReward),
      ANSWERED(IngameShowGeneralNotice),
      ANSWERED(IngameSetGeneralNoticeParentY),
      ANSWERED(TutorialStateDone),

      ANSWERED(StartLeaderboardFlow),
      ANSWERED(LeaderboardFlowRunning),
      ANSWERED(OverrideWritingsIfDefault),
      ANSWERED(SendPlayerCustomizationToServer),

      ANSWERED(EndCareer),
      ANSWERED(SetCareerPageFlags),
      ANSWERED(CareerHealthBarEnableUpdate),
      ANSWERED(CareerRefillOnRefillProductPurchased),
      ANSWERED(CareerRefillOnInfiniteMatchesProductPurchased),
      ANSWERED(ActiveEvent),
      ANSWERED(SubscribeSpecialEventUpdate),
      ANSWERED(EventVisualsOnGameSessionFinished),
      ANSWERED(Career),
      ANSWERED(WeightedRandomSceneForStadium),

      ANSWERED(FriendsChallengeActive),
      ANSWERED(SetFriendsChallengeActive),
      ANSWERED(FriendsRequesting),
      ANSWERED(FriendsOnConnectionLost),
      ANSWERED(TellFrontShopPopupNotEnough),
      ANSWERED(ScrollFrontShopPageTo),
      ANSWERED(FrontShopPopupBusy),
      ANSWERED(FrontShopPageOnBagBought),
      ANSWERED(SetShopStartArea),
      ANSWERED(SetShopOpenedFromFooter),
      ANSWERED(SetShopSelectedBagCategory),
      ANSWERED(LoginWithLastUsedCredentials),

      ANSWERED(QuitMiniGameChallenges),
      ANSWERED(TrickshotsEnterPanelOnChangeLanguage),
      ANSWERED(LuckyShotUnlockLevel),
      ANSWERED(TrickshotsOnSoftPurchaseResponse),
      ANSWERED(PiggyBankOnSoftPurchaseResponse),
      ANSWERED(PiggyBankPopupCanBeShown),
      ANSWERED(TakeRewardedLinksPopupAction),
      ANSWERED(InterstitialShownAfterLastMatch),
      ANSWERED(CompetitionEndPageDue),
      ANSWERED(OpenCompetitionEndPage),
      ANSWERED(EquippedBallBonusValue),
      ANSWERED(IsTierReadyOnDevice),
      ANSWERED(LuckyShotRemainingTime),
      ANSWERED(LuckyShotOnPurchaseSuccessful),
      ANSWERED(MissionsOnSoftPurchaseResponse),
      ANSWERED(FakePackPurchaseCompleted),
      ANSWERED(PromoActionPurchaseComplete),
      ANSWERED(PromoTriggerPurchaseValidated),
      ANSWERED(PromoTriggerMatchFinished),
      ANSWERED(PromoIsOfferActive),
      ANSWERED(PromoOnCrossPromoPurchase),
      ANSWERED(RuledActionsOnPurchaseCompleted),
      ANSWERED(ConsentsOnDisconnection),
      ANSWERED(WelcomeBonusEnabled),
      ANSWERED(WelcomeBonusStillValuableForLevel),
      ANSWERED(WelcomeBonusRemainingTime),

      ANSWERED(AnalyticsOnMatchMakingStart),
      ANSWERED(AnalyticsOnUICareerPageLeave),
      ANSWERED(AnalyticsOnUICareerPageEnter),
      ANSWERED(AnalyticsOnUICareerPageComeBack),
      ANSWERED(AnalyticsOnUICareerPageExit),
      ANSWERED(AnalyticsOnLuckyShotSessionPreBegin),
      ANSWERED(AnalyticsOnLuckyShotSessionBegin),
      ANSWERED(AnalyticsOnLuckyShotSessionPause),
      ANSWERED(AnalyticsOnLuckyShotSessionResume),
      ANSWERED(AnalyticsOnLuckyShotSessionEnd),
      ANSWERED(AnalyticsOnTrickshotsPageEnter),
      ANSWERED(AnalyticsOnTrickshotsPageComeBack),
      ANSWERED(AnalyticsOnTrickshotsPageExit),
      ANSWERED(AnalyticsOnCareerLevelUp),
      ANSWERED(AnalyticsOnUICustomizationEnter),
      ANSWERED(AnalyticsOnEmoteSeen),
      ANSWERED(AnalyticsOnEmotesPreviewExit),
      ANSWERED(AnalyticsOnTutorialMatchQuit),
      ANSWERED(AnalyticsOnTutorialMatchDisconnected),
      ANSWERED(AnalyticsOnMatchAborted),
      ANSWERED(AnalyticsOnPracticeEnd),
      ANSWERED(AnalyticsOnCupEventStartVirtualPurchase),

      ANSWERED(SubscribeAchievements),
      ANSWERED(SubscribeWelcomeBonusReceived),
      ANSWERED(EnqueueAchievementNotice),
      ANSWERED(IsShowingNotificationOfType),
      ANSWERED(NotificationsOnStateChanged),
      ANSWERED(MissionsOnIsOffGame),
      ANSWERED(ProgressPlatformAchievement),
      ANSWERED(UnlockPlatformAchievement),
      ANSWERED(NewsfeedOnChangeLanguage),
      ANSWERED(OptionsPopupOnChangeLanguage),
      ANSWERED(NativeRealtimeSinceStartup),
      ANSWERED(VersionString),

      ANSWERED(ClearShotTimeoutFlags),
      ANSWERED(ClearTurnEndSent),
      ANSWERED(StartMultiplayerSession),
      ANSWERED(SendStatReportRequest),
      ANSWERED(EndGame),
      ANSWERED(RemoveMinimizePanel),
      ANSWERED(GetGameWon),
      ANSWERED(SetGameLost),
      ANSWERED(RemovePendingMinigameMatch),
      ANSWERED(SendCareerSPEnded),
      ANSWERED(StopDelayedStartTurn),
      ANSWERED(SendEventStatusRequest),
      ANSWERED(SpinRequest),
      ANSWERED(WheelSpinPurchaseEnded),
      ANSWERED(SendCareerInfiniteMatchesRequest),
      ANSWERED(SendCareerRefillRequest),
      ANSWERED(SendEquippedItems),
      ANSWERED(SendSpecialEventEntryRequest),
      ANSWERED(FreeBonus),
      ANSWERED(Competition),
      ANSWERED(RateManagerExists),
      ANSWERED(RateShowPopupOnConditions),
      ANSWERED(ShowLuckyShotPopup),
      ANSWERED(ShowWelcomeBonus),
      ANSWERED(ShowPiggyBankFullPopup),
      ANSWERED(AddAcquisitionExtraCallback),
      ANSWERED(ShowFacebookInviteRewardPanel),
      ANSWERED(AnyInvitableFriendCanBeInteractedWith),
      ANSWERED(ClubUnlockPopupActive),
      ANSWERED(AnalyticsOnIncentivePopup),
      ANSWERED(CanShowPrize),
      ANSWERED(GetWhatsNewRules),
      ANSWERED(UserInfoUpdated),
  };
  // The reference stays valid after the return because the vector is static; it ends only when
  // static objects are destroyed at exit.
  return calls;
}

#undef ANSWERED
#undef WAITING

}  // namespace freekick::app
