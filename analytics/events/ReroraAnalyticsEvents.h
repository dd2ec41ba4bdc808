#pragma once
// The one place every feature reports what the player did. Each handler
// moves the context (the last page), fills the record that gathers a fact
// over several calls, or has a builder queue one typed event. At each game
// session it stamps the client's ids, reports the reminders that fired while
// the game was away and closes the page visits still running; on a pause it
// saves the running visits so that a kill still reports them at the next start.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "analytics/events/CupEventData.h"
#include "analytics/records/MatchData.h"
#include "analytics/records/MatchMakingData.h"
#include "analytics/records/ProgressionRecords.h"
#include "analytics/records/ShopRecords.h"
#include "analytics/records/SocialRecords.h"
#include "analytics/records/VisitData.h"
#include "core/Manager.h"

struct AchievementEventArgs;

namespace Vel_Consents::GameInteractions {
enum class FlowType : int32_t;
}

class ReroraAnalyticsEvents : public Manager<ReroraAnalyticsEvents> {
 public:
  enum class VipPassPlacement : int32_t {
    Undefined = 0,
    TournamentTeaser = 1,
    TournamentTutorial = 2,
    TournamentTrack = 3,
    TournamentInfo = 4,
    GetAdditionalAttempts = 5
  };

  // What the hub asks of the pages above it.
  struct Hooks {
    FK_HOOKS_OF("ReroraAnalyticsEvents::Hooks", Quillon::Core::Area::kShop);
    FK_HOOK(previousPageName, std::string());  // the page manager's previous page
    FK_HOOK(nextPageName, std::string());      // the page the page manager goes to next
    FK_HOOK(activePageName, std::string());
    FK_HOOK(stampIds, void());                 // the analytics client's user and session
    FK_HOOK(tutorialStateName, std::string()); // the type name of the tutorial's current step
    FK_HOOK(clubFeatureUnlocked, bool());      // a club manager lives and its feature is unlocked
    // The achievements' level-ups and collected rewards reach the two handlers
    // until the returned function is called.
    FK_HOOK(subscribeAchievements, std::function<void()>(ReroraAnalyticsEvents& hub));
    // The deals manager's changes reach the hub's replacement tracker until the returned function is called.
    FK_HOOK(subscribeDeals, std::function<void()>(ReroraAnalyticsEvents& hub));
  };
  static Hooks& hooks();

  static ReroraAnalyticsEvents* Instance() { return Get(); }

  int32_t ProgressiveVideoAdsStep = 0;
  bool isForIncentivization = false;
  // Set once the free-cash (video-ads) popup has been shown this run.
  bool videoAdsPopupShown = false;
  bool bookAdjustAttributionEventAtNextSessionState = false;
  // The social network signed the player in before the first session: its event waits for it.
  bool bookFacebookLoginEventAtNextSessionState = false;
  int32_t lastPlayWithFriendsSection = 0;
  std::string fbLoginPlacement;
  ReroraAnalytics::EventsData::MatchData matchData;
  ReroraAnalytics::EventsData::SpinWinData spinwin;
  ReroraAnalytics::EventsData::SportBagData sportbag;
  ReroraAnalytics::EventsData::MatchMakingData matchmaking;
  ReroraAnalytics::EventsData::UpgradeData upgrade;
  ReroraAnalytics::EventsData::CustomizationData customization;
  ReroraAnalytics::EventsData::FacebookDetailsData fbFriends;
  ReroraAnalytics::EventsData::FacebookChallengeData fbChallenge;
  ReroraAnalytics::EventsData::FacebookFriendStatusData fbFriendStatus;
  ReroraAnalytics::EventsData::IncentivizationData incentivization;
  ReroraAnalytics::EventsData::PracticeData practiceData;
  ReroraAnalytics::EventsData::TutorialData tutorialData;
  ReroraAnalytics::EventsData::AchievementData achievementData;
  ReroraAnalytics::EventsData::GiftingData giftingData;
  ReroraAnalytics::EventsData::EmotesData emotesData;
  VipPassPlacement vipPassPurchasePlacement = VipPassPlacement::Undefined;
  ReroraAnalytics::EventsData::CareerData careerData;
  ReroraAnalytics::EventsData::LuckyShotSessionData luckyShotSessionData;
  ReroraAnalytics::EventsData::LeaderboardData leaderboardData;
  ReroraAnalytics::EventsData::ClubData clubData;
  ReroraAnalytics::EventsData::TrickshotPageSessionData trickshotPageSessionData;
  ReroraAnalytics::EventsData::TrickshotData trickshotData;
  ReroraAnalytics::EventsData::ShopVisitData shopVisit;
  ReroraAnalytics::EventsData::DealsRandomItemReplacements dealsRandomItemReplacements;
  CupEventData cupEventData;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  const std::string& LastPage() const { return lastPage_; }
  void UpdateLastPage(const std::string& newLastPage);
  void IgnoreNextUpdateLastPage() { ignoreNextUpdateLastPage_ = true; }

  // The game server's session state, once the player's profile holds it.
  void OnSessionStateReceived();
  void OnAdjustAttributionReceived();
  // The reminders that fired since the last session, then the list is cleared.
  void PostLocalNotificationScheduleEvents();
  // The event types the last session state sent, in order.
  const std::vector<std::string>& LastSessionEvents() const { return sessionEvents_; }

  void OnUIMainPageEnter() { UpdateLastPage("MainPage"); }
  void OnUITiersPageEnter() { UpdateLastPage("TiersPage"); }
  void OnUIRewardEnter() { UpdateLastPage("RewardPage"); }
  void OnUIOptionsPopupEnter() { UpdateLastPage("OptionsPopup"); }
  void OnUILoginEnter() { UpdateLastPage("LoginPage"); }
  void OnReturningToOpenBagPageFromShopParenthesis() { UpdateLastPage("OpenBagPage"); }
  void OnTutorialShootingRaceBegin() { UpdateLastPage("ShootingRaceTutorial"); }

  // An impression or click of a promotion display, by the engine's event name.
  void OnPromotionEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
  // Customisation pages: "HubPage", "CustomizePage", "EmotesPage", "SkillsPage", "BallsPage".
  void OnUICustomizationEnter(const std::string& category);
  void OnUICustomizationExit();
  void OnLeavingCustomization();
  // Emotes, trails, achievements, ranks and the special stadium (ProgressionHandlers.cpp).
  void OnEmotesPreviewEnter(const std::string& placement);
  void OnEmoteSeen(int32_t emoteId) { emotesData.OnEmotesSeen(emoteId); }
  void OnEmotesPreviewExit();
  void OnEmoteCollected(const std::string& placement, int32_t emoteId);
  // A ball customisation item among the player's new products: its id and type.
  void OnBallCustomizationAcquired(int32_t itemId, int32_t itemType);
  void OnAchievementCompleted(const AchievementEventArgs* args);
  void OnAchievementCollected(const AchievementEventArgs* args);
  void OnCareerLevelUp(int32_t currentLevel);
  void OnCareerRankUp(int32_t currentRank, const std::string& prizeType, int32_t prizeRank);
  void OnSeasonRankUp(const std::string& seasonId, int32_t currentRank);
  void OnPomRewardRedeemed(const std::string& promoId);
  void OnSpecialStatiumTogglePressed(bool toggleEnabled);
  // Career page.
  void OnUICareerPageEnter();
  void OnUICareerPageComeBack() { careerData.ResumeVisit(); }
  void OnUICareerPageLeave() { careerData.PauseVisit(); }
  void OnUICareerPageExit();
  void OnUICareerPageExit(const std::string& endPoint);
  // Leaderboard.
  void OnLeaderboardPreEnter(const std::string& placement);
  void OnLeaderboardEnter();
  void OnLeaderboardComeBack();
  void OnLeaderboardChangeCategory(const std::string& category) { leaderboardData.Section = category; }
  void OnLeaderboardLeave();
  void OnLeaderboardExit(bool forceExit);
  void OnLeaderboardExit(const std::string& endPoint, bool forceExit);
  // Clubs.
  void OnClubPageEnter(const std::string& section);
  void OnClubPageComeBack() { clubData.ResumeVisit(); }
  void OnClubPageLeave();
  void OnClubPageExit();
  void OnClubPageExit(const std::string& endPoint);
  // Lucky shot.
  void OnLuckyShotSessionPreBegin() { luckyShotSessionData.PreStartSession(); }
  void OnLuckyShotSessionBegin();
  void OnLuckyShotSessionPause();
  void OnLuckyShotSessionResume() { luckyShotSessionData.ResumeVisit(); }
  void OnLuckyShotSessionEnd(bool forceStart);
  // Street-tricks page.
  void OnTrickshotsPageEnter();
  void OnTrickshotsPageComeBack();
  void OnTrickshotsPageLeave();
  void OnTrickshotsPageExit(bool forceExit, bool goingInBagsPage);

  // Matchmaking and matches (MatchHandlers.cpp): the records count; the end
  // of matchmaking and of each match send.
  void OnMatchMakingStart(bool isFreeKicks, int32_t tierId);
  void OnMatchMakingRematch();
  void OnMatchMakingEnd(const std::string& result, const std::string& matchId);
  void OnBotMatchStart(const std::string& motivation, const std::string& matchId);
  void OnGamePreStart(bool isSpecialStadium) { matchData.IsSpecialStadium = isSpecialStadium; }
  void SetPlayWithFriend(bool withFriend) { matchData.playedWithFriend = withFriend; }
  void OnGameStart(Rerora::GameType type, bool againstBot);
  void OnMatchEnded(int32_t endType);
  void OnBotMatchEnded();
  void OnMatchAborted();
  void OnMatchShot(bool isPlayer, const ReroraAnalytics::EventsData::ShotFacts& shot) { matchData.OnShot(isPlayer, shot); }
  void OnMatchTargetHit(bool isPlayer) {
    if (isPlayer) matchData.OnTargetHit();
  }
  void OnMatchWallHit(bool isPlayer) {
    if (isPlayer) matchData.OnWallHit();
  }
  void OnMatchTargetMiss(bool /*isPlayer*/) {}
  void OnMatchShotSaved(bool isPlayer, float strength) { matchData.OnShotSaved(isPlayer, strength); }
  void OnKicksGoal(bool isPlayer, float strength) { matchData.OnKicksGoal(isPlayer, strength); }
  void OnKicksMiss(bool isPlayer, const ReroraAnalytics::EventsData::ShotFacts& shot) { matchData.OnKicksMiss(isPlayer, shot); }
  void OnKicksTooEarly() { matchData.OnTooEarly(); }
  void OnKicksTooLate() { matchData.OnTooLate(); }
  void OnKicksWrongDirection() { matchData.OnKicksWrongDirection(); }
  void OnKicksTooHigh() { matchData.OnKicksTooHigh(); }
  void OnKicksTooLow() { matchData.OnKicksTooLow(); }
  void OnKicksSpecialMovePrepared(int32_t specialMove) { matchData.OnKicksSpecialMove(specialMove); }
  void OnMatchReplay() { matchData.OnReplay(); }
  // The street-tricks game: the run, each judged step, each trick played, the run's end.
  void OnTrickshotsStart();
  // No trick being played: nothing is sent.
  void OnTrickshotQTEResult(const std::optional<ReroraAnalytics::EventsData::StreetTrickFacts>& trick, int32_t qteIndex,
                            int32_t outcome, int32_t points);
  void OnTrickshotResult(int32_t trickId);
  void OnTrickshotsEnd(const ReroraAnalytics::EventsData::StreetTricksRunFacts& run);
  // The single-player career match: its id, then its meta info.
  void OnReceiveMatchId(const std::string& matchId) { careerData.MatchId = matchId; }
  void OnSinglePlayerMatchPlayed();
  // Cup events: the entry, the server's status, each match's result.
  void OnCupEventStart_Free() { cupEventData.OnCupEventStart_Free(); }
  void OnCupEventStart_VirtualPurchase(uint64_t purchaseEventId) {
    cupEventData.OnCupEventStart_VirtualPurchase(purchaseEventId);
  }
  void OnCupEventServerUpdate();
  void OnCupEventMatchFinished(bool won);
  // Practice: its visit, sent when it is left.
  void OnPracticeBegin();
  void OnPracticeEnd();
  // Tutorial steps: the facts of the step, sent when the step is done.
  void OnTutorialTimedBagPayToOpen() { tutorialData.OnUserPayToOpen(); }
  void OnTutorialShootingRaceWrongShot() { tutorialData.OnWrongShot(); }
  void OnTutorialMatchWin() { tutorialData.OnMatchWin(); }
  void OnTutorialMatchLost() { tutorialData.OnMatchLost(); }
  void OnTutorialMatchQuit();
  void OnTutorialMatchDisconnected();
  void OnTutorialStateDone();
  // The lesson's time in whole seconds, for the in-stadium adverts.
  void OnTutorialShootingRaceEnd(int64_t elapsedSeconds);
  void OnTutorialGoalkeepingEnd(int64_t elapsedSeconds);
  // "client_match_free_kicks" or "client_match_shooting_race" by the record's
  // type; nothing for any other type.
  void SendClientMatchEvent(const ReroraAnalytics::EventsData::MatchData& match);
  void SendFrameplayEvent(const ReroraAnalytics::EventsData::MatchData& match);
  // The events the match and matchmaking handlers sent since matchmaking started, in order.
  const std::vector<std::string>& MatchEventsSent() const { return matchEventsSent_; }
  // The tag of the equipped skin, the striker's or the keeper's.
  static std::string GetEquippedSkin(bool striker);

  // Gift flows of the play-with-friends page (SocialHandlers.cpp): the record
  // counts from the flow's start; its end sends one "gift_action" per kind.
  void OnUIPlayWithFriendsEnter();
  void OnUIPlayWithFriendsSection(int32_t section) { lastPlayWithFriendsSection = section; }
  void OnUIPlayWithFriendsExit();
  void OnGiftActionBegin();
  // An amount beyond the signed range counts as its largest value.
  void OnAcceptingGift(bool isFreeGift, uint32_t amount);
  void OnRequestingGifts(int32_t numGifts) { giftingData.OnRequestingGifts(numGifts); }
  void OnSendingGifts(int32_t numGifts) { giftingData.OnSendingGifts(numGifts); }
  void OnAcceptingRequests(int32_t numGifts) { giftingData.OnAcceptingRequests(numGifts); }
  void OnSendingSuggestedGifts(int32_t numGifts) { giftingData.OnSendingSuggestedGifts(numGifts); }
  void OnGiftActionEnd();
  void PostGiftEventOnNoAction();
  // Friends' challenges and friend-online notices.
  void OnUIFacebookChallengeClick(const std::string& placement);
  void OnFacebookChallengeSend(bool isFreeKicks, int32_t tier);
  void OnFacebookChallengeReceived(bool isFreeKicks, int32_t tier, bool isOffgame, bool isPostponed,
                                   const std::string& action);
  void OnFacebookFriendStatusFromNotification() { fbFriendStatus.OnFacebookFriendStatusFromNotification(); }
  void OnFacebookFriendStatusNotificationClick();
  void OnFacebookFriendStatusNotificationDismiss();
  void OnFacebookFriendStatusNotificationExpire();
  // A Facebook sign-in, placed where it was asked for, else on the last page.
  void OnFacebookLogin();
  // The friend counts go out together once both are known.
  void OnFacebookFriendsUpdate(int32_t count);
  void OnFacebookInvitableUpdate(int32_t count);
  void OnFacebookInviteAccepted(int32_t friendsCount, int32_t rewardAmount, const std::string& rewardType);
  // A club created (not modified) or edited, as the server answered it.
  void OnClubCustomized(const ReroraAnalytics::EventsData::ClubCustomizationInfo& cInfo, bool modified);
  // A sticker in the club chat, reported under the first collection that lists
  // it; only the player's own. No club id: the player has no club.
  void OnChatStickerSent(bool ownMessage, int32_t stickerId,
                         const std::vector<ReroraAnalytics::EventsData::StickerCollectionFacts>& collections,
                         const std::optional<std::string>& clubId);
  // Invitations sent through the social network (with how many friends) or the messenger.
  void OnFacebookInviteSent(int32_t countFriends);
  void OnWhatsappInviteSent();
  // Incentive popups: a "login" one is reported only when it was shown for incentivization.
  // At each session state, with the session's club id.
  void OnClubEnabled(const std::string& clubId);
  void OnUIFacebookIncentivizationPopup();
  void OnUIIncentivizationPopupClick(const std::string& type) { OnIncentivizationPopup(type, true); }
  void OnUIIncentivizationPopupDismiss(const std::string& type) { OnIncentivizationPopup(type, false); }

  // Economy (EconomyHandlers.cpp): rewarded-video offers, free coins, the piggy bank.
  // The video-ads service's progressive step, kept for the next video_ads event.
  void OnVideoAdsProgressiveAction(int32_t serviceStep) { ProgressiveVideoAdsStep = serviceStep; }
  void OnUIFreeCashFacebookLogin() { fbLoginPlacement = "FreeCash"; }
  void OnVideoAdsPopupShown() { videoAdsPopupShown = true; }
  void OnVideoAdsSuggestionClosed(int32_t placement);
  void OnVideoAdsSuggestionUserPurchase(int32_t placement);
  void OnVideoAdsWatched(int32_t placement, const std::string& result);
  // The free-coins funnel, each step placed on the last page.
  void OnUIFreeCoinsPopupEnter();
  void OnUIFreeCoinsButtonClick();
  void OnUIFreeCoinsCollectClick(int32_t rewardAmount);
  void OnFreeCoinsCollectResponseReceived(int32_t amount, const std::string& placement);
  void OnPiggyBankFilled(int32_t level);
  void OnPiggyBankOpened(int32_t level, const std::string& placement);
  void OnPiggyBankPopupAppeared(int32_t level);
  void OnUpgradeStat(int32_t id, bool isHardCurrency, int32_t upgradeCost);
  void OnUpgradeBall(int32_t id, bool isHardCurrency, int32_t upgradeCost);
  // The wheel: the spin button places the spin, the server's answer reports it.
  void OnSpinAndWinSpin();
  void OnSpinAndWinPrize(bool isGoldSpin, const std::string& prizeType, int32_t prizeAmount);
  void OnSpinAndWinDismissed();
  // Bags: where the bag was opened from, then the server's answer reports it.
  void OnUIPromoBagProposeEnter();
  // The proposal closed without a purchase: the bag page's own placement returns.
  void OnUIPromoBagProposeClosed();
  void OnUIOpenBagPageEnter();
  void OnSportBagsOpened(const std::string& bagCategory,
                         const std::vector<ReroraAnalytics::EventsData::SportBagData::BagsProduct>& bagList);

  // The shop visit (ShopHandlers.cpp). The opening buttons are pressed before the shop shows.
  void OnUIShopEnter(const std::string& shopSection);
  void OnUIShopExit();
  void OnFooterButtonSendingToShop() { SendingToShop(ReroraAnalytics::EventsData::ShopVisitData::ButtonPlacement::FooterBar); }
  void OnCurrencyButtonSendingToShop() { SendingToShop(ReroraAnalytics::EventsData::ShopVisitData::ButtonPlacement::CurrencyBar); }
  void OnFreeCoinsButtonSendingToShop() { SendingToShop(ReroraAnalytics::EventsData::ShopVisitData::ButtonPlacement::FreeCoins); }
  void OnShopDealsChanged() { shopVisit.OnDealsChanged(); }
  void RemoveSpecialOffersFromHalvardEvent() { shopVisit.RemoveSpecialOffersFromHalvardEvent(); }
  void OnStartingDealPurchase(const std::string& dealId) { dealsRandomItemReplacements.OnStartingDealPurchase(dealId); }
  void TryFixUpDealPurchaseOnSuccess(const std::vector<ReroraAnalytics::EventsData::GrantedChange>& updates) {
    shopVisit.TryFixUpDealPurchaseOnSuccess(updates);
  }
  void OnVirtualPurchaseEventId(uint64_t eventId, const std::vector<ReroraAnalytics::EventsData::GrantedChange>& updates) {
    shopVisit.OnVirtualPurchaseEventId(eventId, updates);
  }
  // A validated store purchase: the shop visit's deals and ids, the VIP pass's
  // event (its placement is used up by any purchase), the running visits' ids.
  void OnInAppPurchaseEventId(const std::string& productId, uint64_t eventId,
                              const std::vector<ReroraAnalytics::EventsData::GrantedChange>& updates);
  void SetVipPassPurchasePlacement(VipPassPlacement placement) { vipPassPurchasePlacement = placement; }

  // Consent screens (ConsentHandlers.cpp): the privacy popup's context is asked
  // of the consent component at each call.
  void TrackGdprPrivacyPolicyPopupSeen();
  void TrackGdprPrivacyPolicyLink();
  void TrackGdprPrivacyPolicyAdPermission(bool adConsentIsGiven);
  void TrackGdprOptionsTargetedAdsAllowed();
  void TrackUserSawTargetedAdsPopup(bool isRevokingConsent);
  void TrackAdConsentPopupChoice(bool isRevokingConsent, bool adConsentIsGiven);
  void TrackUserSawPreIdfaPopup(Vel_Consents::GameInteractions::FlowType flowType);
  void TrackUserInteractionWithPreIdfaPopup(Vel_Consents::GameInteractions::FlowType flowType, bool didAgree);
  void TrackUserSawNativeIdfaPopup(Vel_Consents::GameInteractions::FlowType flowType);
  void TrackUserInteractionWithNativeIdfaPopup(Vel_Consents::GameInteractions::FlowType flowType, bool consentIsGiven);
  void OnWelcomePrivacyPolicyPolicyPopupSeen();
  void OnWelcomePrivacyPolicyPolicyPopupClick();
  void OnWelcomePrivacyPolicyPolicyPopupLink();
  void OnWelcomePrivacyPolicyPolicyPopupTermsAndConditionsLink();
  void OnCrossPromoAction(bool fromShop);

 private:
  void HandlePauseVisitEvent(ReroraAnalytics::EventsData::VisitData& visit, bool paused);
  void SendingToShop(ReroraAnalytics::EventsData::ShopVisitData::ButtonPlacement button);
  void EndRunningVisits();
  static std::string Ask(const std::function<std::string()>& hook);

  std::string lastPage_;
  // The discounted-bag proposal's placement outlives the one page set-up that
  // its purchase causes; what it replaced comes back if it is closed instead.
  bool bagFromDiscountOffer_ = false;
  std::string bagPlacementBeforeOffer_;
  bool ignoreNextUpdateLastPage_ = false;
  bool sessionStateSeen_ = false;
  uint64_t userLoadedToken_ = 0;
  std::function<void()> unsubscribeAchievements_;
  std::function<void()> unsubscribeDeals_;
  void ReportAchievement(const AchievementEventArgs* args, bool collected);
  std::vector<std::string> sessionEvents_;
  std::vector<std::string> matchEventsSent_;
  void EndMatch();
  void OnIncentivizationPopup(const std::string& type, bool clicked);
};
