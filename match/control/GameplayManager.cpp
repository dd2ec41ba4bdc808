#include "match/control/GameplayManager.h"

#include "core/TimeManager.h"

#include "career/TierData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPositionsGroup.h"
#include "minigames/TargetsManager.h"
#include "minigames/WallManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"

ENGINE_REGISTER_TYPE(Rerora::GameplayManager, engine::Component);

namespace Rerora {

namespace {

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

void GameplayManager::SetServices(std::shared_ptr<MatchServices> services) {
  (void)kServicesResetHook;
  ServicesSlot() = std::move(services);
}

MatchServices& GameplayManager::Services() {
  if (auto& services = ServicesSlot()) return *services;
  return DefaultServices();
}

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
}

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
  if (data.goalkeeper) SetActive(data.goalkeeper->model.get(), false);
  if (data.playerShots) SetActive(data.playerShots->striker.get(), false);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
  if (data.otherGoalkeeper) SetActive(data.otherGoalkeeper->gameObject(), false);
}

void GameplayManager::Start() { StartPreJit(); }

void GameplayManager::OnDestroy() { Manager<GameplayManager>::OnDestroy(); }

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

  playerFsm.AddState(State::WaitEndTurnStriker, {}, {}, {}, {});
  playerFsm.AddState(State::WaitEndTurnGoalkeeper, {}, {}, {}, {});
  playerFsm.AddState(State::Wait, {}, {}, {}, {});
  otherPlayerFsm.AddState(OtherState::WaitEndTurnStriker, {}, g(&GM::OnWaitEndTurnStrikerExec), {}, {});
  otherPlayerFsm.AddState(OtherState::WaitEndTurnGoalkeeper, {}, {}, {}, {});
}

void GameplayManager::Update() {
  if (!gameStarted) return;
  StateData& data = *stateData_;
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
  if (data.targetsManager) data.targetsManager->UpdateTargets(data);
  if (data.wallManager) data.wallManager->UpdateWalls(data);
  if (data.isPractice && data.playerShots && data.playerShots->striker &&
      !data.playerShots->striker->activeInHierarchy())
    data.playerShots->striker->SetActive(true);
}

void GameplayManager::FixedUpdate() {
  if (!gameStarted) return;
  playerFsm.FixedUpdate();
  otherPlayerFsm.FixedUpdate();
}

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
      int32_t guard = 0;
      do {
        spot->ResetFlags();
        spot = spot->next.get();
      } while (spot != nullptr && spot != group->head.get() && ++guard < 1024);
      if (spot != group->head.get())
        engine::Debug::LogError("GameplayManager: the shoot spots of '" + go->name() + "' do not form a closed ring");
    }
  }
}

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
    data.cameraManager->SetState(Cameras::CameraState::None);
  }
  services.ClearTurnTimeOut();
  for (auto& go : disableObjectsInGame) SetActive(go.get(), false);

  ClearShootPositionFlags(type);
  services.EnsurePlayerEquipmentLoaded();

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
        playerFsm.SetState(State::Disabled);
        if (data.lightManager) data.lightManager->SetState(Lighting::LightingState::Striker);
        break;
    }
    lastMinigameResult = 0;
    if (data.miniGameType != MiniGameType::LuckyShot && data.miniGameType != MiniGameType::Trickshots)
      services.SetPendingMinigameMatch();
    return;
  }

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
    otherPlayerFsm.SetState(data.aiEnabled ? OtherState::Think : OtherState::WaitShotData);
    services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperWait");
    playerFsm.SetState(State::GoalkeeperPrepare);
  } else {
    services.ChangeAppState(AppState::Ingame_FreeKicks_Striker, "PrepareShot");
    playerFsm.SetState(State::PrepareShot);
    if (data.aiEnabled) {
      otherPlayerFsm.SetState(OtherState::GoalkeeperThink);
    } else {
      data.plungeEnded = true;
      data.ResetPlungeQueue();
      otherPlayerFsm.SetState(OtherState::WaitGoalkeeperData);
    }
  }
  if (data.useWall && services.BotEnabled() && data.wallManager) {
    data.wallManager->ResetWallCountInGK(data.randomSeed);
    data.wallManager->Setup(data);
    data.wallManager->ShowWallInGoalKeeper();
  }
}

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
  gameStarted = false;
  minigameEnded = true;
  if (data.goalkeeper) SetActive(data.goalkeeper->model.get(), false);
  if (data.playerShots) SetActive(data.playerShots->striker.get(), false);
  if (data.otherPlayerShots) SetActive(data.otherPlayerShots->striker.get(), false);
  if (data.otherGoalkeeper) data.otherGoalkeeper->StopAllRoutines();
  if (data.goalkeeper) data.goalkeeper->StopAllRoutines();
  if (data.playerShots) data.playerShots->StopAllRoutines();
  if (data.otherPlayerShots) data.otherPlayerShots->StopAllRoutines();
  if (moveOpponent.valid()) {
    StopRoutine(moveOpponent);
    moveOpponent = {};
  }
  if (data.otherGoalkeeperAI) data.otherGoalkeeperAI->EndPlunge(data);
  services.SetPromoUpdatesLocked(false);
  services.SetPerformanceEvaluation(false);
  // The turn machines keep their states; they are no longer driven.
}

float GameplayManager::GetMatchTime() {
  StateData& data = *stateData_;
  const int32_t now = engine::Time::frameCount();
  if (now != frame || data.matchTimeOffset != lastOffset) {
    lastMillisecs = static_cast<float>(data.matchTimeOffset + data.matchTime.ElapsedMilliseconds() * 0.001);
    frame = now;
    lastOffset = data.matchTimeOffset;
  }
  return lastMillisecs;
}

void GameplayManager::PauseMatchTime() { stateData_->matchTime.Stop(); }

void GameplayManager::UnPauseMatchTime() {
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
  return 0.08f + 1.35f * Services().ConnectionRTTTotalSumMS();
}

void GameplayManager::RepositionBot(int32_t times) {
  StateData& data = *stateData_;
  if (data.otherPlayerShots) {
    for (int32_t i = 0; i < times; ++i) data.otherPlayerShots->MoveToNextPosition(data, true);
    data.otherPlayerShots->PlaceStriker(false, data, true);
  }
  otherPlayerFsm.SetState(OtherState::Think);
}

void GameplayManager::OnOpponentLeaveReceived() {
  if (!gameStarted || toTheBitterEndOngoing) return;
  MatchServices& services = Services();
  StateData& data = *stateData_;
  toTheBitterEndOngoing = true;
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
  if (level > lastNotifiedLevelUp) {
    lastNotifiedLevelUp = 0;
    lastNotifiedMatchWasLocal = false;
  }
}

void GameplayManager::OnDisconnected() {
  Services().DisconnectFromClubChat();
  if (showEndMinigameRoutine.valid()) {
    StopRoutine(showEndMinigameRoutine);
    showEndMinigameRoutine = {};
  }
  SessionStateReceived();
  Services().StopReward();
}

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
  if (moveOpponent.valid()) StopRoutine(moveOpponent);
  moveOpponent = StartRoutine(MovePlayerToCorrectPosition(seconds));
}

engine::Routine GameplayManager::MovePlayerToCorrectPosition(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  StateData& data = *stateData_;
  if (data.otherPlayerShots) data.otherPlayerShots->PlaceStriker(false, data, true);
  moveOpponent = {};
}

}  // namespace Rerora
