/*
 * Holds the player on a waiting panel from sign-in until the game can be entered. Showing the
 * panel picks a title from the connection situation and stops an earlier walk; the arrival of the
 * player data starts a new one, a routine that waits in turn for configuration, bundles, user data
 * and the first lesson before it opens the page. Failed logins and disconnects can leave through a
 * delayed close instead. Other systems are reached through static hooks that may be empty. Hiding
 * the panel stops its routines, so they do that last.
 */
#include "ui/panels/UIWaitConnectionPanel.h"

#include <cmath>

#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "downloads/DownloadsBaseManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "ui/shell/UIManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "protocol/session.pb.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/shell/UIFader.h"

namespace {

// Kept outside the panel, so that the static accessors work before a panel exists.
struct Shared {
  UIWaitConnectionPanel::ConnectionSituation situation = UIWaitConnectionPanel::ConnectionSituation::None;
  bool toOptions = false;
};

Shared& State() {
  static Shared shared;
  // Registered once, on first use. The callback assigns into the same object, so a reference
  // handed out earlier stays valid.
  static const bool registered = (engine::OnEngineReset([] { State() = Shared{}; }), true);
  (void)registered;
  return shared;
}

// These hooks are static and would carry their captures over an engine reset. Emptied, they count
// as unbound, and the code below goes by its defaults.
const bool kHooksReset = (engine::OnEngineReset([] {
                             UIWaitConnectionPanel::goToLoginPage = {};
                             UIWaitConnectionPanel::teaseFacebookInLoginPage = {};
                             UIWaitConnectionPanel::loginPageAtSessionsCount = {};
                             UIWaitConnectionPanel::onSocialLoginError = {};
                             UIWaitConnectionPanel::consentsFetching = {};
                             UIWaitConnectionPanel::targetsInitialized = {};
                             UIWaitConnectionPanel::equippedItemsLoaded = {};
                             UIWaitConnectionPanel::catalogueBundleStates = {};
                             UIWaitConnectionPanel::evaluateCachedCatalogueBundles = {};
                             UIWaitConnectionPanel::hardTutorialPosition = {};
                             UIWaitConnectionPanel::stepTutorial = {};
                             UIWaitConnectionPanel::leaveFirstLesson = {};
                             UIWaitConnectionPanel::firstLessonLoading = {};
                             UIWaitConnectionPanel::quitMiniGameChallenges = {};
                           }),
                           true);

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using AppMajor = StateManagement::State;

void Report(AppMajor majorState, const std::optional<std::string>& minor) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->ChangeState(majorState, minor);
}

void ReportMinor(const char* minor) { Report(AppMajor::ConnectingToServer, std::string(minor)); }

// An unbound hook and a tutorial without a position look alike to the callers: neither holds a
// lesson.
std::optional<UIWaitConnectionPanel::TutorialPosition> HardTutorial() {
  return UIWaitConnectionPanel::hardTutorialPosition ? UIWaitConnectionPanel::hardTutorialPosition() : std::nullopt;
}

// A new player's first lesson (state 0): not started yet (step -1), or under way.
bool FirstLessonAhead() {
  const auto at = HardTutorial();
  return at && at->stateId == 0 && at->step == -1;
}

bool FirstLessonUnderWay() {
  const auto at = HardTutorial();
  return at && at->stateId == 0 && at->step != -1;
}

// The app state: no overriding state, no open sub-flows, then `major`.
void EnterState(AppMajor majorState) {
  auto* states = StateManagement::AppStateManager::GetOrCreate(true);
  if (states == nullptr) return;
  // Overrides and sub-flows are taken off first, so that the new state does not end up beneath
  // them.
  states->RemoveOverridingState();
  states->ClearParenthesis();
  states->ChangeState(majorState, std::nullopt);
}

// An unbound hook counts as ready; otherwise a run without that system would wait without end.
bool Ready(const std::function<bool()>& hook) { return !hook || hook(); }

// Raises only a first letter from a to z: "loading" becomes "Loading". A text that starts with an
// accented or non-Latin letter stays as it is, since its first byte lies outside that range.
std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

UIWaitConnectionPanel::ConnectionSituation UIWaitConnectionPanel::connectionSituation() { return State().situation; }
void UIWaitConnectionPanel::SetConnectionSituation(ConnectionSituation value) { State().situation = value; }
bool UIWaitConnectionPanel::shouldGoToOptionsPageWhenClosing() { return State().toOptions; }
void UIWaitConnectionPanel::SetShouldGoToOptionsPageWhenClosing(bool value) { State().toOptions = value; }

UIWaitConnectionPanel* UIWaitConnectionPanel::Current() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->waitConnectionPanelGo) return nullptr;
  return root->waitConnectionPanelGo->GetComponent<UIWaitConnectionPanel>();
}

void UIWaitConnectionPanel::OnConnectionToServerDone() {
  if (UIWaitConnectionPanel* panel = Current()) panel->SetTitle(LocalizationManager::Localized(kLoadPlayerDataKey));
  if (rateItConnected) rateItConnected();
}

void UIWaitConnectionPanel::OnConnectionFailed() {
  // Nothing is left to wait for: a spinner left up would strand the player.
  UIRoot::RemoveWaitConnectionPanel();
  // An error already on screen keeps its place, and a player in practice is not pulled out of the
  // game.
  if (UIRoot::IsNetworkErrorShown() || net::ServerConnectionServices::IsInPracticeGameplay()) return;
  if (!goToLoginPage) {
    engine::Debug::LogWarning("[UIWaitConnectionPanel] no login page bound to send the player to");
    return;
  }
  goToLoginPage(UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS);
}

void UIWaitConnectionPanel::OnPlayerDataReceived() {
  ServerConnection* connection = ServerConnection::Instance();
  if (!ServerConnection::disableServerConnectionTimeout && connection != nullptr) connection->StopPlayerStateCheck();
  // The link's own session state will bring the player data again.
  if (ServerConnection::retryUpgrade || (connection != nullptr && connection->IsUpdatingGuest())) return;
  // Player data can arrive again during a walk. A second walk would go through the same steps
  // beside the first and hide the panel under it.
  if (WalkRunning()) return;
  walk_ = StartRoutine(TryToGoToMainPage());
}

// A handle can outlast its routine, so a valid one is not enough and the engine is asked as well.
bool UIWaitConnectionPanel::WalkRunning() const { return walk_.valid() && engine::IsRoutineRunning(walk_); }

void UIWaitConnectionPanel::LookUpTexts() {
  connectingTxt = LocalizationManager::Localized("waiting_connecting");
  connectingToGoogleTxt = LocalizationManager::Localized("waiting_connecting_google");
  connectingToFacebookTxt = LocalizationManager::Localized("waiting_connecting_facebook");
  connectToFacebookFailedTxt = LocalizationManager::Localized("waiting_connecting_facebook_failed");
  connectingToAppleTxt = LocalizationManager::Localized("waiting_connecting_apple");
  connectToAppleFailedTxt = LocalizationManager::Localized("waiting_connecting_apple_failed");
  loadPlayerDataTxt = LocalizationManager::Localized(kLoadPlayerDataKey);
  disconnectedTxt = LocalizationManager::Localized("waiting_disconnected_from_server");
  updateAssetBundlesTxt = LocalizationManager::Localized("menu_updating");
  loadingAssetBundlesTxt = loadingTxt = Capitalized(LocalizationManager::Localized("menu_loading"));
}

void UIWaitConnectionPanel::OnShow() {
  UIScenePanel::OnShow();
  if (mainPageLoaded) mainPageLoaded(false);
  if (!pageInitialized_) {
    // The very first show of a run starts from no situation, whatever the opener asked.
    SetConnectionSituation(ConnectionSituation::None);
    pageInitialized_ = true;
  }
  LookUpTexts();
  switch (connectionSituation()) {
    case ConnectionSituation::Facebook:
      if (UIManager* pages = UIManager::Instance()) pages->ClearPopups();
      SetTitle(connectingToFacebookTxt);
      break;
    case ConnectionSituation::Apple:
      if (UIManager* pages = UIManager::Instance()) pages->ClearPopups();
      SetTitle(connectingToAppleTxt);
      break;
    case ConnectionSituation::Guest:
    case ConnectionSituation::FakeLogin: SetTitle(connectingTxt); break;
    case ConnectionSituation::Google: SetTitle(connectingToGoogleTxt); break;
    case ConnectionSituation::None: SetTitle(""); break;
  }
  EnterState(AppMajor::ConnectingToServer);
  UIRoot::ActivateAlphaBG(false);
  if (loadingIcon) loadingIcon->SetActive(true);
  // A black screen left by the page behind would hide the panel.
  if (UIFader* fader = UIFader::Instance()) fader->Reset();
  // A walk left from an earlier showing would go on to hide this one.
  if (walk_.valid()) StopRoutine(walk_);
  walk_ = {};
  // CloseDelayed compares this number across its wait to notice that the panel was shown anew.
  ++showings_;
  if (quitMiniGameChallenges) quitMiniGameChallenges();
  // A fake login waits for no server answer, so its walk starts at once. It has to come after the
  // old walk is cleared above, or it would be stopped along with it.
  if (connectionSituation() == ConnectionSituation::FakeLogin) OnPlayerDataReceived();
  UIRoot::RemoveFakeLoginPanel();
}

void UIWaitConnectionPanel::OnHide() {
  UIScenePanel::OnHide();
  SetShouldGoToOptionsPageWhenClosing(false);
  // Taken away by any way: nothing covers the game any more.
  WaitHandover::End(kSignInWait);
}

void UIWaitConnectionPanel::Update() {
  if (!loadingIcon || !loadingIcon->activeInHierarchy()) return;
  // Clockwise, 150 degrees a second.
  UIRoot::SetLoadingRotZ(UIRoot::loadingRotZ() + std::fmod(engine::Time::deltaTime() * kIconDegreesPerSecond, 360.0f));
  // The angle is kept by the root, not by the panel, and grows; the minus sign makes the turn
  // clockwise.
  loadingIcon->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -UIRoot::loadingRotZ()));
}

// The two values are kept even when there is no bar object to show them on.
void UIWaitConnectionPanel::ShowBar(bool shown, float value) {
  barShown_ = shown;
  barValue_ = value;
  if (!progressBar) return;
  progressBar->gameObject()->SetActive(shown);
  if (shown) progressBar->SetValue(value, 1.0f);
}

std::vector<UIWaitConnectionPanel::BundleManagerState> UIWaitConnectionPanel::CustomizationBundleStates() {
  // An unbound hook gives an empty list, which passes both checks below: there is nothing to wait
  // for.
  return catalogueBundleStates ? catalogueBundleStates() : std::vector<BundleManagerState>{};
}

void UIWaitConnectionPanel::StartAssetBundleManagers() {
  for (DownloadsBaseManager* manager : engine::FindObjectsOfType<DownloadsBaseManager>(true)) manager->EnableOperations();
}

bool UIWaitConnectionPanel::CheckAssetBundleManifestState(const std::vector<BundleManagerState>& managers) {
  for (const BundleManagerState& m : managers) {
    // A manager holds the walk while it is paused, or while it works and is not ready yet. One
    // that is neither paused nor working does not.
    if (m.paused || (m.working && !m.ready)) return false;
  }
  return true;
}

// Answers whether the walk may go on and, while it may not, writes the progress into the title and
// the bar. It is called once a frame, so the figures follow the managers.
bool UIWaitConnectionPanel::CheckAssetBundleMandatoryState(const std::vector<BundleManagerState>& managers) {
  int32_t counted = 0;
  int32_t loading = 0;
  bool downloading = false;
  float sum = 0.0f;
  float loadSum = 0.0f;
  for (const BundleManagerState& m : managers) {
    // A paused manager counts even when it is not working; any other counts only while it works
    // and its highest layer is the high one.
    if (!m.paused && !(m.working && m.highestLayerIsHigh)) continue;
    ++counted;
    for (const auto& [download, load] : m.highBundles) {
      if (download < 1.0f) {
        downloading = true;
        sum += download;
      } else {
        ++loading;
        loadSum += load;
        sum += 1.0f;
      }
    }
  }
  // Only a count of zero ends the wait. Bundles that are all downloaded and loaded still hold the
  // walk until their managers have left this stage.
  if (counted == 0) return true;
  // No progress at all, or no bundles listed yet: an empty title is shown rather than a figure of
  // zero.
  if (sum <= 0.0f) {
    SetTitle("");
    ShowBar(false);
    return false;
  }
  float value = 0.0f;
  std::string text;
  if (downloading) {
    value = sum / static_cast<float>(counted);
    text = updateAssetBundlesTxt;
  } else {
    // Reached once every listed bundle is downloaded. Two of them loaded to 0.5 and 0.25 give 0.75
    // / 2 = 0.375, which the title rounds to 38%.
    value = loading > 0 ? loadSum / static_cast<float>(loading) : 0.0f;
    text = loadingAssetBundlesTxt;
  }
  SetTitle(text + " " + std::to_string(static_cast<int32_t>(std::lround(value * 100.0f))) + "%");
  ShowBar(true, value);
  return false;
}

// Runs over many frames and gives control back at each wait, so the outside state is read again
// after it. It ends in one of two ways: a guest is handed to the fake login panel, or the session
// goes on to the lesson, the main page or the place the player was at.
engine::Routine UIWaitConnectionPanel::TryToGoToMainPage() {
  ShowBar(false);
  while (ConfigurationManager::IsUploadingConfig) {
    ReportMinor("DownloadingConfiguration");
    co_await engine::EndOfFrame{};
  }
  // A lesson under way keeps its own reported state.
  if (!FirstLessonUnderWay()) ReportMinor("TryToGoToMainPage");
  while (consentsFetching && consentsFetching()) co_await engine::NextFrame{};
  StartAssetBundleManagers();
  // A frame passes before the first check, because a manager that has been enabled but is not
  // working yet would pass it at once.
  co_await engine::EndOfFrame{};
  while (!CheckAssetBundleManifestState(CustomizationBundleStates())) {
    ReportMinor("DownloadingManifests");
    co_await engine::EndOfFrame{};
  }
  if (evaluateCachedCatalogueBundles) evaluateCachedCatalogueBundles();
  co_await engine::EndOfFrame{};
  if (FirstLessonAhead() && Quillon::RYAssetBundles::RYAssetBundlesControl::PauseState()) {
    // The first lesson pauses every download on entering, and only the main
    // page lets them go again: waiting here would only ever time out.
    engine::Debug::Log("[UIWaitConnectionPanel] the first lesson holds the downloads: its bundles come after it");
  } else {
    const float timeout = MandatoryBundlesTimeout();
    float waited = 0.0f;
    while (!CheckAssetBundleMandatoryState(CustomizationBundleStates())) {
      ReportMinor("DownloadingBundles");
      co_await engine::EndOfFrame{};
      // Unscaled time keeps the timeout running while game time is slowed or stopped.
      waited += engine::Time::unscaledDeltaTime();
      if (waited < timeout) continue;
      // A bundle the host never delivers would hold the player here for ever;
      // the bodies wear their substitutes until it comes.
      engine::Debug::LogWarning("[UIWaitConnectionPanel] the mandatory bundles did not arrive within " +
                                std::to_string(timeout) + " s: going on without them");
      SetTitle("");
      ShowBar(false);
      break;
    }
  }
  ReportMinor("TryToGoToMainPage");
  while (!Ready(targetsInitialized)) co_await engine::EndOfFrame{};
  if (!(Prefs::IsUserDataInitialized() && Prefs::AreCurrentUserDataReady())) co_await engine::EndOfFrame{};
  if (rateItDataReady) rateItDataReady();

  // A guest is offered the login page once, in the session the configuration names.
  const int32_t sessionsCount = loginPageAtSessionsCount ? loginPageAtSessionsCount() : -1;
  // Read and then removed, so a request for guest play holds the login page back only this once.
  const int32_t guestRequested = Prefs::GetSharedInt("LOGIN_GUEST_REQUESTED", 0);
  Prefs::DeleteSharedKeyIfPresent("LOGIN_GUEST_REQUESTED");
  const int32_t sawLoginPage = Prefs::GetInt(PP_USER_SAW_LP, 0);
  PlayerData* player = PlayerData::Instance();
  const bool guest = net::ServerConnectionServices::GetLoginData().realm == protocol::create_session::Guest;
  // With a count of 3, a guest in client session 3 is sent to the login page, unless it was seen
  // before or guest play was asked for. The -1 above stands for a count that no hook supplies.
  if (player != nullptr && sessionsCount == player->ClientSessionCounter() && sawLoginPage != 1 &&
      guestRequested != 1 && guest) {
    // Saved before the page opens, so a session cut short there does not offer it again.
    Prefs::SaveInt(PP_USER_SAW_LP, 1);
    Prefs::SaveUserData();
    if (teaseFacebookInLoginPage) teaseFacebookInLoginPage(sessionsCount != 0);
    // Cleared while the routine still runs, so that this walk no longer counts as running when the
    // login panel opens and a new one can start.
    walk_ = {};
    UIRoot::ShowFakeLoginPanel();
    UIRoot::RemoveWaitConnectionPanel();
    co_return;
  }

  // A new player's first session starts in the first lesson, whose preloading fills the bar.
  bool tutorialStartup = false;
  if (FirstLessonAhead()) {
    if (stepTutorial) stepTutorial();
    ReportMinor("LoadingTutorial");
    SetTitle(loadingTxt + "...");
    ShowBar(true, 0.0f);
    // Remembered here because stepping the tutorial may move its position, after which
    // FirstLessonAhead need not answer true again.
    tutorialStartup = true;
    const float timeout = TutorialLoadingTimeout();
    float waited = 0.0f;
    while (true) {
      // A frame passes before the first question: asked at once, the lesson might not report that
      // it is loading, and the loop would end too early.
      co_await engine::EndOfFrame{};
      const LessonLoading lesson = firstLessonLoading ? firstLessonLoading() : LessonLoading{};
      // Drawn before the loop can end, so the last progress still reaches the bar.
      ShowBar(true, lesson.progress);
      if (!lesson.loading) break;
      waited += engine::Time::unscaledDeltaTime();
      if (waited < timeout) continue;
      // A stage that never loads would hold the player here for ever: the
      // lesson is left, the server's index brings it back next session.
      engine::Debug::LogWarning("[UIWaitConnectionPanel] the first lesson did not load within " +
                                std::to_string(timeout) + " s: going on to the main page");
      if (leaveFirstLesson) leaveFirstLesson();
      // From here on the session is treated like any other and may enter the main page below.
      tutorialStartup = false;
      break;
    }
  }

  if (!preloadObjectsDone) {
    // The art registered so far goes to the graphics processor before the menus show it.
    if (AssetsGPUPreloader* preloader = AssetsGPUPreloader::Get()) {
      const engine::RoutineHandle run = preloader->PreloadObjects();
      // The condition is run again over later frames, so it holds its own copy of the handle.
      if (run.valid()) co_await engine::WaitWhile{[run] { return engine::IsRoutineRunning(run); }};
    }
    // Set even when there was no preloader, so later walks pass this step by while the flag stays
    // set.
    preloadObjectsDone = true;
  }
  if (extraWaitTime != 0.0f) {
    engine::WaitForSeconds extra{extraWaitTime};
    co_await extra;
  }
  while (!Ready(equippedItemsLoaded)) {
    engine::WaitForSeconds poll{0.1f};
    co_await poll;
  }
  // With a tutorial position present, the app state is left to the tutorial.
  if (!HardTutorial()) EnterState(AppMajor::MainPage);
  ShowBar(false);
  walk_ = {};
  extraWaitTime = 0.0f;
  ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && (connection->keepReconnectionOnShop || connection->keepReconnectionOnSpinAndWin)) {
    // The player stays where they were.
    connection->ClearExceptionCatched();
  } else {
    if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
    // The page is opened from here only if the session state has arrived already and the session
    // does not start in the first lesson.
    ServerConnection::initPlayerDataArrived = true;
    if (ServerConnection::initSessionStateArrived && !tutorialStartup) EnterInteractiveMetagame();
  }
  // Last: hiding the panel stops this routine.
  UIRoot::RemoveWaitConnectionPanel();
}

namespace {

// Gives the fallback when there is no configuration, and also, with a warning, when the configured
// value is 0 or less: a timeout of -5 would end a wait after its first frame.
float ConfiguredTimeout(const char* key, float fallback) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const float seconds = config != nullptr ? config->GetGeneralParameter(key, fallback) : fallback;
  if (seconds > 0.0f) return seconds;
  engine::Debug::LogWarning(std::string("[UIWaitConnectionPanel] \"") + key + "\" must be above 0; using the default");
  return fallback;
}

}  // namespace

float UIWaitConnectionPanel::TutorialLoadingTimeout() {
  return ConfiguredTimeout(kTutorialLoadingTimeoutKey, kTutorialLoadingTimeout);
}

float UIWaitConnectionPanel::MandatoryBundlesTimeout() {
  return ConfiguredTimeout(kMandatoryBundlesTimeoutKey, kMandatoryBundlesTimeout);
}

void UIWaitConnectionPanel::EnterInteractiveMetagame() {
  // True means that the hook has taken the player elsewhere, so no page is opened here.
  if (enterFromFriendsGift && enterFromFriendsGift()) return;
  if (mainPageLoaded) mainPageLoaded(true);
  net::ServerConnectionServices::OnChangingToPage("MainPage", false);
  UIManager::GoToPage("MainPage");
}

// The page is taken by value because the routine outlives the call that started it. An empty page
// closes the panel and leaves the player on the present page.
engine::Routine UIWaitConnectionPanel::CloseDelayed(float delay, std::string page) {
  // Read before the wait, since hiding the panel in the meantime resets the flag.
  const bool toOptions = shouldGoToOptionsPageWhenClosing();
  // If this is showing 4 and the panel is shown again during the delay, the counter stands at 5
  // and the routine ends without touching the new showing.
  const uint64_t showing = showings_;
  engine::WaitForSeconds wait{delay};
  co_await wait;
  // Shown again meanwhile for a new sign-in: that showing ends by its own steps.
  if (showing != showings_) co_return;
  SetShouldGoToOptionsPageWhenClosing(false);
  WaitHandover::End(kSignInWait);
  if (!page.empty()) {
    UIManager::GoToPage(page);
    if (toOptions) {
      if (UIManager* pages = UIManager::Instance()) pages->PushPopup("OptionsPopup");
    }
    net::ServerConnectionServices::OnChangingToPage(page, false);
  }
  // Last: hiding the panel stops this routine.
  UIRoot::RemoveWaitConnectionPanel();
}

// Leaves the failure text up for a second, then goes back to the login page if the sign-in began
// there and to the main page otherwise.
void UIWaitConnectionPanel::OnFacebookLoginError() {
  UIWaitConnectionPanel* panel = Current();
  if (panel == nullptr) return;
  panel->SetTitle(panel->connectToFacebookFailedTxt);
  if (onSocialLoginError) onSocialLoginError(false);
  panel->StartRoutine(panel->CloseDelayed(1.0f, panel->comingFromLogin ? "LoginPage" : "MainPage"));
}

void UIWaitConnectionPanel::OnAppleLoginError() {
  UIWaitConnectionPanel* panel = Current();
  if (panel == nullptr) return;
  panel->SetTitle(panel->connectToAppleFailedTxt);
  if (onSocialLoginError) onSocialLoginError(true);
  panel->StartRoutine(panel->CloseDelayed(1.0f, panel->comingFromLogin ? "LoginPage" : "MainPage"));
}

void UIWaitConnectionPanel::GentlyDismiss() {
  // With the panel not on screen there is nothing to dismiss, and the delayed close would still
  // change the page.
  if (!UIRoot::WaitConnectionPanelIsEnabled()) return;
  if (UIWaitConnectionPanel* panel = Current()) panel->StartRoutine(panel->CloseDelayed(0.1f, "MainPage"));
}

void UIWaitConnectionPanel::OnClientDisconnectReceived(int32_t reason) {
  UIWaitConnectionPanel* panel = Current();
  if (panel == nullptr) return;
  // The wait is over, so the spinner goes; the next show switches it on again.
  if (panel->loadingIcon) panel->loadingIcon->SetActive(false);
  if (reason == protocol::disconnect::IncompatibleClient) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // The panel shows what it is given, so the texts go in localized.
    UIRoot::ShowUpgradeGamePanel(false, LocalizationManager::Localized("upgrade_title"),
                                 LocalizationManager::Localized("upgrade_prize_descr"),
                                 LocalizationManager::Localized("upgrade_footer"),
                                 config != nullptr ? config->GetUpgradeCashReward() : 0, true, 3);
    panel->SetTitle("");
    return;
  }
  // As with an incompatible client, the title is emptied and the panel is not closed from here.
  // Other reasons are shown by name for two seconds, and then the panel closes without a change of
  // page.
  if (reason == protocol::disconnect::IncorrectLogin) {
    panel->SetTitle("");
    return;
  }
  // The texts are normally looked up on a show, so a disconnect before the first one finds them
  // empty.
  if (panel->disconnectedTxt.empty()) panel->LookUpTexts();
  panel->SetTitle(panel->disconnectedTxt + "\n" + protocol::disconnect::reason_enum_Name(reason));
  if (UIRoot::WaitConnectionPanelIsEnabled()) panel->StartRoutine(panel->CloseDelayed(2.0f, ""));
}

void UIWaitConnectionPanel::OnBeginPacksDownload() {
  // Only the first of several begins saves the title; a second would save the updating text and
  // bring that back at the end.
  if (!prevWaitTxt_) prevWaitTxt_ = title_;
  SetTitle(LocalizationManager::Localized("menu_updating") + " ...");
}

void UIWaitConnectionPanel::OnEndPacksDownload() {
  // An end without a begin has nothing to bring back and leaves the title alone.
  if (!prevWaitTxt_) return;
  SetTitle(*prevWaitTxt_);
  prevWaitTxt_.reset();
}

const std::string& UIWaitConnectionPanel::Title() const { return title_; }

void UIWaitConnectionPanel::SetTitle(const std::string& text) {
  // Kept apart from the label, so Title and the saving and restoring around a download work
  // without one.
  title_ = text;
  if (tfWaitConnectionTitle) tfWaitConnectionTitle->SetText(text);
}

void UIWaitConnectionPanel::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfWaitConnectionTitle", tfWaitConnectionTitle);
  visitor.Field("loadingIcon", loadingIcon);
  visitor.Field("progressBar", progressBar);
}

const engine::MessageTable& UIWaitConnectionPanel::Messages() const {
  // Built on the first call and shared by all instances; it adds one handler to the base panel's
  // messages.
  static const engine::MessageTable table(
      UIScenePanel::Messages(), {engine::Message("OnPlayerDataReceived", &UIWaitConnectionPanel::OnPlayerDataReceived)});
  return table;
}

ENGINE_REGISTER_TYPE(UIWaitConnectionPanel, UIScenePanel);
