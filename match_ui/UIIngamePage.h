#pragma once
// The head-up display of every match, on the page "IngamePage": names,
// avatars and scores, the duel's rows of five, the mini-games' goal, lives,
// shot counter and medals, the turn clocks and the start countdown, the
// notices that comment each shot, the feints and the wind. The page counts
// and shows what the match controller, the connection and the fake server
// report; two answers go back: the scores and whether the next shot decides
// the duel. Set-up and lifecycle here; scores, clocks and notices in
// match_ui/ingame/.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UIPage;
class UIRoot;
class SimpleNotificationArea;
namespace Rerora {
struct MiniGameData;
struct SwipeSpeedGauge;
}  // namespace Rerora
namespace Rerora::Targets {
struct TargetHit;
class TargetBase;
enum class TargetType : int32_t;
enum class TargetPart : int32_t;
}  // namespace Rerora::Targets

class UIIngamePage : public engine::MonoBehaviour {
 public:
  enum class GeneralNoticeTypes : int32_t { Default = 0, Positive = 1, Negative = 2 };

  // What the page calls of areas built elsewhere; each default does nothing.
  struct Hooks {
    FK_HOOKS_OF("UIIngamePage::Hooks", Quillon::Core::Area::kMatchPages);
    // The pause popup.
    FK_HOOK(showPausePopup, void());
    // The target pop-ups in the stadium: points, extra, hit; and their hide.
    FK_HOOK(showPlayerPointsNotice, void(int32_t points, int32_t extra, const Rerora::Targets::TargetHit& hit));
    FK_HOOK(showMultiplePlayerPointsNotice, void(int32_t points, int32_t extra, const Rerora::Targets::TargetHit& hit, float life));
    FK_HOOK(hidePlayerPointsNotice, void());
    FK_HOOK(clearPointsNotices, void());
    // A target's configured points for a type and part; none when unknown.
    FK_HOOK(targetPoints, std::optional<int32_t>(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part));
    // The configured points a duel needs to win (the current tier's).
    FK_HOOK(pointsToWin, int32_t());
    // The hard tutorial runs.
    FK_HOOK(isInHardTutorial, bool());
    // The tutorial state of that name is done (without tutorials: yes).
    FK_HOOK(tutorialStateDone, bool(const std::string& state));
    // The extra points of a side's thunder bonus (its fire level's), and
    // the thunder a hit adds to its ball bonus (inner or outer part).
    FK_HOOK(thunderExtraPoints, int32_t(bool isPlayer));
    FK_HOOK(addThunder, void(bool isPlayer, bool inner));
    // The countdown ended: the referee whistles and the crowd hears the start.
    FK_HOOK(startWhistle, void());
    // The extra-time notice: the crowd's goal-post "oooh" and its cheer.
    FK_HOOK(drawCrowdSounds, void());
    // The thunder bar's start charge of a side's fire level, at the match's start.
    FK_HOOK(setStartThunderProgress, void());
    // A match starts: the season pass resets the match's season points.
    FK_HOOK(seasonPassOnStartMatch, void());
    // A match other than the practice starts: the rating prompt forgets the last win.
    FK_HOOK(rateItOnNewMatchStarted, void());
    // The stored login realm is the guest's.
    FK_HOOK(storedRealmIsGuest, bool());
  };
  static Hooks& hooks();

  // The page of the interface scene, while it exists.
  static UIIngamePage* Instance();

  // ---- process-wide ----
  static inline engine::Color activeThunderModeBarColor{0.0f, 161.0f / 255, 214.0f / 255, 1.0f};
  static inline engine::Color ghostThunderModeBarColor{232.0f / 255, 233.0f / 255, 49.0f / 255, 1.0f};
  static const std::array<engine::Color, 3> medalColors;
  static inline int32_t feintIndex = 0;
  // The device's monotonic seconds: the opening countdown runs on them, so
  // a wall clock set back cannot hold the page hidden. Tests set it.
  static inline std::function<double()> deviceSeconds;
  // Server time now, Unix milliseconds (extra time runs on it).
  static inline std::function<double()> serverTimeMs;

  // ---- state ----
  engine::Vector3 windInitialPos{};
  float SecondsToWait = 0;
  int32_t drawCount = 0;
  bool wasQuickShot = true;
  int32_t hitShot = 0, hitShotOpp = 0, visibleHitShotOpp = 0;
  std::optional<int32_t> visibleHitShotOppDest;
  float visibleHitShotOppDestUpdateAt = 0;
  int32_t hitShotForBest = 0, hitShotOppForBest = 0;
  int32_t totalLifes = 0, remainingLifes = 0;
  std::array<int32_t, 5> shotResults{}, shotResultsOpp{};
  int32_t shotIndex = 0, shotIndexOpp = 0;
  std::vector<int32_t> playerCurrScore, oppCurrScore;
  int32_t targetHitIndex = 0;
  bool hurryUpLoopSndPlaying = false;
  bool useShootsTime = false;
  bool shootingRaceTimeOutSndPlayed = false;
  std::string flyerPointsPlayer, flyerPointsOpponent;
  std::vector<int32_t> recivedTrick;
  int32_t currentFeint = -1;
  bool shown3 = false, shown2 = false, shown1 = false;
  bool countdownStarted = false;
  // Device seconds at which the opening countdown began.
  double beginCountdownTime = 0;
  double beginExtraCountdownMatchTime = 0;
  float deltaForExtraTimeCountdown = 0;
  bool isInExtraTime = false;
  int32_t lastMaxPlScore = 0, lastMaxOppScore = 0, overTimeScore = 0, overTimeScoreOpp = 0;
  bool nextShotIsWinningShot = false;
  bool pageInitialized = false;
  // Medals shown by the last redraw (their fade-in runs once each).
  int32_t shownMedals = 0;

  // ---- scene data ----
  engine::Ref<engine::GameObject> Page, miniGamesUiContainer, miniGamesLifesGroup, miniGamesTimeGroup,
      miniGamesShotCountGroup, miniGamesScoreGroup, miniGamesMedalsGroup, penaltyMedalsGroup;
  engine::Ref<engine::GameObject> windPlaceHolder, windDirection;
  engine::Ref<engine::ui::Text> windSpeed, windLabel;
  engine::Ref<engine::ui::Text> tfPlayerName, tfScoreValue, tfOppName, tfOppScoreValue, tfShotCount;
  engine::Ref<engine::ui::Image> avatarImage, avatarImageOpponent;
  engine::Ref<engine::GameObject> practiceGo, PlayerGroup, OpponentGroup, matchResult;
  engine::Ref<engine::ui::Toggle> barrierToggle, targetsToggle;
  engine::Color TimeFillColor = engine::Color::white();
  engine::Ref<engine::ui::Image> thunderProgressFill;
  // Behind the fill: where the charge is going while the fill eases there.
  engine::Ref<engine::ui::Image> thunderProgressBack;
  engine::Ref<engine::GameObject> playerScoreContainer, opponentScoreContainer;
  engine::Ref<engine::GameObject> feintsToggle, FeintsToggleEffect;
  engine::Ref<engine::ui::Image> PlayerTimeFill, OpponentTimeFill;
  engine::Ref<engine::Animation> PlayerTimeAlertAnim, OpponentTimeAlertAnim;
  engine::Ref<engine::ui::Graphic> PlayerTimeAlertAnimImage, OpponentTimeAlertAnimImage;
  engine::Ref<engine::GameObject> PauseButton, btPause, SwitchRoleButton;
  std::vector<engine::Ref<engine::GameObject>> StuffToDisableInReward;
  engine::Color DefaultColorOutline = engine::Color::black();
  engine::Color NegativeColorOutline = engine::Color::red();
  engine::Color PositiveColorOutline = engine::Color::green();
  // The notice text's outline: its colour is the notice's role.
  engine::Ref<engine::ui::Graphic> GeneralNoticeOutline;
  engine::Ref<engine::GameObject> GoalPositive, GoalNegative, SuperCharged, GoldBonus, PlayerSwipeSpeedGo,
      thunderEffect, swipeSpeedOpp;
  // Each side's supercharged badge, shown while its ball's thunder bonus is armed.
  engine::Ref<engine::GameObject> SuperChargedPlayer, SuperChargedOpponent;
  // The swipe-speed gauge: the player's label and force slider with its arrow
  // and icon, coloured by the speed's band.
  engine::Ref<engine::ui::Text> swipeSpeed;
  engine::Ref<engine::ui::Slider> swipeForce;
  engine::Ref<engine::ui::Image> swipeForceArrow;
  engine::Ref<engine::ui::Graphic> SwipeForceIcon;
  engine::Color SlowColor{1, 0.85f, 0.1f, 1}, MediumColor{0.2f, 0.8f, 0.2f, 1}, FastColor{0.2f, 0.5f, 1, 1};
  engine::Color SlowColorLigt{1, 0.95f, 0.6f, 1}, MediumColorLight{0.7f, 1, 0.7f, 1}, FastColorLight{0.7f, 0.85f, 1, 1};
  engine::Ref<engine::GameObject> PointsNoticeOpponent;
  engine::Ref<engine::ui::Text> PointsNoticeOpponentTextPoints;
  engine::Ref<engine::ui::Text> superChargedPlayerText, superChargedOpponentText, superChargedText, goldBonusText;
  engine::Ref<engine::GameObject> TimeNotice_3, TimeNotice_2, TimeNotice_1;
  engine::Ref<SimpleNotificationArea> opponentNotificationArea;
  engine::Ref<engine::GameObject> playerPenaltyGroup, opponentPenaltyGroup, playerScoreGroup, opponentScoreGroup,
      shotPlayerScoreBackground, shotOppScoreBackground, thunderModeGO;
  // The five feint labels, in the order of the feint toggles.
  std::vector<engine::Ref<engine::ui::Text>> tfTricks;
  engine::Ref<engine::GameObject> GeneralNotice, GeneralNoticeParent;
  engine::Ref<engine::Animator> GeneralNoticeAnimator;

  // ---- scores ----
  int32_t PlayerHits() const { return hitShot; }
  void SetPlayerHits(int32_t value) { hitShot = value; }
  int32_t OpponentHits() const { return hitShotOpp; }
  void SetOpponentHits(int32_t value) { hitShotOpp = visibleHitShotOpp = value; }
  int32_t PlayerHitsForBest() const { return hitShotForBest; }
  int32_t OpponentHitsForBest() const { return hitShotOppForBest; }
  void AddOpponentPoints(int32_t pointsToAdd);
  // 1 won, 2 level, 0 lost.
  int32_t CheckIWon() const;

  // ---- lifecycle ----
  void OnShow(UIPage* page);
  void OnExit(UIPage* page);
  void OnFinish();
  void PageInitialize();

  // ---- set-ups per mode ----
  void SetupIngamePage();
  void SetupFramesForShots() { SetupPlayerFrames(false, false); }
  void SetupFramesForPracticeShots();
  void SetupFramesForAttackerDefender();
  void SetupPlayerFrames(bool bPlayerIsActive, bool bOpponentIsActive);
  void SetupUiForTargetShootingMiniGame();
  void SetupUiForRedBlueMiniGame();
  void SetupForTutorial();
  void OnSetupNewShot();
  void DisableStuffForReward();

  // ---- controls ----
  void Signal_BtPauseRelease();
  bool isPauseButtonActive() const;
  void Signal_OnToggleInUse(bool pressed);
  // The signed-in player's avatar arrived (or the default one stands in).
  void OnPlayerAvatarReceived();

  // ---- rows and scores (ingame/UIIngamePageScores.cpp) ----
  void UpdateTexts();
  void UpdateTextsPK(bool isPlayer);
  void UpdateTextsPKNew();
  void UpdateGKUiFromServer(const std::vector<int32_t>& player, const std::vector<int32_t>& otherPlayer);
  void OnPenaltyShotGoal(bool isPlayer);
  void OnPenaltyShotMiss(bool isPlayer);
  void OnNextTurn();
  bool CheckIfDecisiveShot(int32_t scoreIncrease, int32_t shotIncrease) const;
  int32_t IsMatchPoint();
  void SuddenDeathCheck();
  void OnPlayerScoreChanged(const Rerora::Targets::TargetHit& hitTarget);
  void OnOpponentScoreChanged(const Rerora::Targets::TargetBase& target, Rerora::Targets::TargetPart part);
  void OnOpponentScoreChanged(Rerora::Targets::TargetType type, int32_t totalScore, int32_t shotScore);
  void UpdateMedals(int32_t currentMedalCount);
  void UpdateCareerExtra();
  void UpdateCareerExtraFK();
  void SetVisibleHitShotOppDest(bool activate, int32_t value);
  // The slot count of a side with that many shots: a full row counts 5.
  static int32_t SlotCount(int32_t shots);
  // Medals of the score `stars`, and the index of the goal's star entry.
  static int32_t MedalsOfStars(int32_t stars);
  static int32_t StarIndexOfStars(int32_t stars);

  // ---- clocks (ingame/UIIngamePageClocks.cpp) ----
  void ShowTimeCountdown();
  void ShowTimeCountdownForExtraTime(double matchTime);
  bool IsCountdownActive() const { return countdownStarted; }
  void UpdateTime_Shoots(float t);
  void UpdateTime_AttackerDefender(float fAmount);
  void UpdateTimeoutBar(float perc) { UpdateTime_AttackerDefender(perc); }
  void ShowTimeoutBar(bool visible);

  // ---- notices, feints, lives, wind (ingame/UIIngamePageNotices.cpp) ----
  void ShowGeneralNotice(const std::string& strLocalizedTag, GeneralNoticeTypes eType, float fCustomSpeed);
  void ShowExtraTimeNotice();
  void ShowToLateNotice();
  void ShowToEarlyNotice();
  void ShowGKMistakeNotice(const std::string& feedbackText);
  void ShowTimeoutNotice();
  void HideExtraTimeNotice();
  void HideTimeoutNotice();
  void HideNotices();
  void ShowGoalNotice(bool isBad);
  void ShowSuperCharged();
  void ShowGoldBonus();
  void ShowPlayerPointsNotice(int32_t points, int32_t extraScore, const Rerora::Targets::TargetHit& hit);
  void ShowMultiplePlayerPointsNotice(int32_t points, int32_t extraScore, const Rerora::Targets::TargetHit& hit,
                                      float life);
  void HidePlayerPointsNotice();
  void ShowPointsNoticeOpponent(Rerora::Targets::TargetType type, int32_t points);
  void ShowOpponentNotificationArea(const std::string& textTag);
  void HideOpponentNotificationArea();
  void UpdateLifes(int32_t number);
  void UpdateShotCountGfx(int32_t number);
  void PrepareFeints(const std::vector<int32_t>& tricks);
  void Signal_ToggleFeint(int32_t index);
  void SetFeintToggleOnChangeTurn(bool isStriker);
  // The kick's speed on the side's label; the force slider shows for the player only.
  void ShowSwipeSpeedGauge(const Rerora::SwipeSpeedGauge& gauge);
  void HideSwipeSpeedGauge();
  void ResetFeintsToggle();
  void GiveExtraFeints();
  void GiveExtraFeintsBot();
  void UpdateWindUi(float wind, float angle, bool animate);
  void SetThunderModeBarFillColor(engine::Color c);
  void OnReleasePracticeDistance();
  void OnReleasePracticePosition();
  void OnTogglePracticeWall();
  void OnTogglePracticeTargets();
  // The general notice's text now (empty when hidden).
  std::string GeneralNoticeText() const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // The notice stays for its "Enter" animation.
  void EndNoticeWithItsAnimation();
  // The match camera is on while the page is shown.
  void SetMatchCameraEnabled(bool enabled);
  void StepOpeningCountdown();
  void StepExtraCountdown();
  void FinishCountdown(bool opening);
  void ShowFigure(int32_t figure);
  void ColourRow(bool isPlayer, const std::vector<int32_t>& row);
  void ColourRowSlots(bool isPlayer, int32_t filled, const std::array<int32_t, 5>& row);
  void ClearRowImages();
  std::array<int32_t, 5>& Row(bool isPlayer) { return isPlayer ? shotResults : shotResultsOpp; }
  int32_t& ShotCount(bool isPlayer) { return isPlayer ? shotIndex : shotIndexOpp; }
  void SetGoalLabel(int32_t goal, int32_t starIndex);
  // A career stage's goal: the next star's score, the medals held, no opponent.
  void ShowStageGoal(Rerora::MiniGameData& data);
  void ShowFeintChild(int32_t trickIndex);
  void RestartFeintEffect();
  void SwitchAllFeintTogglesOff();
  engine::Routine FadeOutLife(engine::Ref<engine::ui::Graphic> image);
  engine::Routine FadeInMedal(engine::Ref<engine::ui::Graphic> image);
  engine::Routine AnimateWindUi(float wind, float angle);
  double DeviceNow() const;
  double ServerNow() const;

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
  std::vector<engine::RoutineHandle> fadeOutLifeRoutines_;
  engine::RoutineHandle windRoutine_;
  // Counter shown by the shot-count label.
  int32_t shownShotCount_ = 0;
  engine::Ref<UIRoot> root_;
  engine::EventToken playerScoreToken_ = 0;
  engine::EventToken opponentScoreToken_ = 0;
};
