/*
 * Drives one camera through a state machine: entering a state sets up the shot, and the follow
 * states then move, zoom or turn the camera on each update. Awake has to run first, as it builds
 * the states and picks the field-of-view set, and Init has to supply the subject before a match
 * state is accepted. The set-up steps leave their framing, speeds and rest rotation in shared
 * members that the follow steps continue from. Update keeps the camera's true position apart from
 * the shake, which is added last and taken off again on the next frame.
 */
#include "presentation/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "net/ServerConnection.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/CameraSubject.h"
#include "presentation/camera/CameraUtils.h"

ENGINE_REGISTER_TYPE(Rerora::Cameras::CameraManager, engine::Component);
ENGINE_REGISTER_ENUM(Rerora::Cameras::CamStates, None, BagCutsceneZoomIn, FinishGameCutscene, PrepareStriker,
                     StrikerBallFollow, StrikerBallLuckyShotFollow, PrepareStrikerReplay, StrikerBallReplayFollow,
                     PrepareGoalkeeper, GoalkeeperBallFollow, SpecialEventReward);

namespace Rerora::Cameras {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Distance = ShotRange;

namespace {

// The static `hooked` is there for its initialiser, which registers the reset callback once, on
// the first call. The lambda needs no capture because `current` is static too.
engine::Ref<CameraManager>& Current() {
  static engine::Ref<CameraManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

// States that place or move the camera from the match record.
bool NeedsMatch(CamStates s) {
  // Compares numeric values, so the match states must stay in one unbroken run from PrepareStriker
  // to GoalkeeperBallFollow. A new state that reads the subject belongs inside that run, or
  // SetState will let it through before Init.
  const auto v = static_cast<int32_t>(s);
  return v >= static_cast<int32_t>(CamStates::PrepareStriker) && v <= static_cast<int32_t>(CamStates::GoalkeeperBallFollow);
}

}  // namespace

void FovSet::Fields(engine::FieldVisitor& v) {
  v.Field("logicalFov", logicalFov);
  v.Field("graphicalFov", graphicalFov);
}

void PerfectTouchLengths::Fields(engine::FieldVisitor& v) {
  v.Field("near", near);
  v.Field("med", med);
  v.Field("far", far);
}

void CamFovByAspectRatio::Fields(engine::FieldVisitor& v) {
  v.Field("startFromAspectRatio", startFromAspectRatio);
  v.Field("shootingRaceFovSet", shootingRaceFovSet);
  v.Field("freeKicksFovSet", freeKicksFovSet);
  v.Field("perfectTouchLengths", perfectTouchLengths);
}

// Gives the manager whose Awake ran last. Its OnDestroy or an engine reset clears the reference,
// so callers must be ready for null.
CameraManager* CameraManager::Instance() { return Current().get(); }

// The fallback of SelectCamFovSet when there is no camera or the scene lists no sets. Logical and
// graphical values are equal here, so the framing is computed for the same angle that is shown.
CamFovByAspectRatio CameraManager::DefaultCamFovSet() {
  CamFovByAspectRatio set;
  set.startFromAspectRatio = 0;
  set.shootingRaceFovSet = FovSet{52, 52};
  set.freeKicksFovSet = FovSet{51, 51};
  set.perfectTouchLengths = PerfectTouchLengths{1.47f, 1.535f, 1.633f};
  return set;
}

// gkCamConfig is not passed to the visitor; Awake assigns it from constants.
void CameraManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("camFovByAspectRatios", camFovByAspectRatios);
  v.Field("bagCutSceneSpeedWithLowRTT", bagCutSceneSpeedWithLowRTT);
}

void CameraManager::Awake() {
  Current() = this;
  // Starting from an empty machine drops the states of an earlier Awake. The target has to be set
  // as well, since the registered callbacks act on the manager they are handed and hold none
  // themselves.
  camFsm = {};
  camFsm.target = this;
  TimeManager* time = TimeManager::Instance();
  camFsm.timeSource = time != nullptr ? time->MasterSource() : nullptr;
  RegisterStates();
  camFsm.SetState(CamStates::None);

  anim = GetComponent<engine::Animation>();
  cam = GetComponent<engine::Camera>();
  shake = GetComponent<CameraShake>();
  // Fixed, whatever the scene holds.
  gkCamConfig = GoalkeeperCamConfig(-19.9f, 2, 10, 55, 1.3f, 0.85f, 0.25f);

  // ChooseCamFovSet takes the first entry that fits, so it relies on this ascending order. The
  // sort is stable: of entries with equal ratios, the one listed first wins.
  std::stable_sort(camFovByAspectRatios.begin(), camFovByAspectRatios.end(),
                   [](const CamFovByAspectRatio& a, const CamFovByAspectRatio& b) {
                     return a.startFromAspectRatio < b.startFromAspectRatio;
                   });
  SelectCamFovSet();
}

void CameraManager::OnDestroy() {
  // A newer manager may have taken the place in its own Awake; that one must not be cleared.
  if (Current().get() == this) Current().Reset();
  Unfollow();
}

CameraManager::~CameraManager() { Unfollow(); }

// Manager and subject point at each other, and whichever goes first has to cut both links. Left in
// the list, a dead manager would be written to by the subject's destructor. A second call does
// nothing, so OnDestroy and the destructor can both make it.
void CameraManager::Unfollow() {
  if (stateData_ != nullptr) std::erase(stateData_->followers_, this);
  stateData_ = nullptr;
}

// The other half of Unfollow. It clears the pointers directly, because calling Unfollow would
// erase from followers_ while this loop walks it.
CameraSubject::~CameraSubject() {
  for (CameraManager* camera : followers_) camera->stateData_ = nullptr;
}

void CameraManager::RegisterStates() {
  using F = decltype(camFsm)::Function;
  // Wraps a member function as a state callback and drops the float argument; the steps that need
  // a time step ask TimeManager for it. As the slots are filled below, the first runs on entry,
  // the second on each update and the fourth on exit.
  auto enter = [](void (CameraManager::*m)()) -> F { return [m](CameraManager* self, float) { (self->*m)(); }; };
  const F none;
  camFsm.AddState(CamStates::None, none, none, none, none);
  camFsm.AddState(CamStates::BagCutsceneZoomIn, enter(&CameraManager::BagCutsceneEnter), none, none, none);
  camFsm.AddState(CamStates::FinishGameCutscene, enter(&CameraManager::FinishGameCutsceneEnter), none, none, none);
  camFsm.AddState(CamStates::PrepareStriker, enter(&CameraManager::PrepareStrikerEnter), none, none, none);
  // The follow states have no entry step: they carry on from the position, field of view and
  // speeds already there, so a Prepare state should come before them.
  camFsm.AddState(CamStates::StrikerBallFollow, none, enter(&CameraManager::StrikerBallFollowExec), none, none);
  camFsm.AddState(CamStates::StrikerBallLuckyShotFollow, none, enter(&CameraManager::StrikerBallLuckyShotFollowExec),
                  none, none);
  camFsm.AddState(CamStates::PrepareStrikerReplay, enter(&CameraManager::PrepareStrikerReplayEnter), none, none, none);
  camFsm.AddState(CamStates::StrikerBallReplayFollow, none, enter(&CameraManager::StrikerBallReplayFollowExec), none,
                  none);
  camFsm.AddState(CamStates::PrepareGoalkeeper, enter(&CameraManager::PrepareGoalkeeperEnter), none, none, none);
  camFsm.AddState(CamStates::GoalkeeperBallFollow, none, enter(&CameraManager::GoalkeeperBallFollowExec), none, none);
  camFsm.AddState(CamStates::SpecialEventReward, enter(&CameraManager::SpecialEventRewardEnter), none, none,
                  enter(&CameraManager::SpecialEventRewardExit));
}

void CameraManager::Init(CameraSubject& stateData) {
  // Following the same subject again must not add a second entry to followers_. The ball
  // references are fetched either way, so a repeated Init picks up replaced balls.
  if (stateData_ != &stateData) {
    Unfollow();
    stateData_ = &stateData;
    stateData.followers_.push_back(this);
  }
  ball = stateData.PlayerBallObject();
  otherBall = stateData.OpponentBallObject();
}

void CameraManager::SetState(CamStates state) {
  // The Prepare steps use stateData_ without a check of their own and depend on this refusal. The
  // state in force stays as it was.
  if (NeedsMatch(state) && stateData_ == nullptr) {
    engine::Debug::LogError("[CameraManager] state " + std::to_string(static_cast<int32_t>(state)) +
                            " asked for before Init; ignored");
    return;
  }
  camFsm.SetState(state);
}

std::optional<CamFovByAspectRatio> CameraManager::ChooseCamFovSet(float aspectRatio) const {
  if (camFovByAspectRatios.empty()) return std::nullopt;
  // Picks the first entry at or above the ratio, or the last one when the ratio exceeds them all.
  // With entries at 1.3, 1.8 and 2.2, a ratio of 1.5 gets 1.8, exactly 1.3 gets 1.3, and 2.5 gets
  // 2.2.
  for (const CamFovByAspectRatio& entry : camFovByAspectRatios) {
    if (entry.startFromAspectRatio >= aspectRatio) return entry;
  }
  return camFovByAspectRatios.back();
}

// Leaves myCamFov filled on every path, which PrepareStrikerEnter counts on when it dereferences
// it.
void CameraManager::SelectCamFovSet() {
  myCamFov = cam ? ChooseCamFovSet(cam->aspect()) : std::nullopt;
  if (!myCamFov) myCamFov = DefaultCamFovSet();
}

engine::Transform* CameraManager::Cam() const { return cam ? cam->transform() : transform(); }

void CameraManager::Update() {
  engine::Transform* t = Cam();
  // Here something else may be moving the camera, so its position is taken over instead of
  // overwritten. When a driven state follows, it starts from that place without a jump. No shake
  // is added in this branch.
  if (camFsm.State() == CamStates::None || (anim && anim->isPlaying())) {
    prevPos = t->position();
    camFsm.Update();
    return;
  }
  // Takes off the shake of the last frame. Without this the offsets would add up and the camera
  // would drift.
  t->SetPosition(prevPos);
  camFsm.Update();
  // Must be saved before the shake is added. The noise offset is in the camera's own axes and is
  // turned into world axes below.
  prevPos = t->position();
  if (shake) {
    t->SetPosition(t->position() + t->TransformDirection(shake->GetNoiseOffset()));
    shake->UpdateShake(TimeManager::deltaTime());
  }
}

// ---------------------------------------------------------------- set-ups

void CameraManager::PlaceBehindBall(Vector3 offset, Vector3 target) {
  // Offset and target are given in the frame of the shot, with z along its direction and the
  // ball's centre as origin. For a ball of radius 0.1 starting at the origin and shot along +x,
  // the offset (0, 1, -3) puts the camera at (-3, 1.1, 0). Without a shot nothing moves.
  const std::optional<FramedShot> shots = stateData_->PlayerShot();
  if (!shots) return;
  const float radius = stateData_->BallRadius();
  const engine::Quaternion q = engine::Quaternion::LookRotation(shots->direction, Vector3::up());
  const Vector3 c = shots->startPosition + Vector3{0, radius, 0};
  engine::Transform* t = Cam();
  t->SetPosition(c + q * offset);
  // Update begins by returning the camera to prevPos, so a placement made between two updates
  // would be undone if it were not stored here.
  prevPos = t->position();
  t->LookAt(c + q * target, Vector3::up());
  // Measured once the camera has its final pose, and after the caller has set the field of view,
  // since both affect the projection. The follow later zooms with reference to this area.
  if (cam) strikerCamConfig.ballScreenArea = CameraUtils::ProjectSphere(c, radius, *cam);
  // Clears the speeds left by the previous shot, so that the next follow starts from rest.
  strikerCamConfig.camVelocity = Vector2{};
  strikerCamConfig.camFovVelociy = 0;
  if (shake) shake->ResetShake();
}

void CameraManager::PrepareStrikerEnter() {
  const StrikerView view = stateData_->StrikerSetUp();
  const CamFovByAspectRatio& sets = *myCamFov;
  const FovSet set = view.penaltyKicks ? sets.freeKicksFovSet : sets.shootingRaceFovSet;
  if (cam) cam->SetFieldOfView(set.graphicalFov);
  strikerCamConfig.camFov = set.graphicalFov;
  Vector3 offset, target;
  // The framing is worked out for the logical angle while the camera shows the graphical one, so
  // the two can be tuned apart.
  CameraUtils::GetBallOffsetAndTarget(view.distance, view.ballScreenY, view.angle, set.logicalFov, offset, target);
  // Minus z is away from the shot direction, so this puts the camera 0.3 further back; the target
  // stays.
  if (view.windCloser) offset.z -= 0.3f;
  PlaceBehindBall(offset, target);
}

void CameraManager::PrepareStrikerReplayEnter() {
  // Uses the angle that PrepareStrikerEnter stored, so the replay opens at the zoom the live shot
  // started with.
  if (cam) cam->SetFieldOfView(strikerCamConfig.camFov);
  Vector3 offset, target;
  CameraUtils::GetRandomReplayConfig(offset, target);
  PlaceBehindBall(offset, target);
}

void CameraManager::PrepareGoalkeeperEnter() {
  const CameraSubject& data = *stateData_;
  if (cam) cam->SetFieldOfView(gkCamConfig.camFovValue);
  const Vector3 k = data.KeeperCenter().value_or(Vector3{});
  if (engine::Transform* goalNet = data.GoalNet()) {
    if (auto* net = goalNet->GetComponent<engine::Renderer>(); net && net->sharedMaterial()) {
      net->sharedMaterial()->SetFloat("_AlphaBack", gkCamConfig.netAlpha);
    }
  }
  const std::optional<FramedShot> shots = data.OpponentShot();
  const Vector3 s = shots ? shots->startPosition : Vector3{};
  // Spot 0 is framed as the centre, which is also what a missing shot gets. Spot 2 shifts the
  // camera's line to plus x, other spots to minus x.
  const int32_t i = shots ? shots->startSpot : 0;
  float back, look;
  if (i != 0) {
    gkCamConfig.displace = Vector3{i == 2 ? gkCamConfig.sidePosDisplace : -gkCamConfig.sidePosDisplace, 0, 0};
    back = gkCamConfig.camPosDir;
    look = gkCamConfig.camLookDir;
  } else {
    gkCamConfig.displace = Vector3{gkCamConfig.centerPosDisplace, 0, 0};
    // The smaller values move the camera 0.55 and the point it looks at 1.4 further along the line
    // towards the keeper.
    back = gkCamConfig.camPosDir - 0.55f;
    look = gkCamConfig.camLookDir - 1.4f;
  }
  const Vector3 from = s + gkCamConfig.displace;
  const Vector3 dir = (k - from).normalized();
  engine::Transform* t = Cam();
  t->SetPosition(from - dir * back + Vector3{0, gkCamConfig.camPosUp, 0});
  t->LookAt(k - dir * look, Vector3::up());
  startPos = prevPos = t->position();
  if (shake) shake->ResetShake();
  // Starts a new turn for GoalkeeperBallFollowExec. The rest rotation has to be read after LookAt,
  // because the turn is later bounded by this first view.
  keeperTurnStopped = false;
  keeperRestRotation = t->rotation();
}

void CameraManager::BagCutsceneEnter() {
  if (!anim) return;
  const ServerConnection* connection = ServerConnection::Instance();
  // Without a connection the clip runs at normal speed. The speed is written on each entry, so a
  // value from an earlier run does not stay on the clip.
  const float speed = connection != nullptr && connection->HasLowRTT() ? bagCutSceneSpeedWithLowRTT : 1.0f;
  if (engine::AnimationState* clip = anim->GetState(kBagClip)) {
    anim->Play(kBagClip);
    clip->speed = speed;
  }
}

void CameraManager::FinishGameCutsceneEnter() {
  if (cam) cam->SetFieldOfView(40);
  // Goes back to None at once: the state only sets the angle, and from then on Update just records
  // where the camera is.
  camFsm.SetState(CamStates::None);
}

void CameraManager::SpecialEventRewardEnter() {
  if (cam) {
    cam->SetClearFlags(engine::CameraClearFlags::Nothing);
    cam->SetFieldOfView(40);
  }
  if (shake) shake->ResetShake();
  engine::Transform* t = Cam();
  t->SetPosition(Vector3{0, 0.52f, -0.83f});
  // 346 degrees about x is the same pitch as -14.
  t->SetEulerAngles(Vector3{346, 0, 0});
}

void CameraManager::SpecialEventRewardExit() {
  // Sets a solid colour, not the flags in force before entry; a skybox has to be asked for again.
  if (cam) cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
}

void CameraManager::PauseBagAnimation() {
  if (!anim) return;
  // Read while the clip still holds its place, before Stop. If the clip is missing, the time of an
  // earlier pause is kept.
  if (const engine::AnimationState* clip = anim->GetState(kBagClip)) animationPauseTime = clip->time;
  anim->Stop();
}

void CameraManager::ResumeBagAnimation() {
  if (!anim) return;
  if (engine::AnimationState* clip = anim->GetState(kBagClip)) {
    anim->Play(kBagClip);
    clip->time = animationPauseTime;
  }
  // Cleared after use, so a second resume without a pause starts the clip from its beginning.
  animationPauseTime = 0;
}

void CameraManager::SetSkyboxActive(bool val) {
  if (cam) cam->SetClearFlags(val ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor);
}

// ---------------------------------------------------------------- follows

void CameraManager::MoveAlongOwnAxes(float dt, Vector2 velocity) {
  // Velocity is in units per second along the camera's right and up axes; depth is left alone.
  engine::Transform* t = Cam();
  t->SetPosition(t->position() + (t->right() * velocity.x + t->up() * velocity.y) * dt);
}

void CameraManager::updateCameraInShotStriker(bool isReplay, bool forLuckyShot) {
  const float dt = TimeManager::deltaTime();
  const std::optional<FramedShot> shot = stateData_->PlayerShot();
  engine::Transform* followed = stateData_->PlayerBallObject();
  // A zero step, as when time stands still, would be divided by further down.
  if (dt == 0 || !cam || followed == nullptr || !shot) return;
  engine::Transform* t = Cam();
  const Vector3 p = followed->position();
  const float f0 = cam->fieldOfView();
  const float fKeep = CameraUtils::GetFov(p, stateData_->BallRadius(), *cam, strikerCamConfig.ballScreenArea);

  const Distance distance = shot->range;
  // The top speed of the zoom, rising with the strength of the shot. At strength 0.5 a normal shot
  // gets 27.5; Mid range makes that 30.8, and live penalty kicks 28.64.
  float m = Mathf::Lerp(25, forLuckyShot ? 50.0f : 30.0f, shot->strength);
  if (distance == Distance::Far) {
    m *= 1.135f;
  } else if (distance == Distance::Mid) {
    m *= 1.12f;
    if (stateData_->StrikerSetUp().penaltyKicks && !isReplay) m *= 0.93f;
  }
  // Keeps the zoom from aiming below this angle however small the ball becomes. SmoothDamp carries
  // its speed in camFovVelociy from frame to frame, so that member must not be reset in the middle
  // of a shot.
  const float floor = forLuckyShot ? 16.0f : 23.0f;
  const float f = Mathf::SmoothDamp(f0, Mathf::Max(fKeep, floor), strikerCamConfig.camFovVelociy, 0.2f,
                                    forLuckyShot ? 1.2f * m : m, dt);
  cam->SetFieldOfView(f);

  // Read after the new angle is set, because the same angle goes into tanHalf; mixing old and new
  // would misjudge the sideways distance.
  const Vector3 viewport = cam->WorldToViewportPoint(p);
  const float x = viewport.x, z = viewport.z;
  const float tanHalf = Mathf::Tan(f * 0.5f * Mathf::Deg2Rad);
  const float a = cam->aspect();
  // Between 0.4 and 0.6 of the picture's width the ball may wander without moving the camera
  // sideways. At x = 0.7 the result is 0.8 * dt.
  float o = 0;
  if (x < 0.2f) {
    o = -32 * dt * (0.2f - x);
  } else if (x < 0.4f) {
    o = -8 * dt * (0.4f - x);
  } else if (x > 0.6f) {
    o = 8 * dt * (x - 0.6f);
  }
  if (isReplay) o *= 0.1f;
  float vertical = 0;
  if (distance == Distance::Near || distance == Distance::Far) {
    vertical = 2.0f;
  } else if (distance == Distance::Mid) {
    vertical = 1.9f;
  }
  // tanHalf * a * z is half the view's width at the ball's depth, and dividing by dt turns the
  // step into a speed. With tanHalf 0.5, aspect 2, depth 10 and x = 0.7 this is 10 * 0.8 = 8 units
  // per second.
  Vector2 wanted{tanHalf * a * z * o / dt, vertical};
  if (forLuckyShot) wanted.x *= 10;
  strikerCamConfig.camVelocity =
      Vector2::MoveTowards(strikerCamConfig.camVelocity, wanted, (forLuckyShot ? 32.0f : 12.0f) * dt);
  MoveAlongOwnAxes(dt, strikerCamConfig.camVelocity);

  // Only the replay turns the camera towards the ball; the live follow pans and zooms with its
  // direction unchanged. At 60 frames per second each step covers about 0.19 of the remaining
  // turn.
  if (isReplay) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(p - t->position());
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), look, 11.5f * engine::Time::deltaTime()));
  }
}

void CameraManager::StrikerBallFollowExec() {
  if (stateData_ == nullptr || !stateData_->CameraFollowsBall()) return;
  const std::optional<FollowedBall> followed = ball ? stateData_->PlayerBall() : std::nullopt;
  if (followed && followed->shouldUpdateCamera) {
    updateCameraInShotStriker(false, false);
    return;
  }
  const float dt = TimeManager::deltaTime();
  // Once the ball no longer asks for the camera, it coasts to a stop instead of freezing: a speed
  // of 2 is gone after half a second. The zoom runs out in the same way.
  strikerCamConfig.camVelocity = Vector2::MoveTowards(strikerCamConfig.camVelocity, Vector2{}, 4 * dt);
  MoveAlongOwnAxes(dt, strikerCamConfig.camVelocity);
  strikerCamConfig.camFovVelociy = Mathf::MoveTowards(strikerCamConfig.camFovVelociy, 0, 40 * dt);
  const float k = stateData_->StrikerSetUp().penaltyKicks ? 0.85f : 1.0f;
  if (cam) cam->SetFieldOfView(cam->fieldOfView() + k * dt * strikerCamConfig.camFovVelociy);
}

void CameraManager::StrikerBallLuckyShotFollowExec() {
  if (stateData_ == nullptr || !stateData_->CameraFollowsBall() || !stateData_->LuckyShotOnGoing()) return;
  const float dt = TimeManager::deltaTime();
  const std::optional<FollowedBall> followed = ball ? stateData_->PlayerBall() : std::nullopt;
  if (followed && followed->shouldUpdateCamera) {
    if (nextTimeUpdatePosition) updateCameraInShotStriker(false, true);
  } else if (nextTimeUpdatePosition) {
    strikerCamConfig.camVelocity = Vector2::MoveTowards(strikerCamConfig.camVelocity, Vector2{}, 40 * dt);
    MoveAlongOwnAxes(dt, Vector2{strikerCamConfig.camVelocity.x, 0});
    strikerCamConfig.camFovVelociy = Mathf::MoveTowards(strikerCamConfig.camFovVelociy, 0, 40 * dt);
  }
  // Runs after the move, and its answer decides whether the next frame may move the camera, so
  // moving and turning are linked one frame apart.
  nextTimeUpdatePosition = stateData_->LuckyShotCameraRotation(Cam());
}

void CameraManager::StrikerBallReplayFollowExec() {
  if (stateData_ == nullptr || !stateData_->CameraFollowsBall()) return;
  const std::optional<FollowedBall> followed = stateData_->PlayerBall();
  // No coasting here: when the ball stops asking, the camera stays where it is.
  if (followed && followed->shouldUpdateCamera) updateCameraInShotStriker(true, false);
}

void CameraManager::GoalkeeperBallFollowExec() {
  const std::optional<FollowedBall> followed =
      otherBall && stateData_ != nullptr ? stateData_->OpponentBall() : std::nullopt;
  if (!followed || !followed->physicsEnabled || !followed->shouldUpdateCamera || !cam) return;
  engine::Transform* t = Cam();
  const Vector3 seen = cam->WorldToViewportPoint(otherBall->position());
  const float x = seen.x;
  const Vector3 start = followed->shotStart.value_or(Vector3{});
  // Scales the sideways shift into the aim used at the end. With displace.x 1 and d 10 the turn
  // rests at x = 0.4, and a ball at x = 0.5 turns the camera by 2 degrees that frame.
  const float d = Vector3::Distance(t->position(), start);
  // The turn follows the ball only while the camera sees it and it is still on its way to the
  // goal: past the line, or outside the picture (behind the camera its viewport x mirrors), the
  // turn would swing the camera onto the posts and the side netting.
  if (const std::optional<Vector3> keeper = stateData_->KeeperCenter()) {
    Vector3 toGoal = *keeper - start;
    toGoal.y = 0;
    Vector3 past = otherBall->position() - *keeper;
    past.y = 0;
    // Heights are dropped, so this asks whether the ball has passed the upright plane through the
    // keeper's centre, square to the shot. From a start at z = 0 with the keeper at z = 11, a ball
    // at z = 11.5 stops the turn wherever it is sideways. A start on the centre itself is left
    // out, as its product of 0 would stop the turn at once. The flag stays set until
    // PrepareGoalkeeperEnter.
    if (toGoal.sqrMagnitude() > 0 && Vector3::Dot(past, toGoal) >= 0) keeperTurnStopped = true;
  }
  if (seen.z <= 0 || x < 0 || x > 1) keeperTurnStopped = true;
  // The view before the shot bounds the turn: tracking a ball that passes beside the camera
  // would otherwise carry the camera round onto the posts, rolling the horizon as it turns.
  const Vector3 rest = engine::Quaternion::Inverse(keeperRestRotation) * (otherBall->position() - t->position());
  // Half the view's width per unit of depth: at 90 degrees and aspect 2 it is 2, so a ball 10
  // units ahead stops the turn once it is more than 20 to the side.
  const float halfWidth = std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad) * cam->aspect();
  if (rest.z <= 0 || std::fabs(rest.x) > halfWidth * rest.z) keeperTurnStopped = true;
  if (const std::optional<Vector3> keeper = stateData_->KeeperModelPosition()) {
    // Backs away from a keeper closer than 4.31 at 1.23 units per second. The direction is
    // flattened first so the camera keeps its height, and this goes on after the turn has stopped.
    if (Vector3::Distance(t->position(), *keeper) < 4.31f) {
      Vector3 forward = t->forward();
      forward.y = 0;
      t->SetPosition(t->position() + forward.normalized() * (-1.23f * TimeManager::deltaTime()));
    }
  }
  // Applied each frame as it stands, not scaled by the step; about the world's up axis, so that
  // the camera, which looks down at the striker, keeps the horizon level as it turns.
  if (!keeperTurnStopped)
    t->Rotate(Vector3{0, (x + gkCamConfig.displace.x / d - 0.5f) * 20.0f, 0}, engine::Space::World);
}

}  // namespace Rerora::Cameras
