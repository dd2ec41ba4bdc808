/*
 * Runs a match on the pitch with two state machines, one for the local player and one for the
 * other side, bot or remote. Both work on one shared StateData, which Awake builds before anything
 * else here may be called. StartGame fills it and picks the first states; Update and FixedUpdate
 * then drive the machines until QuitGame clears gameStarted. A local shot starts at the end of a
 * touch, waits out the input lag, is kicked, may be replayed once, gets its notice and ends the
 * turn. Screens, sounds and the server are reached through replaceable MatchServices.
 */
#include "match/control/GameplayManager.h"

#include "core/TimeManager.h"

#include <cmath>

#include "config/records/TierData.h"
#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPositionsGroup.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "presentation/MeshRendererDeactivator.h"
#include "protocol/match.pb.h"

ENGINE_REGISTER_TYPE(Rerora::GameplayManager, engine::Component);

namespace Rerora {

namespace {

// A static inside the function exists from its first use, so code running during static
// initialisation can reach the slot too. An empty slot means the default services.
std::shared_ptr<MatchServices>& ServicesSlot() {
  static std::shared_ptr<MatchServices> services;
  return services;
}

MatchServices& DefaultServices() {
  static MatchServices services;
  return services;
}

// Each test engine starts with the default services.
const bool kServicesResetHook = (engine::OnEngineReset([] { ServicesSlot().reset(); }), true);

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

bool Has(int32_t flags, GameStartFlags flag) { return (flags & flag) != 0; }

// The names complete the scene tags, as in "ShotStartPositionsNear", so they must match the tags
// spelled in the scene data.
const char* DistanceName(Player::PlayerShots::Distance d) {
  switch (d) {
    case Player::PlayerShots::Distance::Near:
      return "Near";
    case Player::PlayerShots::Distance::Mid:
      return "Mid";
    default:
      return "Far";
  }
}

}  // namespace

GameplayManager::GameplayManager() = default;
GameplayManager::~GameplayManager() = default;

// Shares ownership of the given services; null brings the defaults back. A reference taken from
// Services() must not be kept across this call, since the replaced object may be destroyed by it.
void GameplayManager::SetServices(std::shared_ptr<MatchServices> services) {
  (void)kServicesResetHook;
  ServicesSlot() = std::move(services);
}

MatchServices& GameplayManager::Services() {
  if (auto& services = ServicesSlot()) return *services;
  return DefaultServices();
}

namespace {
// The packaged scene that holds the match.
constexpr const char* kMatchScene = "match";
}  // namespace

// True means that the manager exists now. False covers both a failed load and a scene still on its
// way; MatchSceneComing tells the second case apart. The additive mode leaves the scenes already
// loaded in place.
bool GameplayManager::LoadMatchScene() {
  if (Get() != nullptr) return true;
  // Asked for in this frame already: a second load would make a second stadium.
  if (engine::SceneManager::IsLoading(kMatchScene)) return false;
  if (!engine::SceneManager::LoadScene(kMatchScene, engine::LoadSceneMode::Additive)) {
    engine::Debug::LogError("[GameplayManager] the match scene could not be loaded");
    return false;
  }
  return Get() != nullptr;
}

bool GameplayManager::MatchSceneComing() { return Get() == nullptr && engine::SceneManager::IsLoading(kMatchScene); }

void GameplayManager::Fields(engine::FieldVisitor& v) {
  Manager<GameplayManager>::Fields(v);
  v.Field("fieldCenter", fieldCenter);
  v.Field("goalCenter", goalCenter);
  v.Field("goal", goal);
  v.Field("net", net);
  v.Field("player", player);
  v.Field("otherPlayer", otherPlayer);
  v.Field("mainCamera", mainCamera);
  v.Field("lightManager", lightManager);
  v.Field("fireRing", fireRing);
  v.Field("playerBalls", playerBalls);
  v.Field("opponentBalls", opponentBalls);
  v.Field("penalityPoint", penalityPoint);
  v.Field("disableObjectsInGame", disableObjectsInGame);
  v.Field("fireRingMaxDisplacement", fireRingMaxDisplacement);
  v.Field("fireRingMaxSpeed", fireRingMaxSpeed);
  // Index 0 is the goal frame and index 1 the net in both material pairs; ChangeGoalMaterials
  // relies on that order.
  v.Field("shooterModeFrameMat", shooterModeMats[0]);
  v.Field("shooterModeNetMat", shooterModeMats[1]);
  v.Field("goalKeeperModeFrameMat", goalKeeperModeMats[0]);
  v.Field("goalKeeperModeNetMat", goalKeeperModeMats[1]);
}

// Order matters: the shared data takes the scene references, then becomes the target of both
// machines, then the states are registered. The machines keep a plain pointer to the data, so it
// must live as long as they do. Without a TimeManager the clock handed to them is null.
void GameplayManager::Awake() {
  Manager<GameplayManager>::Awake();
  engine::Time::SetFixedDeltaTime(kFixedDeltaTime);
  Player::InputUtils::SetBaseScreenInches(5.0f);

  // The turn machines run on the game clock's master source.
  TimeSource* clock = TimeManager::Instance() ? TimeManager::Instance()->MasterSource() : nullptr;
  playerFsm.timeSource = clock;
  stateData_ = std::make_unique<StateData>(*this, player.get(), otherPlayer.get(), mainCamera.get(), lightManager.get(),
                                           fireRing.get(), net ? net->transform() : nullptr, playerBalls,
                                           opponentBalls);
  playerFsm.target = stateData_.get();
  otherPlayerFsm.timeSource = clock;
  otherPlayerFsm.target = stateData_.get();
  RegisterStates();

  StateData& data = *stateData_;
  // Keepers and strikers stay hidden until a match begins; entering a turn state shows the figures
  // that the turn needs.
  if (data.goalkeeper) SetActive(data.goalkeeper->GKGraphics.get(), false);
  if (data.playerShots) SetActive(data.playerShots->striker.get(), false);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
  if (data.otherGoalkeeper) SetActive(data.otherGoalkeeper->gameObject(), false);
}

void GameplayManager::Start() { StartPreJit(); }

void GameplayManager::OnDestroy() { Manager<GameplayManager>::OnDestroy(); }

// The handlers are given in the order enter, per-frame, fixed-step, exit, and an empty one means
// nothing to do. A new state must be added here before a SetState call may use it.
void GameplayManager::RegisterStates() {
  using F = PlayerFsm::Function;
  using G = OtherPlayerFsm::Function;
  // Handlers dispatch through the virtual members so the turn flow can fill them in.
  auto h = [this](void (GameplayManager::*m)(StateData*, float)) -> F {
    return [this, m](StateData* d, float t) { (this->*m)(d, t); };
  };
  auto g = [this](void (GameplayManager::*m)(StateData*, float)) -> G {
    return [this, m](StateData* d, float t) { (this->*m)(d, t); };
  };
  using GM = GameplayManager;

  playerFsm.AddState(State::PrepareShot, h(&GM::OnPrepareShotEnter), h(&GM::OnPrepareShotExec), {},
                     h(&GM::OnPrepareShotExit));
  playerFsm.AddState(State::Shoot, h(&GM::OnShootEnter), h(&GM::OnShootExec), {}, h(&GM::OnShootExit));
  playerFsm.AddState(State::GoalkeeperPrepare, h(&GM::OnGoalkeeperPrepareEnter), h(&GM::OnGoalkeeperPrepareExec), {},
                     h(&GM::OnGoalkeeperPrepareExit));
  // The dive is followed in the fixed step, so this state has no per-frame handler; its check
  // compares the keeper with a moving ball.
  playerFsm.AddState(State::GoalkeeperPlunge, h(&GM::OnGoalkeeperPlungeEnter), {}, h(&GM::OnGoalkeeperPlungeFixedExec),
                     h(&GM::OnGoalkeeperPlungeExit));
  playerFsm.AddState(State::Disabled, {}, {}, {}, {});

  otherPlayerFsm.AddState(OtherState::Disabled, {}, {}, {}, {});
  otherPlayerFsm.AddState(OtherState::Think, g(&GM::OnOtherPlayerThinkEnter), g(&GM::OnOtherPlayerThinkExec), {},
                          g(&GM::OnOtherPlayerThinkExit));
  otherPlayerFsm.AddState(OtherState::Shoot, g(&GM::OnOtherPlayerShootEnter), g(&GM::OnOtherPlayerShootExec), {},
                          g(&GM::OnOtherPlayerShootExit));
  otherPlayerFsm.AddState(OtherState::GoalkeeperThink, g(&GM::OnOtherGoalkeeperThinkEnter),
                          g(&GM::OnOtherGoalkeeperThinkExec), {}, g(&GM::OnOtherGoalkeeperThinkExit));
  otherPlayerFsm.AddState(OtherState::GoalkeeperPlunge, g(&GM::OnOtherGoalkeeperPlungeEnter), {},
                          g(&GM::OnOtherGoalkeeperPlungeFixedExec), g(&GM::OnOtherGoalkeeperPlungeExit));
  otherPlayerFsm.AddState(OtherState::WaitShotData, g(&GM::OnOtherPlayerWaitShotDataEnter),
                          g(&GM::OnOtherPlayerWaitShotDataExec), {}, g(&GM::OnOtherPlayerWaitShotDataExit));
  // Its work runs each frame, whatever its name says.
  otherPlayerFsm.AddState(OtherState::WaitGoalkeeperData, g(&GM::OnOtherWaitGoalkeeperDataEnter),
                          g(&GM::OnOtherWaitGoalkeeperDataFixedExec), {}, g(&GM::OnOtherWaitGoalkeeperDataExit));

  // The waiting states do nothing by themselves: another call has to move the machine on. The
  // exception is the other side's WaitEndTurnStriker, which has work in each frame.
  playerFsm.AddState(State::WaitEndTurnStriker, {}, {}, {}, {});
  playerFsm.AddState(State::WaitEndTurnGoalkeeper, {}, {}, {}, {});
  playerFsm.AddState(State::Wait, {}, {}, {}, {});
  otherPlayerFsm.AddState(OtherState::WaitEndTurnStriker, {}, g(&GM::OnWaitEndTurnStrikerExec), {}, {});
  otherPlayerFsm.AddState(OtherState::WaitEndTurnGoalkeeper, {}, {}, {}, {});
}

// Bonuses progress first, then the local machine, then the other side's, so the latter sees what
// the local player did in the same frame. Targets and walls follow on the resulting state. Nothing
// runs before StartGame or after QuitGame.
void GameplayManager::Update() {
  if (!gameStarted) return;
  StateData& data = *stateData_;
  // A mini-game with the fire ring leaves the bonus meters alone.
  const bool fireRingMiniGame = data.gameType == GameType::MiniGame && data.miniGameData.useFireRing;
  if (!fireRingMiniGame) {
    if (data.ballBonus && data.playerShots)
      data.ballBonus->UpdateBonusProgress(
          ::Rerora::Rerora::GetFireModeConfig(data.playerShots->ballFire - 1).decreaseMultiplier);
    if (data.otherBallBonus && data.otherPlayerShots)
      data.otherBallBonus->UpdateBonusProgress(
          ::Rerora::Rerora::GetFireModeConfig(data.otherPlayerShots->ballFire - 1).decreaseMultiplier);
  }
  playerFsm.Update();
  otherPlayerFsm.Update();
  if (data.targetsManager) Services().UpdateTargets(data);
  if (data.wallManager) data.wallManager->UpdateWalls(data);
  if (data.gameType == GameType::MiniGame && data.miniGameType != MiniGameType::LuckyShot &&
      data.miniGameType != MiniGameType::Trickshots) {
    // The check may end the mini-game and clear gameStarted, so the flag is read again before the
    // ring is moved.
    checkMinigameEnded();
    if (gameStarted) MoveFireRing();
  }
  if (data.isPractice && data.playerShots && data.playerShots->striker &&
      !data.playerShots->striker->activeInHierarchy())
    data.playerShots->striker->SetActive(true);
}

void GameplayManager::FixedUpdate() {
  if (!gameStarted) return;
  playerFsm.FixedUpdate();
  otherPlayerFsm.FixedUpdate();
}

// Clears the marks on the shoot spots of one game type before a new match. The spots of a group
// form a ring linked by `next`, and groups of other types or without a head are skipped.
void GameplayManager::ClearShootPositionFlags(GameType type) {
  for (auto distance : {Player::PlayerShots::Distance::Near, Player::PlayerShots::Distance::Mid,
                        Player::PlayerShots::Distance::Far}) {
    for (engine::GameObject* go :
         engine::GameObject::FindGameObjectsWithTag(std::string("ShotStartPositions") + DistanceName(distance))) {
      auto* group = go->GetComponent<Stage::ShootPositionsGroup>();
      if (group == nullptr || group->gameType != type || !group->head) continue;
      // Walk the ring once. Scene data with a broken ring ends the walk with an
      // error instead of looping forever.
      Stage::ShootPosition* spot = group->head.get();
      // The count bounds the walk to 1024 spots. In a ring of three, the spots are reset one after
      // the other and the walk stops when `next` leads back to the head, with the count at 2.
      int32_t guard = 0;
      do {
        spot->ResetFlags();
        spot = spot->next.get();
      } while (spot != nullptr && spot != group->head.get() && ++guard < 1024);
      // Stopping anywhere but at the head means that a link was null or that the bound was reached
      // first.
      if (spot != group->head.get())
        engine::Debug::LogError("GameplayManager: the shoot spots of '" + go->name() + "' do not form a closed ring");
    }
  }
}

// Prepares services, scene and shared data for a match, then enters the first states. The states
// come late on purpose: their enter handlers already read the replay flags, the game type and the
// positions that the lines before set. It may be called again after QuitGame, so whatever an
// earlier match left must be reset here.
void GameplayManager::StartGame(GameType type, int32_t flags, const TierData& tierData) {
  MatchServices& services = Services();
  StateData& data = *stateData_;

  StartPreJit();
  services.OnGraphicsStartGame();

  services.SetupMatchWeather(type == GameType::MiniGame && tierData.miniGameType == MiniGameType::LuckyShot,
                             nextGameWeather);
  services.SetupAutoConfigurables();

  services.ResetFeintToggles();
  if (type == GameType::Targets) services.ChangeAppState(AppState::Ingame_ShootingRace, "");

  // Cleared before the first state is entered, since OnPrepareShotEnter takes the replay path
  // while IsReplay is true.
  UseReplay = false;
  IsReplay = false;
  gameStarted = true;
  minigameEnded = false;
  toTheBitterEndOngoing = false;
  services.SetVisibleHitShotOppDest(false, 0);
  fireRingNextPos = engine::Vector3{};
  services.SetPromoUpdatesLocked(true);
  services.SetPerformanceEvaluation(true);
  if (data.cameraManager) {
    data.cameraManager->SetEnabled(true);
    // The camera starts from None; the enter handlers of the first turn then choose the real view.
    data.cameraManager->SetState(Cameras::CamStates::None);
  }
  services.ClearTurnTimeOut();
  for (auto& go : disableObjectsInGame) SetActive(go.get(), false);

  // Done before OnStartGame, so that marks of an earlier match are gone when the new data is set
  // up.
  ClearShootPositionFlags(type);
  services.EnsurePlayerEquipmentLoaded();

  // Fills the game type, mini-game type and bot flag that SetStartingStates reads from the data.
  // The balls are then put back, as a shot of an earlier match may still be in them.
  data.OnStartGame(type, flags, tierData);
  if (data.ballPhysics) data.ballPhysics->UndoShot();
  if (data.otherBallPhysics) data.otherBallPhysics->UndoShot();
  data.ResetPlungeQueue();
  if (data.isPractice) {
    if (data.ballBonus) data.ballBonus->ResetParams();
    if (data.otherBallBonus) data.otherBallBonus->ResetParams();
  }

  SetStartingStates(type, flags);

  services.StartMatchSounds();
  services.TriggerMatchStart();
  SetActive(penalityPoint.get(), services.StageHasPenaltyPoint());
}

// Chooses the first state of both machines so that the two sides take opposite roles: while one
// shoots in a duel, the other keeps goal. It needs the data already filled by OnStartGame, because
// the mini-game type, the bot flag and the wall flag decide the branch.
void GameplayManager::SetStartingStates(GameType type, int32_t flags) {
  MatchServices& services = Services();
  StateData& data = *stateData_;

  if (type == GameType::MiniGame) {
    switch (data.miniGameType) {
      case MiniGameType::Goalkeeper:
        otherPlayerFsm.SetState(OtherState::Think);
        playerFsm.SetState(State::GoalkeeperPrepare);
        services.ChangeAppState(AppState::Ingame_Minigame_Goalkeeper, "GoalkeeperWait");
        break;
      case MiniGameType::TargetShoting:
        otherPlayerFsm.SetState(OtherState::Disabled);
        services.ChangeAppState(AppState::Ingame_Minigame_Striker, "PrepareShot");
        playerFsm.SetState(State::PrepareShot);
        break;
      case MiniGameType::Crossbar: {
        otherPlayerFsm.SetState(OtherState::Disabled);
        services.ChangeAppState(AppState::Ingame_Minigame_Crossbar, "PrepareShot");
        playerFsm.SetState(State::PrepareShot);
        // The challenge is configured before it is started, so that it starts with this tier's
        // values.
        const CrossbarChallengeConfig& c = data.miniGameData.crossbarChallengeConfig;
        services.ConfigureCrossbarChallenge(c.crossbarActivePortion, c.crossbarActivePortionVariance,
                                            c.crossbarActivePortionReductionStep, c.crossbarActivePortionMinValue,
                                            c.activePortionSpeed, c.activePortionSpeedIncrementStep,
                                            c.activePortionMaxSpeed, c.activePortionMaxMovement);
        services.StartCrossbarChallenge();
        if (data.wallManager) {
          if (data.miniGameData.useWall) {
            data.wallManager->OnStartGame(data);
            data.wallManager->ShowWall();
          } else {
            data.wallManager->HideWall();
          }
        }
        break;
      }
      case MiniGameType::BoxTakedown:
        otherPlayerFsm.SetState(OtherState::Disabled);
        services.ChangeAppState(AppState::Ingame_Minigame_BoxTakedown, "PrepareShot");
        playerFsm.SetState(State::PrepareShot);
        services.ConfigureBoxTakedownChallenge(data.miniGameData);
        services.StartBoxTakedownChallenge();
        break;
      case MiniGameType::LuckyShot:
        otherPlayerFsm.SetState(OtherState::Disabled);
        playerFsm.SetState(State::PrepareShot);
        break;
      case MiniGameType::Trickshots:
        otherPlayerFsm.SetState(OtherState::Disabled);
        // Both machines stay disabled, so no enter handler will set the lights; that is done here
        // instead.
        playerFsm.SetState(State::Disabled);
        if (data.lightManager) data.lightManager->SetState(Lighting::LightStates::Striker);
        break;
    }
    lastMinigameResult = 0;
    // The other mini-games are marked as pending matches; the lucky shot and the trick shots are
    // not.
    if (data.miniGameType != MiniGameType::LuckyShot && data.miniGameType != MiniGameType::Trickshots)
      services.SetPendingMinigameMatch();
    return;
  }

  // In a race both sides shoot, so neither machine gets a keeper state. The other side thinks as a
  // bot, waits for the shots of a remote player, or is disabled when there is nobody.
  if (type == GameType::Targets) {
    services.ChangeAppState(AppState::Ingame_ShootingRace, "PrepareShot");
    playerFsm.SetState(State::PrepareShot);
    if (data.aiEnabled)
      otherPlayerFsm.SetState(OtherState::Think);
    else if (data.otherPlayerActive())
      otherPlayerFsm.SetState(OtherState::WaitShotData);
    else
      otherPlayerFsm.SetState(OtherState::Disabled);
    return;
  }

  // Penalty kicks.
  if (Has(flags, StartAsGoalkeeper)) {
    // The player keeps goal, so the other side shoots: a bot starts thinking, a remote player's
    // shot is waited for.
    otherPlayerFsm.SetState(data.aiEnabled ? OtherState::Think : OtherState::WaitShotData);
    services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperWait");
    playerFsm.SetState(State::GoalkeeperPrepare);
  } else {
    services.ChangeAppState(AppState::Ingame_FreeKicks_Striker, "PrepareShot");
    playerFsm.SetState(State::PrepareShot);
    if (data.aiEnabled) {
      otherPlayerFsm.SetState(OtherState::GoalkeeperThink);
    } else {
      // EndOfLocalShot holds the turn open until plungeEnded is true. No dive has begun yet, so it
      // starts as true, and dives queued earlier are dropped.
      data.plungeEnded = true;
      data.ResetPlungeQueue();
      otherPlayerFsm.SetState(OtherState::WaitGoalkeeperData);
    }
  }
  // The wall is set up here for matches with the bot switch on. The count is reset from the
  // match's seed before Setup, and the wall is shown last.
  if (data.useWall && services.BotEnabled() && data.wallManager) {
    data.wallManager->ResetWallCountInGK(data.randomSeed);
    data.wallManager->Setup(data);
    data.wallManager->ShowWallInGoalKeeper();
  }
}

// Ends a match from whatever point it has reached: stops the routines that could still act on it,
// hides balls and figures, and releases the locks StartGame took. An aborted match resumes the
// asset bundles; a regular one instead remembers the level and whether the match was against the
// bot, for OnLevelUpNotified.
void GameplayManager::QuitGame(bool aborted) {
  MatchServices& services = Services();
  StateData& data = *stateData_;
  if (aborted) {
    services.ResumeAssetBundles();
  } else {
    lastNotifiedLevelUp = services.PlayerLevel();
    lastNotifiedMatchWasLocal = data.aiEnabled;
  }
  services.EndRunningChallenges();
  data.OnQuitGame();
  if (data.ballBonus) data.ballBonus->ResetParams();
  if (data.otherBallBonus) data.otherBallBonus->ResetParams();
  if (data.fireRing) SetActive(data.fireRing->gameObject(), false);
  if (data.ballPhysics) SetActive(data.ballPhysics->gameObject(), false);
  if (data.otherBallPhysics) SetActive(data.otherBallPhysics->gameObject(), false);
  services.StopMatchSounds();
  // From here on Update and FixedUpdate return at once, and touches are no longer accepted by
  // OnEndTouch.
  gameStarted = false;
  minigameEnded = true;
  if (data.goalkeeper) SetActive(data.goalkeeper->GKGraphics.get(), false);
  if (data.playerShots) SetActive(data.playerShots->striker.get(), false);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
  // A match ended in either role leaves no mesh set hidden; the next scene
  // finds its own deactivator.
  if (meshRendererDeactivator) {
    meshRendererDeactivator->ActivateSet(0);
    meshRendererDeactivator->ActivateSet(1);
    meshRendererDeactivator.Reset();
  }
  if (data.otherGoalkeeper) data.otherGoalkeeper->StopAllRoutines();
  if (data.goalkeeper) data.goalkeeper->StopAllRoutines();
  // A bot left in the middle of its pretended trouble must not leave the notice up.
  if (data.otherPlayerAI) data.otherPlayerAI->EndMadeUpConnectionTrouble();
  if (data.playerShots) data.playerShots->StopAllRoutines();
  if (data.otherPlayerShots) data.otherPlayerShots->StopAllRoutines();
  // The handle is cleared with the stop, so that valid() keeps meaning a move still to come. The
  // same holds for the other routine handles below.
  if (moveOpponent.valid()) {
    StopRoutine(moveOpponent);
    moveOpponent = {};
  }
  // A shot of the other device, early or kept for the keeper's turn, must not fly over the match's end.
  if (opponentShotDelay.valid()) {
    StopRoutine(opponentShotDelay);
    opponentShotDelay = {};
  }
  cachedShootTaken.reset();
  if (gkMistakeFeedback.valid()) {
    StopRoutine(gkMistakeFeedback);
    gkMistakeFeedback = {};
  }
  if (data.otherGoalkeeperAI) data.otherGoalkeeperAI->EndPlunge(data);
  services.SetPromoUpdatesLocked(false);
  services.SetPerformanceEvaluation(false);
  // The turn machines keep their states; they are no longer driven.
}

// Reads the clock once per frame, so that callers in one frame agree on the time. A changed offset
// forces a new reading, which lets code alter matchTimeOffset and use the corrected time at once.
float GameplayManager::GetMatchTime() {
  StateData& data = *stateData_;
  const int32_t now = engine::Time::frameCount();
  if (now != frame || data.matchTimeOffset != lastOffset) {
    lastMillisecs = data.MatchTimeNow();
    frame = now;
    lastOffset = data.matchTimeOffset;
  }
  return lastMillisecs;
}

void GameplayManager::PauseMatchTime() { stateData_->matchTime.Stop(); }

void GameplayManager::UnPauseMatchTime() {
  // Start is skipped while the clock runs, so a second unpause changes nothing.
  if (!stateData_->matchTime.IsRunning()) stateData_->matchTime.Start();
}

bool GameplayManager::Rollback(Ball::BallPhysics& ball, Goalkeeper::GoalkeeperBehaviour& keeper, float newMatchTime) {
  const float now = GetMatchTime();
  float correction = 0;
  if (!ball.Rollback(now - newMatchTime, correction)) return false;
  const float shift = (now - newMatchTime) + correction;
  stateData_->matchTimeOffset -= shift;
  keeper.OnRollback(shift);
  return true;
}

// The keeper is found from the states, local side first. While both sides shoot, or during the
// waits at the end of a turn, there is none and the result is null, so callers must check it.
Goalkeeper::GoalkeeperBehaviour* GameplayManager::GetActiveGoalkeeper() const {
  const State local = playerFsm.State();
  if (local == State::GoalkeeperPrepare || local == State::GoalkeeperPlunge) return stateData_->goalkeeper.get();
  const OtherState other = otherPlayerFsm.State();
  if (other == OtherState::GoalkeeperThink || other == OtherState::WaitGoalkeeperData ||
      other == OtherState::GoalkeeperPlunge)
    return stateData_->otherGoalkeeper.get();
  return nullptr;
}

float GameplayManager::GetGoalkeeperModeLagInput() {
  // A fixed part plus a share of the round trip: with 0.1 seconds the wait is 0.08 + 0.135 = 0.215
  // seconds.
  return 0.08f + 1.35f * Services().ConnectionRTTTotalSumSeconds();
}

// Moves the bot on by the given number of spots and places its striker once at the end. With zero
// times it is just placed again. Its machine then thinks afresh from the new spot.
void GameplayManager::RepositionBot(int32_t times) {
  StateData& data = *stateData_;
  if (data.otherPlayerShots) {
    for (int32_t i = 0; i < times; ++i) data.otherPlayerShots->MoveToNextPosition(data, true);
    data.otherPlayerShots->PlaceStriker(false, data, true);
  }
  otherPlayerFsm.SetState(OtherState::Think);
}

// Lets the local player finish the match alone. The flag makes a second notice of the same
// departure harmless, and StartGame clears it. The other side's machine, striker, shot and balls
// are switched off, so nothing of the leaver acts any more.
void GameplayManager::OnOpponentLeaveReceived() {
  if (!gameStarted || toTheBitterEndOngoing) return;
  MatchServices& services = Services();
  StateData& data = *stateData_;
  toTheBitterEndOngoing = true;
  // A shot the leaver sent early must not fly after he has gone.
  if (opponentShotDelay.valid()) {
    StopRoutine(opponentShotDelay);
    opponentShotDelay = {};
  }
  services.RemoveWaitingMiniPanel();
  services.SetVisibleHitShotOppDest(true, 0);
  otherPlayerFsm.SetState(OtherState::Disabled);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
  if (data.otherBallPhysics) data.otherBallPhysics->UndoShot();
  for (auto& ball : data.otherPlayerBalls)
    if (ball) SetActive(ball->gameObject(), false);
  services.ShowOpponentNotice("gameend_opponent_left_descr");
}

void GameplayManager::OnOpponentScore(int32_t outcomeTargetType, int32_t totalPoints, int32_t shotPoints) {
  Services().OnOpponentScoreChanged(
      static_cast<int32_t>(::Rerora::Rerora::ConvertOutcomeTargetType(outcomeTargetType)), totalPoints, shotPoints);
}

void GameplayManager::SessionStateReceived() {
  lastNotifiedLevelUp = 0;
  lastNotifiedMatchWasLocal = false;
}

void GameplayManager::OnLevelUpNotified(int32_t level) {
  // Compares with the level stored when the match was quit: after quitting at level 7, a notice of
  // 7 changes nothing and one of 8 clears the memory.
  if (level > lastNotifiedLevelUp) {
    lastNotifiedLevelUp = 0;
    lastNotifiedMatchWasLocal = false;
  }
}

void GameplayManager::OnDisconnected() {
  Services().DisconnectFromClubChat();
  // The stopped routine can no longer clear its own running flag, so it is cleared here; otherwise
  // the end of the mini-game would still count as being shown.
  if (showEndMinigameRoutine.valid()) {
    StopRoutine(showEndMinigameRoutine);
    showEndMinigameRoutine = {};
    endMinigameRunning_ = false;
  }
  SessionStateReceived();
  Services().StopReward();
}

// Runs at most one warm-up at a time and none after the first. An inactive object returns without
// setting a flag, so the call in StartGame can try again when Start came too early.
void GameplayManager::StartPreJit() {
  if (preJited || preJitRoutine.valid()) return;
  if (!gameObject()->activeInHierarchy()) return;
  preJitRoutine = StartRoutine(PreJit());
}

engine::Routine GameplayManager::PreJit() {
  // Touches the first shot's code paths once, a frame apart, so that the
  // first real shot of a match does not stall.
  preJited = true;
  for (int32_t step = 1; step < 6; ++step) co_await engine::EndOfFrame{};
  preJitRoutine = {};
}

void GameplayManager::MoveOpponentAfter(float seconds) {
  // A newer request replaces a pending one, so the striker is placed once, after the latest delay.
  if (moveOpponent.valid()) StopRoutine(moveOpponent);
  moveOpponent = StartRoutine(MovePlayerToCorrectPosition(seconds));
}

engine::Routine GameplayManager::MovePlayerToCorrectPosition(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // The data is read after the wait, so the striker goes where the match stands by then. Clearing
  // the handle afterwards shows that no move is pending.
  StateData& data = *stateData_;
  if (data.otherPlayerShots) data.otherPlayerShots->PlaceStriker(false, data, true);
  moveOpponent = {};
}

// ---------------------------------------------------------------------------
// The local player's turn.

namespace {

// A shot inside these bounds counts as on target for the replay decision.
constexpr float kOnTargetHalfWidth = 4.392f;
// How long before the ball reaches the keeper's plane a remote keeper's absence is settled;
// compared with the ball's shot time.
constexpr float kReplayKeeperPlaneWindow = 0.08f;
// How long before the crossing a local keeper who has not dived is reported as staying put.
constexpr float kNullPlungeMargin = 0.16f;
// The ball has settled behind or away from the goal line.
constexpr float kNoticeGoalLineDistance = 0.1638f;
// Compared with the normalized shot time, so it is a multiple and not a number of seconds.
constexpr float kNoticeFlightTime = 1.15f;

// Either test is enough: a side position between 3.7 and 4.5, left or right, or a height between
// 2.3 and 2.7. A target at x = -4 counts at any height. The bounds themselves are excluded.
bool NearMiss(const engine::Vector3& finalTarget) {
  const float x = std::fabs(finalTarget.x);
  return (x > 3.7f && x < 4.5f) || (finalTarget.y > 2.3f && finalTarget.y < 2.7f);
}

}  // namespace

void GameplayManager::OnStartTouch() {
  if (playerFsm.State() == State::PrepareShot) Services().ChangeMinorAppState("Swiping");
}

void GameplayManager::OnExecTouch(bool good) {
  StateData& data = *stateData_;
  if (!good || (data.playerInputs && data.playerInputs->isTouchingUI)) return;
  // The animation is announced on the first good touch of a swipe. swipeStarted blocks repeats
  // until OnPrepareShotEnter clears it for the next shot.
  if (!data.swipeStarted) Services().SendStartShotAnimation();
  data.swipeStarted = true;
}

// Turns a finished swipe into a shot or a dive, depending on the local state. In states where a
// swipe has no meaning, it is dropped.
void GameplayManager::OnEndTouch(bool good) {
  if (!gameStarted || !good) return;
  MatchServices& services = Services();
  StateData& data = *stateData_;
  switch (playerFsm.State()) {
    case State::PrepareShot:
      // Cleared before the state changes, because OnShootEnter reads IsReplay to tell a live shot
      // from a repeated one.
      UseReplay = IsReplay = false;
      playerFsm.SetState(State::Shoot);
      services.ChangeMinorAppState("Shooting");
      break;
    case State::WaitEndTurnGoalkeeper:
      // A late swipe counts only while the shot is still coming.
      if (!data.otherBallPhysics || !data.otherBallPhysics->physicsEnabled) break;
      // Online, a late dive is refused once the turn has run out.
      if (services.ServerConnectionExists() && services.IsTurnTimeOut()) break;
      [[fallthrough]];
    case State::GoalkeeperPrepare:
    case State::GoalkeeperPlunge:
      playerFsm.SetState(State::GoalkeeperPlunge);
      services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperPlunge");
      break;
    default:
      break;
  }
}

// Sets up the ball, striker, camera and goal for a shot by the local player. RunReplay comes
// through here too, so whatever would alter the clock or the wall is kept to live shots.
void GameplayManager::OnPrepareShotEnter(StateData* d, float /*time*/) {
  MatchServices& services = Services();
  StateData& data = *d;
  const bool luckyShot = services.LuckyShotChallengeOnGoing();
  if (!IsReplay) services.SetFeintToggleOnChangeTurn(true);
  data.swipeStarted = false;
  // Done first, since the ball below takes its start position and goal plane from the striker's
  // new shot.
  if (data.playerShots) data.playerShots->PrepareNewShot(data);

  if (!luckyShot && data.cameraManager)
    data.cameraManager->SetState(IsReplay ? Cameras::CamStates::PrepareStrikerReplay
                                          : Cameras::CamStates::PrepareStriker);
  if (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::BoxTakedown)
    services.BoxTakedownCheckSpawnCondition();
  if (data.goalkeeperInputs) {
    data.goalkeeperInputs->ResetInputs();
    data.goalkeeperInputs->DisableInputs();
  }

  const bool penalty = data.gameType == GameType::PenaltyKicks;
  if (penalty) {
    // In a duel one ball and one striker are on the pitch at a time: the local ones for this turn.
    if (data.ballPhysics) SetActive(data.ballPhysics->gameObject(), true);
    if (data.playerShots) SetActive(data.playerShots->striker.get(), true);
    if (data.otherBallPhysics) SetActive(data.otherBallPhysics->gameObject(), false);
    if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
    if (!IsReplay) {
      // A replay runs on a clock moved back by RunReplay; setting the offset to zero then would
      // lose that.
      data.matchTimeOffset = 0;
      // The clock is the device's own again: a glide from the opponent's shot ends.
      if (data.wallManager && data.wallManager->wall) data.wallManager->wall->ResetOffset();
    }
  }

  if (data.ballPhysics && data.playerShots) {
    Ball::BallPhysics& ball = *data.ballPhysics;
    ball.goalPlane = data.playerShots->goalPlane;
    ball.goalArea = data.playerShots->goalArea;
    // Raised by one radius, so that the ball rests on the ground instead of having its centre in
    // it.
    ball.SetPosition(data.playerShots->startPosition + engine::Vector3::up() * Rerora::kBallRadius);
    ball.OnShotResetPosition();
  }
  if (data.ballBonus) data.ballBonus->ResetBonusParticles();
  ChangeGoalMatsShooting();

  if (data.playerShots && (penalty || data.useStriker)) data.playerShots->PlaceStriker(true, data, true);
  if (penalty && data.otherGoalkeeper) data.otherGoalkeeper->PrepareNewShot(data, IsReplay);

  // Without a server, swipes are accepted at once. With one they stay off after the turn has run
  // out and during a lucky shot.
  if (data.playerInputs && (!services.ServerConnectionExists() || (!services.IsTurnTimeOut() && !luckyShot)))
    data.playerInputs->EnableInputs();
  if (data.lightManager) data.lightManager->SetState(Lighting::LightStates::Striker);

  if (data.gameType == GameType::MiniGame && data.miniGameData.useFireRing && data.ballPhysics &&
      data.ballPhysics->hasHitTarget) {
    // After a hit the ring gets a new place and new random limits for its movement; after a miss
    // it keeps the old ones, so the same shot can be tried again.
    data.PlaceFireRing();
    const FireRingConfig& ring = data.miniGameData.fireRingConfig;
    fireRingMaxDisplacement = engine::Random::Range(ring.displacementMin, ring.displacementMax);
    fireRingMaxSpeed = engine::Random::Range(ring.speedMin, ring.speedMax);
    fireRingNextPos = engine::Vector3{};
  }

  SetMeshGroups(true);
  ToggleTouchSpeed(false, true);
  ToggleTouchSpeed(false, false);
  if (luckyShot) services.ResetLuckyShotTouchSpeed();
}

void GameplayManager::OnPrepareShotExit(StateData* data, float /*time*/) {
  // Swipes stop whatever ended the preparation, be it a shot or a change of role from outside.
  if (data->playerInputs) data->playerInputs->DisableInputs();
}

// Computes and announces the shot but does not kick it: OnShootExec does that once the input lag
// has run out. A replay keeps the earlier shot data, sends nothing and starts without lag in
// practice, against the bot and in duels.
void GameplayManager::OnShootEnter(StateData* d, float /*time*/) {
  MatchServices& services = Services();
  StateData& data = *d;
  const bool penalty = data.gameType == GameType::PenaltyKicks;

  if (IsReplay) {
    if (data.isPractice || data.aiEnabled || penalty) {
      data.inputLag = data.inputLagAtStart = 0;
      data.timeMultiplier = 1;
    }
    if (data.cameraManager) data.cameraManager->SetState(Cameras::CamStates::StrikerBallReplayFollow);
    return;
  }

  Player::PlayerShots* shots = data.playerShots.get();
  Ball::BallPhysics* ball = data.ballPhysics.get();
  if (!shots || !ball) {
    engine::Debug::LogError("GameplayManager: a shot needs the local striker and ball");
    return;
  }
  const bool luckyShot = services.LuckyShotChallengeOnGoing();
  // Forgets the other side's report on the previous shot; DecideReplay reads this flag to judge
  // the new one.
  data.otherRecivedShot = false;
  // Fills lastShot, which the lag, the ball and the message to the server below depend on.
  shots->ComputeShotData(data, nullptr);
  UseReplay = IsReplay = false;
  if (data.cameraManager)
    data.cameraManager->SetState(luckyShot ? Cameras::CamStates::StrikerBallLuckyShotFollow
                                           : Cameras::CamStates::StrikerBallFollow);

  if (data.isPractice || data.aiEnabled || penalty) {
    float lag = 0;
    // In a duel the wait hides the time a dive needs to arrive: the bot supplies a made-up lag, a
    // remote match derives it from the round trip. Practice outside a duel has no wait.
    if (penalty) lag = data.aiEnabled && data.otherGoalkeeperAI ? data.otherGoalkeeperAI->GetFakeInputLag()
                                                                : GetGoalkeeperModeLagInput();
    data.inputLag = data.inputLagAtStart = lag;
    freeKicksNoticeSent = false;
    data.timeMultiplier = 1;
  } else if (data.gameType == GameType::MiniGame) {
    data.inputLag = 0;
    data.timeMultiplier = 1;
  } else {
    // The round trip comes in milliseconds and is kept in seconds.
    data.inputLag = data.inputLagAtStart = services.ServerRTT() * 0.001f;
    // Part of the round trip is won back by flying the ball a little faster.
    const float f = shots->lastShot.flyingTime;
    // The flight time cancels out, so the multiplier depends on the lag alone. With a flight of
    // 0.8 and a lag of 0.5, it is 0.8 / 0.864, about 0.93; without lag it is 1.
    data.timeMultiplier = f / (f + f * 0.16f * data.inputLag);
  }

  const float duration = shots->GetShotDurationFK();
  if (luckyShot) {
    // The ball is prepared with both recorded shots just to read the two start velocities. The
    // PrepareShot call after this block then loads the shot that is really flown.
    Player::PlayerShots::ShotData withOffset, withoutOffset;
    if (services.LuckyShotRecords(withOffset, withoutOffset)) {
      ball->PrepareShot(withOffset, data.timeMultiplier, duration);
      const engine::Vector3 velocityWithOffset = ball->velocity;
      ball->PrepareShot(withoutOffset, data.timeMultiplier, duration);
      services.SetLuckyShotVelocities(velocityWithOffset, ball->velocity);
    }
  }
  ball->PrepareShot(shots->lastShot, data.timeMultiplier, duration);

  // Must follow PrepareShot, as the forecast uses the prepared ball. The result is 1 for a hit, -1
  // for a clear path and 0 outside duels, where nothing is checked; DecideReplay shows no replay
  // for 1.
  if (penalty)
    shots->lastShot.willHitWall =
        shots->CheckFutureWallCollsion(data, *ball, shots->lastShot.start, duration) ? 1 : -1;
  else
    shots->lastShot.willHitWall = 0;
  if (shots->animId > 1) data.hasUsedSpecialMove = true;

  if (services.ServerConnectionExists()) {
    // The offset goes to zero before the time is read, so the server gets the time of the device's
    // own clock. Dives queued for the previous shot are dropped, so that none is played against
    // this one.
    data.matchTimeOffset = 0;
    services.SendShotTaken(shots->lastShot, GetMatchTime(), data.inputLag, data.timeMultiplier, shots->animId);
    data.ResetPlungeQueue();
  }
  delay = 0;
}

void GameplayManager::Kick(StateData& data) {
  Player::PlayerShots& shots = *data.playerShots;
  Ball::BallPhysics& ball = *data.ballPhysics;
  MatchServices& services = Services();
  // A networked duel starts the kick at once: the lag wait already covered the run-up.
  delay = services.ServerConnectionExists() && !data.aiEnabled && data.gameType != GameType::Targets
              ? shots.PlayShot(data, 0)
              : shots.PlayShot(data);
  if (IsReplay) {
    // Twice: the clock is read again after the first correction.
    data.matchTimeOffset -= GetMatchTime() - ReplayShootMatchTime;
    data.matchTimeOffset -= GetMatchTime() - ReplayShootMatchTime;
  }
  // The armed bonuses go with this shot; a replay keeps the shot's own.
  if (!IsReplay && data.ballBonus) data.ballBonus->UpdateParams();
  ball.Shot(shots.lastShot, data.timeMultiplier, -delay, true, IsReplay, !IsReplay);
  if (data.gameType == GameType::PenaltyKicks) {
    // The keeper learns of the shot before the bot plans its dive. In a replay the plan is not
    // made again.
    if (data.otherGoalkeeper) data.otherGoalkeeper->OnShot(data, shots.lastShot, ball, delay);
    if (data.aiEnabled && !IsReplay && data.otherGoalkeeperAI) data.otherGoalkeeperAI->PreparePlunge(data);
  }
  data.swipeStartTime = data.swipeEndTime = data.animStartTime = 0;
}

// Returns true when the shot is to be shown again, which makes OnShootExec leave the result open
// for this frame. Against the bot it happens a set number of times, past half the flight with no
// dive begun. Against a remote player it covers a dive that has not arrived in time.
bool GameplayManager::DecideReplay(StateData& data) {
  if (data.gameType != GameType::PenaltyKicks) return false;
  Ball::BallPhysics& ball = *data.ballPhysics;
  const Player::PlayerShots::ShotData& shot = data.playerShots->lastShot;
  const bool keeperDiving = otherPlayerFsm.State() == OtherState::GoalkeeperPlunge;
  bool replay = false;
  Goalkeeper::GoalkeeperAI* bot = data.aiEnabled ? data.otherGoalkeeperAI.get() : nullptr;
  if (bot && bot->replayShowCount < bot->replaysToShow && !UseReplay) {
    replay = !keeperDiving && ball.normalizedShotTime() > 0.5f;
  } else if (!data.aiEnabled && !data.otherRecivedShot && (!UseReplay || IsReplay) && shot.willHitWall != 1) {
    // Waits as long as it can before giving up on the dive: with the crossing at 0.60, a shot time
    // of 0.50 still waits, while 0.53 leaves 0.07 and starts the replay. Shots off target need no
    // dive and are not repeated.
    const bool onTarget = std::fabs(shot.finalTarget.x) < kOnTargetHalfWidth &&
                          0.95f * std::fabs(shot.finalTarget.y) < Rerora::kGoalHeight;
    const float keeperPlaneTime = data.otherGoalkeeper ? data.otherGoalkeeper->gkPlaneBallIntersectTime : 0;
    // On the ball's own clock, like the keeper's crossing time.
    replay = onTarget && !keeperDiving && keeperPlaneTime - ball.shotTime() < kReplayKeeperPlaneWindow;
  }
  if (!replay) return false;
  // The moment the kick began; Kick and RunReplay move the match clock back to it.
  ReplayShootMatchTime = ball.startShotMatchTime + ball.lastTimeOffset;
  ReplayShoot(data);
  return true;
}

// Announces the result of a shot once. The flag is set after any outcome and cleared by the next
// live shot. While a replay is asked for but not yet running, nothing is said, so the result is
// not given away early.
void GameplayManager::ShowShotResultNotice(StateData& data) {
  if (freeKicksNoticeSent || (UseReplay && !IsReplay)) return;
  const bool keeperMiniGame = data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Goalkeeper;
  if (data.gameType != GameType::PenaltyKicks && !keeperMiniGame) return;
  MatchServices& services = Services();
  Ball::BallPhysics& ball = *data.ballPhysics;
  const Player::PlayerShots::ShotData& shot = data.playerShots->lastShot;
  const float fromGoalLine = std::fabs(ball.GetPosition().z - (data.goalCenter ? data.goalCenter->position().z : 0));
  // Both conditions must hold: the ball is away from the goal line and well past its flight time.
  // Touching the keeper or the wall settles the result at once.
  const bool settled = fromGoalLine > kNoticeGoalLineDistance && ball.normalizedShotTime() > kNoticeFlightTime;
  if (!ball.gkCollided && !ball.wallCollided && !settled) return;

  if (keeperMiniGame) services.UpdateShotCountGfx(-1);
  // The order decides mixed cases: a ball that touched the keeper counts as saved even if it also
  // met the wall, and either goes before a goal.
  if (ball.gkCollided) {
    services.OnMatchShotSaved(0, shot.strength);
    services.ShowNotice("ingame_saved", true);
    services.OnPenaltyShotMiss(true);
    HandleAfterShotCrowd(data);
    services.PlayGoalPostExultSound();
  } else if (ball.wallCollided) {
    services.ShowNotice("ingame_wall", true);
    services.OnPenaltyShotMiss(true);
    HandleAfterShotCrowd(data);
  } else if (ball.isGoal) {
    services.OnKicksGoal(1, shot.strength);
    services.ShowGoalNotice(false);
    // Played when the stadium has no crowd sound of its own for the goal.
    if (!services.PlayStadiumCrowdGoalSound(0.8f)) services.PlaySound("menu_career_crowd", 1.0f);
    if (shot.strength > 0.88f) services.PlaySound("goal_sound", 0.25f);
    services.OnPenaltyShotGoal(true);
    HandleAfterShotCrowd(data);
  } else {
    services.ShowNotice("ingame_out", true);
    services.OnPenaltyShotMiss(true);
    HandleAfterShotCrowd(data);
    if (NearMiss(shot.finalTarget)) services.PlayGoalPostUuuhSound();
    services.OnKicksMiss(1, shot);
  }
  freeKicksNoticeSent = true;
}

// Waits out the lag, kicks, then watches the flight until the ball's physics stop. The replay
// decision comes before the notice, so that a shot about to be repeated is not announced.
void GameplayManager::OnShootExec(StateData* d, float /*time*/) {
  StateData& data = *d;
  if (!data.playerShots || !data.ballPhysics) return;
  if (data.inputLag >= 0) {
    // The kick comes when the lag falls below zero, and the negative value keeps it from coming
    // twice. With 0.030 left and frames of 0.016, the first leaves 0.014 and the second kicks. A
    // lag of zero still takes one frame with a positive time step.
    data.inputLag -= Services().GameClockDeltaTime();
    if (data.inputLag >= 0) return;
    Kick(data);
  }
  if (DecideReplay(data)) return;
  ShowShotResultNotice(data);
  if (data.ballPhysics->physicsEnabled) return;
  EndOfLocalShot(data);
}

// Chooses what follows a finished shot. In a duel it may be called over several frames, because
// the turn stays open until the dive is over.
void GameplayManager::EndOfLocalShot(StateData& data) {
  MatchServices& services = Services();
  Ball::BallPhysics& ball = *data.ballPhysics;
  Player::PlayerShots& shots = *data.playerShots;
  switch (data.gameType) {
    case GameType::MiniGame:
      // After a miss the player tries again from the same spot.
      if (ball.hasHitTarget) shots.MoveToNextPosition(data, true);
      if (!services.LuckyShotChallengeOnGoing()) {
        playerFsm.SetState(State::PrepareShot);
        services.ChangeAppState(AppState::Ingame_Minigame_Striker, "PrepareShot");
      } else {
        // The lucky shot's ball drops and rolls on in the engine's physics until the next kick.
        ball.SetEnginePhysics(true);
        playerFsm.SetState(State::Wait);
      }
      break;
    case GameType::PenaltyKicks:
      // The turn ends once the keeper has landed too.
      if (!data.plungeEnded) break;
      if (data.isPractice) {
        // Practice has no turn messages, so the roles change right here; the practice setting may
        // then put the chosen role back.
        SwitchToGoalkeeper(false);
        SatisfyCheatMode();
      } else {
        // Both machines wait here until something outside starts the next turn.
        services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "WaitEndTurnStriker");
        playerFsm.SetState(State::WaitEndTurnStriker);
        otherPlayerFsm.SetState(OtherState::WaitEndTurnGoalkeeper);
      }
      break;
    case GameType::Targets: {
      if (ball.hasHitTarget || data.useWall) {
        // Read before the move, since the move may change it. With a wall both sides shoot from
        // the same spot, so the other side moves along unless its ball is still flying.
        const bool mustMove = shots.NeedToMove > 0;
        shots.MoveToNextPosition(data, true);
        if (mustMove && data.useWall && data.otherBallPhysics && !data.otherBallPhysics->physicsEnabled) {
          data.otherBallPhysics->UndoShot();
          if (data.otherPlayerShots) data.otherPlayerShots->MoveToNextPosition(data, true);
          otherPlayerFsm.SetState(data.aiEnabled ? OtherState::Think : OtherState::WaitShotData);
        }
      }
      playerFsm.SetState(State::PrepareShot);
      services.ChangeAppState(AppState::Ingame_ShootingRace, "PrepareShot");
      break;
    }
  }
}

void GameplayManager::OnShootExit(StateData* data, float /*time*/) {
  // Leaving the state puts the ball back, also when RunReplay leaves it to shoot the same ball
  // again.
  if (data->ballPhysics) data->ballPhysics->UndoShot();
}

// Sets up the local player as keeper for the coming shot. plungeEnded starts as true because no
// dive is under way; OnGoalkeeperPlungeEnter clears it.
void GameplayManager::OnGoalkeeperPrepareEnter(StateData* d, float /*time*/) {
  MatchServices& services = Services();
  StateData& data = *d;
  data.plungeEnded = true;
  if (data.otherGoalkeeper) SetActive(data.otherGoalkeeper->GKGraphics.get(), false);
  if (data.goalkeeper) {
    SetActive(data.goalkeeper->GKGraphics.get(), true);
    data.goalkeeper->PrepareNewShot(data, false);
  }
  if (data.cameraManager) data.cameraManager->SetState(Cameras::CamStates::PrepareGoalkeeper);
  ChangeGoalMatsGoalkeeper();
  if (data.playerInputs) {
    data.playerInputs->ResetInputs();
    data.playerInputs->DisableInputs();
  }
  if (data.lightManager) data.lightManager->SetState(Lighting::LightStates::Goalkeeper);
  services.SetFeintToggleOnChangeTurn(false);
  SetMeshGroups(false);
  ToggleTouchSpeed(false, true);
  ToggleTouchSpeed(false, false);
}

void GameplayManager::OnGoalkeeperPrepareExec(StateData* d, float /*time*/) {
  StateData& data = *d;
  if (!data.goalkeeper) return;
  if (data.goalkeeper->CheckAutoPlunge(*this, data)) {
    // Set before the state changes: the enter handler reads it and leaves out a second dive, since
    // CheckAutoPlunge has already made this one.
    data.nextPlungeIsAuto = true;
    playerFsm.SetState(State::GoalkeeperPlunge);
    Services().ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperPlunge");
    // The dive has been reported: no no-dive report may follow it, even on a
    // frame long enough to pass both times.
    return;
  }
  // Tells the other side that no dive is coming, shortly before the ball crosses the keeper's
  // plane: with the crossing at 0.70, after 0.54. hasSendedPlunge keeps it from following a dive
  // already sent.
  Ball::BallPhysics* ball = data.otherBallPhysics.get();
  if (ball && ball->physicsEnabled && !data.goalkeeper->hasSendedPlunge &&
      ball->shotTime() > data.goalkeeper->gkPlaneBallIntersectTime - kNullPlungeMargin)
    data.goalkeeper->sendNullPlunge(*this, data);
}

void GameplayManager::OnGoalkeeperPlungeEnter(StateData* d, float /*time*/) {
  StateData& data = *d;
  data.plungeEnded = false;
  if (data.goalkeeperInputs) data.goalkeeperInputs->DisableInputs();
  if (!data.nextPlungeIsAuto && data.goalkeeper) data.goalkeeper->Plunge(data);
  // The mark counts for a single dive; the next swipe must dive by itself again.
  data.nextPlungeIsAuto = false;
}

void GameplayManager::OnGoalkeeperPlungeFixedExec(StateData* d, float /*time*/) {
  StateData& data = *d;
  if (data.plungeEnded || !data.goalkeeper || !data.otherBallPhysics) return;
  // The dive is over once the keeper's check says so, and the check is not made again after that.
  if (data.goalkeeper->CheckPlunge(*data.otherBallPhysics)) data.plungeEnded = true;
}

// The ball still flying tells who shot; the local one is asked first. A goal cheers the shooter's
// side and a save cheers the keeper's. A ball in the wall or wide gets no reaction here.
void GameplayManager::HandleAfterShotCrowd(StateData& data) {
  MatchServices& services = Services();
  if (data.ballPhysics && data.ballPhysics->physicsEnabled) {
    if (data.ballPhysics->isGoal)
      services.CrowdPlayerScored();
    else if (data.ballPhysics->gkCollided)
      services.CrowdOpponentScored();
  } else if (data.otherBallPhysics && data.otherBallPhysics->physicsEnabled) {
    if (data.otherBallPhysics->isGoal)
      services.CrowdOpponentScored();
    else if (data.otherBallPhysics->gkCollided)
      services.CrowdPlayerScored();
  }
}

// UseReplay without IsReplay means that a replay is asked for but has not begun. Collisions are
// switched off so that the ball of the first showing touches nothing more while the screen fades.
void GameplayManager::ReplayShoot(StateData& data) {
  UseReplay = true;
  IsReplay = false;
  if (data.ballPhysics) data.ballPhysics->canCollide = false;
  // The screen goes black first: the match may end, or the turn move on, in the meantime.
  const engine::Ref<GameplayManager> self(this);
  Services().FadeInAndOut(0, 0.05f, 0.15f, [self] {
    GameplayManager* gm = self.get();
    // Run after the fade, so everything is checked again: the manager may be gone, the match over
    // or the replay already begun. The turn must still belong to the shooter.
    if (gm == nullptr || !gm->gameStarted || !gm->UseReplay || gm->IsReplay) return;
    const State local = gm->playerFsm.State();
    if (local == State::Shoot || local == State::WaitEndTurnStriker) gm->RunReplay();
  });
  Services().OnMatchReplay();
}

// Turns the clock back to the kick and plays the stored shot again. The bot is told the ball's
// time first, as entering the states below puts the ball back.
void GameplayManager::RunReplay() {
  StateData& data = *stateData_;
  if (data.otherGoalkeeperAI && data.ballPhysics) {
    data.otherGoalkeeperAI->OnReplay(data.ballPhysics->shotTime() - data.ballPhysics->lastTimeOffset);
    ++data.otherGoalkeeperAI->replayShowCount;
  }
  data.inputLag = data.inputLagAtStart = 0;
  data.timeMultiplier = 1;
  data.matchTimeOffset -= GetMatchTime() - ReplayShootMatchTime;
  // Set before the states are entered, since their enter handlers choose the replay path by it.
  IsReplay = true;
  if (data.ballPhysics)
    if (auto* graphics = data.ballPhysics->GetComponent<Ball::BallGraphics>()) graphics->DisableTrail();
  // Both states are entered in a row: the first puts ball and striker back in place, the second
  // starts the shot without a new swipe.
  playerFsm.SetState(State::PrepareShot);
  playerFsm.SetState(State::Shoot);
  // The queued dive plays against the replayed ball.
  if (!data.aiEnabled) otherPlayerFsm.SetState(OtherState::WaitGoalkeeperData);
}

// Hands the shot to the other side and puts the local player in goal. With newPos both strikers
// move on first, so the next shots come from a new spot.
void GameplayManager::SwitchToGoalkeeper(bool newPos) {
  MatchServices& services = Services();
  StateData& data = *stateData_;
  data.matchTimeOffset = 0;
  if (newPos) {
    if (data.playerShots) data.playerShots->MoveToNextPosition(data, false);
    if (data.otherPlayerShots) data.otherPlayerShots->MoveToNextPosition(data, false);
  }
  services.SetFeintToggleOnChangeTurn(false);
  if (data.ballPhysics) data.ballPhysics->OnPlayerNowInGoal();
  otherPlayerFsm.SetState(data.aiEnabled ? OtherState::Think : OtherState::WaitShotData);
  services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperWait");
  playerFsm.SetState(State::GoalkeeperPrepare);
  if (data.useWall && services.BotEnabled() && data.wallManager) data.wallManager->ShowWallInGoalKeeper();
}

void GameplayManager::SetMeshGroups(bool striker) {
  // Looked up when first needed and kept until QuitGame drops it, as the next scene brings its
  // own. Without such an object the mesh sets stay as they are.
  if (!meshRendererDeactivator) {
    if (engine::GameObject* go = engine::GameObject::Find("MeshRendererDeactivator"))
      meshRendererDeactivator = engine::Ref<MeshRendererDeactivator>(go->GetComponent<MeshRendererDeactivator>());
  }
  if (!meshRendererDeactivator) return;
  // Set 0 belongs to the shooter's view and set 1 to the keeper's. The needed set is switched on
  // before the other goes off.
  meshRendererDeactivator->ActivateSet(striker ? 0 : 1);
  meshRendererDeactivator->DeactivateSet(striker ? 1 : 0);
}

int32_t GameplayManager::calculateSpeed(float speedPercent, bool isPlayer, StateData& data) {
  const Player::PlayerShots* shots = isPlayer ? data.playerShots.get() : data.otherPlayerShots.get();
  return shots != nullptr ? calculateSpeed(speedPercent, *shots, data.gameType) : 0;
}

int32_t GameplayManager::calculateSpeed(float speedPercent, const Player::PlayerShots& shots, GameType gameType) {
  return calculateSpeed(speedPercent, shots.ballPower, shots.ballAccuracy, gameType);
}

// Turns the swipe measure into km/h; the measure runs backwards, so 0 is the fastest. Power 1
// spans 25 to 150 and power 10 spans 37 to 225. In a race, power 10 with a measure of 40 gives 37
// + 188 * 0.6 = 149.8, cut to 149.
int32_t GameplayManager::calculateSpeed(float speedPercent, int32_t ballPower, int32_t ballAccuracy,
                                        GameType gameType) {
  const float t = (static_cast<float>(ballPower) - 1) / 9;
  const float low = engine::Mathf::Lerp(25, 37, t);
  const float high = engine::Mathf::Lerp(150, 225, t);
  // In a duel the lower end depends on accuracy instead of power: accuracy 6 starts at 20.
  const float start = gameType == GameType::PenaltyKicks ? 26.0f - static_cast<float>(ballAccuracy) : low;
  const float fraction = engine::Mathf::Max(100 - speedPercent, 0.0f) / 100;
  return static_cast<int32_t>(engine::Mathf::Lerp(start, high, fraction));
}

// Builds the gauge's content without touching the screen. A measure of 60 becomes 40, which is
// slow; exactly 48 is medium and exactly 80 is fast. The slider stays at 15 or more, so a measure
// of 95 shows 15 and not 5.
SwipeSpeedGauge GameplayManager::BuildSwipeSpeedGauge(int32_t realSpeed, float speedPercent, bool isPlayer) {
  SwipeSpeedGauge gauge;
  gauge.isPlayer = isPlayer;
  gauge.label = std::to_string(realSpeed) + "<size=19> km/h</size>";
  const float p = engine::Mathf::Max(100 - speedPercent, 0.0f);
  gauge.slider = engine::Mathf::Max(15.0f, p);
  if (p < 48) {
    gauge.band = SwipeSpeedGauge::Band::Slow;
    gauge.arrows = "yellow";
    // Keeps the slow fill from looking empty next to its icon.
    if (p > 9 && p < 20) gauge.slider = 19;
  } else if (p < 80) {
    gauge.band = SwipeSpeedGauge::Band::Medium;
    gauge.arrows = "green";
  } else {
    gauge.band = SwipeSpeedGauge::Band::Fast;
    gauge.arrows = "blue";
  }
  return gauge;
}

// Hiding takes away the one gauge whichever side is named; the side matters when the gauge is
// shown. Without a screen root the call does nothing.
void GameplayManager::ToggleTouchSpeed(bool visible, bool isPlayer) {
  MatchServices& services = Services();
  if (!services.HasUIRoot()) return;
  if (!visible) {
    services.HideSwipeSpeedGauge();
    return;
  }
  StateData& data = *stateData_;
  Player::PlayerShots* shots = isPlayer ? data.playerShots.get() : data.otherPlayerShots.get();
  if (!shots) return;
  services.ShowSwipeSpeedGauge(BuildSwipeSpeedGauge(shots->RealSpeed, shots->speedPercent, isPlayer));
}

// Waits until the game clock reaches the given time, which is a point in time and not a delay; one
// already past shows the notice at once. The text is taken by value because the routine outlives
// the call that started it.
engine::Routine GameplayManager::ShowGKMistakeFeedback(float time, std::string infoString) {
  if (!Services().HasUIRoot()) co_return;
  while (Services().GameClockTime() < time) co_await engine::NextFrame{};
  Services().ShowGKMistakeNotice(infoString);
}

void GameplayManager::ScheduleGKMistakeFeedback(float time, std::string infoString) {
  // A newer mistake replaces a notice still waiting, so at most one is pending.
  if (gkMistakeFeedback.valid()) StopRoutine(gkMistakeFeedback);
  gkMistakeFeedback = StartRoutine(ShowGKMistakeFeedback(time, std::move(infoString)));
}

void GameplayManager::IngameElementsHandling(bool isInGame) {
  engine::GameObject* goalNet = net.get();
  engine::Transform* parent = goalNet != nullptr ? goalNet->transform()->parent() : nullptr;
  if (parent == nullptr) return;
  const ::GoalNetPhysics* cloth = goalNet->GetComponent<::GoalNetPhysics>();
  const bool inited = cloth != nullptr && cloth->inited;
  // The net's parent is switched off in one case: outside a match with the cloth initialised. A
  // net without cloth, or with cloth not yet initialised, stays active.
  parent->gameObject()->SetActive(!(inited && !isInGame));
}

void GameplayManager::ChangeGoalMatsShooting() {
  // The stadium may bring its own frame material; the net keeps the standard one.
  auto frame = Services().GetOverriddenStadiumMaterial("GoalPolesShooter");
  ChangeGoalMaterials({frame ? frame : shooterModeMats[0], shooterModeMats[1]});
}

void GameplayManager::ChangeGoalMatsGoalkeeper() {
  auto frame = Services().GetOverriddenStadiumMaterial("GoalPolesGoalkeeper");
  ChangeGoalMaterials({frame ? frame : goalKeeperModeMats[0], goalKeeperModeMats[1]});
}

void GameplayManager::ChangeGoalMaterials(const GoalMaterials& mats) {
  if (!goal) return;
  auto put = [](engine::Transform* node, const std::shared_ptr<engine::Material>& mat) {
    // A node or material that is not there leaves that part of the goal as it was.
    if (!node || !mat) return;
    if (auto* renderer = node->gameObject()->GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(mat);
  };
  put(goal->Find("Goal"), mats[0]);
  put(goal->Find("Goal/GoalNet"), mats[1]);
}

void GameplayManager::OnPracticeChangeDistance() {
  StateData& data = *stateData_;
  if (data.ballPhysics) data.ballPhysics->UndoShot();
  if (data.playerShots) data.playerShots->MoveToNextDistance(data);
  playerFsm.SetState(State::PrepareShot);
}

void GameplayManager::OnPracticeChangePosition() {
  StateData& data = *stateData_;
  // The ball is taken back before the striker moves, so that the old flight does not go on from
  // the new spot.
  if (data.ballPhysics) data.ballPhysics->UndoShot();
  if (data.playerShots) data.playerShots->MoveToNextPosition(data, true);
  // A thunder bonus in use or already promised is set again, so that changing the spot in practice
  // does not cost the player the bonus.
  if (data.ballBonus && (data.ballBonus->thunderBonus || data.ballBonus->willHaveThunderBonus))
    data.ballBonus->SetThunderBonus(true, false);
  playerFsm.SetState(State::PrepareShot);
}

void GameplayManager::SetPlayerAtDistance(Player::PlayerShots::Distance distance, bool forced) {
  if (stateData_->playerShots) stateData_->playerShots->MoveToSpecificDistance(*stateData_, distance, forced);
}

void GameplayManager::SetPlayerAtPosition(Player::PlayerShots::PositioningType type) {
  // Stores the choice without moving anybody.
  stateData_->positioningType = type;
}

void GameplayManager::ChangeCheatMode() {
  static constexpr const char* kLabels[] = {"Both", "GoalKeeper", "Striker"};
  // Steps through 0, 1 and 2 and back to 0. The labels stand in that order, and SatisfyCheatMode
  // tests the same numbers.
  cheatMode = (cheatMode + 1) % 3;
  cheatText = kLabels[cheatMode];
}

// Called after practice has switched to the keeper's role. Mode 2 turns that back into a shooting
// turn against a thinking keeper, mode 1 sets the keeper's turn again, and mode 0 lets the roles
// alternate.
void GameplayManager::SatisfyCheatMode() {
  if (cheatMode == 2) {
    otherPlayerFsm.SetState(OtherState::GoalkeeperThink);
    playerFsm.SetState(State::PrepareShot);
  } else if (cheatMode == 1) {
    otherPlayerFsm.SetState(OtherState::Think);
    playerFsm.SetState(State::GoalkeeperPrepare);
  }
}

// Switches the visible strikers on or off for both sides at once. The local one is then placed
// again, since the camera returns to the shooter's view.
void GameplayManager::ChangeUseStriker() {
  StateData& data = *stateData_;
  data.useStriker = !data.useStriker;
  if (data.playerShots) SetActive(data.playerShots->striker.get(), data.useStriker);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), data.useStriker);
  if (data.cameraManager) data.cameraManager->SetState(Cameras::CamStates::PrepareStriker);
  if (data.playerShots) data.playerShots->PlaceStriker(true, data, true);
}

}  // namespace Rerora
