#pragma once
// The lobby: the page "MainPage" on which start-up ends and to which every
// match and feature page returns. It sits beside the shell's page component,
// whose enter and exit run its show and hide. It leaves itself only through
// GoToPageInternal; the next frame routes the request. While idle it runs the
// game controller's off-game checks and offers one start-up popup every
// 0.2 s, and it follows the connection state and the panels covering it.
//
// UIMainPage.cpp: show, hide, routing and the periodic tick;
// UIMainPageReactions.cpp: connection state, covering panels, messages;
// UIMainPageButtons.cpp: the buttons' handlers and the entries they start;
// UIMainPageBadges.cpp: badges, the newsfeed button and the level checks.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/WaitGuard.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "ui/shell/PromoPurchaseReceiver.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
struct AchievementEventArgs;
class UISeasonMainButton;
class UIUserPanel;
class LocalizedText;
class SideBadgeItem;
class SideBadgesHandler;
class TutorialItem;
class UIBackgroundController;
class UIStartPageMenu;
class UIPage;
class UIStartupElement;
class UITimedBagsBar;
class UIWeeklyCompetition;

class TimedBag;
namespace Quillon::BehaviourTree {
class BehaviourTree;
}  // namespace Quillon::BehaviourTree
class UISpecialEventBadgeBase;

class UIMainPage : public engine::MonoBehaviour, public FooterHandlerInterface, public PromoPurchaseReceiver {
 public:
  // Set by the in-match page when it shows; the next show opens the session again.
  static inline bool allowChangeBackground = false;
  static int32_t PageEnterId();

  // What the buttons reach in areas that answer through the composition root;
  // each does nothing (or answers "no") until bound.
  struct Hooks {
    FK_HOOKS_OF("UIMainPage::Hooks", Quillon::Core::Area::kPrizes);
    // The tiers page's "show the dearer tier" request.
    FK_HOOK(setShowMoreExpensiveTier, void(bool));
    // The career's loading step: rank listener, rank status and the stadium bundle.
    FK_HOOK(prepareCareer, void());
    // The career map page is told it comes from the lobby.
    FK_HOOK(enterCareerFromMain, void());
    FK_HOOK(setupTrickshots, void());
    FK_HOOK(setupLuckyShot, void());
    FK_HOOK(showOptionsPopup, void());
    FK_HOOK(showNewsfeedBoard, void());
    FK_HOOK(reportPracticeBegin, void());
    FK_HOOK(hasSocialPermission, bool(const std::string& permission));
    FK_HOOK(requestSocialPermission, void(const std::string& permission));
    // The friends page's section to open: "playSection", "sendGiftSection" or "inboxSection".
    FK_HOOK(setFriendsSection, void(const std::string& section));
    FK_HOOK(setCustomizePrevPageMain, void());
    FK_HOOK(isTimedBagInfoPanelVisible, bool());
    FK_HOOK(isTimedBagButtonPressed, bool());
    // The page's timed-bags bar shows a bag the player can tap; the bag
    // lesson waits for one (none without the bar).
    FK_HOOK(bagToTap, bool());
    // Level checks: the career-unlocked popup, the piggy bank's and the clubs' unlock popups.
    FK_HOOK(showCareerUnlocked, void());
    FK_HOOK(piggyBankUnlockLevel, int32_t());  // -1 when not visible
    FK_HOOK(showPiggyBankUnlock, void());
    FK_HOOK(clubsUnlockLevel, int32_t());  // -1 when the club feature is off
    FK_HOOK(showClubsUnlock, void());
    // Newsfeed counts: total and unread; absent without the service.
    FK_HOOK(newsCounts, std::optional<std::pair<int32_t, int32_t>>());
    // The newsfeed's own conditions for its urgent board, once the page's hold;
    // true when the board was shown.
    FK_HOOK(checkNewsfeedUrgent, bool());
    // The once-per-session reminder of a scheduled account deletion.
    FK_HOOK(showDeletionScheduledPopupOnConditions, void());
    // The first show warms the opponent's bodies up out of view.
    FK_HOOK(preloadOpponentLooks, void());
    // Each full show lets go of the item, ball-cosmetic and emote bundles nothing wears.
    FK_HOOK(releaseUnusedLooks, void());
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::GameObject> startPageMenu;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::RectTransform> topBadgesPlaceHolder;
  engine::Ref<engine::ui::RectTransform> lbPlaceHolder;
  engine::Ref<engine::GameObject> PromoGo;
  engine::Ref<engine::GameObject> btConnectOffline;
  engine::Ref<LocalizedText> tfConnectBtnLabel;
  engine::Ref<LocalizedText> mainPlayButton;
  engine::Ref<engine::ui::RectTransform> topBar;
  // Heavy objects switched off while a big panel covers the page.
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> loadingBG;
  // Carries the start-up offers; queued by the priority sheet.
  engine::Ref<engine::GameObject> startupElementsHolder;
  // After a weekly competition: its prizes, last week's league and the new one.
  engine::Ref<Quillon::BehaviourTree::BehaviourTree> leaderboardFlowBT;
  // The ranking button with the count-down to the competition's end.
  engine::Ref<UIWeeklyCompetition> weeklyCompetition;
  void StartLeaderboardFlowBT();
  bool LeaderboardFlowRunning() const;
  engine::Ref<engine::GameObject> btMail;
  engine::Ref<TutorialItem> careerBtn;
  engine::Ref<SideBadgesHandler> topBadgesHandler;
  // The page's own event and trickshots badges, made on first need and kept
  // (hidden while they are not wanted) for the page's lifetime.
  engine::Ref<SideBadgeItem> spEventBadge;
  engine::Ref<SideBadgeItem> trickshotBadge;
  engine::Ref<engine::GameObject> LogoGO;
  engine::Ref<engine::ui::Image> Logoimg;
  // Clips "LogoFadeIn" and "LogoFadeOut".
  engine::Ref<engine::Animation> LogoAnimation;
  // The top strip with the player's avatar, name and level.
  engine::Ref<UIUserPanel> userPanel;
  // Kept in the page; it hides itself while no season runs or the player is offline.
  engine::Ref<UISeasonMainButton> seasonPassButtonInstance;
  // The timed bags bar is made from its template on the first show, under its placeholder.
  engine::Ref<engine::ui::RectTransform> timedBagsBarPlaceholder;
  std::string timedBagsBarTemplate = "ui/rewards/UITimedBagsBar";
  engine::Ref<UITimedBagsBar> timedBagsBar;
  // Game-time seconds a practice start waits for its stage before it gives up.
  float practiceStageWaitSeconds = 20.0f;
  // A page change with its exit animation.
  static constexpr double kLeavingDeadline = 10.0;
  // Inputs off from a play tap until this page hides for the mode (or shows again).
  WaitGuard leavingGuard;
  static constexpr const char* kPracticeStage = "Stage_02";

  // ---- run-time state ----
  std::vector<UIStartupElement*> orderedStartupElements;
  bool initialisedStartupElements = false;
  // True from a leave request until the next show.
  bool exiting = false;
  bool SkipDisablingPromoGoWhenHiding = false;
  std::string pageToGo;
  // Open panels covering the page.
  int32_t disableElementsCounter = 0;
  float lastNewsClickTimer = -1.0f;
  float newsClickInputDisabledTime = 1.0f;
  int32_t lastPlayerLevel = 0;
  bool isOffline = false;
  bool pageInitialized = false;
  bool isFirstTime = true;
  // Game time of the last periodic tick; -1 after each show.
  float upTimer = -1.0f;
  // Game time the pending practice start began waiting; -1 when none waits.
  float practiceWaitStart = -1.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // ---- show, hide, leave ----
  void Signal_OnShow(UIPage* page);
  // The event badge among the top side badges, from the active or announced
  // event (UIMainPageEventBadge.cpp).
  void ConfigureSpecialEventBadge(bool animate);
  void SetSpecialEventBadgeReady();
  // The street trickshots badge among the top side badges while the mode is
  // offered; checked again each second until the street stadium is downloaded
  // (UIMainPageTrickshotBadge.cpp).
  void ConfigureTrickshotBadge();
  void Signal_OnHide(UIPage* page);
  void OnShow();
  void OnConnectionToServerDone() { OnShow(); }
  void PageInitialize();
  void ResetIsInitialized() { pageInitialized = false; }
  // Ignored while another destination waits: the first request wins.
  void GoToPageInternal(const std::string& pageName);
  bool IsPageEnterAnimDone() const;
  float HeaderHeight() const;
  void ToggleLoading(bool value);
  void DisablePromoObject();

  // ---- start-up offers ----
  // Orders the holder's offers by "startupFlowPriorities"; once per page.
  void InitialiseStartupElements();
  // Shows the first offer that wants to be shown; true when one was shown.
  bool OfferStartupElement();

  // ---- connection state, covering panels, messages ----
  void UpdateBtnsForConnectionState();
  void RefreshButtons() { UpdateBtnsForConnectionState(); }
  void DisableElementsForFPS();
  void ReEnableElementsForFPS(bool forced);
  // Once no panel covers the page: the first kit the player has not seen yet
  // goes to the shop's badge.
  void SetupFooterOfficialkits();
  void OnChangeLanguage();
  void OnPlayerDataReceived();
  void OnPlayerAvatarReceived();
  void UpdateInterface();
  void Instance_OnAchievementLeveledUp(const AchievementEventArgs& args);
  // After a music switch in the options: the lobby's music again.
  void UpdateSounds();
  void OnShopPopupAppeared();
  void OnStartRemoveShopPopup();
  void OnBigPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveBigPanel() { ReEnableElementsForFPS(false); }
  void OnWheelPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveWheelPanel() { ReEnableElementsForFPS(false); }
  void OnMinigamesPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveMinigamesPanel() { ReEnableElementsForFPS(false); }
  void OnLeaderboardPopupAppeared();
  void OnChangingPanelOnPage();
  // The shop, the wheel and the mini-games panel borrow the coins bar; it comes back when they go.
  void OnShopPopupAppearing();
  void OnShopPopupRemoved();
  void OnWheelPanelRemoved();
  void OnMinigamesPanelAppearing();
  void OnMinigamesPanelRemoved();
  // The credits over the options popup: its scroller goes meanwhile.
  void OnCreditsPanelAppeared();
  void OnStartRemoveCreditsPanel();
  void UpdateBagBadges();
  void UpdateOnPromoPurchase() override { UpdateBagBadges(); }
  void ReSetupFooterBar();

  // ---- buttons (each returns at once when one of its guards fails) ----
  void Signal_OnPlayRelease();
  void PlayPracticeClick(int32_t type);
  void PlayMultiplayerFreeKicks();
  void PlayMultiplayerShootingRace();
  void Signal_OnPlayCareer();
  void PlayMultiplayer1VS1Click();
  void PlayCareerClick();
  void PlayWithFriendsClick();
  void OnStreetTricks();
  void OnLuckyShot();
  void PlayMinigamesClick();
  void OnSpinWinClick();
  void Signal_OnSpinAndWinRelease();
  void Signal_OnOptionsRelease();
  void Signal_OnMailRelease();
  void Signal_OnConnectOfflineRelease();
  void Signal_OnShopRelease();
  void OnSoftCurrencyPlusRelease();
  void OnHardCurrencyPlusRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnFreeCoinsRelease();
  void Signal_OnTimedBagsRelease();
  // A ready timed bag of a slot opens on the bag page.
  void GoToOpenBagPage(const TimedBag& bag);
  void Signal_OnCustomizeRelease();
  void OpenCustomizeImmediately();
  void OnGiftingRelease();
  void OnGiftingDisabledRelease();
  void LoginWithFacebookWithPrize();
  void Signal_OnFacebookClick() {}

  // ---- the footer ----
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object* /*sender*/) override {}
  void OnFriendClick(engine::Object* /*sender*/) override { PlayWithFriendsClick(); }
  void OnCustomizeClick(engine::Object* /*sender*/) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object* /*sender*/) override { Signal_OnShopRelease(); }
  void OnLeaderboardClick(engine::Object* /*sender*/) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object* /*sender*/) override { Signal_OnClubsRelease(); }

  // ---- badges and checks ----
  void ActivateLogo(bool activate);
  void LogoImageAnimate(bool active);
  // The season's button while a season is announced, runs or is extended, online only.
  void ConfigureSeasonPassButton();
  bool HasTrickshotsAndSpecialEventBadges() const;
  // The idle page's urgent newsfeed board, when nothing else has the screen; true when shown.
  bool CheckNewsFeedUrgent(bool checkUIElements);
  void UpdateNewsfeedButton();
  void IgnoreNewsFeedUrgent() {}
  void CheckPlayerLevelChanges(int32_t newLevel);
  // The unlock levels the checks look at, in the order they are checked at one level.
  std::vector<int32_t> UnlockLevels() const;

  // Shared with the mode selection page and the lobby's buttons: the bag
  // lesson holds the player only while it has a bag to point at.
  static bool InTimedBagsTutorial();
  static bool BagToTap();
  // The configured tier of `tierKey` becomes the match's tier and stadium;
  // false (logged, nothing changed) when the configuration has none.
  static bool TakeMultiplayerTier(int32_t tierKey, const char* caller);
  // The 3D menu scene behind the page: by the new page's group, then by the
  // player's active character set ("MainPage_male", "MainPageCentered_female").
  static std::string MenuSceneName();

 private:
  std::string eventBadgeTemplate_;  // the template the event badge was made from
  engine::Routine RetryTrickshotBadge();
  engine::RoutineHandle trickshotBadgeRetry_{};
  void PeriodicTick();
  // The guards of the handlers, by letter.
  static bool InputOn();
  bool NewsThrottlePassed() const;
  static bool NoCoveringTutorialPanel();
  static bool NoSoftTutorial();
  static void Sound(const char* name);
  void StartMultiplayer(int32_t tierKey);
  engine::Routine CareerLoadingRoutine();
  void RouteRequest();
  void WaitForPracticeStage();
  void StartPractice();
  void GiveUpPractice();
  // Step 9 of the show: the guided tutorial settles before the page fills.
  void SettleTutorial(bool connected);
  void SetCoveredElementsActive(bool active);
  static bool Online();
  static void HideBackgroundLogo(UIBackgroundController* background);
  // The side badges and the leaderboard widget sit higher for group "B" of the new main page.
  void LayoutByAbGroup();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
  engine::EventToken boostStartToken_ = 0;
  engine::EventToken achievementsToken_ = 0;
  void OnBoostStart();
  void ShowCurrencyBar();
  // Offline the event badge and the trickshots badge give way.
  void HideBadgesOffline();
  void ShowTimedBagsBar();
  void HideTimedBagsBar();
  // The controller's off-game gameplay type (its number) before a practice
  // start, given back when the start is given up.
  std::optional<int32_t> typeBeforePractice_;
  // Inputs stay off from the practice press until the practice starts or is given up.
  WaitGuard practiceWait_;
};
