#pragma once
// The match controller: starts and ends every kind of match, drives the
// local player's and the opponent's turn machines each frame and each
// physics step, and keeps the match clock on server time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "core/qrt/FSMObject.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/GameplayTypes.h"
#include "match/control/MatchServices.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Material;
}
namespace protocol {
class shot_taken;
class goalkeeper_outcome;
}
class MeshRendererDeactivator;

namespace Rerora {

namespace Ball {
class BallPhysics;
}
namespace Goalkeeper {
class GoalkeeperBehaviour;
}
namespace Cameras {
class CameraManager;
}
namespace Lighting {
class LightingManager;
}

class GameplayManager : public Manager<GameplayManager> {
 public:
  using StateData = GameplayManagerStateData;
  using GameType = ::Rerora::GameType;
  using MiniGameType = ::Rerora::MiniGameType;
  using GameTier = ::Rerora::GameTier;
  using GameStartFlags = ::Rerora::GameStartFlags;
  using State = ::Rerora::State;
  using OtherState = ::Rerora::OtherState;
  using PlayerFsm = QRT::Core::FSMObject<StateData*, State>;
  using OtherPlayerFsm = QRT::Core::FSMObject<StateData*, OtherState>;

  // The physics step of a match.
  static constexpr float kFixedDeltaTime = 1.0f / 60.0f;

  GameplayManager();
  ~GameplayManager() override;

  // The services around the match. Null restores the do-nothing defaults.
  // Set before the controller wakes (or the clocks keep the defaults).
  static void SetServices(std::shared_ptr<MatchServices> services);
  static MatchServices& Services();

  // The match scene (this manager, the ball, the players), loaded beside the
  // menus when absent and not on its way: true once this manager is awake.
  // Asked for inside a frame it arrives at the start of the next one.
  static bool LoadMatchScene();
  // The match scene is loading and this manager is not awake yet.
  static bool MatchSceneComing();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  void StartGame(GameType type, int32_t flags, const TierData& tierData);
  void QuitGame(bool aborted);
  // Medals for a score against the career stage's thresholds; in penalty kicks
  // the score is the goals let in, so fewer is better.
  int32_t checkStars(int32_t score);

  // ---- mini-game progress ----
  // Each frame of a mini-game other than the lucky shot and trick shots.
  void checkMinigameEnded();
  // Restarts the end of the mini-game with `playerWin` stars.
  void ShowEndMinigame(int32_t playerWin);
  void NewWind();
  // New targets appeared.
  void OnSpawnTargets();

  StateData& GetStateData() { return *stateData_; }
  bool HasStateData() const { return stateData_ != nullptr; }
  OtherState GetOtherPlayerState() const { return otherPlayerFsm.State(); }
  State GetPlayerState() const { return playerFsm.State(); }
  bool IsGameStarted() const { return gameStarted; }
  bool IsMinigameEnded() const { return minigameEnded; }
  bool ToTheBitterEndOngoing() const { return toTheBitterEndOngoing; }

  // Match clock in seconds, fixed within a frame unless the offset changes.
  float GetMatchTime();
  void PauseMatchTime();
  void UnPauseMatchTime();
  // Rewinds a flight to `newMatchTime`; false (nothing changed) when the ball refuses.
  bool Rollback(Ball::BallPhysics& ball, Goalkeeper::GoalkeeperBehaviour& keeper, float newMatchTime);

  Goalkeeper::GoalkeeperBehaviour* GetActiveGoalkeeper() const;
  float GetGoalkeeperModeLagInput();
  void RepositionBot(int32_t times);
  void OnOpponentLeaveReceived();
  // `outcome` is a shot_outcome message (target_type, total_points, shot_points).
  template <class ShotOutcome>
  void OnOpponentShotOutcome(const ShotOutcome& outcome) {
    OnOpponentScore(static_cast<int32_t>(outcome.target_type()), static_cast<int32_t>(outcome.total_points()),
                    static_cast<int32_t>(outcome.shot_points()));
  }
  void OnOpponentScore(int32_t outcomeTargetType, int32_t totalPoints, int32_t shotPoints);

  void SessionStateReceived();
  void OnLevelUpNotified(int32_t level);
  int32_t GetLastNotifiedLevelUp() const { return lastNotifiedLevelUp; }
  bool GetLastNotifiedMatchWasLocal() const { return lastNotifiedMatchWasLocal; }
  void OnDisconnected();
  void StartPreJit();
  // Places the opponent striker after `seconds` (held in moveOpponent).
  void MoveOpponentAfter(float seconds);
  // The local swipe's start, each movement and its end (the local turn machine takes them).
  virtual void OnStartTouch();
  virtual void OnExecTouch(bool good);
  virtual void OnEndTouch(bool good);

  // ---- opponent turn ----
  // The opponent's shot from the other device: replayed in step with the
  // match clock, or kept until the machine waits for it. A record with a
  // number that is not finite, or a time multiplier of 0 or less, is dropped.
  void OnOpponentShot(const protocol::shot_taken& shootTaken);
  // Queues the opponent keeper's dive (the caller starts the routine).
  engine::Routine OnOpponentPlunge(protocol::goalkeeper_outcome data);
  engine::Routine OpponentShotDelayed(float delay);
  // newPos moves both strikers on to their next spots first.
  void SwitchToStriker(bool newPos);
  // A received shot that came before the machine waited for it.
  std::unique_ptr<protocol::shot_taken> cachedShootTaken;

  // ---- local turn ----
  using GoalMaterials = std::array<std::shared_ptr<engine::Material>, 2>;
  // newPos moves both strikers on to their next spots first.
  void SwitchToGoalkeeper(bool newPos);
  void ForcePrepareShot() { playerFsm.SetState(State::PrepareShot); }
  // Shows the local duel shot again, this time against the queued dive.
  // The caller sets ReplayShootMatchTime first.
  void ReplayShoot(StateData& data);
  void HandleAfterShotCrowd(StateData& data);
  void ToggleTouchSpeed(bool visible, bool isPlayer);
  // km/h shown for a swipe at speedPercent (0 fastest .. 100 slowest).
  static int32_t calculateSpeed(float speedPercent, bool isPlayer, StateData& data);
  // The same for a shot of these striker's stats, whichever side kicks it.
  static int32_t calculateSpeed(float speedPercent, const Player::PlayerShots& shots, GameType gameType);
  // The same for a ball of these power and accuracy stats (the computer's own).
  static int32_t calculateSpeed(float speedPercent, int32_t ballPower, int32_t ballAccuracy, GameType gameType);
  static SwipeSpeedGauge BuildSwipeSpeedGauge(int32_t realSpeed, float speedPercent, bool isPlayer);
  engine::Routine ShowGKMistakeFeedback(float time, std::string infoString);
  // The keeper's notice for the shot in play; a match's end drops it.
  void ScheduleGKMistakeFeedback(float time, std::string infoString);
  // The goal net's parent stays shown in a match, and off-game until its cloth
  // has finished setting up (hiding it earlier would stop the set-up).
  void IngameElementsHandling(bool isInGame);
  void ChangeGoalMatsShooting();
  void ChangeGoalMatsGoalkeeper();
  // [0] on the goal frame, [1] on the net.
  void ChangeGoalMaterials(const GoalMaterials& mats);
  void OnPracticeChangeDistance();
  void OnPracticeChangePosition();
  void SetPlayerAtDistance(Player::PlayerShots::Distance distance, bool forced);
  void SetPlayerAtPosition(Player::PlayerShots::PositioningType type);
  void ChangeCheatMode();
  void SatisfyCheatMode();
  void ChangeUseStriker();

  // ---- the two turn machines ----
  PlayerFsm playerFsm;
  OtherPlayerFsm otherPlayerFsm;

  // ---- state ----
  bool gameStarted = false;
  bool minigameEnded = false;
  float lastDummyBallShotTime = 0;
  float fireRingMaxDisplacement = 1.5f;
  float fireRingMaxSpeed = 0.5f;
  int32_t fireRingDirection = 1;
  int32_t lastNotifiedLevelUp = 0;
  bool lastNotifiedMatchWasLocal = false;
  engine::Vector3 fireRingNextPos{};
  bool freeKicksNoticeSent = false;
  engine::RoutineHandle moveOpponent;
  // An early received shot waiting for its start (OpponentShotDelayed).
  engine::RoutineHandle opponentShotDelay;
  engine::RoutineHandle gkMistakeFeedback;
  int32_t lastMinigameResult = 0;
  int32_t windAngle = 0;
  float windForce = 0;
  std::string nextGameWeather;
  int32_t opponentAppVersion = 0;
  bool preJited = false;
  bool toTheBitterEndOngoing = false;
  float delay = 0;
  float startThinkTime = 0;
  bool startedThinking = false;
  engine::RoutineHandle preJitRoutine;
  int32_t frame = -1;
  float lastMillisecs = 0;
  float lastOffset = -1;
  float ReplayShootMatchTime = 0;
  float ReplayShootTime = 0;
  bool UseReplay = false;
  bool IsReplay = false;
  int32_t cheatMode = 0;
  std::string cheatText = "Both";
  engine::Ref<MeshRendererDeactivator> meshRendererDeactivator;
  GoalMaterials shooterModeMats{}, goalKeeperModeMats{};
  engine::RoutineHandle showEndMinigameRoutine;

  // ---- scene references ----
  engine::Ref<engine::Transform> fieldCenter, goalCenter;
  engine::Ref<engine::Transform> goal;
  engine::Ref<engine::GameObject> net;
  engine::Ref<engine::GameObject> player, otherPlayer;
  engine::Ref<Cameras::CameraManager> mainCamera;
  engine::Ref<Lighting::LightingManager> lightManager;
  engine::Ref<engine::Transform> fireRing;
  std::vector<engine::Ref<Ball::BallPhysics>> playerBalls, opponentBalls;
  engine::Ref<engine::GameObject> penalityPoint;
  std::vector<engine::Ref<engine::GameObject>> disableObjectsInGame;

 protected:
  // Turn-machine handlers (the turn flow fills them in).
  virtual void OnPrepareShotEnter(StateData* data, float time);
  virtual void OnPrepareShotExec(StateData*, float) {}
  virtual void OnPrepareShotExit(StateData* data, float time);
  virtual void OnShootEnter(StateData* data, float time);
  virtual void OnShootExec(StateData* data, float time);
  virtual void OnShootExit(StateData* data, float time);
  virtual void OnGoalkeeperPrepareEnter(StateData* data, float time);
  virtual void OnGoalkeeperPrepareExec(StateData* data, float time);
  virtual void OnGoalkeeperPrepareExit(StateData*, float) {}
  virtual void OnGoalkeeperPlungeEnter(StateData* data, float time);
  virtual void OnGoalkeeperPlungeFixedExec(StateData* data, float time);
  virtual void OnGoalkeeperPlungeExit(StateData*, float) {}
  // Opponent machine.
  virtual void OnOtherPlayerThinkEnter(StateData* data, float time);
  virtual void OnOtherPlayerThinkExec(StateData* data, float time);
  virtual void OnOtherPlayerThinkExit(StateData* data, float time);
  virtual void OnOtherPlayerShootEnter(StateData* data, float time);
  virtual void OnOtherPlayerShootExec(StateData* data, float time);
  virtual void OnOtherPlayerShootExit(StateData* data, float time);
  virtual void OnOtherGoalkeeperThinkEnter(StateData* data, float time);
  virtual void OnOtherGoalkeeperThinkExec(StateData* data, float time);
  virtual void OnOtherGoalkeeperThinkExit(StateData*, float) {}
  virtual void OnOtherGoalkeeperPlungeEnter(StateData* data, float time);
  virtual void OnOtherGoalkeeperPlungeFixedExec(StateData* data, float time);
  virtual void OnOtherGoalkeeperPlungeExit(StateData* data, float time);
  virtual void OnOtherPlayerWaitShotDataEnter(StateData* data, float time);
  virtual void OnOtherPlayerWaitShotDataExec(StateData* data, float time);
  virtual void OnOtherPlayerWaitShotDataExit(StateData*, float) {}
  virtual void OnOtherWaitGoalkeeperDataEnter(StateData* data, float time);
  virtual void OnOtherWaitGoalkeeperDataFixedExec(StateData* data, float time);
  virtual void OnOtherWaitGoalkeeperDataExit(StateData*, float) {}
  virtual void OnWaitEndTurnStrikerExec(StateData*, float) {}

 private:
  void RegisterStates();
  // The kick at the end of the lag wait.
  void Kick(StateData& data);
  bool DecideReplay(StateData& data);
  void ShowShotResultNotice(StateData& data);
  void EndOfLocalShot(StateData& data);
  // The replay's mid-fade: the same shot again from its launch.
  void RunReplay();
  // Opponent machine helpers.
  void EnterOpponentStrikerTurn(StateData& data, float time, bool bot);
  void PresentOpponentStriker(StateData& data, float time, bool bot);
  void ShowOpponentShotNotice(StateData& data);
  void EndOfOpponentShot(StateData& data);
  bool SetUpReceivedShot(StateData& data, const protocol::shot_taken& shot);
  void SetMeshGroups(bool striker);
  void ClearShootPositionFlags(GameType type);
  void SetStartingStates(GameType type, int32_t flags);
  engine::Routine PreJit();
  // Mini-game progress.
  void ShowMiniGameTime();
  void OfferToContinue(int32_t loseReason, bool whistle);
  void MoveFireRing();
  engine::Routine ShowEndMinigameRoutine(int32_t playerWin);
  engine::Routine MovePlayerToCorrectPosition(float seconds);

  std::unique_ptr<StateData> stateData_;
  bool endMinigameRunning_ = false;
};

}  // namespace Rerora
