/*
 * Holds the wiring of one match scene and brings it into the right state for each game type. The
 * constructor collects the components of both sides once; OnStartGame then resets them, fills in
 * the mode fields and passes this record to each component it starts, with SetUpMiniGame taking
 * over for mini-games. OnQuitGame stops the clock, the sounds and the inputs again. The last part
 * is a small queue for the opponent keeper's dives: EnqueuePlunge places a dive on the match
 * clock, ShouldDequeuePlunge says when it is due, and DequeuePlunge hands it out with its speed
 * adjusted to the ball.
 */
#include "match/control/GameplayManagerStateData.h"

#include <algorithm>
#include <cmath>

#include "config/records/TierData.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "match/ball/BallSounds.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/keeper/LookAtTarget.h"
#include "match/striker/LookAtShotPos.h"
#include "match/striker/PlayerInputs.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"

namespace Rerora {

namespace {

// Does nothing on null, so a scene without some of the optional objects can still run the setup
// code.
void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
// Switches the whole object that carries the component, not just the component; SetEnabled is the
// call for the latter.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

// The visible striker is a separate object from the one that carries the shots component, so
// hiding the model and hiding the player are two different steps.
engine::GameObject* StrikerModel(const engine::Ref<Player::PlayerShots>& shots) {
  return shots ? shots->striker.get() : nullptr;
}
engine::GameObject* KeeperModel(const engine::Ref<Goalkeeper::GoalkeeperBehaviour>& keeper) {
  return keeper ? keeper->GKGraphics.get() : nullptr;
}

bool Has(int32_t flags, GameStartFlags flag) { return (flags & flag) != 0; }

}  // namespace

GameplayManagerStateData::GameplayManagerStateData(GameplayManager& controller, engine::GameObject* player,
                                                   engine::GameObject* otherPlayer,
                                                   Cameras::CameraManager* cameraManager_,
                                                   Lighting::LightingManager* lightManager_,
                                                   engine::Transform* fireRing_, engine::Transform* goalNet_,
                                                   std::vector<engine::Ref<Ball::BallPhysics>> playerBalls_,
                                                   std::vector<engine::Ref<Ball::BallPhysics>> otherPlayerBalls_)
    : fieldCenter(controller.fieldCenter),
      goalCenter(controller.goalCenter),
      goalNet(goalNet_),
      fireRing(fireRing_),
      cameraManager(cameraManager_),
      lightManager(lightManager_),
      playerBalls(std::move(playerBalls_)),
      otherPlayerBalls(std::move(otherPlayerBalls_)),
      controller_(&controller) {
  // A missing side leaves its references null, which is why later code tests each one before use.
  if (player) {
    playerInputs = player->GetComponentInChildren<Player::PlayerInputs>(true);
    playerShots = player->GetComponentInChildren<Player::PlayerShots>(true);
    goalkeeperInputs = player->GetComponentInChildren<Goalkeeper::GoalkeeperInputs>(true);
    goalkeeper = player->GetComponentInChildren<Goalkeeper::GoalkeeperBehaviour>(true);
  }
  if (otherPlayer) {
    otherPlayerAI = otherPlayer->GetComponentInChildren<Player::PlayerAI>(true);
    otherPlayerShots = otherPlayer->GetComponentInChildren<Player::PlayerShots>(true);
    otherGoalkeeperAI = otherPlayer->GetComponentInChildren<Goalkeeper::GoalkeeperAI>(true);
    otherGoalkeeper = otherPlayer->GetComponentInChildren<Goalkeeper::GoalkeeperBehaviour>(true);
  }
  // The first ball of each list is the side's main ball. An empty list or a null first entry
  // leaves both the ball and its bonus null.
  if (!playerBalls.empty() && playerBalls[0]) {
    ballPhysics = playerBalls[0];
    ballBonus = ballPhysics->GetComponent<Ball::BallBonus>();
  }
  if (!otherPlayerBalls.empty() && otherPlayerBalls[0]) {
    otherBallPhysics = otherPlayerBalls[0];
    otherBallBonus = otherBallPhysics->GetComponent<Ball::BallBonus>();
  }
  // Each ball, spare ones included, is tied to the shots component of its own side. This needs the
  // component lookups above to be done.
  for (auto& ball : playerBalls)
    if (ball) ball->shots = playerShots;
  for (auto& ball : otherPlayerBalls)
    if (ball) ball->shots = otherPlayerShots;
  if (fireRing) fireRingShadow = fireRing->Find("ShadowPlane");
  targetsManager = GameplayManager::Services().FindTargetsManager(*controller.gameObject(), goalCenter.get());
  wallManager = controller.GetComponent<WallManager>();
  if (wallManager) wallManager->goalCenter = goalCenter;
  // The camera manager receives the record only after the players, balls, targets and wall have
  // been looked up, so it can read them during Init. It then stays disabled until something
  // enables it.
  if (cameraManager) {
    cameraManager->Init(*this);
    cameraManager->SetEnabled(false);
  }
  useStriker = true;
  plungeEnded = true;
  nextPlungeIsAuto = false;
  plungeQueue.fill(PlungeData{});
  // The clock is server time in milliseconds, the same scale StartGameTimer expects for its start
  // time. The services are looked up at each reading, so the stopwatch holds on to no particular
  // services object.
  matchTime.SetClock([] { return GameplayManager::Services().ServerUnixTimeMs(); });
}

// Works in a fixed order: clear what the last match left, fill in the mode fields, start the balls
// and strikers, then do the work of the game type. The record is reused between matches, so a new
// field that a match can change needs its reset here.
void GameplayManagerStateData::OnStartGame(GameType type, int32_t flags, const TierData& tierData) {
  MatchServices& services = GameplayManager::Services();

  services.ClearRewardBlocked();
  services.PauseAssetBundles();
  services.SetupForOffgame(false, true);

  wallPattern = tierData.wallPattern;
  if (!matchTime.IsRunning()) matchTime.Start();
  matchTimeOffset = 0;

  // Old handlers are removed before the OnStartGame calls below, so handlers added during those
  // calls survive.
  if (playerInputs) playerInputs->SetEnabled(true);
  if (playerInputs) playerInputs->RemoveAllEvents();
  if (goalkeeperInputs) goalkeeperInputs->RemoveAllEvents();
  // All balls go dark first, spares included; the ones this match needs are switched on again
  // further down.
  for (auto& ball : playerBalls) SetActive(ball, false);
  for (auto& ball : otherPlayerBalls) {
    if (!ball) continue;
    if (auto* graphics = ball->GetComponent<Ball::BallGraphics>()) graphics->ResetMaterial();
    SetActive(ball, false);
  }
  SetActive(fireRing, false);
  for (auto* bonus : {ballBonus.get(), otherBallBonus.get()}) {
    if (!bonus) continue;
    bonus->SetThunderBonus(false, true);
    bonus->SetGoldBonus(false);
  }

  // The mode fields are set before any component receives the record, so none of them sees the
  // last match's values. For a mini-game, the wall and moving-target flags are replaced later in
  // SetUpMiniGame, after the local ball and striker have already started.
  gameType = type;
  miniGameType = tierData.miniGameType;
  if (static_cast<int32_t>(miniGameType) < 0 || static_cast<int32_t>(miniGameType) >= kMiniGameTypeCount) {
    // Tier data comes from the server's configuration.
    engine::Debug::LogError("GameplayManager: tier mini-game type " + std::to_string(static_cast<int32_t>(miniGameType)) +
                            " is unknown; playing target shooting");
    // The switch in SetUpMiniGame has no default case, so a type outside the range would otherwise
    // set up no mode at all.
    miniGameType = MiniGameType::TargetShoting;
  }
  miniGameData = tierData.miniGameData;
  // Only the rate Always brings up the wall; any other rate leaves it off. The moving targets
  // below are less strict and need just a rate above None.
  useWall = tierData.wallsRate == Rate::Always;
  // The tier's wall moves when it has a speed; a mini-game sets its own below.
  useMovingWall = useWall && tierData.movingWallSpeed > 0;
  useMovingTargets = static_cast<int32_t>(tierData.movingTargetsRate) > static_cast<int32_t>(Rate::None);
  hasUsedSpecialMove = false;
  useSpecialMove = tierData.tricks;
  aiEnabled = Has(flags, AgainstBot);
  isPractice = Has(flags, Practice);
  isSinglePlayer = Has(flags, SinglePlayer);

  // Without a remote player the seed can be picked locally. In other matches the seed and
  // generator stay as they are here. Seeding comes before the components start, so whatever they
  // draw comes from the new sequence.
  if (Has(flags, SinglePlayer) || Has(flags, AgainstBot) || Has(flags, Practice)) {
    randomSeed = services.TickCount();
    universalRandom = MatchRandom(randomSeed);
  }

  SetActive(ballPhysics, true);
  if (ballPhysics) ballPhysics->OnStartGame(*this);
  SetActive(StrikerModel(playerShots), true);
  if (playerShots) playerShots->OnStartGame(*this);
  // Practice has no opponent, so the other ball and striker stay hidden and are not started.
  if (isPractice) {
    SetActive(otherBallPhysics, false);
    SetActive(StrikerModel(otherPlayerShots), false);
  } else {
    SetActive(otherBallPhysics, true);
    if (otherBallPhysics) otherBallPhysics->OnStartGame(*this);
    SetActive(StrikerModel(otherPlayerShots), true);
    if (otherPlayerShots) otherPlayerShots->OnStartGame(*this);
  }
  if (ballBonus) ballBonus->Enable();
  if (wallManager && wallManager->wall) wallManager->wall->ResetOffset();

  // Runs after the common start because the mini-game setup hides objects that were switched on
  // just above.
  switch (type) {
    case GameType::MiniGame:
      SetUpMiniGame();
      break;
    case GameType::PenaltyKicks:
      // Penalty kicks use no targets, so leftovers from an earlier mode are cleared before the
      // keepers are started.
      if (targetsManager) GameplayManager::Services().TargetsOnQuitGame(*this, true);
      SetActive(KeeperModel(goalkeeper), true);
      SetActive(KeeperModel(otherGoalkeeper), true);
      if (goalkeeper) goalkeeper->OnStartGame(*this);
      if (otherGoalkeeper) otherGoalkeeper->OnStartGame(*this);
      EnableLookAts();
      if (!isPractice) SetActive(otherGoalkeeper, true);
      // The bot's object is activated before its AI is initialised, and the keeper AI is needed
      // only here because target matches hide both keepers.
      if (aiEnabled) {
        SetActive(otherPlayerAI, true);
        if (otherPlayerAI) otherPlayerAI->InitPlayerAI(type);
        if (otherGoalkeeperAI) otherGoalkeeperAI->InitGoalkeeperAI();
      }
      if (goalkeeperInputs) goalkeeperInputs->DisableInputs();
      if (wallManager) wallManager->HideWall();
      break;
    case GameType::Targets:
      if (!isPractice) SetActive(otherPlayerShots, true);
      SetActive(KeeperModel(goalkeeper), false);
      SetActive(KeeperModel(otherGoalkeeper), false);
      // Practice wins over the bot flag: with both set, no bot is started in this mode.
      if (aiEnabled && !isPractice) {
        SetActive(otherPlayerAI, true);
        if (otherPlayerAI) otherPlayerAI->InitPlayerAI(type);
      }
      if (targetsManager) GameplayManager::Services().TargetsOnStartGame(*this);
      if (wallManager) wallManager->OnStartGame(*this);
      break;
  }

  // The turn machines place strikers and balls afterwards.
  for (auto* shots : {playerShots.get(), otherPlayerShots.get()})
    if (shots) shots->transform()->SetPosition(engine::Vector3{});
  for (auto* ball : {ballPhysics.get(), otherBallPhysics.get()})
    if (ball) ball->transform()->SetPosition(engine::Vector3{});
  // Practice games are left out of the analytics.
  if (!isPractice) services.OnAnalyticsGameStart(type, flags, tierData);
}

void GameplayManagerStateData::SetUpMiniGame() {
  MatchServices& services = GameplayManager::Services();
  // OnStartGame has the match clock running by now; mini-games hold it, and StartGameTimer resets
  // and restarts it from a given time.
  matchTime.Stop();
  // Swipes wait for the countdown (or the mode's own start), which takes them again with
  // EnableInputs; switching the component off here left every mini-game without input.
  if (playerInputs) playerInputs->DisableInputs();
  if (miniGameType != MiniGameType::LuckyShot && miniGameType != MiniGameType::Trickshots)
    services.StartTimeCountdown();
  // These replace the tier's values for the whole mini-game. They must be in place before the
  // targets and the wall are started below, since both are handed this record.
  useWall = miniGameData.useWall;
  useMovingTargets = miniGameData.useMovingTargets;
  useMovingWall = miniGameData.wallConfig.moving;
  services.SetWaveModeEnabled(miniGameData.useWaves);

  switch (miniGameType) {
    case MiniGameType::TargetShoting:
      services.SetupUiForTargetShootingMiniGame();
      HideOpponent();
      // The targets start before the fire ring is placed, because PlaceFireRing aims at the first
      // active target and falls back to the goal if there is none.
      if (targetsManager) GameplayManager::Services().TargetsOnStartGame(*this);
      if (wallManager) wallManager->OnStartGame(*this);
      if (playerShots) playerShots->PrepareNewShot();
      if (miniGameData.useFireRing) {
        if (ballBonus) ballBonus->Disable();
        SetActive(fireRing, true);
        PlaceFireRing();
      }
      if (miniGameData.useWind) SetUpWind(static_cast<int32_t>(::Rerora::Rerora::WindDirectionCriteria::All));
      break;
    case MiniGameType::Crossbar:
      services.SetupUiForTargetShootingMiniGame();
      HideOpponent();
      if (playerShots) playerShots->PrepareNewShot();
      break;
    // The roles are turned round in this mode: the opponent shoots and the local player keeps
    // goal. That is why HideOpponent is not called and the opponent's ball, striker and AI are
    // switched on, even if the start flags named no bot.
    case MiniGameType::Goalkeeper: {
      SetActive(otherBallPhysics, true);
      if (otherBallPhysics) otherBallPhysics->OnStartGame(*this);
      SetActive(StrikerModel(otherPlayerShots), true);
      if (otherPlayerShots) otherPlayerShots->OnStartGame(*this);
      SetActive(otherPlayerAI, true);
      if (otherPlayerAI) {
        int32_t skill = services.CareerStageAiSkillLevel();
        // The level comes as a plain number from the career stage and is checked before the cast,
        // so the enum never holds a value outside its range. It is stored before InitPlayerAI
        // runs, which can then use it.
        if (skill < 0 || skill > static_cast<int32_t>(::Rerora::Rerora::AISkillLevel::ultra_hard)) {
          engine::Debug::LogError("GameplayManager: career stage skill level " + std::to_string(skill) +
                                  " is unknown; using medium");
          skill = static_cast<int32_t>(::Rerora::Rerora::AISkillLevel::medium);
        }
        otherPlayerAI->skillLevel = static_cast<::Rerora::Rerora::AISkillLevel>(skill);
      }
      EnableLookAts();
      if (otherPlayerAI) otherPlayerAI->InitPlayerAI(gameType);
      if (goalkeeper) goalkeeper->OnStartGame(*this);
      services.BuildKeeperMiniGameBotLook(miniGameData);
      services.SetupUiForRedBlueMiniGame();
      if (ballBonus) ballBonus->Disable();
      // The opponent's second ball is prepared as well when the scene has one, with its bonus
      // turned off like that of the local ball.
      if (otherPlayerBalls.size() > 1 && otherPlayerBalls[1]) {
        if (auto* bonus = otherPlayerBalls[1]->GetComponent<Ball::BallBonus>()) bonus->Disable();
        otherPlayerBalls[1]->OnStartGame(*this);
      }
      if (otherBallPhysics) otherBallPhysics->OnStartGame(*this);
      // Set regardless of the start flags, so otherPlayerActive() is true here even for practice.
      aiEnabled = true;
      if (goalkeeperInputs) goalkeeperInputs->DisableInputs();
      if (wallManager) {
        if (miniGameData.useWall) {
          wallManager->OnStartGame(*this);
          wallManager->ShowWall();
        } else {
          wallManager->HideWall();
        }
      }
      break;
    }
    case MiniGameType::BoxTakedown:
      engine::Physics::SetAutoSimulation(true);
      services.SetupUiForTargetShootingMiniGame();
      // Boxes get wind drawn under a narrower rule than target shooting, which allows all
      // directions.
      if (miniGameData.useWind) SetUpWind(static_cast<int32_t>(::Rerora::Rerora::WindDirectionCriteria::NoUpwards));
      HideOpponent();
      if (playerShots) playerShots->PrepareNewShot();
      break;
    case MiniGameType::LuckyShot:
      HideOpponent();
      if (playerShots) playerShots->PrepareNewShot();
      break;
    case MiniGameType::Trickshots:
      HideOpponent();
      break;
  }
}

// Each head is looked up on its model and skipped if absent. The keeper's component sits below
// GKGraphics, so a keeper without a model has nothing to enable.
void GameplayManagerStateData::EnableLookAts() {
  // The strikers' heads follow the shot, the keepers' heads the ball.
  for (Player::PlayerShots* shots : {playerShots.get(), otherPlayerShots.get()})
    if (shots)
      if (Player::LookAtShotPos* look = shots->HeadLook()) look->SetEnabled(true);
  for (Goalkeeper::GoalkeeperBehaviour* keeper : {goalkeeper.get(), otherGoalkeeper.get()})
    if (keeper && keeper->GKGraphics)
      if (auto* look = keeper->GKGraphics->GetComponentInChildren<Goalkeeper::LookAtTarget>(true)) look->SetEnabled(true);
}

// For modes in which the local player shoots alone. The local keeper model goes too, since nobody
// stands in goal. It has to run after the common part of OnStartGame, which switches the other
// ball and striker on outside practice.
void GameplayManagerStateData::HideOpponent() {
  SetActive(KeeperModel(otherGoalkeeper), false);
  SetActive(KeeperModel(goalkeeper), false);
  SetActive(otherBallPhysics, false);
  SetActive(otherPlayerShots, false);
  SetActive(StrikerModel(otherPlayerShots), false);
  SetActive(otherPlayerAI, false);
}

// Uses the ring itself as a pointer: it is set at the shot's start and turned toward the aim, and
// its own axes then give the directions for the random offset. Only at the end is it moved to its
// final place.
void GameplayManagerStateData::PlaceFireRing() {
  if (!fireRing) return;
  // From where the local shot starts, toward the first active target.
  engine::Vector3 start = ballPhysics ? ballPhysics->transform()->position() : engine::Vector3{};
  // Raised by the ball radius so that the aim runs from the ball's centre, not from the ground
  // below it.
  if (playerShots) start = playerShots->startPosition + engine::Vector3{0, ::Rerora::Rerora::kBallRadius, 0};
  fireRing->SetPosition(start);
  engine::Vector3 target;
  if (GameplayManager::Services().FirstActiveTargetPosition(target)) {
    fireRing->LookAt(target);
  } else if (goalCenter) {
    // No target up yet: the goal stands in for it.
    engine::Vector3 toGoal = goalCenter->position() - start;
    toGoal.y = 0;
    // A start directly above or below the goal centre leaves no horizontal direction, so the ring
    // then keeps the rotation it had.
    if (toGoal.sqrMagnitude() > 0) fireRing->SetRotation(engine::Quaternion::LookRotation(toGoal));
  }
  // Local-only cosmetics: the engine's shared generator, never the match seed.
  const float forward = engine::Random::Range(3.0f, 4.0f);
  const float sideways = engine::Random::Range(-0.7f, 0.7f);
  const float up = engine::Random::Range(0.4f, 0.8f);
  // Computed before the angles are changed below, because forward, right and up follow the ring's
  // rotation. The ring ends up 3 to 4 units along the aim, up to 0.7 to either side and 0.4 to 0.8
  // higher.
  engine::Vector3 pos = fireRing->position() + fireRing->forward() * forward + fireRing->right() * sideways +
                        fireRing->up() * up;
  const float yaw = fireRing->eulerAngles().y;
  // Drops pitch and roll so the ring stands upright, and turns it half a circle: a yaw of 30
  // becomes 210.
  fireRing->SetEulerAngles(engine::Vector3{0, yaw - 180.0f + 360.0f, 0});
  // The aim may slope, so the offset alone does not bound the height. A level aim from y = 0.1
  // with 0.4 up gives 0.5, which is raised to 0.9.
  pos.y = std::clamp(pos.y, 0.9f, 5.0f);
  fireRing->SetPosition(pos);
  // The shadow follows the ring across the ground but keeps a height of 0.05, and is placed after
  // the ring has moved.
  if (fireRingShadow) fireRingShadow->SetPosition(engine::Vector3{pos.x, 0.05f, pos.z});
}

// Draws force and angle once and gives the same pair to the controller, the local ball and the
// display, so what is shown matches what bends the shot.
void GameplayManagerStateData::SetUpWind(int32_t criteria, std::optional<int32_t> avoidAngle, bool animated) {
  GameplayManager& gm = *controller_;
  gm.windForce = engine::Random::Range(miniGameData.windConfig.accelerationMin, miniGameData.windConfig.accelerationMax);
  gm.windAngle = ::Rerora::Rerora::GetRandomWindDirection(
      static_cast<::Rerora::Rerora::WindDirectionCriteria>(criteria), avoidAngle);
  if (ballPhysics) {
    // Angle 0 is the plain right vector. Turning it about the forward axis keeps it at right
    // angles to forward, so the wind pushes sideways or vertically and has no part along that
    // axis.
    ballPhysics->windDirection =
        engine::Quaternion::AngleAxis(-static_cast<float>(gm.windAngle), engine::Vector3::forward()) *
        engine::Vector3::right();
    ballPhysics->windAcceleration = gm.windForce;
  }
  GameplayManager::Services().ShowWind(gm.windForce, gm.windAngle, animated);
}

void GameplayManagerStateData::OnQuitGame() {
  matchTime.Reset();
  for (auto* ball : {ballPhysics.get(), otherBallPhysics.get()})
    if (ball)
      if (auto* sounds = ball->GetComponent<Ball::BallSounds>()) sounds->StopThunderLoop();
  SetActive(otherBallPhysics, false);
  // A dive left over from this match must not play in the next one.
  ResetPlungeQueue();
  if (targetsManager) GameplayManager::Services().TargetsOnQuitGame(*this, false);
  if (cameraManager) cameraManager->SetState(Cameras::CamStates::None);
  // Disables the component itself, which OnStartGame enables again; mini-game setup merely calls
  // DisableInputs on it.
  if (playerInputs) playerInputs->SetEnabled(false);
  if (goalkeeperInputs) goalkeeperInputs->DisableInputs();
}

void GameplayManagerStateData::StartGameTimer(double startUnixTime, float delay) {
  matchTime.Reset();
  // The delay is in seconds and the start in milliseconds: a start of 1000000 with a delay of 3
  // gives 1003000. The sum stays in double because a float cannot hold Unix milliseconds exactly.
  matchTime.Start(startUnixTime + static_cast<double>(delay) * 1000.0);
}

// The opponent's ball is the fallback even when it is inactive itself. The result is null if that
// ball does not exist, so callers need a check.
engine::Transform* GameplayManagerStateData::GetActiveBall() const {
  if (ballPhysics && ballPhysics->gameObject()->activeInHierarchy()) return ballPhysics->transform();
  return otherBallPhysics ? otherBallPhysics->transform() : nullptr;
}

// Hides only the visible figures; the objects that carry the shots and keeper components are not
// touched.
void GameplayManagerStateData::DisablePlayerModels() {
  SetActive(StrikerModel(playerShots), false);
  SetActive(StrikerModel(otherPlayerShots), false);
  SetActive(KeeperModel(goalkeeper), false);
  SetActive(KeeperModel(otherGoalkeeper), false);
}

// Old entries remain in the array but are out of reach, as both readers below check the size
// first.
void GameplayManagerStateData::ResetPlungeQueue() { plungeQueueSize = 0; }

namespace {

// Hitbox frames are turned into seconds at this rate, so frame 30 is reached after 0.5 s at speed
// 1.
constexpr float kFramesPerSecond = 60.0f;
constexpr float kLargestFloat = 3.4028235e38f;
// A shot inside these bounds counts as on target for a late dive's replay.
constexpr float kOnTargetHalfWidth = 4.392f;

}  // namespace

// The opponent's keeper dives at the local player's shot, so all times here relate to the local
// ball. A received dive passes three steps: its ids are forced into range, its start is set on the
// match clock with late arrivals sped up or answered by a replay, and it is appended to the queue.
void GameplayManagerStateData::EnqueuePlunge(int32_t animationId, int32_t hitboxId, engine::Vector2 deltaMovement,
                                             float speed, bool mirrored, engine::Vector3 target, bool ballSaved,
                                             float timestamp) {
  GameplayManager& gm = *controller_;
  Goalkeeper::GoalkeeperBehaviour* keeper = otherGoalkeeper.get();
  Ball::BallPhysics* ball = ballPhysics.get();
  if (keeper == nullptr || ball == nullptr) {
    engine::Debug::LogError("GameplayManager: a received dive needs the opponent keeper and the local ball");
    return;
  }
  if (plungeQueueSize >= kPlungeQueueCapacity) {
    // Emptied at every local shot, so more than one dive per shot is a peer's fault.
    engine::Debug::LogError("GameplayManager: dive queue full; received dive dropped");
    return;
  }
  const auto& animations = keeper->animations;
  const Goalkeeper::GoalkeeperAnimation* anim = nullptr;
  if (animations.empty()) {
    // Nothing to play it with: it stays in the queue and never falls due.
    animationId = -1;
    hitboxId = 0;
  } else {
    // The ids arrive from outside, so they are clamped before they index anything: with 5
    // animations, an id of 9 becomes 4. The hitbox is clamped against the animation that results.
    animationId = std::clamp(animationId, 0, static_cast<int32_t>(animations.size()) - 1);
    anim = &animations[static_cast<size_t>(animationId)];
    hitboxId = anim->hitboxes.empty() ? 0 : std::clamp(hitboxId, 0, static_cast<int32_t>(anim->hitboxes.size()) - 1);
  }

  const float now = gm.GetMatchTime();
  const float shotStart = ball->startShotMatchTime;
  // Moves the replay to the time of the shot, including its last time offset, before asking the
  // controller to show it again.
  auto replay = [&gm, ball] {
    gm.ReplayShootMatchTime = ball->startShotMatchTime + ball->lastTimeOffset;
    gm.ReplayShoot(gm.GetStateData());
  };
  float start = 0;
  if (ballSaved && anim != nullptr && !anim->hitboxes.empty()) {
    // Time from the start of the animation to the save, at normal speed. With frame 30 and speed
    // 1.25 the keeper needs 0.4 s, so for a ball arriving 0.9 s after the shot the counted-back
    // start is 0.5 s after it.
    const float frameTime = static_cast<float>(anim->hitboxes[static_cast<size_t>(hitboxId)].frame) / kFramesPerSecond;
    start = std::min(shotStart + keeper->gkPlaneBallIntersectTime - frameTime / speed, timestamp);
    if (start < now) {
      // Late: play it faster, or show the shot again if it cannot catch up.
      const float left = keeper->gkPlaneBallIntersectTime - (now - shotStart);
      // The speed that still reaches the save in the time left: 0.5 s of animation with 0.25 s
      // left needs speed 2. With a maxSpeed of 2 the limit below is 2.5, so the dive is sped up;
      // with 1.5 it is 1.875, so the shot is replayed.
      float s = frameTime / left;
      // Zero divided by zero gives NaN, which clamp would let through and which fails every
      // comparison. The largest float makes the test below choose the replay.
      if (std::isnan(s)) s = kLargestFloat;
      s = std::clamp(s, anim->minSpeed * 0.8f, kLargestFloat);
      // Measured on the game clock rather than the match clock; once the ball has reached the
      // keeper's plane on it, no speed can help.
      const float gameLeft =
          keeper->gkPlaneBallIntersectTime - (GameplayManager::Services().GameClockTime() - ball->startShotTime);
      if (s > anim->maxSpeed * 1.25f || s == kLargestFloat || gameLeft <= 0)
        replay();
      else
        speed = s;
    }
    // Worked out from the clamped ids, so for a save the received displacement is not used.
    deltaMovement = keeper->CalculateNewDisplacement(animationId, hitboxId);
  } else {
    start = shotStart + timestamp;
    // Up to 0.2 s late is tolerated. Between 0.2 and 0.3 s only a shot on target is replayed, and
    // beyond 0.3 s any shot is, as long as the local player is still in the Shoot state.
    if (start < now - 0.2f && gm.GetPlayerState() == State::Shoot) {
      const Player::PlayerShots::ShotData* shot = playerShots ? &playerShots->lastShot : nullptr;
      const bool onTarget = shot != nullptr && std::fabs(shot->finalTarget.x) < kOnTargetHalfWidth &&
                            0.95f * std::fabs(shot->finalTarget.y) < ::Rerora::Rerora::kGoalHeight;
      if (start < now - 0.3f || onTarget) replay();
    }
  }

  // The first free slot is at the current size; the capacity check above keeps it inside the
  // array.
  PlungeData& entry = plungeQueue[static_cast<size_t>(plungeQueueSize)];
  entry = PlungeData{animationId, hitboxId, target, start, deltaMovement, speed, mirrored, ballSaved};
  ++plungeQueueSize;

  // Comes after the entry is stored and counted, so whatever the state change triggers finds the
  // dive in the queue. A late dive does not force the state while a replay is requested.
  if (gm.GetPlayerState() == State::WaitEndTurnStriker || (start < now && !gm.UseReplay))
    gm.otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
}

// Looks only at the head, so dives play in the order they arrived.
bool GameplayManagerStateData::ShouldDequeuePlunge(float time) const {
  const GameplayManager& gm = *controller_;
  if (plungeQueueSize <= 0 || (gm.UseReplay && !gm.IsReplay)) return false;
  const PlungeData& head = plungeQueue[0];
  return time >= head.timestamp && head.animationId != -1;
}

std::optional<GameplayManagerStateData::PlungeData> GameplayManagerStateData::DequeuePlunge() {
  if (plungeQueueSize <= 0) return std::nullopt;
  PlungeData head = plungeQueue[0];
  Goalkeeper::GoalkeeperBehaviour* keeper = otherGoalkeeper.get();
  if (head.ballSaved && keeper != nullptr && ballPhysics && head.animationId >= 0 &&
      head.animationId < static_cast<int32_t>(keeper->animations.size())) {
    const auto& hitboxes = keeper->animations[static_cast<size_t>(head.animationId)].hitboxes;
    if (head.hitboxId >= 0 && head.hitboxId < static_cast<int32_t>(hitboxes.size())) {
      // The save lands exactly when the ball arrives.
      const float left = keeper->gkPlaneBallIntersectTime - ballPhysics->shotTime();
      if (left > 0)
        head.speed = static_cast<float>(hitboxes[static_cast<size_t>(head.hitboxId)].frame) / kFramesPerSecond / left;
    }
  }
  // Moves the remaining dives one place forward so that the head is again at index 0. The copy
  // taken above is what the caller gets.
  for (int32_t i = 1; i < plungeQueueSize; ++i) plungeQueue[static_cast<size_t>(i - 1)] = plungeQueue[static_cast<size_t>(i)];
  --plungeQueueSize;
  return head;
}

}  // namespace Rerora
