/*
 * Runs the lobby's main page. A show rebuilds it from the state of the player, the connection and
 * the tutorial, a hide takes its bars and scene down, and Update does the periodic checks.
 * GoToPageInternal does not change pages itself: it records the name in pageToGo, and a later
 * Update routes it or, for "PracticeFake", waits for the stadium first. An empty pageToGo
 * therefore means that the page stays. Awake has to run before the page's enter and exit events
 * can reach it, and it also sorts the start-up offers that the periodic checks bring up.
 */
#include "lobby/UIMainPage.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/map/Career3DManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/animation/Animation.h"
#include "lobby/UIUserPanel.h"
#include "missions/AchievementsManager.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "seasonpass/UISeasonMainButton.h"

#include <map>
#include <string>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/TimeManager.h"
#include "customization/character/ObjPresenterManager.h"
#include "core/state/AppStateManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "config/ReroraABTests.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FooterManager.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIStartPageMenu.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "lobby/UIStartupElement.h"
#include "match/control/GameplayManager.h"
#include "controller/TutorialManager.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagButton.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "engine/Template.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "missions/ReroraMissionEventUtils.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "ranks/UIWeeklyCompetition.h"
#include "social/ReroraFacebook.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UI3DManager.h"
#include "presentation/stage/CrowdManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "services/ReroraRuledActions.h"

namespace {

// Least time between two idle ticks. upTimer holds the time of the last one; setting it to -1
// makes the next idle Update tick at once, as even at time 0 the difference is 1 s.
constexpr float kIdleTickSeconds = 0.2f;

float Now() { return TimeManager::time(); }

GameManager* Controller() { return GameManager::Instance(); }

// No level at all counts as no striker, so callers need no check of their own.
bool HasPlayerStriker() {
  const std::optional<LevelObjects> level = GameManager::Services().Level();
  return level && level->playerStriker;
}

void Hide3DScene() {
  if (UI3DManager* scenes = UI3DManager::Get()) scenes->HideScene(true);
}

// The menu scene's striker goes to the presenter, for the player to turn it.
void PresentStriker() {
  Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance();
  UI3DManager* scenes = UI3DManager::Get();
  if (presenter == nullptr || scenes == nullptr) return;
  // A scene without a striker at this path leaves the presenter as it is.
  if (engine::Transform* striker = scenes->transform()->Find("Characters/Striker")) presenter->InitObject(striker);
}

// A kit bought in the shop: the crowd cheers once, on the first showing after it, for the striker wearing it.
void CheerForABoughtKit() {
  if (!OfficialKitsManager::AnimateExultForOfficialKit) return;
  // Cleared before the returns below, so a showing that finds no striker to cheer for still uses
  // the cheer up.
  OfficialKitsManager::AnimateExultForOfficialKit = false;
  // The level's own striker stands in the lobby: its crowd's sound is the cheer.
  if (HasPlayerStriker()) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayExultSound(true);
    return;
  }
  UI3DManager* scenes = UI3DManager::Get();
  if (scenes == nullptr || scenes->transform()->Find("Characters/Striker") == nullptr) return;
  // The crowd is preferred; the bare sound stands in when there is no crowd manager.
  if (Rerora::CrowdManager* crowd = Rerora::CrowdManager::Get()) {
    crowd->Exult();
  } else if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlayExultSound(true);
  }
}

}  // namespace

// The layer name belongs in the string: IsPageEnterAnimDone compares this hash with the state's
// fullPathHash, which covers the whole path.
int32_t UIMainPage::PageEnterId() { return engine::Animator::StringToHash("Base Layer.MainPageEnter"); }

// Run-time state such as pageToGo, the timers and the subscription tokens is left out of the
// visit; a new member that should come from the template has to be added here.
void UIMainPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("startPageMenu", startPageMenu);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("topBadgesPlaceHolder", topBadgesPlaceHolder);
  v.Field("lbPlaceHolder", lbPlaceHolder);
  v.Field("PromoGo", PromoGo);
  v.Field("btConnectOffline", btConnectOffline);
  v.Field("tfConnectBtnLabel", tfConnectBtnLabel);
  v.Field("mainPlayButton", mainPlayButton);
  v.Field("topBar", topBar);
  v.Field("disactivablesElements", disactivablesElements);
  v.Field("anim", anim);
  v.Field("loadingBG", loadingBG);
  v.Field("startupElementsHolder", startupElementsHolder);
  v.Field("leaderboardFlowBT", leaderboardFlowBT);
  v.Field("weeklyCompetition", weeklyCompetition);
  v.Field("practiceStageWaitSeconds", practiceStageWaitSeconds);
  v.Field("btMail", btMail);
  v.Field("careerBtn", careerBtn);
  v.Field("topBadgesHandler", topBadgesHandler);
  v.Field("LogoGO", LogoGO);
  v.Field("Logoimg", Logoimg);
  v.Field("LogoAnimation", LogoAnimation);
  v.Field("userPanel", userPanel);
  v.Field("seasonPassButtonInstance", seasonPassButtonInstance);
  v.Field("timedBagsBarPlaceholder", timedBagsBarPlaceholder);
  v.Field("timedBagsBarTemplate", timedBagsBarTemplate);
}

// Built once, on the first call, on top of the base's table. Handlers are looked up by these
// strings, so a renamed method keeps working for senders only while its string stays the same.
// Signal_OnShow and Signal_OnHide are missing on purpose of routing: they arrive through the
// UIPage events subscribed in Awake.
const engine::MessageTable& UIMainPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnShow", &UIMainPage::OnShow),
       engine::Message("OnConnectionToServerDone", &UIMainPage::OnConnectionToServerDone),
       engine::Message("RefreshButtons", &UIMainPage::RefreshButtons),
       engine::Message("ResetIsInitialized", &UIMainPage::ResetIsInitialized),
       engine::Message("OnChangeLanguage", &UIMainPage::OnChangeLanguage),
       engine::Message("OnPlayerDataReceived", &UIMainPage::OnPlayerDataReceived),
       engine::Message("OnPlayerAvatarReceived", &UIMainPage::OnPlayerAvatarReceived),
       engine::Message("UpdateInterface", &UIMainPage::UpdateInterface),
       engine::Message("OnShopPopupAppeared", &UIMainPage::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &UIMainPage::OnStartRemoveShopPopup),
       engine::Message("OnBigPanelAppeared", &UIMainPage::OnBigPanelAppeared),
       engine::Message("OnStartRemoveBigPanel", &UIMainPage::OnStartRemoveBigPanel),
       engine::Message("OnWheelPanelAppeared", &UIMainPage::OnWheelPanelAppeared),
       engine::Message("OnStartRemoveWheelPanel", &UIMainPage::OnStartRemoveWheelPanel),
       engine::Message("OnMinigamesPanelAppeared", &UIMainPage::OnMinigamesPanelAppeared),
       engine::Message("OnStartRemoveMinigamesPanel", &UIMainPage::OnStartRemoveMinigamesPanel),
       engine::Message("OnLeaderboardPopupAppeared", &UIMainPage::OnLeaderboardPopupAppeared),
       engine::Message("OnChangingPanelOnPage", &UIMainPage::OnChangingPanelOnPage),
       engine::Message("OnShopPopupAppearing", &UIMainPage::OnShopPopupAppearing),
       engine::Message("OnShopPopupRemoved", &UIMainPage::OnShopPopupRemoved),
       engine::Message("OnWheelPanelRemoved", &UIMainPage::OnWheelPanelRemoved),
       engine::Message("OnMinigamesPanelAppearing", &UIMainPage::OnMinigamesPanelAppearing),
       engine::Message("OnMinigamesPanelRemoved", &UIMainPage::OnMinigamesPanelRemoved),
       engine::Message("OnCreditsPanelAppeared", &UIMainPage::OnCreditsPanelAppeared),
       engine::Message("OnStartRemoveCreditsPanel", &UIMainPage::OnStartRemoveCreditsPanel),
       engine::Message("UpdateBagBadges", &UIMainPage::UpdateBagBadges),
       engine::Message("UpdateOnPromoPurchase", &UIMainPage::UpdateOnPromoPurchase),
       engine::Message("UpdateSounds", &UIMainPage::UpdateSounds),
       engine::Message("Signal_OnPlayRelease", &UIMainPage::Signal_OnPlayRelease),
       engine::Message("PlayPracticeClick", &UIMainPage::PlayPracticeClick),
       engine::Message("PlayMultiplayerFreeKicks", &UIMainPage::PlayMultiplayerFreeKicks),
       engine::Message("PlayMultiplayerShootingRace", &UIMainPage::PlayMultiplayerShootingRace),
       engine::Message("Signal_OnPlayCareer", &UIMainPage::Signal_OnPlayCareer),
       engine::Message("PlayMultiplayer1VS1Click", &UIMainPage::PlayMultiplayer1VS1Click),
       engine::Message("PlayCareerClick", &UIMainPage::PlayCareerClick),
       engine::Message("PlayWithFriendsClick", &UIMainPage::PlayWithFriendsClick),
       engine::Message("OnStreetTricks", &UIMainPage::OnStreetTricks),
       engine::Message("OnLuckyShot", &UIMainPage::OnLuckyShot),
       engine::Message("PlayMinigamesClick", &UIMainPage::PlayMinigamesClick),
       engine::Message("OnSpinWinClick", &UIMainPage::OnSpinWinClick),
       engine::Message("Signal_OnSpinAndWinRelease", &UIMainPage::Signal_OnSpinAndWinRelease),
       engine::Message("Signal_OnOptionsRelease", &UIMainPage::Signal_OnOptionsRelease),
       engine::Message("Signal_OnMailRelease", &UIMainPage::Signal_OnMailRelease),
       engine::Message("Signal_OnConnectOfflineRelease", &UIMainPage::Signal_OnConnectOfflineRelease),
       engine::Message("Signal_OnShopRelease", &UIMainPage::Signal_OnShopRelease),
       engine::Message("OnSoftCurrencyPlusRelease", &UIMainPage::OnSoftCurrencyPlusRelease),
       engine::Message("OnHardCurrencyPlusRelease", &UIMainPage::OnHardCurrencyPlusRelease),
       engine::Message("Signal_OnLeaderboardRelease", &UIMainPage::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &UIMainPage::Signal_OnClubsRelease),
       engine::Message("Signal_OnFreeCoinsRelease", &UIMainPage::Signal_OnFreeCoinsRelease),
       engine::Message("Signal_OnTimedBagsRelease", &UIMainPage::Signal_OnTimedBagsRelease),
       engine::Message("Signal_OnCustomizeRelease", &UIMainPage::Signal_OnCustomizeRelease),
       engine::Message("OpenCustomizeImmediately", &UIMainPage::OpenCustomizeImmediately),
       engine::Message("OnGiftingRelease", &UIMainPage::OnGiftingRelease),
       engine::Message("OnGiftingDisabledRelease", &UIMainPage::OnGiftingDisabledRelease),
       engine::Message("LoginWithFacebookWithPrize", &UIMainPage::LoginWithFacebookWithPrize),
       engine::Message("Signal_OnFacebookClick", &UIMainPage::Signal_OnFacebookClick),
       engine::Message("IgnoreNewsFeedUrgent", &UIMainPage::IgnoreNewsFeedUrgent),
       engine::Message("UpdateNewsfeedButton", &UIMainPage::UpdateNewsfeedButton)});
  return table;
}

void UIMainPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // Both handlers capture this, so their tokens are kept for OnDestroy to unsubscribe; otherwise
    // the page's events would call into a destroyed object.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
  if (!initialisedStartupElements) InitialiseStartupElements();
}

void UIMainPage::OnDestroy() {
  // Token 0 stands for "not subscribed", here and for the boost token.
  if (achievementsToken_ != 0) AchievementsManager::Instance().OnAchievementLeveledUp.Unsubscribe(achievementsToken_);
  achievementsToken_ = 0;
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // Besides hiding the bar this drops the boost subscription, whose handler also captures this
  // page.
  HideTimedBagsBar();
}

// Before the tutorial settles: the bag lesson asks whether the bar shows a bag to tap.
void UIMainPage::ShowTimedBagsBar() {
  // The bar is built on the first show and reused afterwards. If building fails, timedBagsBar
  // stays empty and the next show tries again; without a placeholder or a template name the page
  // simply has no bar.
  if (!timedBagsBar && timedBagsBarPlaceholder && !timedBagsBarTemplate.empty()) {
    if (std::shared_ptr<engine::Template> source = engine::Template::Load(timedBagsBarTemplate)) {
      if (engine::GameObject* bar = engine::Instantiate(*source, timedBagsBarPlaceholder->gameObject()))
        timedBagsBar = bar->GetComponent<UITimedBagsBar>();
    }
    if (!timedBagsBar) engine::Debug::LogError("[UIMainPage] no timed bags bar in template " + timedBagsBarTemplate);
  }
  UITimedBagsBar* bar = timedBagsBar.get();
  if (bar == nullptr) return;
  // Set before OnShow, so the bar already knows its page when it fills itself.
  bar->mainPage = this;
  bar->OnShow();
  BoostsHandler* boosts = BoostsHandler::Instance();
  // The token check keeps repeated shows without a hide from subscribing twice, which would run
  // OnBoostStart twice for one boost.
  if (boosts != nullptr && boostStartToken_ == 0) {
    boostStartToken_ = boosts->OnBoostStart.Subscribe([this](BoostsHandler::Boosts) { OnBoostStart(); });
  }
}

void UIMainPage::HideTimedBagsBar() {
  if (UITimedBagsBar* bar = timedBagsBar.get()) bar->OnHide();
  if (boostStartToken_ != 0) {
    // Without a handler there is nothing to unsubscribe from; the token is cleared either way, so
    // the next show can subscribe anew.
    if (BoostsHandler* boosts = BoostsHandler::Get()) boosts->OnBoostStart.Unsubscribe(boostStartToken_);
    boostStartToken_ = 0;
  }
}

void UIMainPage::OnBoostStart() {
  if (UITimedBagsBar* shown = timedBagsBar.get()) shown->SetupTimedBagItems(true);
  // A boost can change what the season's button shows.
  if (seasonPassButtonInstance) ConfigureSeasonPassButton();
}

void UIMainPage::ShowCurrencyBar() {
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  if (bars == nullptr || !currencyBarPlaceholder) return;
  bars->ShowCurrencyBar(currencyBarPlaceholder->transform(), true)->SetButtonActiveForBoth(true);
  if (UICurrencyBar* bar = bars->CurrencyBar()) {
    // The count animations stop before the balance is written, so that a running one does not
    // write over it.
    bar->StopSoftCurrencyAnim();
    bar->StopHardCurrencyAnim();
    if (const PlayerData* player = PlayerData::Instance()) bar->SetSoftCurrencyValue(player->userData.softCurrency);
  }
}

// Lets a sent "OnShow" message run the same path as the page's enter event. Signal_OnShow ignores
// its argument, so an empty page_ does no harm.
void UIMainPage::OnShow() { Signal_OnShow(page_.get()); }

void UIMainPage::PageInitialize() {
  const PlayerData* player = PlayerData::Instance();
  // The level at this moment becomes the starting point for noticing levels gained later; without
  // player data it is 0.
  lastPlayerLevel = player != nullptr ? player->userData.level() : 0;
  pageInitialized = true;
}

// Brings the whole page up to date: application state, tutorial, leftovers of play, then the
// page's own parts, and last the entering animation together with the reset of the leaving state.
// It can end early in two places, at a retried login and when the animator says the page has
// already entered. Steps before that second check therefore have to bear being run again without a
// hide between.
void UIMainPage::Signal_OnShow(UIPage* /*page*/) {
  UIRoot::AssertUICameraActive();
  // From here on equipping counts for missions and achievements.
  ReroraMissionEventUtils::BlockTriggeringEvent = false;
  LayoutByAbGroup();
  UIBackgroundController* background = UIBackgroundController::Instance();
  if (background != nullptr) background->SetStandardMaterial();

  // The application state.
  ServerConnection* connection = ServerConnection::Instance();
  const bool connected = connection != nullptr && connection->IsConnected();
  UIRoot* root = UIRoot::Instance();
  // A wheel left open is shown again, and the application state is not moved to the main page
  // underneath it.
  if (root != nullptr && root->wheelPanel && root->wheelPanel->activeSelf()) {
    UIRoot::ShowWheelPanel();
  } else if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    // Offline has a state of its own. When connected but with the waiting panel still up, neither
    // branch applies and the state stays as it was.
    if (!connected) {
      states->ChangeState(StateManagement::State::OfflineMainPage, std::nullopt);
    } else if (!UIRoot::WaitConnectionPanelIsEnabled()) {
      states->ChangeState(StateManagement::State::MainPage, std::nullopt);
    }
  }

  // The first lesson pauses every bundle download; the lobby is where they go on.
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  GameManager::isInSpecialEventMode = false;
  GameManager::receivedSpecialEventReward = false;
  if (GameManager* controller = Controller()) controller->ResetCameraIfNeeded();
  // A shown main page drops an entry's wish for the progress page.
  UISpecialEventEnterPopup::ShouldShowProgressPage = false;
  UISpecialEventEnterPage::ShouldShowProgressPage = false;
  UISpecialEventProgressPage::AnimateEntrance = true;
  if (!pageInitialized) {
    // Runs while pageInitialized is false, so the level baseline is not taken again on each show.
    PageInitialize();
    // Left while in the customise page: its list of new items was never looked at.
    if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get(); prefs != nullptr && prefs->GetIsInCustomize()) {
      prefs->FreeNewItemsList();
      prefs->SetIsInCustomize(false);
    }
  }
  if (WeatherManager* weather = WeatherManager::Instance()) weather->ResetWeather(true);
  // Subscribed once and kept across hides, so level-ups reach the page while another one is in
  // front; OnDestroy ends it.
  if (achievementsToken_ == 0) {
    achievementsToken_ = AchievementsManager::Instance().OnAchievementLeveledUp.Subscribe(
        [this](const AchievementEventArgs& args) { Instance_OnAchievementLeveledUp(args); });
  }

  ShowTimedBagsBar();
  if (UIWeeklyCompetition* ranking = weeklyCompetition.get()) ranking->Setup();
  // Uses the connection state read at the top of this show, the same one that chose the
  // application state.
  SettleTutorial(connected);

  if (UILoader* loader = UILoader::Instance()) loader->LoadingEnd();
  // A career map still loading, or left loaded, gives way to the main page.
  if (Career3DManager* map = Career3DManager::Instance()) {
    map->AbortLoading();
    if (map->IsLoaded()) map->EndCareer(true);
  }
  ToggleLoading(false);
  ReEnableElementsForFPS(true);

  // Whatever a match or mini-game left running is quit before the page fills.
  UIManager* pages = UIManager::Instance();
  const std::string previous = pages != nullptr ? pages->PreviousPageName() : std::string();
  // The first show cleans up too, whatever the previous page's name says. Each quit below still
  // asks whether its game is running, so coming from a lucky shot does not quit a match that never
  // started.
  if (previous == "IngamePage" || previous == "LuckyShotIngame" || previous == "UITrickshotsIngamePage" || isFirstTime) {
    if (GameManager* controller = Controller()) controller->SetupForOffgame(true, false);
    if (auto* match = Rerora::GameplayManager::Get(); match != nullptr && match->IsGameStarted()) match->QuitGame(false);
    if (LuckyShotManager* lucky = LuckyShotManager::Instance(); lucky != nullptr && lucky->ChallengeOnGoing) {
      lucky->QuitLuckyShot(false, false);
    }
    if (TrickshotsManager* tricks = TrickshotsManager::Instance(); tricks != nullptr && tricks->ChallengeOnGoing) {
      tricks->QuitTrickshots(false, false);
    }
  }
  if (isFirstTime && hooks().preloadOpponentLooks) hooks().preloadOpponentLooks();
  // Cleared after both uses above: the clean-up and the one-time preload.
  isFirstTime = false;

  if (connection != nullptr && connection->retryConnection) {
    // Cleared before the login, so the request is used once and the next show does not sign in
    // again.
    connection->retryConnection = false;
    if (!connected) {
      net::ServerConnectionServices::LoginWithLastUsedCredentials(false);
      // The rest of the page is left for a later show; the entering flag and pageToGo have not
      // been touched yet.
      return;
    }
  }

  if (connection != nullptr) {
    connection->SetCurrentState(ClientState::Offgame);
    connection->ClearExceptionCatched();
  }
  // A page that paused the menu background (the career map, a profile) may
  // not have resumed it on its way out.
  if (background != nullptr) background->ResumeRendering();
  HideBackgroundLogo(background);
  if (allowChangeBackground) {
    // One-shot: InitSession runs on the first show that gets this far after allowChangeBackground
    // was set.
    if (GameManager* controller = Controller()) controller->InitSession();
    allowChangeBackground = false;
  }

  if (UIUserPanel* panel = userPanel.get()) {
    panel->SetupUserPanel();
    panel->SetupAvatar();
  }
  ConfigureSpecialEventBadge(false);
  ConfigureTrickshotBadge();
  // Levels passed since the last look, once the player's data is in; a show
  // that signs in again above looks on its next run.
  if (const PlayerData* player = PlayerData::Instance(); player != nullptr && player->dataPlayerReady) {
    CheckPlayerLevelChanges(player->userData.level());
  }
  ConfigureSeasonPassButton();
  // An open wheel panel keeps the currency bar from being placed on this page.
  if (root == nullptr || !root->wheelPanel || !root->wheelPanel->activeSelf()) ShowCurrencyBar();

  if (tfConnectBtnLabel) tfConnectBtnLabel->SetLocalizationId("options_connect", false, true);
  UpdateBtnsForConnectionState();
  leavingGuard.Release();
  if (background != nullptr) background->EnterGameModeMenu();
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    // Hiding or leaving switched this object off, so it is switched on before its menu enters.
    startPageMenu->SetActive(true);
    menu->EnterStartPageMenu();
  }
  PresentStriker();
  CheerForABoughtKit();
  UpdateNewsfeedButton();
  Setup();
  const ReroraFacebook* facebook = ReroraFacebook::Instance();
  GameManager::mustShowLikeOnFacebook = facebook != nullptr && facebook->ConditionsAreMet();
  if (ReroraRuledActions* ruled = ReroraRuledActions::Instance()) ruled->OnMainPageShown();
  if (hooks().showDeletionScheduledPopupOnConditions) hooks().showDeletionScheduledPopupOnConditions();

  // A second show without a hide stops here.
  if (engine::Animator* animator = anim.get()) {
    // Signal_OnHide and GoToPageInternal clear this flag, so a show after either gets past this
    // check. Without an animator there is no flag to ask, and the steps below run on each show.
    if (animator->GetBool("entering")) return;
    animator->SetBool("entering", true);
    animator->Play("MainPageStart", 0, 0.0f);
  }

  // Drops a request that was never routed; left in place, it would take the player away again on
  // the next Update.
  pageToGo.clear();
  exiting = false;
  // -1 means that no wait is running, which WaitForPracticeStage tests with >= 0.
  practiceWaitStart = -1.0f;
  practiceWait_.Release();
  if (connection != nullptr) {
    connection->keepReconnectionOnShop = false;
    connection->keepReconnectionOnSpinAndWin = false;
  }
  // Makes the first idle Update tick at once instead of after 0.2 s.
  upTimer = -1.0f;
  if (hooks().releaseUnusedLooks) hooks().releaseUnusedLooks();
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnUIMainPageEnter();

  // A club page left open over the lobby goes, without its exit.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      dynamic != nullptr && dynamic->IsNamedElementObjectActive("UIClubPage", true)) {
    dynamic->HideElementNow("UIClubPage");
  }
  // Mirrors the end of Signal_OnHide: with the skip flag set, neither side touches the promo
  // object.
  if (PromoGo && !SkipDisablingPromoGoWhenHiding) PromoGo->SetActive(true);
}

// Brings the tutorial in line with what the lobby can show. The state is read anew at each check,
// so one call can take several steps: from "BeforeTimedBagsTutorial" with a bag to tap it goes to
// "TimedBagsTutorial" and, if that stands at step 0, steps on at once. With a full slot but
// nothing to tap yet it stays in the waiting state until a later call.
void UIMainPage::SettleTutorial(bool connected) {
  if (!connected || engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    // Get() may give nothing; then there is no tutorial to tell about the lost connection.
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->OnConnectionLost(false);
  } else if (TutorialManager::IsInHardTutorial()) {
    // A session that resumes in the bag lesson with nothing to tap waits before it, play open.
    if (TutorialManager::IsInState("TimedBagsTutorial") && !BagToTap()) TutorialManager::GoToState("BeforeTimedBagsTutorial");
    if (TutorialManager::IsInState("BeforeTimedBagsTutorial")) {
      // The bag lesson needs a bag in a timed slot; without one the chain ends here. With
      // one it starts once the page shows it to tap; only its panel moves the lesson on.
      const TimedBagManager* bags = TimedBagManager::Instance();
      if (bags == nullptr || bags->FullSlotsNumber() <= 0) {
        if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
      } else if (BagToTap()) {
        TutorialManager::GoToState("TimedBagsTutorial");
      }
    }
    if (TutorialManager::IsInState("MatchWithBotFreeKicks")) {
      // These are state numbers, not names, so they depend on how the tutorial numbers its states
      // and have to follow if that changes.
      TutorialManager::GoToState(TutorialManager::GetStateDone("TimedBagsTutorial") ? 8 : 2);
    } else if (TutorialManager::IsInState("TimedBagsTutorial") && TutorialManager::IsInStep(0)) {
      if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
    } else if (TutorialManager::IsInState("FreeKicksUnlocked")) {
      if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
    }
  }
  // Stands outside the branches above, so this step is taken offline and outside the hard tutorial
  // as well.
  if (TutorialManager::IsInState("WaitForSecondMatchTutorial") && TutorialManager::IsInStep(1)) {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  }
}

// Takes down what the show put up. It runs from the page's exit event and also from RouteRequest,
// when a page change was refused and the page has to be shown afresh.
void UIMainPage::Signal_OnHide(UIPage* /*page*/) {
  // Without this the next show would stop at its entering check and keep the old request and
  // timers.
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    // The menu gets its exit while its object is still active; the object is switched off further
    // down.
    menu->ExitStartPageMenu();
  }
  OnHide();
  HideTimedBagsBar();
  // The flag is static and shared by the buttons, so a press that was under way must not carry
  // over to the next visit.
  UITimedBagButton::pressed = false;
  if (startPageMenu) startPageMenu->SetActive(false);
  leavingGuard.Release();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->HideGameModeMenu();
  Hide3DScene();
  // The presenter's swipe area covers the screen: left up, it would take the
  // match's touches. A page that presents an object of its own does so on its show.
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) presenter->Reset();
  if (PromoGo && !SkipDisablingPromoGoWhenHiding) PromoGo->SetActive(false);
  // The skip covers a single hide, so it is reset even when there is no promo object.
  SkipDisablingPromoGoWhenHiding = false;
}

// Starts leaving for a page. The first request wins: until Update has routed it, further ones are
// dropped, so two quick taps cannot lead to two pages. The menu and the 3D scene go at once, while
// the page change itself waits for Update.
void UIMainPage::GoToPageInternal(const std::string& pageName) {
  if (!pageToGo.empty()) return;
  pageToGo = pageName;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (startPageMenu) startPageMenu->SetActive(false);
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->AnimateItems(true);
  Hide3DScene();
  if (GameManager* controller = Controller()) controller->OnChangingToPage(pageName, false);
  if (pageName == "PracticeFake") {
    // WaitForPracticeStage measures its limit from here. With a limit of 20 s the page gives up
    // after 20, and the hold taken below would end by itself after 25.
    practiceWaitStart = Now();
    // Past the page's own give-up, should the page stop updating.
    practiceWait_.Hold("practice stage", practiceStageWaitSeconds + 5.0);
  }
}

// Shows the footer for this page and asks it to refresh; ReSetupFooterBar does the first half
// without the refresh.
void UIMainPage::Setup() {
  if (FooterManager* footer = FooterManager::Instance()) {
    footer->Setup(gameObject(), FooterBar::FooterStatus::main);
    footer->RequestUpdate();
  }
}

void UIMainPage::ReSetupFooterBar() {
  if (FooterManager* footer = FooterManager::Instance()) footer->Setup(gameObject(), FooterBar::FooterStatus::main);
}

// Places the badges and the leaderboard by test group; without the test service the page gets the
// layout for players outside group B. Anchors are fractions of the parent: at a height of 1000,
// group B's badges span 666 to 749, the others 572 to 644.
void UIMainPage::LayoutByAbGroup() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  const bool groupB = tests != nullptr && tests->IsInGroupsForAbTest("new_main_page", {"B"});
  if (engine::ui::RectTransform* badges = topBadgesPlaceHolder.get()) {
    badges->SetAnchorMin({0.0f, groupB ? 0.666f : 0.572f});
    badges->SetAnchorMax({0.0f, groupB ? 0.749f : 0.644f});
    // The offset is relative to the anchors, so it is zeroed after moving them; an old one would
    // shift the badges.
    badges->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (engine::ui::RectTransform* board = lbPlaceHolder.get()) {
    // One point serves as both anchors, so the board keeps its own size instead of stretching with
    // the parent.
    const engine::Vector2 anchor{0.0f, groupB ? 0.589f : 0.49f};
    board->SetAnchorMin(anchor);
    board->SetAnchorMax(anchor);
    board->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void UIMainPage::OnHide() {
  if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
}

// Tells whether the page stands fully entered. It is false once a request to leave is pending, and
// true without an animator, so that a caller waiting for it does not wait for good. Otherwise the
// animator has to be in the enter state with one full play behind it; being in another state reads
// as false.
bool UIMainPage::IsPageEnterAnimDone() const {
  if (!pageToGo.empty()) return false;
  const engine::Animator* animator = anim.get();
  if (animator == nullptr) return true;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  return state.fullPathHash == PageEnterId() && state.normalizedTime >= 1.0f;
}

float UIMainPage::HeaderHeight() const { return topBar ? topBar->sizeDelta().y : 0.0f; }

void UIMainPage::ToggleLoading(bool value) {
  if (loadingBG) loadingBG->SetActive(value);
}

void UIMainPage::DisablePromoObject() {
  if (PromoGo) PromoGo->SetActive(false);
}

// ---------------------------------------------------------------- per frame

void UIMainPage::Update() {
  // The practice's wait lasts only while the page waits for its stadium.
  if (pageToGo != "PracticeFake") practiceWait_.Release();
  // Tried on every frame in this state, connected or not, whereas SettleTutorial does it on a show
  // with a connection.
  if (TutorialManager::IsInState("FreeKicksUnlocked")) {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  }
  if (pageToGo.empty()) {
    // While a configuration uploads the tick is put off, not lost: upTimer stays, so the first
    // frame afterwards ticks.
    if (Now() - upTimer > kIdleTickSeconds && !ConfigurationManager::IsUploadingConfig) PeriodicTick();
  } else if (pageToGo == "PracticeFake") {
    WaitForPracticeStage();
  } else {
    RouteRequest();
  }
  // While offline the page notices a connection that came back.
  if (isOffline) UpdateBtnsForConnectionState();
}

// The page's slow checks, run at most about five times a second while no request to leave is
// pending. Their order sets which popup gets the first chance; the start-up offers come last.
void UIMainPage::PeriodicTick() {
  upTimer = Now();
  if (GameManager* controller = Controller()) {
    controller->CheckFacebookLoginName();
    controller->CheckUpdateConfigNeeded(false);
    controller->CheckCompetitionPrize();
    controller->CheckShowLastCompetitionLeagueResult();
    // The controller only marks the information as shown; the page brings it up.
    const bool upgradeInfoDue = GameManager::ShowUpgradeInfoPanel;
    // The flag falling from true to false across this call is the sign that the information is due
    // now. False before, or still true after, shows nothing.
    controller->CheckUpgradeInfoPanel();
    if (upgradeInfoDue && !GameManager::ShowUpgradeInfoPanel) UIRoot::ShowUpgradeInfoPanel();
  }
  // The urgent board has the first look: a rewarded link's popup in front would make it refuse.
  CheckNewsFeedUrgent(true);
  if (GameManager* controller = Controller()) controller->CheckRewardedLinksPopup();
  OfferStartupElement();
}

void UIMainPage::StartLeaderboardFlowBT() {
  if (Quillon::BehaviourTree::BehaviourTree* flow = leaderboardFlowBT.get()) flow->StartExecution();
}

// Reads as not running when the page has no tree.
bool UIMainPage::LeaderboardFlowRunning() const {
  const Quillon::BehaviourTree::BehaviourTree* flow = leaderboardFlowBT.get();
  return flow != nullptr && flow->Executing();
}

void UIMainPage::RouteRequest() {
  // Copied, because pageToGo is emptied before the change: a show caused by it may then take a new
  // request, and a refused page is not asked for again each frame.
  const std::string destination = pageToGo;
  pageToGo.clear();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // These two are elements shown over the lobby, not pages of UIManager. Without a dynamic manager
  // they fall through to GoToPage like other names.
  if ((destination == "ClubsPage" || destination == "UIModeSelectionPage") && dynamic != nullptr) {
    dynamic->ShowElement(destination == "ClubsPage" ? "UIClubPage" : "UIModeSelectionPage");
    return;
  }
  if (UIManager::GoToPage(destination)) return;
  // Refused (the shell logged why): the page began to leave, so it comes back as after a visit.
  Signal_OnHide(page_.get());
  // The hide just before cleared "entering", which lets this show get past its animator check and
  // start the entrance again.
  Signal_OnShow(page_.get());
}

// Called on each Update while the request is "PracticeFake" and ends in a start or in giving up.
// Without a stage manager only the time limit can end it. The limit itself still waits: begun at
// 100 s with 20 s allowed, the page gives up on the first frame after 120.
void UIMainPage::WaitForPracticeStage() {
  const StageGraphicManager* stage = StageGraphicManager::Instance();
  // No stadium configured for the practice: it plays in the one that is
  // there, as a career stage and a match do, rather than wait for nothing.
  if (stage != nullptr && (stage->IsLoaded() || !stage->GetStageConfig(kPracticeStage))) {
    StartPractice();
    return;
  }
  // A stage that never loads must not leave the player behind a black screen.
  if (practiceWaitStart >= 0.0f && Now() - practiceWaitStart > practiceStageWaitSeconds) GiveUpPractice();
}

void UIMainPage::StartPractice() {
  // Ends the wait first; with the request still standing, the next Update would start the practice
  // again.
  pageToGo.clear();
  practiceWaitStart = -1.0f;
  practiceWait_.Release();
  // Needed only for giving up, so a practice that starts lets it go.
  typeBeforePractice_.reset();
  GameManager* controller = Controller();
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (controller != nullptr && config != nullptr) {
    const auto wanted = GameManager::UsePracticeSolo ? GameManager::GameplayTypes::Practice : GameManager::GameplayTypes::Tutorial;
    // The loop runs to the end, so with several tiers of the wanted type the last one visited
    // stays; with none, CurrentTierId keeps its value.
    for (const auto& [id, tier] : config->tiersData) {
      if (tier && tier->gameplayType == wanted) controller->CurrentTierId = tier->id;
    }
  }
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetCurrentState(ClientState::Playing);
  if (controller != nullptr) {
    // The lookup above sets just CurrentTierId. The game starts from a fresh record of type
    // Practice, even when the tier chosen was the Tutorial one.
    Rerora::TierData practice;
    practice.gameplayType = GameManager::GameplayTypes::Practice;
    controller->StartGameplay(practice, 1);
  }
  // Goes straight to the page; pageToGo is already empty, so RouteRequest has no part in it.
  UIManager::GoToPage("IngamePage");
}

// Ends a wait that ran too long and undoes what GoToPageInternal set: the request, the exiting
// flag, the animator's flag and the hidden start menu.
void UIMainPage::GiveUpPractice() {
  engine::Debug::LogError("UIMainPage: the practice stage did not load in " + std::to_string(practiceStageWaitSeconds) +
                          " s; back to the main page");
  pageToGo.clear();
  practiceWaitStart = -1.0f;
  exiting = false;
  // Lets the idle checks resume on the next Update.
  upTimer = -1.0f;
  // Back to the menus, and the load stopped: a late one must not show the stadium over the lobby.
  if (GameManager* controller = Controller()) {
    controller->SetupForOffgame(true, false);
    // Put back after SetupForOffgame, so the type from before the practice is the one that
    // remains.
    if (typeBeforePractice_) controller->SetGameplayTypeForOffgame(static_cast<GameManager::GameplayTypes>(*typeBeforePractice_));
  }
  typeBeforePractice_.reset();
  // Comes after the return to the menus, so nothing in that set-up can meet a load already cut
  // short and still have it finish later.
  if (StageGraphicManager* stage = StageGraphicManager::Instance()) stage->InterruptLoading();
  UIFader::FadeToTransparent(0.25f, 0.0f);
  leavingGuard.Release();
  practiceWait_.Release();
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", true);
  if (startPageMenu) startPageMenu->SetActive(true);
}

// ---------------------------------------------------------------- start-up offers

void UIMainPage::InitialiseStartupElements() {
  // Without the sheet the page offers nothing for its lifetime.
  initialisedStartupElements = true;
  // Builds the offer list by joining two maps: the sheet gives a name for each priority, the
  // holder's components give an element for each type name. An early return below leaves the list
  // empty, and OfferStartupElement then finds nothing to show.
  orderedStartupElements.clear();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const ConfigList* rows = config != nullptr ? config->GetSheetData("startupFlowPriorities") : nullptr;
  if (rows == nullptr) return;

  // The first row to claim a priority keeps it, whatever later rows name.
  std::map<int32_t, std::string> byPriority;
  // Example: rows with priority and name 30 A, 10 B, 10 C give the order B, A, as the map sorts by
  // number and C finds 10 taken.
  for (const ConfigValue& cell : *rows) {
    const ConfigRow* row = cell.AsObject();
    if (row == nullptr) continue;
    std::string name = config->ExtractStringFromDictionary("popupName", *row, "");
    // A row marked as none still claims its priority, so a later row with the same number cannot
    // take that place.
    if (name == ConfigurationArchive::NONE_TEXT) name.clear();
    // Rows without a priority all read as 0 and compete for that one place, at the front unless a
    // row has a negative number.
    const int32_t priority = config->ExtractIntFromDictionary("priority", *row, 0);
    byPriority.try_emplace(priority, std::move(name));
  }

  std::map<std::string, UIStartupElement*> byType;
  if (engine::GameObject* holder = startupElementsHolder.get()) {
    const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    for (UIStartupElement* element : holder->GetComponents<UIStartupElement>()) {
      // typeid of the dereferenced element gives its concrete class, so popupName has to match
      // that class's registered name. With two components of one type, the first is kept.
      byType.try_emplace(types.NameOf(std::type_index(typeid(*element))), element);
    }
  }
  // Runs from the lowest number to the highest. A name without a matching component is passed over
  // silently, and a component the sheet does not name is not offered.
  for (const auto& [priority, name] : byPriority) {
    if (auto found = byType.find(name); found != byType.end()) orderedStartupElements.push_back(found->second);
  }
}

// Shows at most one element per call: the first in order whose EvaluateShow agrees, and later ones
// are not asked. Each tick starts again from the front, so an element that was refused earlier
// gets another chance 0.2 s later.
bool UIMainPage::OfferStartupElement() {
  for (UIStartupElement* element : orderedStartupElements) {
    if (element != nullptr && element->EvaluateShow()) {
      element->Show();
      return true;
    }
  }
  return false;
}

ENGINE_REGISTER_TYPE(UIMainPage, engine::Component);
