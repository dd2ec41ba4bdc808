// The main page's button handlers and the entries they start.

#include <string>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Routine.h"
#include "lobby/UIMainPage.h"
#include "login/ReroraLoginFlow.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "rewards/TimedBag.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

// These are keys into tiersData, not tier ids: TakeMultiplayerTier finds the record by its key and
// puts the record's own id into CurrentTierId.
constexpr int32_t kFreeKicksTierKey = 4;
constexpr int32_t kShootingRaceTierKey = 1;
constexpr const char* kFriendsPermission = "user_friends";

// Runs an optional hook and does nothing while it is unset. A result would be dropped, so the
// questions asked of hooks, such as bagToTap, are tested and called by hand instead.
template <class F, class... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

// Without player data the player counts as not signed in, which leads callers to the login or
// permission step.
bool SignedInWithSocialNetwork() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

// Without the test registry nobody is in a group, so callers fall to their default branch.
bool InGroup(const char* test, const char* group) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, {group});
}

}  // namespace

// One set of hooks serves every page and outlives them all. It is returned by reference, so
// assigning an empty set clears what an earlier user installed.
UIMainPage::Hooks& UIMainPage::hooks() {
  static Hooks instance;
  return instance;
}

// ---------------------------------------------------------------- guards

bool UIMainPage::InputOn() { return UIRoot::InputsEnabled(); }

bool UIMainPage::NewsThrottlePassed() const {
  // The game clock is a float sum of frame times: a press a whole second
  // later can read a hair under it, and it must still pass.
  constexpr float kClockRounding = 1e-4f;
  // For a window of 1 second, a measured 0.99995 still passes while 0.9998 is refused.
  return TimeManager::time() - lastNewsClickTimer >= newsClickInputDisabledTime - kClockRounding;
}

bool UIMainPage::InTimedBagsTutorial() {
  const bool inLesson = TutorialManager::IsInState("BeforeTimedBagsTutorial") ||
                        TutorialManager::IsInState("TimedBagsTutorial") || TutorialManager::IsInState("OpenTimedBagsTutorial");
  // Without a bag to tap nothing could move the lesson on: play stays open.
  return inLesson && BagToTap();
}

// An unset hook counts as no bag, and the timed bags lesson then blocks nothing.
bool UIMainPage::BagToTap() {
  const auto& shown = hooks().bagToTap;
  return shown && shown();
}

bool UIMainPage::NoSoftTutorial() {
  const auto& inProgress = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  return !(inProgress && inProgress());
}

// Either cover is enough to refuse: the bag info panel or a running soft tutorial. An unset hook
// counts as nothing covering the page.
bool UIMainPage::NoCoveringTutorialPanel() {
  const auto& visible = hooks().isTimedBagInfoPanelVisible;
  return !(visible && visible()) && NoSoftTutorial();
}

void UIMainPage::Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// ---------------------------------------------------------------- play

void UIMainPage::Signal_OnPlayRelease() {
  // IsInputValid uses up the frame's one input when it is called, so it stands behind the exiting
  // and InputOn tests: a press refused by those leaves the input untaken.
  if (exiting || !InputOn() || !UIRoot::IsInputValid() || InTimedBagsTutorial()) return;
  Sound("click");
  // The connection is asked before the test group, so an offline player gets practice even in
  // group B.
  if (!Online()) {
    PlayPracticeClick(0);
  } else if (InGroup("new_main_page", "B")) {
    PlayMultiplayerFreeKicks();
  } else {
    GoToPageInternal("UIModeSelectionPage");
  }
}

void UIMainPage::PlayPracticeClick(int32_t /*type*/) {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  GameManager* controller = GameManager::Instance();
  if (controller != nullptr) {
    // The current type has to be read before the next line overwrites it with Practice.
    typeBeforePractice_ = static_cast<int32_t>(controller->GameplayTypeForOffgame());
    controller->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Practice);
  }
  Call(hooks().reportPracticeBegin);
  GoToPageInternal("PracticeFake");
  UIFader::FadeToBlack(0.0f, 0.0f);
  // Practice sets tier id 1 directly and loads its own stage, with no lookup in tiersData, so it
  // starts even when no tier is configured.
  if (controller != nullptr) controller->CurrentTierId = 1;
  if (StageGraphicManager* stage = StageGraphicManager::Instance()) stage->LoadStage(kPracticeStage, true, true, nullptr);
  if (controller != nullptr) controller->IsOffgame = false;
}

// Copies the tier's id to the controller and its stage to the matchmaking page, where they wait
// for the pages that follow. On false none of these has been changed.
bool UIMainPage::TakeMultiplayerTier(int32_t tierKey, const char* caller) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const auto* tier = config != nullptr ? config->tiersData.Find(tierKey) : nullptr;
  // Two cases end here: the key is absent, or it is present but holds an empty record.
  if (tier == nullptr || !*tier) {
    // Without the tier the tiers page has nothing to show: stay, with the input kept.
    engine::Debug::LogError(std::string(caller) + ": no configured tier with key " + std::to_string(tierKey));
    return false;
  }
  if (GameManager* controller = GameManager::Instance()) controller->CurrentTierId = (*tier)->id;
  UIMatchMakingPage::StageToLoad = (*tier)->stageName;
  // Any package other than Local counts as external.
  UIMatchMakingPage::StageIsExternal = (*tier)->package != Rerora::StagePackage::Local;
  return true;
}

// The tier comes first, and the guard is held only once it is found. Held earlier, it would switch
// the inputs off on a page the player is not leaving.
void UIMainPage::StartMultiplayer(int32_t tierKey) {
  if (!TakeMultiplayerTier(tierKey, "UIMainPage")) return;
  leavingGuard.Hold("going to the tiers page", kLeavingDeadline);
  GoToPageInternal("TiersPage");
}

void UIMainPage::PlayMultiplayerFreeKicks() {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  if (GameManager* controller = GameManager::Instance()) {
    controller->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Penaltykick);
  }
  StartMultiplayer(kFreeKicksTierKey);
}

// No throttle check or sound here, because both ways on, practice and Signal_OnPlayCareer, bring
// their own; a sound here would play twice.
void UIMainPage::PlayMultiplayerShootingRace() {
  if (exiting) return;
  if (!Online()) {
    PlayPracticeClick(0);
    return;
  }
  Signal_OnPlayCareer();
}

void UIMainPage::Signal_OnPlayCareer() {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  GameManager* controller = GameManager::Instance();
  if (controller != nullptr) controller->SetGameplayTypeForOffgame(GameManager::GameplayTypes::TargetRace);
  // Only a known first session skips the dearer tier; a missing controller is treated like a later
  // session.
  if (controller == nullptr || !controller->FirstSession) Call(hooks().setShowMoreExpensiveTier, true);
  StartMultiplayer(kShootingRaceTierKey);
}

void UIMainPage::PlayMultiplayer1VS1Click() {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  GoToPageInternal("CharacterPage");
}

void UIMainPage::PlayCareerClick() {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("click");
  StartRoutine(CareerLoadingRoutine());
}

engine::Routine UIMainPage::CareerLoadingRoutine() {
  // The routine runs up to its first wait inside PlayCareerClick, so this is already set when that
  // call returns and a second press during the half second is refused.
  exiting = true;
  if (UILoader* loader = UILoader::Instance()) loader->LoadingStart(false, false);
  Call(hooks().prepareCareer);
  // The preparation runs before the pause and the entry after it, so the loader is up in between.
  co_await engine::WaitForSeconds{0.5f};
  Call(hooks().enterCareerFromMain);
  GoToPageInternal("Career3DPage");
}

void UIMainPage::PlayWithFriendsClick() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed() || !NoCoveringTutorialPanel()) return;
  Sound("click");
  if (!SignedInWithSocialNetwork()) {
    UIRoot::ShowFacebookInviteLoginPanel(false);
    return;
  }
  const Hooks& h = hooks();
  // An unset permission hook counts as not granted. Asking ends the press: the page opens on a
  // later press, once the permission is there.
  if (!(h.hasSocialPermission && h.hasSocialPermission(kFriendsPermission))) {
    Call(h.requestSocialPermission, kFriendsPermission);
    return;
  }
  GoToPageInternal("PlayWithFriendsPage");
  Call(h.setFriendsSection, "playSection");
}

void UIMainPage::OnStreetTricks() {
  if (exiting) return;
  Sound("menu_click");
  Call(hooks().setupTrickshots);
}

void UIMainPage::OnLuckyShot() {
  if (exiting) return;
  Sound("menu_click");
  Call(hooks().setupLuckyShot);
}

void UIMainPage::PlayMinigamesClick() {
  if (exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
}

void UIMainPage::OnSpinWinClick() { UIRoot::ShowWheelPanel(); }

void UIMainPage::Signal_OnSpinAndWinRelease() {
  if (exiting || !InputOn() || !UIRoot::IsInputValid()) return;
  Sound("click");
  OnSpinWinClick();
}

// ---------------------------------------------------------------- the rest of the page

void UIMainPage::Signal_OnOptionsRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed()) return;
  Sound("click");
  Call(hooks().showOptionsPopup);
}

void UIMainPage::Signal_OnMailRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || InTimedBagsTutorial()) return;
  Sound("click");
  // This starts the window that NewsThrottlePassed measures, so the handlers that ask it refuse
  // presses for a while. The mail button does not ask it, and each accepted mail press starts the
  // window again.
  lastNewsClickTimer = TimeManager::time();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  Call(hooks().showNewsfeedBoard);
  UpdateNewsfeedButton();
}

void UIMainPage::Signal_OnConnectOfflineRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed()) return;
  Sound("click");
  const GameManager* controller = GameManager::Instance();
  // The bundles are synchronised when the device reports a network, and in practice gameplay even
  // when it reports none. The login below is tried in either case.
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable ||
      (controller != nullptr && controller->IsInPracticeGameplay())) {
    Quillon::RYAssetBundles::RYAssetBundlesControl::SynchRemoteAssetBundles(false, false);
  }
  net::ServerConnectionServices::LoginWithLastUsedCredentials(false);
}

void UIMainPage::Signal_OnShopRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed() || !NoCoveringTutorialPanel()) return;
  Sound("click");
  // Set before the popup is pushed, so it already holds when the page opens. The currency plus
  // buttons push the same page and leave this flag alone.
  UIShopScrollerPage::shopOpenedFromFooter = true;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIMainPage::OnSoftCurrencyPlusRelease() {
  if (exiting || !NewsThrottlePassed()) return;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIMainPage::OnHardCurrencyPlusRelease() { OnSoftCurrencyPlusRelease(); }

void UIMainPage::Signal_OnLeaderboardRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NoSoftTutorial()) return;
  Sound("click");
  GoToPageInternal("LeaderboardPage");
}

void UIMainPage::Signal_OnClubsRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  GoToPageInternal("ClubsPage");
}

void UIMainPage::Signal_OnFreeCoinsRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed()) return;
  Sound("click");
  UIRoot::ShowFreeCashPopup(false);
}

void UIMainPage::Signal_OnTimedBagsRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed()) return;
  Sound("click");
}

void UIMainPage::GoToOpenBagPage(const TimedBag& bag) {
  // The bar guards against a second opening while the first is under way.
  if (UITimedBagsBar* bar = timedBagsBar.get()) {
    // With a bar, the bar does the preparation itself; false means it refused, and the page must
    // not change. Without one, the branch below fills in the open bag page's state by hand.
    if (!bar->GoToOpenBagPage(bag)) return;
  } else {
    UIOpenBagPage::FromTimedBags = true;
    UIOpenBagPage::SetOpenSingleBagMode();
    // A bag without data is opened as a common timed bag.
    const BagData::BagCategory category = bag.data ? bag.data->Category : BagData::BagCategory::timedCommon;
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(category);
  }
  UIManager::GoToPage("OpenBagPage");
  // The controller is told after the page change, under the same page name.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
}

void UIMainPage::Signal_OnCustomizeRelease() {
  if (!InputOn() || !UIRoot::IsInputValid() || exiting || !NewsThrottlePassed() || !NoCoveringTutorialPanel()) return;
  Sound("click");
  Call(hooks().setCustomizePrevPageMain);
  GoToPageInternal("HubPage");
}

void UIMainPage::OpenCustomizeImmediately() {
  Sound("menu_panel");
  // Tells the customise page that the player came from the main page, as Signal_OnCustomizeRelease
  // also does before it leaves.
  Call(hooks().setCustomizePrevPageMain);
  GoToPageInternal("HubPage");
}

void UIMainPage::OnGiftingRelease() {
  if (!InputOn() || exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  // A player signed in with the social network gets the click only.
  if (SignedInWithSocialNetwork()) return;
  Call(hooks().requestSocialPermission, kFriendsPermission);
}

void UIMainPage::OnGiftingDisabledRelease() {
  if (!InputOn() || exiting || !NewsThrottlePassed()) return;
  Sound("menu_click");
  // Only a flag is raised here; this handler opens no panel itself, unlike PlayWithFriendsClick.
  GameManager::ShowFacebookInviteLogin = true;
}

void UIMainPage::LoginWithFacebookWithPrize() {
  if (!InputOn() || exiting) return;
  Sound("click");
  // The wait is started before the login call, so it is in place however soon the flow answers,
  // and it carries a deadline.
  WaitHandover::Start(UIWaitConnectionPanel::kSignInWait, WaitGuard::kDefaultDeadline);
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithFacebook(false, false);
}
