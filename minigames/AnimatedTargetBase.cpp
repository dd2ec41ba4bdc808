#include "minigames/AnimatedTargetBase.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::AnimatedTargetBase, Rerora::Targets::PlaceableTargetBase);
ENGINE_REGISTER_TYPE(Rerora::Targets::AnimatedBullseye, Rerora::Targets::AnimatedTargetBase);

namespace Rerora::Targets {

void AnimatedTargetBase::Fields(engine::FieldVisitor& v) {
  PlaceableTargetBase::Fields(v);
  v.Field("anim", anim);
  v.Field("shakeAnim", shakeAnim);
}

engine::Vector3 AnimatedTargetBase::CurrentWorldPosition() const { return transform()->position(); }

// The engine's clips carry no position curves yet: the path is where the
// target stands, now and later.
engine::Vector3 AnimatedTargetBase::GetFutureWorldPosition(float /*time*/) const {
  if (animState_ == nullptr) return engine::Vector3{};
  return transform()->position();
}

void AnimatedTargetBase::Setup(const AnimatedTargetData& d) {
  animatedTargetData = d;
  if (anim && anim->GetState(d.animName) == nullptr && !anim->states().empty())
    animatedTargetData.animName = anim->states().front()->name();
  SetIdentity(d.id, d.spawnTime, d.targetType);
  Play();
  isMoving_ = true;
  hitPause = false;
  if (shakeAnim) shakeAnim->Stop();
  StartFadeIn();
}

void AnimatedTargetBase::Play() {
  animState_ = nullptr;
  if (!anim) return;
  if (!anim->Play(animatedTargetData.animName)) return;
  animState_ = anim->GetState(animatedTargetData.animName);
  if (animState_ == nullptr) return;
  animState_->speed = animatedTargetData.speed;
  animState_->SetNormalizedTime(animatedTargetData.startOffset);
  anim->Sample();
}

void AnimatedTargetBase::Pause() {
  if (animState_ == nullptr) return;
  lastPausedNormalizedSpeed = animState_->speed;
  animState_->speed = 0;
}

void AnimatedTargetBase::Resume() {
  if (animState_ != nullptr) animState_->speed = lastPausedNormalizedSpeed;
}

bool AnimatedTargetBase::OnHit() {
  --animatedTargetData.lifes;
  if (shakeAnim) shakeAnim->Play("Shake");
  Pause();
  hitPause = true;
  hitPauseTime = TimeManager::time();
  return animatedTargetData.lifes < 1;
}

void AnimatedTargetBase::Update() {
  if (hitPause && TimeManager::time() - hitPauseTime > kHitPauseDuration) {
    hitPause = false;
    Resume();
  }
}

}  // namespace Rerora::Targets
