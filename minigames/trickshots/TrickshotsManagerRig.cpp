// The stage rig of street trickshots: the striker, the main camera on the
// emote camera's joint, the trickshots camera as the touch trail's camera and
// the match ball on its rig, each trick's clips put into the three animators
// through override controllers; everything taken is saved and put back.

#include <memory>
#include <string>

#include "core/Scheduler.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/level/LevelManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "presentation/CameraManager.h"
#include "presentation/stage/ShadowMapCamera.h"

namespace {

using Controller = std::shared_ptr<const engine::RuntimeAnimatorController>;

// The two masks share no bit, 3 being 0b0011 and 12 being 0b1100, so a character value can be
// matched against clip entries bit by bit.
constexpr int32_t kMale = 3, kFemale = 12;

// Looked up again on each call and null as soon as one link is missing, so callers must check it.
// Without a match the mask and the enabled state are left alone.
engine::Camera* MatchCamera() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr) return nullptr;
  Rerora::Cameras::CameraManager* cameras = match->GetStateData().cameraManager.get();
  return cameras != nullptr ? cameras->cam.get() : nullptr;
}

engine::GameObject* Striker() {
  LevelManager* level = LevelManager::Instance();
  return level != nullptr ? level->PlayerStriker.get() : nullptr;
}

// A failed load is logged and returned as null. The caller's reference then stays empty and the
// staging goes on without that rig.
engine::GameObject* MakeRig(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load(name), parent);
  if (go == nullptr) engine::Debug::LogError("[Trickshots] no rig template \"" + name + "\"");
  return go;
}

// The first child, else the object itself.
engine::Transform* FirstChildOf(engine::Transform* t) {
  // The fallback lets a rig or emote object without children serve as its own mount point.
  if (t == nullptr) return nullptr;
  return t->childCount() > 0 ? t->GetChild(0) : t;
}

// The ball's blob shadow; the striker's shadow map casts the ball while staged.
void SwitchBlobShadow(engine::Transform* ball, bool on) {
  if (auto* projector = ball->GetComponentInChildren<engine::Projector>(true)) projector->SetEnabled(on);
}

ShadowMapCamera* StrikerShadows() {
  engine::GameObject* striker = Striker();
  return striker != nullptr ? striker->GetComponentInChildren<ShadowMapCamera>(true) : nullptr;
}

// An override of `base` with the trick's clips in the named slots; null without a base.
std::shared_ptr<engine::AnimatorOverrideController> Overrides(
    const Controller& base, std::initializer_list<std::pair<const char*, engine::AnimationClipPtr>> slots) {
  // A null result tells SetAnimators to leave that animator's controller as it is.
  if (!base) return nullptr;
  // Each call builds a new override on top of the base, so the shared base controller never
  // carries a trick's clips.
  auto controller = std::make_shared<engine::AnimatorOverrideController>(base);
  for (const auto& [slot, clip] : slots) EmoteUtils::ApplyClip(controller.get(), clip, slot);
  return controller;
}

}  // namespace

// Fills the references that InitCamera, InitBall and SetAnimators work on, so it has to run before
// them. They skip whatever is left empty here.
void TrickshotsManager::TakeSceneReferences() {
  LevelManager* level = LevelManager::Instance();
  if (level == nullptr) {
    engine::Debug::LogWarning("[Trickshots] no level in the scene; the tricks play without their rig");
    return;
  }
  if (engine::Camera* camera = level->MainCamera()) {
    mainCameraTransform = camera->transform();
    // Saved only once per staging. With a view of 60, a second call would read back the stage's 52
    // and RestoreCamera would then leave the camera at 52.
    if (!fovSaved) {
      oldFieldOfView = camera->fieldOfView();
      fovSaved = true;
    }
    camera->SetFieldOfView(TRICKSHOT_CAMERA_FOV);
  }
  cameraEmote = level->CameraEmoteJoint;
  cameraEmoteAnimator = level->CameraEmoteAnimator;
  engine::GameObject* striker = level->PlayerStriker.get();
  strikerAnimator = striker != nullptr ? striker->GetComponentInChildren<engine::Animator>(true) : nullptr;
  engine::Transform* emote = cameraEmoteAnimator ? cameraEmoteAnimator->transform() : nullptr;
  // The rigs become siblings of the emote camera, not its children, so the movement of its own
  // transform does not carry them along. Without an emote camera they are made with no parent.
  engine::GameObject* rigParent = emote != nullptr && emote->parent() != nullptr ? emote->parent()->gameObject() : nullptr;
  // An existing rig is reused, and one that failed to load is tried again on the next call.
  if (!ballTrickshotsInstance) ballTrickshotsInstance = MakeRig(ballRigTemplate, rigParent);
  if (!cameraTrickshotsInstance) cameraTrickshotsInstance = MakeRig(cameraRigTemplate, rigParent);
  ballAnimator = ballTrickshotsInstance ? ballTrickshotsInstance->GetComponent<engine::Animator>() : nullptr;
}

Controller TrickshotsManager::StrikerAvatarController(int32_t character) const {
  if (const AnimatorAvatarCustomVariant* variant = EmoteUtils::StrikerCustomVariant()) {
    // Everything but 3 counts as female here, so the unknown character 0 looks for the avatar
    // entry of 12.
    const int32_t wanted = character == kMale ? kMale : kFemale;
    for (const AnimatorAvatarCustomVariant::AnimatorAvatar& avatar : variant->AnimatorAvatars) {
      if (static_cast<int32_t>(avatar.Character) != wanted) continue;
      if (auto controller = engine::AnimatorController::Load(avatar.Controller)) return controller;
      // The first entry for the character decides. If its controller does not load, the search
      // ends and the animator's own controller is the answer.
      break;
    }
  }
  return strikerAnimator ? strikerAnimator->runtimeAnimatorController() : nullptr;
}

void TrickshotsManager::SetupPlayer() {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    match->SetPlayerAtPosition(Rerora::Player::PlayerShots::PositioningType::MiddleRight);
    match->SetPlayerAtDistance(Rerora::Player::PlayerShots::Distance::Near, true);
    Rerora::GameplayManagerStateData& data = match->GetStateData();
    if (data.playerShots) data.playerShots->PlaceStriker(true, data, true);
  }
  if (engine::GameObject* striker = Striker()) {
    // Done after the placing above, so that any turn or scale it leaves on the striker is
    // overwritten and the clips start from a neutral pose.
    striker->transform()->SetRotation(engine::Quaternion::identity());
    striker->transform()->SetLocalScale(engine::Vector3::one());
  }
  AddStrikerAnimator();
  if (!strikerAnimator)
    engine::Debug::LogWarning("[Trickshots] no striker in the scene; its tricks are not shown");
  // Read after AddStrikerAnimator because the fallback asks the animator itself. This is the base
  // for every trick's override and what RestoreControllers puts on the striker, and it can differ
  // from the controller the animator was carrying.
  strikerOldController = StrikerAvatarController(ActiveCharacter());
  IdleAnimation();
}

// The run plays on the striker's own animator; a striker without one is lent
// one for the run and loses it again.
void TrickshotsManager::AddStrikerAnimator() {
  engine::GameObject* striker = Striker();
  // Returning here, or with an animator found below, leaves strikerAnimatorAdded false, so
  // RemoveStrikerAnimator does not destroy an animator that belongs to the striker.
  if (striker == nullptr || strikerAnimator) return;
  if (engine::Animator* own = striker->GetComponentInChildren<engine::Animator>(true)) {
    strikerAnimator = own;
    return;
  }
  engine::Animator* added = striker->AddComponent<engine::Animator>();
  // Set before StrikerAvatarController is called, since that function falls back on
  // strikerAnimator. A new animator with no controller then yields null and the named default is
  // loaded instead.
  strikerAnimator = added;
  strikerAnimatorAdded = true;
  if (auto base = StrikerAvatarController(ActiveCharacter()))
    added->SetRuntimeAnimatorController(base);
  else
    added->SetController(strikerController);
}

void TrickshotsManager::RemoveStrikerAnimator() {
  if (!strikerAnimatorAdded) return;
  // Removed at once, so a later search through the striker's components does not pick up the
  // borrowed animator as its own.
  if (engine::Animator* added = strikerAnimator.get()) engine::Object::DestroyImmediate(added);
  strikerAnimator = nullptr;
  strikerAnimatorAdded = false;
}

void TrickshotsManager::InitCamera() {
  // The tricks are seen through the match camera, which the last match's page switched off.
  if (engine::Camera* match = MatchCamera()) match->SetEnabled(true);
  engine::Transform* camera = mainCameraTransform.get();
  engine::Transform* joint = cameraEmote.get();
  // The flag keeps a second call from saving the pose on the joint as the one to return to.
  if (camera != nullptr && joint != nullptr && !cameraStaged) {
    // Position and angles are taken in world space before the camera changes parent. Afterwards a
    // zero local pose puts it exactly on the joint, and it follows the joint's animation.
    cameraStartPosition = camera->position();
    cameraStartRotation = camera->eulerAngles();
    cameraStartParent = camera->parent();
    camera->SetParent(joint, false);
    camera->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    cameraStaged = true;
  }
  if (engine::Animator* emote = cameraEmoteAnimator.get(); emote != nullptr && !emoteStaged) {
    engine::Transform* t = emote->transform();
    emoteCameraStartPosition = t->position();
    // The emote camera is moved to the striker, so the trick's camera clip plays around the place
    // where the striker stands.
    if (engine::GameObject* striker = Striker()) t->SetPosition(striker->transform()->position());
    emoteCameraStartRotation = t->rotation();
    t->SetRotation(engine::Quaternion::identity());
    // SetAnimators builds the camera override on this controller. If it ran before this line, the
    // base would be null and the trick's camera clip would not be put in.
    cameraEmoteOldController = emote->runtimeAnimatorController();
    emoteStaged = true;
  }
  // The emote camera's pose is taken in the scheduler's next pass.
  Scheduler::Add(std::vector<Scheduler::Action>{[] {
    // The manager is fetched again instead of captured, because it may be gone when the scheduler
    // runs this. A run that has ended by then changes nothing.
    TrickshotsManager* self = TrickshotsManager::Instance();
    if (self == nullptr || !self->ChallengeOnGoing) return;
    engine::GameObject* rig = self->cameraTrickshotsInstance.get();
    engine::Transform* pose = FirstChildOf(self->cameraEmoteAnimator ? self->cameraEmoteAnimator->transform() : nullptr);
    if (rig != nullptr && pose != nullptr) rig->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    Rerora::Player::PlayerInputs* inputs = match != nullptr ? match->GetStateData().playerInputs.get() : nullptr;
    // Only the swap of the trail camera happens once. The rig's pose above is renewed on every
    // pass, and the flag keeps oldTrailCam from being overwritten with the stage's own camera.
    if (inputs == nullptr || rig == nullptr || self->trailCamStaged) return;
    self->oldTrailCam = inputs->trailCam;
    inputs->trailCam = rig->GetComponent<engine::Camera>();
    self->trailCamStaged = true;
  }});
}

void TrickshotsManager::InitBall() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr) return;
  Rerora::GameplayManagerStateData& data = match->GetStateData();
  // The rig's animation moves the ball, not its own flight.
  if (data.ballPhysics) data.ballPhysics->ForceEnginePhysics(true);
  ball = data.GetActiveBall();
  // Serves as the base of the ball's overrides, so InitBall has to come before SetAnimators.
  ballOldController = ballAnimator ? ballAnimator->runtimeAnimatorController() : nullptr;
  engine::Transform* b = ball.get();
  engine::GameObject* rig = ballTrickshotsInstance.get();
  if (b == nullptr || rig == nullptr || ballStaged) return;
  ballStartParent = b->parent();
  b->SetParent(FirstChildOf(rig->transform()), false);
  b->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
  // Reparenting with false keeps the local values, so this is still the scale the ball had under
  // its old parent.
  prevBallScale = b->localScale();
  b->SetLocalScale(engine::Vector3::one());
  b->gameObject()->SetActive(true);
  // The ball already hangs on the rig, so moving the rig to the striker brings the ball along.
  if (engine::GameObject* striker = Striker()) rig->transform()->SetPosition(striker->transform()->position());
  // The ball is not part of the striker, so its renderer has to be registered with the striker's
  // shadow map by hand. RestoreBall takes it out again.
  if (ShadowMapCamera* shadows = StrikerShadows())
    if (auto* renderer = b->gameObject()->GetComponent<engine::Renderer>()) shadows->AddCustomCaster(renderer);
  SwitchBlobShadow(b, false);
  ballStaged = true;
}

void TrickshotsManager::SetAnimators() {
  // Puts the animators back on their saved controllers first. An animator that gets no override
  // below then does not keep the previous trick's clips.
  RestoreControllers();
  const int32_t c = ActiveCharacter();
  const TricksData* trick = currentTrickshotdata != nullptr ? currentTrickshotdata->data : nullptr;
  // Picks one of the trick's clip getters through a member pointer and gives null when no trick is
  // loaded.
  auto clip = [trick](engine::AnimationClipPtr (TricksData::*choose)(int32_t) const, int32_t character) {
    return trick != nullptr ? (trick->*choose)(character) : nullptr;
  };
  if (engine::Animator* a = ballAnimator.get())
    if (auto o = Overrides(ballOldController, {{"Ball_TrickShot_01_idle", clip(&TricksData::GetBallIdleAnimation, c)},
                                               {"Ball_TrickShot_01", clip(&TricksData::GetBallAnimation, c)}}))
      a->SetRuntimeAnimatorController(o);
  if (engine::Camera* camera = MatchCamera()) {
    // Zero means not saved yet. Without this check the second trick would store the already
    // widened stage mask as the original.
    if (oldCameraMask == 0) oldCameraMask = camera->cullingMask();
    camera->SetCullingMask(cameraMaskTrickshot());
  }
  if (engine::Animator* a = cameraEmoteAnimator.get())
    if (auto o = Overrides(cameraEmoteOldController,
                           {{"Camera_TrickShot_01", trick != nullptr ? trick->cameraAnimation : nullptr}}))
      a->SetRuntimeAnimatorController(o);
  if (engine::Animator* a = strikerAnimator.get())
    if (auto o = Overrides(strikerOldController, {{"Striker_TrickShot_01_idle", clip(&TricksData::GetIdleAnimation, c)},
                                                  {"Striker_TrickShot_01", clip(&TricksData::GetTrickshotAnimation, c)}}))
      a->SetRuntimeAnimatorController(o);
}

// A controller that was never saved is skipped, so the call at the start of SetAnimators does
// nothing for an animator not staged yet. The saved controllers are kept, as the next trick builds
// on them.
void TrickshotsManager::RestoreControllers() {
  if (engine::Animator* a = cameraEmoteAnimator.get(); a != nullptr && cameraEmoteOldController)
    a->SetRuntimeAnimatorController(cameraEmoteOldController);
  if (engine::Animator* a = ballAnimator.get(); a != nullptr && ballOldController)
    a->SetRuntimeAnimatorController(ballOldController);
  if (engine::Animator* a = strikerAnimator.get(); a != nullptr && strikerOldController)
    a->SetRuntimeAnimatorController(strikerOldController);
}

void TrickshotsManager::RestoreBall() {
  // Done before the staged check because InitBall forces engine physics even when it then finds no
  // ball or rig to stage.
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get())
    if (auto& physics = match->GetStateData().ballPhysics) physics->SetEnginePhysics(false);
  engine::Transform* b = ball.get();
  // If the ball went away with its scene there is nothing to put back, but the flag is still
  // cleared so that the next run stages its ball.
  if (!ballStaged || b == nullptr) {
    ballStaged = false;
    return;
  }
  if (ShadowMapCamera* shadows = StrikerShadows())
    if (auto* renderer = b->gameObject()->GetComponent<engine::Renderer>()) shadows->RemoveCustomCaster(renderer);
  SwitchBlobShadow(b, true);
  b->SetLocalScale(prevBallScale);
  b->SetParent(ballStartParent.get());
  // A ball that was switched off during the run is shown again when it leaves the stage.
  if (!b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
  ballStaged = false;
}

void TrickshotsManager::RestoreCamera() {
  if (cameraTrickshotsInstance) engine::Object::Destroy(cameraTrickshotsInstance.get());
  // The emptied reference makes TakeSceneReferences build a new camera rig for the next run.
  cameraTrickshotsInstance = nullptr;
  engine::Camera* camera = MatchCamera();
  // A mask of 0 would make the camera draw no layer, so it is applied only once a real one was
  // saved.
  if (camera != nullptr && oldCameraMask != 0) camera->SetCullingMask(oldCameraMask);
  if (engine::Transform* t = mainCameraTransform.get(); t != nullptr && cameraStaged) {
    // The saved pose is in world space, so it is set after the parent. The old parent's own
    // transform then cannot shift the result.
    t->SetParent(cameraStartParent.get());
    t->SetPosition(cameraStartPosition);
    t->SetRotation(engine::Quaternion::Euler(cameraStartRotation));
  }
  cameraStaged = false;
  // The stage's narrower view goes with it.
  if (engine::Transform* t = mainCameraTransform.get(); t != nullptr && fovSaved)
    if (auto* main = t->gameObject()->GetComponent<engine::Camera>()) main->SetFieldOfView(oldFieldOfView);
  // Cleared even when the camera is gone, so the next staging reads the field of view afresh.
  fovSaved = false;
  // Only the pose is returned here. The emote camera's controller is put back by
  // RestoreControllers.
  if (engine::Animator* emote = cameraEmoteAnimator.get(); emote != nullptr && emoteStaged) {
    emote->transform()->SetPosition(emoteCameraStartPosition);
    emote->transform()->SetRotation(emoteCameraStartRotation);
  }
  emoteStaged = false;
}
