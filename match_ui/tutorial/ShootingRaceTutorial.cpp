/*
 * Runs a lesson in which the player swipes to shoot a ball at one fixed target. OnEnter resets the
 * run and OnStep(0) starts SetUpMatch, which prepares the match objects and gets the stage loaded;
 * OnStageLoaded then starts Preload, whose end opens the inputs. From there touch events launch
 * the shot and Update judges its end, moving on after a hit and resetting after a miss. These
 * methods share the controller's record through Match(), and entry_ keeps work begun in an earlier
 * entry out of a later one. OnExit and OnInterrupt undo the set-up.
 */
#include "match_ui/tutorial/ShootingRaceTutorial.h"

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallPhysics.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/control/MatchServices.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/TutorialChainStates.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "minigames/BrokenTarget.h"
#include "minigames/TargetBase.h"
#include "minigames/TargetsManager.h"
#include "match/wall/WallManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "protocol/match.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

using Rerora::Player::TouchState;
using AppMajor = StateManagement::State;

// The comma expression registers the reset during static initialisation and then yields true, so
// the constant exists just to run that registration. On an engine reset the loading progress
// starts over and the callbacks in hooks() are dropped.
const bool kStaticsReset = (engine::OnEngineReset([] {
                              ShootingRaceTutorial::loading = true;
                              ShootingRaceTutorial::loadingPerc = 0.0f;
                              ShootingRaceTutorial::hooks() = {};
                            }),
                            true);

// Keeps the major state and changes its detail text alone. A good swipe reports "Swiping" and then
// "Shooting"; a hit follows with "CanTap", a miss with "ShotFailed" and, after the reset,
// "CanShoot".
void ReportDetail(const char* detail) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(AppMajor::ShootingRaceTutorial, std::string(detail));
  }
}

// The one target of the lesson, as the targets manager reads a server's list.
protocol::target LessonTarget() {
  protocol::target target;
  target.set_id(0);
  target.set_grid_idx(6);
  target.set_category(protocol::target::Placeable);
  target.set_type(protocol::target::Bullseye);
  target.set_spawn_time(0);
  // The single-precision 0.72 widened, as the target's goal coordinates hold it.
  const double x = static_cast<double>(-0.2f);
  const double y = static_cast<double>(0.72f);
  target.mutable_pos()->set_x(x);
  target.mutable_pos()->set_y(y);
  // Start and end are the same point, so the target has no path to travel.
  target.mutable_end_pos()->set_x(x);
  target.mutable_end_pos()->set_y(y);
  return target;
}

engine::Camera* MatchCamera() {
  Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance();
  return cameras != nullptr ? cameras->cam.get() : nullptr;
}

void SetMatchCameraEnabled(bool enabled) {
  if (engine::Camera* camera = MatchCamera()) camera->SetEnabled(enabled);
}

void LobbySetup() {
  if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(true, false);
}

}  // namespace

// Built on first use, so it is ready even when another static initialiser asks for it early.
ShootingRaceTutorial::Hooks& ShootingRaceTutorial::hooks() {
  static Hooks h;
  return h;
}

void ShootingRaceTutorial::Fields(engine::FieldVisitor& v) {
  InGameTutorial::Fields(v);
  v.Field("TrailCamera", TrailCamera);
  v.Field("brokenTargetTemplate", brokenTargetTemplate);
}

// Read the record through this method rather than through data. Clearing initialized together with
// data lets the next EnsureInitialized() bind to a new controller. The result can be null, so it
// has to be tested again after every wait.
Rerora::GameplayManagerStateData* ShootingRaceTutorial::Match() {
  // The record belongs to the match controller; once that is gone it is no more.
  if (initialized && !gameplayManager) {
    data = nullptr;
    initialized = false;
  }
  return data;
}

// Fades, stage loads and touch events can report back after the chain has moved on, so their
// handlers ask this before acting. Without a manager no lesson counts as current.
bool ShootingRaceTutorial::IsCurrent() const {
  const TutorialManager* manager = TutorialManager::Get();
  return manager != nullptr && manager->CurrentTutorialState() == this;
}

// For group "B", "tutorial_sr_end_01" becomes "tutorial_sr_end_01_alternative"; for a group
// outside A, B and C it stays as it is. The same groups also take another way out in OnExit.
std::string ShootingRaceTutorial::ClosingTextKey(const std::string& base) {
  return InRemovalGroup() ? base + "_alternative" : base;
}

bool ShootingRaceTutorial::InRemovalGroup() {
  const std::string group = SrRemovalGroup();
  return group == "A" || group == "B" || group == "C";
}

// ---------------------------------------------------------------- entering

void ShootingRaceTutorial::OnEnter() {
  EnsureInitialized();
  if (WeatherManager* weather = WeatherManager::Instance()) {
    weather->SetWeatherType(WeatherManager::WeatherType::Sunny);
    weather->SetupAutoConfigurableCharacters(false);
  }
  loading = true;
  loadingPerc = 0.0f;
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  // The inputs stay shut until FinishPreloading, so a swipe cannot launch a shot while the striker
  // and ball are still being set up.
  if (Match() != nullptr) {
    if (Match()->goalkeeperInputs) Match()->goalkeeperInputs->DisableInputs();
    if (Match()->playerInputs) Match()->playerInputs->DisableInputs();
  }
  if (hooks().began) hooks().began();

  toolTipStart = {LocalizationManager::Localized("tutorial_sr_start_01"),
                  LocalizationManager::Localized("tutorial_sr_start_02")};
  toolTipEnd = {LocalizationManager::Localized(ClosingTextKey("tutorial_sr_end_01"))};
  ShotDone = swipeStarted = targetDestroyed = false;
  // Together with loadedTime at 0 this keeps Update from stepping on before OnStep(0) and
  // FinishPreloading have both run.
  currentStep = -1;
  loadedTime = 0.0f;
  showTapHandTime = -1.0f;
  // Two opening texts and one closing text give 3 steps: 0 sets up the match, 1 shows the swipe, 2
  // closes.
  steps = static_cast<int32_t>(toolTipEnd.size() + toolTipStart.size());
  timeAtStart = engine::Time::realtimeSinceStartup();
  // Each entry gets its own number. If the lesson is left in entry 1 and entered again as entry 2,
  // a set-up routine or stage callback from the first finds 1 != 2 and stops.
  ++entry_;

  if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(false, false);
  if (TrailCamera) TrailCamera->SetActive(true);
}

void ShootingRaceTutorial::OnStep(int32_t step) {
  EnsureInitialized();
  currentStep = step;
  const int32_t n = static_cast<int32_t>(toolTipStart.size());
  UITutorialIngamePage* page = LessonPage();
  if (step == 0) {
    // The striker, ball and targets live in the match scene, which may still be on its way.
    UIMatchMakingPage::LoadStage();
    UIManager::GoToPage("TutorialInGamePage");
    // Looked up again because the lookup above was made before the page switch and may have found
    // nothing.
    page = LessonPage();
    if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(false, false);
    UIRoot::ShowPrivacyPolicyPanel();
    if (UI3DManager* menus = UI3DManager::Get()) menus->HideScene(true);
    if (page != nullptr && n > 0) page->ShowToolTip(toolTipStart[0]);
    ShowContinueButton(false);
    StartRoutine(SetUpMatch(entry_));
  } else if (step < n - 1) {
    if (page != nullptr) page->ShowToolTip(toolTipStart[static_cast<size_t>(step)]);
  } else if (step == n - 1) {
    if (targetDestroyed) {
      // A hit at step 0 goes straight to the closing text.
      if (TutorialManager* manager = TutorialManager::Get()) manager->Step();
      return;
    }
    if (page != nullptr) page->ShowToolTip(toolTipStart[static_cast<size_t>(step)]);
    ShowContinueButton(false);
    DemonstrateSwipe();
  } else {
    // By the closing text the shot has been taken, so swipes are shut out and the continue button
    // is the way forward.
    if (Match() != nullptr && Match()->playerInputs) Match()->playerInputs->DisableInputs();
    ShowContinueButton(true);
    // Closing texts count from n: with n = 2, step 2 shows toolTipEnd[0].
    const size_t index = static_cast<size_t>(step - n);
    if (page != nullptr && index < toolTipEnd.size()) page->ShowToolTip(toolTipEnd[index]);
  }
  HideMatchMakingPage();
  DestroyBrokenTarget();
}

engine::Routine ShootingRaceTutorial::SetUpMatch(int32_t entry) {
  // Bounded by the start-up's wait for the preloading.
  while (!EnsureInitialized()) co_await engine::NextFrame{};
  // The wait above can last many frames, in which the lesson may have been left or entered anew,
  // so both are checked before the match is touched.
  if (entry != entry_ || !IsCurrent()) co_return;
  StageGraphicManager* stages = StageGraphicManager::Instance();
  const bool configured = stages != nullptr && stages->GetStageConfig(kStage) != nullptr;
  if (configured) {
    engine::Ref<ShootingRaceTutorial> self(this);
    stages->LoadStage(kStage, true, false, [self, entry] {
      ShootingRaceTutorial* lesson = self.get();
      // A load that ends after the lesson was left sets nothing up.
      if (lesson == nullptr || lesson->entry_ != entry || !lesson->IsCurrent()) return;
      lesson->OnStageLoaded();
    });
  }
  // Hiding has to come first: SetupPlayer and SetupBall then switch the player's own striker and
  // ball back on, while both keepers and the opponent's striker and ball stay hidden. In the
  // reverse order the lesson would lose its own striker and ball.
  DisableUnNeededObjects();
  SetupPlayer();
  SetupBall();
  SetupTargets_Wall();
  SetupOther();
  if (gameplayManager) gameplayManager->ChangeGoalMatsShooting();
  // Without stages from the configuration the match scene's own stadium is the stage.
  if (!configured) OnStageLoaded();
}

// Both ways of getting a stage end here, and Preload starts from nowhere else, so the inputs
// cannot open before the stage is ready. A TrailCamera that is already set is kept and not
// searched for.
void ShootingRaceTutorial::OnStageLoaded() {
  // The trail camera belongs to the stage, which loads after the lesson's scene.
  if (!TrailCamera) {
    const StageGraphicManager* stages = StageGraphicManager::Instance();
    engine::GameObject* stage = stages != nullptr ? stages->LoadedStage() : nullptr;
    engine::Transform* found = stage != nullptr ? stage->transform()->Find("TrailCamera") : nullptr;
    if (found != nullptr) TrailCamera = found->gameObject();
  }
  if (TrailCamera) TrailCamera->SetActive(true);
  if (StadiumPersonalization* personalization = StadiumPersonalization::Get()) {
    personalization->UpdateStadiumPerosnalization(kStadiumPersonalization);
  }
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupIngameAmbientLight();
  StartRoutine(Preload());
}

// ---------------------------------------------------------------- set-up

void ShootingRaceTutorial::SetupPlayer() {
  // Runs at set-up and again from ResetShot after a miss, so it has to bring the striker back to
  // the same starting state each time. The repeated AddSwipeHandler call is harmless because that
  // method keeps a flag.
  if (Match() == nullptr || !Match()->playerShots) return;
  Rerora::Player::PlayerShots& shots = *Match()->playerShots;
  if (shots.striker) shots.striker->SetActive(true);
  shots.OnStartGame(*Match());
  shots.MoveToNextPosition(*Match(), true);
  shots.PrepareNewShot(*Match());
  shots.PlaceStriker(true, *Match(), true);
  if (shots.striker) shots.striker->transform()->SetLocalScale(engine::Vector3(kStrikerScale, kStrikerScale, kStrikerScale));
  if (Match()->playerInputs) {
    Match()->playerInputs->SetEnabled(true);
    AddSwipeHandler();
  }
}

// The goal plane, goal area and start position are taken from playerShots, which is why SetUpMatch
// and ResetShot both call SetupPlayer first. kBallHeight raises the ball above the start position.
void ShootingRaceTutorial::SetupBall() {
  if (Match() == nullptr || !Match()->ballPhysics || !Match()->playerShots) return;
  Rerora::Ball::BallPhysics& ball = *Match()->ballPhysics;
  ball.gameObject()->SetActive(true);
  ball.OnStartGame(*Match());
  ball.goalPlane = Match()->playerShots->goalPlane;
  ball.goalArea = Match()->playerShots->goalArea;
  ball.SetPosition(Match()->playerShots->startPosition + engine::Vector3(0.0f, kBallHeight, 0.0f));
}

void ShootingRaceTutorial::SetupTargets_Wall() {
  if (Match() == nullptr) return;
  // The manager's existing targets are cleared before the lesson's single one is handed over, and
  // spawning is switched off so that no others join it. ResetShot does not repeat this, so a new
  // try aims at the same target.
  if (Rerora::Targets::TargetsManager* targets = Match()->targetsManager.get()) {
    targets->OnStartGame(*Match());
    targets->cleanAllTarget();
    targets->UpdateClientState({LessonTarget()}, true);
    targets->DisableSpawnLogic();
  }
  if (Match()->wallManager) Match()->wallManager->HideWall();
}

void ShootingRaceTutorial::SetupOther() {
  if (Match() != nullptr) {
    if (Match()->lightManager) Match()->lightManager->SetState(Rerora::Lighting::LightStates::Striker);
    if (Match()->cameraManager) Match()->cameraManager->SetState(Rerora::Cameras::CamStates::PrepareStriker);
  }
  SetMatchCameraEnabled(true);
  // The same tier that OnExit passes to StartTierBotMatch.
  if (GameManager* game = GameManager::Instance()) game->CurrentTierId = 1;
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  services.StartMatchSounds();
  services.PlayIngameMusic();
}

// ---------------------------------------------------------------- preloading

engine::Routine ShootingRaceTutorial::Preload() {
  // The first run plays the striker's animations and creates the broken target once while the
  // matchmaking page is shown, so that the cost of first use falls here and not in the player's
  // shot. Later runs clear away leftovers and finish at once.
  if (!firstTime) {
    HideMatchMakingPage();
    DestroyBrokenTarget();
    FinishPreloading();
    co_return;
  }
  // Cleared before the first wait, so a second Preload started in the meantime takes the short
  // path above.
  firstTime = false;
  loadingPerc = 0.1f;
  {
    engine::WaitForSeconds wait{0.05f};
    co_await wait;
  }
  loading = true;
  loadingPerc = 0.2f;
  if (TutorialManager* manager = TutorialManager::Get()) manager->StartUIAnimation("PointMain", 1.0f, 0.95f);
  if (UIRoot* root = UIRoot::Instance(); root != nullptr && root->MatchMakingPage) root->MatchMakingPage->SetActive(true);
  {
    engine::WaitForSeconds wait{0.05f};
    co_await wait;
  }
  loadingPerc = 0.4f;
  // The striker may go while the routine waits.
  engine::Ref<AnimatorHandler> handler(Match() != nullptr && Match()->playerShots ? Match()->playerShots->Handler() : nullptr);
  // Each animation gets an update and a full frame before the next one replaces it. The reference
  // is tested again before each use because the striker can disappear during any of these waits.
  if (handler) {
    handler->PlayAnimation("Shot_Weak");
    handler->RequestUpdate(0.1f);
    co_await engine::EndOfFrame{};
  }
  if (handler) {
    handler->PlayAnimation("Shot");
    handler->RequestUpdate(0.1f);
    co_await engine::EndOfFrame{};
  }
  loadingPerc = 0.6f;
  // An empty template name skips this part, and a template that cannot be created is logged
  // without stopping the routine. Either way FinishPreloading is reached and the lesson can be
  // played.
  if (!brokenTargetTemplate.empty()) {
    engine::GameObject* parent =
        Match() != nullptr && Match()->playerShots && Match()->playerShots->striker ? Match()->playerShots->striker.get() : nullptr;
    const std::shared_ptr<engine::Template> original = engine::Resources::LoadTemplate(brokenTargetTemplate);
    engine::GameObject* instance = original ? engine::Instantiate(original, parent) : nullptr;
    if (instance == nullptr) {
      engine::Debug::LogError("[ShootingRaceTutorial] broken target template \"" + brokenTargetTemplate +
                              "\" could not be created");
    } else {
      brokenTarget = instance;
      instance->transform()->SetLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
      if (auto* broken = instance->GetComponent<Rerora::Targets::BrokenTarget>()) broken->PreloadParticles();
      engine::WaitForSeconds wait{0.15f};
      co_await wait;
      // OnStep calls this too, so the instance may already be gone after the wait; the second call
      // then does nothing.
      DestroyBrokenTarget();
    }
  }
  loadingPerc = 0.8f;
  if (handler) {
    handler->PlayAnimation("Idle");
    handler->RequestUpdate(0.1f);
    co_await engine::EndOfFrame{};
  }
  loadingPerc = 0.99f;
  if (TutorialManager* manager = TutorialManager::Get()) manager->EndAllUIAnimations();
  HideMatchMakingPage();
  {
    engine::WaitForSeconds wait{0.25f};
    co_await wait;
  }
  FinishPreloading();
}

// The one place where a freshly set-up lesson becomes playable: the loading flag drops, the screen
// fades in and the inputs open.
void ShootingRaceTutorial::FinishPreloading() {
  loadingPerc = 1.0f;
  UIFader::FadeToBlack(0.0f, 0.0f);
  loading = false;
  UIFader::FadeToTransparent(0.25f, 0.25f);
  // Also the signal to Update that loading is over, as 0 means not loaded. Finishing at 10 s gives
  // 10.25, so the wait for the swipe demonstration is counted from 10.25 and not from the start of
  // the fade.
  loadedTime = engine::Time::time() + 0.25f;
  if (Match() != nullptr && Match()->playerInputs) Match()->playerInputs->EnableInputs();
  ShowContinueButton(false);
  ReportDetail("CanShoot");
  // With a single opening text no later step would show the swipe, because step 0 takes its own
  // branch in OnStep. With the two texts set in OnEnter this is skipped and step 1 shows it.
  if (toolTipStart.size() < 2) DemonstrateSwipe();
}

// ---------------------------------------------------------------- the shot

void ShootingRaceTutorial::OnSwipeState(TouchState state, bool isGood) {
  // A good Exec marks the swipe as begun, which ends a running demonstration and holds back the
  // step that would start one. A good End takes the shot. Swipes that are not good change nothing,
  // so the player can simply try again.
  if (!IsCurrent() || Match() == nullptr) return;
  if (state == TouchState::End && isGood) {
    Rerora::Player::PlayerShots* shots = Match()->playerShots.get();
    Rerora::Ball::BallPhysics* ball = Match()->ballPhysics.get();
    // Shut before the shot is built, so a second swipe cannot launch another while the ball is in
    // flight. ResetShot opens the inputs again after a miss; after a hit they stay shut.
    if (Match()->playerInputs) Match()->playerInputs->DisableInputs();
    if (shots == nullptr || ball == nullptr) {
      engine::Debug::LogError("[ShootingRaceTutorial] a shot needs the player's striker and ball");
      return;
    }
    // The order matters: lastShot is computed first, since the animation takes its strength and
    // the ball its whole flight from it.
    shots->ComputeShotData(*Match(), nullptr);
    shots->PrepareAnim(*Match(), -1, shots->lastShot.strength);
    const float delay = shots->PlayShotTutorial();
    // The ball gets the animation's delay negated, so a delay of 0.4 s is passed as -0.4.
    // PlayShotTutorial therefore has to run first.
    ball->Shot(shots->lastShot, 1.0f, -delay, true, false, false);
    if (Match()->cameraManager) Match()->cameraManager->SetState(Rerora::Cameras::CamStates::StrikerBallFollow);
    ReportDetail("Shooting");
  } else if (state == TouchState::Exec && isGood) {
    swipeStarted = true;
    ReportDetail("Swiping");
    if (UITutorialIngamePage* page = LessonPage(); page != nullptr && page->animating) page->EndAnim();
  }
}

void ShootingRaceTutorial::Update() {
  if (!IsCurrent()) return;
  const float now = engine::Time::time();
  TutorialManager* manager = TutorialManager::Get();
  // If the player has not swiped within kDemonstrationDelay of the load, the lesson steps on to
  // the demonstration. OnStep then raises currentStep, so this fires once per entry.
  if (currentStep == 0 && loadedTime != 0.0f && now - loadedTime > kDemonstrationDelay && !swipeStarted &&
      !targetDestroyed && manager != nullptr) {
    manager->Step();
  }
  Rerora::Ball::BallPhysics* ball = Match() != nullptr ? Match()->ballPhysics.get() : nullptr;
  if (!ShotDone && ball != nullptr) {
    // Which pause applies after the flight depends on whether the target was hit.
    const float settle = ball->hasHitTarget ? kHitSettle : kMissSettle;
    // A shot is judged once its time has passed its duration plus the pause and its recorded end
    // lies in the past. With a start at 10 and a shot time of 2, the end has to be below 12. An
    // end time of 0 means none has been recorded yet.
    if (ball->shotTime() > ball->shotDuration() + settle && ball->endShotTime != 0.0f &&
        ball->endShotTime < ball->startShotTime + ball->shotTime()) {
      swipeStarted = false;
      if (ball->hasHitTarget) {
        // Both flags are set before Step(), because OnStep reads targetDestroyed to skip the
        // demonstration after a hit at step 0. ShotDone also stops this block from judging the
        // same shot again in the next frame.
        ShotDone = targetDestroyed = true;
        if (manager != nullptr) manager->Step();
        ReportDetail("CanTap");
        showTapHandTime = engine::Time::time() + kTapHandDelay;
      } else {
        // ShotDone stays false on a miss, so the next try is judged as well. The fade's callback
        // checks the lesson again because it may have been left while the screen was fading.
        engine::Ref<ShootingRaceTutorial> self(this);
        UIFader::FadeInAndOut(0.0f, 0.2f, 0.2f, [self](bool) {
          if (ShootingRaceTutorial* lesson = self.get(); lesson != nullptr && lesson->IsCurrent()) lesson->ResetShot();
        }, false);
        ReportDetail("ShotFailed");
        ball->UndoShot();
        if (hooks().wrongShot) hooks().wrongShot();
      }
    }
  }
  // A negative time means no hand is pending. It is set back to -1 before the hand is shown, so
  // one hit brings up the hand once.
  if (showTapHandTime >= 0.0f && engine::Time::time() > showTapHandTime) {
    showTapHandTime = -1.0f;
    if (UITutorialIngamePage* page = LessonPage()) page->ShowHand();
  }
}

void ShootingRaceTutorial::ResetShot() {
  ReportDetail("CanShoot");
  if (Match() == nullptr) return;
  // The old shot is undone before the striker and ball are set up again, so that the new try
  // starts from a ball at rest. The swipe is then shown again as a reminder.
  if (Match()->ballPhysics) Match()->ballPhysics->UndoShot();
  if (Match()->playerInputs) Match()->playerInputs->EnableInputs();
  SetupPlayer();
  SetupBall();
  SetupOther();
  if (LessonPage() != nullptr) DemonstrateSwipe();
}

void ShootingRaceTutorial::DemonstrateSwipe() {
  UITutorialIngamePage* page = LessonPage();
  engine::Camera* camera = MatchCamera();
  // Without a page, camera, ball or active target there is nothing to draw between, so the
  // demonstration is left out and the lesson goes on without it.
  if (page == nullptr || camera == nullptr || Match() == nullptr || !Match()->ballPhysics || !Match()->targetsManager) return;
  const std::vector<Rerora::Targets::TargetBase*> targets = Match()->targetsManager->GetActiveTargets();
  if (targets.empty()) return;
  // The ball and the first active target are projected through the match camera and their depth is
  // dropped, so the hand follows the line the player sees on screen.
  const engine::Vector3 from = camera->WorldToScreenPoint(Match()->ballPhysics->transform()->position());
  const engine::Vector3 to = camera->WorldToScreenPoint(targets.front()->transform()->position());
  page->Animate(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y), true);
}

// ---------------------------------------------------------------- leaving

void ShootingRaceTutorial::OnExit() {
  // A missing connection object counts as being offline. In that case the lesson is torn down as
  // an interruption and returns early, so neither the end callbacks nor the next match or lesson
  // are started.
  ServerConnection* connection = ServerConnection::Instance();
  const bool connected = connection != nullptr && connection->IsConnected();
  if (!connected || engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnConnectionLost(true, true);
    targetDestroyed = ShotDone = false;
    OnInterrupt();
    // Interrupted, not finished: the chain stays where the server holds it.
    done = false;
    return;
  }
  if (FakeServer* fake = FakeServer::Instance()) fake->firstMatchAfterTutorial = true;
  // Still the current state here: the event names this lesson.
  if (TutorialManager::onTutorialStateDone) TutorialManager::onTutorialStateDone(*this);
  if (hooks().ended) {
    hooks().ended(static_cast<int32_t>(engine::Time::realtimeSinceStartup() - timeAtStart));
  }
  // Comes after the callbacks above and before the next match or lesson starts, so what follows
  // does not find this lesson's ball, inputs or swipe handler still active.
  CommonTeardown();
  if (Match() != nullptr && Match()->targetsManager) Match()->targetsManager->OnQuitGame();

  // Groups A, B and C go directly to the goalkeeping lesson; for the others a tier 1 bot match is
  // started and the chain moves on to its next state.
  if (InRemovalGroup()) {
    TutorialManager::GoToState("GoalkeepingTutorial");
    return;
  }
  StartTierBotMatch(1, "ShootingRaceTutorial");
  if (TutorialManager* manager = TutorialManager::Get()) manager->GoToNextState();
}

// Also used by OnExit when the connection is gone. Besides undoing the match set-up it clears the
// hand and the text from the lesson page, which CommonTeardown leaves alone.
void ShootingRaceTutorial::OnInterrupt() {
  ShotDone = false;
  SetMatchCameraEnabled(false);
  LobbySetup();
  if (UITutorialIngamePage* page = LessonPage()) {
    page->HideHand();
    page->HideToolTip();
  }
  if (Match() != nullptr && Match()->ballPhysics) Match()->ballPhysics->UndoShot();
  if (Match() != nullptr && Match()->playerInputs) Match()->playerInputs->DisableInputs();
  DisableUnNeededObjects();
  RemoveSwipeHandler();
  Rerora::GameplayManager::Services().StopMatchSounds();
}

void ShootingRaceTutorial::CommonTeardown() {
  if (Match() != nullptr && Match()->ballPhysics) Match()->ballPhysics->UndoShot();
  if (Match() != nullptr && Match()->playerInputs) Match()->playerInputs->DisableInputs();
  // The Match() calls above have already dropped a record whose controller is gone, so this does
  // not read a stale one.
  DisableUnNeededObjects();
  SetMatchCameraEnabled(false);
  LobbySetup();
  Rerora::GameplayManager::Services().StopMatchSounds();
  RemoveSwipeHandler();
}

void ShootingRaceTutorial::OnDestroy() { RemoveSwipeHandler(); }

// ---------------------------------------------------------------- helpers

void ShootingRaceTutorial::AddSwipeHandler() {
  // ResetShot comes through here after every miss. Without the flag each retry would add another
  // handler, and one swipe would then shoot several times.
  if (swipeSubscribed_ || Match() == nullptr || !Match()->playerInputs) return;
  // The handler holds a reference it can test, so a touch event that arrives after the lesson is
  // destroyed is ignored.
  engine::Ref<ShootingRaceTutorial> self(this);
  swipeToken_ = Match()->playerInputs->SubscribeTouchEvent([self](TouchState state, bool isGood) {
    if (ShootingRaceTutorial* lesson = self.get()) lesson->OnSwipeState(state, isGood);
  });
  swipeSubscribed_ = true;
}

void ShootingRaceTutorial::RemoveSwipeHandler() {
  if (!swipeSubscribed_) return;
  // Cleared before the match is checked: when the match is gone, its inputs and their subscription
  // are gone too, and the next entry has to be able to subscribe again.
  swipeSubscribed_ = false;
  if (Match() != nullptr && Match()->playerInputs) Match()->playerInputs->UnsubscribeTouchEvent(swipeToken_);
}

void ShootingRaceTutorial::HideMatchMakingPage() {
  UIRoot* root = UIRoot::Instance();
  if (root != nullptr && root->MatchMakingPage && root->MatchMakingPage->activeSelf()) {
    root->MatchMakingPage->SetActive(false);
  }
}

// Can be called repeatedly; once the instance is gone the reference gives null and nothing more is
// destroyed.
void ShootingRaceTutorial::DestroyBrokenTarget() {
  if (engine::GameObject* instance = brokenTarget.get()) engine::Object::DestroyImmediate(instance);
  brokenTarget = nullptr;
}

void ShootingRaceTutorial::ShowContinueButton(bool shown) {
  UITutorialIngamePage* page = LessonPage();
  if (page != nullptr && page->button) page->button->gameObject()->SetActive(shown);
}

ENGINE_REGISTER_TYPE(ShootingRaceTutorial, InGameTutorial);
