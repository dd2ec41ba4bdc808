#pragma once
// The scripted lesson in keeping goal: the computer's striker takes one fixed
// shot at the player's goal; soon after the kick game time slows to a stop,
// the page asks for a swipe towards the ball and shows one, and once the swipe
// would save, time speeds back up and the keeper dives. The continue button
// then leads to the first free-kick match against a bot.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "match/striker/TouchEvent.h"
#include "match_ui/tutorial/InGameTutorial.h"

class TimeSource;
class UITutorialIngamePage;

class GoalkeepingTutorial : public InGameTutorial {
 public:
  using TouchState = ::Rerora::Player::TouchState;

  static constexpr const char* kPage = "TutorialInGamePage";
  static constexpr const char* kStage = "Stage_02";
  static constexpr const char* kKeeperBone = "Back1Joint";
  static constexpr int32_t kStadiumPersonalization = 8;
  // The free-kick tier the lesson and the match after it are played on.
  static constexpr int32_t kTierKey = 5;
  static constexpr float kStrikerScale = 1.13f;
  // Where the scripted shot goes in the goal: 2 m right of the centre, 1.9 m up.
  static constexpr engine::Vector2 kShotTarget{2.0f, 1.9f};
  static constexpr float kBallScale = 1.2f;
  static constexpr float kBallAboveStriker = 0.126f;
  // Shot time after which time starts to slow down.
  static constexpr float kSlowDownAfter = 0.2f;
  static constexpr float kSlowMotionSeconds = 1.08f;
  // A save above this multiplier is early and recovers faster.
  static constexpr float kEarlySaveMultiplier = 0.2f;
  static constexpr float kEarlyRecoverySeconds = 0.3f;
  static constexpr float kRecoverySeconds = 0.6f;
  // Interface seconds the middle text stays before a save may hide it.
  static constexpr float kMidTextSeconds = 1.55f;
  // Below this height the ball is down and the lesson closes.
  static constexpr float kBallDownHeight = 0.3f;
  static constexpr float kContinueHandDelay = 3.0f;
  // Real seconds the set-up waits for the stadium scene before the lesson is left.
  static inline float matchLoadTimeoutSeconds = 10.0f;

  // ---- run-time state, in the record's order ----
  std::vector<std::string> toolTipStart;
  std::string toolTipMid;
  std::string toolTipEnd;
  bool readyToPlunge = false;
  bool slowDownTimeStarted = false;
  float timeSinceSpeedUpTimeStart = 0;
  bool showToolTip = false;
  float showToolTipTime = 0;
  float timeAtStart = 0;
  bool slowedDown = false;
  bool handShown = false;
  float toolTipShowTime = 0;
  float timeMultAtSave = -1;
  bool earlySave = false;

  // The analytics event of the lesson's end, with whole seconds since it was entered. Unset: not reported.
  static inline std::function<void(int32_t seconds)> onGoalkeepingEnd;

  void OnEnter() override;
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override;
  void Update() override;
  void OnDestroy() override;

  // The keeper's swipe while this state listens.
  void OnSwipeState(TouchState state, bool isGood);

  void SetupGoalKeeper();
  void SetupOtherPlayer();
  void SetupBall();
  void SetupTargets_Wall();
  void SetupOther();

 private:
  static bool ConnectionDown();
  // The match record is only read while its controller lives (a stage change replaces the scene).
  bool MatchAlive() const { return initialized && data != nullptr && static_cast<bool>(gameplayManager); }
  static TimeSource* MasterSource();
  static float TimeMultiplier();
  static void SetTimeMultiplier(float value);
  void StopSlowMotion();
  void LoadStage();
  // The opponent wears the male characters' slots, a bot's random striker look and the default trail.
  void DressOpponent();
  engine::Routine SetUpWhenMatchReady();
  void ShootAtKeeper();
  void RemoveSwipeHandler();
  void ResetKeeperInputs();
  void StopSounds();
  void DisableMatchCamera();
  // Undoes what the lesson set up in the match; shared by the exit and the interrupt.
  void LeaveMatch();

  engine::EventToken swipeToken_ = 0;
  bool listening_ = false;
  bool leaving_ = false;
  bool matchReady_ = false;
  engine::RoutineHandle setUp_;
};
