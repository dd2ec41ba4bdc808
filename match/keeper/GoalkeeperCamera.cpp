/*
 * Places the keeper's camera for a shot, turns it after the ball in flight and finally eases it
 * backwards. PrepareNewShot has to succeed first: it sets displace and startPos, which the later
 * stages measure from, and it cancels an end move still under way. FollowBall sets
 * shouldAnimatePos once it has turned the camera; without that flag the end move finishes at once.
 * StartEndMove runs AnimateToPos as a routine over several frames, with running true while it
 * lasts. The state data is kept by pointer, in lastData and in the routine, so it must outlive
 * both.
 */
#include "match/keeper/GoalkeeperCamera.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(Rerora::Cameras::GoalkeeperCamera, engine::Component);

namespace Rerora::Cameras {

using engine::Vector3;

namespace {

// Where the shot starts; false without the opponent's striker.
bool ShotStart(const GameplayManagerStateData& data, Vector3& start, int32_t& index) {
  if (!data.otherPlayerShots) return false;
  start = data.otherPlayerShots->startPosition;
  const Stage::ShootPosition* spot = data.otherPlayerShots->ShotStartPosition();
  // Without a spot the index is 0, which PrepareNewShot treats as the central spot.
  index = spot != nullptr ? spot->index : 0;
  return true;
}

}  // namespace

void GoalkeeperCamera::CamConfig::Fields(engine::FieldVisitor& v) {
  v.Field("camPosDir", camPosDir);
  v.Field("camPosUp", camPosUp);
  v.Field("camLookDir", camLookDir);
  v.Field("camFovValue", camFovValue);
  v.Field("sidePosDisplace", sidePosDisplace);
  v.Field("centerPosDisplace", centerPosDisplace);
  v.Field("netAlpha", netAlpha);
  v.Field("endAnimSpeed", endAnimSpeed);
  v.Field("endAnimDisplace", endAnimDisplace);
  v.Field("endAnimRotSpeed", endAnimRotSpeed);
  v.Field("endAnimZStart", endAnimZStart);
}

void GoalkeeperCamera::Awake() {
  cam = GetComponent<engine::Camera>();
  shake = GetComponent<CameraShake>();
}

void GoalkeeperCamera::StopEndMove() {
  if (endMove_.valid()) StopRoutine(endMove_);
  endMove_ = {};
}

bool GoalkeeperCamera::PrepareNewShot(GameplayManagerStateData& data) {
  // Stored before the checks, so ChangeCamConfig can retry with this data even after a false
  // return. When only the striker is missing, the field of view and net alpha have already changed
  // but the transform has not.
  lastData = &data;
  nextPos = Vector3{};
  running = shouldAnimatePos = false;
  StopEndMove();
  if (camConfigs.empty() || !cam || !data.goalkeeper) return false;
  // The index is public, so it is clamped: with 3 views, 5 becomes 2. The empty check above must
  // stay first, or the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  const CamConfig& c = camConfigs[static_cast<size_t>(std::clamp<int32_t>(
      camConfigIndex, 0, static_cast<int32_t>(camConfigs.size()) - 1))];
  cam->SetFieldOfView(c.camFovValue);
  if (net)
    if (auto* renderer = net->GetComponent<engine::Renderer>())
      if (auto material = renderer->sharedMaterial()) material->SetFloat("_AlphaBack", c.netAlpha);
  const Vector3 keeper = data.goalkeeper->GKCenter();
  Vector3 start;
  int32_t index = 0;
  if (!ShotStart(data, start, index)) return false;
  float back = c.camPosDir, look = c.camLookDir;
  if (index != 0) {
    displace = Vector3{index == 2 ? c.sidePosDisplace : -c.sidePosDisplace, 0, 0};
  } else {
    // The central spot sits nearer and looks nearer the keeper.
    displace = Vector3{c.centerPosDisplace, 0, 0};
    back -= 0.55f;
    look -= 1.4f;
  }
  // The camera stands behind the displaced start, on the line from the keeper. With start (0, 0,
  // 20), index 2, sidePosDisplace 1.3 and camPosDir 3, the reference is (1.3, 0, 20) and the
  // camera sits 3 units beyond it, raised by camPosUp. It aims at a point look units short of the
  // keeper.
  const Vector3 reference = start + displace;
  const Vector3 dir = (keeper - reference).normalized();
  engine::Transform* t = transform();
  t->SetPosition(reference - dir * back + Vector3{0, c.camPosUp, 0});
  t->LookAt(keeper - dir * look);
  prevPos = startPos = t->position();
  if (shake) shake->ResetShake();
  return true;
}

void GoalkeeperCamera::FollowBall(GameplayManagerStateData& data, bool rotate) {
  engine::Transform* t = transform();
  prevPos = t->position();
  if (shake) {
    // The offset is in the camera's own axes, hence the rotation before it is added.
    t->SetPosition(t->position() + t->rotation() * shake->noiseOffset);
    shake->UpdateShake(engine::Time::deltaTime());
  }
  if (!rotate || !data.otherBallPhysics || !data.otherBallPhysics->shouldUpdateCamera() || !cam) return;
  // The turn is worked out from the unshaken position, so the offset just added is taken back.
  t->SetPosition(prevPos);
  Vector3 start;
  int32_t index = 0;
  if (!ShotStart(data, start, index)) return;
  const float dist = (t->position() - start).magnitude();
  // A camera standing on the shooting spot has no direction to turn by.
  if (dist <= 0) return;
  // Viewport x is 0.5 at the centre. The turn is zero when the ball sits at 0.5 - displace.x /
  // dist: with displace.x 1.3 and dist 5.2 that is 0.25, so a displaced camera keeps the ball off
  // centre.
  const float b = cam->WorldToViewportPoint(data.otherBallPhysics->transform()->position()).x;
  t->Rotate(Vector3::up(), (b + displace.x / dist - 0.5f) * rotationSpeed * GameplayManager::Services().GameClockDeltaTime());
  shouldAnimatePos = true;
}

void GoalkeeperCamera::StartEndMove(GameplayManagerStateData& data) {
  StopEndMove();
  // Set before the routine starts: AnimateToPos may finish inside StartRoutine and clear it, and
  // setting it afterwards would leave it true.
  running = true;
  endMove_ = StartRoutine(AnimateToPos(&data));
}

engine::Routine GoalkeeperCamera::AnimateToPos(GameplayManagerStateData* data) {
  if (camConfigs.empty() || !shouldAnimatePos || data == nullptr) {
    running = shouldAnimatePos = false;
    co_return;
  }
  // A copy rather than a reference, because it is used across frames in which camConfigs may
  // change.
  const CamConfig c = camConfigs[static_cast<size_t>(std::clamp<int32_t>(
      camConfigIndex, 0, static_cast<int32_t>(camConfigs.size()) - 1))];
  engine::Transform* t = transform();
  while (true) {
    const bool touched = data->otherBallPhysics && data->otherBallPhysics->gkCollided;
    if (t->position() == nextPos || touched) break;
    // The pull-back is measured from startPos and recomputed each frame, since turning changes
    // forward. With endAnimDisplace 1.5 and 0.5 travelled, the target is 1.0 behind the camera;
    // past 1.5 it is the camera's own position.
    const float travelled = (t->position() - startPos).magnitude();
    const float remaining = travelled > c.endAnimDisplace ? 0.0f : c.endAnimDisplace - travelled;
    nextPos = t->position() - t->forward() * remaining;
    Vector3 start;
    int32_t index = 0;
    if (cam && data->goalkeeper && data->otherBallPhysics && ShotStart(*data, start, index)) {
      const float dist = (t->position() - start).magnitude();
      if (dist > 0) {
        // Steers by the midpoint of keeper and ball: at 0.4 and 0.8 the midpoint is 0.6, which
        // without displacement leaves 0.1 to turn by.
        const float k = cam->WorldToViewportPoint(data->goalkeeper->GKCenter()).x;
        const float b = cam->WorldToViewportPoint(data->otherBallPhysics->transform()->position()).x;
        t->Rotate(Vector3::up(), (displace.x / dist + (k + b) / 2 - 0.5f) * c.endAnimRotSpeed *
                                     GameplayManager::Services().GameClockDeltaTime());
      }
    }
    const Vector3 before = t->position();
    // Covers a share of the remaining way: at speed 2 a 0.1 second frame covers a fifth. The cap
    // of 1 keeps a long frame from overshooting.
    t->SetPosition(before + (nextPos - before) * std::min(1.0f, engine::Time::deltaTime() * c.endAnimSpeed));
    // Easing out in floats can stall short of the target: a move that no
    // longer moves has arrived.
    if (t->position() == before && engine::Time::deltaTime() > 0) break;
    co_await engine::NextFrame{};
  }
  running = shouldAnimatePos = false;
  endMove_ = {};
}

void GoalkeeperCamera::ChangeCamConfig() {
  // With no views there is nothing to cycle through.
  if (camConfigs.empty()) return;
  shouldAnimatePos = false;
  camConfigIndex = (camConfigIndex + 1) % static_cast<int32_t>(camConfigs.size());
  // The camera is placed again at once only if the active goalkeeper is the one from the last
  // shot; otherwise the new index waits for the next PrepareNewShot.
  GameplayManager* gm = GameplayManager::Get();
  if (gm != nullptr && lastData != nullptr && gm->GetActiveGoalkeeper() != nullptr &&
      gm->GetActiveGoalkeeper() == lastData->goalkeeper.get())
    PrepareNewShot(*lastData);
}

void GoalkeeperCamera::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("net", net);
  v.Field("camConfigs", camConfigs);
  v.Field("rotationSpeed", rotationSpeed);
}

const engine::MessageTable& GoalkeeperCamera::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("ChangeCamConfig", &GoalkeeperCamera::ChangeCamConfig)});
  return table;
}

}  // namespace Rerora::Cameras
