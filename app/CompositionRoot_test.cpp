// The composition root: what it binds and what it lists as waiting must say
// the same thing, and the pages it lists must be the interface scene's own
// empty templates.

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "app/CompositionRoot.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "clubs/pages/UIClubsInviteFriendsTab.h"
#include "economy/CorvellDailyDealsManager.h"
#include "promotions/UIPOMSection.h"
#include "economy/CorvellPiggyBankManager.h"
#include "promotions/visuals/UIPromoButtonHandler.h"
#include "promotions/ReroraDataAccessDelegate.h"
#include "promotions/ReroraPom.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/UIShopOfferSection.h"
#include "economy/ZeviveDoVari.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "clubs/CorvellClubChatManager.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "controller/TutorialManager.h"
#include "rewards/LevelPerceptionManager.h"
#include "rewards/TimedBagManager.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "rewards/panels/UIPrizeAcquiredPanel.h"
#include "net/BagOpeningServices.h"
#include "ui/EmotePreviewReports.h"
#include "rewards/bags/UIGenericItemToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "match_ui/UIRewardPage.h"
#include "login/LoginScreenContent.h"
#include "login/AppleSignInWrapper.h"
#include "login/LoginDateManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "core/Hook.h"
#include "core/HookAreas.h"
#include "core/ServiceWait.h"
#include "core/StandIn.h"
#include "core/MinutesCounter.h"
#include "core/SStopwatch.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/ShakeDispatcher.h"
#include "presentation/effects/ParticleCameraRatioFitter.h"
#include "presentation/effects/RevealEffectsElement.h"
#include "presentation/effects/UIParticlesOrderInLayerController.h"
#include "presentation/stage/WeatherManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "career/core/CareerManager.h"
#include "career/UICareerUnlockedPopup.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "career/panels/UICareerRefillPanel.h"
#include "career/tiers/SetTierText.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersPage.h"
#include "config/ClientTriggersManager.h"
#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "controller/GameManager.h"
#include "core/GameUtils.h"
#include "controller/GameManagerServices.h"
#include "core/GenericEvents.h"
#include "core/ManagersAdder.h"
#include "core/UIPreloader.h"
#include "presentation/effects/SimpleTextLabelComponent.h"
#include "ui/widgets/CountdownShower.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "downloads/DownloadsBaseManager.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/SceneManager.h"
#include "core/scene/SceneEventComponents.h"
#include "events/cups/UIKnockoutCupCollectBase.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/UIWCEndRewardPage.h"
#include "events/WclManager.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "events/SeasonPassDownloadsManager.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "events/knockout/UIKnockoutEnterPopup.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "events/postmatch/SpecialEvents.h"
#include "ui/panels/UILanguagePanel.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "engine/Transform.h"
#include "login/ReroraLoginServices.h"
#include "match/control/GameplayManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "testing/EngineFixture.h"
#include "ui/ReroraBackButton.h"
#include "ui/panels/UIInputBlockingPopup.h"
#include "ui/panels/UILoadingPopup.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/UINetworkError.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIBackgroundSpriteSwapper.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/ButtonDisableCondition.h"
#include "ui/widgets/UIAnimatedIcon.h"
#include "ui/widgets/UIElementsDisableCondition.h"
#include "ui/widgets/UILiveOpsTextSwitcher.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallEffects.h"
#include "match/chat/ChatManager.h"
#include "match/chat/UIChat.h"
#include "match/chat/UIChatMenu.h"
#include "match/control/MatchOutcome.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "lobby/FooterManager.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIUserPanel.h"
#include "login/ReroraAccountDeletion.h"
#include "lobby/UIMainPage.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"
#include "rewards/steps/RewardSteps.h"
#include "net/LeaderboardServices.h"
#include "net/SeasonPassServices.h"
#include "ranks/UILeaderboardPage.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UISendGiftItem.h"
#include "social/panels/UIInvitePanelBox.h"
#include "social/panels/UILikeFbPanel.h"
#include "social/panels/UISendGiftsPanel.h"
#include "social/gifts/GiftSuggestions.h"
#include "social/gifts/SendMessagesToServerAction.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "social/friends/UIFriendChallengeNotice.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "social/friends/UIChallengeSentNotice.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/UISeasonMainButton.h"
#include "seasonpass/UISeasonPassPopup.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UIUserProfilePanel.h"
#include "services/ReroraNewsfeed.h"
#include "services/rate/ReroraRateIt.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using Kind = UnwiredList::Kind;

// A holder whose hook nothing in the client binds: the list must show it.
struct UnboundProbe {
  // A one-hook holder in the same shape as the client's own: a nested Hooks struct and a static
  // hooks() accessor. It gives the tests one hook that they set and clear themselves, whatever
  // CompositionRoot::Bind does with the others. Its row in EveryHook takes part in the general
  // check, where it must come out as unbound and listed, and
  // AnUnboundHookIsListedWithTheAreaThatBindsIt switches it on and off to watch its entry go and
  // come back.
  struct Hooks {
    // The text is the owner part of the listed name and the area is what the entry says it waits
    // for. Together with the hook below, the list must show "UnboundProbe::Hooks::probe" with a
    // text that begins with the kLobby area. Both are asserted further down, so changing either
    // argument means changing the probe's row in EveryHook and the lookups in the probe's own test
    // as well.
    FK_HOOKS_OF("UnboundProbe::Hooks", Quillon::Core::Area::kLobby);
    // The second argument is the call signature: one bool in, nothing out. The tests use the hook
    // in three ways: they empty it with nullptr, give it a lambda of this signature, and ask
    // whether it is set. They never call it, so the lambda they bind can have an empty body.
    FK_HOOK(probe, void(bool shown));
  };
  // Hands out the one holder by reference. The tests write to the hook through this reference and
  // then ask CompositionRoot::Waiting for a new list, which must show the change. Returning a copy
  // would make such a write land in an object nobody else reads, and the probe would look unbound
  // for good.
  static Hooks& hooks() {
    // A function-local static is built on the first call and lives until the program ends, so a
    // value put in the hook outlasts the test that put it there. Whoever binds the probe must set
    // it back to nullptr, because the general check expects to find it unbound in whatever order
    // the tests run.
    static Hooks h;
    return h;
  }
};

// A service interface with a call no implementation answers yet: its mark is listed.
class ProbeServices {
 public:
  virtual ~ProbeServices() = default;
  // The body is the default that answers until an implementation overrides the call. No test reads
  // the false it returns. What is checked is only that the call shows up in the list, and that
  // depends on the mark below and not on this result.
  virtual bool ShowsNativeSheet() { return false; }
  // The mark is what puts the call on the list: no object of this class is created here and
  // nothing overrides the call. From these arguments the list must build the name
  // "ProbeServices::ShowsNativeSheet" and the text of the kPlatform area, then ": a probe of the
  // listing". The first two arguments therefore have to match the class and the method above, and
  // the last one is compared word for word in the service test.
  FK_SERVICE_WAITING(ProbeServices, ShowsNativeSheet, Quillon::Core::Area::kPlatform, "a probe of the listing");
};

// Every hook of the lower areas, by the name the list gives it, and whether it
// is set. (The connection's loginData hook is left out: its own default reads
// the player record, which is below it. So is the profile's utcNow: a seam for
// tests, whose default is the device's clock.)
std::vector<std::pair<std::string, std::function<bool()>>> EveryHook() {
  using S = net::ServerConnectionServices;
  using L = ReroraRyLoginFlow::LoginServices;
  using C = Rerora::Config::ConfigurationServices;
  // Turns a hook into a question that is asked later. The returned lambda keeps a reference to the
  // hook itself, so it reports the state at the moment it is called and not the state when the
  // table was built. That is why the table can be made once and still tell the truth about later
  // bindings. The argument has to be an object that outlives the table, such as a static hook or a
  // member of a static holder. A temporary would be gone before the question is asked.
  auto set = [](const auto& hook) { return [&hook] { return static_cast<bool>(hook); }; };
  // These locals are references on purpose. The checkers made by set hold on to members such as
  // p.routineHost after this function has returned, which is fine as long as those members belong
  // to the shared holder. If p were a copy, the checkers would point into a local that no longer
  // exists, and even before that they would show the copy's state instead of the client's.
  UIPreloader::Services& p = UIPreloader::services();
  GenericEvents::Hooks& g = GenericEvents::hooks();
  LocalizationManager::Hooks& t = LocalizationManager::hooks();
  StageGraphicManager::Hooks& st = StageGraphicManager::hooks();
  // WhatsNewData sits in the WhatsNew namespace, yet its rows below begin with
  // "WhatsNewData::Hooks::". The row text follows the name the list uses, which need not repeat
  // the C++ qualification, so it cannot be worked out from this declaration alone.
  WhatsNew::WhatsNewData::Hooks& wn = WhatsNew::WhatsNewData::hooks();
  StadiumPersonalization::Hooks& sp = StadiumPersonalization::hooks();
  EventCustomVisualHandler::Hooks& ev = EventCustomVisualHandler::hooks();
  CharacterCustomizationManager::Hooks& k = CharacterCustomizationManager::hooks();
  UserPlayerPrefsHandler::Hooks& u = UserPlayerPrefsHandler::hooks();
  // ConfigurationManager has hooks of two kinds in the table. The ones read through ch belong to
  // its Hooks holder and are named "ConfigurationManager::Hooks::...". The cache-clearing one is a
  // static member of the class itself, so its name has no Hooks part. PlayerData,
  // UIWaitConnectionPanel and WclManager also have hooks that are plain statics, and their rows
  // are named the same way.
  ConfigurationManager::Hooks& ch = ConfigurationManager::hooks();
  // Each row pairs the listed name with a checker for the same hook. The name is matched as exact
  // text, so it must be spelled as the list spells it: "UITierItem::setStageToLoad" has no Hooks
  // part although the hook is reached through hooks(), and "UIElement::playSound" drops a
  // namespace that "Rerora::SkillsManager::Hooks::playerLevel" keeps. The row and its checker must
  // also name the same member, or the check would compare one hook's state with another's entry.
  // Row order does not matter, and a name given twice would simply be checked twice.
  std::vector<std::pair<std::string, std::function<bool()>>> hooks = {
      {"ServerConnectionServices::botEnabled", set(S::botEnabled)},
      {"ServerConnectionServices::promoMatchStarting", set(S::promoMatchStarting)},
      {"ServerConnectionServices::promoMatchStarted", set(S::promoMatchStarted)},
      {"ServerConnectionServices::isInPracticeGameplay", set(S::isInPracticeGameplay)},
      {"ServerConnectionServices::isInCareerMode", set(S::isInCareerMode)},
      {"ServerConnectionServices::resetGameplay", set(S::resetGameplay)},
      {"ServerConnectionServices::onConnectionLost", set(S::onConnectionLost)},
      {"ServerConnectionServices::onChangingToPage", set(S::onChangingToPage)},
      {"ServerConnectionServices::fakeServerReceive", set(S::fakeServerReceive)},
      {"ServerConnectionServices::gameplayOnDisconnected", set(S::gameplayOnDisconnected)},
      {"ServerConnectionServices::isInHardTutorial", set(S::isInHardTutorial)},
      {"ServerConnectionServices::maxPingInactivityTime", set(S::maxPingInactivityTime)},
      {"ServerConnectionServices::minPingInactivityTime", set(S::minPingInactivityTime)},
      {"ServerConnectionServices::generalParameterInt", set(S::generalParameterInt)},
      {"ServerConnectionServices::setupBuildConfigs", set(S::setupBuildConfigs)},
      {"ServerConnectionServices::buildServerCategoryKey", set(S::buildServerCategoryKey)},
      {"ServerConnectionServices::loginWithLastUsedCredentials", set(S::loginWithLastUsedCredentials)},
      {"ServerConnectionServices::abortLogin", set(S::abortLogin)},
      {"ServerConnectionServices::clearDeferredLogin", set(S::clearDeferredLogin)},
      {"ServerConnectionServices::startDeferredLogin", set(S::startDeferredLogin)},
      {"ServerConnectionServices::onHostChanged", set(S::onHostChanged)},
      {"ServerConnectionServices::recordSession", set(S::recordSession)},
      {"ServerConnectionServices::onIncorrectLogin", set(S::onIncorrectLogin)},
      {"ServerConnectionServices::onLoggedInElsewhere", set(S::onLoggedInElsewhere)},
      {"ServerConnectionServices::clearFacebookTease", set(S::clearFacebookTease)},
      {"ServerConnectionServices::signOutFromIdSourceNetworks", set(S::signOutFromIdSourceNetworks)},
      {"ServerConnectionServices::forceSaveGuestRealm", set(S::forceSaveGuestRealm)},
      {"ServerConnectionServices::activePageName", set(S::activePageName)},
      {"ServerConnectionServices::goToPage", set(S::goToPage)},
      {"ServerConnectionServices::goToLoginPage", set(S::goToLoginPage)},
      {"ServerConnectionServices::isNetworkErrorShown", set(S::isNetworkErrorShown)},
      {"ServerConnectionServices::waitPanelConnectionDone", set(S::waitPanelConnectionDone)},
      {"ServerConnectionServices::waitPanelConnectionFailed", set(S::waitPanelConnectionFailed)},
      {"ServerConnectionServices::showWaitingMiniPanel", set(S::showWaitingMiniPanel)},
      {"ServerConnectionServices::removeWaitingMiniPanel", set(S::removeWaitingMiniPanel)},
      {"ServerConnectionServices::removePanelsOfflineMode", set(S::removePanelsOfflineMode)},
      {"ServerConnectionServices::localeInfo", set(S::localeInfo)},
      {"ServerConnectionServices::appleFirstName", set(S::appleFirstName)},
      {"ServerConnectionServices::setBotEnabled", set(S::setBotEnabled)},
      {"ServerConnectionServices::onlyPlayerTurns", set(S::onlyPlayerTurns)},
      {"ServerConnectionServices::currentGameplay", set(S::currentGameplay)},
      {"ServerConnectionServices::prepareBotOpponent", set(S::prepareBotOpponent)},
      {"ServerConnectionServices::fillPlayerCustomization", set(S::fillPlayerCustomization)},
      {"ServerConnectionServices::currentTierId", set(S::currentTierId)},
      {"ServerConnectionServices::tierFacts", set(S::tierFacts)},
      {"ServerConnectionServices::careerStage", set(S::careerStage)},
      {"ServerConnectionServices::currentCareerStageId", set(S::currentCareerStageId)},
      {"ServerConnectionServices::clearCareerStageStars", set(S::clearCareerStageStars)},
      {"ServerConnectionServices::setCareerWaitingUpdateStatus", set(S::setCareerWaitingUpdateStatus)},
      {"ServerConnectionServices::ingameScores", set(S::ingameScores)},
      {"ServerConnectionServices::fakeServerPlayerShotsScored", set(S::fakeServerPlayerShotsScored)},
      {"ServerConnectionServices::fakeServerReset", set(S::fakeServerReset)},
      {"ServerConnectionServices::fakeServerClearExtraTime", set(S::fakeServerClearExtraTime)},
      {"ServerConnectionServices::requestUserInfo", set(S::requestUserInfo)},
      {"ServerConnectionServices::onGameStarting", set(S::onGameStarting)},
      {"ServerConnectionServices::onGameStarted", set(S::onGameStarted)},
      {"ServerConnectionServices::startMultiplayerGameplay", set(S::startMultiplayerGameplay)},
      {"ServerConnectionServices::nextTurn", set(S::nextTurn)},
      {"ServerConnectionServices::onShotOutcome", set(S::onShotOutcome)},
      {"ServerConnectionServices::opponentPlunge", set(S::opponentPlunge)},
      {"ServerConnectionServices::luckyBall", set(S::luckyBall)},
      {"ServerConnectionServices::matchTime", set(S::matchTime)},
      {"ServerConnectionServices::extendMatchTime", set(S::extendMatchTime)},
      {"ServerConnectionServices::refereeShot", set(S::refereeShot)},
      {"ServerConnectionServices::refereeSave", set(S::refereeSave)},
      {"LoginServices::sendUpgradeGuestRequest", set(L::sendUpgradeGuestRequest)},
      {"LoginServices::invalidateUpgradeGuestRequest", set(L::invalidateUpgradeGuestRequest)},
      {"LoginServices::setInitSessionStateArrived", set(L::setInitSessionStateArrived)},
      {"LoginServices::requestUserAvatarAgain", set(L::requestUserAvatarAgain)},
      {"LoginServices::showLoginFinalFeedbackPopup", set(L::showLoginFinalFeedbackPopup)},
      {"LoginServices::onAppleLoginError", set(L::onAppleLoginError)},
      {"LoginServices::onFacebookLoginError", set(L::onFacebookLoginError)},
      {"LoginServices::gentlyDismissConnectionPanel", set(L::gentlyDismissConnectionPanel)},
      {"LoginServices::askYesNo", set(L::askYesNo)},
      {"LoginServices::generalParameterFloat", set(L::generalParameterFloat)},
      {"LoginServices::remoteNotificationToken", set(L::remoteNotificationToken)},
      {"LoginServices::resetLocalProducts", set(L::resetLocalProducts)},
      {"ConfigurationServices::clientBuildNumber", set(C::clientBuildNumber)},
      {"ConfigurationServices::currentServerCategory", set(C::currentServerCategory)},
      {"ConfigurationServices::userId", set(C::userId)},
      {"ConfigurationServices::isServerConnected", set(C::isServerConnected)},
      {"ConfigurationServices::isOfflineMode", set(C::isOfflineMode)},
      {"ConfigurationServices::isPastLoadingScreen", set(C::isPastLoadingScreen)},
      {"ConfigurationServices::restartGame", set(C::restartGame)},
      {"ConfigurationServices::showWaitingPanel", set(C::showWaitingPanel)},
      {"ConfigurationServices::hideWaitingPanel", set(C::hideWaitingPanel)},
      {"ConfigurationServices::setUpdateIndicator", set(C::setUpdateIndicator)},
      {"ConfigurationManager::clearAssetBundleCaches", set(ConfigurationManager::clearAssetBundleCaches)},
      {"ConfigurationManager::Hooks::generalSettings", set(ch.generalSettings)},
      {"ConfigurationManager::Hooks::declareTierBundles", set(ch.declareTierBundles)},
      {"ConfigurationManager::Hooks::savedChapterStars", set(ch.savedChapterStars)},
      {"ConfigurationManager::Hooks::savedStageStars", set(ch.savedStageStars)},
      {"ConfigurationManager::Hooks::careerParsed", set(ch.careerParsed)},
      {"ConfigurationManager::Hooks::careerUnlockLevel", set(ch.careerUnlockLevel)},
      {"ConfigurationManager::Hooks::careerSnapsParsed", set(ch.careerSnapsParsed)},
      {"ConfigurationManager::Hooks::declareOfficialKitBundles", set(ch.declareOfficialKitBundles)},
      {"ConfigurationManager::Hooks::officialKitsParsed", set(ch.officialKitsParsed)},
      {"ConfigurationManager::Hooks::ballsBonusesPresent", set(ch.ballsBonusesPresent)},
      {"ConfigurationManager::Hooks::ballsBonusesParsed", set(ch.ballsBonusesParsed)},
      {"ConfigurationManager::Hooks::customizationCatalogueParsed", set(ch.customizationCatalogueParsed)},
      {"ConfigurationManager::Hooks::ballsParsed", set(ch.ballsParsed)},
      {"ConfigurationManager::Hooks::declareCustomizationBundles", set(ch.declareCustomizationBundles)},
      {"ConfigurationManager::Hooks::priceMatrixTier", set(ch.priceMatrixTier)},
      {"ConfigurationManager::Hooks::ballOfMissingCards", set(ch.ballOfMissingCards)},
      {"ConfigurationManager::Hooks::pomParsed", set(ch.pomParsed)},
      {"ConfigurationManager::Hooks::specialEventsParsed", set(ch.specialEventsParsed)},
      {"ConfigurationManager::Hooks::serverScoreboard", set(ch.serverScoreboard)},
      {"ConfigurationManager::Hooks::botChatParsed", set(ch.botChatParsed)},
      {"ConfigurationManager::Hooks::wallSetUps", set(ch.wallSetUps)},
      {"ConfigurationManager::Hooks::promoExtraDataParsed", set(ch.promoExtraDataParsed)},
      {"ConfigurationManager::Hooks::crossPromoDataParsed", set(ch.crossPromoDataParsed)},
      {"ConfigurationManager::Hooks::lobbyButtonExtraDataParsed", set(ch.lobbyButtonExtraDataParsed)},
      {"ConfigurationManager::Hooks::newsfeedParsed", set(ch.newsfeedParsed)},
      {"ConfigurationManager::Hooks::ruledActionsParsed", set(ch.ruledActionsParsed)},
      {"ConfigurationManager::Hooks::consentGroupParsed", set(ch.consentGroupParsed)},
      {"ConfigurationManager::Hooks::adjustEventsParsed", set(ch.adjustEventsParsed)},
      {"ConfigurationManager::Hooks::weatherPresent", set(ch.weatherPresent)},
      {"ConfigurationManager::Hooks::careerWeatherParsed", set(ch.careerWeatherParsed)},
      {"ConfigurationManager::Hooks::weatherFallbacksParsed", set(ch.weatherFallbacksParsed)},
      {"ConfigurationManager::Hooks::achievementsParsed", set(ch.achievementsParsed)},
      {"DownloadsBaseManager::bundleHostAddress", set(DownloadsBaseManager::bundleHostAddress)},
      {"Mlp::trackablePriceOf", set(Mlp::trackablePriceOf)},
      {"UIPreloader::Services::routineHost", set(p.routineHost)},
      {"UIPreloader::Services::configurationReady", set(p.configurationReady)},
      {"UIPreloader::Services::socialPlatformPresent", set(p.socialPlatformPresent)},
      {"UIPreloader::Services::socialPlatformIsLoggedIn", set(p.socialPlatformIsLoggedIn)},
      {"UIPreloader::Services::socialPlatformInitialize", set(p.socialPlatformInitialize)},
      {"UIPreloader::Services::socialPlatformPreloaderLogin", set(p.socialPlatformPreloaderLogin)},
      {"UIPreloader::Services::facebookInitialize", set(p.facebookInitialize)},
      {"UIPreloader::Services::loginWithLastUsedCredentials", set(p.loginWithLastUsedCredentials)},
      {"UIPreloader::Services::requestUnloadUnusedAssetsNow", set(p.requestUnloadUnusedAssetsNow)},
      {"UIPreloader::Services::hideWaitingPanel", set(p.hideWaitingPanel)},
      {"UIPreloader::Services::openSession", set(p.openSession)},
      {"ManagersAdder::Hooks::initializeGame", set(ManagersAdder::hooks().initializeGame)},
      {"SimpleTextLabelComponent::Hooks::gameControllerPresent",
       set(SimpleTextLabelComponent::hooks().gameControllerPresent)},
      {"CountdownShower::Hooks::limitedTimeString", set(CountdownShower::hooks().limitedTimeString)},
      {"ResourcesUnloaderManager::subscribeToPageChanges", set(ResourcesUnloaderManager::subscribeToPageChanges)},
      {"GameManager::switchToStriker", set(GameManager::switchToStriker)},
      {"GameManager::switchToGoalkeeper", set(GameManager::switchToGoalkeeper)},
      {"GameManager::setupFramesForAttackerDefender", set(GameManager::setupFramesForAttackerDefender)},
      {"GenericEvents::Hooks::playSound", set(g.playSound)},
      {"GenericEvents::Hooks::playFlashEffect", set(g.playFlashEffect)},
      {"GenericEvents::Hooks::popPopup", set(g.popPopup)},
      {"GenericEvents::Hooks::incrementNumberOfMatches", set(g.incrementNumberOfMatches)},
      {"PlayerData::levelUpTrigger", set(PlayerData::levelUpTrigger)},
      {"ClientTriggersManager::sendTriggerRequest", set(ClientTriggersManager::sendTriggerRequest)},
      {"WhatsNewData::Hooks::openShop", set(wn.openShop)},
      {"WhatsNewData::Hooks::openUrl", set(wn.openUrl)},
      {"WhatsNewData::Hooks::openStorePage", set(wn.openStorePage)},
      {"WhatsNewData::Hooks::openPage", set(wn.openPage)},
      {"PlayerData::isMissionReplacementProduct", set(PlayerData::isMissionReplacementProduct)},
      {"PlayerData::requestUserInfo", set(PlayerData::requestUserInfo)},
      {"PlayerData::roundTripMilliseconds", set(PlayerData::roundTripMilliseconds)},
      {"PlayerData::productIsBoost", set(PlayerData::productIsBoost)},
      {"LevelPerceptionManager::isFriend", set(LevelPerceptionManager::isFriend)},
      {"TutorialManager::onTutorialStateDone", set(TutorialManager::onTutorialStateDone)},
      {"TutorialManager::onTutorialsEnded", set(TutorialManager::onTutorialsEnded)},
      {"GoalkeepingTutorial::onGoalkeepingEnd", set(GoalkeepingTutorial::onGoalkeepingEnd)},
      {"UIRewardPage::Hooks::playMultiplayerMedals", set(UIRewardPage::hooks().playMultiplayerMedals)},
      {"UIRewardPage::Hooks::playSingleplayerMedals", set(UIRewardPage::hooks().playSingleplayerMedals)},
      {"UIRewardPage::Hooks::stopMedals", set(UIRewardPage::hooks().stopMedals)},
      {"UIRewardPage::Hooks::careerResultShown", set(UIRewardPage::hooks().careerResultShown)},
      {"UIRewardPage::Hooks::careerMapOnShow", set(UIRewardPage::hooks().careerMapOnShow)},
      {"UIRewardPage::Hooks::careerChapterFlag", set(UIRewardPage::hooks().careerChapterFlag)},
      {"TimedBagManager::Hooks::slotsChanged", set(TimedBagManager::hooks().slotsChanged)},
      {"TimedBagManager::Hooks::rebuildMainPageBar", set(TimedBagManager::hooks().rebuildMainPageBar)},
      {"TimedBagManager::Hooks::infoPanelActive", set(TimedBagManager::hooks().infoPanelActive)},
      {"TimedBagManager::Hooks::closeInfoPanel", set(TimedBagManager::hooks().closeInfoPanel)},
      {"TimedBagManager::Hooks::refreshInfoPanel", set(TimedBagManager::hooks().refreshInfoPanel)},
      {"TimedBagManager::Hooks::infoPanelAdSuccess", set(TimedBagManager::hooks().infoPanelAdSuccess)},
      {"TimedBagManager::Hooks::setupOpeningBagItem", set(TimedBagManager::hooks().setupOpeningBagItem)},
      {"TimedBagManager::Hooks::openBagFromRewardPage", set(TimedBagManager::hooks().openBagFromRewardPage)},
      {"TimedBagManager::Hooks::openBagFromMainPage", set(TimedBagManager::hooks().openBagFromMainPage)},
      {"TimedBagManager::Hooks::hideRewardPageLoading", set(TimedBagManager::hooks().hideRewardPageLoading)},
      {"TimedBagManager::Hooks::hideMainPageLoading", set(TimedBagManager::hooks().hideMainPageLoading)},
      {"TimedBagManager::Hooks::preloadAd", set(TimedBagManager::hooks().preloadAd)},
      {"ReroraVideoAds::Hooks::freeCashPopupFail", set(ReroraVideoAds::hooks().freeCashPopupFail)},
      {"ReroraVideoAds::Hooks::shopFreeRewardFail", set(ReroraVideoAds::hooks().shopFreeRewardFail)},
      {"ReroraVideoAds::Hooks::extraLifeFail", set(ReroraVideoAds::hooks().extraLifeFail)},
      {"ReroraVideoAds::Hooks::receiveCardFail", set(ReroraVideoAds::hooks().receiveCardFail)},
      {"ReroraVideoAds::Hooks::videoAdsWatched", set(ReroraVideoAds::hooks().videoAdsWatched)},
      {"ReroraVideoAds::Hooks::ruledActionsVideoWatched", set(ReroraVideoAds::hooks().ruledActionsVideoWatched)},
      {"ReroraVideoAds::consentForRewardedVideo", set(ReroraVideoAds::consentForRewardedVideo)},
      {"ReroraVideoAds::targetedAdsConsent", set(ReroraVideoAds::targetedAdsConsent)},
      {"UITimedBagsBar::Hooks::mainPageExiting", set(UITimedBagsBar::hooks().mainPageExiting)},
      {"UITimedBagsBar::Hooks::showMainPageLoading", set(UITimedBagsBar::hooks().showMainPageLoading)},
      {"UIPrizeAcquiredPanel::Hooks::closed", set(UIPrizeAcquiredPanel::hooks().closed)},
      {"UIGenericPrizePopup::Hooks::holdBadgeSprite", set(UIGenericPrizePopup::hooks().holdBadgeSprite)},
      {"UIGenericPrizePopup::Hooks::freeBadgeSprite", set(UIGenericPrizePopup::hooks().freeBadgeSprite)},
      {"UIAcquisitionFeedbackPopup::Hooks::luckyShotChallengeOnGoing",
       set(UIAcquisitionFeedbackPopup::hooks().luckyShotChallengeOnGoing)},
      {"UIAcquisitionFeedbackPopup::Hooks::luckyShotPrizesCollected",
       set(UIAcquisitionFeedbackPopup::hooks().luckyShotPrizesCollected)},
      {"UIAcquisitionFeedbackPopup::Hooks::shownOrClosed", set(UIAcquisitionFeedbackPopup::hooks().shownOrClosed)},
      {"PlayerData::onBallCollected", set(PlayerData::onBallCollected)},
      {"UIReceiveCardPage::Hooks::bestFitSlot", set(UIReceiveCardPage::hooks().bestFitSlot)},
      {"UIRewardPickerPage::Hooks::numCardsForPrize", set(UIRewardPickerPage::hooks().numCardsForPrize)},
      {"UIRewardPickerPage::Hooks::openHubOn", set(UIRewardPickerPage::hooks().openHubOn)},
      {"UIRewardPickerPage::Hooks::goToPage", set(UIRewardPickerPage::hooks().goToPage)},
      {"UIPOMSection::Hooks::refreshFooterShopButton", set(UIPOMSection::hooks().refreshFooterShopButton)},
      {"UIRewardPickerPage::Hooks::promotionTextId", set(UIRewardPickerPage::hooks().promotionTextId)},
      {"UIRewardPickerPage::Hooks::showError", set(UIRewardPickerPage::hooks().showError)},
      {"UIReceiveCardPage::Hooks::isEquipped", set(UIReceiveCardPage::hooks().isEquipped)},
      {"UIReceiveCardPage::Hooks::isEquippable", set(UIReceiveCardPage::hooks().isEquippable)},
      {"UIReceiveCardPage::Hooks::equip", set(UIReceiveCardPage::hooks().equip)},
      {"UIReceiveCardPage::Hooks::unequip", set(UIReceiveCardPage::hooks().unequip)},
      {"UIReceiveCardPage::Hooks::saveTmpState", set(UIReceiveCardPage::hooks().saveTmpState)},
      {"UIReceiveCardPage::Hooks::restoreTmpState", set(UIReceiveCardPage::hooks().restoreTmpState)},
      {"UIReceiveCardPage::Hooks::equippedItems", set(UIReceiveCardPage::hooks().equippedItems)},
      {"UIReceiveCardPage::Hooks::slotActiveForPlayer", set(UIReceiveCardPage::hooks().slotActiveForPlayer)},
      {"UIReceiveCardPage::Hooks::blockedByOfficialKit", set(UIReceiveCardPage::hooks().blockedByOfficialKit)},
      {"UIReceiveCardPage::Hooks::sendPlayerDataToServer", set(UIReceiveCardPage::hooks().sendPlayerDataToServer)},
      {"UIReceiveCardPage::Hooks::sendEquippedItems", set(UIReceiveCardPage::hooks().sendEquippedItems)},
      {"UIReceiveCardPage::Hooks::requestVideoAds", set(UIReceiveCardPage::hooks().requestVideoAds)},
      {"UIReceiveCardPage::Hooks::preloadAd", set(UIReceiveCardPage::hooks().preloadAd)},
      {"UIReceiveCardPage::Hooks::backPressed", set(UIReceiveCardPage::hooks().backPressed)},
      {"UIGenericItemToken::Hooks::piggyBankLevel", set(UIGenericItemToken::hooks().piggyBankLevel)},
      {"UIOpenBagPage::Hooks::seasonPassRunning", set(UIOpenBagPage::hooks().seasonPassRunning)},
      {"UIOpenBagPage::Hooks::showDynamicElement", set(UIOpenBagPage::hooks().showDynamicElement)},
      {"UIOpenBagPage::Hooks::backToCupEvent", set(UIOpenBagPage::hooks().backToCupEvent)},
      {"UIOpenBagPage::Hooks::setupLuckyShot", set(UIOpenBagPage::hooks().setupLuckyShot)},
      {"UIOpenBagPage::Hooks::setupTrickshots", set(UIOpenBagPage::hooks().setupTrickshots)},
      {"UIOpenBagPage::Hooks::activePromotion", set(UIOpenBagPage::hooks().activePromotion)},
      {"PlayerData::onBallCustomizationAcquired", set(PlayerData::onBallCustomizationAcquired)},
      {"CharacterCustomizationManager::Hooks::shirtTextPattern", set(k.shirtTextPattern)},
      {"CharacterCustomizationManager::Hooks::playerSelectedSlots", set(k.playerSelectedSlots)},
      {"LocalizationManager::Hooks::deviceLocale", set(t.deviceLocale)},
      {"LocalizationManager::Hooks::generalParameter", set(t.generalParameter)},
      {"LocalizationManager::Hooks::currentAbTests", set(t.currentAbTests)},
      {"LocalizationManager::Hooks::onChangeLanguage", set(t.onChangeLanguage)},
      {"LocalizationManager::Hooks::hideWaitingPanel", set(t.hideWaitingPanel)},
      {"LocalizationManager::Hooks::uiReady", set(t.uiReady)},
      {"UIPanel::onPanelEnabled", set(UIPanel::onPanelEnabled)},
      {"UIPanel::onPanelDisabled", set(UIPanel::onPanelDisabled)},
      {"UIWaitConnectionPanel::goToLoginPage", set(UIWaitConnectionPanel::goToLoginPage)},
      {"ServerConnectionServices::isInTutorial", set(S::isInTutorial)},
      {"ServerConnectionServices::tutorialStateDone", set(S::tutorialStateDone)},
      {"ServerConnectionServices::tutorialStateName", set(S::tutorialStateName)},
      {"ServerConnectionServices::stepTutorial", set(S::stepTutorial)},
      {"ServerConnectionServices::goToTutorialState", set(S::goToTutorialState)},
      {"ServerConnectionServices::onTutorialBotMatchEnded", set(S::onTutorialBotMatchEnded)},
      {"ServerConnectionServices::generalParameterBool", set(S::generalParameterBool)},
      {"ServerConnectionServices::upgradeInfoPopupEnabled", set(S::upgradeInfoPopupEnabled)},
      {"ServerConnectionServices::deferredLoginPending", set(S::deferredLoginPending)},
      {"ServerConnectionServices::onConfigurationChanged", set(S::onConfigurationChanged)},
      {"ServerConnectionServices::onTriggerAcknowledged", set(S::onTriggerAcknowledged)},
      {"ServerConnectionServices::showFeedbackMessage", set(S::showFeedbackMessage)},
      {"ServerConnectionServices::removeAllPanels", set(S::removeAllPanels)},
      {"ServerConnectionServices::removeWaitConnectionPanel", set(S::removeWaitConnectionPanel)},
      {"ServerConnectionServices::waitPanelDisconnect", set(S::waitPanelDisconnect)},
      {"ServerConnectionServices::broadcastPlayerDataReceived", set(S::broadcastPlayerDataReceived)},
      {"ServerConnectionServices::matchingAborted", set(S::matchingAborted)},
      {"ServerConnectionServices::liftScreenFader", set(S::liftScreenFader)},
      {"ServerConnectionServices::takeFinalFeedback", set(S::takeFinalFeedback)},
      {"ServerConnectionServices::mustDelayUserInfoUpdate", set(S::mustDelayUserInfoUpdate)},
      {"ServerConnectionServices::delayUserInfoUpdate", set(S::delayUserInfoUpdate)},
      {"ServerConnectionServices::isPenaltyKickGameplay", set(S::isPenaltyKickGameplay)},
      {"ServerConnectionServices::subtractSharedTurnTime", set(S::subtractSharedTurnTime)},
      {"ServerConnectionServices::isMatchStarted", set(S::isMatchStarted)},
      {"ServerConnectionServices::restartBot", set(S::restartBot)},
      {"ServerConnectionServices::setBotFrozen", set(S::setBotFrozen)},
      {"ServerConnectionServices::endGameplay", set(S::endGameplay)},
      {"ServerConnectionServices::onUserInfo", set(S::onUserInfo)},
      {"ServerConnectionServices::onUserInfoUpdate", set(S::onUserInfoUpdate)},
      {"LoginDateManager::setRateItDayOfGameToday", set(LoginDateManager::setRateItDayOfGameToday)},
      {"AppleSignInWrapper::createImplementation",
       set(Quillon::AppleSignInFlowWrapper::AppleSignInWrapper::createImplementation)},
      {"ServerConnectionServices::giftFlowInProgress", set(S::giftFlowInProgress)},
      {"ServerConnectionServices::leaveGameQueue", set(S::leaveGameQueue)},
      {"ServerConnectionServices::declineActiveFriendChallenge", set(S::declineActiveFriendChallenge)},
      {"ServerConnectionServices::declineRematchRequest", set(S::declineRematchRequest)},
      {"ServerConnectionServices::forceBotEnabled", set(S::forceBotEnabled)},
      {"ServerConnectionServices::noBotLogicEnabled", set(S::noBotLogicEnabled)},
      {"ServerConnectionServices::specialEventStage", set(S::specialEventStage)},
      {"ServerConnectionServices::miniGameMatchRunning", set(S::miniGameMatchRunning)},
      {"ServerConnectionServices::lastMinigameResult", set(S::lastMinigameResult)},
      {"ServerConnectionServices::miniGameChallengeOnGoing", set(S::miniGameChallengeOnGoing)},
      {"ServerConnectionServices::playOffgameMusic", set(S::playOffgameMusic)},
      {"ServerConnectionServices::nextPlayerEmotes", set(S::nextPlayerEmotes)},
      {"ServerConnectionServices::maxWaitingForMatching", set(S::maxWaitingForMatching)},
      {"ServerConnectionServices::usernameLimitCharacters", set(S::usernameLimitCharacters)},
      {"ServerConnectionServices::localizedText", set(S::localizedText)},
      {"ServerConnectionServices::showFeedbackNegativeMessage", set(S::showFeedbackNegativeMessage)},
      {"ServerConnectionServices::popFrontPopup", set(S::popFrontPopup)},
      {"ServerConnectionServices::showMatchMakingPage", set(S::showMatchMakingPage)},
      {"ServerConnectionServices::leaveCareerForChallenge", set(S::leaveCareerForChallenge)},
      {"ServerConnectionServices::challengeActive", set(S::challengeActive)},
      {"ServerConnectionServices::currentFriendRequest", set(S::currentFriendRequest)},
      {"ServerConnectionServices::playWithFriendReceived", set(S::playWithFriendReceived)},
      {"ServerConnectionServices::declineInviteReceived", set(S::declineInviteReceived)},
      {"ServerConnectionServices::isCurrentChallengeOpponent", set(S::isCurrentChallengeOpponent)},
      {"ServerConnectionServices::onChallengeMatched", set(S::onChallengeMatched)},
      {"ServerConnectionServices::realOpponentId", set(S::realOpponentId)},
      {"ServerConnectionServices::onRematchOpponentRequested", set(S::onRematchOpponentRequested)},
      {"ServerConnectionServices::onRematchOpponentRefused", set(S::onRematchOpponentRefused)},
      {"ServerConnectionServices::onOpponentChosen", set(S::onOpponentChosen)},
      {"ServerConnectionServices::setEligibleForLeaderboardPrize", set(S::setEligibleForLeaderboardPrize)},
      {"ServerConnectionServices::playerDefends", set(S::playerDefends)},
      {"ServerConnectionServices::playerRole", set(S::playerRole)},
      {"ServerConnectionServices::gameClockDeltaTime", set(S::gameClockDeltaTime)},
      {"ServerConnectionServices::ballsInPlay", set(S::ballsInPlay)},
      {"ServerConnectionServices::ingameCountdownRunning", set(S::ingameCountdownRunning)},
      {"ServerConnectionServices::updateTimeoutBar", set(S::updateTimeoutBar)},
      {"ServerConnectionServices::showTimeoutNotice", set(S::showTimeoutNotice)},
      {"ServerConnectionServices::hideTimeoutNotice", set(S::hideTimeoutNotice)},
      {"ServerConnectionServices::showExtraTimeNotice", set(S::showExtraTimeNotice)},
      {"ServerConnectionServices::hideExtraTimeNotice", set(S::hideExtraTimeNotice)},
      {"ServerConnectionServices::showTimeCountdownForExtraTime", set(S::showTimeCountdownForExtraTime)},
      {"ServerConnectionServices::updateTurnScores", set(S::updateTurnScores)},
      {"ServerConnectionServices::onPageNextTurn", set(S::onPageNextTurn)},
      {"ServerConnectionServices::setIngameHits", set(S::setIngameHits)},
      {"ServerConnectionServices::fadeToBlack", set(S::fadeToBlack)},
      {"ServerConnectionServices::fadeToTransparent", set(S::fadeToTransparent)},
      {"ServerConnectionServices::resetFade", set(S::resetFade)},
      {"ServerConnectionServices::setPlayerInputs", set(S::setPlayerInputs)},
      {"ServerConnectionServices::findReferences", set(S::findReferences)},
      {"ServerConnectionServices::aiPenaltyMatch", set(S::aiPenaltyMatch)},
      {"ServerConnectionServices::opponentAiThinking", set(S::opponentAiThinking)},
      {"ServerConnectionServices::forceAiShoot", set(S::forceAiShoot)},
      {"ServerConnectionServices::opponentShot", set(S::opponentShot)},
      {"ServerConnectionServices::opponentShotOutcome", set(S::opponentShotOutcome)},
      {"ServerConnectionServices::setOpponentThunderProgress", set(S::setOpponentThunderProgress)},
      {"ServerConnectionServices::hideTouchSpeed", set(S::hideTouchSpeed)},
      {"ServerConnectionServices::storeCareerStars", set(S::storeCareerStars)},
      {"ServerConnectionServices::penaltyGameType", set(S::penaltyGameType)},
      {"ServerConnectionServices::shotStartPositionKnown", set(S::shotStartPositionKnown)},
      {"ServerConnectionServices::hideWall", set(S::hideWall)},
      {"ServerConnectionServices::showServerWall", set(S::showServerWall)},
      {"ServerConnectionServices::updateTargets", set(S::updateTargets)},
      {"ServerConnectionServices::strikerNeedsToMove", set(S::strikerNeedsToMove)},
      {"ServerConnectionServices::playerHitTargetOrTouching", set(S::playerHitTargetOrTouching)},
      {"ServerConnectionServices::onTimedBagInfo", set(S::onTimedBagInfo)},
      {"ServerConnectionServices::abortMatchmaking", set(S::abortMatchmaking)},
      {"ServerConnectionServices::resetTurn", set(S::resetTurn)},
      {"ServerConnectionServices::closeFrontPopup", set(S::closeFrontPopup)},
      {"ServerConnectionServices::playingOnAlone", set(S::playingOnAlone)},
      {"ServerConnectionServices::hideWaitingPanels", set(S::hideWaitingPanels)},
      {"ServerConnectionServices::setAvoidChallenges", set(S::setAvoidChallenges)},
      {"ServerConnectionServices::quitGameplay", set(S::quitGameplay)},
      {"UITargetAdsNegativeFeedbackPanel::refusedVideoClosed", set(UITargetAdsNegativeFeedbackPanel::refusedVideoClosed)},
      {"ServerConnectionServices::analyticsMatchEnded", set(S::analyticsMatchEnded)},
      {"ServerConnectionServices::analyticsBotMatchEnded", set(S::analyticsBotMatchEnded)},
      {"ServerConnectionServices::otherUserMatchEnded", set(S::otherUserMatchEnded)},
      {"ServerConnectionServices::clientTrigger", set(S::clientTrigger)},
      {"ServerConnectionServices::ruledActionsMatchEnded", set(S::ruledActionsMatchEnded)},
      {"ServerConnectionServices::goalEffectRemaining", set(S::goalEffectRemaining)},
      {"ServerConnectionServices::aiTargetsOrPenaltyGame", set(S::aiTargetsOrPenaltyGame)},
      {"ServerConnectionServices::setWaitPanelExtraWaitTime", set(S::setWaitPanelExtraWaitTime)},
      {"ServerConnectionServices::startReward", set(S::startReward)},
      {"ServerConnectionServices::onOpponentLeave", set(S::onOpponentLeave)},
      {"ServerConnectionServices::rewardPageShown", set(S::rewardPageShown)},
      {"ServerConnectionServices::notifyBotChat", set(S::notifyBotChat)},
      {"ServerConnectionServices::showOpponentChat", set(S::showOpponentChat)},
      {"ServerConnectionServices::endCareerMiniGameOnQuit", set(S::endCareerMiniGameOnQuit)},
      {"ServerConnectionServices::onDisconnectReceived", set(S::onDisconnectReceived)},
      {"UIWaitConnectionPanel::teaseFacebookInLoginPage", set(UIWaitConnectionPanel::teaseFacebookInLoginPage)},
      {"UIWaitConnectionPanel::loginPageAtSessionsCount", set(UIWaitConnectionPanel::loginPageAtSessionsCount)},
      {"UIWaitConnectionPanel::onSocialLoginError", set(UIWaitConnectionPanel::onSocialLoginError)},
      {"UIWaitConnectionPanel::consentsFetching", set(UIWaitConnectionPanel::consentsFetching)},
      {"UIWaitConnectionPanel::targetsInitialized", set(UIWaitConnectionPanel::targetsInitialized)},
      {"UIWaitConnectionPanel::rateItConnected", set(UIWaitConnectionPanel::rateItConnected)},
      {"UIWaitConnectionPanel::rateItDataReady", set(UIWaitConnectionPanel::rateItDataReady)},
      {"ReroraRateIt::Hooks::tutorialStateDone", set(ReroraRateIt::hooks().tutorialStateDone)},
      {"ReroraRateIt::Hooks::disableConnectionTimeout", set(ReroraRateIt::hooks().disableConnectionTimeout)},
      {"ReroraRateIt::Hooks::enableConnectionTimeout", set(ReroraRateIt::hooks().enableConnectionTimeout)},
      {"ReroraRateIt::Hooks::showUserRatePopup", set(ReroraRateIt::hooks().showUserRatePopup)},
      {"ReroraRateIt::Hooks::showIntermediatePopup", set(ReroraRateIt::hooks().showIntermediatePopup)},
      {"UIWaitConnectionPanel::equippedItemsLoaded", set(UIWaitConnectionPanel::equippedItemsLoaded)},
      {"UIWaitConnectionPanel::enterFromFriendsGift", set(UIWaitConnectionPanel::enterFromFriendsGift)},
      {"UIWaitConnectionPanel::catalogueBundleStates", set(UIWaitConnectionPanel::catalogueBundleStates)},
      {"UIWaitConnectionPanel::evaluateCachedCatalogueBundles", set(UIWaitConnectionPanel::evaluateCachedCatalogueBundles)},
      {"UIWaitConnectionPanel::hardTutorialPosition", set(UIWaitConnectionPanel::hardTutorialPosition)},
      {"UIWaitConnectionPanel::stepTutorial", set(UIWaitConnectionPanel::stepTutorial)},
      {"UIWaitConnectionPanel::leaveFirstLesson", set(UIWaitConnectionPanel::leaveFirstLesson)},
      {"UIWaitConnectionPanel::firstLessonLoading", set(UIWaitConnectionPanel::firstLessonLoading)},
      {"UINetworkError::retry", set(UINetworkError::retry)},
      {"UINetworkError::practiceOffline", set(UINetworkError::practiceOffline)},
      {"LoginScreenContent::onLoginEnter", set(LoginScreenContent::onLoginEnter)},
      {"UIMatchMakingPage::Hooks::opponentLooksReady", set(UIMatchMakingPage::hooks().opponentLooksReady)},
      {"UIMatchMakingPage::Hooks::completeOpponentLooks", set(UIMatchMakingPage::hooks().completeOpponentLooks)},
      {"UIMatchMakingPage::Hooks::opponentEmotesReady", set(UIMatchMakingPage::hooks().opponentEmotesReady)},
      {"UIMatchMakingPage::Hooks::eventVisualsWaiting", set(UIMatchMakingPage::hooks().eventVisualsWaiting)},
      {"UIMatchMakingPage::Hooks::onMatchmakingEnd", set(UIMatchMakingPage::hooks().onMatchmakingEnd)},
      {"UIMatchMakingPage::Hooks::badgeSprite", set(UIMatchMakingPage::hooks().badgeSprite)},
      {"UIMatchMakingPage::Hooks::visibleLevel", set(UIMatchMakingPage::hooks().visibleLevel)},
      {"UIMatchMakingPage::Hooks::abGroup", set(UIMatchMakingPage::hooks().abGroup)},
      {"UIMatchMakingPage::Hooks::tierLogo", set(UIMatchMakingPage::hooks().tierLogo)},
      {"UIMatchMakingPage::Hooks::clubs", set(UIMatchMakingPage::hooks().clubs)},
      {"UIMatchMakingPage::Hooks::clubLogo", set(UIMatchMakingPage::hooks().clubLogo)},
      {"ClubPagesHooks::hasFriendsPermission", set(ClubPagesHooks::Get().hasFriendsPermission)},
      {"ClubPagesHooks::requestFriendsPermission", set(ClubPagesHooks::Get().requestFriendsPermission)},
      {"ClubPagesHooks::visitComeBack", set(ClubPagesHooks::Get().visitComeBack)},
      {"ClubPagesHooks::visitEnter", set(ClubPagesHooks::Get().visitEnter)},
      {"ClubPagesHooks::visitExit", set(ClubPagesHooks::Get().visitExit)},
      {"ClubPagesHooks::showClubInfo", set(ClubPagesHooks::Get().showClubInfo)},
      {"ClubPagesHooks::careerMapTakesTouches", set(ClubPagesHooks::Get().careerMapTakesTouches)},
      {"ClubPagesHooks::refreshFooterClubLogo", set(ClubPagesHooks::Get().refreshFooterClubLogo)},
      {"ClubPagesHooks::showLeaguePrizes", set(ClubPagesHooks::Get().showLeaguePrizes)},
      {"ClubPagesHooks::showPrizeInfo", set(ClubPagesHooks::Get().showPrizeInfo)},
      {"ClubPagesHooks::incentivePopupClick", set(ClubPagesHooks::Get().incentivePopupClick)},
      {"ClubPagesHooks::startSocialSignIn", set(ClubPagesHooks::Get().startSocialSignIn)},
      {"UIClubsInviteFriendsTab::selectAllLimit", set(UIClubsInviteFriendsTab::selectAllLimit)},
      {"ClubPagesHooks::makeChatTab", set(ClubPagesHooks::Get().makeChatTab)},
      {"ClubPagesHooks::chatStickerSectionOpen", set(ClubPagesHooks::Get().chatStickerSectionOpen)},
      {"ClubPagesHooks::chatDropInputFocus", set(ClubPagesHooks::Get().chatDropInputFocus)},
      {"ClubPagesHooks::chatEnabled", set(ClubPagesHooks::Get().chatEnabled)},
      {"ClubPagesHooks::chatAvailable", set(ClubPagesHooks::Get().chatAvailable)},
      {"ClubPagesHooks::unreadChatMessages", set(ClubPagesHooks::Get().unreadChatMessages)},
      {"ClubPagesHooks::chatHistoryLoaded", set(ClubPagesHooks::Get().chatHistoryLoaded)},
      {"ClubPagesHooks::unreadChatMessageText", set(ClubPagesHooks::Get().unreadChatMessageText)},
      {"ClubPagesHooks::setUnreadMessageCount", set(ClubPagesHooks::Get().setUnreadMessageCount)},
      {"UIClubsLeagueTab::Hooks::showTierPopup", set(UIClubsLeagueTab::hooks().showTierPopup)},
      {"UIClubsLeagueTab::Hooks::showLastWeekResults", set(UIClubsLeagueTab::hooks().showLastWeekResults)},
      {"UIClubPrizePopup::afterClose", set(UIClubPrizePopup::afterClose)},
      {"UIClubsLastWeekResultsPopup::showWeeklyResults", set(UIClubsLastWeekResultsPopup::showWeeklyResults)},
      {"CorvellClubManager::Hooks::screenFree", set(CorvellClubManager::hooks().screenFree)},
      {"CorvellClubManager::Hooks::activePageName", set(CorvellClubManager::hooks().activePageName)},
      {"CorvellClubManager::Hooks::clubPageActive", set(CorvellClubManager::hooks().clubPageActive)},
      {"CorvellClubManager::Hooks::showPopup", set(CorvellClubManager::hooks().showPopup)},
      {"CorvellClubManager::Hooks::popupActive", set(CorvellClubManager::hooks().popupActive)},
      {"CorvellClubManager::Hooks::showWaiting", set(CorvellClubManager::hooks().showWaiting)},
      {"CorvellClubManager::Hooks::hideWaiting", set(CorvellClubManager::hooks().hideWaiting)},
      {"CorvellClubManager::Hooks::roundTripMs", set(CorvellClubManager::hooks().roundTripMs)},
      {"CorvellClubManager::Hooks::showFeedback", set(CorvellClubManager::hooks().showFeedback)},
      {"CorvellClubManager::Hooks::localized", set(CorvellClubManager::hooks().localized)},
      {"CorvellClubManager::Hooks::showClubPage", set(CorvellClubManager::hooks().showClubPage)},
      {"CorvellClubManager::Hooks::refreshFooterBadge", set(CorvellClubManager::hooks().refreshFooterBadge)},
      {"CorvellClubManager::Hooks::enqueueInviteNotice", set(CorvellClubManager::hooks().enqueueInviteNotice)},
      {"CorvellClubManager::Hooks::grantPrize", set(CorvellClubManager::hooks().grantPrize)},
      {"CorvellClubManager::Hooks::userClubReceived", set(CorvellClubManager::hooks().userClubReceived)},
      {"CorvellClubManager::Hooks::reportCustomized", set(CorvellClubManager::hooks().reportCustomized)},
      {"UIMatchMakingPage::Hooks::fillStatsCompare", set(UIMatchMakingPage::hooks().fillStatsCompare)},
      {"UIMatchMakingPage::Hooks::eventCard", set(UIMatchMakingPage::hooks().eventCard)},
      {"UIRewardPage::Hooks::matchFinishedNotices", set(UIRewardPage::hooks().matchFinishedNotices)},
      {"UIRewardPage::Hooks::rateItMatchFinished", set(UIRewardPage::hooks().rateItMatchFinished)},
      {"UIRewardPage::Hooks::levelUpSideEffects", set(UIRewardPage::hooks().levelUpSideEffects)},
      {"UIRewardPage::Hooks::tryToTriggerOutOfCoins", set(UIRewardPage::hooks().tryToTriggerOutOfCoins)},
      {"UIRewardPage::Hooks::showAdBreakOrGoToPage", set(UIRewardPage::hooks().showAdBreakOrGoToPage)},
      {"UIRewardPage::Hooks::clubsUnlockLevel", set(UIRewardPage::hooks().clubsUnlockLevel)},
      {"UIRewardPage::Hooks::unloadOpponentLooks", set(UIRewardPage::hooks().unloadOpponentLooks)},
      {"UIRewardPage::Hooks::badgeSprite", set(UIRewardPage::hooks().badgeSprite)},
      {"UIRewardPage::Hooks::tierLogo", set(UIRewardPage::hooks().tierLogo)},
      {"UIRewardPage::Hooks::visibleLevel", set(UIRewardPage::hooks().visibleLevel)},
      {"UIRewardPage::Hooks::playerAvatar", set(UIRewardPage::hooks().playerAvatar)},
      {"UIRewardPage::Hooks::setupSpecialEvent", set(UIRewardPage::hooks().setupSpecialEvent)},
      {"UIRewardPage::Hooks::watchVipPassBought", set(UIRewardPage::hooks().watchVipPassBought)},
      {"UIRewardPage::Hooks::refreshEventAfterVipPass", set(UIRewardPage::hooks().refreshEventAfterVipPass)},
      {"UIRewardPage::Hooks::refreshEventAfterExtraLife", set(UIRewardPage::hooks().refreshEventAfterExtraLife)},
      {"UIRewardPage::Hooks::playEventPanelVipAnimation", set(UIRewardPage::hooks().playEventPanelVipAnimation)},
      {"UIRewardPage::Hooks::specialEventBackTarget", set(UIRewardPage::hooks().specialEventBackTarget)},
      {"UIIngamePage::Hooks::showPausePopup", set(UIIngamePage::hooks().showPausePopup)},
      {"UIIngamePage::Hooks::showPlayerPointsNotice", set(UIIngamePage::hooks().showPlayerPointsNotice)},
      {"UIIngamePage::Hooks::showMultiplePlayerPointsNotice", set(UIIngamePage::hooks().showMultiplePlayerPointsNotice)},
      {"UIIngamePage::Hooks::hidePlayerPointsNotice", set(UIIngamePage::hooks().hidePlayerPointsNotice)},
      {"UIIngamePage::Hooks::clearPointsNotices", set(UIIngamePage::hooks().clearPointsNotices)},
      {"UIIngamePage::Hooks::targetPoints", set(UIIngamePage::hooks().targetPoints)},
      {"UIIngamePage::Hooks::pointsToWin", set(UIIngamePage::hooks().pointsToWin)},
      {"UIIngamePage::Hooks::isInHardTutorial", set(UIIngamePage::hooks().isInHardTutorial)},
      {"UIIngamePage::Hooks::tutorialStateDone", set(UIIngamePage::hooks().tutorialStateDone)},
      {"UIIngamePage::Hooks::thunderExtraPoints", set(UIIngamePage::hooks().thunderExtraPoints)},
      {"UIIngamePage::Hooks::addThunder", set(UIIngamePage::hooks().addThunder)},
      {"UIIngamePage::Hooks::startWhistle", set(UIIngamePage::hooks().startWhistle)},
      {"UIIngamePage::Hooks::drawCrowdSounds", set(UIIngamePage::hooks().drawCrowdSounds)},
      {"UIIngamePage::Hooks::setStartThunderProgress", set(UIIngamePage::hooks().setStartThunderProgress)},
      {"UIIngamePage::Hooks::seasonPassOnStartMatch", set(UIIngamePage::hooks().seasonPassOnStartMatch)},
      {"UIIngamePage::Hooks::rateItOnNewMatchStarted", set(UIIngamePage::hooks().rateItOnNewMatchStarted)},
      {"UIIngamePage::Hooks::storedRealmIsGuest", set(UIIngamePage::hooks().storedRealmIsGuest)},
      {"UIElement::playSound", set(UIDynamic::UIElement::playSound)},
      {"UIDynamicManager::isSoftTutorialInProgress", set(UIDynamic::UIDynamicManager::isSoftTutorialInProgress)},
      {"SoftTutorialManager::isPlayerInClub", set(SoftTutorialManager::isPlayerInClub)},
      {"ShootingRaceTutorial::Hooks::began", set(ShootingRaceTutorial::hooks().began)},
      {"ShootingRaceTutorial::Hooks::wrongShot", set(ShootingRaceTutorial::hooks().wrongShot)},
      {"ShootingRaceTutorial::Hooks::ended", set(ShootingRaceTutorial::hooks().ended)},
      {"ReroraBackButton::Hooks::isNewsfeedShowing", set(ReroraBackButton::hooks().isNewsfeedShowing)},
      {"ReroraBackButton::Hooks::dismissNewsfeed", set(ReroraBackButton::hooks().dismissNewsfeed)},
      {"ReroraBackButton::Hooks::isShopDealPurchaseWaiting", set(ReroraBackButton::hooks().isShopDealPurchaseWaiting)},
      {"ReroraBackButton::Hooks::stopAnalytics", set(ReroraBackButton::hooks().stopAnalytics)},
      {"ReroraBackButton::Hooks::isMainPageEnterDone", set(ReroraBackButton::hooks().isMainPageEnterDone)},
      {"ReroraBackButton::Hooks::isLessonPage", set(ReroraBackButton::hooks().isLessonPage)},
      {"ReroraBackButton::Hooks::handleRewardPageBack", set(ReroraBackButton::hooks().handleRewardPageBack)},
      {"ReroraBackButton::Hooks::isIngamePauseButtonActive", set(ReroraBackButton::hooks().isIngamePauseButtonActive)},
      {"ReroraBackButton::Hooks::isMatchMakingBackButtonActive",
       set(ReroraBackButton::hooks().isMatchMakingBackButtonActive)},
      {"UILoadingPopup::leaveGameQueue", set(UILoadingPopup::leaveGameQueue)},
      {"UIInputBlockingPopup::dismissNewsfeedBoard", set(UIInputBlockingPopup::dismissNewsfeedBoard)},
      {"GameUtils::IsFaderOverlay", set(GameUtils::IsFaderOverlay())},
      {"StageGraphicManager::Hooks::stageAssets", set(st.stageAssets)},
      {"StageGraphicManager::Hooks::parseStagesConfigs", set(st.parseStagesConfigs)},
      {"StageGraphicManager::Hooks::currentTierStadiumId", set(st.currentTierStadiumId)},
      {"StageGraphicManager::Hooks::currentTierStageName", set(st.currentTierStageName)},
      {"StageGraphicManager::Hooks::currentCareerChapterConfigurationId", set(st.currentCareerChapterConfigurationId)},
      {"StageGraphicManager::Hooks::preloaderLoadingScene", set(st.preloaderLoadingScene)},
      {"StadiumPersonalization::Hooks::loadTextureWithId", set(sp.loadTextureWithId)},
      {"StadiumPersonalization::Hooks::declareBundles", set(sp.declareBundles)},
      {"StadiumPersonalization::Hooks::parseStadiumConfigs", set(sp.parseStadiumConfigs)},
      {"EventCustomVisualHandler::Hooks::parseCustomVisuals", set(ev.parseCustomVisuals)},
      {"WeatherManager::Hooks::careerWeather", set(WeatherManager::hooks().careerWeather)},
      {"EventCustomVisualHandler::Hooks::unixNow", set(ev.unixNow)},
      {"EventCustomVisualHandler::Hooks::playerLevel", set(ev.playerLevel)},
      {"EventCustomVisualHandler::Hooks::timedBagsTutorialDone", set(ev.timedBagsTutorialDone)},
      {"EventCustomVisualHandler::Hooks::playerBestFitSlot", set(ev.playerBestFitSlot)},
      {"EventCustomVisualHandler::Hooks::playerSlotHasOfficialKit", set(ev.playerSlotHasOfficialKit)},
      {"EventCustomVisualHandler::Hooks::playerEquip", set(ev.playerEquip)},
      {"EventCustomVisualHandler::Hooks::playerBestFitUnequip", set(ev.playerBestFitUnequip)},
      {"EventCustomVisualHandler::Hooks::opponentAllEquippedItemsLoaded", set(ev.opponentAllEquippedItemsLoaded)},
      {"EventCustomVisualHandler::Hooks::opponentBestFitSlot", set(ev.opponentBestFitSlot)},
      {"EventCustomVisualHandler::Hooks::opponentWearsOfficialKit", set(ev.opponentWearsOfficialKit)},
      {"EventCustomVisualHandler::Hooks::opponentWears", set(ev.opponentWears)},
      {"EventCustomVisualHandler::Hooks::opponentEquip", set(ev.opponentEquip)},
      {"UserPlayerPrefsHandler::Hooks::officialKitCanBeNew", set(u.officialKitCanBeNew)},
      {"UserPlayerPrefsHandler::Hooks::clientVersionId", set(u.clientVersionId)},
      {"UserPlayerPrefsHandler::Hooks::careerChaptersCount", set(u.careerChaptersCount)},
      {"UserPlayerPrefsHandler::Hooks::achievementIds", set(u.achievementIds)},
      {"UserPlayerPrefsHandler::Hooks::keepSecret", set(u.keepSecret)},
      {"WclManager::endPageOpens", set(WclManager::endPageOpens)},
      {"WclManager::Hooks::requestLeaderboard", set(WclManager::hooks().requestLeaderboard)},
      {"WclManager::Hooks::requestCountry", set(WclManager::hooks().requestCountry)},
      {"WclManager::Hooks::requestAward", set(WclManager::hooks().requestAward)},
      {"WclManager::Hooks::requestTimeout", set(WclManager::hooks().requestTimeout)},
      {"UIWCEndRewardPage::awardTimeout", set(UIWCEndRewardPage::awardTimeout)},
      {"UIWaitConnectionPanel::mainPageLoaded", set(UIWaitConnectionPanel::mainPageLoaded)},
      {"OnTapEvent::tapCamera", set(OnTapEvent::tapCamera)},
      {"PlayerData::xpToNextLevel", set(PlayerData::xpToNextLevel)},
      {"PlayerData::profileExtras", set(PlayerData::profileExtras)},
      {"PlayerData::avatarUrl", set(PlayerData::avatarUrl)},
      {"PlayerData::defaultAvatarUrl", set(PlayerData::defaultAvatarUrl)},
      {"PlayerData::defaultAvatarSprite", set(PlayerData::defaultAvatarSprite)},
      {"UIBackgroundSpriteSwapper::Hooks::backgroundNames", set(UIBackgroundSpriteSwapper::hooks().backgroundNames)},
      {"UIBackgroundController::Hooks::hubKitsRelease", set(UIBackgroundController::hooks().hubKitsRelease)},
      {"UIData::Hooks::bagCategory", set(UIData::hooks().bagCategory)},
      {"UIData::Hooks::eventArt", set(UIData::hooks().eventArt)},
      {"UIData::Hooks::ballIcon", set(UIData::hooks().ballIcon)},
      {"UI3DManagerBase::Hooks::matchStarted", set(UI3DManagerBase::hooks().matchStarted)},
      {"UI3DManagerBase::Hooks::aimEyes", set(UI3DManagerBase::hooks().aimEyes)},
      {"UI3DManagerBase::Hooks::playHandlerState", set(UI3DManagerBase::hooks().playHandlerState)},
      {"UI3DManagerBase::Hooks::handlerMasterAnimator", set(UI3DManagerBase::hooks().handlerMasterAnimator)},
      {"UI3DManagerBase::Hooks::setLookAtsEnabled", set(UI3DManagerBase::hooks().setLookAtsEnabled)},
      {"UIRoot::FeedbackHooks::canShareOnFacebook", set(UIRoot::feedbackHooks().canShareOnFacebook)},
      {"UIRoot::FeedbackHooks::postToFeed", set(UIRoot::feedbackHooks().postToFeed)},
      {"ReroraFacebook::Hooks::loggedIn", set(ReroraFacebook::hooks().loggedIn)},
      {"UIFacebookInviteRewardPanel::Hooks::inviteAccepted", set(UIFacebookInviteRewardPanel::hooks().inviteAccepted)},
      {"UIFacebookInviteLoginPanel::Hooks::loginWithFacebook", set(UIFacebookInviteLoginPanel::hooks().loginWithFacebook)},
      {"UIRoot::FeedbackHooks::sendFreeCoinsRequest", set(UIRoot::feedbackHooks().sendFreeCoinsRequest)},
      {"UIRoot::FeedbackHooks::acquisitionClosed", set(UIRoot::feedbackHooks().acquisitionClosed)},
      {"UIRoot::FeedbackHooks::takePendingFreeCoinsClaim", set(UIRoot::feedbackHooks().takePendingFreeCoinsClaim)},
      {"UIRoot::Hooks::showCareerTierPanel", set(UIRoot::hooks().showCareerTierPanel)},
      {"UIRoot::Hooks::showBallsPanel", set(UIRoot::hooks().showBallsPanel)},
      {"UIRoot::Hooks::showSkillsPanel", set(UIRoot::hooks().showSkillsPanel)},
      {"UIRoot::Hooks::showOddsInfoPanel", set(UIRoot::hooks().showOddsInfoPanel)},
      {"UIRoot::Hooks::showFriendsInvitePanel", set(UIRoot::hooks().showFriendsInvitePanel)},
      {"UIRoot::Hooks::showPopupPromoConfirm", set(UIRoot::hooks().showPopupPromoConfirm)},
      {"UIRoot::Hooks::showDailyDealDescriptionPanel", set(UIRoot::hooks().showDailyDealDescriptionPanel)},
      {"UIRoot::Hooks::showShopCurrencyDescriptionPanel", set(UIRoot::hooks().showShopCurrencyDescriptionPanel)},
      {"UIRoot::Hooks::showTargetAdsPanel", set(UIRoot::hooks().showTargetAdsPanel)},
      {"UIRoot::Hooks::setPromoBagCategory", set(UIRoot::hooks().setPromoBagCategory)},
      {"UIRoot::Hooks::showUserInfoPanel", set(UIRoot::hooks().showUserInfoPanel)},
      {"UIRoot::Hooks::showCupPresentation", set(UIRoot::hooks().showCupPresentation)},
      {"UIRoot::Hooks::showInfoTimedBagPanel", set(UIRoot::hooks().showInfoTimedBagPanel)},
      {"UIRoot::Hooks::setUpPromoPopupPanel", set(UIRoot::hooks().setUpPromoPopupPanel)},
      {"UIPromoButtonHandler::Hooks::showConfirmation", set(UIPromoButtonHandler::hooks().showConfirmation)},
      {"UIRoot::Hooks::setUpAcquisitionFeedback", set(UIRoot::hooks().setUpAcquisitionFeedback)},
      {"UIRoot::Hooks::showAcquisitionPackFeedback", set(UIRoot::hooks().showAcquisitionPackFeedback)},
      {"UIRoot::Hooks::setAcquisitionCallback", set(UIRoot::hooks().setAcquisitionCallback)},
      {"UIRoot::Hooks::closeUserInfoPanel", set(UIRoot::hooks().closeUserInfoPanel)},
      {"UIRoot::Hooks::closeUserProfile", set(UIRoot::hooks().closeUserProfile)},
      {"UIRoot::Hooks::hideCupPresentation", set(UIRoot::hooks().hideCupPresentation)},
      {"UIRoot::Hooks::closeSpecialEventProgressPage", set(UIRoot::hooks().closeSpecialEventProgressPage)},
      {"UIRoot::Hooks::forceCloseSpecialEventEnterPopup", set(UIRoot::hooks().forceCloseSpecialEventEnterPopup)},
      {"UIRoot::Hooks::closePopupPromoConfirm", set(UIRoot::hooks().closePopupPromoConfirm)},
      {"UIRoot::Hooks::showCareerRefillPanel", set(UIRoot::hooks().showCareerRefillPanel)},
      {"UIRoot::Hooks::setCareerMapTappable", set(UIRoot::hooks().setCareerMapTappable)},
      {"UIRoot::Hooks::showFacebookInviteLoginPanel", set(UIRoot::hooks().showFacebookInviteLoginPanel)},
      {"UIRoot::Hooks::showEmotePreviewPanel", set(UIRoot::hooks().showEmotePreviewPanel)},
      {"EmotePreviewReports::shown", set(EmotePreviewReports::shown)},
      {"UIRoot::Hooks::showInfoSingleStatPanel", set(UIRoot::hooks().showInfoSingleStatPanel)},
      {"UIRoot::Hooks::showContinuePlayPanel", set(UIRoot::hooks().showContinuePlayPanel)},
      {"UIRoot::Hooks::showInfoSkillsPanel", set(UIRoot::hooks().showInfoSkillsPanel)},
      {"UIRoot::Hooks::showUpgradeGamePanel", set(UIRoot::hooks().showUpgradeGamePanel)},
      {"UIRoot::Hooks::showLeaderboardInfoPanel", set(UIRoot::hooks().showLeaderboardInfoPanel)},
      {"UIRoot::Hooks::showLeaderboardLastResultsPanel", set(UIRoot::hooks().showLeaderboardLastResultsPanel)},
      {"UIRoot::Hooks::showWhatsNewPopup", set(UIRoot::hooks().showWhatsNewPopup)},
      {"UIRoot::Hooks::showCompetitionPrizePanel", set(UIRoot::hooks().showCompetitionPrizePanel)},
      {"UIRoot::Hooks::showShopBagsDescriptionPanel", set(UIRoot::hooks().showShopBagsDescriptionPanel)},
      {"UIRoot::Hooks::showShopBallsDescriptionPanel", set(UIRoot::hooks().showShopBallsDescriptionPanel)},
      {"UIRoot::Hooks::showShopBallsDescriptionPanelForNewDeal", set(UIRoot::hooks().showShopBallsDescriptionPanelForNewDeal)},
      {"UIRoot::Hooks::setFreeCashFromShop", set(UIRoot::hooks().setFreeCashFromShop)},
      {"UIRoot::Hooks::showLuckyShotPopup", set(UIRoot::hooks().showLuckyShotPopup)},
      {"UIRoot::Hooks::resetRewardPageComingBackFromShop", set(UIRoot::hooks().resetRewardPageComingBackFromShop)},
      {"UIRoot::Hooks::destroyRewardPageParticles", set(UIRoot::hooks().destroyRewardPageParticles)},
      {"UIRoot::Hooks::forceCloseMatchMakingPage", set(UIRoot::hooks().forceCloseMatchMakingPage)},
      {"UIRoot::Hooks::setMainPageExiting", set(UIRoot::hooks().setMainPageExiting)},
      {"UIRoot::Hooks::inPracticeGameplay", set(UIRoot::hooks().inPracticeGameplay)},
      {"UIRoot::Hooks::playingToTheBitterEnd", set(UIRoot::hooks().playingToTheBitterEnd)},
      {"UIRoot::Hooks::botEnabled", set(UIRoot::hooks().botEnabled)},
      {"UIRoot::Hooks::tutorialInState", set(UIRoot::hooks().tutorialInState)},
      {"UIRoot::Hooks::tutorialInStep", set(UIRoot::hooks().tutorialInStep)},
      {"UIRoot::Hooks::stepTutorial", set(UIRoot::hooks().stepTutorial)},
      {"UIRoot::Hooks::tutorialGoToState", set(UIRoot::hooks().tutorialGoToState)},
      {"UIRoot::Hooks::tutorialStateDone", set(UIRoot::hooks().tutorialStateDone)},
      {"UIRoot::Hooks::purchaseInProgress", set(UIRoot::hooks().purchaseInProgress)},
      {"UIRoot::Hooks::activeEventViews", set(UIRoot::hooks().activeEventViews)},
      {"UIRoot::Hooks::specialEventEndRewardPage", set(UIRoot::hooks().specialEventEndRewardPage)},
      {"UIRoot::Hooks::readySpecialEventEndReward", set(UIRoot::hooks().readySpecialEventEndReward)},
      {"UIRoot::Hooks::changingToPage", set(UIRoot::hooks().changingToPage)},
      {"UIRoot::Hooks::freeSpinPopupDue", set(UIRoot::hooks().freeSpinPopupDue)},
      {"UIRoot::Hooks::luckyShotPopupDue", set(UIRoot::hooks().luckyShotPopupDue)},
      {"UIRoot::Hooks::luckyShotUnlockShown", set(UIRoot::hooks().luckyShotUnlockShown)},
      {"UIRoot::Hooks::hideSocialLikeButton", set(UIRoot::hooks().hideSocialLikeButton)},
      {"UIData::Hooks::skillIconName", set(UIData::hooks().skillIconName)},
      {"ButtonDisableCondition::Hooks::ballLevel", set(ButtonDisableCondition::hooks().ballLevel)},
      {"UIElementsDisableCondition::Hooks::productAvailable", set(UIElementsDisableCondition::hooks().productAvailable)},
      {"UILiveOpsTextSwitcher::Hooks::localizedNumericPrice", set(UILiveOpsTextSwitcher::hooks().localizedNumericPrice)},
      {"UIAnimatedIcon::Hooks::flightSpeeds", set(UIAnimatedIcon::hooks().flightSpeeds)},
      {"UITierItem::setStageToLoad", set(UITierItem::hooks().setStageToLoad)},
      {"CareerManager::isFriend", set(CareerManager::isFriend)},
      {"UITierItem::loadCareerSnap", set(UITierItem::hooks().loadCareerSnap)},
      {"UICareerRefillPanel::Hooks::purchaseStoreProduct", set(UICareerRefillPanel::hooks().purchaseStoreProduct)},
      {"UITierItem::gamePreStart", set(UITierItem::hooks().gamePreStart)},
      {"UITiersPage::Hooks::showCurrencyBar", set(UITiersPage::hooks().showCurrencyBar)},
      {"UITiersPage::Hooks::footer", set(UITiersPage::hooks().footer)},
      {"UnboundProbe::Hooks::probe", set(UnboundProbe::hooks().probe)},
      {"UITiersPage::Hooks::showUserPanel", set(UITiersPage::hooks().showUserPanel)},
      {"UITiersPage::Hooks::hideUserPanel", set(UITiersPage::hooks().hideUserPanel)},
      {"UITiersPage::Hooks::pageEntered", set(UITiersPage::hooks().pageEntered)},
      {"UITiersPage::Hooks::playWithFriends", set(UITiersPage::hooks().playWithFriends)},
      {"SetTierText::lastRequestedTierPromotion", set(SetTierText::lastRequestedTierPromotion)},
      {"CareerManager::placeFriends", set(CareerManager::placeFriends)},
      {"Career3DManager::Hooks::created", set(Career3DManager::hooks().created)},
      {"Career3DManager::Hooks::snapsOnStartCareer", set(Career3DManager::hooks().snapsOnStartCareer)},
      {"Career3DManager::Hooks::snapsOnShowCareer", set(Career3DManager::hooks().snapsOnShowCareer)},
      {"Career3DManager::Hooks::snapsUnloadAll", set(Career3DManager::hooks().snapsUnloadAll)},
      {"Career3DManager::Hooks::downloadSnapsForChapter", set(Career3DManager::hooks().downloadSnapsForChapter)},
      {"Career3DManager::Hooks::gameplayFillInFrameDelayer", set(Career3DManager::hooks().gameplayFillInFrameDelayer)},
      {"Career3DManager::Hooks::gameplayOnFrameDelayerEnded", set(Career3DManager::hooks().gameplayOnFrameDelayerEnded)},
      {"Career3DManager::Hooks::updateFriendsAboveAndBelow", set(Career3DManager::hooks().updateFriendsAboveAndBelow)},
      {"Career3DManager::Hooks::snapsOnNextStage", set(Career3DManager::hooks().snapsOnNextStage)},
      {"Career3DManager::Hooks::showPrizePanel", set(Career3DManager::hooks().showPrizePanel)},
      {"Career3DManager::Hooks::creditPrizeWithoutPanel", set(Career3DManager::hooks().creditPrizeWithoutPanel)},
      {"CareerRanksHandler::Hooks::onClaimPrizeStartCollect", set(CareerRanksHandler::hooks().onClaimPrizeStartCollect)},
      {"CareerRanksHandler::Hooks::rankUpReport", set(CareerRanksHandler::hooks().rankUpReport)},
      {"CareerRanksHandler::Hooks::send", set(CareerRanksHandler::hooks().send)},
      {"UICareerUnlockedPopup::Hooks::startCareer", set(UICareerUnlockedPopup::hooks().startCareer)},
      {"UICareerUnlockedPopup::Hooks::startLuckyShot", set(UICareerUnlockedPopup::hooks().startLuckyShot)},
      {"CareerManager::skillFacts", set(CareerManager::skillFacts)},
      {"CorvellSeasonPassManager::Hooks::seasonPageCollect", set(CorvellSeasonPassManager::hooks().seasonPageCollect)},
      {"CorvellSeasonPassManager::Hooks::showPassOffer", set(CorvellSeasonPassManager::hooks().showPassOffer)},
      {"CorvellSeasonPassManager::Hooks::showCongratulations", set(CorvellSeasonPassManager::hooks().showCongratulations)},
      {"CorvellSeasonPassManager::Hooks::openClaimedBag", set(CorvellSeasonPassManager::hooks().openClaimedBag)},
      {"CorvellSeasonPassManager::Hooks::rankUpReport", set(CorvellSeasonPassManager::hooks().rankUpReport)},
      {"CorvellSeasonPassManager::Hooks::seasonStarted", set(CorvellSeasonPassManager::hooks().seasonStarted)},
      {"CorvellSeasonPassManager::Hooks::seasonEnded", set(CorvellSeasonPassManager::hooks().seasonEnded)},
      {"UISeasonMainButton::Hooks::mainPageLogo", set(UISeasonMainButton::hooks().mainPageLogo)},
      {"UISeasonPassPopup::Hooks::purchase", set(UISeasonPassPopup::hooks().purchase)},
      {"SeasonPassServices::statusAnswer", set(net::SeasonPassServices::hooks().statusAnswer)},
      {"SeasonPassServices::prizeAnswer", set(net::SeasonPassServices::hooks().prizeAnswer)},
      {"SeasonPassServices::seasonState", set(net::SeasonPassServices::hooks().seasonState)},
      {"SeasonPassServices::skipRankAnswer", set(net::SeasonPassServices::hooks().skipRankAnswer)},
      {"SeasonPassServices::seasonPoints", set(net::SeasonPassServices::hooks().seasonPoints)},
      {"LeaderboardServices::friendList", set(net::LeaderboardServices::hooks().friendList)},
      {"UIUserDataPanel::Hooks::showClubInfo", set(UIUserDataPanel::hooks().showClubInfo)},
      {"UIUserProfilePanel::Hooks::showCurrencyBar", set(UIUserProfilePanel::hooks().showCurrencyBar)},
      {"UIUserProfilePanel::Hooks::goToBallPage", set(UIUserProfilePanel::hooks().goToBallPage)},
      {"UIUserProfilePanel::Hooks::openClubs", set(UIUserProfilePanel::hooks().openClubs)},
      {"UIUserProfilePanel::Hooks::gamesPlatformAchievements", set(UIUserProfilePanel::hooks().gamesPlatformAchievements)},
      {"UIUserProfilePanel::Hooks::hideLobbyFooter", set(UIUserProfilePanel::hooks().hideLobbyFooter)},
      {"UIUserProfilePanel::Hooks::restoreLobbyFooter", set(UIUserProfilePanel::hooks().restoreLobbyFooter)},
      {"UIPlayWithFriendsPage::Hooks::footer", set(UIPlayWithFriendsPage::hooks().footer)},
      {"UIPlayWithFriendsPage::Hooks::promoTrigger", set(UIPlayWithFriendsPage::hooks().promoTrigger)},
      {"UIPlayWithFriendsPage::Hooks::showCurrencyBar", set(UIPlayWithFriendsPage::hooks().showCurrencyBar)},
      {"UIPlayWithFriendsPage::Hooks::currencyBarUpdates", set(UIPlayWithFriendsPage::hooks().currencyBarUpdates)},
      {"UIPlayWithFriendsPage::Hooks::customizeReturnTo", set(UIPlayWithFriendsPage::hooks().customizeReturnTo)},
      {"UIPlayWithFriendsPage::Hooks::openShop", set(UIPlayWithFriendsPage::hooks().openShop)},
      {"UIPlayWithFriendsPage::Hooks::openClubs", set(UIPlayWithFriendsPage::hooks().openClubs)},
      {"UIPlayWithFriendsPage::Hooks::changingToPage", set(UIPlayWithFriendsPage::hooks().changingToPage)},
      {"UIPlayWithFriendsPage::Hooks::inviteFriends", set(UIPlayWithFriendsPage::hooks().inviteFriends)},
      {"UIPlayWithFriendsPage::Hooks::visit", set(UIPlayWithFriendsPage::hooks().visit)},
      {"UILeaderboardPage::Hooks::footer", set(UILeaderboardPage::hooks().footer)},
      {"UILeaderboardPage::Hooks::promoTrigger", set(UILeaderboardPage::hooks().promoTrigger)},
      {"UILeaderboardPage::Hooks::socialLoginInvite", set(UILeaderboardPage::hooks().socialLoginInvite)},
      {"UILeaderboardPage::Hooks::requestFriendsPermission", set(UILeaderboardPage::hooks().requestFriendsPermission)},
      {"UILeaderboardPage::Hooks::visitLeftFor", set(UILeaderboardPage::hooks().visitLeftFor)},
      {"UILeaderboardPage::Hooks::openClubs", set(UILeaderboardPage::hooks().openClubs)},
      {"CorvellDailyDealsManager::Hooks::ballOfCards", set(CorvellDailyDealsManager::hooks().ballOfCards)},
      {"CorvellDailyDealsManager::Hooks::equipBall", set(CorvellDailyDealsManager::hooks().equipBall)},
      {"CorvellDailyDealsManager::Hooks::skillOfCards", set(CorvellDailyDealsManager::hooks().skillOfCards)},
      {"CorvellDailyDealsManager::Hooks::equipItem", set(CorvellDailyDealsManager::hooks().equipItem)},
      {"CorvellDailyDealsManager::Hooks::itemRarity", set(CorvellDailyDealsManager::hooks().itemRarity)},
      {"CorvellDailyDealsManager::Hooks::bagBought", set(CorvellDailyDealsManager::hooks().bagBought)},
      {"CorvellDailyDealsManager::Hooks::purchaseShopDeal", set(CorvellDailyDealsManager::hooks().purchaseShopDeal)},
      {"CorvellDailyDealsManager::Hooks::storeKnows", set(CorvellDailyDealsManager::hooks().storeKnows)},
      {"CorvellDailyDealsManager::Hooks::purchaseStarted", set(CorvellDailyDealsManager::hooks().purchaseStarted)},
      {"CorvellPiggyBankManager::Hooks::enqueueNotice", set(CorvellPiggyBankManager::hooks().enqueueNotice)},
      {"CorvellPiggyBankManager::Hooks::bagRevealing", set(CorvellPiggyBankManager::hooks().bagRevealing)},
      {"CorvellPiggyBankManager::Hooks::openPiggyPage", set(CorvellPiggyBankManager::hooks().openPiggyPage)},
      {"CorvellPiggyBankManager::Hooks::filled", set(CorvellPiggyBankManager::hooks().filled)},
      {"CorvellPiggyBankManager::Hooks::opened", set(CorvellPiggyBankManager::hooks().opened)},
      {"ReroraPom::Hooks::rewardRedeemed", set(ReroraPom::hooks().rewardRedeemed)},
      {"ReroraDataAccessDelegate::Hooks::loginFlowPresent", set(ReroraDataAccessDelegate::hooks().loginFlowPresent)},
  };
  // The feature traffic's hooks (not its image download: a seam whose default is the image downloader).
  using FS = net::FeatureServices;
  // The loop runs over a temporary vector, which a range-for keeps alive until the loop ends.
  // Because entry is a non-const reference into it, the rows can be moved out instead of copied.
  // The hooks reached through FS are static members, so set receives the real hook objects and not
  // parts of the temporary; only the name and the small checker travel.
  for (auto& entry : std::vector<std::pair<std::string, std::function<bool()>>>{
           {"FeatureServices::isDailyDeal", set(FS::isDailyDeal)},
           {"FeatureServices::dailyDealResult", set(FS::dailyDealResult)},
           {"FeatureServices::isShopCardDeal", set(FS::isShopCardDeal)},
           {"FeatureServices::shopCardDealBought", set(FS::shopCardDealBought)},
           {"FeatureServices::ballCardsCollected", set(FS::ballCardsCollected)},
           {"FeatureServices::purchaseProductResponse", set(FS::purchaseProductResponse)},
           {"FeatureServices::dealPurchaseAnalytics", set(FS::dealPurchaseAnalytics)},
           {"FeatureServices::virtualPurchaseAnalytics", set(FS::virtualPurchaseAnalytics)},
           {"FeatureServices::promoPurchaseComplete", set(FS::promoPurchaseComplete)},
           {"FeatureServices::upgradeSkillResult", set(FS::upgradeSkillResult)},
           {"FeatureServices::upgradeBallResult", set(FS::upgradeBallResult)},
           {"FeatureServices::ballTweak", set(FS::ballTweak)},
           {"FeatureServices::statReport", set(FS::statReport)},
           {"BallsManager::Hooks::refreshAllDeals", set(BallsManager::Hooks::refreshAllDeals)},
           {"BallsManager::Hooks::refreshDealCards", set(BallsManager::Hooks::refreshDealCards)},
           {"BallsManager::Hooks::showUpgradeError", set(BallsManager::Hooks::showUpgradeError)},
           {"Rerora::SkillsManager::Hooks::refreshAllDeals", set(Rerora::SkillsManager::Hooks::refreshAllDeals)},
           {"Rerora::SkillsManager::Hooks::showUpgradeError", set(Rerora::SkillsManager::Hooks::showUpgradeError)},
           {"Rerora::SkillsManager::Hooks::playerLevel", set(Rerora::SkillsManager::Hooks::playerLevel)},
           {"PlayerCustomizationDataHolder::Hooks::equippedEmotesCsv",
            set(PlayerCustomizationDataHolder::Hooks::equippedEmotesCsv)},
           {"rerora::PlayerCustomizationDataManager::Hooks::itemEquipped",
            set(rerora::PlayerCustomizationDataManager::Hooks::itemEquipped)},
           {"FeatureServices::validationResult", set(FS::validationResult)},
           {"FeatureServices::videoAdsToken", set(FS::videoAdsToken)},
           {"FeatureServices::setProgressiveResetting", set(FS::setProgressiveResetting)},
           {"FeatureServices::progressiveLadderReset", set(FS::progressiveLadderReset)},
           {"FeatureServices::hideWaitingPanel", set(FS::hideWaitingPanel)},
           {"FeatureServices::videoAdWatched", set(FS::videoAdWatched)},
           {"FeatureServices::resetAdvertCooldown", set(FS::resetAdvertCooldown)},
           {"FeatureServices::progressiveLadderAdvanced", set(FS::progressiveLadderAdvanced)},
           {"FeatureServices::progressiveRewardShown", set(FS::progressiveRewardShown)},
           {"FeatureServices::timedBagAdvertReward", set(FS::timedBagAdvertReward)},
           {"FeatureServices::cupEventExtraLife", set(FS::cupEventExtraLife)},
           {"FeatureServices::commonBagCard", set(FS::commonBagCard)},
           {"FeatureServices::timedBagsReduced", set(FS::timedBagsReduced)},
           {"FeatureServices::rewardedVideoShown", set(FS::rewardedVideoShown)},
           {"FeatureServices::itemEquipped", set(FS::itemEquipped)},
           {"FeatureServices::bagsOpenedAnalytics", set(FS::bagsOpenedAnalytics)},
           {"FeatureServices::rewardPickerTakesBag", set(FS::rewardPickerTakesBag)},
           {"FeatureServices::bagItemsReceived", set(FS::bagItemsReceived)},
           {"BagOpeningServices::bagOpeningRefused", set(net::BagOpeningServices::bagOpeningRefused)},
           {"BagOpeningServices::silentReward", set(net::BagOpeningServices::silentReward)},
           {"FeatureServices::pomPrizesReceived", set(FS::pomPrizesReceived)},
           {"FeatureServices::startTimedBagResponse", set(FS::startTimedBagResponse)},
           {"FeatureServices::removeSelectedTimedBag", set(FS::removeSelectedTimedBag)},
           {"FeatureServices::showWaitingPanel", set(FS::showWaitingPanel)},
           {"FeatureServices::selectedTimedBag", set(FS::selectedTimedBag)},
           {"FeatureServices::stopTimedBagTimer", set(FS::stopTimedBagTimer)},
           {"FeatureServices::openSelectedTimedBag", set(FS::openSelectedTimedBag)},
           {"FeatureServices::selectTimedBagInSlot", set(FS::selectTimedBagInSlot)},
           {"FeatureServices::boosterResponse", set(FS::boosterResponse)},
           {"FeatureServices::boosterUpdate", set(FS::boosterUpdate)},
           {"FeatureServices::bagAccelerationActive", set(FS::bagAccelerationActive)},
           {"FeatureServices::timedBagCategory", set(FS::timedBagCategory)},
           {"FeatureServices::bagCategory", set(FS::bagCategory)},
           {"FeatureServices::productCatalogueId", set(FS::productCatalogueId)},
           {"FeatureServices::spinAnalytics", set(FS::spinAnalytics)},
           {"FeatureServices::setFreeSpinAvailable", set(FS::setFreeSpinAvailable)},
           {"FeatureServices::spinResult", set(FS::spinResult)},
           {"FeatureServices::spinResultFail", set(FS::spinResultFail)},
           {"FeatureServices::broadcastUpdateInterface", set(FS::broadcastUpdateInterface)},
           {"FeatureServices::shopFreeCoins", set(FS::shopFreeCoins)},
           {"FeatureServices::freeCashPopupFreeCoins", set(FS::freeCashPopupFreeCoins)},
           {"FeatureServices::freeCoinsAnalytics", set(FS::freeCoinsAnalytics)},
           {"FeatureServices::freeCashLadderStepDue", set(FS::freeCashLadderStepDue)},
           {"FeatureServices::preloadLadderAdvert", set(FS::preloadLadderAdvert)},
           {"FeatureServices::showFreeCoinsFeedback", set(FS::showFreeCoinsFeedback)},
           {"FeatureServices::setFirstSessionGiftAvailable", set(FS::setFirstSessionGiftAvailable)},
           {"FeatureServices::shopCards", set(FS::shopCards)},
           {"FeatureServices::dailyDealsUpdate", set(FS::dailyDealsUpdate)},
           {"FeatureServices::piggyStatus", set(FS::piggyStatus)},
           {"FeatureServices::piggyClaimed", set(FS::piggyClaimed)},
           {"FeatureServices::piggyProgress", set(FS::piggyProgress)},
           {"FeatureServices::hasVisibleActiveEvent", set(FS::hasVisibleActiveEvent)},
           {"FeatureServices::dropPendingEvent", set(FS::dropPendingEvent)},
           {"FeatureServices::endPendingEvent", set(FS::endPendingEvent)},
           {"FeatureServices::setActiveEvent", set(FS::setActiveEvent)},
           {"FeatureServices::updateActiveEvent", set(FS::updateActiveEvent)},
           {"FeatureServices::unsetActiveEvent", set(FS::unsetActiveEvent)},
           {"FeatureServices::setNextEvent", set(FS::setNextEvent)},
           {"FeatureServices::unsetNextEvent", set(FS::unsetNextEvent)},
           {"FeatureServices::setVisibleEvent", set(FS::setVisibleEvent)},
           {"FeatureServices::unsetVisibleEvent", set(FS::unsetVisibleEvent)},
           {"FeatureServices::showEventProgressPageIfAsked", set(FS::showEventProgressPageIfAsked)},
           {"FeatureServices::configureMainPageEventBadge", set(FS::configureMainPageEventBadge)},
           {"FeatureServices::cupEventAnalytics", set(FS::cupEventAnalytics)},
           {"FeatureServices::setReceivedSpecialEventReward", set(FS::setReceivedSpecialEventReward)},
           {"FeatureServices::cupReward", set(FS::cupReward)},
           {"FeatureServices::vipReward", set(FS::vipReward)},
           {"FeatureServices::emoteCollected", set(FS::emoteCollected)},
           {"FeatureServices::seasonalLeaderboard", set(FS::seasonalLeaderboard)},
           {"FeatureServices::countryLeaderboard", set(FS::countryLeaderboard)},
           {"FeatureServices::seasonalAward", set(FS::seasonalAward)},
           {"FeatureServices::leaderboard", set(FS::leaderboard)},
           {"FeatureServices::careerStatus", set(FS::careerStatus)},
           {"FeatureServices::careerReward", set(FS::careerReward)},
           {"FeatureServices::careerFriendsProgress", set(FS::careerFriendsProgress)},
           {"FeatureServices::careerRankStatus", set(FS::careerRankStatus)},
           {"FeatureServices::careerRankPrize", set(FS::careerRankPrize)},
           {"FeatureServices::careerSinglePlayerMatchId", set(FS::careerSinglePlayerMatchId)},
           {"FeatureServices::achievementLevelUp", set(FS::achievementLevelUp)},
           {"FeatureServices::achievementRewardCollected", set(FS::achievementRewardCollected)},
           {"FeatureServices::achievementLevelUpRequests", set(FS::achievementLevelUpRequests)},
           {"FeatureServices::achievementRewardCollectRequests", set(FS::achievementRewardCollectRequests)},
           {"FeatureServices::friendOnline", set(FS::friendOnline)},
           {"FeatureServices::friendsActivityReceived", set(FS::friendsActivityReceived)},
           {"PlayWithFriendsManager::Hooks::careerMapAcceptsTaps", set(PlayWithFriendsManager::hooks().careerMapAcceptsTaps)},
           {"PlayWithFriendsManager::Hooks::invitableFriends", set(PlayWithFriendsManager::hooks().invitableFriends)},
           {"PlayWithFriendsManager::Hooks::friendsListReceived", set(PlayWithFriendsManager::hooks().friendsListReceived)},
           {"RoreviVozer::Hooks::showAlreadyCollected", set(RoreviVozer::hooks().showAlreadyCollected)},
           {"RoreviVozer::Hooks::report", set(RoreviVozer::hooks().report)},
           {"RoreviVozer::Hooks::giftCooldown", set(RoreviVozer::hooks().giftCooldown)},
           {"SendMessagesToServerAction::Hooks::timeoutHost", set(SendMessagesToServerAction::hooks().timeoutHost)},
           {"SendMessagesToServerAction::Hooks::timeoutSeconds", set(SendMessagesToServerAction::hooks().timeoutSeconds)},
           {"SendMessagesToServerAction::Hooks::connectionListener", set(SendMessagesToServerAction::hooks().connectionListener)},
           {"SendMessagesToServerAction::Hooks::setCoins", set(SendMessagesToServerAction::hooks().setCoins)},
           {"SendMessagesToServerAction::Hooks::timedOut", set(SendMessagesToServerAction::hooks().timedOut)},
           {"OnGiftAction::subscribeConnection", set(OnGiftAction::subscribeConnection)},
           {"GiftsManager::Hooks::freeGiftUserId", set(GiftsManager::hooks().freeGiftUserId)},
           {"GiftsManager::Hooks::freeGiftDisplayName", set(GiftsManager::hooks().freeGiftDisplayName)},
           {"GiftsManager::Hooks::suggestionsSetting", set(GiftsManager::hooks().suggestionsSetting)},
           {"GiftsManager::Hooks::sendGiftsPanelShown", set(GiftsManager::hooks().sendGiftsPanelShown)},
           {"GiftsManager::Hooks::suggestedGiftsSent", set(GiftsManager::hooks().suggestedGiftsSent)},
           {"GiftSuggestions::Hooks::setting", set(GiftSuggestions::hooks().setting)},
           {"GiftSuggestions::Hooks::socialLoggedIn", set(GiftSuggestions::hooks().socialLoggedIn)},
           {"GiftSuggestions::Hooks::playerId", set(GiftSuggestions::hooks().playerId)},
           {"UISendGiftsPanel::Hooks::selectAllLimit", set(UISendGiftsPanel::hooks().selectAllLimit)},
           {"UISendGiftsPanel::Hooks::activePageName", set(UISendGiftsPanel::hooks().activePageName)},
           {"UISendGiftsPanel::Hooks::incentivePopupClick", set(UISendGiftsPanel::hooks().incentivePopupClick)},
           {"UISendGiftsPanel::Hooks::incentivePopupDismiss", set(UISendGiftsPanel::hooks().incentivePopupDismiss)},
           {"UISendGiftsPanel::Hooks::inviteFriendsByNativeSelector", set(UISendGiftsPanel::hooks().inviteFriendsByNativeSelector)},
           {"UISendGiftItem::Hooks::toSendGiftsPanel", set(UISendGiftItem::hooks().toSendGiftsPanel)},
           {"UIUserDataPanel::Hooks::requestUserInfo", set(UIUserDataPanel::hooks().requestUserInfo)},
           {"UIUserDataPanel::Hooks::filled", set(UIUserDataPanel::hooks().filled)},
           {"UIUserDataPanel::Hooks::lockCareerMap", set(UIUserDataPanel::hooks().lockCareerMap)},
           {"UIUserDataHeader::Hooks::eventOfCup", set(UIUserDataHeader::hooks().eventOfCup)},
           {"UIUserDataHeader::Hooks::seasonBadge", set(UIUserDataHeader::hooks().seasonBadge)},
           {"UIUserDataHeader::Hooks::visibleLevel", set(UIUserDataHeader::hooks().visibleLevel)},
           {"UIUserDataContent::Hooks::careerEnabled", set(UIUserDataContent::hooks().careerEnabled)},
           {"UIUserDataContent::Hooks::careerMaxStage", set(UIUserDataContent::hooks().careerMaxStage)},
           {"PlayWithFriendsManager::Hooks::miniGameChallengeRuns", set(PlayWithFriendsManager::hooks().miniGameChallengeRuns)},
           {"PlayWithFriendsManager::Hooks::sendRequest", set(PlayWithFriendsManager::hooks().sendRequest)},
           {"PlayWithFriendsManager::Hooks::stadiumState", set(PlayWithFriendsManager::hooks().stadiumState)},
           {"PlayWithFriendsManager::Hooks::startChallengeMatch", set(PlayWithFriendsManager::hooks().startChallengeMatch)},
           {"PlayWithFriendsManager::Hooks::leaveMatchmaking", set(PlayWithFriendsManager::hooks().leaveMatchmaking)},
           {"PlayWithFriendsManager::Hooks::inviteFriends", set(PlayWithFriendsManager::hooks().inviteFriends)},
           {"PlayWithFriendsManager::Hooks::inviteFriendsByNativeSelector",
            set(PlayWithFriendsManager::hooks().inviteFriendsByNativeSelector)},
           {"PlayWithFriendsManager::Hooks::connectionTimeout", set(PlayWithFriendsManager::hooks().connectionTimeout)},
           {"PlayWithFriendsManager::Hooks::localizedText", set(PlayWithFriendsManager::hooks().localizedText)},
           {"PlayWithFriendsManager::Hooks::stadiumWaitSeconds", set(PlayWithFriendsManager::hooks().stadiumWaitSeconds)},
           {"PlayWithFriendsManager::Hooks::facebookInviteSent", set(PlayWithFriendsManager::hooks().facebookInviteSent)},
           {"UIInvitePanelBox::Hooks::localizedText", set(UIInvitePanelBox::hooks().localizedText)},
           {"UIInvitePanelBox::Hooks::referralRewardCoins", set(UIInvitePanelBox::hooks().referralRewardCoins)},
           {"UIInvitePanelBox::Hooks::whatsappUrl", set(UIInvitePanelBox::hooks().whatsappUrl)},
           {"UIInvitePanelBox::Hooks::whatsappInviteSent", set(UIInvitePanelBox::hooks().whatsappInviteSent)},
           {"UILikeFbPanel::Hooks::serverCanSend", set(UILikeFbPanel::hooks().serverCanSend)},
           {"UILikeFbPanel::Hooks::networkNotReachable", set(UILikeFbPanel::hooks().networkNotReachable)},
           {"UIFriendOnlineNotice::Hooks::challenge", set(UIFriendOnlineNotice::hooks().challenge)},
           {"UIFriendOnlineNotice::Hooks::report", set(UIFriendOnlineNotice::hooks().report)},
           {"UIFriendOnlineNotice::Hooks::showSeconds", set(UIFriendOnlineNotice::hooks().showSeconds)},
           {"UIChallengeSentNotice::Hooks::showSeconds", set(UIChallengeSentNotice::hooks().showSeconds)},
           {"UIFriendChallengeNotice::Hooks::shortName", set(UIFriendChallengeNotice::hooks().shortName)},
           {"UIFriendChallengeNotice::Hooks::report", set(UIFriendChallengeNotice::hooks().report)},
           {"UIFriendChallengeNotice::Hooks::openCoinsShop", set(UIFriendChallengeNotice::hooks().openCoinsShop)},
           {"OtherUserDataStorage::Hooks::requestUserInfo", set(OtherUserDataStorage::hooks().requestUserInfo)},
           {"OtherUserDataStorage::Hooks::matchOutcome", set(OtherUserDataStorage::hooks().matchOutcome)},
           {"FeatureServices::leaderboardShown", set(FS::leaderboardShown)},
           {"FeatureServices::leaderboardAward", set(FS::leaderboardAward)},
           {"FeatureServices::inAbTestGroup", set(FS::inAbTestGroup)},
           {"FeatureServices::setPrevWeekLeague", set(FS::setPrevWeekLeague)},
           {"FeatureServices::setLeaguePromoIdx", set(FS::setLeaguePromoIdx)},
           {"FeatureServices::competitionResult", set(FS::competitionResult)},
           {"FeatureServices::setServerScoreboard", set(FS::setServerScoreboard)},
           {"FeatureServices::seasonalLeaderboardsEnded", set(FS::seasonalLeaderboardsEnded)},
           {"FeatureServices::clubResponse", set(FS::clubResponse)},
           {"FeatureServices::clubNotification", set(FS::clubNotification)},
           {"FeatureServices::clubLeaguesClaim", set(FS::clubLeaguesClaim)},
           {"FeatureServices::clubLeaguesEntry", set(FS::clubLeaguesEntry)},
           {"FeatureServices::systemMessages", set(FS::systemMessages)},
           {"FeatureServices::clubLeagues", set(FS::clubLeagues)},
           {"FeatureServices::missionsStatus", set(FS::missionsStatus)},
           {"FeatureServices::missionScored", set(FS::missionScored)},
           {"FeatureServices::missionReplaced", set(FS::missionReplaced)},
           {"FeatureServices::missionClaimed", set(FS::missionClaimed)},
           {"FeatureServices::configurationBaseUrl", set(FS::configurationBaseUrl)},
           {"FeatureServices::videoAdsResponse", set(FS::videoAdsResponse)},
           {"FeatureServices::newGameStarted", set(FS::newGameStarted)},
           {"FeatureServices::friendChallengeReceived", set(FS::friendChallengeReceived)},
           {"FeatureServices::competitionRequestTimerReset", set(FS::competitionRequestTimerReset)},
           {"FeatureServices::cacheActiveEventLoopPrizes", set(FS::cacheActiveEventLoopPrizes)},
           {"FeatureServices::knockoutCupStagePosition", set(FS::knockoutCupStagePosition)},
           {"FeatureServices::opponentIdForImage", set(FS::opponentIdForImage)},
           {"FeatureServices::knockoutCupMatches", set(FS::knockoutCupMatches)},
       }) {
    // Moving empties the row in the temporary vector, which is never read again. The checker keeps
    // working after the move, as it holds a reference to the hook and not to the row it came in.
    hooks.push_back(std::move(entry));
  }
  {
    // These rows are pushed one at a time but follow the same rule as the tables: listed name
    // first, then a checker for that very member. SpecialEventsManager has a second row a little
    // further down, so a holder's hooks need not stand side by side.
    hooks.push_back({"SpecialEventsManager::Hooks::cupEventMatchFinished",
                     set(SpecialEventsManager::hooks().cupEventMatchFinished)});
    // This holder's other hook, keepRewardPageBundles, has its row in the next table. When a hook
    // is added to a holder, search the whole function for the holder's name first, as its rows may
    // be spread over several tables.
    hooks.push_back({"UIKnockoutCupCollectBase::Hooks::collected", set(UIKnockoutCupCollectBase::hooks().collected)});
    hooks.push_back({"SpecialEventsManager::Hooks::cupEventEnteredFree",
                     set(SpecialEventsManager::hooks().cupEventEnteredFree)});
    // UISpecialEventBadgeBase gets two rows, this one and leaderboardFlowExecuting below. They are
    // checked separately: one of them may be bound while the other is listed as waiting, as the
    // rule holds for each hook and not for a holder as a whole.
    hooks.push_back({"UISpecialEventBadgeBase::Hooks::setBadgeReady", set(UISpecialEventBadgeBase::hooks().setBadgeReady)});
    hooks.push_back({"UISpecialEventProgressPanel::Hooks::handOverStagePrize",
                     set(UISpecialEventProgressPanel::hooks().handOverStagePrize)});
    // The name is split from the checker only by the line break. Both halves name
    // leaderboardFlowExecuting, and they have to stay in step when the member is renamed. The
    // compiler notices a stale member in the checker but not a stale name in the string.
    hooks.push_back({"UISpecialEventBadgeBase::Hooks::leaderboardFlowExecuting",
                     set(UISpecialEventBadgeBase::hooks().leaderboardFlowExecuting)});
  }
  {
    // The live features' questions to the features above them.
    for (auto& entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"SeasonPassDownloadsManager::Hooks::seasonArtLoaded", set(SeasonPassDownloadsManager::hooks().seasonArtLoaded)},
             {"UIKnockoutEnterPopup::Hooks::seasonActive", set(UIKnockoutEnterPopup::hooks().seasonActive)},
             {"UISpecialEventCupRewardPage::CupPageHooks::leaveThroughAdBreak",
              set(UISpecialEventCupRewardPage::cupPageHooks().leaveThroughAdBreak)},
             {"SpecialEventExtraLifePopup::Hooks::requestVideo", set(SpecialEventExtraLifePopup::hooks().requestVideo)},
             {"SpecialEventExtraLifePopup::Hooks::offerClosed", set(SpecialEventExtraLifePopup::hooks().offerClosed)},
             {"SpecialEventExtraLifePopup::Hooks::videoOfferClosed", set(SpecialEventExtraLifePopup::hooks().videoOfferClosed)},
             {"SpecialEvents::Hooks::extraLifeVideoOffered", set(SpecialEvents::hooks().extraLifeVideoOffered)},
             {"UIKnockoutCupCollectBase::Hooks::keepRewardPageBundles",
              set(UIKnockoutCupCollectBase::hooks().keepRewardPageBundles)},
             {"UISpecialEventCupCollectPopup::Hooks::popupOverActivePage",
              set(UISpecialEventCupCollectPopup::hooks().popupOverActivePage)},
             {"UISpecialEventCupCollectPopup::Hooks::showRewardPageBack",
              set(UISpecialEventCupCollectPopup::hooks().showRewardPageBack)},
             {"UIChallengeTiersPage::Hooks::backToLeaderboard", set(UIChallengeTiersPage::hooks().backToLeaderboard)},
             {"UITiersPage::Hooks::setUpFreeCashButton", set(UITiersPage::hooks().setUpFreeCashButton)},
         }) {
      // As with the feature traffic above, entry refers into the temporary vector and is given up
      // here. One row in this table has an unusual middle part,
      // "UISpecialEventCupRewardPage::CupPageHooks::leaveThroughAdBreak": that holder is called
      // CupPageHooks and is reached through cupPageHooks(), and the listed name says so.
      hooks.push_back(std::move(entry));
    }
  }
  {
    using BB = Rerora::Ball::BallBonus::Hooks;
    using BE = Rerora::Ball::BallEffects::Hooks;
    using CM = ChatManager::Hooks;
    // Here entry is a copy of the row and not a reference, so the move below empties the copy; the
    // collected result is the same. The table mixes three ways to reach a hook: a static member of
    // a Hooks struct (BB::preload), a member of a holder returned by hooks() (UIMainPage), and a
    // static of the class itself (MatchOutcome::trailRarity). In each case set is given the hook
    // object and never the result of calling it.
    for (auto entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"BallBonus::Hooks::findPageWidgets", set(BB::findPageWidgets)},
             {"BallBonus::Hooks::showGoldNotice", set(BB::showGoldNotice)},
             {"BallBonus::Hooks::showSuperChargedNotice", set(BB::showSuperChargedNotice)},
             {"BallBonus::Hooks::preload", set(BB::preload)},
             {"BallEffects::Hooks::isRaining", set(BE::isRaining)},
             {"BallEffects::Hooks::stageParticleReplacement", set(BE::stageParticleReplacement)},
             {"BallEffects::Hooks::nextShotIsWinningShot", set(BE::nextShotIsWinningShot)},
             {"BallEffects::Hooks::equippedGoalEffect", set(BE::equippedGoalEffect)},
             {"BallEffects::Hooks::instantiateGoalEffect", set(BE::instantiateGoalEffect)},
             {"BallEffects::Hooks::playGoalEffect", set(BE::playGoalEffect)},
             {"BallEffects::Hooks::stopGoalEffect", set(BE::stopGoalEffect)},
             {"BallEffects::Hooks::clearBallInGoal", set(BE::clearBallInGoal)},
             {"UIChat::Hooks::isWomanCharacter", set(UIChat::Hooks::isWomanCharacter)},
             {"ChatManager::Hooks::sendChat", set(CM::sendChat)},
             {"CorvellClubChatManager::Hooks::chatEnabled", set(CorvellClubChatManager::hooks().chatEnabled)},
             {"CorvellClubChatManager::Hooks::refreshFooterBadge", set(CorvellClubChatManager::hooks().refreshFooterBadge)},
             {"CorvellClubChatManager::Hooks::stickerSent", set(CorvellClubChatManager::hooks().stickerSent)},
             {"ChatManager::Hooks::onBotChat", set(CM::onBotChat)},
             {"ChatManager::Hooks::isFriend", set(CM::isFriend)},
             {"UIChat::Hooks::headPosition", set(UIChat::Hooks::headPosition)},
             {"UIChatMenu::Hooks::tutorialStepDone", set(UIChatMenu::Hooks::tutorialStepDone)},
             {"UIChatMenu::Hooks::hideRematchBalloon", set(UIChatMenu::Hooks::hideRematchBalloon)},
             {"MatchOutcome::trailRarity", set(MatchOutcome::trailRarity)},
             {"UIMainPage::Hooks::setShowMoreExpensiveTier", set(UIMainPage::hooks().setShowMoreExpensiveTier)},
             {"UIMainPage::Hooks::prepareCareer", set(UIMainPage::hooks().prepareCareer)},
             {"UIMainPage::Hooks::enterCareerFromMain", set(UIMainPage::hooks().enterCareerFromMain)},
             {"UIMainPage::Hooks::setupTrickshots", set(UIMainPage::hooks().setupTrickshots)},
             {"UIMainPage::Hooks::setupLuckyShot", set(UIMainPage::hooks().setupLuckyShot)},
             {"UIMainPage::Hooks::showOptionsPopup", set(UIMainPage::hooks().showOptionsPopup)},
             {"UIMainPage::Hooks::showNewsfeedBoard", set(UIMainPage::hooks().showNewsfeedBoard)},
             {"UIMainPage::Hooks::newsCounts", set(UIMainPage::hooks().newsCounts)},
             {"UIMainPage::Hooks::checkNewsfeedUrgent", set(UIMainPage::hooks().checkNewsfeedUrgent)},
             {"ReroraNewsfeed::Hooks::mainPageActive", set(ReroraNewsfeed::hooks().mainPageActive)},
             {"ReroraNewsfeed::Hooks::pushInputBlocker", set(ReroraNewsfeed::hooks().pushInputBlocker)},
             {"ReroraNewsfeed::Hooks::popInputBlocker", set(ReroraNewsfeed::hooks().popInputBlocker)},
             {"ReroraNewsfeed::Hooks::musicVolume", set(ReroraNewsfeed::hooks().musicVolume)},
             {"ReroraNewsfeed::Hooks::setMusicVolume", set(ReroraNewsfeed::hooks().setMusicVolume)},
             {"ReroraNewsfeed::Hooks::disableConnectionTimeout", set(ReroraNewsfeed::hooks().disableConnectionTimeout)},
             {"ReroraNewsfeed::Hooks::enableConnectionTimeout", set(ReroraNewsfeed::hooks().enableConnectionTimeout)},
             {"ReroraNewsfeed::Hooks::updateNewsfeedButton", set(ReroraNewsfeed::hooks().updateNewsfeedButton)},
             {"ReroraNewsfeed::Hooks::currentLanguageId", set(ReroraNewsfeed::hooks().currentLanguageId)},
             {"UIMainPage::Hooks::reportPracticeBegin", set(UIMainPage::hooks().reportPracticeBegin)},
             {"UIMainPage::Hooks::hasSocialPermission", set(UIMainPage::hooks().hasSocialPermission)},
             {"UIMainPage::Hooks::requestSocialPermission", set(UIMainPage::hooks().requestSocialPermission)},
             {"UIMainPage::Hooks::setFriendsSection", set(UIMainPage::hooks().setFriendsSection)},
             {"UIMainPage::Hooks::setCustomizePrevPageMain", set(UIMainPage::hooks().setCustomizePrevPageMain)},
             {"UIMainPage::Hooks::preloadOpponentLooks", set(UIMainPage::hooks().preloadOpponentLooks)},
             {"UIMainPage::Hooks::releaseUnusedLooks", set(UIMainPage::hooks().releaseUnusedLooks)},
             {"UIMainPage::Hooks::isTimedBagInfoPanelVisible", set(UIMainPage::hooks().isTimedBagInfoPanelVisible)},
             {"UIMainPage::Hooks::isTimedBagButtonPressed", set(UIMainPage::hooks().isTimedBagButtonPressed)},
             {"UIMainPage::Hooks::bagToTap", set(UIMainPage::hooks().bagToTap)},
             {"UIMainPage::Hooks::showCareerUnlocked", set(UIMainPage::hooks().showCareerUnlocked)},
             {"UIMainPage::Hooks::piggyBankUnlockLevel", set(UIMainPage::hooks().piggyBankUnlockLevel)},
             {"UIMainPage::Hooks::showPiggyBankUnlock", set(UIMainPage::hooks().showPiggyBankUnlock)},
             {"UIMainPage::Hooks::clubsUnlockLevel", set(UIMainPage::hooks().clubsUnlockLevel)},
             {"UIMainPage::Hooks::showClubsUnlock", set(UIMainPage::hooks().showClubsUnlock)},
             {"FooterManager::Hooks::clubFeatureEnabled", set(FooterManager::hooks().clubFeatureEnabled)},
             {"FooterManager::Hooks::clubUnlockLevel", set(FooterManager::hooks().clubUnlockLevel)},
             {"FooterManager::Hooks::inClub", set(FooterManager::hooks().inClub)},
             {"FooterManager::Hooks::setupClubBadge", set(FooterManager::hooks().setupClubBadge)},
             {"FooterManager::Hooks::refreshClubLogo", set(FooterManager::hooks().refreshClubLogo)},
             {"FooterManager::Hooks::followClubNews", set(FooterManager::hooks().followClubNews)},
             {"FooterManager::Hooks::friendsOnline", set(FooterManager::hooks().friendsOnline)},
             {"FooterManager::Hooks::refreshEmotesBadge", set(FooterManager::hooks().refreshEmotesBadge)},
             {"FooterManager::Hooks::setupShopButton", set(FooterManager::hooks().setupShopButton)},
             {"FooterManager::Hooks::refreshPromoBadges", set(FooterManager::hooks().refreshPromoBadges)},
             {"FooterManager::Hooks::promoShopSection", set(FooterManager::hooks().promoShopSection)},
             {"FooterManager::Hooks::hideExclamationPoint", set(FooterManager::hooks().hideExclamationPoint)},
             {"FooterManager::Hooks::report", set(FooterManager::hooks().report)},
             {"Reward::Steps::Services::showStatsCompare", set(Reward::Steps::services().showStatsCompare)},
             {"Reward::Steps::Services::triggerLevelUpEvents", set(Reward::Steps::services().triggerLevelUpEvents)},
         }) {
      // The short names BB, BE and CM end with this block. The rows are unaffected, since an alias
      // is only a compile-time name and the checkers hold references to the hooks themselves.
      hooks.push_back(std::move(entry));
    }
  }
  {
    using OP = UIOptionsPopup;
    using UP = UIUserPanel;
    using FB = FooterBarBalloonRewards;
    using HB = UIHubPage;
    // The aliases shorten the C++ side only. The text still spells out the class:
    // OP::hooks().restorePurchases has the row "UIOptionsPopup::Hooks::restorePurchases". The row
    // for ReroraServerInappValidator goes the other way, with a long namespace in the checker and
    // none in the name. FooterBarBalloonRewards and UIUserPanel each have a hook called
    // videoLadderOpen, so it is the owner part that tells the two rows apart.
    for (auto entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"UIOptionsPopup::Hooks::removeAllFriendOnlineNotices", set(OP::hooks().removeAllFriendOnlineNotices)},
             {"UIOptionsPopup::Hooks::requestAccountDeletion", set(OP::hooks().requestAccountDeletion)},
             {"UIOptionsPopup::Hooks::restorePurchases", set(OP::hooks().restorePurchases)},
             {"ZeviveDoVari::Hooks::connectionTimeout", set(ZeviveDoVari::hooks().connectionTimeout)},
             {"ZeviveDoVari::Hooks::purchaseTracked", set(ZeviveDoVari::hooks().purchaseTracked)},
             {"ZeviveDoVari::Hooks::socialPurchaseLogged", set(ZeviveDoVari::hooks().socialPurchaseLogged)},
             {"ZeviveDoVari::Hooks::spinRequest", set(ZeviveDoVari::hooks().spinRequest)},
             {"ZeviveDoVari::Hooks::dealsStatusRequest", set(ZeviveDoVari::hooks().dealsStatusRequest)},
             {"ZeviveDoVari::Hooks::careerInfiniteMatches", set(ZeviveDoVari::hooks().careerInfiniteMatches)},
             {"ZeviveDoVari::Hooks::wheelShown", set(ZeviveDoVari::hooks().wheelShown)},
             {"ZeviveDoVari::Hooks::startWheel", set(ZeviveDoVari::hooks().startWheel)},
             {"ZeviveDoVari::Hooks::luckyShotPurchased", set(ZeviveDoVari::hooks().luckyShotPurchased)},
             {"ZeviveDoVari::Hooks::checkBoosts", set(ZeviveDoVari::hooks().checkBoosts)},
             {"ZeviveDoVari::Hooks::isBoost", set(ZeviveDoVari::hooks().isBoost)},
             {"ZeviveDoVari::Hooks::updateInterface", set(ZeviveDoVari::hooks().updateInterface)},
             {"ZeviveDoVari::Hooks::refreshFooter", set(ZeviveDoVari::hooks().refreshFooter)},
             {"ZeviveDoVari::Hooks::promoPurchaseEvent", set(ZeviveDoVari::hooks().promoPurchaseEvent)},
             {"ZeviveDoVari::Hooks::promoPurchaseComplete", set(ZeviveDoVari::hooks().promoPurchaseComplete)},
             {"ZeviveDoVari::Hooks::ruledPurchaseCompleted", set(ZeviveDoVari::hooks().ruledPurchaseCompleted)},
             {"ZeviveDoVari::Hooks::isCustomizationItem", set(ZeviveDoVari::hooks().isCustomizationItem)},
             {"ZeviveDoVari::Hooks::isItemArtReady", set(ZeviveDoVari::hooks().isItemArtReady)},
             {"ZeviveDoVari::Hooks::requestItemArt", set(ZeviveDoVari::hooks().requestItemArt)},
             {"ZeviveDoVari::Hooks::equipItem", set(ZeviveDoVari::hooks().equipItem)},
             {"ZeviveDoVari::Hooks::ballCardCollected", set(ZeviveDoVari::hooks().ballCardCollected)},
             {"ZeviveDoVari::Hooks::sendEquipment", set(ZeviveDoVari::hooks().sendEquipment)},
             {"ZeviveDoVari::Hooks::emoteReceived", set(ZeviveDoVari::hooks().emoteReceived)},
             {"ZeviveDoVari::Hooks::waitingInAppDeal", set(ZeviveDoVari::hooks().waitingInAppDeal)},
             {"ZeviveDoVari::Hooks::dealInAppResult", set(ZeviveDoVari::hooks().dealInAppResult)},
             {"ZeviveDoVari::Hooks::dealBoughtResult", set(ZeviveDoVari::hooks().dealBoughtResult)},
             {"ZeviveDoVari::Hooks::dealPurchaseStarted", set(ZeviveDoVari::hooks().dealPurchaseStarted)},
             {"ZeviveDoVari::Hooks::dealPurchaseFailed", set(ZeviveDoVari::hooks().dealPurchaseFailed)},
             {"ZeviveDoVari::Hooks::isPiggyBankProduct", set(ZeviveDoVari::hooks().isPiggyBankProduct)},
             {"ZeviveDoVari::Hooks::isSpecialEventActive", set(ZeviveDoVari::hooks().isSpecialEventActive)},
             {"ZeviveDoVari::Hooks::sessionClosedByForce", set(ZeviveDoVari::hooks().sessionClosedByForce)},
             {"UICurrencyBar::Hooks::plusBlocked", set(UICurrencyBar::hooks().plusBlocked)},
             {"UICurrencyBar::Hooks::sendingToShop", set(UICurrencyBar::hooks().sendingToShop)},
             {"UICurrencyBar::Hooks::hideNotification", set(UICurrencyBar::hooks().hideNotification)},
             {"UIShopScrollerPage::Hooks::hasSocialPermission", set(UIShopScrollerPage::hooks().hasSocialPermission)},
             {"UIShopScrollerPage::Hooks::requestSocialPermission", set(UIShopScrollerPage::hooks().requestSocialPermission)},
             {"UIShopScrollerPage::Hooks::openFriendsAtPreviousSection", set(UIShopScrollerPage::hooks().openFriendsAtPreviousSection)},
             {"UIShopScrollerPage::Hooks::showMainFooter", set(UIShopScrollerPage::hooks().showMainFooter)},
             {"UIShopScrollerPage::Hooks::hideMainFooter", set(UIShopScrollerPage::hooks().hideMainFooter)},
             {"UIShopScrollerPage::Hooks::openShopState", set(UIShopScrollerPage::hooks().openShopState)},
             {"UIShopScrollerPage::Hooks::closeShopState", set(UIShopScrollerPage::hooks().closeShopState)},
             {"UIShopScrollerPage::Hooks::backToCupRewardPage", set(UIShopScrollerPage::hooks().backToCupRewardPage)},
             {"UIShopScrollerPage::Hooks::shopEnter", set(UIShopScrollerPage::hooks().shopEnter)},
             {"UIShopScrollerPage::Hooks::shopExit", set(UIShopScrollerPage::hooks().shopExit)},
             {"UIShopScrollerPage::Hooks::enterShopEvent", set(UIShopScrollerPage::hooks().enterShopEvent)},
             {"UIShopScrollerPage::Hooks::leaveShopEvent", set(UIShopScrollerPage::hooks().leaveShopEvent)},
             {"UIShopScrollerPage::Hooks::mainPagePromoOff", set(UIShopScrollerPage::hooks().mainPagePromoOff)},
             {"UIShopScrollerPage::Hooks::keepMainPagePromoOnHide", set(UIShopScrollerPage::hooks().keepMainPagePromoOnHide)},
             {"UIShopScrollerPage::Hooks::pomPromoActive", set(UIShopScrollerPage::hooks().pomPromoActive)},
             {"UIShopScrollerPage::Hooks::activeCommonPromos", set(UIShopScrollerPage::hooks().activeCommonPromos)},
             {"UIShopScrollerPage::Hooks::showCurrencyDescription", set(UIShopScrollerPage::hooks().showCurrencyDescription)},
             {"UIShopScrollerPage::Hooks::removeDescriptionPanels", set(UIShopScrollerPage::hooks().removeDescriptionPanels)},
             {"UIShopScrollerPage::Hooks::prepareBagOpening", set(UIShopScrollerPage::hooks().prepareBagOpening)},
             {"UIShopScrollerPage::Hooks::dailyDealConfirmed", set(UIShopScrollerPage::hooks().dailyDealConfirmed)},
             {"UIShopOfferSection::Hooks::hasActiveOffers", set(UIShopOfferSection::hooks().hasActiveOffers)},
             {"UIShopOfferSection::Hooks::onShopEnter", set(UIShopOfferSection::hooks().onShopEnter)},
             {"UIShopPopup::Hooks::enterShop", set(UIShopPopup::hooks().enterShop)},
             {"UIShopPopup::Hooks::leaveShop", set(UIShopPopup::hooks().leaveShop)},
             {"UIShopPopup::Hooks::leaveMiniGame", set(UIShopPopup::hooks().leaveMiniGame)},
             {"UIShopPopup::Hooks::keepReconnectionOnShop", set(UIShopPopup::hooks().keepReconnectionOnShop)},
             {"UIShopPopup::Hooks::skillsPanelShown", set(UIShopPopup::hooks().skillsPanelShown)},
             {"UIShopPopup::Hooks::reopenSkillsPanel", set(UIShopPopup::hooks().reopenSkillsPanel)},
             {"UIShopPopup::Hooks::ballsPanelShown", set(UIShopPopup::hooks().ballsPanelShown)},
             {"UIShopPopup::Hooks::skillsUnlocked", set(UIShopPopup::hooks().skillsUnlocked)},
             {"UIShopPopup::Hooks::setupFreeCashButton", set(UIShopPopup::hooks().setupFreeCashButton)},
             {"ReroraServerInappValidator::Hooks::inAppPurchaseEventId",
              set(Vel_InApps::Validation::Implementations::ReroraServerInappValidator::hooks().inAppPurchaseEventId)},
             {"UIOptionsPopup::Hooks::showMakerPage", set(OP::hooks().showMakerPage)},
             {"UIOptionsPopup::Hooks::report", set(OP::hooks().report)},
             {"UIUserPanel::Hooks::giftsInboxCount", set(UP::hooks().giftsInboxCount)},
             {"UIUserPanel::Hooks::collectableAchievements", set(UP::hooks().collectableAchievements)},
             {"UIUserPanel::Hooks::videoLadderOpen", set(UP::hooks().videoLadderOpen)},
             {"UIUserPanel::Hooks::setupFriendOrGift", set(UP::hooks().setupFriendOrGift)},
             {"UIUserPanel::Hooks::report", set(UP::hooks().report)},
             {"FooterBarBalloonRewards::Hooks::newDealOrNewKitBalloonIsActive", set(FB::hooks().newDealOrNewKitBalloonIsActive)},
             {"FooterBarBalloonRewards::Hooks::numActivePromotions", set(FB::hooks().numActivePromotions)},
             {"UIPromoSmallBadgeStateManager::Hooks::totalActiveAndWithBubbleOffers",
              set(UIPromoSmallBadgeStateManager::hooks().totalActiveAndWithBubbleOffers)},
             {"UIPromoSmallBadgeStateManager::Hooks::isLobbyButtonPromo",
              set(UIPromoSmallBadgeStateManager::hooks().isLobbyButtonPromo)},
             {"UIPromoSmallBadgeStateManager::Hooks::openShopPromo", set(UIPromoSmallBadgeStateManager::hooks().openShopPromo)},
             {"DynamicPiggyBankFullPopup::Hooks::appeared", set(DynamicPiggyBankFullPopup::hooks().appeared)},
             {"FooterBarBalloonRewards::Hooks::dailyDealsNew", set(FB::hooks().dailyDealsNew)},
             {"FooterBarBalloonRewards::Hooks::videoLadderOpen", set(FB::hooks().videoLadderOpen)},
             {"UIHubPage::Hooks::newEmotes", set(HB::hooks().newEmotes)},
             {"UIHubPage::Hooks::selectCharacter", set(HB::hooks().selectCharacter)},
             {"UIHubPage::Hooks::hasSocialPermission", set(HB::hooks().hasSocialPermission)},
             {"UIHubPage::Hooks::requestSocialPermission", set(HB::hooks().requestSocialPermission)},
             {"UIHubPage::Hooks::report", set(HB::hooks().report)},
         }) {
      // Each block adds to the one vector, so the caller sees a single table with no trace of the
      // grouping. Moving a row from one block to another changes nothing in the checks, provided
      // the aliases or references it uses are in scope there.
      hooks.push_back(std::move(entry));
    }
  }
  {
    // The player record's, the core's and the presentation's reach upward.
    PlayerData::Hooks& pd = PlayerData::hooks();
    // pd, au and sg are references to the shared holders for the same reason as the references at
    // the top of the function: the checkers built from them are called after this block has ended.
    GameAudioManager::Hooks& au = GameAudioManager::hooks();
    // This is the same accessor that st was taken from at the top, so both references lead to one
    // holder. Its rows are divided between the first table (stageAssets, parseStagesConfigs and
    // others) and this one (isInCareerMode and the fading hooks). WeatherManager and
    // EventCustomVisualHandler are divided in the same way.
    StageGraphicManager::Hooks& sg = StageGraphicManager::hooks();
    // The PlayerData rows here carry a Hooks part, as they read members of its holder. The
    // PlayerData rows in the first table, such as "PlayerData::xpToNextLevel", do not, because
    // those are statics of the class. The two forms are different names to the list, so a hook
    // that moves from one form to the other needs a new row text as well as a new checker.
    for (auto entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"PlayerData::Hooks::initializeSkillsAndBalls", set(pd.initializeSkillsAndBalls)},
             {"PlayerData::Hooks::skill", set(pd.skill)},
             {"PlayerData::Hooks::skillByCardsId", set(pd.skillByCardsId)},
             {"PlayerData::Hooks::setSkill", set(pd.setSkill)},
             {"PlayerData::Hooks::setSkillCards", set(pd.setSkillCards)},
             {"PlayerData::Hooks::ball", set(pd.ball)},
             {"PlayerData::Hooks::ballByCardsId", set(pd.ballByCardsId)},
             {"PlayerData::Hooks::ownBall", set(pd.ownBall)},
             {"PlayerData::Hooks::ownBallByCardsId", set(pd.ownBallByCardsId)},
             {"PlayerData::Hooks::setBall", set(pd.setBall)},
             {"PlayerData::Hooks::setBallCards", set(pd.setBallCards)},
             {"PlayerData::Hooks::catalogueProductId", set(pd.catalogueProductId)},
             {"PlayerData::Hooks::isPackPurchase", set(pd.isPackPurchase)},
             {"PlayerData::Hooks::isConfiguredBag", set(pd.isConfiguredBag)},
             {"PlayerData::Hooks::isSeasonPassProduct", set(pd.isSeasonPassProduct)},
             {"PlayerData::Hooks::isEndlessInfiniteMatchesProduct", set(pd.isEndlessInfiniteMatchesProduct)},
             {"PlayerData::Hooks::trickshotTicketId", set(pd.trickshotTicketId)},
             {"PlayerData::Hooks::piggyBankId", set(pd.piggyBankId)},
             {"PlayerData::Hooks::interfaceManager", set(pd.interfaceManager)},
             {"PlayerData::Hooks::fetchPicture", set(pd.fetchPicture)},
             {"PlayerData::Hooks::forgetPicture", set(pd.forgetPicture)},
             {"PlayerData::Hooks::ownedCupsDownloadable", set(pd.ownedCupsDownloadable)},
             {"SStopwatch::Hooks::serverNow", set(SStopwatch::hooks().serverNow)},
             {"MinutesCounter::Hooks::localized", set(MinutesCounter::hooks().localized)},
             {"ShakeDispatcher::Hooks::matchCamera", set(ShakeDispatcher::hooks().matchCamera)},
             {"GameAudioManager::Hooks::quietGameplay", set(au.quietGameplay)},
             {"GameAudioManager::Hooks::penaltyKicksMatch", set(au.penaltyKicksMatch)},
             {"GameAudioManager::Hooks::activeTargetPositions", set(au.activeTargetPositions)},
             {"WeatherManager::Hooks::weatherAffectedMaterials", set(WeatherManager::hooks().weatherAffectedMaterials)},
             {"ParticleCameraRatioFitter::Hooks::margins", set(ParticleCameraRatioFitter::hooks().margins)},
             {"UIParticlesOrderInLayerController::Hooks::maxOrderInLayerAllowed",
              set(UIParticlesOrderInLayerController::hooks().maxOrderInLayerAllowed)},
             {"RevealEffectsElement::Hooks::stopRandomCardAnimation",
              set(RevealEffectsElement::hooks().stopRandomCardAnimation)},
             {"StageGraphicManager::Hooks::isInCareerMode", set(sg.isInCareerMode)},
             {"StageGraphicManager::Hooks::fadeToTransparent", set(sg.fadeToTransparent)},
             {"StageGraphicManager::Hooks::fadeInFromWhereItStands", set(sg.fadeInFromWhereItStands)},
             {"StageGraphicManager::Hooks::faderActive", set(sg.faderActive)},
             {"EventCustomVisualHandler::Hooks::isInSpecialEventMode",
              set(EventCustomVisualHandler::hooks().isInSpecialEventMode)},
         }) {
      // By this point the rows are in the shared vector and the local holder references can go out
      // of scope. What the checkers refer to are the hook members, and those live as long as their
      // holders.
      hooks.push_back(std::move(entry));
    }
  }
  {
    // One reference serves the whole table below. It has to stay a reference: the checkers run
    // long after fc is gone, and they may only point at members of the holder that hooks()
    // returns.
    UIFreeCashPopup::Hooks& fc = UIFreeCashPopup::hooks();
    // Two neighbours here are easy to confuse: loginWithFacebook and facebookLogin are separate
    // hooks of the same holder, each with its own row. Swapping their checkers would still
    // compile, and the check would then compare each hook's state with the other's entry.
    for (auto entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"UIFreeCashPopup::Hooks::loginWithFacebook", set(fc.loginWithFacebook)},
             {"UIFreeCashPopup::Hooks::spinAndWin", set(fc.spinAndWin)},
             {"UIFreeCashPopup::Hooks::hideRewardBalloon", set(fc.hideRewardBalloon)},
             {"UIFreeCashPopup::Hooks::shopLadderCellsUpdate", set(fc.shopLadderCellsUpdate)},
             {"UIFreeCashPopup::Hooks::popupShown", set(fc.popupShown)},
             {"UIFreeCashPopup::Hooks::progressiveAction", set(fc.progressiveAction)},
             {"UIFreeCashPopup::Hooks::progressiveSuggestionClosed", set(fc.progressiveSuggestionClosed)},
             {"UIFreeCashPopup::Hooks::freeCoinsClick", set(fc.freeCoinsClick)},
             {"UIFreeCashPopup::Hooks::facebookLogin", set(fc.facebookLogin)},
         }) {
      hooks.push_back(std::move(entry));
    }
  }
  {
    // The shop visit record's facts and the hub's deals subscription and event.
    ReroraAnalytics::EventsData::RecordFacts& rf = ReroraAnalytics::EventsData::facts();
    // Two holders share this table. The first row belongs to ReroraAnalyticsEvents, the rest to
    // the facts read through rf. Those rows are named "RecordFacts::..." with neither the
    // ReroraAnalytics::EventsData namespace nor a Hooks part, since the struct that holds the
    // hooks is itself called RecordFacts.
    for (auto entry : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"ReroraAnalyticsEvents::Hooks::subscribeDeals", set(ReroraAnalyticsEvents::hooks().subscribeDeals)},
             {"RecordFacts::specialOffers", set(rf.specialOffers)},
             {"RecordFacts::dealsEndingIn5Secs", set(rf.dealsEndingIn5Secs)},
             {"RecordFacts::currentOfferById", set(rf.currentOfferById)},
             {"RecordFacts::ballIdForProduct", set(rf.ballIdForProduct)},
             {"RecordFacts::ballOwned", set(rf.ballOwned)},
             {"RecordFacts::equippedBall", set(rf.equippedBall)},
             {"RecordFacts::ownsProduct", set(rf.ownsProduct)},
             {"RecordFacts::customizationEquipped", set(rf.customizationEquipped)},
             {"RecordFacts::bagDescriptionId", set(rf.bagDescriptionId)},
             {"RecordFacts::bagQuantity", set(rf.bagQuantity)},
             {"RecordFacts::skillIdForCard", set(rf.skillIdForCard)},
             {"RecordFacts::activeOffersWithBubble", set(rf.activeOffersWithBubble)},
             {"RecordFacts::shopPageActive", set(rf.shopPageActive)},
             {"RecordFacts::rewardBalloonVisible", set(rf.rewardBalloonVisible)},
             {"RecordFacts::newDealBubbleVisible", set(rf.newDealBubbleVisible)},
             {"RecordFacts::exclamationPointVisible", set(rf.exclamationPointVisible)},
             {"RecordFacts::redNotificationVisible", set(rf.redNotificationVisible)},
         }) {
      hooks.push_back(std::move(entry));
    }
  }
  // The session hooks are not written out by name but taken from the enumeration, one for each
  // value from 0 up to but not including Count. An area added before Count gets its row without
  // any change here. This relies on the values running from 0 without gaps and on Count standing
  // last, as a gap would be cast to an area that does not exist.
  for (int32_t a = 0; a < static_cast<int32_t>(net::SessionArea::Count); ++a) {
    // The loop counts in int32_t because an enumeration class has no ++ of its own. The cast back
    // gives the value that both the name and the hook are looked up by, so a row cannot pair one
    // area's name with another area's hook.
    const auto area = static_cast<net::SessionArea>(a);
    // The area's name goes in parentheses, so an area whose SessionAreaName is X has the row
    // "ServerConnectionServices::OnSession(X)". The list must use exactly this form, or an unbound
    // session hook would be reported twice: here as neither bound nor listed, and in the closing
    // loop as a listed name that is no hook. OnSession is asked for the hook itself, which set
    // then refers to.
    hooks.emplace_back(std::string("ServerConnectionServices::OnSession(") + S::SessionAreaName(area) + ")",
                       set(S::OnSession(area)));
  }
  // What the match asks of the features above it.
  hooks.push_back({"ChatManager::Hooks::opponentIsBot", set(ChatManager::Hooks::opponentIsBot)});
  // ballRarity stands beside trailRarity of the chat and ball table: both are statics of
  // MatchOutcome, so neither name has a Hooks part.
  hooks.push_back({"MatchOutcome::ballRarity", set(MatchOutcome::ballRarity)});
  // The vector leaves the function with all its checkers still pointing at live hooks. Nothing has
  // been asked yet: building the table reads no hook's state, so a caller may bind or clear hooks
  // afterwards and the checkers will answer for the new state.
  return hooks;
}

// Adds nothing to EngineFixture but a suite name, under which the tests below are reported.
// GoogleTest builds a new fixture object for each test, but that alone does not reset statics such
// as the holder in UnboundProbe. A test that depends on a static's state therefore sets that state
// itself.
class CompositionRootTest : public EngineFixture {};

// A hook is either bound or listed as waiting; only a stand-in bound until its
// area lands is both, and its entry says so.
TEST_F(CompositionRootTest, EveryHookIsBoundOrListedAndTheListNamesOnlyRealHooks) {
  // Binding comes first because the list reflects the hooks as they are when it is made. With the
  // two lines swapped, hooks that Bind sets would be on the list and yet be found set by the
  // checkers, and the either-or check below would fail for them.
  CompositionRoot::Bind();
  // The list is a value taken at this moment, and the checks below compare it with the hooks'
  // state read live. Nothing between here and the end of the test may bind or clear a hook, or the
  // two sides would describe different moments.
  const UnwiredList waiting = CompositionRoot::Waiting();
  // Seams are left unbound on purpose and never listed.
  std::set<std::string> seams;
  // The registry is walked to find the seams: a site whose unboundDefault is not null has
  // something to fall back on when nobody binds it. Collecting the names from the registry means
  // that a hook which gains or loses such a default changes sides here by itself, with no second
  // table to maintain.
  for (const Quillon::Core::HookSite* site : Quillon::Core::HookSites()) {
    // The name is put together as owner, "::" and hook name, the same form the rows of EveryHook
    // use. For the probe, the owner "UnboundProbe::Hooks" and the name "probe" give
    // "UnboundProbe::Hooks::probe". Starting from a std::string makes the + join text. Should the
    // form differ from the rows, a seam would not be recognised below and would be held to the
    // ordinary rule.
    if (site->unboundDefault != nullptr) seams.insert(std::string(site->owner) + "::" + site->name);
  }
  // Gathers the names of the table while the first loop runs, for the check in the other direction
  // at the end. The first loop asks whether each known hook has the right entry, the last one
  // whether each entry belongs to a known hook.
  std::set<std::string> known;
  // The table is built here, after Bind, and each isSet is called within the loop, so it reports
  // the bound state. The range-for keeps the returned vector alive for the whole loop, which the
  // references name and isSet depend on.
  for (const auto& [name, isSet] : EveryHook()) {
    // Adds the hook's name to any failure reported in this round. The checks inside are EXPECTs,
    // which record a failure and go on, so one run shows every hook that breaks the rule; without
    // the trace those messages would all read alike.
    SCOPED_TRACE(name);
    // This comes before the seam test, so a seam that has a row also counts as a known name. If it
    // stood after the continue, a seam that turned up on the list by mistake would fail again in
    // the last loop with the misleading message that it is no hook of the tree.
    known.insert(name);
    const bool listed = waiting.Contains(Kind::Hook, name);
    // Seams are sorted out before the ordinary rule is applied. For a seam both "unbound" and "not
    // listed" are right at the same time, and that is just the pair of answers the ordinary rule
    // rejects.
    if (seams.count(name) != 0) {
      // Only the listing is checked for a seam. Whether it is bound is left open, since a test may
      // have put something of its own there and the fallback covers the case where nothing is
      // bound.
      EXPECT_FALSE(listed);
      // Skips the either-or check: an unbound, unlisted seam would give false and false there and
      // fail.
      continue;
    }
    bool interim = false;
    // Contains only says whether an entry exists, but here the text of the entry matters, so the
    // entries are searched by hand. Kind and name must both match. The loop does not stop at the
    // first hit, which means the last matching entry decides should there be more than one.
    for (const UnwiredList::Entry& e : waiting.entries()) {
      // The words "stands in" are the only sign that a hook is bound for the time being, and they
      // may occur anywhere in the entry's text. Whoever writes such an entry must use this
      // wording: with another phrase the hook would count as both bound and listed, and the strict
      // check would fail.
      if (e.kind == Kind::Hook && e.name == name) interim = e.waitsFor.find("stands in") != std::string::npos;
    }
    // A hook with an interim entry is known to be listed already, so only its binding is left to
    // check. The strict rule cannot be used for it, as bound and listed would give true and true.
    if (interim) {
      // An entry that says something stands in is a promise that the hook is usable now. If the
      // interim binding is removed while the text stays, this fails and the entry has to be
      // reworded as a plain wait.
      EXPECT_TRUE(isSet());
    } else {
      // Exactly one of the two must hold. Bound and unlisted gives true and false and passes;
      // unbound and listed gives false and true and passes. Unbound and unlisted (false, false)
      // means a hook that silently does nothing, and bound and listed (true, true) means an entry
      // that is out of date; both fail.
      EXPECT_NE(isSet(), listed);
    }
  }
  // The other direction: every hook entry must have been met in the table. This catches an entry
  // that kept an old name after a rename, and also a waiting hook that has no row yet, so adding
  // an unbound hook to the client means adding its row to EveryHook too.
  for (const std::string& name : waiting.NamesOf(Kind::Hook)) {
    // A set holds a name once at most, so count is 0 or 1. The name is written into the message
    // because the trace of the first loop has ended, and without it the failure would not say
    // which entry is meant.
    EXPECT_TRUE(known.count(name) == 1) << name << " is listed but is no hook of the tree";
  }
}

// The list reads each hook's own state: unbound, it is listed with the area
// that binds it; once something binds it, it is gone.
TEST_F(CompositionRootTest, AnUnboundHookIsListedWithTheAreaThatBindsIt) {
  // Starts from a known state, whatever ran before. This also touches the holder, so its static
  // exists before the list is made.
  UnboundProbe::hooks().probe = nullptr;
  const UnwiredList waiting = CompositionRoot::Waiting();
  // The entry itself is wanted and not just the answer of Contains, because its text is examined
  // next. The search runs over the entries of waiting, a local that lives to the end of the test,
  // so the iterator stays good for the lines below.
  const auto probe = std::find_if(waiting.entries().begin(), waiting.entries().end(), [](const UnwiredList::Entry& e) {
    // Both parts are compared because entries of all kinds share one list. The literal is the
    // owner text of FK_HOOKS_OF, then "::", then the hook's name, which makes this the place where
    // that naming form is pinned down for hooks.
    return e.kind == Kind::Hook && e.name == "UnboundProbe::Hooks::probe";
  });
  // An ASSERT and not an EXPECT: the next line looks through the iterator, and that is not allowed
  // for end(). On failure the test function returns here. The probe has not been bound yet at this
  // point, so leaving early does no harm to other tests.
  ASSERT_NE(probe, waiting.entries().end());
  // rfind with start position 0 can only match at the very beginning, so it returns 0 when the
  // text starts with the area and npos otherwise. Only the start is pinned, since what may follow
  // the area is left to the list. The full text is printed on failure, as the comparison itself
  // would only show two numbers.
  EXPECT_EQ(probe->waitsFor.rfind(std::string(Quillon::Core::Area::kLobby), 0), 0u) << probe->waitsFor;
  // Bound by the career bindings.
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "UITiersPage::Hooks::footer"));
  // Checks that bound hooks are absent. Without such cases a list that simply showed every hook as
  // waiting would pass the lookup of the probe above.
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "UITiersPage::Hooks::showCurrencyBar"));

  // Any callable of the right signature will do, as the list only cares whether the hook is set.
  // The hook is never called, so the empty body has no effect.
  UnboundProbe::hooks().probe = [](bool) {};
  // A new list is asked for, because waiting was taken while the probe was unbound and still holds
  // its entry. Checking waiting again would show the old state and say nothing about the binding
  // just made.
  EXPECT_FALSE(CompositionRoot::Waiting().Contains(Kind::Hook, "UnboundProbe::Hooks::probe"));
  // Clearing serves two ends. It sets up the next check, that the entry returns, and it leaves the
  // static as the general check needs it. The two lines that follow the binding use EXPECT, so
  // even a failure there does not skip this reset.
  UnboundProbe::hooks().probe = nullptr;
  // The entry must return once the hook is cleared. This shows that the list follows the hook's
  // present state; a root that merely remembered that the hook had been bound once would pass the
  // check before and fail this one.
  EXPECT_TRUE(CompositionRoot::Waiting().Contains(Kind::Hook, "UnboundProbe::Hooks::probe"));
}

// The client has no stand-in of its own left: this one shows how they are listed.
FK_STAND_IN("CompositionRootTestStandIn", Quillon::Core::Area::kFriends, "a probe of the listing");

// A stand-in is listed from the mark beside its own definition, with its area.
TEST_F(CompositionRootTest, TheStandInsAreListedFromTheMarksWhereTheyAreDefined) {
  // The marks come as pointers, gathered in a collection that is kept here in a local. Calling
  // StandInMarks separately for begin and end could give iterators of two different collections;
  // one local avoids the question and also serves the loop below.
  const auto marks = Quillon::Core::StandInMarks();
  // The probe is looked up by name and not by position, since the order in which marks from
  // different source files register is not something a test can count on.
  const auto probe = std::find_if(marks.begin(), marks.end(), [](const Quillon::Core::StandInMark* m) {
    // Wrapping the name in std::string makes == compare the letters. Between two plain C strings
    // it would compare addresses, which may differ even when the text is the same.
    return std::string(m->name) == "CompositionRootTestStandIn";
  });
  // Stops here if the mark is not there, because the next line dereferences the iterator twice:
  // once for the pointer in the collection and once for the mark itself.
  ASSERT_NE(probe, marks.end());
  // The mark must carry the file it was written in. A search inside the path is used instead of
  // equality because the path may begin with a build directory. It still has to contain the folder
  // app/, so moving or renaming this file means changing the literal.
  EXPECT_NE(std::string((*probe)->file).find("app/CompositionRoot_test.cpp"), std::string::npos);
  const UnwiredList waiting = CompositionRoot::Waiting();
  for (const Quillon::Core::StandInMark* mark : marks) {
    SCOPED_TRACE(mark->name);
    // Looks for the mark's own entry in the list. Capturing the pointer by value is enough, as the
    // search is over before the loop moves on to the next mark.
    const auto entry = std::find_if(waiting.entries().begin(), waiting.entries().end(), [mark](const UnwiredList::Entry& e) {
      return e.kind == Kind::StandIn && e.name == mark->name;
    });
    // Ends the whole test at the first mark without an entry, since the next line needs a real
    // one. The trace set above tells which mark it was; the marks after it are not looked at in
    // that run.
    ASSERT_NE(entry, waiting.entries().end());
    // The same beginning-of-text test as for the hook probe: 0 means that the entry opens with the
    // mark's area. For the probe that is the kFriends area given to FK_STAND_IN above. The area in
    // the entry thus has one source, the mark, and cannot drift from it unnoticed.
    EXPECT_EQ(entry->waitsFor.rfind(mark->area, 0), 0u) << entry->waitsFor;
  }
}

// A service call left at its default is listed from the mark in its interface,
// as the interface's call, with the area it waits for; the shipped client's
// interfaces carry no mark but for what waits on a native SDK.
TEST_F(CompositionRootTest, TheServiceCallsLeftAtTheirDefaultsAreListedFromTheirMarks) {
  // The client is bound first so that the list describes it in its working state. The service
  // entries are then compared with the marks and with the controller's table.
  CompositionRoot::Bind();
  const UnwiredList waiting = CompositionRoot::Waiting();
  // Finds the entry of the probe interface defined at the top of the file. It is picked by kind
  // and full name, as the entries of all kinds share one list.
  const auto probe = std::find_if(waiting.entries().begin(), waiting.entries().end(), [](const UnwiredList::Entry& e) {
    // A service is named like a hook: the interface, "::", then the call. The two parts come from
    // the first two arguments of FK_SERVICE_WAITING, so the probe also fixes how the names for all
    // other marks are put together below.
    return e.kind == Kind::Service && e.name == "ProbeServices::ShowsNativeSheet";
  });
  // The text of the entry is read next, so a missing entry must end the test here.
  ASSERT_NE(probe, waiting.entries().end());
  EXPECT_EQ(probe->waitsFor, std::string(Quillon::Core::Area::kPlatform) + ": a probe of the listing");
  // Counts the marks by hand during the loop below, so that the total can be compared with the
  // number of service entries at the end.
  size_t marks = 0;
  // Each mark must have its entry, wherever it was registered. The checks inside are EXPECTs, so a
  // mark that fails does not hide the ones after it, and the count stays right as well.
  for (const Quillon::Core::ServiceWaitMark* mark : Quillon::Core::ServiceWaitMarks()) {
    SCOPED_TRACE(mark->call);
    ++marks;
    // Builds the listed name from the mark in the form the probe has just confirmed. For the probe
    // itself, owner "ProbeServices" and call "ShowsNativeSheet" give
    // "ProbeServices::ShowsNativeSheet".
    EXPECT_TRUE(waiting.Contains(Kind::Service, std::string(mark->owner) + "::" + mark->call));
    // Marks written in test sources are exempt from the wording rule, and the file name decides:
    // any path that contains "_test.cpp" counts as a test. The probe needs this, as its reason "a
    // probe of the listing" does not contain the word asked for below.
    if (std::string(mark->file).find("_test.cpp") == std::string::npos) {
      // Outside the tests a call may be left at its default only if the reason contains the word
      // "native". The match is case-sensitive, so a reason that starts with a capital "Native" and
      // has no other match would fail. A call that waits for something else must get an
      // implementation and not a mark.
      EXPECT_NE(std::string(mark->missing).find("native"), std::string::npos) << mark->missing;
    }
  }
  // One entry per mark, besides the controller's own table.
  size_t controller = 0;
  // The controller's calls are listed as services too, but they come from the root's table and
  // have no marks. They are told apart by the beginning of their name, again with rfind at
  // position 0.
  for (const std::string& name : waiting.NamesOf(Kind::Service)) {
    if (name.rfind("GameManagerServices::", 0) == 0) ++controller;
  }
  // The service entries must add up: with 3 marks and 5 listed controller calls there have to be
  // exactly 8. A higher number means an entry with no source, or one listed twice. An interface
  // whose owner name is GameManagerServices must not carry marks of its own, as such a call would
  // be counted on both sides and upset the sum.
  EXPECT_EQ(waiting.NamesOf(Kind::Service).size(), marks + controller);
}

// Checks that Bind puts the client's own service objects in place of whatever the two controllers
// had before. It looks at the real type behind each interface, as a call through the interface
// would not show which implementation answered.
TEST_F(CompositionRootTest, TheMatchControllerAndTheGameControllerGetTheClientsServices) {
  CompositionRoot::Bind();
  // Services() gives a reference to the interface, and its address is cast. A dynamic_cast of a
  // pointer yields null when the object is of another type, which EXPECT_NE can report; a cast of
  // the reference would throw instead. Classes derived from GameMatchServices are accepted too.
  EXPECT_NE(dynamic_cast<freekick::app::GameMatchServices*>(&Rerora::GameplayManager::Services()), nullptr);
  // The same check for the game's controller. It stands on its own and runs even if the one before
  // it failed, so one run shows which of the two was left without its services.
  EXPECT_NE(dynamic_cast<freekick::app::GameControllerServices*>(&GameManager::Services()), nullptr);
}

// The number of virtual calls GameManagerServices declares, read from the
// Itanium C++ ABI that GCC and Clang use on this platform: a pointer to a
// virtual member holds 1 + its byte offset in the virtual table, and a class
// that adds one virtual puts it in the first slot after its base's. The
// virtual destructor takes two slots. Absent on another ABI.
std::optional<size_t> ControllerServiceCallCount() {
  // A local class that exists only to be measured. No object of it is ever made, so it does not
  // matter whether the base leaves calls without a body. It must derive from GameManagerServices
  // alone, since a second base would change the layout that the arithmetic relies on.
  struct OneMore : GameManagerServices {
    // The name must not match any call of GameManagerServices. A virtual of the same name and
    // signature would override that call and take over its slot instead of opening a new one, and
    // the count would come out too low.
    virtual void AfterTheLast() {}
  };
  // Taking the address of a virtual member does not give a function's address. It gives a
  // description of where to find the function in the virtual table, and that position is what is
  // wanted here.
  void (OneMore::*member)() = &OneMore::AfterTheLast;
  // Lays out the two words that the ABI uses for such a pointer: the function or table position,
  // then the adjustment of the this pointer. Both are as wide as a pointer, so on a 64-bit machine
  // the whole is 16 bytes. The braces set it to zero before the copy.
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw{};
  // The first guard against another ABI. Where a pointer to member is a single word, for instance,
  // the sizes are 8 and 16 on a 64-bit machine, and the copy below would read past the end of
  // member. Returning nothing makes the caller skip its check and not compare with a meaningless
  // number.
  if (sizeof(member) != sizeof(raw)) return std::nullopt;
  // Copying the bytes is the permitted way to look inside the pointer. Reading it through a cast
  // to the struct would break the language's aliasing rules, and the optimiser could then return
  // anything.
  std::memcpy(&raw, &member, sizeof(raw));
  // The second guard. With the layout described above, an odd first word marks a virtual member,
  // as table offsets are multiples of the pointer size and have 1 added. An even word means that
  // the offset cannot be read this way: the ARM variant of the ABI, for one, keeps the mark in the
  // adjustment word and leaves the offset here even.
  if ((raw.pointer & 1u) == 0) return std::nullopt;
  // Undoes the two steps of the encoding: take off the 1, then turn bytes into slots. With 8-byte
  // pointers and a first word of 337, the offset is 336 bytes and the slot is 42, counted from 0.
  const size_t slot = (raw.pointer - 1) / sizeof(void*);
  // Slots are numbered from 0, so the number of the added slot equals the number of slots before
  // it. Two of those belong to the destructor. In the example slot 42 means 42 slots before it,
  // hence 40 calls. Calls that GameManagerServices inherits would be counted as well, and without
  // a virtual destructor the result would be 2 too small.
  return slot - 2;
}

// Each service call of the game controller is answered by the client or
// listed with what it waits for, never both; a call added to the services and
// missing from the root's table fails the count.
TEST_F(CompositionRootTest, EveryControllerServiceCallIsAnsweredOrListed) {
  // The root's own table of the controller's calls: for each one the name, whether the client
  // answers it, and what it waits for if not. It is written by hand, which is why its length is
  // compared with a number taken from the compiled class.
  const std::vector<CompositionRoot::ServiceCall>& calls = CompositionRoot::ControllerCalls();
  // An optional, because the count can only be had on some ABIs. It must be tested before it is
  // dereferenced below.
  const std::optional<size_t> declared = ControllerServiceCallCount();
  // Skipping ends the test here, so where the count cannot be read the checks further down do not
  // run either. The result is reported as skipped and not as passed, which keeps the gap visible.
  if (!declared) GTEST_SKIP() << "this ABI does not show the virtual table's size";
  // Compares the table with the class. If GameManagerServices declares 40 calls and the table
  // names 39, a call was added without a row. The check does not stop the test, so the rows that
  // exist are still examined and the message says where to look.
  EXPECT_EQ(calls.size(), *declared) << "the root's table of GameManagerServices calls is out of date";

  // Made after the table was fetched and compared with it row by row below. The table and the list
  // have to tell the same story about each call.
  const UnwiredList waiting = CompositionRoot::Waiting();
  // Collects the names for two uses: to notice a name given twice in the loop, and to look up the
  // listed names afterwards.
  std::set<std::string> names;
  // Counts the rows that claim an answer, for the sanity check after the loop.
  size_t answered = 0;
  for (const CompositionRoot::ServiceCall& call : calls) {
    SCOPED_TRACE(call.name);
    // insert reports in second whether the name was new. Together with the count above this makes
    // the table complete: a repeated row could otherwise fill the place of a missing one, with 40
    // rows for 40 calls but only 39 different names.
    EXPECT_TRUE(names.insert(call.name).second) << "named twice";
    // Within a row, an answer and a waiting text exclude each other. Answered with an empty text
    // gives true and false and passes, as does unanswered with a text. An unanswered call with no
    // text fails, because nobody could tell what it waits for; an answered one that still has a
    // text fails as out of date.
    EXPECT_NE(call.answered, !call.waitsFor.empty());
    // The same either-or rule between the table and the list. The list names the call with the
    // "GameManagerServices::" prefix, while the row has the bare name, so the prefix is added
    // here. An answered call must not be listed, and an unanswered one must be.
    EXPECT_NE(call.answered, waiting.Contains(Kind::Service, std::string("GameManagerServices::") + call.name));
    answered += call.answered ? 1 : 0;
  }
  // Rules out the case where every row says it waits. Each row would then pass the checks above,
  // although the client would answer nothing at all.
  EXPECT_GT(answered, 0u);
  // The opposite direction: a listed controller call must have its row. It catches an entry that
  // reaches the list by another way than the table, for instance through a mark.
  for (const std::string& name : waiting.NamesOf(Kind::Service)) {
    // The other interfaces' service entries are not the table's concern; those are checked against
    // their marks in the test before.
    if (name.rfind("GameManagerServices::", 0) != 0) continue;
    // Cuts off the prefix, 21 characters long, to get back to the bare name that the rows use.
    // Taking the length from the same text as the test above keeps the two from drifting apart.
    EXPECT_EQ(names.count(name.substr(std::string("GameManagerServices::").size())), 1u) << name;
  }
}

// The listed pages are exactly the interface scene's pages and popups that
// carry nothing but their page (or popup) and title: the empty templates.
TEST_F(CompositionRootTest, TheListedPagesAreTheInterfaceScenesEmptyTemplates) {
  // The scene is loaded so that the expected answer comes from the real page objects and not from
  // a second handwritten table. If loading fails there is nothing to compare with, so the test
  // ends here.
  ASSERT_TRUE(engine::SceneManager::LoadScene("interface"));
  // Asked for only after the scene is loaded, since the manager wanted is the one that holds that
  // scene's pages.
  UIManager* pages = UIManager::Instance();
  // Both this and the next check stop the test, because the lines that follow go through the
  // manager and then through its root without looking again.
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(pages->pagesRoot);
  // Filled with the names of the children that turn out to have no feature. It is a set, so the
  // order of the pages in the scene plays no part in the comparison.
  std::set<std::string> empty;
  // All children's names, empty or not. They are needed later to tell "has a feature" from "does
  // not exist".
  std::set<std::string> all;
  // The pages are the direct children of this root. Only that level is walked; what lies deeper is
  // part of a page and not a page of its own.
  engine::Transform* root = pages->pagesRoot->transform();
  for (int32_t i = 0; i < root->childCount(); ++i) {
    // Each child stands for one page or popup, and the name of its object is the name under which
    // the root lists it. Renaming an object in the scene therefore also means renaming it in the
    // root's table of empty pages.
    engine::GameObject* go = root->GetChild(i)->gameObject();
    all.insert(go->name());
    // Assumes an empty template until some component shows otherwise. An object with nothing but
    // its transform would also count as empty.
    bool feature = false;
    // Looks at the components of the page object itself. Texts and other parts on its child
    // objects are not examined, so a title kept in a child does not turn a template into a
    // feature.
    for (const auto& component : go->components()) {
      const engine::Component* c = component.get();
      // Two kinds of test on purpose. Any transform passes, including derived ones, so
      // dynamic_cast is right for it. The page and popup must be exactly UIPage or UIPopup, so
      // typeid is used: a class derived from UIPage is a feature in its own right, and a
      // dynamic_cast would wrongly take it for the bare shell.
      const bool shell = dynamic_cast<const engine::Transform*>(c) != nullptr ||
                         typeid(*c) == typeid(UIPage) || typeid(*c) == typeid(UIPopup);
      // One component that is not shell is enough, and later ones cannot undo it. A page with a
      // transform, a plain UIPage and one further component therefore counts as having a feature.
      feature = feature || !shell;
    }
    if (!feature) empty.insert(go->name());
  }
  // The root's own claim, turned into a set of names so that it can be compared directly with what
  // the scene shows.
  std::set<std::string> listed;
  for (const auto& page : CompositionRoot::EmptyPages()) listed.insert(page.name);
  // Equality works both ways. A page that gained its feature but is still in the root's table
  // fails, and so does a new empty template that the table does not name. The two sets are printed
  // on failure, which shows the odd name.
  EXPECT_EQ(listed, empty);
  // The pages that have a feature component are not waiting as pages.
  for (const char* name : {"MainPage", "RewardPage", "MatchMakingPage", "Career3DPage", "ShopScrollerPage"}) {
    // Makes sure that the name exists in the scene. Without it, the next line would also hold for
    // a page that was renamed or removed, and the check would say nothing.
    EXPECT_EQ(all.count(name), 1u) << name;
    // A few pages known to have features, named outright. They guard the classification above: if
    // the loop wrongly took every page for empty, and the root's table did the same, the
    // comparison of the sets alone would still hold.
    EXPECT_EQ(empty.count(name), 0u) << name;
  }
  // EmptyPages is the root's table, and Waiting is what it finally reports. The loop after this
  // checks that each name gets from the one into the other under the kind Page.
  const UnwiredList waiting = CompositionRoot::Waiting();
  for (const std::string& name : listed) EXPECT_TRUE(waiting.Contains(Kind::Page, name)) << name;
}

// The steps listed are the configuration's own steps without a reader, each
// once; a step that has its reader is not listed.
TEST_F(CompositionRootTest, TheConfigurationStepsListedAreThoseWithoutAReader) {
  // The list should take these entries from the configuration's own steps, so the expected names
  // below are read from ConfigurationManager and not written out here.
  const UnwiredList waiting = CompositionRoot::Waiting();
  // A vector and not a set, so the comparison covers order and repeats as well. The list has to
  // name the steps in the order in which UnwiredParseSteps gives them, and a step listed twice
  // makes the lengths differ.
  std::vector<std::string> unwired;
  // Only the step's name is taken, as that is what NamesOf returns.
  for (const auto& step : ConfigurationManager::UnwiredParseSteps()) unwired.push_back(step.step);
  // Passes with two empty vectors as well, which is the right result once every step has its
  // reader. An entry of this kind from any other source would make the list longer than the
  // expected one and fail.
  EXPECT_EQ(waiting.NamesOf(Kind::Step), unwired);
  // Named examples of steps that have a reader. The comparison above only shows that two sources
  // agree; these lines fail if a reader is lost and both sides go on agreeing that the step waits.
  for (const char* read : {"ParseGeneralList", "ParseProductsList", "ParseCareer", "ParseShopSections",
                           "ZeviveDoVari::OnConfigDataParsed", "ParseSpecialEvents", "ParseSocialList", "ParsePom"}) {
    EXPECT_FALSE(waiting.Contains(Kind::Step, read)) << read;
  }
  // A step whose name includes its class, like ZeviveDoVari::OnConfigDataParsed above. The names
  // are matched whole, so the class part has to be given.
  EXPECT_FALSE(waiting.Contains(Kind::Step, "ReroraVideoAds::ParseConfigurationData"));

  // The sheets' stand-in receivers are listed once each, by class name.
  const std::vector<std::string> standIns = waiting.NamesOf(Kind::StandIn);
  // A set drops repeats, so the sizes are equal only if no name occurs twice. With 4 entries of
  // which 2 share a name the set has 3, and 3 against 4 fails. An empty list passes too.
  EXPECT_EQ(std::set<std::string>(standIns.begin(), standIns.end()).size(), standIns.size());
  // The purchases' pay-out calls are all bound: no longer a stand-in.
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "ZeviveDoVari"));
  // The kits' manager keeps, orders and banners the kits: no longer a stand-in.
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "OfficialKitsManager"));
  // The career keeps its sheets and is whole: no longer a stand-in.
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "CareerManager"));
}

// Checks the printed form against the list it was made from, using only the count and the number
// of lines. The wording of the headings and entries stays free to change without touching this
// test.
TEST_F(CompositionRootTest, TheFormattedListCountsWhatItShows) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  // Text and expected numbers come from the same list object, so nothing bound in between can make
  // them differ.
  const std::string text = waiting.Format();
  // The text must open with the number of entries and this exact sentence, including the line
  // break: with 3 entries, "3 wait for their subsystem" and a new line. Because rfind starts at 0,
  // a match further down does not count.
  EXPECT_EQ(text.rfind(std::to_string(waiting.size()) + " wait for their subsystem\n", 0), 0u);
  size_t lines = 0;
  // Counts line breaks and not lines as such, so the last line must also end with one. If the text
  // stopped without it, the total would be 1 short.
  for (char ch : text) lines += ch == '\n' ? 1 : 0;
  // Collects the kinds that really occur. A kind without entries gets no heading, so it must not
  // be counted either.
  std::set<UnwiredList::Kind> kinds;
  for (const auto& entry : waiting.entries()) kinds.insert(entry.kind);
  // The count line, and per kind listed a blank line, a heading and its entries.
  EXPECT_EQ(lines, 1 + waiting.size() + 2 * kinds.size());
}

}  // namespace
