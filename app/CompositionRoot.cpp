#include "app/CompositionRoot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "core/GameManager.h"
#include "core/GenericEvents.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/UIPreloader.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "login/AppleSignInWrapper.h"
#include "login/LoginFlow.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "match/control/GameplayManager.h"
#include "match_ui/TutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocaleInfoUtil.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPanel.h"

namespace freekick::app {

namespace {

using UINetworkErrorType = UINetworkError::NetworkErrorTypes;

UINetworkErrorType ToPanel(net::LoginPageNotice notice) {
  return notice == net::LoginPageNotice::ServerProblems ? UINetworkErrorType::SERVER_PROBLEMS
                                                        : UINetworkErrorType::NO_NETWORK;
}

void HideWaitingPanel() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (dynamic->IsElementInitialised("UIWaitingPanel")) dynamic->Hide<UIWaitingPanel>(true);
  }
}

// ---------------------------------------------------------------- application core and start-up

void BindStartUp(UnwiredList& waiting) {
  UIPreloader::Services& preloader = UIPreloader::services();
  // The routine outlives the preloader on the connection's component.
  preloader.routineHost = []() -> engine::Component* { return ServerConnection::Instance(); };
  preloader.configurationReady = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr && config->dataReady;
  };
  preloader.loginWithLastUsedCredentials = [](bool force) { ReroraLoginFlow::LoginWithLastUsedCredentials(force); };
  preloader.hideWaitingPanel = HideWaitingPanel;
  waiting.Hook("UIPreloader::Services::socialPlatformPresent", Needs(by::kPlatform, "games-service manager"));
  waiting.Hook("UIPreloader::Services::socialPlatformIsLoggedIn", Needs(by::kPlatform, "games-service manager"));
  waiting.Hook("UIPreloader::Services::socialPlatformInitialize", Needs(by::kPlatform, "games-service manager"));
  waiting.Hook("UIPreloader::Services::socialPlatformPreloaderLogin", Needs(by::kPlatform, "games-service manager"));
  waiting.Hook("UIPreloader::Services::facebookInitialize", Needs(by::kPlatform, "ReroraFacebook::Initialize"));
  waiting.Hook("UIPreloader::Services::requestUnloadUnusedAssetsNow", Needs(by::kDownloads, "resources unloader"));

  waiting.Hook("GameManager::switchToStriker", Needs(by::kMatch, "role switch of the match controller"));
  waiting.Hook("GameManager::switchToGoalkeeper", Needs(by::kMatch, "role switch of the match controller"));
  waiting.Hook("GameManager::setupFramesForAttackerDefender", Needs(by::kMatchPages, "in-match page frames"));

  GenericEvents::Hooks& keyframes = GenericEvents::hooks();
  keyframes.playFlashEffect = [] { UIRoot::PlayFlashEffect(); };
  keyframes.popPopup = [] {
    if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  };
  waiting.Hook("GenericEvents::Hooks::playSound", Needs(by::kPresentation, "audio manager"));
  waiting.Hook("GenericEvents::Hooks::incrementNumberOfMatches", Needs(by::kPlatform, "social-network wrapper"));
}

// ---------------------------------------------------------------- configuration

void BindConfiguration(UnwiredList& waiting) {
  using Rerora::Config::ConfigurationServices;
  ConfigurationServices::clientBuildNumber = [] { return ServerConnection::CLIENT_VERSION; };
  ConfigurationServices::currentServerCategory = []() -> std::optional<int32_t> {
    const ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return std::nullopt;
    return static_cast<int32_t>(connection->CurrentServerData().category);
  };
  ConfigurationServices::userId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };
  ConfigurationServices::isServerConnected = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->IsConnected();
  };
  ConfigurationServices::isOfflineMode = [] { return net::ServerConnectionServices::IsOfflineMode(); };
  // Past the loading screen: the preloader's routine has run to its end. The
  // interface scene loads during that routine, so its root alone says less.
  ConfigurationServices::isPastLoadingScreen = [] {
    return UIPreloader::loadStep() >= UIPreloader::kLoadStepDone && UIRoot::Instance() != nullptr;
  };
  ConfigurationServices::restartGame = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->RestartGame();
  };
  ConfigurationServices::showWaitingPanel = [](const std::string&) {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIWaitingPanel>();
  };
  ConfigurationServices::hideWaitingPanel = HideWaitingPanel;
  ConfigurationManager::clearAssetBundleCaches = [] { return Quillon::RYAssetBundles::RYAssetBundlesControl::ClearCache(); };
  waiting.Hook("ConfigurationServices::setUpdateIndicator", Needs(by::kShell, "configuration update indicator"));

  for (const ConfigurationManager::UnwiredStep& step : ConfigurationManager::UnwiredParseSteps()) {
    waiting.Step(step.step, step.area);
  }
  // The least forms of other areas' classes that the sheets are handed to,
  // "Name (what it does so far)": listed once by name.
  for (const ConfigurationManager::UnwiredStep& receiver : ConfigurationManager::StandInReceivers()) {
    const size_t note = receiver.step.find(" (");
    const std::string name = receiver.step.substr(0, note);
    const std::string waitsFor = note == std::string::npos ? receiver.area : receiver.area + receiver.step.substr(note);
    if (!waiting.Contains(UnwiredList::Kind::StandIn, name)) waiting.StandIn(name, waitsFor);
  }
}

// The configuration once its first parse has run; null before.
ConfigurationManager* ParsedConfiguration() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->dataReady ? config : nullptr;
}

// A ping limit of the general section; an unreadable one answers the
// connection's own default, said once per run.
std::function<int32_t()> PingLimit(int32_t (ConfigurationManager::*getter)(), const char* key, int32_t fallback) {
  return [getter, key, fallback, told = false]() mutable {
    ConfigurationManager* config = ParsedConfiguration();
    if (config == nullptr) return fallback;
    try {
      return (config->*getter)();
    } catch (const ConfigurationFormatError& e) {
      if (!told) {
        engine::Debug::LogWarning(std::string("[ServerConnection] ") + key + " cannot be read (" + e.what() +
                                  "); using " + std::to_string(fallback));
        told = true;
      }
      return fallback;
    }
  };
}

// What each session state brings: the player's groups, and the sheets parsed
// again with them.
void ApplySessionGroups(const net::SessionGroups& groups) {
  // A login waiting for this session state replaces the session at once; the
  // session it opens brings its own groups.
  if (const ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
      flow != nullptr && flow->loginRequestToTriggerAtNextSessionState().requestIsActive) {
    return;
  }
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr) config->InitializeCharacterCustomizationManager();
  if (ReroraABTests* tests = ReroraABTests::Instance()) tests->TreatABTestData(groups.abTests);
  if (LocalizationManager* texts = LocalizationManager::Instance()) texts->OnABTestProcessed();
  if (KVMapHolderManager* keyValues = KVMapHolderManager::Get()) keyValues->RegisterKeyValues(groups.keyValues);
  // Before the first parse the main parse runs this itself, with the groups just handed over.
  if (config == nullptr || !config->dataReady) return;
  config->ParseABTestedTabs();
  config->OverrideLeaderBoardPrizes(groups.leaderboardTag);
}

// ---------------------------------------------------------------- server connection

void BindConnection(UnwiredList& waiting) {
  using S = net::ServerConnectionServices;

  // game controller
  S::botEnabled = [] { return GameManager::BotEnabled; };
  S::isInPracticeGameplay = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsInPracticeGameplay();
  };
  S::isInCareerMode = [] { return GameManager::isInCareerMode; };
  // Without a controller nothing runs that the loss must end: only sign in again.
  S::onConnectionLost = [](bool forced, bool doLogin) {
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

  // match control and pages
  S::gameplayOnDisconnected = [] {
    if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) gameplay->OnDisconnected();
  };
  S::isInHardTutorial = [] { return TutorialManager::IsInHardTutorial(); };
  waiting.Hook("ServerConnectionServices::fakeServerReceive", Needs(by::kMatch, "in-process fake server"));

  // configuration
  S::setupBuildConfigs = [](const std::vector<ServerData>& servers) { BuildConfigurationHandling::SetupConfigs(servers); };
  S::buildServerCategoryKey = []() -> std::optional<std::string> {
    if (!BuildConfigurationHandling::ServerData) return std::nullopt;
    return BuildConfigurationHandling::ServerData->GetCurrentKey();
  };
  S::maxPingInactivityTime = PingLimit(&ConfigurationManager::GetMaxPingInactivityTime, "maxPingInactivityTime", 10);
  S::minPingInactivityTime = PingLimit(&ConfigurationManager::GetMinPingInactivityTime, "minPingInactivityTime", 3);
  // The connection's keys ("waitTimeSessionState") are not A/B-tested.
  S::generalParameterInt = [](const std::string& name, int32_t defaultValue) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter(name, defaultValue) : defaultValue;
  };
  S::onSessionGroups = ApplySessionGroups;

  // login flow
  S::loginWithLastUsedCredentials = [](bool force) { ReroraLoginFlow::LoginWithLastUsedCredentials(force); };
  S::abortLogin = [] { ReroraLoginFlow::Abort(); };
  S::clearDeferredLogin = [] { ReroraLoginFlow::ClearLoginRequestForTheNextSessionState(); };
  S::startDeferredLogin = [] { ReroraLoginFlow::StartDeferredLogin(); };
  S::onHostChanged = [] { Quillon::RYLoginFlow::LoginFlow::OnHostChanged(); };
  S::recordSession = [](const protocol::session_state& session, std::optional<S::Realm> realmSent) {
    ReroraLoginFlow::RecordSession(session, realmSent);
  };
  S::onIncorrectLogin = [](S::Realm realm) { ReroraLoginFlow::ReloginAfterIncorrectLogin(realm); };
  S::onLoggedInElsewhere = [] { ReroraLoginFlow::TeaseFacebookInLoginPage = false; };
  S::signOutFromIdSourceNetworks = [] { ReroraLoginFlow::SignOutFromIdSourceNetworks(); };
  S::forceSaveGuestRealm = [] {
    Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance();
    if (flow == nullptr) return;
    if (auto* persistence = dynamic_cast<ReroraRyLoginFlow::ReroraLoginDataPersistence*>(flow->GetPersistence())) {
      persistence->ForceSaveGuestRealm();
    }
  };

  // interface
  S::activePageName = [] { return UIManager::ActivePageName(); };
  S::goToPage = [](const std::string& page) { UIManager::GoToPage(page); };
  S::goToLoginPage = [](net::LoginPageNotice notice) { ReroraLoginFlow::GoToLoginPage(ToPanel(notice)); };
  S::isNetworkErrorShown = [] { return UIRoot::IsNetworkErrorShown(); };
  S::waitPanelConnectionDone = [] { UIWaitConnectionPanel::OnConnectionToServerDone(); };
  S::waitPanelConnectionFailed = [] { UIWaitConnectionPanel::OnConnectionFailed(); };
  S::showWaitingMiniPanel = [](const std::string& text, int32_t priority) { UIRoot::ShowWaitingMiniPanel(text, priority); };
  S::removeWaitingMiniPanel = [](const std::string& text) { UIRoot::RemoveWaitingMiniPanel(text); };
  S::removePanelsOfflineMode = [] { UIRoot::RemovePanelsOfflineMode(); };

  // player record (the stored login data is read by the connection's own default)
  S::localeInfo = []() -> std::optional<protocol::locale_info> { return LocaleInfoUtil::GetLocaleInfo(); };
  S::appleFirstName = [] {
    const auto* apple = Quillon::AppleSignInFlowWrapper::AppleSignInWrapper::Instance();
    return apple != nullptr ? apple->FirstName() : std::string();
  };
}

// ---------------------------------------------------------------- login and account

void BindLogin(UnwiredList& waiting) {
  using L = ReroraRyLoginFlow::LoginServices;
  L::sendUpgradeGuestRequest = [](L::IdSource target, const std::string& token, const std::string& firstName,
                                  L::UpgradeGuestCallback callback) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    net::UpgradeGuestData upgrade;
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
  L::setInitSessionStateArrived = [](bool value) { ServerConnection::initSessionStateArrived = value; };
  L::requestUserAvatarAgain = [] { ServerConnection::ShouldRequestUserAvatarAgain = true; };
  waiting.Hook("LoginServices::showLoginFinalFeedbackPopup", Needs(by::kShell, "feedback popups"));
  waiting.Hook("LoginServices::onAppleLoginError", Needs(by::kConnection, "login errors of the connection wait panel"));
  waiting.Hook("LoginServices::onFacebookLoginError", Needs(by::kConnection, "login errors of the connection wait panel"));
  waiting.Hook("LoginServices::gentlyDismissConnectionPanel", Needs(by::kConnection, "the wait panel's gentle dismissal"));
  waiting.Hook("LoginServices::askYesNo", Needs(by::kShell, "the yes/no panel (every question answers no)"));
  L::generalParameterFloat = [](const std::string& name, float defaultValue) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter(name, defaultValue) : defaultValue;
  };
  waiting.Hook("LoginServices::remoteNotificationToken", Needs(by::kConsents, "remote notifications"));
  waiting.Hook("LoginServices::resetLocalProducts", Needs(by::kPurchases, "local products"));
}

// ---------------------------------------------------------------- interface

void BindInterface(UnwiredList& waiting) {
  UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
  UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
  UIWaitConnectionPanel::goToLoginPage = [](UINetworkErrorType error) { ReroraLoginFlow::GoToLoginPage(error); };
  waiting.Hook("UIElement::playSound", Needs(by::kPresentation, "audio manager"));
  waiting.Hook("UIDynamicManager::isSoftTutorialInProgress", Needs(by::kMatchPages, "soft tutorials"));

  for (const CompositionRoot::EmptyPage& page : CompositionRoot::EmptyPages()) waiting.Page(page.name, page.waitsFor);

  // Classes that do the least their callers rely on, waiting for their area.
  const std::vector<std::pair<const char*, std::string>> standIns = {
      {"UIWaitConnectionPanel", Needs(by::kConnection, "its texts, the walk to the main page, login errors")},
      {"UINetworkError", Needs(by::kConnection, "the network-error popups")},
      {"UIWaitingPanel", Needs(by::kShell, "system panels")},
      {"UIFeedbackMessage", Needs(by::kShell, "feedback popups")},
      {"UIFeedbackMessageDoubleLine", Needs(by::kShell, "feedback popups")},
      {"UIUpgradeGamePanel", Needs(by::kShell, "system popups")},
      {"UILanguagePanel", Needs(by::kLocalization, "language panel")},
      {"UIFakeLoginPanel", Needs(by::kLogin, "look-alike login panel")},
      {"TutorialManager", Needs(by::kMatchPages, "tutorial state machine")},
      {"UIMatchMakingPage", Needs(by::kMatchPages, "match-making page")},
      {"UIMainPage", Needs(by::kLobby, "main page")},
      {"UIMainMorePopup", Needs(by::kLobby, "main page's more menu")},
      {"UIRewardPage", Needs(by::kRewards, "post-match reward page")},
      {"UICareer3DPage", Needs(by::kCareerMap, "career map page")},
      {"UICareerTierPanel", Needs(by::kCareer, "tier panel")},
      {"UICareerRefillPanel", Needs(by::kCareer, "lives refill")},
      {"UIBallsPanel", Needs(by::kBalls, "balls panel")},
      {"UISkillsPanel", Needs(by::kBalls, "skills panel")},
      {"UIInfoBalls", Needs(by::kBalls, "balls info")},
      {"UIInfoSkills", Needs(by::kBalls, "skills info")},
      {"UIInfoSingleStatPanel", Needs(by::kBalls, "skill info")},
      {"UIWheelPanel", Needs(by::kPrizes, "prize wheel")},
      {"UIOddsInfoPanel", Needs(by::kPrizes, "odds info")},
      {"UIInfoTimedBagsPanel", Needs(by::kPrizes, "timed bags")},
      {"UIContinuePlayPanel", Needs(by::kMiniGames, "continue offer")},
      {"LuckyShotManager", Needs(by::kMiniGames, "lucky shot")},
      {"Rerora::Targets::TargetsManager", Needs(by::kMiniGames, "targets")},
      {"Rerora::WallManager", Needs(by::kMiniGames, "walls")},
      {"SpecialEventsManager", Needs(by::kEvents, "running event")},
      {"CustomViewManager", Needs(by::kEvents, "event views")},
      {"UISpecialEventEnterPopup", Needs(by::kEvents, "event entry")},
      {"UISpecialEventProgressPage", Needs(by::kEvents, "event progress")},
      {"UISpecialEventCupPresentationPanel", Needs(by::kCups, "cup presentation")},
      {"UILeaderboardInfoPanel", Needs(by::kLeaderboards, "leaderboard info")},
      {"UILeaderboardInfoLeaguePanel", Needs(by::kLeaderboards, "league info")},
      {"UILeaderboardLastResults", Needs(by::kLeaderboards, "last results")},
      {"UICompetitionPrizePanel", Needs(by::kLeaderboards, "competition prize")},
      {"UIEmotePreviewPanel", Needs(by::kEmotes, "emote preview")},
      {"UIPlayWithFriendsPanel", Needs(by::kFriends, "play with friends")},
      {"UIFriendsInvitePanel", Needs(by::kFriends, "friends invite")},
      {"UIFacebookInviteLoginPanel", Needs(by::kFriends, "social invite")},
      {"UISendGiftsPanel", Needs(by::kFriends, "gifts")},
      {"UIUserDataPanel", Needs(by::kFriends, "player data")},
      {"UIUserProfilePanel", Needs(by::kFriends, "own profile")},
      {"UIBecomeVipPanel", Needs(by::kPurchases, "VIP offer")},
      {"UIShopScrollerPage", Needs(by::kShop, "shop page")},
      {"UIShopBagsDescriptionPanel", Needs(by::kShop, "bag description")},
      {"UIShopBallsDescriptionPanel", Needs(by::kShop, "ball description")},
      {"UIShopCurrencyDescriptionPanel", Needs(by::kShop, "currency description")},
      {"UIFreeCashPopup", Needs(by::kShop, "free currency offer")},
      {"UIDailyDealDescriptionPanel", Needs(by::kDeals, "daily deal")},
      {"UIPiggyBankInfoPanel", Needs(by::kDeals, "piggy bank info")},
      {"PromoManager", Needs(by::kPromotionEngine, "promotion engine")},
      {"UIPopupPromoConfirm", Needs(by::kPromotions, "promotion purchase")},
      {"UIPromoBagPropose", Needs(by::kPromotions, "promotion bag")},
      {"UIPromoPopupNoScrollerPanel", Needs(by::kPromotions, "promotion visual")},
      {"UITargetAdsPanel", Needs(by::kConsents, "targeted adverts consent")},
      {"UITargetAdsNegativeFeedbackPanel", Needs(by::kConsents, "targeted adverts refusal")},
      {"UIConsentIDFAPanel", Needs(by::kConsents, "advertising identifier")},
      {"UIPrivacyPolicyPanel", Needs(by::kConsents, "privacy policy")},
      {"WhatsNewPopup", Needs(by::kConfiguration, "What's New")},
  };
  for (const auto& [name, needs] : standIns) waiting.StandIn(name, needs);
}

// ---------------------------------------------------------------- player record and localization

void BindPlayerRecord(UnwiredList& waiting) {
  PlayerData::roundTripMilliseconds = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr ? connection->GetRTT() : 0.0f;
  };
  // The name separator, at each main parse; a configuration without one keeps the profile's.
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback(&PlayerData::usernameLimitCharacters, "usernameLimitCharacters",
                          [] {
                            ConfigurationManager* config = ConfigurationManager::Instance();
                            if (config == nullptr) return;
                            const std::string separator = config->GetUsernameLimitCharacters();
                            if (separator != ConfigurationArchive::NONE_TEXT) PlayerData::usernameLimitCharacters = separator;
                          }),
      true);
  waiting.Hook("PlayerData::levelUpTrigger", Needs(by::kConfiguration, "client triggers"));
  waiting.Hook("PlayerData::isMissionReplacementProduct",
               Needs(by::kMissions, "mission replacement product (its id 100025 is the missions manager's, and the "
                                    "packaged configuration sells no such product)"));
  waiting.Hook("PlayerData::requestUserInfo", Needs(by::kConnection, "user info requests"));
  waiting.Hook("PlayerData::productIsBoost", Needs(by::kPrizes, "boosts handler (no product counts as a boost)"));
  waiting.Hook("PlayerData::onBallCollected", Needs(by::kPrizes, "the card page's ball-collected achievement event"));
  waiting.Hook("PlayerData::onBallCustomizationAcquired", Needs(by::kAnalytics, "acquired ball trails and goal effects"));

  LocalizationManager::Hooks& texts = LocalizationManager::hooks();
  texts.currentAbTests = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr ? tests->GetCurrentAbTests() : LocalizationManager::ABTests{};
  };
  texts.hideWaitingPanel = HideWaitingPanel;
  texts.uiReady = [] { return GameManager::Instance() != nullptr && UIRoot::Instance() != nullptr; };
  waiting.Hook("LocalizationManager::Hooks::deviceLocale", Needs(by::kPlatform, "device language"));
  // A missing key reads "none" in the configuration; the texts keep their own default then.
  texts.generalParameter = [](const std::string& key, const std::string& defaultValue) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return defaultValue;
    std::string value = config->GetGeneralParameter(key, defaultValue);
    return value == ConfigurationArchive::NONE_TEXT ? defaultValue : value;
  };
  texts.onChangeLanguage = [] {
    if (GameManager* game = GameManager::Instance()) game->OnChangeLanguage();
  };
}

// ---------------------------------------------------------------- match control

void BindMatch(UnwiredList& waiting) {
  Rerora::GameplayManager::SetServices(std::make_shared<GameMatchServices>());

  // What GameMatchServices leaves at MatchServices' defaults.
  const std::vector<std::pair<const char*, const char*>> calls = {
      {"TriggerMatchStart", by::kCore},
      {"SetPendingMinigameMatch", by::kConnection},
      {"ClearTurnTimeOut", by::kConnection},
      {"IsTurnTimeOut", by::kConnection},
      {"SendStartShotAnimation", by::kConnection},
      {"SendShotTaken", by::kConnection},
      {"PauseAssetBundles", by::kDownloads},
      {"ResumeAssetBundles", by::kDownloads},
      {"OnGraphicsStartGame", by::kPresentation},
      {"SetupMatchWeather", by::kPresentation},
      {"SetupAutoConfigurables", by::kPresentation},
      {"SetPerformanceEvaluation", by::kPresentation},
      {"StageHasPenaltyPoint", by::kPresentation},
      {"StartMatchSounds", by::kPresentation},
      {"StopMatchSounds", by::kPresentation},
      {"CrowdPlayerScored", by::kPresentation},
      {"CrowdOpponentScored", by::kPresentation},
      {"CrowdPlayerHitTarget", by::kPresentation},
      {"CrowdOpponentHitTarget", by::kPresentation},
      {"PlayGoalPostExultSound", by::kPresentation},
      {"PlayGoalPostUuuhSound", by::kPresentation},
      {"PlayStadiumCrowdGoalSound", by::kPresentation},
      {"PlaySound", by::kPresentation},
      {"GetOverriddenStadiumMaterial", by::kPresentation},
      {"WeatherOnPlayerPositionChanged", by::kPresentation},
      {"ResetFeintToggles", by::kMatchPages},
      {"SetVisibleHitShotOppDest", by::kMatchPages},
      {"StartTimeCountdown", by::kMatchPages},
      {"SetupUiForTargetShootingMiniGame", by::kMatchPages},
      {"SetupUiForRedBlueMiniGame", by::kMatchPages},
      {"ShowWind", by::kMatchPages},
      {"OnOpponentScoreChanged", by::kMatchPages},
      {"ShowOpponentNotice", by::kMatchPages},
      {"IsUiBlockingSwipes", by::kMatchPages},
      {"SetFeintToggleOnChangeTurn", by::kMatchPages},
      {"ShowSwipeSpeedGauge", by::kMatchPages},
      {"HideSwipeSpeedGauge", by::kMatchPages},
      {"ShowNotice", by::kMatchPages},
      {"ShowGoalNotice", by::kMatchPages},
      {"ShowGKMistakeNotice", by::kMatchPages},
      {"UpdateShotCountGfx", by::kMatchPages},
      {"OnPenaltyShotGoal", by::kMatchPages},
      {"OnPenaltyShotMiss", by::kMatchPages},
      {"FadeInAndOut", by::kShell},
      {"UpdateLifes", by::kMatchPages},
      {"ShowGeneralNotice", by::kMatchPages},
      {"HideIngamePointsNotice", by::kMatchPages},
      {"OnIngameSetupNewShot", by::kMatchPages},
      {"IngameCountdownRunning", by::kMatchPages},
      {"InKeeperOrShootingTutorial", by::kMatchPages},
      {"SendGoalsChangedEvent", by::kShell},
      {"SendPlayerScoreChangedEvent", by::kShell},
      {"SendOpponentScoreChangedEvent", by::kShell},
      {"IsPointerOverUIObject", by::kShell},
      {"EnsurePlayerEquipmentLoaded", by::kEquipment},
      {"BuildKeeperMiniGameBotLook", by::kCustomisation},
      {"CurrentBallId", by::kBalls},
      {"CurrentBallCategory", by::kBalls},
      {"CareerStageAiSkillLevel", by::kCareer},
      {"ConfigureCrossbarChallenge", by::kMiniGames},
      {"StartCrossbarChallenge", by::kMiniGames},
      {"ConfigureBoxTakedownChallenge", by::kMiniGames},
      {"StartBoxTakedownChallenge", by::kMiniGames},
      {"EndRunningChallenges", by::kMiniGames},
      {"TrickshotsChallengeOnGoing", by::kMiniGames},
      {"TargetsAutoAimOffset", by::kMiniGames},
      {"CrossbarAutoAimOffset", by::kMiniGames},
      {"FirstActiveTargetPosition", by::kMiniGames},
      {"TargetsSphereCast", by::kMiniGames},
      {"OnTargetTrigger", by::kMiniGames},
      {"SetTargetsLastHit", by::kMiniGames},
      {"TargetsOnPlayerPositionChanged", by::kMiniGames},
      {"OnMatchTargetMiss", by::kMiniGames},
      {"OnMatchTargetHit", by::kMiniGames},
      {"OnMatchWallHit", by::kMiniGames},
      {"PracticeBarrierSwitchOn", by::kMiniGames},
      {"ShowWallAtBlock", by::kMiniGames},
      {"ShowWallForBotMpMatch", by::kMiniGames},
      {"SetupServerWalls", by::kMiniGames},
      {"FutureWallWorldPosition", by::kMiniGames},
      {"LuckyShotRecords", by::kMiniGames},
      {"SetLuckyShotVelocities", by::kMiniGames},
      {"SetLuckyShotRecords", by::kMiniGames},
      {"LuckyShotWindDir", by::kMiniGames},
      {"LuckyShotWindAcceleration", by::kMiniGames},
      {"ShowLuckyShotTouchSpeed", by::kMiniGames},
      {"ResetLuckyShotTouchSpeed", by::kMiniGames},
      {"LuckyShotClearShotOnGoing", by::kMiniGames},
      {"LuckyShotSetHitPole", by::kMiniGames},
      {"LuckyShotSetHitGround", by::kMiniGames},
      {"LuckyShotAlreadyCollided", by::kMiniGames},
      {"LuckyShotEnded", by::kMiniGames},
      {"CrossbarEvaluateHit", by::kMiniGames},
      {"CrossbarFlyingTimeEnded", by::kMiniGames},
      {"CrossbarShotEnd", by::kMiniGames},
      {"CrossbarOnStep", by::kMiniGames},
      {"BoxTakedownShotMiss", by::kMiniGames},
      {"BoxTakedownCheckSpawnCondition", by::kMiniGames},
      {"StartRegisterTouch", by::kPlatform},
      {"StopRegisterTouch", by::kPlatform},
      {"OnKicksSpecialMovePrepared", by::kKick},
      {"OnMatchShotSaved", by::kAnalytics},
      {"OnKicksGoal", by::kAnalytics},
      {"OnKicksMiss", by::kAnalytics},
      {"OnMatchReplay", by::kAnalytics},
      {"OnAnalyticsGameStart", by::kAnalytics},
      {"SetPromoUpdatesLocked", by::kPromotionEngine},
      {"DisconnectFromClubChat", by::kClubs},
      {"OnKicksTooEarly", by::kAnalytics},
      {"OnKicksTooLate", by::kAnalytics},
      {"OnKicksTooHigh", by::kAnalytics},
      {"OnKicksTooLow", by::kAnalytics},
      {"OnKicksWrongDirection", by::kAnalytics},
      {"CanAiShotForExtraTime", by::kMatch},
      {"IsFaderShown", by::kShell},
      {"FadeToBlack", by::kShell},
      {"FadeToTransparent", by::kShell},
      {"PlayExultSoundBad", by::kPresentation},
      {"UpdateShotCount", by::kMatchPages},
  };
  for (const auto& [call, subsystem] : calls) {
    const std::string name = std::string("MatchServices::") + call;
    if (!waiting.Contains(UnwiredList::Kind::Hook, name)) waiting.Hook(name, subsystem);
  }
}

// ---------------------------------------------------------------- game controller

void BindController(UnwiredList& waiting) {
  GameManager::SetServices(std::make_shared<GameControllerServices>());
  for (const CompositionRoot::ServiceCall& call : CompositionRoot::ControllerCalls()) {
    if (!call.answered) waiting.Hook(std::string("GameManagerServices::") + call.name, call.waitsFor);
  }

  // The least forms the controller made of the classes it calls.
  const std::vector<std::pair<const char*, std::string>> standIns = {
      {"TurnManager", Needs(by::kMatch, "the turn flow (swap logic, start and reset only)")},
      {"FakeServer", Needs(by::kMatch, "the bot's answers (its switches only)")},
      {"LevelManager", Needs(by::kKick, "the rest of the level (shot positions and reward objects only)")},
      {"EmoteSystem", Needs(by::kEmotes, "choosing and equipping emotes (the victory emotes only)")},
      {"EmoteUtils", Needs(by::kEmotes, "the victory emotes' staging only")},
      {"EmoteScriptableVictory", Needs(by::kEmotes, "victory emotes as packaged data only")},
      {"Rerora::SkillsManager", Needs(by::kBalls, "the stats' values (cards and levels only)")},
      {"PlayWithFriendsManager", Needs(by::kFriends, "challenges and the friend list (two flags only)")},
      {"TrickshotsManager", Needs(by::kMiniGames, "trick shots (the challenge flag, its ticket and answer only)")},
      {"ReroraRewardedLinks", Needs(by::kPromotions, "rewarded links (the waiting popup only)")},
      {"CorvellPiggyBankManager", Needs(by::kDeals, "the piggy bank (its product and answer only)")},
      {"UIShopPopup", Needs(by::kShop, "the shop popup (its not-enough-currency notices only)")},
      {"AchievementsManager", Needs(by::kMissions, "the achievement list and progress (its events only)")},
      {"Achievement", Needs(by::kMissions, "achievements (the fields the notices read only)")},
      {"WelcomeBonusManager", Needs(by::kPrizes, "eligibility and timing (the received notice only)")},
      {"UserPlayerPrefsHandler", Needs(by::kLocalization, "the game's preference keys (the new-items list only)")},
      {"GameServerRequests", Needs(by::kConnection, "the controller's requests until the connection sends its own")},
  };
  for (const auto& [name, needs] : standIns) waiting.StandIn(name, needs);
}

// The connection's answers that the controller takes. Handlers belong to the
// connection component, so they are bound once it has woken.
void BindControllerHandlers(ServerConnection& connection) {
  connection.SetMessageHandler(protocol::req::PurchaseProductResponse, [](const protocol::req& answer) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
      engine::Debug::LogWarning("[ServerConnection] purchase answer without a game controller; ignored");
      return;
    }
    const protocol::purchase_product_result& data = answer.purchase_product_response_data();
    game->OnPurchaseProductResponse(
        data, std::vector<protocol::user_info_update>(data.product_updates().begin(), data.product_updates().end()));
  });
}

}  // namespace

const std::vector<CompositionRoot::EmptyPage>& CompositionRoot::EmptyPages() {
  static const std::vector<EmptyPage> pages = {
      {"LoginPage", "Login and account: login page"},
      {"HubPage", "Lobby, options and developer tools: hub"},
      {"DebugPage", "Lobby, options and developer tools: debug page"},
      {"TiersPage", "Career and tiers: tiers page"},
      {"ChallengeTiersPage", "Career and tiers: challenge tiers"},
      {"CustomizePage", "Equipment and customise page: customise page"},
      {"LeaderboardPage", "Leaderboards and leagues: leaderboard page"},
      {"EmotesPage", "Emotes and stickers: emotes page"},
      {"IngamePage", "Match pages and tutorials: in-match page"},
      {"TutorialPage", "Match pages and tutorials: tutorial page"},
      {"OpenBagPage", "Prizes, bags, wheel and bonuses: bag opening"},
      {"SpecialEventCupReward", "Knockout cups and country competition: cup reward"},
      {"PlayWithFriendsPage", "Friends, gifts and profiles: play with friends"},
      {"PausePopup", "Match pages and tutorials: pause popup"},
      {"QuitConfirmPopup", "Match pages and tutorials: quit confirmation"},
  };
  return pages;
}


void CompositionRoot::Wire(UnwiredList& waiting) {
  BindStartUp(waiting);
  BindConfiguration(waiting);
  BindConnection(waiting);
  BindLogin(waiting);
  BindInterface(waiting);
  BindPlayerRecord(waiting);
  BindMatch(waiting);
  BindController(waiting);
}

void CompositionRoot::Bind() {
  UnwiredList ignored;
  Wire(ignored);
}

UnwiredList CompositionRoot::Waiting() {
  UnwiredList waiting;
  Wire(waiting);
  return waiting;
}

bool CompositionRoot::Start(const ClientOptions& options) {
  Bind();
  if (!options.contentHost.empty()) BuildConfigurationHandling::contentHostBaseAddress = options.contentHost;
  ServerConnection::SetLaunchEndpoint(options.gameServer);

  engine::GameObject* journey = engine::GameObject::Create("Journey");
  engine::SceneManager::DontDestroyOnLoad(journey);
  journey->AddComponent<JourneyLog>()->Record("start-up");

  if (!engine::SceneManager::LoadScene(0)) {
    engine::Debug::LogError("freekick: the first scene of the build order could not be loaded");
    return false;
  }
  // Scene components have woken but not started: the version check has not asked yet.
  if (!options.contentHostCa.empty()) {
    if (ConfigurationManager* config = ConfigurationManager::Instance()) config->extraCaFile = options.contentHostCa;
  }
  if (ServerConnection* connection = ServerConnection::Instance()) BindControllerHandlers(*connection);
  return true;
}

}  // namespace freekick::app
