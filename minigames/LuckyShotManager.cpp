/*
 * Runs a visit to the lucky-shot mode, from the server's status to the return to the lobby. Setup
 * turns the status ids into configuration records, starts the match, builds wall and target, and
 * leads to the entry panel, by way of CameraInitialAnimation while circles are left.
 * OnEnterChallenge opens the inputs; during a kick the ball callbacks share lastHitIndex and two
 * simulated courses. OnShotEnded reports the kick, and CameraFinalAnimation shows the outcome,
 * waits for the answer after a hit and returns to the panel. ChallengeOnGoing marks a running
 * visit, and QuitLuckyShot clears it early so that late callbacks start nothing.
 */
#include "minigames/LuckyShotManager.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "config/records/LuckyShotPrize.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/GhostLineRenderer.h"
#include "match/striker/PlayerInputs.h"
#include "match/wall/WallManager.h"
#include "minigames/LuckyShotTarget.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/UILuckyShotIngame.h"
#include "minigames/challenges/BallBoxTakedownEntity.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/lucky_shot_event.h"
#include "net/RequestLedger.h"
#include "net/ServerConnection.h"
#include "persistence/GrantAnswers.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/CameraManager.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "protocol/botmatch.pb.h"
#include "protocol/req.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(LuckyShotManager, engine::Component);

namespace {

using engine::Vector3;
// The set-up runs within one call: its guard ends with it, however it returns.
constexpr double kSetupDeadline = 5.0;

// The countdown's start and its later readings both use this clock, so only differences between
// two readings carry meaning.
float Now() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

ServerConnection* Connection() { return ServerConnection::Instance(); }

// The wind strength below which the two courses count as one.
constexpr float kNoWind = 1e-4f;

constexpr const char* kDefaultStage = "Stage_02";

// The match's own camera manager comes before the global one, so the helpers below act on the
// camera the kick is seen through. Null is possible, and they check for it.
Rerora::Cameras::CameraManager* Cameras() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match != nullptr && match->GetStateData().cameraManager) return match->GetStateData().cameraManager.get();
  return Rerora::Cameras::CameraManager::Instance();
}

// The match camera's transform; the main camera's without a match.
engine::Transform* CameraTransform() {
  if (Rerora::Cameras::CameraManager* cameras = Cameras(); cameras != nullptr && cameras->cam)
    return cameras->cam->transform();
  engine::Camera* main = engine::Camera::main();
  return main != nullptr ? main->transform() : nullptr;
}

void SetMatchCameraEnabled(bool enabled) {
  Rerora::Cameras::CameraManager* cameras = Cameras();
  if (cameras != nullptr && cameras->cam) cameras->cam->SetEnabled(enabled);
}

// The ball's challenge body: the collider and kinematic body the box take-down gives it too.
Rerora::Ball::BallBoxTakedownEntity* ChallengeBody(Rerora::Ball::BallPhysics* ball) {
  return ball != nullptr ? ball->GetComponent<Rerora::Ball::BallBoxTakedownEntity>() : nullptr;
}

// The faint path of the last swipe, as the match's touch input keeps it.
GhostLineRenderer* Ghost() {
  // Null without a match or its inputs, as in the lobby, where a status can arrive too; callers
  // test the result.
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr || !match->GetStateData().playerInputs) return nullptr;
  return match->GetStateData().playerInputs->ghostLine.get();
}

void SetCameraState(Rerora::Cameras::CamStates state) {
  Rerora::Cameras::CameraManager* cameras = Cameras();
  // The states that follow the match need the match handed over first.
  if (cameras != nullptr && (state == Rerora::Cameras::CamStates::None || cameras->initialised()))
    cameras->SetState(state);
}

}  // namespace

void LuckyShotManager::Fields(engine::FieldVisitor& v) {
  Manager<LuckyShotManager>::Fields(v);
  v.Field("targetTemplate", targetTemplate);
  v.Field("positionInFrontOfGoalForCamera", positionInFrontOfGoalForCamera);
  v.Field("rotationInFrontOfGoalForCamera", rotationInFrontOfGoalForCamera);
  v.Field("cameraTransitionDuration", cameraTransitionDuration);
  v.Field("entryCameraAnimationInitialWaitDuration", entryCameraAnimationInitialWaitDuration);
  v.Field("entryCameraAnimationFinalWaitDuration", entryCameraAnimationFinalWaitDuration);
  v.Field("outThresholdSquared", outThresholdSquared);
  v.Field("targetPlaceholder", targetPlaceholder);
  v.Field("prizeCollectTimeout", prizeCollectTimeout);
  v.Field("statusRequestTimeout", statusRequestTimeout);
}

void LuckyShotManager::Awake() { Manager<LuckyShotManager>::Awake(); }

// ---------------------------------------------------------------- status

void LuckyShotManager::SetConfigurationData(const protocol::lucky_shot* status) {
  // Only the flag falls: the old ids and times stay, but Setup refuses to enter and Update stops
  // counting until a status comes.
  if (status == nullptr) {
    hasDataFromServer = false;
    return;
  }
  TakeStatus(*status);
}

void LuckyShotManager::TakeStatus(const protocol::lucky_shot& status) {
  // Any status that arrives settles the pending request, whoever asked for it; the camera routines
  // that wait on this flag then go on.
  updateRequestRequested = false;
  hasDataFromServer = true;
  // A swipe aimed at another set-up's paper would mislead.
  if (status.setupid() != currentSetupId)
    if (GhostLineRenderer* ghost = Ghost()) ghost->ClearAndHide();
  currentSetupId = status.setupid();
  currentPrizeConfigurationId = status.prizeid();
  secsToNextFreeShot = status.secs_until_next_free_lucky_shot();
  alreadyWonItems.assign(status.already_won().begin(), status.already_won().end());
  // A status without a delta leaves the configured wind power as it is.
  windPowerDelta = status.has_delta_value() ? static_cast<float>(status.delta_value()) : 0.0f;
  // Taken together with secsToNextFreeShot, since GetRemainingTime subtracts the time passed since
  // this moment.
  timeWhenReceivedData = Now();
  // The free set is remembered so the entry panel can flip it over to the premium one.
  if (FreeShotAvailable()) lastPrizeConfigurationId = currentPrizeConfigurationId;
  freeShotAvailable = FreeShotAvailable();
  remainingTime = GetRemainingTime();
}

// Unlike SetConfigurationData, which only stores the status, this also tells the listeners and
// marks the prizes. A free shot lets the weather be chosen anew.
void LuckyShotManager::OnNewData(const protocol::lucky_shot& newData) {
  TakeStatus(newData);
  if (FreeShotAvailable()) CanChangeWeather = true;
  OnStatusUpdate.Invoke();
  RefreshPrizeSet();
}

void LuckyShotManager::RefreshPrizeSet() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  currentLuckyShotPrizeData = config != nullptr ? config->GetLuckyShotPrizeById(currentPrizeConfigurationId) : nullptr;
  if (!currentLuckyShotPrizeData) return;
  // The position in alreadyWonItems is the circle's index. Both outcomes are written, so a circle
  // the latest status lists as open loses an older mark.
  for (size_t i = 0; i < alreadyWonItems.size(); ++i)
    currentLuckyShotPrizeData->SetPrizeCollected(static_cast<int32_t>(i), alreadyWonItems[i] == 1);
}

// With 3600 seconds received at clock 100, a reading at 160 gives 3540. The result goes below zero
// once the wait is over, which Update takes as the sign to ask again.
float LuckyShotManager::GetRemainingTime() const {
  return static_cast<float>(secsToNextFreeShot) - (Now() - timeWhenReceivedData);
}

void LuckyShotManager::RequestUpdate() {
  // Raised even when there is no connection to send through; ExpireUnansweredStatusRequest lowers
  // it after the timeout, and that spaces the attempts out.
  updateRequestRequested = true;
  // Unscaled time, so a paused or slowed game does not stretch the timeout.
  updateRequestedAt_ = engine::Time::unscaledTime();
  if (ServerConnection* connection = Connection()) connection->SendMinigameUpdateRequest();
}

// A status request the server never answered must not hold every later visit:
// it is given up, and the next need asks again.
void LuckyShotManager::ExpireUnansweredStatusRequest() {
  if (!updateRequestRequested || engine::Time::unscaledTime() - updateRequestedAt_ < statusRequestTimeout) return;
  engine::Debug::LogWarning("[LuckyShot] the status request went unanswered; it is asked again when needed");
  updateRequestRequested = false;
}

void LuckyShotManager::Update() {
  ExpireUnansweredStatusRequest();
  if (!hasDataFromServer) return;
  remainingTime = GetRemainingTime();
  // A new status can replace the set-up id and the list of won circles, so this poll keeps quiet
  // while a visit is running.
  if (!FreeShotAvailable() && !updateRequestRequested && remainingTime < 0 && !ChallengeOnGoing) RequestUpdate();
}

// ---------------------------------------------------------------- the mode

void LuckyShotManager::Setup() {
  // Off while the mode is set up in this call; any way out of it gives them back.
  WaitGuard settingUp("lucky shot set-up", kSetupDeadline);
  // Without a configuration the ghost trail stays on, the same default as for a missing parameter.
  const ConfigurationManager* config = ConfigurationManager::Instance();
  useGhost = config == nullptr || config->GetGeneralParameter("enableGhostTrailLS", true);
  // SetWeather stores this id with the weather. On the same set-up the choice is restored and an
  // earlier win still counts; another set-up starts with both cleared.
  if (RYPlayerPref::PlayerPrefWrapper::GetInt(PLAYER_PREF_CONFIGURATION_ID, -1) == currentSetupId) {
    CanChangeWeather = false;
    CurrentWeather = RYPlayerPref::PlayerPrefWrapper::GetInt(PLAYER_PREF_WEATHER, 0);
  } else {
    winSomethingThisSession = false;
    CanChangeWeather = true;
    CurrentWeather = 0;
  }
  // Both records are looked up before anything is changed for the visit, so a missing one can
  // still turn the player away with the lobby untouched.
  const std::optional<LuckyShotData> record =
      hasDataFromServer && config != nullptr ? config->GetLuckyShotDataById(currentSetupId) : std::nullopt;
  // A prize set the configuration lacks would leave every prize lookup without a set to read.
  const std::shared_ptr<LuckyShotPrize> prizes =
      record && config != nullptr ? config->GetLuckyShotPrizeById(currentPrizeConfigurationId) : nullptr;
  if (!record || !prizes) {
    // A status still on its way is no fault of the client; the player simply stays in the lobby.
    if (!hasDataFromServer)
      engine::Debug::LogWarning("[LuckyShot] no status from the server yet");
    else
      engine::Debug::LogError(!record ? "[LuckyShot] no set-up " + std::to_string(currentSetupId) + " in the configuration"
                                      : "[LuckyShot] no prize set " + std::to_string(currentPrizeConfigurationId) +
                                            " in the configuration");
    // With no visit running this only drops a pending wait for the match scene and returns.
    QuitLuckyShot(false, false);
    return;
  }
  // The kick needs the match scene, which only a match has loaded so far.
  if (!Rerora::GameplayManager::LoadMatchScene()) {
    // Further calls while the scene loads share one hold and one routine; that routine runs Setup
    // again from the top once the match is there.
    if (!matchSceneWait_.Holds()) {
      matchSceneWait_.Hold("lucky shot's match scene", kSetupDeadline,
                           [] { engine::Debug::LogWarning("[LuckyShot] the match scene did not come; not entered"); });
      StartRoutine(SetupOnceTheMatchSceneIsHere());
    }
    return;
  }
  // From here on there is no early return: the visit is set up to the end.
  currentLuckyShotData = *record;
  consolationSent_ = false;
  // The stage comes up behind a black screen; its load fades it back in.
  UIFader::FadeToBlack(0, 0);
  loadedStage = config->GetWeightedRandomSceneForStadium(currentSetupId, kDefaultStage);
  if (StageGraphicManager* stages = StageGraphicManager::Instance())
    stages->LoadStage(loadedStage, true, true, nullptr);
  else
    UIFader::FadeToTransparent(0.4f, 0.1f);

  GameManager* game = GameManager::Instance();
  if (game != nullptr) {
    game->IsOffgame = false;
    game->CurrentTierId = 1;
    // The first mini-game tier found is used; without one the tier id stays 1 from above.
    for (const auto& [id, tier] : config->tiersData) {
      if (tier && tier->gameplayType == Rerora::GameplayTypes::MiniGame) {
        game->CurrentTierId = id;
        break;
      }
    }
  }
  if (ServerConnection* connection = Connection()) connection->SetCurrentState(ClientState::Playing);
  // Built here rather than taken from the configuration, because it has to carry this set-up's
  // stadium.
  Rerora::TierData tier;
  tier.id = game != nullptr ? game->CurrentTierId : 1;
  tier.gameplayType = Rerora::GameplayTypes::MiniGame;
  tier.miniGameType = Rerora::MiniGameType::LuckyShot;
  tier.stadiumId = currentLuckyShotData.stadiumId;

  // Searched by tag only when none is assigned, and only now, after the match scene is in. If none
  // is found, target coordinates are used as world coordinates.
  if (!targetPlaceholder) {
    if (engine::GameObject* placeholder = engine::GameObject::FindWithTag("LuckyShotPlaceholder"))
      targetPlaceholder = placeholder->transform();
  }
  currentLuckyShotPrizeData = prizes;
  RefreshPrizeSet();
  // An empty list keeps the radii already held instead of leaving the paper without circles.
  if (!currentLuckyShotData.radiuses.empty()) radiuses = currentLuckyShotData.radiuses;

  if (game != nullptr) game->StartGameplay(tier, 1);
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    Rerora::GameplayManagerStateData& data = match->GetStateData();
    // Set before the move below, which gets the same state data and so finds the positioning of
    // this set-up.
    data.positioningType = currentLuckyShotData.position;
    if (data.playerShots) data.playerShots->MoveToSpecificDistance(data, currentLuckyShotData.distance, false);
  }
  SetupWall();
  UIManager::GoToPage("LuckyShotIngame");
  LuckyShotIngamePageRef = UILuckyShotIngame::Instance();
  if (!LuckyShotIngamePageRef) engine::Debug::LogError("[LuckyShot] no page \"LuckyShotIngame\"");
  // Needs the radii, the won list and the placeholder from above, and fills activeRadiuses, which
  // AreTherePrizesAvailable reads at the end of this method.
  NewTarget();
  // Raised only once there is something to leave: from now on QuitLuckyShot does its full work,
  // and ShowEnterPopup no longer turns back.
  ChallengeOnGoing = true;
  if (game != nullptr) game->SetupForOffgame(false, false);
  // No kick before the entry panel is done; OnEnterChallenge opens the inputs again.
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    if (auto& inputs = match->GetStateData().playerInputs) inputs->DisableInputs();
  }
  // Kept before the opening animation moves the camera. The animation flies back to this view, and
  // QuitLuckyShot restores it when the flight is cut short.
  if (engine::Transform* cam = CameraTransform()) {
    cameraStartPosition = cam->position();
    cameraStartRotation = cam->eulerAngles();
  }
  Rerora::GameplayManager::Services().ChangeAppState(static_cast<Rerora::AppState>(59), "");
  // Let go before the routines start, as they run over many frames and bound their own server
  // waits.
  settingUp.Release();
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    if (auto& ball = match->GetStateData().ballPhysics) ball_ = ball;
  }
  // The kick is seen through the match camera, which a page left before may have switched off.
  SetMatchCameraEnabled(true);
  if (Rerora::Ball::BallBoxTakedownEntity* body = ChallengeBody(ball_.get())) body->OnChallengeStarting();
  // With each circle already won, the opening flight and the wind lesson are skipped and the panel
  // comes at once.
  if (AreTherePrizesAvailable())
    StartRoutine(CameraInitialAnimation());
  else
    ShowEnterPopup();
}

engine::Routine LuckyShotManager::SetupOnceTheMatchSceneIsHere() {
  while (matchSceneWait_.Holds() && Rerora::GameplayManager::Get() == nullptr) co_await engine::NextFrame{};
  // The hold is gone when its deadline passed or QuitLuckyShot released it; in both cases the
  // visit must not start any more.
  if (!matchSceneWait_.Holds()) co_return;
  // Released before Setup runs again: if the scene were still not ready, Setup would see the old
  // hold and start no new wait.
  matchSceneWait_.Release();
  Setup();
}

// Right is 180 degrees and Left is 0; the same value turns the arrow on the page and gives
// NewWindValues its direction.
float LuckyShotManager::WindAngle() const {
  return currentLuckyShotData.windDirection == LuckyShotData::WindDirection::Right ? 180.0f : 0.0f;
}

// Shows the goal from the front, with the wind lesson if it is due, then flies to the kicker's
// view and opens the entry panel. It runs over many frames, and QuitLuckyShot can end it at any
// wait.
engine::Routine LuckyShotManager::CameraInitialAnimation() {
  Rerora::MatchServices& svc = Rerora::GameplayManager::Services();
  // The lesson needs both a free shot and a player who has not ended it before; SetTutorialSeen
  // stores that.
  const bool showTutorial = RYPlayerPref::PlayerPrefWrapper::GetInt(PLAYER_PREF_SEEN_TUTORIAL, 0) == 0 && FreeShotAvailable();
  SetCameraState(Rerora::Cameras::CamStates::None);
  svc.ChangeMinorAppState("InitialCameraAnimation");
  engine::Transform* cam = CameraTransform();
  if (cam != nullptr)
    cam->SetPositionAndRotation(positionInFrontOfGoalForCamera, engine::Quaternion::Euler(rotationInFrontOfGoalForCamera));
  // The first free shot teaches the wind; the tap on the lesson goes on.
  if (showTutorial && Page() != nullptr) {
    // Worked out here as well, because the lesson shows the number before NewWindValues runs after
    // the tap.
    WindAcceleration = currentLuckyShotData.windPower + windPowerDelta;
    Page()->SetUIForTutorial(WindAcceleration, WindAngle());
    // Lowered by SetTutorialSeen. The loop has no timeout of its own: it waits for the player, or
    // for QuitLuckyShot to stop the routine.
    waitingForTutorialTap = true;
    while (waitingForTutorialTap) co_await engine::NextFrame{};
    // True makes the wind display leave from the lesson's place without growing first.
    NewWindValues(true);
  } else {
    NewWindValues(false);
  }
  co_await engine::WaitForSeconds{entryCameraAnimationInitialWaitDuration};
  // Back to the kicker's view, every Euler component on its own (no wrapping).
  for (float t = 0; t <= cameraTransitionDuration; t += engine::Time::deltaTime()) {
    // The share of the way done: 1.5 of 3 seconds gives 0.5, halfway between the two views. A
    // duration of 0 jumps straight to the end instead of dividing by it.
    const float c = cameraTransitionDuration > 0 ? engine::Mathf::Clamp01(t / cameraTransitionDuration) : 1.0f;
    // Fetched anew in each frame, since the camera may have changed or gone during the wait.
    cam = CameraTransform();
    if (cam != nullptr) {
      cam->SetPosition(positionInFrontOfGoalForCamera + (cameraStartPosition - positionInFrontOfGoalForCamera) * c);
      cam->SetRotation(engine::Quaternion::Euler(rotationInFrontOfGoalForCamera +
                                                 (cameraStartRotation - rotationInFrontOfGoalForCamera) * c));
    }
    co_await engine::NextFrame{};
  }
  // The loop ends at the first time past the duration, so its last step may fall short of the
  // goal; this lands exactly on it.
  if ((cam = CameraTransform()) != nullptr)
    cam->SetPositionAndRotation(cameraStartPosition, engine::Quaternion::Euler(cameraStartRotation));
  co_await engine::WaitForSeconds{entryCameraAnimationFinalWaitDuration};
  if (GhostLineRenderer* ghost = Ghost(); ghost != nullptr && useGhost) ghost->Show();
  float waited = 0;
  // Whether the shot is free depends on the status, so a pending one is awaited before the panel
  // opens, for a limited stretch of unscaled time.
  while (updateRequestRequested && waited < statusRequestTimeout) {
    waited += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  if (updateRequestRequested) {
    engine::Debug::LogWarning("[LuckyShot] the status request went unanswered; leaving");
    updateRequestRequested = false;
    // Leaving also stops this routine, so nothing of the animation may follow it.
    QuitLuckyShot(false, false);
    co_return;
  }
  ShowEnterPopup();
  SetCameraState(Rerora::Cameras::CamStates::PrepareStriker);
}

void LuckyShotManager::SetupWall() {
  Rerora::WallManager* walls = Rerora::WallManager::Get();
  if (walls == nullptr) return;
  // An empty configuration has to hide the wall actively, as one from an earlier set-up may still
  // be standing.
  if (currentLuckyShotData.wallConfiguration.empty()) {
    walls->HideWall();
    return;
  }
  Rerora::Wall::WallData record;
  record.configuration = currentLuckyShotData.wallConfiguration;
  record.position = currentLuckyShotData.wallPosition;
  record.speed = currentLuckyShotData.wallSpeed;
  record.displacement = currentLuckyShotData.wallDisplacement;
  // A speed of 0 makes a standing wall, whatever the displacement says.
  record.isMoving = currentLuckyShotData.wallSpeed > 0;
  walls->ShowWall(record);
}

// Reads the circles NewTarget built, not the server's list, so NewTarget must have run first. An
// empty list means nothing is left to win.
bool LuckyShotManager::AreTherePrizesAvailable() const {
  return std::any_of(activeRadiuses.begin(), activeRadiuses.end(), [](const CircleData& c) { return !c.collected; });
}

void LuckyShotManager::OnEnterChallenge() {
  if (!ChallengeOnGoing) return;  // left meanwhile
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  // No match to kick in: back to the lobby, as no other flow takes the player anywhere.
  if (match == nullptr) {
    QuitLuckyShot(false, false);
    return;
  }
  // Opens what Setup or OnShotEnded had shut; the next kick can start from here.
  if (auto& inputs = match->GetStateData().playerInputs) inputs->EnableInputs();
  Rerora::GameplayManager::Services().ChangeAppState(static_cast<Rerora::AppState>(59), "PrepareShot");
  // Brings back the display that ShowEnterPopup hid. The wind is not worked out again, so it stays
  // the same from one kick to the next.
  if (UILuckyShotIngame* page = Page()) page->UpdateWindUi(WindAcceleration, WindAngle(), false);
}

// Both camera routines end here, so this is the single gate between two kicks: either the panel
// takes over, or the fallback below decides.
void LuckyShotManager::ShowEnterPopup() {
  if (!ChallengeOnGoing) return;  // left meanwhile
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UILuckyShotIngame* page = Page()) page->HideWindUI();
  if (dynamic != nullptr && dynamic->Show<UILuckyShotEnterPanel>() != nullptr) return;
  // Without the panel a free or owned shot plays at once, and a visit without one leaves.
  engine::Debug::LogWarning("[LuckyShot] no entry panel to show");
  if (AreTherePrizesAvailable() && (FreeShotAvailable() || OwnedPremiumShots() > 0))
    OnEnterChallenge();
  else
    QuitLuckyShot(false, false);
}

// Missing player data counts as no shots, which makes the fallback in ShowEnterPopup leave rather
// than kick.
int32_t LuckyShotManager::OwnedPremiumShots() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->GetPremiumLuckyShotOwned() : 0;
}

void LuckyShotManager::OnLuckyShotPurchaseSuccessful() {
  // The shots bought are the player's; a mode already left takes no kick from them.
  if (!ChallengeOnGoing) return;
  // The entry panel is still up over the match: it goes first, and its exit starts the shot.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // With the panel still active only the panel is told. Calling OnEnterChallenge here as well
  // would start the shot twice.
  if (UILuckyShotEnterPanel* panel = dynamic != nullptr && dynamic->IsElementActive<UILuckyShotEnterPanel>()
                                         ? dynamic->GetElement<UILuckyShotEnterPanel>()
                                         : nullptr) {
    panel->LeaveForBoughtShot();
    return;
  }
  OnEnterChallenge();
}

void LuckyShotManager::SetWeather(int32_t weatherType) {
  // The choice is closed until a status with a free shot arrives or another set-up is entered. The
  // weather is stored with the set-up id, so Setup restores it only for that set-up.
  CanChangeWeather = false;
  CurrentWeather = weatherType;
  RYPlayerPref::PlayerPrefWrapper::SaveInt(PLAYER_PREF_WEATHER, weatherType);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(PLAYER_PREF_CONFIGURATION_ID, currentSetupId);
}

void LuckyShotManager::SetTutorialSeen() {
  // This is what the waiting loop in CameraInitialAnimation looks at; the stored mark keeps the
  // lesson from being shown on later visits.
  waitingForTutorialTap = false;
  RYPlayerPref::PlayerPrefWrapper::SaveInt(PLAYER_PREF_SEEN_TUTORIAL, 1);
}

// The one way out of a visit. forShop keeps the ghost trail from being hidden, as on the way to
// the bag page; forced stops the music and changes no page, while a normal exit goes to the main
// page.
void LuckyShotManager::QuitLuckyShot(bool forShop, bool forced) {
  // Comes before the check below, because a wait for the match scene can be pending when no visit
  // has started yet.
  matchSceneWait_.Release();
  if (!ChallengeOnGoing) return;
  // Left: whatever of the mode is still on its way (the entry panel's exit, a
  // purchase's answer) finds it over and starts nothing.
  ChallengeOnGoing = false;
  // Stopped before the clean-up, or a routine halfway through could move the camera or darken the
  // screen after it was put right.
  StopAllRoutines();
  // What the stopped routines still owed: the screen back from black, the
  // paper's hold on the ball, the camera back at the kicker, the lesson's wait.
  if (UIFader::IsActive()) UIFader::FadeToTransparent(0.25f, 0);
  // The routine that would free the ball a moment later has just been stopped, so the hold is
  // lifted here.
  if (ball_) ball_->stopEffectEnable = false;
  waitingForTutorialTap = false;
  if (engine::Transform* cam = CameraTransform())
    cam->SetPositionAndRotation(cameraStartPosition, engine::Quaternion::Euler(cameraStartRotation));
  // The entry panel goes with the mode, without its exit.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      dynamic != nullptr && dynamic->IsElementActive<UILuckyShotEnterPanel>())
    dynamic->HideNow<UILuckyShotEnterPanel>();
  // The paper hangs under the scene's placeholder, so it is removed here and not left for the next
  // visit.
  ClearTarget();
  // The ball, the camera and the touch input go back as a match found them.
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match != nullptr) {
    Rerora::GameplayManagerStateData& data = match->GetStateData();
    if (data.ballPhysics) data.ballPhysics->SetEnginePhysics(false);
    if (!forShop && data.playerInputs && data.playerInputs->ghostLine) data.playerInputs->ghostLine->Hide();
  }
  if (match != nullptr) match->QuitGame(false);
  if (match != nullptr && match->GetStateData().playerInputs) match->GetStateData().playerInputs->isTouchingUI = false;
  // Setup switches the match camera on again for the next visit.
  SetMatchCameraEnabled(false);
  if (Rerora::Ball::BallBoxTakedownEntity* body = ChallengeBody(ball_.get())) body->OnChallengeEnded();
  ShotOnGoing = ChallengeOnGoing = false;
  GameManager* game = GameManager::Instance();
  if (forced) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopMusic();
    if (game != nullptr) game->SetupForOffgame(true, false);
  } else {
    if (game != nullptr) game->OnChangingToPage("MainPage", true);
    UIManager::GoToPage("MainPage");
  }
  // The consolation is asked once per visit that won nothing.
  if (!winSomethingThisSession && !consolationSent_) {
    // Set before sending, so a second exit in the same visit asks for nothing. Setup clears it for
    // the next one.
    consolationSent_ = true;
    if (ServerConnection* connection = Connection()) connection->SendLSConsolationRequest();
  }
}

// ---------------------------------------------------------------- one attempt

void LuckyShotManager::OnShotStart(Vector3 startPosition) {
  if (!ChallengeOnGoing) return;
  if (GhostLineRenderer* ghost = Ghost()) ghost->Hide();
  HitGround = HitPole = false;
  // The start of the first stretch that OnBallMoved measures; the last kick's end point would give
  // it a false speed.
  previousBallPos = startPosition;
  const Vector3 centre = TargetPosition();
  const float dx = centre.x - ShotWithOffset.finalTarget.x;
  const float dy = centre.y - ShotWithOffset.finalTarget.y;
  // Compares squares and so needs no root: an aim 3 off in x and 4 off in y gives 25, which is out
  // for a threshold of 16. GetCameraRotation leaves the camera alone for such a shot.
  willGoOut = dx * dx + dy * dy > outThresholdSquared;
  Rerora::GameplayManager::Services().ChangeAppState(static_cast<Rerora::AppState>(59), "Waiting Result");
  ShotOnGoing = true;
  alreadyCollided = false;
  // Both courses and the last blended point start at the ball, so the first step neither jumps nor
  // yields a wild velocity.
  positionWithOffset = positionWithoutOffset = previousPosition = startPosition;
  // -1 stands for a miss until OnBallTouchedTarget finds a circle.
  lastHitIndex = -1;
  if (ServerConnection* connection = Connection()) connection->SendMinigameRequest();
  // The camera's up direction is frozen for the whole kick, so the turning in GetCameraRotation
  // keeps one reference while the camera itself moves.
  if (const engine::Camera* camera = engine::Camera::main()) planeNormal = camera->transform()->up();
  nextTimeSkipRotation = false;
}

void LuckyShotManager::OnShotEnded() {
  if (!ChallengeOnGoing) return;
  // The swipe just made is the one shown before the next kick.
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
    if (GhostLineRenderer* ghost = Ghost()) ghost->SetCachedData();
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    if (auto& inputs = match->GetStateData().playerInputs) inputs->DisableInputs();
  }
  // Read before the result goes out, since the answer can bring a new status. CameraFinalAnimation
  // needs to know what this kick was, not what the next one will be.
  const bool wasFree = FreeShotAvailable();
  responseResult.reset();
  useRotation = false;
  // Cleared before the request is sent, so an answer to an earlier kick cannot pass for this
  // one's.
  responseArrived = false;
  // The client's own view for now: a hit counts as won, and CameraFinalAnimation waits for the
  // answer. OnResultResponse replaces it with the server's verdict.
  hasWonPrize = lastHitIndex != -1;
  rewardCollected = lastHitIndex == -1;
  Vector3 local = lastHitPosition;
  // The server gets the hit relative to the placeholder, the space the target position is given
  // in; without one the world position goes out.
  if (targetPlaceholder) local = targetPlaceholder->InverseTransformPoint(lastHitPosition);
  if (ServerConnection* connection = Connection()) {
    // Noted before sending, so this kick's own request counts as sent after the mark and requests
    // of earlier kicks do not.
    resultAskedAfter = connection->SentSoFar();
    connection->SendMinigameResult(lastHitIndex, currentSetupId, WireX(local.x), local.y);
  }
  StartRoutine(CameraFinalAnimation(1.0f, wasFree));
}

float LuckyShotManager::WireX(float x) {
  // The server reads 0 as no value.
  return std::fabs(x) < 1e-6f ? x + 0.001f : x;
}

void LuckyShotManager::PayKickResult(const protocol::minigame_response& result) {
  // The answer's count is the server's total of golden shots; a coins or cash
  // prize is paid here, whether or not its popup shows or the mode still runs.
  Payout payout;
  payout.kind = "lucky_shot";
  // The key belongs to the answered request, so the same answer delivered twice yields the same
  // key and is paid once.
  payout.key = net::RequestLedger::KeyOfAnswer("lucky_shot");
  // A total, not an addition, and written for a miss too, since that kick also used up a shot.
  payout.lines.push_back(GrantLine::Total(GrantLine::Target::LuckyShot, static_cast<int32_t>(result.attempts_left())));
  if (result.result() == protocol::minigame_response::Success) {
    const auto type = result.prize().type();
    if (type == protocol::user_info_update::Coins || type == protocol::user_info_update::Cash)
      if (std::optional<GrantLine> line = GrantAnswers::LineOfPrizeDelta(result.prize())) payout.lines.push_back(*line);
    // A won bag's contents count now, whether or not its page is ever opened.
    const bool product = type == protocol::user_info_update::Product || type == protocol::user_info_update::TimedBag;
    // A product without an id of 1 or more is a bag, and its contents are added here.
    // ProcessResult tells bags apart by the same test, so the two must stay in step.
    if (product && !(result.prize().has_product_id() && result.prize().product_id() >= 1))
      GrantAnswers::AddItemsWon(payout, result.items_won());
  }
  // A repeat pays nothing; the kick still reads it as its answer.
  GrantApplier::Instance().Apply(payout);
}

void LuckyShotManager::OnResultResponse(const protocol::minigame_response& result) {
  PayKickResult(result);
  // A kick given up on before this one: paid now, but not shown as this kick's result.
  ServerConnection* connection = Connection();
  // If 7 requests had gone out before this kick's own, an answer to one of those 7 stops here: its
  // prize is paid above, but the state of the present kick stays untouched.
  if (resultAskedAfter && connection != nullptr && !connection->HandlingAnswerSentAfter(*resultAskedAfter)) {
    engine::Debug::LogWarning("[LuckyShot] the result of an earlier kick came late; not taken for this kick");
    return;
  }
  // A copy is kept because CameraFinalAnimation and the popup's exit read it long after this call
  // has returned.
  responseResult = std::make_shared<protocol::minigame_response>(result);
  responseArrived = true;
  clientServerDesync = false;
  hasWonPrize = result.result() == protocol::minigame_response::Success;
  RYGameEvents::GameEventTriggerData data("wind", WindAcceleration);
  data.AddData("shotStrength", Page() != nullptr ? static_cast<float>(Page()->shotSpeed) : 0.0f);
  data.AddData("freeShot", FreeShotAvailable());
  data.AddData("setupId", currentSetupId);
  // A success for a kick the client saw miss, or for a circle the status does not list, cannot be shown.
  const bool inRange = lastHitIndex >= 0 && static_cast<size_t>(lastHitIndex) < alreadyWonItems.size();
  if (hasWonPrize && !inRange) {
    engine::Debug::LogError("[LuckyShot] the server granted circle " + std::to_string(lastHitIndex) +
                            ", which the status does not list; the target is rebuilt");
    hasWonPrize = false;
    clientServerDesync = true;
  }
  // Without a prize there is nothing to collect, so the wait in CameraFinalAnimation ends at once.
  rewardCollected = !hasWonPrize;
  if (hasWonPrize) {
    winSomethingThisSession = true;
    data.AddData("prize", lastHitIndex);
    // Marked here without waiting for the next status. The circle on the paper follows later, in
    // CameraFinalAnimation, so that it does not vanish under the hit effect.
    alreadyWonItems[static_cast<size_t>(lastHitIndex)] = 1;
    RefreshPrizeSet();
  } else {
    data.AddData("prize", -1);
    // The client saw a hit that the server did not grant; the paper is then rebuilt from the
    // server's list behind the black screen.
    if (lastHitIndex != -1) clientServerDesync = true;
  }
  ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::lucky_shot_event>(data);
  // A status that still offers the free shot is out of date after the kick. CameraFinalAnimation
  // waits for the new one before it opens the panel.
  if (FreeShotAvailable()) RequestUpdate();
}

// Polled once per frame. False means only that no answer is here yet; true ends the polling,
// whether a popup was opened, none was needed or none could be shown.
bool LuckyShotManager::ProcessResult() {
  if (!responseArrived) return false;
  if (!responseResult || responseResult->result() != protocol::minigame_response::Success) return true;
  const protocol::user_info_update& prize = responseResult->prize();
  const auto type = prize.type();
  const bool currency = type == protocol::user_info_update::Coins || type == protocol::user_info_update::Cash;
  const bool product = type == protocol::user_info_update::Product || type == protocol::user_info_update::TimedBag;
  if (!currency && !product) {
    // No popup shows for it: nothing waits for its collection.
    rewardCollected = true;
    return true;
  }
  const std::string title = LocalizationManager::Localized("prize_acquired_panel_title");
  const std::string text = LocalizationManager::Localized("spin_prize_feedback_descr");
  UIAcquisitionFeedbackPopup* popup = nullptr;
  if (currency) {
    if (UILuckyShotIngame* page = Page()) page->ShowCurrencyBar();
    // The prize set may have changed since the kick, so the icon can come from the remembered free
    // set. With no prize found, icon 0 is passed.
    const std::optional<PrizeData> shown = GetPrizeData(lastHitIndex, HasPreviousPrizeConfigurationId());
    // The kick's answer paid it; the popup only shows it.
    popup = UIRoot::ShowAcquisitionFeedback(title, text, static_cast<int32_t>(prize.delta_amount()),
                                            type == protocol::user_info_update::Cash, shown ? shown->iconId : 0, false,
                                            true);
  } else {
    // A product id of 12 shows item 12; a missing id or one below 1 means a bag, and its id then
    // comes from timed_bag_id.
    const bool isBag = !(prize.has_product_id() && prize.product_id() >= 1);
    const int32_t id = isBag ? static_cast<int32_t>(responseResult->timed_bag_id()) : static_cast<int32_t>(prize.product_id());
    popup = UIRoot::ShowAcquisitionFeedback(title, text, id, isBag);
  }
  if (popup == nullptr) {
    // No popup to close: the prize counts as collected.
    rewardCollected = true;
    return true;
  }
  // The popup tells the lucky shot itself once its exit ends, after it has set
  // the bag page's mode; a callback of ours would run first, quit the mode and
  // leave the popup to open the bag page a second time.
  prizePopup = popup;
  return true;
}

// A popup that is gone or inactive counts as not showing, which lets the collection timeout in
// CameraFinalAnimation run.
bool LuckyShotManager::PrizePopupShowing() const {
  const UIAcquisitionFeedbackPopup* popup = prizePopup.get();
  return popup != nullptr && popup->gameObject() != nullptr && popup->gameObject()->activeInHierarchy();
}

void LuckyShotManager::OnPrizesCollected(bool isBag, int32_t /*bagCategory*/) {
  // Ends the collection wait in CameraFinalAnimation. For a bag with contents the visit itself
  // ends further down.
  if (hasWonPrize && !rewardCollected) rewardCollected = true;
  if (!isBag || !responseResult || responseResult->items_won_size() == 0) return;
  // A won bag opens on the bag page; backing out of it comes here again through Setup.
  const std::vector<protocol::item_won> items(responseResult->items_won().begin(), responseResult->items_won().end());
  // Its contents were paid with the kick's answer.
  TimedBagReward reward = GenericPrizeHandler::BagReward(static_cast<int32_t>(responseResult->timed_bag_id()), &items);
  // These static values are how the bag page learns what to open, so they are set before the page
  // is shown.
  UIOpenBagPage::FromLuckyShot = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = std::move(reward);
  StopAllRoutines();
  QuitLuckyShot(true, false);
  // Leaving has just gone to the main page, so this has to come after it for the bag page to be
  // the one on screen.
  UIManager::GoToPage("OpenBagPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
}

std::optional<PrizeData> LuckyShotManager::GetPrizeData(int32_t prizeIndex, bool previousPrize) {
  // -1 means that no status with a free shot has been seen, so there is no earlier set and the
  // current one is used.
  if (previousPrize && lastPrizeConfigurationId != -1) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<LuckyShotPrize> previous =
        config != nullptr ? config->GetLuckyShotPrizeById(lastPrizeConfigurationId) : nullptr;
    if (!previous) return std::nullopt;
    // The won list belongs to the current set, so its marks say nothing about the free one. Only
    // the circle just hit is marked: with index 2 of 4, circles 0, 1 and 3 stay open.
    for (size_t i = 0; i < alreadyWonItems.size(); ++i)
      previous->SetPrizeCollected(static_cast<int32_t>(i), static_cast<int32_t>(i) == lastHitIndex);
    return previous->GetPrizeData(prizeIndex);
  }
  return currentLuckyShotPrizeData ? currentLuckyShotPrizeData->GetPrizeData(prizeIndex) : std::nullopt;
}

// Shows how the kick ended, waits for a prize to be answered and collected, then sets up the next
// kick behind a black screen. Each server or popup wait has a time limit, so a lost answer cannot
// hold the visit.
engine::Routine LuckyShotManager::CameraFinalAnimation(float delay, bool wasFreeShot) {
  Rerora::MatchServices& svc = Rerora::GameplayManager::Services();
  // Worked out once, before the circle is marked below; asked again afterwards it would come out
  // false. The range test comes first because the index is -1 after a miss.
  const bool hitInPlay = lastHitIndex >= 0 && static_cast<size_t>(lastHitIndex) < activeRadiuses.size() &&
                         !activeRadiuses[static_cast<size_t>(lastHitIndex)].collected;
  if (hitInPlay) {
    co_await engine::WaitForSeconds{0.2f};
  } else {
    if (UILuckyShotIngame* page = Page())
      page->StartFeedback(LocalizationManager::Localized("ui_flyer_lucky_shot_bad"), engine::Color::black(), engine::Color{0, 0, 0, 0}, 0.4f);
    svc.PlayCrowdPostHitSound();
  }
  co_await engine::WaitForSeconds{delay};
  // A free shot does not use up its circle on this paper; only a paid one makes the circle vanish.
  if (!wasFreeShot && hitInPlay) {
    activeRadiuses[static_cast<size_t>(lastHitIndex)].collected = true;
    if (target) target->MarkAsCollected(lastHitIndex, activeRadiuses);
    svc.PlaySound("lucky_circle_vanishes", 1);
  }
  if (hasWonPrize) {
    float waited = 0;
    // After a refused hit the answer has cleared the prize and set rewardCollected, so both waits
    // end without a popup.
    while (!ProcessResult() && waited < prizeCollectTimeout) {
      waited += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
    svc.ChangeMinorAppState("CollectPrize");
    // A prize popup that never shows must not hold the mode for ever; one the
    // player is still reading must not have the camera move under it.
    waited = 0;
    while (!rewardCollected && (PrizePopupShowing() || waited < prizeCollectTimeout)) {
      // The clock stands still while the popup is visible, so a slow reader does not run into the
      // timeout.
      if (!PrizePopupShowing()) waited += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
    if (!rewardCollected) engine::Debug::LogWarning("[LuckyShot] no prize was collected; going on");
    if (UILuckyShotIngame* page = Page()) page->HideCurrencyBar();
    co_await engine::WaitForSeconds{1.0f};
  }
  svc.ChangeMinorAppState("CameraFinalAnimation");
  co_await engine::WaitForSeconds{0.25f};
  UIFader::FadeToBlack(0.3f, 0);
  co_await engine::WaitForSeconds{0.3f};
  // Behind the black screen: a fresh paper when the server disagreed, the kicker and ball set again.
  if (clientServerDesync) NewTarget();
  if (GhostLineRenderer* ghost = Ghost(); ghost != nullptr && useGhost) ghost->Show();
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    Rerora::GameplayManagerStateData& data = match->GetStateData();
    if (data.ballPhysics) {
      // Lifts a hold that may still be on the ball, before the match places ball and kicker for
      // the next kick.
      data.ballPhysics->stopEffectEnable = false;
      data.ballPhysics->SetEnginePhysics(false);
    }
    match->ForcePrepareShot();
  }
  SetCameraState(Rerora::Cameras::CamStates::PrepareStriker);
  // A hole of size 0 clears the last hit's hole from a paper that was not rebuilt.
  if (target) target->SetHole(Vector3{}, 0);
  UIFader::FadeToTransparent(0.25f, 0);
  co_await engine::WaitForSeconds{0.35f};
  float waited = 0;
  // The panel should know whether a free shot is left. Running out of time here does not end the
  // visit, unlike in the opening animation: the panel opens anyway.
  while (updateRequestRequested && waited < statusRequestTimeout) {
    waited += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  ShotOnGoing = false;
  ShowEnterPopup();
}

// ---------------------------------------------------------------- target, wind, ball step

Vector3 LuckyShotManager::TargetPosition() const {
  // Before a target exists the place comes from the set-up: taken relative to the placeholder if
  // there is one, else read as world coordinates.
  if (target) return target->transform()->position();
  const Vector3 local{currentLuckyShotData.targetPosX, currentLuckyShotData.targetPosY, 0};
  return targetPlaceholder ? targetPlaceholder->TransformPoint(local) : local;
}

void LuckyShotManager::ClearTarget() {
  // The reference is dropped in the same step, so TargetPosition and the effects do not reach for
  // a destroyed object.
  if (target) engine::Destroy(target->gameObject());
  target.Reset();
}

void LuckyShotManager::NewTarget() {
  ClearTarget();
  // The circle list is rebuilt before the template is loaded, so hits and remaining prizes are
  // still worked out when no paper can be created.
  activeRadiuses.clear();
  for (size_t i = 0; i < radiuses.size(); ++i) activeRadiuses.push_back(CircleData{radiuses[i], static_cast<int32_t>(i), false});
  // The two lists may differ in length; circles beyond the end of the won list stay in play.
  for (size_t i = 0; i < activeRadiuses.size() && i < alreadyWonItems.size(); ++i)
    if (alreadyWonItems[i] > 0) activeRadiuses[i].collected = true;
  if (activeRadiuses.empty()) return;
  std::shared_ptr<engine::Template> source = engine::Template::Load(targetTemplate);
  engine::GameObject* parent = targetPlaceholder ? targetPlaceholder->gameObject() : nullptr;
  engine::GameObject* created = source ? engine::Instantiate(source, parent) : nullptr;
  if (created == nullptr) {
    engine::Debug::LogError("[LuckyShot] no target template '" + targetTemplate + "'");
    return;
  }
  // A template that already carries the component keeps its own; otherwise one is added.
  target = created->GetComponent<LuckyShotTarget>();
  if (!target) target = created->AddComponent<LuckyShotTarget>();
  target->Initialize(activeRadiuses);
  // Local to the placeholder, the same point TargetPosition works out when there is no target.
  created->transform()->SetLocalPosition(Vector3{currentLuckyShotData.targetPosX, currentLuckyShotData.targetPosY, 0});
}

void LuckyShotManager::NewWindValues(bool afterTutorial) {
  const float angle = WindAngle();
  // Left pushes towards +x, Right towards -x.
  WindDir = Vector3{std::cos(engine::Mathf::Deg2Rad * -angle), std::sin(engine::Mathf::Deg2Rad * -angle), 0};
  // The sine of 180 degrees comes out as a tiny number in floats. Setting it to 0 keeps the wind
  // level.
  if (std::fabs(WindDir.y) < 1e-6f) WindDir.y = 0;
  // A power of 3 with a delta of -0.5 gives a wind of 2.5.
  WindAcceleration = currentLuckyShotData.windPower + windPowerDelta;
  if (UILuckyShotIngame* page = Page()) page->UpdateWindUi(WindAcceleration, angle, afterTutorial);
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    // The angle is 0 or 180, so the whole number loses nothing.
    match->windAngle = static_cast<int32_t>(angle);
    match->windForce = WindAcceleration;
  }
}

// Moves the ball during a kick. With ShotOnGoing set it steps two courses, blends them and returns
// the position; otherwise it returns no position and only prepares constAccel from the wind and
// the shot's lateral force.
std::optional<Vector3> LuckyShotManager::GetNewPosition(bool stopEffectEnable, Vector3 gravity, float timestep,
                                                        Vector3& constAccel, Vector3& velocity, float flyingTime,
                                                        float shotTime, float shotDuration,
                                                        const Rerora::Player::PlayerShots::ShotData& lastShot) {
  // While the paper holds the ball neither course moves on, so both resume from where they
  // stopped.
  if (!ChallengeOnGoing || stopEffectEnable) return std::nullopt;
  // Speed first, then position with the new speed: a pull of -10 over 0.1 seconds gives -1, and
  // the ball drops 0.1 in that same step.
  velocityWithoutOffset += (constAccel + gravity) * timestep;
  positionWithoutOffset += velocityWithoutOffset * timestep;
  if (ShotOnGoing) {
    velocityWithOffset += (constAccel + gravity) * timestep;
    positionWithOffset += velocityWithOffset * timestep;
    // The blend share is the gap between the courses over this offset: 0.5 apart with an offset of
    // 2 gives 0.25.
    const float W = WindOffset();
    // Without wind both courses are one: the ball flies the untouched course.
    float k = std::fabs(W) > kNoWind ? (positionWithOffset - positionWithoutOffset).magnitude() / W : 0.0f;
    if (!std::isfinite(k)) k = 0;
    // A share of 0 is the untouched course and 1 the offset one; 0.25 puts the ball a quarter of
    // the way between them.
    const Vector3 p = positionWithoutOffset * (1 - k) + positionWithOffset * k;
    // Taken from the way actually covered, so the ball's velocity fits the blended course and
    // neither of its two parts. A zero step leaves it alone instead of dividing by it.
    if (timestep > 0) velocity = (p - previousPosition) / timestep;
    previousPosition = p;
    return p;
  }
  const float T = flyingTime;
  if (T > 0) {
    // Dividing by the flight time twice keeps the sideways drift alike for slow and fast shots,
    // since drift grows with the square of time. A wind of 2 gives 9 over 1 second and 2.25 over 2
    // seconds; half of that times the time squared is 4.5 in both cases.
    const Vector3 F = WindDir * (1.5f + 2.25f * WindAcceleration) / T / T * 1.5f;
    const Vector3 lateral = lastShot.lateralForce;
    const float lateralSign = lateral.x >= 0 ? 1.0f : -1.0f;
    const float windSign = F.x >= 0 ? 1.0f : -1.0f;
    // Wind and curl add up only when they push to the same side. Against the curl, the wind takes
    // its place in full.
    const Vector3 C = lateralSign == windSign ? F + lateral : F;
    // Past the planned duration, or for a direct shot, 15 percent of the wind remains: 9 becomes
    // 1.35.
    if (shotTime > shotDuration || lastShot.directShot) {
      constAccel = F * 0.15f;
    } else {
      // The curl rules at the start and the wind comes in with time. With a curl of 2 and a wind
      // of 9 on the same side, the push goes from 2 to 11 and is 6.5 halfway.
      const float f = shotDuration > 0 ? engine::Mathf::Clamp01(shotTime / shotDuration) : 1.0f;
      constAccel = lateral + (C - lateral) * f;
    }
  }
  return std::nullopt;
}

void LuckyShotManager::OnBallMoved(Rerora::Ball::BallPhysics& ball, float frameTime) {
  // One test per kick is enough: the first crossing sets alreadyCollided, for a hit or a miss.
  if (!ChallengeOnGoing || !ShotOnGoing || alreadyCollided) return;
  const Vector3 b = ball.transform()->position();
  const float targetZ = TargetPosition().z;
  // The ball flies towards smaller z, so a z below the target's means it has just passed the
  // plane.
  if (b != previousBallPos && b.z < targetZ && frameTime > 0) {
    const Vector3 v = (b - previousBallPos) / frameTime;
    // Negative for a ball flying on, which steps it back to the plane. From -9.5 to -10.5 in 0.1
    // seconds the speed is -10; with the plane at -10 this gives -0.05 seconds, so z returns to
    // -10.
    const float e = v.z != 0 ? (targetZ - b.z) / v.z : 0.0f;
    // Stored before the call below, which puts the hold on this ball.
    ball_ = &ball;
    OnBallTouchedTarget(b + v * e);
  }
  previousBallPos = b;
}

// Expects the circles from the inside out and returns the first open one that the hit lies in, or
// -1. Depth plays no part; only x and y are compared.
int32_t LuckyShotManager::HitCircle(const std::vector<CircleData>& circles, Vector3 centre, Vector3 hit) {
  if (circles.empty()) return -1;
  int32_t lastFree = 0;
  // Looks for the outermost circle still open, as only that one gets the extra margin below. If
  // none is open the 0 does no harm, because collected circles are not returned.
  for (int32_t i = static_cast<int32_t>(circles.size()) - 1; i >= 0; --i) {
    if (!circles[static_cast<size_t>(i)].collected) {
      lastFree = i;
      break;
    }
  }
  const float dx = centre.x - hit.x, dy = centre.y - hit.y;
  const float d = std::max(std::sqrt(dx * dx + dy * dy) - 0.0126f, 0.0f);
  for (size_t i = 0; i < circles.size(); ++i) {
    // Radii are halved here. With 0.4 and 1.0 both open the limits are 0.2 and 0.6197: a hit 0.5
    // from the centre counts as 0.4874 and lands in circle 1. So does a dead-centre hit once
    // circle 0 is collected.
    const float limit = circles[i].radius * 0.5f + (static_cast<int32_t>(i) == lastFree ? 0.1197f : 0.0f);
    // A collected circle is passed over: the ball counts for the next ring still in play.
    if (d <= limit && !circles[i].collected) return static_cast<int32_t>(i);
  }
  return -1;
}

void LuckyShotManager::OnBallTouchedTarget(Vector3 hitPosition) {
  if (alreadyCollided) return;
  // Set before the hit is judged, so a ball that misses the circles is not tested again in the
  // next frame.
  alreadyCollided = true;
  if (activeRadiuses.empty()) return;
  const Vector3 centre = TargetPosition();
  const int32_t index = HitCircle(activeRadiuses, centre, hitPosition);
  // Kept for a miss as well, since OnShotEnded reports the place either way. The depth is the
  // paper's own, so the hole lies on its surface.
  lastHitPosition = Vector3{hitPosition.x, hitPosition.y, centre.z};
  if (index < 0) return;
  // From here the kick counts as a hit for OnShotEnded and the notice; the circle itself stays
  // open until CameraFinalAnimation.
  lastHitIndex = index;
  // A swipe that hit needs no showing again.
  if (GhostLineRenderer* ghost = Ghost()) ghost->ClearAndHide();
  Rerora::MatchServices& svc = Rerora::GameplayManager::Services();
  svc.PlaySound("lucky_shot_paper", 1);
  if (UILuckyShotIngame* page = Page()) page->HideWindUI();
  if (target) target->SetHole(lastHitPosition, holeSize);
  // The paper holds the ball for a moment and takes most of its pace.
  if (ball_) ball_->stopEffectEnable = true;
  StartRoutine(StopEffectEnableDelayed());
  if (Rerora::Cameras::CameraManager* cameras = Cameras())
    if (CameraShake* shake = cameras->shake.get()) shake->RandomShake(0.185f, 4, 0.45f);
  // Both courses are slowed alike, from 10 to 7 for example. Slowing only one would drive them
  // apart and shift the blended ball sideways.
  velocityWithOffset = velocityWithOffset * 0.7f;
  velocityWithoutOffset = velocityWithoutOffset * 0.7f;
  StartRoutine(NoticeDelayed(0.1f));
}

engine::Routine LuckyShotManager::NoticeDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Checked again after the wait, in which the target may have gone. A circle already collected
  // gets no notice.
  if (!target || lastHitIndex < 0 || static_cast<size_t>(lastHitIndex) >= activeRadiuses.size() ||
      activeRadiuses[static_cast<size_t>(lastHitIndex)].collected)
    co_return;
  target->TriggerEffect(lastHitPosition, lastHitIndex);
  // Circle 0 is the innermost and has its own sound and text; for the others one of two texts is
  // picked at random.
  const bool centre = lastHitIndex == 0;
  const char* text = centre ? "lucky_shot_perfect"
                            : (engine::Random::Range(0, 2) == 0 ? "ui_flyer_lucky_shot_amazing" : "ui_flyer_lucky_shot_nice");
  Rerora::GameplayManager::Services().PlaySound(centre ? "lucky_shot_center" : "lucky_shot_target", 1);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayExultSound(false);
  target->ShowNotice(LocalizationManager::Localized(text), lastHitIndex, lastHitPosition, CameraTransform());
}

engine::Routine LuckyShotManager::StopEffectEnableDelayed() {
  co_await engine::WaitForSeconds{0.1f};
  // GetNewPosition moves the ball again from the next step on. QuitLuckyShot and
  // CameraFinalAnimation lift the hold too, in case this routine was stopped.
  if (ball_) ball_->stopEffectEnable = false;
}

// Turns the camera after the ball's target when the paper would leave the view. The result is true
// whether or not anything was turned; it is false only when a sideways view has already been met
// in this kick.
bool LuckyShotManager::GetCameraRotation(engine::Transform* camTransform) {
  if (camTransform == nullptr || !ChallengeOnGoing || activeRadiuses.empty()) return true;
  if (willGoOut) return true;
  const engine::Camera* camera = camTransform->gameObject()->GetComponent<engine::Camera>();
  const Vector3 centre = TargetPosition();
  // The last circle is the largest, so half its size reaches to the paper's outer edge.
  const float half = activeRadiuses.back().radius * 0.5f;
  if (camera != nullptr) {
    const Vector3 a = camera->WorldToViewportPoint(centre - Vector3{half, 0, 0});
    const Vector3 b = camera->WorldToViewportPoint(centre + Vector3{half, 0, 0});
    const bool outside = a.x < 0 || a.x > 1 || a.y < 0 || a.y > 1 || b.x < 0 || b.x > 1 || b.y < 0 || b.y > 1;
    // Viewport coordinates run from 0 to 1, so an edge outside that range is off screen. Once
    // raised, the flag stays up until the shot ends; otherwise the turning would stop and start as
    // the edge comes into view.
    if (outside) useRotation = true;
    if (!outside && !useRotation) return true;
  }
  const Vector3 dir = (centre - camTransform->position()).normalized();
  // Takes out the part of the direction along the kick's up axis, so the camera turns sideways
  // without tilting: (0, 0.6, -0.8) with an upright axis becomes (0, 0, -1).
  const Vector3 goal = (dir - planeNormal * Vector3::Dot(dir, planeNormal)).normalized();
  const float angle = Vector3::Angle(dir, Vector3::left());
  // Looking straight at the goal gives about 90 degrees; near 0 or 180 the view runs along the
  // goal. The first such call still turns the camera, later ones in the same kick are refused.
  if (angle <= 35 || angle >= 145) {
    if (nextTimeSkipRotation) return false;
    nextTimeSkipRotation = true;
  }
  float rate = 15 * engine::Mathf::PI / 180;
  // The turn speeds up with the flight: halfway it runs at 7.5 of the 15 degrees per second, which
  // over a frame of 0.02 seconds is 0.15 degrees.
  if (ball_ && ball_->shotDuration() > 0) rate *= engine::Mathf::Clamp01(ball_->shotTime() / ball_->shotDuration());
  const float step = rate * engine::Time::deltaTime();
  // Nothing to turn at the very start of the flight or in a frame without time.
  if (step <= 0) return true;
  const engine::Quaternion towards = engine::Quaternion::LookRotation(goal, camTransform->up());
  camTransform->SetRotation(
      engine::Quaternion::RotateTowards(camTransform->rotation(), towards, step * engine::Mathf::Rad2Deg));
  return true;
}
