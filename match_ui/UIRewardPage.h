#pragma once
// The page "RewardPage" that follows every match. Its enter applies the
// match's coins and level-up to the player's data, fills the panels and the
// blackboard of the page's reward sequence (a behaviour tree on the page
// object, graph in the template) and starts the tree on the next frame. The
// bag opening page re-enters it with justReturned set: the sequence then
// keeps its place.
//
// UIRewardPage.cpp: opening, blackboard and the per-frame work;
// UIRewardPagePanels.cpp: players' panels, logos, badges;
// UIRewardPageRematch.cpp: rematch, balloons and play again;
// UIRewardPageLeaving.cpp: back, home, footer, exit and outside calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "presentation/stage/EventCustomVisualHandler.h"
#include "core/Hook.h"
#include "core/behaviourtree/BlackBoard.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "ui/shell/FooterHandlerInterface.h"

namespace engine {
class Animation;
class Animator;
class Texture;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine::ui
class UIPage;
class CareerStageData;
namespace Quillon::BehaviourTree {
class BehaviourTree;
}  // namespace Quillon::BehaviourTree
class UIRewardElements;
class UIChatMenu;
class UITimedBagItem;
class UIFloatingImageController;
class TimedBag;
namespace engine {
class Sprite;
}  // namespace engine

class UIRewardPage : public engine::MonoBehaviour,
                     public FooterHandlerInterface,
                     public EventCustomVisualHandler::IStadiumBadgesBundleDataListener {
 public:
  // Blackboard keys the page and the sequence's steps share.
  struct Keys {
    static constexpr const char* eventJustLost = "eventJustLost";
    static constexpr const char* specialEventIsPlayable = "specialEventIsPlayable";
    static constexpr const char* won = "won";
    static constexpr const char* cashOnEnter = "cashOnEnter";          // int64
    static constexpr const char* cashPrize = "cashPrize";              // int32
    static constexpr const char* rewardElements = "rewardElements";    // UIRewardElements
    static constexpr const char* isCareerInSinglePlayer = "isCareerInSinglePlayer";
    static constexpr const char* enterTimer = "enterTimer";            // float
    static constexpr const char* feeTimer = "feeTimer";                // float
    static constexpr const char* showShareBtnsDone = "showShareBtnsDone";
    static constexpr const char* winnerDone = "winnerDone";
    static constexpr const char* returningFromShop = "returningFromShop";
    static constexpr const char* expPoints = "expPoints";              // int32
    static constexpr const char* levelUp = "levelUp";
    static constexpr const char* extraLifeInTournament = "extraLifeInTournament";
    static constexpr const char* extraLifeInTournamentPopupShown = "extraLifeInTournamentPopupShown";
    static constexpr const char* shouldShowSpecial = "shouldShowSpecial";
    static constexpr const char* specialShown = "specialShown";
    static constexpr const char* levelUpComplete = "levelUpComplete";
    static constexpr const char* levelUpPopupShown = "levelUpPopupShown";
    static constexpr const char* showLevelUpFlyerTime = "showLevelUpFlyerTime";  // float
    static constexpr const char* showLevelUpPopupTime = "showLevelUpPopupTime";  // float
    static constexpr const char* levelUpValue = "levelUpValue";        // int32
    static constexpr const char* feeDone = "feeDone";
    static constexpr const char* showBagDone = "showBagDone";
    static constexpr const char* showBagStarted = "showBagStarted";
    static constexpr const char* seasonPointsDone = "seasonPointsDone";
    static constexpr const char* currencyBarEnabled = "currencyBarEnabled";
    static constexpr const char* uiRewardElement = "uiRewardElement";  // UIRewardElements
    static constexpr const char* specialEventProgress = "specialEventProgress";  // object or empty
    // The current tier's id (int32); the record is GameManager::CurrentTierData.
    static constexpr const char* tierData = "tierData";
    // Written by the experience feedback when it starts.
    static constexpr const char* XPFeedbackObject = "XPFeedbackObject";
    // True when the won match put no bag in a slot and the page shows the
    // "one_more_victory" panel instead (the timed-bags test's group "A").
    static constexpr const char* noBagWon = "noBagWon";
  };

  static constexpr float EXP_BAR_WHOLE_FILL_TIME = 4.0f;
  static constexpr float EXP_BAR_MIN_FILL_TIME = 0.7f;

  // Set by the bag opening page when it returns here.
  static inline bool justReturned = false;
  // Set at every opening, read when the page is left.
  static inline bool CanUnloadBundles = false;
  static int32_t pageExitId();              // "Base Layer.MainPageStart"
  static int32_t pageMatchPointsAnimId();   // "Base Layer.RewardMatchPoints"

  // What the page reaches in areas that answer through the composition root;
  // each does nothing (or answers "no") until bound.
  struct ChapterFlag {
    std::shared_ptr<engine::Texture> texture;
    engine::Rect uv;
    engine::Color color;
  };
  // The running event's art, once it is in memory.
  struct EventArt {
    std::shared_ptr<engine::Sprite> logo;
    engine::Color logoBgColor{1, 1, 1, 1};
    std::string uiEffect;  // template of the logo's particle effect, may be empty
    std::string tag;       // the event's custom tag
  };
  struct Hooks {
    FK_HOOKS_OF("UIRewardPage::Hooks", Quillon::Core::Area::kEvents);
    // The career medal handlers (multiplayer: old stars, stars won, delay;
    // single player: set up and play) and stopping both.
    FK_HOOK(playMultiplayerMedals, void(UIRewardPage& page, int32_t oldStars, int32_t starsWon, float delay));
    FK_HOOK(playSingleplayerMedals, void(UIRewardPage& page, int32_t oldStars, int32_t starsWon));
    FK_HOOK(stopMedals, void(UIRewardPage& page));
    // A career match's result, for the map to play on its return.
    FK_HOOK(careerResultShown, void(const std::shared_ptr<CareerStageData>& stage, bool won, int32_t starsWon));
    // Entering after a career match: the map's stadium is fetched for the way
    // back and the career's health bar comes under the page's anchor.
    FK_HOOK(careerMapOnShow, void(UIRewardPage& page));
    // The chapter's flag: its stadium's small flag picture, the part shown, the logo colour.
    FK_HOOK(careerChapterFlag, std::optional<ChapterFlag>(int32_t chapterId));
    // The rating prompt: a won match without the opponent disconnecting.
    FK_HOOK(rateItMatchFinished, void(bool wonWithoutDisconnection));
    // Promotion, rating, advert and analytics notices of a finished match.
    FK_HOOK(matchFinishedNotices, void(bool won));
    // The level-up side effects of other areas (season pass, piggy bank,
    // missions, clubs) for the new level.
    FK_HOOK(levelUpSideEffects, void(int32_t oldLevel, int32_t newLevel));
    // The out-of-coins promotion: true when its offer is now active.
    FK_HOOK(tryToTriggerOutOfCoins, bool(int32_t tierId));
    // Through the advert break: may show an advert before going to the page.
    FK_HOOK(showAdBreakOrGoToPage, void(const std::string& page, bool isBackButton));
    // The club feature's unlock level, -1 when off.
    FK_HOOK(clubsUnlockLevel, int32_t());
    // Taking the opponent's looks off and unloading unused bundles.
    FK_HOOK(unloadOpponentLooks, void());
    // A badge source ("ok", "trail", "item") of the player or the opponent.
    FK_HOOK(badgeSprite, std::shared_ptr<engine::Sprite>(bool opponent, const std::string& source));
    // The tier's logo and title colour.
    FK_HOOK(tierLogo, std::shared_ptr<engine::Sprite>(int32_t tierId));
    // The level shown for another player.
    FK_HOOK(visibleLevel, int32_t(const std::string& userId, int32_t level));
    // The player's avatar (the default one while none arrived).
    FK_HOOK(playerAvatar, std::shared_ptr<engine::Sprite>());
    // For a match played in a special event: puts the event's progress panel
    // under progressPanelContainer (specialEventProgress) and answers true.
    FK_HOOK(setupSpecialEvent, bool(UIRewardPage& page));
    // The events' news that a VIP pass was bought, while the page shows; answers how to stop listening.
    FK_HOOK(watchVipPassBought, std::function<void()>(std::function<void()> bought));
    // A pass bought right after the event's last life was lost: the event's
    // status is asked again, and its answer makes the event playable.
    // Both answer how to stop waiting: a page left before the answer must not take it.
    FK_HOOK(refreshEventAfterVipPass, std::function<void()>(UIRewardPage& page));
    // A granted extra-life video: the same status request, and its answer also takes the
    // panel's lost life away when the player has no pass.
    FK_HOOK(refreshEventAfterExtraLife, std::function<void()>(UIRewardPage& page));
    // The event panel's unlock when it is the VIP panel.
    FK_HOOK(playEventPanelVipAnimation, void(UIRewardPage& page));
    // A special-event match: the running event's art, none while it is not in memory.
    FK_HOOK(eventArt, std::optional<EventArt>());
    // The event's match was won: the event's pages animate the step on.
    FK_HOOK(eventMatchWon, void());

    // ---- the career's lives and its update when a stage is tried again ----
    // The career has no life left and no unlimited matches running.
    FK_HOOK(careerOutOfLives, bool());
    // The career's data brought up to date after the match (with or without
    // its progress), before the stage is played again.
    FK_HOOK(careerUpdateAfterMatch, void(bool updateProgressStatus));
    // Where back leaves an event's match for: the event's own page, or none
    // to stay while its step is still to run; unbound or empty is the main page.
    FK_HOOK(specialEventBackTarget, std::optional<std::string>(bool won, bool stepPending));
  };
  static Hooks& hooks();

  // ---- scene data: panels ----
  engine::Ref<engine::GameObject> tierPanelRoot, tierPanelForEventsRoot;
  engine::Ref<engine::ui::Image> tierImageName, tierImageBgLeft, tierImageBgRight;
  engine::Ref<engine::ui::RawImage> tierImageCareer;
  engine::Ref<engine::ui::Image> eventImageLogo, eventImageBgLeft, eventImageBgRight;
  engine::Ref<engine::GameObject> particleEventPlaceholder;
  std::shared_ptr<engine::Sprite> wcSprite;  // the country competition's phases
  engine::Ref<engine::GameObject> playerPanelGO, playerPanelSingleplayerGO, OpponentGO, versusImg;
  engine::Ref<engine::ui::Text> tfPlayerName, tfPlayerLevel, tfOpponentName, tfOpponentLevel;
  engine::Ref<engine::GameObject> PlayerStar, OpponentStar;
  engine::Ref<engine::ui::Image> avatarImage, avatarImageOpponent, badgeLogoPlayer, badgeLogoOpponent;
  engine::Ref<engine::GameObject> jackpotGo;
  engine::Ref<engine::ui::Text> tfJackpot;
  engine::Ref<engine::ui::Image> expBarImage;
  engine::Ref<engine::GameObject> flyerExp, flyerLevelUp;
  engine::Ref<engine::GameObject> winnerFx;
  engine::Ref<engine::Animation> winnerPlayerAnimation, winnerOpponentAnimation;
  engine::Ref<engine::Animation> winnerRaysPlayerAnimation, winnerRaysOpponentAnimation;
  engine::Ref<engine::ui::Text> tfWinnerPlayer, tfWinnerOpponent;
  engine::Ref<engine::GameObject> statsGO;
  // ---- scene data: buttons ----
  engine::Ref<engine::GameObject> shareGo, rematchGo, newRematchGo, playAgainGo;
  engine::Ref<engine::GameObject> newButtonContinue, newButtonPlayAgain, newButtonContinueStats, newButtonPlayAgainStats;
  engine::Ref<engine::ui::RectTransform> middleUIRect;
  engine::Ref<engine::ui::Button> shareOnTwitterBtn, shareOnFacebookBtn;
  engine::Ref<engine::ui::Text> tfShareLabel, tfShareLabel2, tfRematchBtnLabel;
  engine::Ref<engine::ui::Button> btBackStandard, btBackCareer, continueCareerButton, opponentProfileButton;
  engine::Ref<engine::Animation> BackBtnAnimation;
  engine::Ref<engine::ui::Text> tfContinueCareer, tfPlayAgainCareer;
  engine::Ref<engine::GameObject> FooterBarStandard, FooterBarCareer;
  // ---- scene data: bags, balloons, misc ----
  engine::Ref<engine::GameObject> timedBagAnimParent, noTimedBagAnimParent;
  engine::Ref<engine::ui::Text> tfNoTimedBag;
  engine::Ref<engine::GameObject> leaderboardMaxReachedGO, seasonPointsFeedback, PromoDisplayGo;
  engine::Ref<engine::GameObject> progressPanelContainer, healthBarAnchor;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<UIChatMenu> chatMenu;
  engine::Ref<engine::GameObject> specialStadiumBadge;
  engine::Ref<engine::ui::Image> specialStadiumLogo;
  // The stadium badge bundle the page waits for, empty when none.
  std::string stadiumBadgePackage_;
  engine::Ref<engine::GameObject> loadingBG;
  // A timed bag slot view whose countdown the page keeps running; optional.
  engine::Ref<UITimedBagItem> openingSlot;
  engine::Ref<UIFloatingImageController> coinsAnim;
  engine::Ref<engine::ui::RectTransform> balloonRoot, balloonPositionUp, balloonPositionDown, balloonLower;
  engine::Ref<engine::Animator> anim;
  engine::Ref<Quillon::BehaviourTree::BehaviourTree> bt;
  float fadeTime = 0.3f;

  // ---- match state, computed at each full opening ----
  bool won = true;
  bool isCareerSinglePlayer = false;
  bool shouldShowSpecial = false;
  uint64_t cashOnEnter = 0;
  int32_t cashPrize = 0;
  int32_t expPoints = 0;
  bool levelUp = false;
  int32_t levelUpValue = 0;
  bool levelUpCompleted = false;
  bool EligibleForLeadeboardPrize = true;
  bool specialEventIsPlayable = false;
  bool eventJustLost = false;
  // The match was a bot match; kept at opening so leaving (which ends the
  // match's state first) still knows there is no one to decline.
  bool botMatch = false;
  // A won match that put no bag in a slot (the timed-bags test's group "A"):
  // the no-bag panel says "one_more_victory" instead of a bag flying home.
  bool noBagWon = false;

  // ---- flags ----
  bool showShareBtnsDone = false, showBagDone = false, seasonPointsDone = false, returningFromShop = false;
  bool currencyBarEnabled = false, isOpeningBagPage = false, careerTriedAgain = false, imagesReady = false;
  bool exitFromBackButton = false;
  float imagesReadyTime = -1.0f;
  engine::Color cachedExpColor = engine::Color::white();

  // ---- rematch state ----
  bool rematchPlayerRequested = false, rematchStartRequested = false, rematchOpponentRequested = false;
  bool rematchOpponentRefused = false, rematchInsufficientFounds = false;
  bool careerRetryRequested = false;
  engine::Ref<engine::Animation> balloonPlayerRematchAnim, balloonOpponentRematchAnim, balloonOpponentRefusedAnim;
  engine::RoutineHandle refuseBalloonRoutine;

  engine::Ref<UIRewardElements> rewardElements;
  engine::Ref<engine::GameObject> specialEventProgress, eventParticleEffect;

  // ---- component ----
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  Quillon::BehaviourTree::BlackBoard* Blackboard();

  // ---- opening ----
  void OnShow();
  void Signal_OnShow(UIPage* page);

  // ---- panels, logos, badges ----
  void SetupPlayerPanel();
  void SetupOpponentPanel();
  void SetupPanelsByKindOfMatch();
  void SetupPlayerBadgeLogo();
  void SetupOpponentBadgeLogo();
  void SetupLevelVisibility(bool visibility);
  void SetupTierLogo();
  void SetupEventLogo();
  void SetupStadiumBadge(bool animateEntrance);
  void SetStadiumBadgeActive(bool active);
  void OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                   const std::shared_ptr<StadiumBadgesHandler>& data) override;
  void OnPlayerDataReceived();
  void OnOpponentInfoReceived(const std::string& userId, int32_t level);
  // pad1, P, " - ", O, pad2 (career multi: pad1, P, " - ", pad2, O).
  static std::string ScoreText(int32_t player, int32_t opponent, bool careerMulti);
  // The opponent's name as shown: cut before its last "_" unless it is a
  // guest or player name.
  static std::string OpponentDisplayName(const std::string& name);

  // ---- rematch and replay ----
  void Signal_OnRematchRelease();
  void OnRematchOpponentRequested();
  void OnRematchOpponentRefused();
  void HidePlayerRematch();
  void HideOpponentRematch();
  void Signal_OnPlayAgainRelease();
  void Signal_OnCareerTryAgainRelease();
  void Signal_MMPlayAgain();
  void Signal_OnNextMatchRelease();
  void StartGamePlay();
  // A mini-game played again whose stadium still loads is not started when the
  // load ends (the session it was for is gone); false when none was loading.
  static bool GiveUpPlayAgainLoad();
  bool TryToTriggerOutOfCoins();
  // Between 0.5 and 1.35 s for a bot or a gone opponent, 0 after a refusal message.
  engine::Routine ShowOpponentRefuseRematchBalloon(float delay);

  // ---- leaving and footer ----
  void Signal_OnBackReleaseNew();
  void Signal_OnHomeRelease();
  void Signal_OnFriendRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnShopRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnOpponentProfileRelease();
  void Signal_OnOpponentInfoRelease();
  void Signal_OnTwitterShareRelease();
  void Signal_OnLeaderboardMaxReached();
  void Signal_OnBalloonChatRelease() {}
  void Signal_OnHide(UIPage* page);
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object* sender) override;
  void OnFriendClick(engine::Object* sender) override;
  void OnCustomizeClick(engine::Object* sender) override;
  void OnShopClick(engine::Object* sender) override;
  void OnLeaderboardClick(engine::Object* sender) override;
  void OnClubsClick(engine::Object* sender) override;
  // True when a pending level-up popup blocks leaving.
  bool LevelUpGuard();
  bool ExtraLifeGuard();
  bool SpecialGuard();
  bool KnockoutCupGuard();

  // ---- calls from other parts ----
  void OnLevelUpCompleted();
  void ResetComingBackFromShop();
  void ToggleLoading(bool value);
  void GoToOpenBagPage(const TimedBag& slot);
  void UpdateOpeningTimer();
  void ShowBackBtn();
  void OnPopupOpened();
  void OnPopupClosed();
  void ExtraLifeInTournamentPopupShown();
  // The server granted the extra life of the event's rewarded video.
  void ExtraLifeRewardSuccess();
  void OnVipPassBought();
  void OnShowingChat();
  void OnHidingChat();
  void ForceClose() { DestroyEventParticles(); }
  void DestroyEventParticles();

 private:
  std::function<void()> stopWatchingVipPass_;
  // The event status asked after an extra life or a bought pass, until it answers or the page goes.
  std::function<void()> stopAwaitingEventStatus_;
  void StopAwaitingEventStatus();
  void ResetSequence();
  // A sequence paused while the bag opening page showed goes on, or ends for a full opening.
  void ResumeSequence();
  void EndWaitingSequence();
  void CheckEventEndedWhileShown();
  void ApplyCoins(bool pay);
  void ComputeExperience();
  void ApplyLevelUp();
  void SetBagStepFlags();
  void PlayBalloon(engine::Animation* balloon, bool player);
  // Anchors the balloons for the layout and plays `balloon` from its start.
  void PlaceAndPlayBalloon(engine::Animation& balloon, bool sampleFirst);
  void DeclineRematchIfPending();
  int32_t FeeOfSameMatch() const;
  void EnableCurrencyBar();
  engine::Animation* FindBalloon(const std::string& path) const;

  engine::Ref<UIPage> page_;
  uint64_t enterToken_ = 0;
  uint64_t exitToken_ = 0;
  // Used while the page has no tree of its own.
  Quillon::BehaviourTree::BlackBoard ownBlackboard_;
};
