/*
 * Fills the function hooks and service objects through which the game's parts reach one another:
 * the server connection, login, configuration, game controller, match and interface. Hooks that
 * need a singleton look it up when they are called, because the binding happens before the first
 * scene has loaded, and fall back to a default or do nothing when it is absent. Bind and Waiting
 * both run the whole wiring; Bind throws the resulting list away, while Waiting extends it into a
 * report of what has no binding yet. Start has to bind first, then apply the launch options, and
 * load the first scene last.
 */
#include "app/CompositionRoot.h"
#include "core/Hook.h"
#include "core/ServiceWait.h"
#include "core/StandIn.h"
#include "app/BallsPanelBindings.h"
#include "app/EmotesBindings.h"
#include "app/CustomizePageBindings.h"
#include "app/LayerCustomizationBindings.h"

#include <functional>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/AdvertsBindings.h"
#include "app/RateBindings.h"
#include "app/NewsfeedBindings.h"
#include "services/PluginsUtils.h"
#include "app/FreeCashBindings.h"
#include "app/ConsentsBindings.h"
#include "app/RewardedLinksBindings.h"
#include "app/LobbyButtonBindings.h"
#include "app/PromotionRulesBindings.h"
#include "app/RuledActionsBindings.h"
#include "app/PlatformServicesBindings.h"
#include "app/AnalyticsBindings.h"
#include "app/GameBotMatchServices.h"
#include "app/ConfigurationSheetsBindings.h"
#include "app/PrizeSheetsBindings.h"
#include "app/MiniGamesBindings.h"
#include "app/TrickshotsBindings.h"
#include "app/ControllerBindings.h"
#include "app/PresentationBindings.h"
#include "app/ProfileBindings.h"
#include "app/CoreBindings.h"
#include "app/CareerBindings.h"
#include "app/CareerMapBindings.h"
#include "app/CareerPageBindings.h"
#include "app/CareerProgressBindings.h"
#include "app/LeaderboardBindings.h"
#include "app/LayerMatchBindings.h"
#include "app/CountryCompetitionBindings.h"
#include "app/KnockoutCupBindings.h"
#include "app/PromotionEngineBindings.h"
#include "app/GamePromotionsBindings.h"
#include "app/SeasonPassBindings.h"
#include "app/LoginPagesBindings.h"
#include "app/MatchMakingPageBindings.h"
#include "app/MatchAnalyticsBindings.h"
#include "app/SocialAnalyticsBindings.h"
#include "app/EconomyAnalyticsBindings.h"
#include "app/OpenBagBindings.h"
#include "app/LayerRewardsBindings.h"
#include "app/RewardPageBindings.h"
#include "app/StageBindings.h"
#include "app/OnlineMatchBindings.h"
#include "app/ShellBindings.h"
#include "app/SpecialEventsBindings.h"
#include "app/SpecialEventPostMatchBindings.h"
#include "app/LayerLiveBindings.h"
#include "app/TrafficBindings.h"
#include "app/ClubBindings.h"
#include "app/ClubInfoBindings.h"
#include "app/ClubPagesBindings.h"
#include "app/WheelBindings.h"
#include "app/ClubTrafficBindings.h"
#include "app/TutorialBindings.h"
#include "app/WidgetsBindings.h"
#include "app/IngamePageBindings.h"
#include "app/InterfaceRootBindings.h"
#include "app/LobbyBindings.h"
#include "app/LobbyPopupsBindings.h"
#include "app/FriendsBindings.h"
#include "app/FriendsPageBindings.h"
#include "app/GiftsBindings.h"
#include "app/UserProfilesBindings.h"
#include "app/LayerSocialBindings.h"
#include "app/EquipmentBindings.h"
#include "app/MatchRestBindings.h"
#include "app/RewardsBindings.h"
#include "app/TimedBagsBindings.h"
#include "app/LoginBindings.h"
#include "app/RewardStepsBindings.h"
#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Explorer.h"
#include "app/HeadlessPlayer.h"
#include "app/MissionsBindings.h"
#include "app/PurchasesBindings.h"
#include "app/ShopBindings.h"
#include "app/DealsBindings.h"
#include "app/ShopOffersBindings.h"
#include "app/PomShopBindings.h"
#include "app/LayerEconomyBindings.h"
#include "app/ShopVisitBindings.h"
#include "app/RemindersBindings.h"
#include "app/SessionSteps.h"
#include "app/DeletionAndNoticesBindings.h"
#include "app/CharacterBindings.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/GameUtils.h"
#include "core/GenericEvents.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/UIPreloader.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "downloads/DownloadsBaseManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "login/AppleSignInWrapper.h"
#include "login/LoginFlow.h"
#include "login/ReroraLoginDataPersistence.h"
#include "engine/PlayerPrefs.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "login/UILoginPage.h"
#include "career/core/CareerManager.h"
#include "career/panels/UICareerTierPanel.h"
#include "match/ball/BallBonus.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"
#include "match/control/Referee.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/TargetsManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "social/OtherUserDataStorage.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocaleInfoUtil.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "protocol/req.pb.h"
#include "protocol/Descriptors.h"
#include "analytics/Halvard.h"
#include "platform/DesktopPurchasePlugin.h"
#include "platform/ThreadPool.h"
#include "services/consents/DesktopGdpr.h"
#include <mutex>

namespace freekick::app {

namespace {

using UINetworkErrorType = UINetworkError::NetworkErrorTypes;

// Server problems keep their own panel; any other notice, including a kind added later, is shown
// as a missing network.
UINetworkErrorType ToPanel(net::LoginPageNotice notice) {
  return notice == net::LoginPageNotice::ServerProblems ? UINetworkErrorType::SERVER_PROBLEMS
                                                        : UINetworkErrorType::NO_NETWORK;
}

// Shared by the preloader, configuration and localization hooks. The initialised check keeps a
// hide request that comes before the panel was ever set up from reaching it.
void HideWaitingPanel() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (dynamic->IsElementInitialised("UIWaitingPanel")) dynamic->Hide<UIWaitingPanel>(true);
  }
}

// ---------------------------------------------------------------- application core and start-up

void BindStartUp(UnwiredList& /*waiting*/) {
  // Held by reference, so the assignments below land in the preloader's own set of services rather
  // than in a copy.
  UIPreloader::Services& preloader = UIPreloader::services();
  // The routine outlives the preloader on the connection's component.
  preloader.routineHost = []() -> engine::Component* { return ServerConnection::Instance(); };
  // A missing manager and one whose data is not parsed yet both answer false, so the preloader
  // simply goes on waiting in either case.
  preloader.configurationReady = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr && config->dataReady;
  };
  preloader.loginWithLastUsedCredentials = [](bool force) { ReroraLoginFlow::LoginWithLastUsedCredentials(force); };
  preloader.hideWaitingPanel = HideWaitingPanel;
  preloader.requestUnloadUnusedAssetsNow = [](bool gcCollect) {
    // Without an unloader the request is dropped, not kept for later.
    if (ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get()) {
      unloader->RequestUnloadUnusedAssetsNow(gcCollect);
    }
  };
  // Coalesced unloads are served at the interface's page changes.
  ResourcesUnloaderManager::subscribeToPageChanges =
      [](std::function<void(const std::string&)> handler) -> std::function<void()> {
    UIManager* pages = UIManager::Instance();
    // An empty function tells the caller that nothing was subscribed. Calling it would throw, so
    // the caller has to test the result before using it to unsubscribe.
    if (pages == nullptr) return {};
    const engine::EventToken token = pages->OnChangingPage.Subscribe(
        [handler](UIManager*, const UIManager::OnChangingPageEventArgs& args) { handler(args.newPageName); });
    // Only the token is captured, not the page manager, and the manager is looked up again at that
    // time. A captured pointer would dangle if the interface had been destroyed in between.
    return [token] {
      if (UIManager* current = UIManager::Instance()) current->OnChangingPage.Unsubscribe(token);
    };
  };


  GenericEvents::Hooks& keyframes = GenericEvents::hooks();
  // Animation events enter through these hooks; the flash goes to the interface root and the popup
  // to the page manager, which is checked first because an event may fire with no interface
  // around.
  keyframes.playFlashEffect = [] { UIRoot::PlayFlashEffect(); };
  keyframes.popPopup = [] {
    if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  };
}

// ---------------------------------------------------------------- configuration

void BindConfiguration(UnwiredList& /*waiting*/) {
  using Rerora::Config::ConfigurationServices;
  ConfigurationServices::clientBuildNumber = [] { return ServerConnection::CLIENT_VERSION; };
  // No value means that there is no connection to ask, which keeps that case apart from a real
  // category. The category itself travels as its enum number.
  ConfigurationServices::currentServerCategory = []() -> std::optional<int32_t> {
    const ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return std::nullopt;
    return static_cast<int32_t>(connection->CurrentServerData().category);
  };
  // Answers a blank id until the player's record exists, so a reader has to treat a blank id as
  // not signed in yet.
  ConfigurationServices::userId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };
  // A missing connection counts as not connected.
  ConfigurationServices::isServerConnected = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->IsConnected();
  };
  ConfigurationServices::isOfflineMode = [] { return net::ServerConnectionServices::IsOfflineMode(); };
  // Past the loading screen: the preloader's routine has run to its end. The
  // interface scene loads during that routine, so its root alone says less.
  ConfigurationServices::isPastLoadingScreen = [] {
    // The step is compared with at-least, so a step beyond the done mark would count as past
    // loading too.
    return UIPreloader::loadStep() >= UIPreloader::kLoadStepDone && UIRoot::Instance() != nullptr;
  };
  ConfigurationServices::restartGame = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->RestartGame();
  };
  // A version check the closed session started must not open its panel over the notice.
  net::ServerConnectionServices::onSessionClosedByForce = [] {
    if (ConfigurationManager* config = ConfigurationManager::Instance()) config->DropVersionCheck();
    // Nor a street the trickshots were still setting up.
    if (TrickshotsManager* tricks = TrickshotsManager::Instance(); tricks != nullptr && !tricks->ChallengeOnGoing)
      tricks->QuitTrickshots(true, false);
    // Nor a lucky shot still waiting for the match scene.
    if (LuckyShotManager* luckyShot = LuckyShotManager::Instance(); luckyShot != nullptr && !luckyShot->ChallengeOnGoing)
      luckyShot->QuitLuckyShot(false, true);
    // Nor a career stage whose stadium still loads.
    UICareerTierPanel::GiveUpStageLoad();
    // Nor a career mini-game played again from the reward page.
    UIRewardPage::GiveUpPlayAgainLoad();
  };
  ConfigurationServices::showWaitingPanel = [](const std::string& text) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    // Show may answer null as well, so a missing manager and a panel that could not be shown fold
    // into one null test.
    if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr) panel->Setup(text, true, 0.0f);
  };
  ConfigurationServices::hideWaitingPanel = HideWaitingPanel;
  // What the sign-in, the store, the consents and the analytics keep beside the configuration.
  ConfigurationServices::clientStatePlaces = [] {
    // The login entry is a folder and gets a trailing slash; the entries after it are passed on as
    // the bare names their owners declare, so a renamed file is picked up here by itself.
    return std::vector<std::string>{
        std::string(ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName) + "/",
        platform::DesktopPurchasePlugin::kOwnedFileName,
        Vel_Consents::DesktopGdpr::kAnswersFile,
        Quillon::Halvard::kSaveFileName,
        Quillon::Halvard::kUnreadFileName,
    };
  };
  ConfigurationManager::clearAssetBundleCaches = [] { return Quillon::RYAssetBundles::RYAssetBundlesControl::ClearCache(); };
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  BindConfigurationHandOffs();
  BindAdvertSheets();
}

// The configuration once its first parse has run; null before.
ConfigurationManager* ParsedConfiguration() {
  // Null also stands for no manager at all, which leaves callers a single test for both cases.
  // Hooks that use this answer their default until the first parse; hooks that ask Instance
  // directly reach the manager even before it.
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->dataReady ? config : nullptr;
}

// A ping limit of the general section; an unreadable one answers the
// connection's own default, said once per run.
std::function<int32_t()> PingLimit(int32_t (ConfigurationManager::*getter)(), const char* key, int32_t fallback) {
  // The told flag lives inside the closure, which is why the lambda is mutable. Each call of
  // PingLimit makes a closure with its own flag, so the two limits warn independently of each
  // other.
  return [getter, key, fallback, told = false]() mutable {
    ConfigurationManager* config = ParsedConfiguration();
    // Before the first parse the fallback is the normal answer, so nothing is logged here.
    if (config == nullptr) return fallback;
    try {
      // The getter throws when the text in the sheet is not a number it can read. With a fallback
      // of 10, such a sheet gives 10 at every call and one warning at the first.
      return (config->*getter)();
    } catch (const ConfigurationFormatError& e) {
      if (!told) {
        // The key serves the log text alone; the value is read through the member pointer, so the
        // two have to be kept in agreement where PingLimit is called.
        engine::Debug::LogWarning(std::string("[ServerConnection] ") + key + " cannot be read (" + e.what() +
                                  "); using " + std::to_string(fallback));
        told = true;
      }
      return fallback;
    }
  };
}

// ---------------------------------------------------------------- customisation catalogue

void BindCustomisation(UnwiredList& /*waiting*/) {
  CharacterCustomizationManager::Hooks& catalogue = CharacterCustomizationManager::hooks();
  // The shirt-text pattern is read at every catalogue build; a missing one keeps the default.
  catalogue.shirtTextPattern = []() -> std::optional<std::string> {
    // No value is the answer in three cases: no manager, a pattern that is blank or reads as
    // missing, and a value that cannot be read. The catalogue then uses its own default pattern.
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return std::nullopt;
    try {
      std::string pattern = config->GetGeneralParameter("regexNameOnShirt", std::string());
      // The configuration has its own word for a missing key. Passed on as it is, that word would
      // be taken for a pattern and names would be matched against it.
      if (pattern.empty() || pattern == ConfigurationArchive::NONE_TEXT) return std::nullopt;
      return pattern;
    } catch (const ConfigurationFormatError& e) {
      // Caught here so that a badly written sheet costs the pattern alone and not the catalogue
      // build that asked for it. Unlike the ping limits, this warns at each build.
      engine::Debug::LogWarning(std::string("[CharacterCustomizationManager] regexNameOnShirt cannot be read (") +
                                e.what() + "); using the default pattern");
      return std::nullopt;
    }
  };
}

// ---------------------------------------------------------------- server connection

void BindConnection(UnwiredList& waiting) {
  using S = net::ServerConnectionServices;

  // game controller
  S::botEnabled = [] { return GameManager::BotEnabled; };
  // False without a controller, since no gameplay can be running then.
  S::isInPracticeGameplay = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsInPracticeGameplay();
  };
  S::isInCareerMode = [] { return GameManager::isInCareerMode; };
  // Without a controller nothing runs that the loss must end: only sign in again.
  S::onConnectionLost = [](bool forced, bool doLogin) {
    // The controller gets both flags and decides about the new login itself, so the login flow is
    // not started a second time from here.
    if (GameManager* game = GameManager::Instance()) {
      game->OnConnectionLost(forced, doLogin);
    } else if (doLogin) {
      ReroraLoginFlow::LoginWithLastUsedCredentials(false);
    }
  };
  S::resetGameplay = [] {
    if (GameManager* game = GameManager::Instance()) game->ResetGameplay();
  };
  S::onChangingToPage = [](const std::string& page, bool immediately) {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, immediately);
  };
  S::mustDelayUserInfoUpdate = [] { return GameManager::MustDelayUserInfoUpdate(); };
  S::delayUserInfoUpdate = [](const protocol::user_info_update& update) { GameManager::DelayUserInfoUpdate(update); };
  S::endGameplay = [](bool fromRewardPage) {
    if (GameManager* game = GameManager::Instance()) game->EndGameplay(fromRewardPage);
  };

  // match control and pages
  S::gameplayOnDisconnected = [] {
    // The match is told separately from the controller, and only if a gameplay manager exists at
    // that moment.
    if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) gameplay->OnDisconnected();
  };
  S::isInHardTutorial = [] { return TutorialManager::IsInHardTutorial(); };

  // configuration
  S::setupBuildConfigs = [](const std::vector<ServerData>& servers) { BuildConfigurationHandling::SetupConfigs(servers); };
  // Reads the build's server data through a holder that may still be empty, so it is tested before
  // being followed. No value then means that the category is not known yet.
  S::buildServerCategoryKey = []() -> std::optional<std::string> {
    if (!BuildConfigurationHandling::ServerData) return std::nullopt;
    return BuildConfigurationHandling::ServerData->GetCurrentKey();
  };
  // The two limits differ in getter, key and fallback. The connection gets 10 and 3 until the
  // first parse has run, and again whenever a sheet's value cannot be read.
  S::maxPingInactivityTime = PingLimit(&ConfigurationManager::GetMaxPingInactivityTime, "maxPingInactivityTime", 10);
  S::minPingInactivityTime = PingLimit(&ConfigurationManager::GetMinPingInactivityTime, "minPingInactivityTime", 3);
  // The connection's keys ("waitTimeSessionState") are not A/B-tested.
  S::generalParameterInt = [](const std::string& name, int32_t defaultValue) {
    // Asks the manager even before the first parse, where the bool hook after it answers the
    // default until that parse is done.
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter(name, defaultValue) : defaultValue;
  };
  S::generalParameterBool = [](const std::string& name, bool defaultValue) {
    const ConfigurationManager* config = ParsedConfiguration();
    return config != nullptr ? config->GetGeneralParameter(name, defaultValue) : defaultValue;
  };
  S::upgradeInfoPopupEnabled = [] {
    const ConfigurationManager* config = ParsedConfiguration();
    return config != nullptr && config->IsUpgradeInfoPopupEnabled();
  };
  // Records the announced version and nothing more: no check starts from this hook, so the
  // configuration manager has to look at the value itself.
  S::onConfigurationChanged = [](int32_t version) { ConfigurationManager::ServerUpdateCheckVersion = version; };
  BindSessionSteps(waiting);

  // login flow
  S::loginWithLastUsedCredentials = [](bool force) { ReroraLoginFlow::LoginWithLastUsedCredentials(force); };
  S::abortLogin = [] { ReroraLoginFlow::Abort(); };
  S::clearDeferredLogin = [] { ReroraLoginFlow::ClearLoginRequestForTheNextSessionState(); };
  S::startDeferredLogin = [] { ReroraLoginFlow::StartDeferredLogin(); };
  // Looks without consuming: the request stays active until it is started or cleared through the
  // two hooks before this one.
  S::deferredLoginPending = [] {
    const ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    return flow != nullptr && flow->loginRequestToTriggerAtNextSessionState().requestIsActive;
  };
  // Reads and clears in one call, so a feedback is shown once. The value is copied before the
  // reset; a second call gets the number of None, and 0 is answered when there is no login flow.
  S::takeFinalFeedback = [] {
    ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    if (flow == nullptr) return 0;
    const auto pending = static_cast<int32_t>(flow->FinalFeedbackToShowAtSuccess);
    flow->FinalFeedbackToShowAtSuccess = ReroraLoginFlow::FinalFeedback::None;
    return pending;
  };
  S::onHostChanged = [] { Quillon::RYLoginFlow::LoginFlow::OnHostChanged(); };
  S::recordSession = [](const protocol::session_state& session, std::optional<S::Realm> realmSent,
                        const std::string& alternateToken) {
    ReroraLoginFlow::RecordSession(session, realmSent, alternateToken);
  };
  S::onIncorrectLogin = [](S::Realm realm) { ReroraLoginFlow::ReloginAfterIncorrectLogin(realm); };
  // The relogin message covers the login page's next showing.
  S::onLoggedInElsewhere = [] {
    ReroraLoginFlow::TeaseFacebookInLoginPage = false;
    // A static that the login page reads when it next shows, so it can be set here even if no
    // login page exists yet.
    UILoginPage::forceHideAll = true;
  };
  S::clearFacebookTease = [] { ReroraLoginFlow::TeaseFacebookInLoginPage = false; };
  S::signOutFromIdSourceNetworks = [] { ReroraLoginFlow::SignOutFromIdSourceNetworks(); };
  S::forceSaveGuestRealm = [] {
    Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance();
    if (flow == nullptr) return;
    // The flow hands out its persistence as a general type, and saving the guest realm is known to
    // this one kind only. The cast gives null for another kind and for a null persistence, and the
    // call is then skipped.
    if (auto* persistence = dynamic_cast<ReroraRyLoginFlow::ReroraLoginDataPersistence*>(flow->GetPersistence())) {
      persistence->ForceSaveGuestRealm();
    }
  };

  // interface
  S::activePageName = [] { return UIManager::ActivePageName(); };
  S::goToPage = [](const std::string& page) { UIManager::GoToPage(page); };
  // The connection has its own notice type, free of interface types; ToPanel turns it into the
  // panel's type at this border.
  S::goToLoginPage = [](net::LoginPageNotice notice) { ReroraLoginFlow::GoToLoginPage(ToPanel(notice)); };
  S::isNetworkErrorShown = [] { return UIRoot::IsNetworkErrorShown(); };
  S::waitPanelConnectionDone = [] { UIWaitConnectionPanel::OnConnectionToServerDone(); };
  S::waitPanelConnectionFailed = [] { UIWaitConnectionPanel::OnConnectionFailed(); };
  // The connection names its notices by key; the panel shows, and is cleared by, their text.
  S::showWaitingMiniPanel = [](const std::string& key, int32_t priority) {
    UIRoot::ShowWaitingMiniPanel(LocalizationManager::Localized(key), priority);
  };
  S::removeWaitingMiniPanel = [](const std::string& key) { UIRoot::RemoveWaitingMiniPanel(LocalizationManager::Localized(key)); };
  S::removePanelsOfflineMode = [] { UIRoot::RemovePanelsOfflineMode(); };
  S::removeAllPanels = [] { UIRoot::RemoveAllPanels(); };
  S::removeWaitConnectionPanel = [] { UIRoot::RemoveWaitConnectionPanel(); };
  S::waitPanelDisconnect = [](protocol::disconnect::reason_enum reason) {
    UIWaitConnectionPanel::OnClientDisconnectReceived(reason);
  };
  // The page manager's tree, the wait panel among it.
  S::broadcastPlayerDataReceived = [] {
    if (UIManager* pages = UIManager::Instance()) {
      // The message is sent by name down the page manager's tree, so renaming a handler breaks
      // this without a compile error. A tree with no listener is accepted silently.
      pages->gameObject()->BroadcastMessage("OnPlayerDataReceived", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
  };
  S::showFeedbackMessage = [](const net::FeedbackNotice& notice) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIFeedbackMessage* panel = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
    // No manager and no panel end up here alike. The action normally waits for the player's press;
    // with nothing to press, it runs at once so that the flow behind the notice still goes on. It
    // may be empty, hence the test.
    if (panel == nullptr) {
      engine::Debug::LogWarning("[ServerConnection] no interface for the notice " + notice.title + "; its action runs");
      if (notice.action) notice.action();
      return;
    }
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown, so the player gets a raw key rather
    // than a blank notice.
    const auto localized = [texts](const std::string& key) { return texts != nullptr ? texts->GetLocaleString(key) : key; };
    // MessageText receives the translated text and completes it, so translation has to come first.
    // From here on the action belongs to the panel's button and is not run by this hook.
    panel->Setup(localized(notice.title), notice.MessageText(localized(notice.message)), notice.backgroundAlpha,
                 notice.action, false, true, notice.continueText);
    // The server's notice comes unasked: a back press made before it showed is none of its answers.
    dynamic->MarkShownUnasked(panel);
  };
  // Without a controller the answer is no, the same as for any other kind of gameplay.
  S::isPenaltyKickGameplay = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameplay() == GameManager::GameplayTypes::Penaltykick;
  };
  S::subtractSharedTurnTime = [](float seconds) {
    if (TurnManager* turns = TurnManager::Instance()) turns->SubtractTogetherTime(seconds);
  };
  // Quitting the app during a started career mini-game loses it: the stage is
  // reported with no stars and its pending result goes.
  S::endCareerMiniGameOnQuit = [] {
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    const GameManager* game = GameManager::Instance();
    // A match that has not started or whose mini-game has already ended has nothing left to lose,
    // so quitting then reports nothing.
    if (match == nullptr || game == nullptr || !match->IsGameStarted() || match->IsMinigameEnded()) return;
    // Mini-games exist outside the career too, so the type alone is not enough. The stage record
    // shows that this one belongs to a stage, and its ID is needed for the report.
    if (match->GetStateData().gameType != Rerora::GameType::MiniGame || !game->CurrentCareerStageData) return;
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    // The 0 is the number of stars. The report goes out before the pending match is removed, so
    // the loss is handed over before its local trace disappears.
    connection->SendCareerSPEnded(0, game->CurrentCareerStageData->ID);
    connection->RemovePendingMatch(ServerConnection::PendingMatch::Minigame);
  };
  S::miniGameMatchRunning = [] {
    // Asks about the type of the current match state and not about whether play has begun or
    // ended, which makes it broader than the test made on quitting.
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    return match != nullptr && match->GetStateData().gameType == Rerora::GameType::MiniGame;
  };
  S::lastMinigameResult = [] {
    const Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    return match != nullptr ? match->lastMinigameResult : 0;
  };
  // One ongoing challenge of either kind is enough, and a manager that does not exist counts as
  // having none.
  S::miniGameChallengeOnGoing = [] {
    const LuckyShotManager* luckyShot = LuckyShotManager::Instance();
    const TrickshotsManager* trickshots = TrickshotsManager::Instance();
    return (luckyShot != nullptr && luckyShot->ChallengeOnGoing) || (trickshots != nullptr && trickshots->ChallengeOnGoing);
  };
  S::playOffgameMusic = [] {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayOffgameMusic();
  };

  // player record (the stored login data is read by the connection's own default)
  S::localeInfo = []() -> std::optional<protocol::locale_info> { return LocaleInfoUtil::GetLocaleInfo(); };
  S::appleFirstName = [] {
    // Answers a blank name when the wrapper does not exist, so a reader cannot tell that case from
    // a name that was not given.
    const auto* apple = Quillon::AppleSignInFlowWrapper::AppleSignInWrapper::Instance();
    return apple != nullptr ? apple->FirstName() : std::string();
  };
}

// ---------------------------------------------------------------- login and account

void BindLogin(UnwiredList& /*waiting*/) {
  using L = ReroraRyLoginFlow::LoginServices;
  // Translates the login's request into the connection's own data type. The target is mapped
  // first, then token and name are copied, and the callback is moved on as the last step because
  // it is not needed here again.
  L::sendUpgradeGuestRequest = [](L::IdSource target, const std::string& token, const std::string& firstName,
                                  L::UpgradeGuestCallback callback) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    net::UpgradeGuestData upgrade;
    // Apple and Facebook have their own sources; every other target is sent as Other, so an
    // identity source added to the login needs a branch here to be told apart.
    upgrade.source = target == L::IdSource::Apple      ? net::UpgradeGuestData::Source::Apple
                     : target == L::IdSource::Facebook ? net::UpgradeGuestData::Source::Facebook
                                                       : net::UpgradeGuestData::Source::Other;
    upgrade.token = token;
    upgrade.firstName = firstName;
    connection->SendUpgradeGuestRequest(upgrade, std::move(callback));
  };
  L::invalidateUpgradeGuestRequest = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->InvalidateUpgradeGuestRequest();
  };
  // Opens the connection for logins again and marks the upgrade as over. The two flags go
  // together: with one left behind, the connection would still look half way through a link.
  L::linkEnded = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->canLoginToServer = true;
      connection->isUpgradingToFB = false;
    }
  };
  // This value and the avatar request after it are statics of the connection, so they can be set
  // even while no connection object exists.
  L::setInitSessionStateArrived = [](bool value) { ServerConnection::initSessionStateArrived = value; };
  L::requestUserAvatarAgain = [] { ServerConnection::ShouldRequestUserAvatarAgain = true; };
  L::showLoginFinalFeedbackPopup = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->ShowLoginFinalFeedbackPopup();
  };
  L::onAppleLoginError = [] { UIWaitConnectionPanel::OnAppleLoginError(); };
  L::onFacebookLoginError = [] { UIWaitConnectionPanel::OnFacebookLoginError(); };
  L::gentlyDismissConnectionPanel = [] { UIWaitConnectionPanel::GentlyDismiss(); };
  // The question goes to the yes-or-no panel; without an interface the answer is no.
  L::askYesNo = [](const ReroraRyLoginFlow::YesNoPanelConfig& config, std::function<void(bool yes)> answer) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIYesOrNoPanel* panel = dynamic != nullptr ? dynamic->Show<UIYesOrNoPanel>() : nullptr;
    if (panel == nullptr) {
      // The caller waits for exactly one answer, so it must be given here before returning;
      // otherwise the login step that asked would never continue.
      answer(false);
      return;
    }
    // The answer is moved into the panel, so this hook must not use it after this call.
    panel->Configure(config.titleKey, config.textKey, config.secondTextKey, config.yesLabelKey, config.noLabelKey,
                     std::move(answer));
  };
  L::generalParameterFloat = [](const std::string& name, float defaultValue) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter(name, defaultValue) : defaultValue;
  };
  // Raises a flag only; the products are not touched until the player's data acts on it.
  L::resetLocalProducts = [] { PlayerData::hasToResetLocalProduct = true; };
}

// ---------------------------------------------------------------- interface

void BindInterface(UnwiredList& /*waiting*/) {
  // Bound as a pair: the interface root hears of panels both when they appear and when they go.
  // With one of them missing, its view of what is open would drift from the screen.
  UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
  UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
  UIWaitConnectionPanel::goToLoginPage = [](UINetworkErrorType error) { ReroraLoginFlow::GoToLoginPage(error); };
  UIWaitConnectionPanel::teaseFacebookInLoginPage = [](bool tease) { ReroraLoginFlow::TeaseFacebookInLoginPage = tease; };
  UIWaitConnectionPanel::loginPageAtSessionsCount = [] {
    const ConfigurationManager* config = ParsedConfiguration();
    // The same -1 is answered before the first parse and given as the default for the key, so the
    // panel sees one number for both cases.
    return config != nullptr ? config->GetGeneralParameter("loginPageAtSessionsCount", -1, true) : -1;
  };
  // The targets live in the match scene: with none loaded there is nothing to wait for.
  UIWaitConnectionPanel::targetsInitialized = [] {
    const Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get();
    return targets == nullptr || targets->AllTargetsAreInitialized();
  };
  UIWaitConnectionPanel::onSocialLoginError = [](bool apple) {
    const ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    // Folds a missing flow and a flow without persistence into one null test before either error
    // is passed on.
    auto* persistence = flow != nullptr ? flow->GetPersistence() : nullptr;
    if (persistence == nullptr) return;
    if (apple) {
      persistence->OnAppleLoginError();
    } else {
      persistence->OnFacebookLoginError();
    }
  };
  // Retry: the login that waited for the next session state, else the last identity.
  UINetworkError::retry = [] {
    const ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    // The early return matters: without it the login with the last identity would start right
    // behind the deferred one, giving two logins for one press of retry.
    if (flow != nullptr && flow->loginRequestToTriggerAtNextSessionState().requestIsActive) {
      ReroraLoginFlow::StartDeferredLogin();
      return;
    }
    ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  };
  // Lets the dynamic manager ask about the soft tutorial through a hook. The state is read at each
  // call, not stored when the hook is bound.
  UIDynamic::UIDynamicManager::isSoftTutorialInProgress = [] { return SoftTutorialManager::InProgress(); };

  // The back key: the dispatch is the shell's; what each area shows is theirs.


}

// ---------------------------------------------------------------- player record and localization

void BindPlayerRecord(UnwiredList& /*waiting*/) {
  PlayerData::roundTripMilliseconds = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr ? connection->GetRTT() : 0.0f;
  };
  // The name separator, at each main parse; a configuration without one keeps the profile's.
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback(&PlayerData::usernameLimitCharacters, "usernameLimitCharacters",
                          [] {
                            // Runs when the configuration announces itself, not while binding. The
                            // separator is replaced only if the sheet has one, so the value read
                            // last stays in place otherwise.
                            ConfigurationManager* config = ConfigurationManager::Instance();
                            if (config == nullptr) return;
                            const std::string separator = config->GetUsernameLimitCharacters();
                            if (separator != ConfigurationArchive::NONE_TEXT) PlayerData::usernameLimitCharacters = separator;
                          }),
      true);
  // The player's data asks for its record at each sign-in, the connection again after settling a bot match.
  PlayerData::requestUserInfo = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->GetUserInfoForSignIn();
  };
  net::ServerConnectionServices::requestUserInfo = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->GetUserInfo();
  };

  LocalizationManager::Hooks& texts = LocalizationManager::hooks();
  texts.currentAbTests = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    // Without the tests object an empty set is answered, which the texts can treat as no test
    // running.
    return tests != nullptr ? tests->GetCurrentAbTests() : LocalizationManager::ABTests{};
  };
  texts.hideWaitingPanel = HideWaitingPanel;
  // Both the controller and the interface root have to exist; either one alone does not count as
  // ready.
  texts.uiReady = [] { return GameManager::Instance() != nullptr && UIRoot::Instance() != nullptr; };
  // A missing key reads "none" in the configuration; the texts keep their own default then.
  texts.generalParameter = [](const std::string& key, const std::string& defaultValue) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // The default is returned untouched here, so the texts can ask for a parameter before any
    // configuration exists.
    if (config == nullptr) return defaultValue;
    std::string value = config->GetGeneralParameter(key, defaultValue);
    return value == ConfigurationArchive::NONE_TEXT ? defaultValue : value;
  };
  // Texts refresh at every session and configuration too: the manager itself
  // takes down the waiting panel of a switch it was asked for, and only that one.
  texts.onChangeLanguage = [] {
    if (GameManager* game = GameManager::Instance()) game->OnChangeLanguage();
  };
}

// ---------------------------------------------------------------- match control

void BindMatch(UnwiredList& /*waiting*/) {
  // The services object is handed over through shared ownership. Each wiring pass makes a new one,
  // and Waiting runs a pass as well, so nothing that must last should be kept only in that object.
  Rerora::GameplayManager::SetServices(std::make_shared<GameMatchServices>());
}

// ---------------------------------------------------------------- match presentation

void BindPresentation(UnwiredList& /*waiting*/) {
  // Sounds from animation events are sent with false for the pause flag. Interface elements, bound
  // next, pass a flag of their own for each sound.
  GenericEvents::hooks().playSound = [](const std::string& sound) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
  };
  UIDynamic::UIElement::playSound = [](const std::string& sound, bool playInPause) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, playInPause);
  };
  // The call on the left returns the slot that holds the function, and the assignment fills that
  // slot.
  GameUtils::IsFaderOverlay() = [](const engine::GameObject* hit) { return UIFader::IsFaderOverlay(hit); };

  StageGraphicManager::Hooks& stages = StageGraphicManager::hooks();
  // The tier being played, as the game controller keeps its id.
  auto currentTier = []() -> std::shared_ptr<Rerora::TierData> {
    const GameManager* game = GameManager::Instance();
    const ConfigurationManager* config = ParsedConfiguration();
    if (game == nullptr || config == nullptr || !config->tiersData.Contains(game->CurrentTierId)) return nullptr;
    return config->GetTierData(game->CurrentTierId);
  };
  // The helper is captured by value, because the local variable is gone once this binding function
  // has returned while the hook lives on.
  stages.currentTierStadiumId = [currentTier] {
    const auto tier = currentTier();
    // -1 stands for no tier; the stage name hook answers a blank name in the same case.
    return tier ? tier->stadiumId : -1;
  };
  stages.currentTierStageName = [currentTier] {
    const auto tier = currentTier();
    return tier ? tier->stageName : std::string();
  };
  stages.preloaderLoadingScene = [] { return UIPreloader::preloading; };


  EventCustomVisualHandler::Hooks& events = EventCustomVisualHandler::hooks();
  events.unixNow = [] {
    const PlayerData* player = PlayerData::Instance();
    // The player's clock is divided by 1000 and cut to whole seconds: 5999 becomes 5.999 and then
    // 5. Without a player record the device's clock is used, and that one is taken as seconds
    // already.
    return player != nullptr ? static_cast<int64_t>(player->currentServerUnixTimestamp() / 1000.0)
                             : static_cast<int64_t>(GameUtils::GetCurrentUnixTimestamp());
  };
  events.playerLevel = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.level() : 0;
  };

}

// ---------------------------------------------------------------- game controller

void BindController(UnwiredList& waiting) {
  // Installs the controller's services before the controller's own hooks are bound. As with the
  // match services, each wiring pass makes a new object.
  GameManager::SetServices(std::make_shared<GameControllerServices>());
  BindControllerHooks(waiting);

}

// ---------------------------------------------------------------- matches against the computer

// The bot match's own hooks: the connection hands match requests to the fake
// server while the bot switch is on, and the fake server answers through the
// connection's handlers; between them the match walks the game controller's
// start, the match scene and the in-match page.
void BindBotMatch(UnwiredList& /*waiting*/) {
  using S = net::ServerConnectionServices;
  // These services belong to the bot match itself and are separate from the hooks below, which
  // serve the connection.
  Rerora::BotMatchServices::Set(std::make_shared<GameBotMatchServices>());

  // Carries the match length from onGameStarting to onGameStarted, which need not run in the same
  // frame. Being static, it needs no capture and outlives this function; it stays 0 until a first
  // match announces its length.
  static int32_t matchDurationMs = 0;
  // Points into the gameplay manager's own state, so the pointer is good only as long as that
  // manager lives. The hooks call this afresh each time instead of keeping the result.
  auto match = []() -> Rerora::GameplayManagerStateData* {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    return gm != nullptr ? &gm->GetStateData() : nullptr;
  };
  // Back from time away during a match: the computer opponent catches up.
  S::isMatchStarted = [] {
    const TurnManager* turns = TurnManager::Instance();
    return turns != nullptr && turns->GameStarted();
  };
  S::restartBot = [match](float seconds) {
    // The computer opponent may be absent even while a match state exists, so both are tested.
    if (Rerora::GameplayManagerStateData* d = match(); d != nullptr && d->otherPlayerAI) d->otherPlayerAI->RestartBot(seconds);
  };
  S::setBotFrozen = [match](bool frozen) {
    Rerora::GameplayManagerStateData* d = match();
    // Freezing and unfreezing share this test, so neither is attempted on a match without a
    // computer opponent.
    if (d == nullptr || !d->otherPlayerAI) return;
    if (frozen) {
      d->otherPlayerAI->FreezeBot();
    } else {
      d->otherPlayerAI->UnfreezeBot();
    }
  };

  // Hands a request to the fake server that lives in the match scene. Other hooks here stay quiet
  // when their target is absent; this one logs an error, since the request is lost and the match
  // would wait for its answer.
  S::fakeServerReceive = [](const protocol::req& request, bool isBot) {
    if (FakeServer* fake = FakeServer::Instance()) {
      fake->ReceiveMessages(request, isBot);
    } else {
      engine::Debug::LogError("freekick: a bot match request with no fake server in the match scene");
    }
  };
  S::setBotEnabled = [](bool on) { GameManager::BotEnabled = on; };
  // Without a turn manager the answer is no, so turns are then taken to be shared as usual.
  S::onlyPlayerTurns = [] {
    const TurnManager* turns = TurnManager::Instance();
    return turns != nullptr && turns->SwapLogic() == TurnManager::TurnSwapLogic::OnlyPlayer;
  };
  S::currentGameplay = [] {
    const GameManager* game = GameManager::Instance();
    // -1 tells the connection that no controller exists; otherwise it gets the enum's number.
    return game != nullptr ? static_cast<int32_t>(game->CurrentGameplay()) : -1;
  };
  S::currentTierId = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->CurrentTierId : 0;
  };
  S::tierFacts = [](int32_t tierId) -> std::optional<S::TierFacts> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const auto tier = config != nullptr ? config->GetTierData(tierId) : nullptr;
    if (!tier) return std::nullopt;
    // The prize is given after the tax, which is a percentage: a prize of 1000 with taxes of 5
    // loses 1000 * 5 / 100 = 50 and leaves 950. Multiplying before dividing matters with whole
    // numbers, where 5 / 100 would be 0.
    return S::TierFacts{tier->prize - tier->prize * tier->taxes / 100, tier->entryFee, tier->levelLock};
  };
  S::careerStage = [](int32_t stageId) -> std::optional<S::StageFacts> {
    const CareerManager* career = CareerManager::Instance();
    const auto stage = career != nullptr ? career->GetStageData(stageId) : nullptr;
    // An unknown stage and a missing career manager both give no value, so a caller never sees a
    // stage with made-up zero amounts.
    if (!stage) return std::nullopt;
    return S::StageFacts{stage->winPrize(), stage->entryFee()};
  };
  S::currentCareerStageId = [] {
    const GameManager* game = GameManager::Instance();
    // The career mode flag is needed beside the stage record: a record still held by the
    // controller outside career mode must read as -1 and not as a stage being played.
    return GameManager::isInCareerMode && game != nullptr && game->CurrentCareerStageData ? game->CurrentCareerStageData->ID
                                                                                          : -1;
  };
  S::clearCareerStageStars = [] {
    const GameManager* game = GameManager::Instance();
    // Writes through the controller's record to the stage itself, so whoever shares that record
    // sees the zero as well.
    if (game != nullptr && game->CurrentCareerStageData) game->CurrentCareerStageData->starsWon = 0;
  };
  S::ingameScores = []() -> std::optional<std::array<int32_t, 4>> {
    const UIIngamePage* page = UIIngamePage::Instance();
    if (page == nullptr) return std::nullopt;
    // The order is part of the contract: player hits, opponent hits, then the player's and the
    // opponent's hits for the best score. Readers pick them by index, so a swap would compile and
    // mix up the sides.
    return std::array<int32_t, 4>{page->PlayerHits(), page->OpponentHits(), page->PlayerHitsForBest(),
                                  page->OpponentHitsForBest()};
  };
  S::fakeServerPlayerShotsScored = [] {
    const FakeServer* fake = FakeServer::Instance();
    return fake != nullptr ? fake->GetPlayerShotsScored() : 0;
  };
  S::fakeServerReset = [] {
    if (FakeServer* fake = FakeServer::Instance()) fake->Reset();
  };
  // Clears just the extra time flag, while the reset hook before it starts the fake server over.
  S::fakeServerClearExtraTime = [] {
    if (FakeServer* fake = FakeServer::Instance()) fake->isExtraTime = false;
  };

  // Sets the scene for a bot match in a fixed order: the stage, then the fake server's weather and
  // position, then the opponent's record, and last the computer players that take their skill from
  // it.
  S::prepareBotOpponent = [match](const protocol::bot_match_start& data, int32_t levelLock) {
    // The stage has to be loaded first. When that fails, the hook stops before the fake server or
    // the opponent's record has been changed.
    if (UIMatchMakingPage::LoadStage() == false) return;
    if (FakeServer* fake = FakeServer::Instance()) {
      fake->weather = data.weather_condition();
      fake->positionType = data.position_pattern();
    }
    // The bot's user info is optional in the message. Without it the opponent is stored with a
    // blank id and name and level 0, while its type and the level lock are passed on in either
    // case.
    const bool avatar = data.has_m_user_info_data();
    OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
    opponent.SetBotOpponent(avatar ? data.m_user_info_data().user_id() : std::string(),
                            avatar ? data.m_user_info_data().display_name() : std::string(),
                            avatar ? data.m_user_info_data().level() : 0, data.type(), levelLock);
    if (Rerora::GameplayManagerStateData* d = match()) {
      if (d->otherPlayerAI) {
        // A freeze left over from an earlier pause must not carry into the new match.
        d->otherPlayerAI->UnfreezeBot();
        // Read after SetBotOpponent has stored this match's bot; taken earlier, it would be the
        // previous opponent's skill. Striker and goalkeeper get the same level.
        d->otherPlayerAI->skillLevel = opponent.BotAiSkillLevel();
      }
      if (d->otherGoalkeeperAI) d->otherGoalkeeperAI->skillLevel = opponent.BotAiSkillLevel();
    }
  };
  // Takes in what the match needs before kick-off: length, positions, weather, random seed and
  // player ids. It has to come before onGameStarted, which uses the length stored here.
  S::onGameStarting = [match](const protocol::game_starting& data, bool fakeServer) {
    if (!UIMatchMakingPage::LoadStage()) return;
    // Kept even if there is no gameplay manager, so the turn manager can still get its duration
    // when the match starts.
    matchDurationMs = data.match_duration();
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
      Rerora::GameplayManagerStateData& d = gm->GetStateData();
      d.positioningType = static_cast<Rerora::Player::PlayerShots::PositioningType>(data.position_pattern());
      gm->nextGameWeather = data.game_metadata().weather_condition();
      d.randomSeed = data.random_seed();
      // Seed and generator are set together from the same message; a generator left from the last
      // match would go on with the old sequence.
      d.universalRandom = Rerora::MatchRandom(data.random_seed());
      if (d.playerShots) d.playerShots->playerId = data.user_id();
      // Gives the opponent the other of the two ids: 0 becomes (0 + 1) % 2 = 1, and 1 becomes (1 +
      // 1) % 2 = 0. This relies on the ids being 0 and 1.
      if (d.otherPlayerShots) d.otherPlayerShots->playerId = (data.user_id() + 1) % 2;
    }
    (void)match;
    (void)fakeServer;
  };
  // Begins play on the state that onGameStarting prepared: bonuses are cleared first, then the
  // targets get their window, and the timer and the turn length are set last.
  S::onGameStarted = [match](const protocol::game_started& data, float delay) {
    Rerora::GameplayManagerStateData* d = match();
    if (d == nullptr) return;
    // The two balls have separate bonuses, and both are cleared so that nothing earned in the last
    // match carries over.
    if (d->ballBonus) d->ballBonus->ResetParams();
    if (d->otherBallBonus) d->otherBallBonus->ResetParams();
    // The window is optional in the message. Read directly, an absent one would give protobuf's
    // default of 0; passing no value instead lets the targets tell the two apart.
    if (Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get())
      targets->TakeTargetWindow(data.has_target_window() ? std::optional<double>(data.target_window()) : std::nullopt);
    const PlayerData* player = PlayerData::Instance();
    // The timer starts from the player's server clock, or from 0 when there is no player record.
    // The delay is passed along, not waited for here.
    d->StartGameTimer(player != nullptr ? player->currentServerUnixTimestamp() : 0, delay);
    // The countdown is added to the length stored earlier, so it does not eat into playing time:
    // 60000 with a countdown of 3000 gives 63000. Both must be in the same unit.
    if (TurnManager* turns = TurnManager::Instance())
      turns->SetMatchDuration(static_cast<float>(matchDurationMs + data.countdown()));
  };
  S::startMultiplayerGameplay = [](bool isStartingPlayer) {
    GameManager* game = GameManager::Instance();
    // The kind of gameplay is the one the controller already holds; the message only decides who
    // begins.
    if (game != nullptr) game->StartMultiplayerGameplayConfirm(game->CurrentGameplay(), isStartingPlayer);
  };
  S::nextTurn = [](bool swapRoles, bool newPos) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // Roles are either swapped or kept, and both paths go through the controller, which gets the
    // new-position flag in either case.
    if (swapRoles) {
      game->SwitchRoles(newPos);
    } else {
      game->KeepRoles(newPos);
    }
  };
  // These two hooks run the other way: the controller calls them to make the match itself change
  // sides, so the controller needs no direct hold on the gameplay manager.
  GameManager::switchToStriker = [](bool newPos) {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->SwitchToStriker(newPos);
  };
  GameManager::switchToGoalkeeper = [](bool newPos) {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->SwitchToGoalkeeper(newPos);
  };
  S::opponentPlunge = [](const protocol::goalkeeper_outcome& dive) {
    ServerConnection* connection = ServerConnection::Instance();
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    // The dive needs two objects: the gameplay manager makes the routine and the connection's
    // component runs it. Both are checked before the routine is made, so it is never created
    // without a host.
    if (connection == nullptr || gm == nullptr) return;
    engine::Routine routine = gm->OnOpponentPlunge(dive);
    connection->StartRoutine(std::move(routine));
  };
  S::luckyBall = [match](bool isForPlayer) {
    if (Rerora::GameplayManagerStateData* d = match()) {
      // The bonus stays owned by the match state; this raw pointer is used within the call alone.
      // It may be null, as a ball need not have a bonus.
      Rerora::Ball::BallBonus* bonus = isForPlayer ? d->ballBonus.get() : d->otherBallBonus.get();
      if (bonus != nullptr) bonus->ActivateFutureGoldBonus();
    }
  };
  S::matchTime = [] {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    // Answers 0 when no match is loaded, which a reader cannot tell from a match that has just
    // begun.
    return gm != nullptr ? gm->GetMatchTime() : 0.0f;
  };
  S::extendMatchTime = [match](int32_t extraSeconds, std::optional<float> togheterTime) {
    if (TurnManager* turns = TurnManager::Instance()) {
      turns->ExtendTime(extraSeconds);
      // The shared time is replaced only if the message brings one; without it the present value
      // stays.
      if (togheterTime) turns->SetTogheterTime(*togheterTime);
    }
    // Inputs are enabled again so that the player can act in the added time. This does not depend
    // on the turn manager having been found above.
    if (Rerora::GameplayManagerStateData* d = match())
      if (d->playerInputs) d->playerInputs->EnableInputs();
  };
  S::refereeShot = [](const protocol::referee_request& request) {
    // The referee lives with the match, so a request that arrives with none present is dropped.
    // The goalkeeper's request is treated the same way.
    if (Rerora::Referee* referee = Rerora::Referee::Get()) referee->OnRefereeRequest(request);
  };
  S::refereeSave = [](const protocol::referee_request_goalkeeper& request) {
    if (Rerora::Referee* referee = Rerora::Referee::Get()) referee->OnrefereeGoalkeeperRequest(request);
  };
  S::onShotOutcome = [](const protocol::shot_outcome& outcome) {
    // Outcomes of single shots pass without a trace; only the one that ends the game is written
    // down.
    if (outcome.type() != protocol::shot_outcome::GameOver) return;
    const ServerConnection* connection = ServerConnection::Instance();
    const bool bot = connection != nullptr && connection->BotMatchStarted();
    // A bot match that ends five to three is logged as "[journey] bot match over 5-3". Tools or
    // tests that look for this text depend on its exact form, and without a connection the match
    // counts as online.
    engine::Debug::Log(std::string("[journey] ") + (bot ? "bot " : "online ") + "match over " +
                       std::to_string(outcome.final_player_points()) + "-" +
                       std::to_string(outcome.final_opponent_points()));
  };
}

// The first message of each kind would otherwise build protobuf's descriptors
// on the main thread, mid-frame (a few milliseconds for some). Once a process:
// the descriptors outlive every engine. The pool is made here, after
// protobuf's own statics, so it is joined at exit before they go.
void BuildProtocolDescriptorsAside() {
  // Guards against a second Start in the same process, which would otherwise queue the work again.
  static std::once_flag once;
  std::call_once(once, [] {
    // Static so that the worker outlives this lambda. A local pool would be torn down as soon as
    // the task was queued, before or during its run.
    static platform::ThreadPool worker(1);
    worker.Queue([] { protocol::Descriptors::BuildAll(); });
  });
}

}  // namespace

// Pages with nothing in them yet, each with what it waits for; Waiting reports whatever is listed.
// The list holds no entries now. It is a local static, so the returned reference stays valid after
// the call.
const std::vector<CompositionRoot::EmptyPage>& CompositionRoot::EmptyPages() {
  static const std::vector<EmptyPage> pages = {
  };
  return pages;
}


// Bind and Waiting share this one sequence, so the report describes the wiring that the game
// really gets. Order counts: where two binders assign the same hook, the later one wins. A new
// binder has to be added here, or its hooks stay unbound.
void CompositionRoot::Wire(UnwiredList& waiting) {
  BindStartUp(waiting);
  BindConfiguration(waiting);
  BindCustomisation(waiting);
  BindCharacters(waiting);
  BindConnection(waiting);
  BindLogin(waiting);
  BindInterface(waiting);
  BindPlayerRecord(waiting);
  BindProfileServices(waiting);
  BindMatch(waiting);
  BindPresentation(waiting);
  BindPresentationServices(waiting);
  BindController(waiting);
  // Adds the bot match's hooks on top of those BindConnection set on the same services, so the two
  // must not assign the same name.
  BindBotMatch(waiting);
  BindCoreServices(waiting);
  BindStages(waiting);
  BindOnlineMatch(waiting);
  BindTutorial(waiting);
  BindLobby(waiting);
  BindLobbyPopups(waiting);
  BindShell(waiting);
  BindConfigurationSheets(waiting);
  BindFeatureTraffic(waiting);
  BindClubAndMissionTraffic(waiting);
  BindSpecialEvents(waiting);
  BindSpecialEventPostMatch(waiting);
  BindLayerLive(waiting);
  BindCareer(waiting);
  BindCareerMap(waiting);
  BindCareerPage(waiting);
  BindCareerProgress(waiting);
  BindSeasonPass(waiting);
  BindLeaderboardPage(waiting);
  BindAnalytics(waiting);
  BindLoginPages(waiting);
  BindMatchMakingPage(waiting);
  BindClubs(waiting);
  BindClubPages(waiting);
  BindClubInfo(waiting);
  BindPrizeSheets(waiting);
  BindEquipment(waiting);
  BindCustomizePage(waiting);
  BindMatchRest(waiting);
  BindIngamePage(waiting);
  BindRewards(waiting);
  BindTimedBagViews(waiting);
  BindAppleSignIn(waiting);
  BindUserAccount(waiting);
  BindRewardSteps(waiting);
  BindRewardPage(waiting);
  // Takes no list, so it cannot report anything as waiting by itself.
  BindRewardEnterAnalytics();
  BindOpenBag(waiting);
  BindLayerRewards(waiting);
  BindWheel(waiting);
  BindInterfaceRoot(waiting);
  BindWidgets(waiting);
  BindMiniGames(waiting);
  BindTrickshots(waiting);
  BindPromotionEngine(waiting);
  BindGamePromotions(waiting);
  BindMissions(waiting);
  BindAdverts(waiting);
  BindRealMoneyPurchases(waiting);
  BindShop(waiting);
  BindFreeCash(waiting);
  BindDeals(waiting);
  BindShopOffers(waiting);
  BindPomShop(waiting);
  BindLayerEconomy(waiting);
  BindPlatformServices(waiting);
  BindFriends(waiting);
  BindFriendsPage(waiting);
  BindMissionMatchEnd(waiting);
  BindGiftSteps(waiting);
  BindUserProfiles(waiting);
  BindLayerSocial(waiting);
  BindEmotes(waiting);
  BindBallsPanels(waiting);
  BindLayerCustomization(waiting);
  BindReminders(waiting);
  BindConsents(waiting);
  BindRuledActions(waiting);
  BindDeletionAndNotices(waiting);
  BindRate(waiting);
  BindNewsfeed(waiting);
  BindMatchAnalytics(waiting);
  BindSocialAnalytics(waiting);
  BindEconomyAnalytics(waiting);
  BindShopVisit(waiting);
  BindCountryCompetition(waiting);
  BindRewardedLinks(waiting);
  BindLobbyButton(waiting);
  BindPromotionRules(waiting);
  BindCountryLoginEvent(waiting);
  BindKnockoutCup(waiting);
  BindLayerMatch(waiting);
}

// The list is thrown away: at start-up what is still unbound is not an error, and the hooks' own
// defaults stand.
void CompositionRoot::Bind() {
  UnwiredList ignored;
  Wire(ignored);
}

UnwiredList CompositionRoot::Waiting() {
  UnwiredList waiting;
  Wire(waiting);
  // The hooks that say themselves whether they are bound, with the area that binds them.
  for (const Quillon::Core::HookSite* site : Quillon::Core::HookSites()) {
    // A hook without a binding but with a default still has an answer, so it is not counted as
    // waiting.
    if (site->Bound() || site->unboundDefault != nullptr) continue;
    const std::string name = std::string(site->owner) + "::" + site->name;
    // A binder's own entry is usually more exact than the general mark, so it is kept and the hook
    // is not listed twice. Kind and name together form the key.
    if (waiting.Contains(UnwiredList::Kind::Hook, name)) continue;
    // The first character is read directly, so missing must point to a string and not be null.
    // When it is blank, the area stands alone instead of being joined with an empty reason.
    waiting.Hook(name, *site->missing != '\0' ? Needs(site->area, site->missing) : std::string(site->area));
  }
  // The service calls left at their defaults, from the marks beside them in
  // their interfaces (scripts/check-service-defaults keeps the marks true).
  for (const Quillon::Core::ServiceWaitMark* mark : Quillon::Core::ServiceWaitMarks()) {
    // Built as owner::call, the same form the binders must use in their entries; a different
    // spelling would list the service twice.
    const std::string name = std::string(mark->owner) + "::" + mark->call;
    if (!waiting.Contains(UnwiredList::Kind::Service, name)) waiting.Service(name, Needs(mark->area, mark->missing));
  }
  // The game controller's service calls its services class leaves at their defaults.
  for (const ServiceCall& call : ControllerCalls()) {
    const std::string name = std::string("GameManagerServices::") + call.name;
    // Calls that the services class answers are left out, and so are those already noted, by the
    // same naming rule with a fixed owner.
    if (!call.answered && !waiting.Contains(UnwiredList::Kind::Service, name)) waiting.Service(name, call.waitsFor);
  }
  // The stand-ins marked where they are defined.
  for (const Quillon::Core::StandInMark* mark : Quillon::Core::StandInMarks()) {
    if (!waiting.Contains(UnwiredList::Kind::StandIn, mark->name)) waiting.StandIn(mark->name, Needs(mark->area, mark->missing));
  }
  // Added without a check for duplicates, as are the parse steps after it, so their sources have
  // to name each entry once.
  for (const EmptyPage& page : EmptyPages()) waiting.Page(page.name, page.waitsFor);
  // The configuration's parse steps that reach no reader.
  for (const ConfigurationManager::UnwiredStep& step : ConfigurationManager::UnwiredParseSteps()) {
    waiting.Step(step.step, step.area);
  }
  return waiting;
}

// Wires the game, applies the launch options and loads the first scene. False means that the scene
// could not be loaded; nothing bound or created before that is undone.
bool CompositionRoot::Start(const ClientOptions& options) {
  BuildProtocolDescriptorsAside();
  // Comes before the options and long before the scene, because scene components wake while the
  // scene loads and may call hooks straight away.
  Bind();
  // A blank host keeps the address that the build configuration already has. The game server's
  // endpoint has no such test and is passed on as given.
  if (!options.contentHost.empty()) BuildConfigurationHandling::contentHostBaseAddress = options.contentHost;
  ServerConnection::SetLaunchEndpoint(options.gameServer);
  StartAnalytics(options.analyticsSettings);
  StartAttribution(options);
  // 0 means that no level was asked for, so the present one stays.
  if (options.androidApiLevel != 0) PluginsUtils::SetAndroidApiLevel(options.androidApiLevel);
  PluginsUtils::SetAppLinkReward(options.appLink);

  engine::GameObject* journey = engine::GameObject::Create("Journey");
  // Marked before the first scene loads; otherwise that load would destroy the object along with
  // its log and its watch.
  engine::SceneManager::DontDestroyOnLoad(journey);
  journey->AddComponent<JourneyLog>()->Record("start-up");
  journey->AddComponent<CharactersDressedWatch>();
  // A bot match takes precedence over the lessons: with both options set, the match player is
  // created and told to play the tutorial too. The tutorial alone gives a player in Lessons mode.
  if (options.botMatch) {
    // The text "duel" selects Duel, and any other text falls to Race, a misspelt one included.
    HeadlessPlayer* player = HeadlessPlayer::Create(
        *options.botMatch == "duel" ? HeadlessPlayer::Mode::Duel : HeadlessPlayer::Mode::Race, options.playerSeed);
    player->playTutorial = options.playTutorial;
    // The run's shop visit pays for one cash pack, as a player would.
    player->buyCashPack = true;
  } else if (options.playTutorial) {
    // The friends are visited only with a social sign-in, since their pages need one.
    HeadlessPlayer::Create(HeadlessPlayer::Mode::Lessons, options.playerSeed)->visitFriends = options.socialSignIn;
  }
  // Null without a seed, so the explorer has to be tested before it is asked about its switches.
  const Explorer* explorer =
      options.exploreSeed ? Explorer::Create(*options.exploreSeed, options.exploreSeconds, options.exploreOff) : nullptr;
  // The explorer's seed may sign its player in through the social network, so that the friends' pages open.
  if (options.socialSignIn || (explorer != nullptr && explorer->On("social-sign-in"))) {
    // The device's own record of the last realm; a realm the shared store kept from an earlier run wins.
    using Persistence = ReroraRyLoginFlow::ReroraLoginDataPersistence;
    // Written before the first scene loads, so that the record is in place when the preloader asks
    // for a login with the last used credentials.
    engine::PlayerPrefs::SetString(Persistence::backupRealm, Persistence::RealmName(Persistence::IdSource::Facebook));
  }

  // Index 0 is the first scene of the build order. The call has to stay behind all binding and
  // options above, as the game begins to run its components from here.
  if (!engine::SceneManager::LoadScene(0)) {
    engine::Debug::LogError("freekick: the first scene of the build order could not be loaded");
    return false;
  }
  // Scene components have woken but not started: the version check has not asked yet.
  if (!options.contentHostCa.empty()) {
    // The manager can be looked up only now that the scene has loaded, which is why this option is
    // not applied with the others. The file has to be set before the first request to the content
    // host goes out.
    if (ConfigurationManager* config = ConfigurationManager::Instance()) config->extraCaFile = options.contentHostCa;
  }
  return true;
}

}  // namespace freekick::app
