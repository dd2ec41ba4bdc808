/*
 * Runs the goalkeeping lesson on the real match objects: a scripted penalty is shot at the
 * player's goal, the clock slows to a stop until a good swipe arrives, then speeds up again for
 * the save. A coroutine started by step 0 waits for the stadium and sets up striker, ball, keeper
 * and cameras, and the shot step is refused until it has finished. From there Update follows the
 * ball, runs the slow motion and the recovery, and moves the tutorial on together with the swipe
 * handler. Finishing and being interrupted both undo the set-up; only finishing starts the bot
 * match that follows.
 */
#include "match_ui/tutorial/GoalkeepingTutorial.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "match_ui/tutorial/TutorialChainStates.h"
#include "core/qrt/QRTEasing.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/extensions/TransformExtensions.h"
#include "core/TimeSource.h"
#include "engine/Application.h"
#include "platform/DateTime.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/control/FakeServer.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/keeper/LookAtTarget.h"
#include "match/level/LevelManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "minigames/TargetsManager.h"
#include "match/wall/WallManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/audio/GameplaySounds.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Groups of the first-session test that close with the other text.
bool UsesAlternativeClosing() {
  const std::string group = SrRemovalGroup();
  return group == "B" || group == "C";
}

// Tries the manager's own camera, then one found below it even if inactive, and last the main
// camera. The result can still be null, so the caller checks it.
engine::Camera* MatchCamera(Rerora::GameplayManagerStateData& data) {
  if (Rerora::Cameras::CameraManager* cameras = data.cameraManager.get()) {
    if (engine::Camera* cam = cameras->cam.get()) return cam;
    if (auto* cam = cameras->GetComponentInChildren<engine::Camera>(true)) return cam;
  }
  return engine::Camera::main();
}

}  // namespace

// ---- helpers ----

bool GoalkeepingTutorial::ConnectionDown() {
  // A connection object that does not exist counts as down. The device's own reachability is asked
  // too, since the connection may still report itself as connected.
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->IsConnected()) return true;
  return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

TimeSource* GoalkeepingTutorial::MasterSource() {
  TimeManager* clock = TimeManager::Instance();
  return clock != nullptr ? clock->MasterSource() : nullptr;
}

float GoalkeepingTutorial::TimeMultiplier() {
  const TimeSource* master = MasterSource();
  // Without a clock the speed reads as 1, which Update takes as normal play, so it does not open
  // the swipe inputs.
  return master != nullptr ? master->TimeMultiplier() : 1.0f;
}

void GoalkeepingTutorial::SetTimeMultiplier(float value) {
  if (TimeSource* master = MasterSource()) master->SetTimeMultiplier(value);
}

void GoalkeepingTutorial::StopSlowMotion() {
  if (TimeSource* master = MasterSource()) {
    // The slow motion is stopped before the speed is set, so that it cannot write over the 1.
    master->StopSloMo();
    master->SetTimeMultiplier(1.0f);
  }
}

// Can be called again at no cost: set-up, exit, interruption and destruction all do so. If the
// match is already gone, only the local record of the subscription is dropped.
void GoalkeepingTutorial::RemoveSwipeHandler() {
  if (!listening_) return;
  listening_ = false;
  if (MatchAlive() && data->goalkeeperInputs) data->goalkeeperInputs->UnsubscribeTouchEvent(swipeToken_);
  swipeToken_ = 0;
}

void GoalkeepingTutorial::ResetKeeperInputs() {
  if (!MatchAlive() || !data->goalkeeperInputs) return;
  Rerora::Goalkeeper::GoalkeeperInputs& inputs = *data->goalkeeperInputs;
  inputs.ResetInputs();
  inputs.DisableInputs();
}

// Undoes the ambient and random sounds that SetupOther started on the same component.
void GoalkeepingTutorial::StopSounds() {
  if (!gameplayManager) return;
  if (auto* sounds = gameplayManager->GetComponent<GameplaySounds>()) {
    sounds->StopAmbientSound();
    sounds->StopRandomSounds();
  }
}

void GoalkeepingTutorial::DisableMatchCamera() {
  if (!MatchAlive() || !data->cameraManager) return;
  if (engine::Camera* cam = data->cameraManager->cam.get()) cam->SetEnabled(false);
}

// ---- the state ----

void GoalkeepingTutorial::OnEnter() {
  if (WeatherManager* weather = WeatherManager::Instance()) {
    weather->SetWeatherType(WeatherManager::WeatherType::Sunny);
    weather->SetupAutoConfigurableCharacters(false);
  }
  showToolTipTime = 0;
  showToolTip = false;
  slowedDown = false;
  handShown = false;
  toolTipShowTime = 0;
  // -1 means that no speed has been captured yet; Update tests for a value below zero.
  timeMultAtSave = -1;
  earlySave = false;
  readyToPlunge = false;
  slowDownTimeStarted = false;
  timeSinceSpeedUpTimeStart = 0;
  leaving_ = false;
  matchReady_ = false;
  // Real time, so the lesson's slow motion does not shorten the duration that OnExit reports.
  timeAtStart = engine::Time::realtimeSinceStartup();

  toolTipStart = {LocalizationManager::Localized("tutorial_fk_start_01"),
                  LocalizationManager::Localized("tutorial_fk_start_02")};
  toolTipMid = LocalizationManager::Localized("tutorial_fk_mid");
  toolTipEnd = LocalizationManager::Localized(UsesAlternativeClosing() ? "tutorial_fk_end_01_alternative"
                                                                       : "tutorial_fk_end_01");
  // Two opening texts plus 3 give five steps, numbered 0 to 4.
  steps = static_cast<int32_t>(toolTipStart.size()) + 3;

  if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(false, false);
}

// With two opening texts n is 2: step 0 sets up, step 1 shoots and step 4 shows the closing text.
// Steps 2 and 3 do nothing here, because the flight and the save are handled in Update and
// OnSwipeState.
void GoalkeepingTutorial::OnStep(int32_t step) {
  if (ConnectionDown()) {
    if (GameManager* game = GameManager::Instance()) game->OnConnectionLost(true, true);
    // The clean-up runs only if the match objects were taken up before.
    if (initialized) OnInterrupt();
    return;
  }
  const int32_t n = static_cast<int32_t>(toolTipStart.size());
  UITutorialIngamePage* page = LessonPage();
  if (step == 0) {
    UIManager::GoToPage(kPage);
    UIFader::FadeToBlack(0, 0);
    if (UI3DManager* menus = UI3DManager::Get()) menus->HideScene(true);
    if (page != nullptr) {
      page->HideToolTip();
      // Stays hidden until the set-up has finished and shows it again, so the player is not
      // invited to go on to a shot that is not ready.
      if (page->button) page->button->gameObject()->SetActive(false);
    }
    // The lesson plays on the match objects; a stadium loaded now is there from the next frame.
    UIMatchMakingPage::LoadStage();
    // If step 0 comes again, the earlier wait is dropped, so two set-ups never run side by side.
    if (setUp_.valid()) StopRoutine(setUp_);
    setUp_ = StartRoutine(SetUpWhenMatchReady());
    return;
  }
  if (step == n - 1) {
    // Without this, a step that comes early would shoot with a striker and ball that are not yet
    // in place.
    if (!matchReady_) {
      engine::Debug::LogWarning("GoalkeepingTutorial: the shot waits for the match to be set up");
      return;
    }
    if (page != nullptr) {
      page->HideToolTip();
      if (page->button) page->button->gameObject()->SetActive(false);
    }
    ShootAtKeeper();
    return;
  }
  if (step == n + 2) {
    showToolTip = true;
    // Update shows the hand once this moment has passed, measured on the same TimeManager clock.
    showToolTipTime = TimeManager::time() + kContinueHandDelay;
    if (page != nullptr) {
      if (page->button) page->button->gameObject()->SetActive(true);
      page->ShowToolTip(toolTipEnd);
    }
  }
}

// Waits frame by frame for the stadium's controller, then prepares the match objects in a fixed
// order: everything not needed goes off first, and the set-up calls then switch on what the lesson
// uses.
engine::Routine GoalkeepingTutorial::SetUpWhenMatchReady() {
  float waited = 0;
  while (Rerora::GameplayManager::Get() == nullptr) {
    if (waited > matchLoadTimeoutSeconds) {
      engine::Debug::LogError("GoalkeepingTutorial: the stadium did not load; the lesson is left");
      // Cleared before OnInterrupt, which would otherwise stop the very coroutine it is being
      // called from.
      setUp_ = {};
      OnInterrupt();
      UIManager::GoToPage("MainPage");
      co_return;
    }
    co_await engine::NextFrame{};
    // Unscaled time, so the timeout does not stretch when the game clock is slowed or paused.
    waited += engine::Time::unscaledDeltaTime();
  }
  // A stadium loaded anew has a new controller.
  if (!gameplayManager) initialized = false;
  if (!EnsureInitialized()) co_return;
  LoadStage();
  DisableUnNeededObjects();
  SetupOtherPlayer();
  // Must follow SetupOtherPlayer: the ball takes its goal and its start position from the
  // striker's shots.
  SetupBall();
  SetupGoalKeeper();
  SetupTargets_Wall();
  SetupOther();
  if (gameplayManager) gameplayManager->ChangeGoalMatsGoalkeeper();
  if (UITutorialIngamePage* page = LessonPage()) {
    page->ShowToolTip(toolTipStart.empty() ? std::string() : toolTipStart[0]);
    if (page->button) page->button->gameObject()->SetActive(true);
  }
  // Set last, as it opens the shot step and tells OnInterrupt that the black screen needs no
  // clearing.
  matchReady_ = true;
}

void GoalkeepingTutorial::LoadStage() {
  StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages == nullptr || stages->GetStageConfig(kStage) == nullptr) {
    // The stage manager ignores a stage it does not know: the screen must not stay black.
    engine::Debug::LogWarning(std::string("GoalkeepingTutorial: no stage ") + kStage + "; the lesson plays in the current one");
    UIFader::FadeToTransparent(0.4f, 0.1f);
    return;
  }
  // The callback captures nothing and looks its managers up again, so it stays valid even if this
  // state is gone by the time it runs.
  stages->LoadStage(kStage, true, true, [] {
    if (StadiumPersonalization* personalization = StadiumPersonalization::Get())
      personalization->UpdateStadiumPerosnalization(kStadiumPersonalization);
    if (StageGraphicManager* loaded = StageGraphicManager::Instance()) loaded->SetupIngameAmbientLight();
  });
}

void GoalkeepingTutorial::SetupOtherPlayer() {
  if (data == nullptr || !data->otherPlayerShots) return;
  // Set before the calls below, which receive the data and so see a penalty.
  data->gameType = Rerora::GameType::PenaltyKicks;
  Rerora::Player::PlayerShots& shots = *data->otherPlayerShots;
  shots.gameObject()->SetActive(true);
  if (shots.striker) {
    shots.striker->SetActive(true);
    shots.striker->transform()->SetLocalScale(Vector3{kStrikerScale, kStrikerScale, kStrikerScale});
  }
  shots.OnStartGame(*data);
  shots.MoveToNextPosition(*data, true);
  shots.PrepareNewShot(*data);
  shots.PlaceStriker(false, *data, true);
  DressOpponent();
}

void GoalkeepingTutorial::DressOpponent() {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  const rerora::OpponentCustomizationDataManager* opponent = rerora::OpponentCustomizationDataManager::Get();
  if (holder != nullptr && opponent != nullptr && opponent->MyCharacters) {
    const SlotToCharactersAssociator& characters = *opponent->MyCharacters;
    holder->SetActiveSlotsForOpponent(characters.GetSlotsForCharacter(static_cast<int32_t>(CharacterFilterFlag::Male)));
    // The male striker's first selected slot wears a bot's random look.
    for (int32_t slot : characters.GetSlotsForCharacter(static_cast<int32_t>(CharacterFilterFlag::ManStriker))) {
      // Inactive slots are passed over and the loop stops at the first active one, so at most one
      // slot gets the random look.
      if (!holder->IsSlotActiveForOpponent(slot)) continue;
      if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
        holder->SetOpponentDataList(slot, catalogue->GenerateRandomEquipmentSet(CharacterFilterFlag::ManStriker, 0, false));
      break;
    }
  }
  if (BallsCustomizationDataManager* balls = BallsCustomizationDataManager::Get())
    balls->OnServerDataOpponentReceived({BallsCustomizationDataManager::DEFAULT_TRAIL_ID});
}

void GoalkeepingTutorial::SetupBall() {
  if (data == nullptr || !data->otherBallPhysics || !data->otherPlayerShots) return;
  Rerora::Ball::BallPhysics& ball = *data->otherBallPhysics;
  const Rerora::Player::PlayerShots& shots = *data->otherPlayerShots;
  ball.gameObject()->SetActive(true);
  // Clears a shot left from before, so the ball does not carry an old flight into the lesson.
  ball.UndoShot();
  ball.OnStartGame(*data);
  // Goal plane and area come from the striker, so the shot and the ball refer to the same goal.
  ball.goalPlane = shots.goalPlane;
  ball.goalArea = shots.goalArea;
  ball.SetPosition(shots.startPosition + Vector3{0, kBallAboveStriker, 0});
  if (data->otherBallBonus) data->otherBallBonus->Disable();
  ball.transform()->SetLocalScale(Vector3{kBallScale, kBallScale, kBallScale});
}

void GoalkeepingTutorial::SetupGoalKeeper() {
  if (data == nullptr) return;
  // The tick count has 64 bits. The mask keeps the lowest 31, so the seed fits an int32_t and is
  // never negative: 0x180000005 becomes 5.
  data->universalRandom = Rerora::MatchRandom(static_cast<int32_t>(platform::DateTime::UtcNow().Ticks() & 0x7fffffff));
  if (Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = data->goalkeeper.get()) {
    keeper->gameObject()->SetActive(true);
    if (keeper->GKGraphics) keeper->GKGraphics->SetActive(true);
    keeper->OnStartGame(*data);
    keeper->PrepareNewShot(*data, false);
    keeper->ResetParams();
  }
  // The player only saves in this lesson, so the striker's inputs go off. The keeper's stay off as
  // well until Update enables them in the slow motion.
  if (data->playerInputs) data->playerInputs->DisableInputs();
  if (data->goalkeeperInputs) {
    ResetKeeperInputs();
    // An earlier subscription goes first; a second set-up would otherwise overwrite its token and
    // leave two handlers answering each swipe.
    RemoveSwipeHandler();
    swipeToken_ = data->goalkeeperInputs->SubscribeTouchEvent(
        [this](TouchState state, bool isGood) { OnSwipeState(state, isGood); });
    listening_ = true;
  }
  if (LevelManager* level = LevelManager::Instance(); level != nullptr && level->PlayerGoalkeeper) {
    if (auto* look = level->PlayerGoalkeeper->GetComponentInChildren<Rerora::Goalkeeper::LookAtTarget>(true))
      look->SetEnabled(true);
  }
}

// Leaves the way to the goal clear: existing targets are freed, new ones no longer spawn and the
// wall is hidden.
void GoalkeepingTutorial::SetupTargets_Wall() {
  if (data == nullptr) return;
  if (Rerora::Targets::TargetsManager* targets = data->targetsManager.get()) {
    targets->freeAllTarget(false);
    targets->DisableSpawnLogic();
  }
  if (Rerora::WallManager* wall = data->wallManager.get()) wall->HideWall();
}

void GoalkeepingTutorial::SetupOther() {
  if (data == nullptr) return;
  if (data->lightManager) data->lightManager->SetState(Rerora::Lighting::LightStates::Goalkeeper);
  if (Rerora::Cameras::CameraManager* cameras = data->cameraManager.get()) {
    // Going through None makes the next call a real change of state, even if the camera was
    // already preparing for the goalkeeper.
    cameras->SetState(Rerora::Cameras::CamStates::None);
    cameras->SetState(Rerora::Cameras::CamStates::PrepareGoalkeeper);
    // DisableMatchCamera turns this camera off whenever the lesson is left, so a later run has to
    // turn it on again.
    if (cameras->cam) cameras->cam->SetEnabled(true);
  }
  if (GameManager* game = GameManager::Instance()) game->CurrentTierId = kTierKey;
  if (gameplayManager) {
    if (auto* sounds = gameplayManager->GetComponent<GameplaySounds>()) {
      sounds->PlayAmbientSound();
      sounds->StartRandomSounds();
    }
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayIngameMusic();
}

// Fills in one fixed shot by hand and gives the same values to the striker, the ball and the
// keeper, so that animation, flight and save agree.
void GoalkeepingTutorial::ShootAtKeeper() {
  if (!MatchAlive() || !data->otherPlayerShots || !data->otherBallPhysics) return;
  Rerora::Player::PlayerShots& shots = *data->otherPlayerShots;
  Rerora::Player::PlayerShots::ShotData shot;
  shot.distance = Rerora::Player::PlayerShots::Distance::Near;
  shot.positionIndex = 0;
  shot.start = shots.startPosition;
  // The scripted target, on this stadium's goal line.
  const Vector3 goalLine = data->goalCenter ? data->goalCenter->position() : Vector3::zero();
  // Height and side are scripted, and only the depth comes from the stadium. With no goal centre
  // the depth is 0.
  const Vector3 target = Vector3{kShotTarget.x, kShotTarget.y, goalLine.z};
  shot.target = target;
  shot.lateralForce = Vector3::zero();
  shot.flyingTime = 1;
  shot.exitAngle = -8;
  shot.strength = 1;
  shot.directShot = false;
  shot.ballInterpolationOffset = Vector3::zero();
  shot.finalTarget = target;
  // A kick at full strength, and the speed such a kick shows.
  shots.RealSpeed = Rerora::GameplayManager::calculateSpeed(100 * (1 - shot.strength), shots, data->gameType);
  shot.speed = shots.RealSpeed;
  // Stored before the animation is prepared, as PrepareAnim is not handed the shot itself.
  shots.lastShot = shot;
  shots.PrepareAnim(*data, -1, -1);
  // The striker's animation decides how long the kick takes. The ball gets this delay negated and
  // the keeper gets it as it is, and Update counts the shot as begun only when shotTime() is above
  // 0.
  const float delay = shots.PlayShotTutorial();
  data->otherBallPhysics->Shot(shot, 1, -delay, true, false, false);
  if (data->goalkeeper) data->goalkeeper->OnShot(*data, shot, *data->otherBallPhysics, delay);
}

// Turns a finished swipe into the dive. Swipes still under way, bad ones, and those made before
// the slow motion opened the inputs are ignored.
void GoalkeepingTutorial::OnSwipeState(TouchState state, bool isGood) {
  if (state != TouchState::End || !isGood || !readyToPlunge || !MatchAlive()) return;
  Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = data->goalkeeper.get();
  if (keeper == nullptr || !data->goalkeeperInputs) return;
  keeper->computePlungeTarget(*data, data->goalkeeperInputs->lastTouch);
  // A swipe that neither blocks nor counts as valid changes nothing else: the inputs stay on and
  // the player can try again.
  if (!keeper->willBlock && !keeper->validSwipe) return;
  if (UITutorialIngamePage* page = LessonPage()) page->EndAnim();
  keeper->PlungeTutorial(*data);
  if (data->cameraManager) data->cameraManager->SetState(Rerora::Cameras::CamStates::GoalkeeperBallFollow);
  // One dive is enough, so the inputs close here. readyToPlunge stays set, because Update still
  // needs it to bring the speed back and to see the ball come down.
  ResetKeeperInputs();
  if (TutorialManager* manager = TutorialManager::Get()) manager->Step();
}

// Works in the order of the shot: notice the kick, start the slow motion, open the inputs, show
// the swipe, then restore the speed once the save is certain. Does nothing once the lesson is
// being left.
void GoalkeepingTutorial::Update() {
  if (!MatchAlive() || leaving_) return;
  if (ConnectionDown()) {
    DisableMatchCamera();
    // The slow motion ends along with the picture, so a lost connection does not leave the whole
    // game with a stopped clock. The loss itself is reported by OnStep.
    StopSlowMotion();
    return;
  }
  Rerora::Ball::BallPhysics* ball = data->otherBallPhysics.get();
  Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = data->goalkeeper.get();
  TutorialManager* manager = TutorialManager::Get();
  UITutorialIngamePage* page = LessonPage();

  if (ball != nullptr && keeper != nullptr) {
    if (!slowDownTimeStarted && ball->physicsEnabled && ball->shotTime() > 0) {
      // Marks the kick as seen, so this branch runs once in a shot, and the flags of the save
      // start afresh with it.
      slowDownTimeStarted = true;
      earlySave = false;
      slowedDown = false;
      handShown = false;
      timeMultAtSave = -1;
      if (manager != nullptr) manager->Step();
    } else if (ball->physicsEnabled && !keeper->validSwipe && slowDownTimeStarted && ball->shotTime() > kSlowDownAfter &&
               TimeMultiplier() > 0 && !slowedDown) {
      slowedDown = true;
      // Runs the clock from 1 down to 0, so without a swipe the ball ends up hanging in the air.
      // slowedDown keeps this from being started again on the following frames.
      if (TimeSource* master = MasterSource()) master->PlaySloMo(1, 0, kSlowMotionSeconds, QRT::Math::QRTEasing::EaseNone);
    }
  }

  bool ready = readyToPlunge;
  // The slow motion is recognised by its effect: on the first frame with a speed below 1 the swipe
  // is allowed and explained.
  if (!readyToPlunge && TimeMultiplier() < 1) {
    readyToPlunge = ready = true;
    if (data->goalkeeperInputs) data->goalkeeperInputs->EnableInputs();
    if (page != nullptr) page->ShowToolTip(toolTipMid);
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->UITimeSource() != nullptr)
      toolTipShowTime = ui->UITimeSource()->TotalTime();
  }

  if (ready) {
    // The hand waits until the clock has fully stopped, so keeper and ball no longer move and the
    // two screen points stay right.
    if (TimeMultiplier() <= 0 && !handShown && ball != nullptr && keeper != nullptr && page != nullptr) {
      handShown = true;
      if (engine::Camera* cam = MatchCamera(*data)) {
        engine::Transform* graphics = keeper->GKGraphics ? keeper->GKGraphics->transform() : keeper->transform();
        engine::Transform* bone = TransformExtensions::FindChildRecursive(graphics, kKeeperBone);
        if (bone == nullptr) {
          engine::Debug::LogWarning(std::string("GoalkeepingTutorial: the keeper has no bone ") + kKeeperBone);
          // The swipe can still be drawn without the bone, only from the root of the graphics.
          bone = graphics;
        }
        Vector3 from = cam->WorldToScreenPoint(bone->position());
        const Vector3 to = cam->WorldToScreenPoint(ball->transform()->position());
        // A camera at the keeper's eyes has the body behind it: the swipe then starts low in the middle.
        if (from.z <= 0) from = Vector3{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.25f, 0};
        page->Animate(Vector2{from.x, from.y}, Vector2{to.x, to.y}, false);
      }
    }
    if (ball != nullptr && keeper != nullptr) {
      // Comes before the test below, which reads the keeper's verdict on this ball.
      keeper->CheckPlunge(*ball);
      if (keeper->willBlock || keeper->validSwipe) {
        float uiNow = 0;
        if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->UITimeSource() != nullptr)
          uiNow = ui->UITimeSource()->TotalTime();
        if (page != nullptr) {
          // An early save does not take the text away at once: it stays for at least
          // kMidTextSeconds, while the hand goes right away.
          if (uiNow - toolTipShowTime > kMidTextSeconds) page->HideToolTip();
          page->EndAnim();
        }
        // Has to be unscaled: with the game clock at 0 a scaled step would also be 0, and the
        // speed would never come back.
        timeSinceSpeedUpTimeStart += engine::Time::unscaledDeltaTime();
        if (timeMultAtSave < 0) {
          // Captured once for each save. From a stopped clock the speed 0 is raised to
          // kEarlySaveMultiplier and the save counts as late; a speed still above that value makes
          // it an early one.
          timeMultAtSave = std::max(kEarlySaveMultiplier, TimeMultiplier());
          earlySave = timeMultAtSave > kEarlySaveMultiplier;
          // The recovery takes over from the slow motion.
          if (TimeSource* master = MasterSource()) master->StopSloMo();
        }
        // The kind of save, early or late, picks how long the return to full speed takes.
        const float recovery = earlySave ? kEarlyRecoverySeconds : kRecoverySeconds;
        const float f = engine::Mathf::Clamp01(timeSinceSpeedUpTimeStart / recovery);
        // Goes in a straight line from the captured speed to 1. Captured at 0.4 and halfway
        // through, it gives 0.4 + 0.6 * 0.5 = 0.7; the clamp holds it at 1 afterwards.
        SetTimeMultiplier(timeMultAtSave + (1.0f - timeMultAtSave) * f);
      }
      // The ball is down: saved, and the closing text follows.
      if (ball->transform()->position().y < kBallDownHeight) {
        readyToPlunge = false;
        if (manager != nullptr) manager->Step();
      }
    }
  }

  if (showToolTip && TimeManager::time() > showToolTipTime) {
    // Cleared first, so the hand is asked for once and not on every later frame.
    showToolTip = false;
    if (page != nullptr) page->ShowHand();
  }
}

// Shared by both ways out. The ball's shot is undone before the match objects are switched off.
void GoalkeepingTutorial::LeaveMatch() {
  ResetKeeperInputs();
  if (!MatchAlive()) return;
  if (data->otherBallPhysics) data->otherBallPhysics->UndoShot();
  DisableUnNeededObjects();
}

// The finished lesson reports itself, clears up, moves the tutorial on to its next state and then
// starts the bot match.
void GoalkeepingTutorial::OnExit() {
  // Set first, so that Update leaves the match alone during the steps below.
  leaving_ = true;
  if (setUp_.valid()) StopRoutine(setUp_);
  setUp_ = {};
  if (FakeServer* fake = FakeServer::Instance()) fake->firstMatchAfterTutorial = true;
  if (TutorialManager::onTutorialStateDone) TutorialManager::onTutorialStateDone(*this);
  if (onGoalkeepingEnd)
    onGoalkeepingEnd(static_cast<int32_t>(std::trunc(engine::Time::realtimeSinceStartup() - timeAtStart)));
  if (UITutorialIngamePage* page = LessonPage()) {
    page->HideHand();
    page->HideToolTip();
  }
  LeaveMatch();
  TutorialManager::GoToState("MatchWithBotFreeKicks");
  DisableMatchCamera();
  GameManager* game = GameManager::Instance();
  if (game != nullptr) game->SetupForOffgame(true, false);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ReEnableElementsForFPS();

  // Written after SetupForOffgame, so the tier holds for the bot match whatever that call did to
  // it.
  if (game != nullptr) game->CurrentTierId = kTierKey;
  StartTierBotMatch(kTierKey, "GoalkeepingTutorial");
  StopSlowMotion();
  RemoveSwipeHandler();
  StopSounds();
}

// Cleans up much as OnExit does, but reports no completion, changes no tutorial state and starts
// no match, so the lesson does not count as done.
void GoalkeepingTutorial::OnInterrupt() {
  leaving_ = true;
  if (setUp_.valid()) StopRoutine(setUp_);
  setUp_ = {};
  // Left before its stage faded in: the screen the set-up turned black must clear.
  if (!matchReady_) UIFader::FadeToTransparent(0.4f, 0);
  if (UITutorialIngamePage* page = LessonPage()) {
    page->HideHand();
    page->HideToolTip();
  }
  LeaveMatch();
  DisableMatchCamera();
  if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(true, false);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ReEnableElementsForFPS();
  // The clock belongs to the whole game, so a lesson left in mid-flight must give back normal
  // speed.
  StopSlowMotion();
  RemoveSwipeHandler();
  StopSounds();
}

void GoalkeepingTutorial::OnDestroy() {
  // The subscribed handler holds a pointer to this object, so it has to go before the object does.
  RemoveSwipeHandler();
  InGameTutorial::OnDestroy();
}

ENGINE_REGISTER_TYPE(GoalkeepingTutorial, InGameTutorial);
