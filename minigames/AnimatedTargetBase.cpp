/*
 * Moves a target along an animation clip, draws that path as a line and predicts where the target
 * will be. Setup settles the clip name, samples the clip for the line and then starts it from its
 * offset. Sampling writes to the target's own transform, so code that looks along the path has to
 * put the clip back or start it again. OnHit takes a life and holds the clip, and Update times the
 * end of that hold.
 */
#include "minigames/AnimatedTargetBase.h"

#include <vector>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/render/LineRenderer.h"
#include "minigames/TargetsManager.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::AnimatedTargetBase, Rerora::Targets::PlaceableTargetBase);
ENGINE_REGISTER_TYPE(Rerora::Targets::AnimatedBullseye, Rerora::Targets::AnimatedTargetBase);

namespace Rerora::Targets {

void AnimatedTargetBase::Fields(engine::FieldVisitor& v) {
  PlaceableTargetBase::Fields(v);
  v.Field("anim", anim);
  v.Field("shakeAnim", shakeAnim);
  v.Field("pathLinePref", pathLinePref);
  v.Field("railResolution", railResolution);
}

engine::Vector3 AnimatedTargetBase::CurrentWorldPosition() const { return transform()->position(); }

// Plays the clip ahead from where it is, reads the place, and puts it back.
engine::Vector3 AnimatedTargetBase::GetFutureWorldPosition(float time) const {
  // With no playing clip the answer is the zero vector; a clip without length gives the current
  // place.
  if (animState_ == nullptr || !anim) return engine::Vector3{};
  const float length = animState_->length();
  if (!(length > 0)) return transform()->position();
  // Normalised time counts whole clip lengths. For a 4 s clip at 0.125, asking 2 s ahead gives
  // 0.125 + 2 / 4 = 0.625 at speed 1 and 0.375 at speed 0.5. During a pause the speed is 0, so the
  // answer is the current place.
  const float t0 = animState_->normalizedTime();
  // Callers ask on the targets' clock, which drives the clip.
  animState_->SetNormalizedTime(t0 + (time - TargetsManager::TargetClock()) / length * animState_->speed);
  anim->Sample();
  const engine::Vector3 at = transform()->position();
  // Setting the time back is not enough: without the second Sample the transform would stay at the
  // future place.
  animState_->SetNormalizedTime(t0);
  anim->Sample();
  return at;
}

void AnimatedTargetBase::Setup(const AnimatedTargetData& d) {
  animatedTargetData = d;
  // An unknown clip name falls back to the first clip the target has. This comes first because the
  // rail and Play both look the clip up by this name.
  if (anim && anim->GetState(d.animName) == nullptr && !anim->states().empty())
    animatedTargetData.animName = anim->states().front()->name();
  SetIdentity(d.id, d.spawnTime, d.targetType);
  // The rail must come before Play: it moves the same clip through its whole length and ends by
  // stopping it.
  SetupRail();
  Play();
  isMoving_ = true;
  hitPause = false;
  if (shakeAnim) shakeAnim->Stop();
  StartFadeIn();
}

void AnimatedTargetBase::Play() {
  // Cleared first, so a failed start leaves null here, which the methods using the state check
  // for.
  animState_ = nullptr;
  if (!anim) return;
  if (!anim->Play(animatedTargetData.animName)) return;
  animState_ = anim->GetState(animatedTargetData.animName);
  if (animState_ == nullptr) return;
  animState_->speed = animatedTargetData.speed;
  // The offset is normalised too: 0.125 of a 4 s clip starts it 0.5 s in. The Sample below places
  // the target there without waiting for a frame.
  animState_->SetNormalizedTime(animatedTargetData.startOffset);
  anim->Sample();
}

void AnimatedTargetBase::SetupRail() {
  // The line is created once and kept; Free just deactivates it, and the next Setup fills it with
  // new points.
  if (!rail && !pathLinePref.empty())
    if (engine::GameObject* line = engine::Instantiate(engine::Template::Load(pathLinePref)))
      rail = line->GetComponent<engine::LineRenderer>();
  if (!rail) return;
  rail->gameObject()->SetActive(true);
  if (!anim || !anim->Play(animatedTargetData.animName)) return;
  engine::AnimationState* state = anim->GetState(animatedTargetData.animName);
  if (state == nullptr) return;
  // At least one step, so the division below cannot be by zero.
  const int32_t n = railResolution > 0 ? railResolution : 1;
  state->speed = 1;
  std::vector<engine::Vector3> points;
  points.reserve(static_cast<size_t>(n) + 1);
  // The samples stop short of the end: 20 steps give 0, 0.05 and so on up to 0.95. A looping clip
  // then gets its first point again, 21 in all.
  for (int32_t i = 0; i < n; ++i) {
    state->SetNormalizedTime(static_cast<float>(i) / static_cast<float>(n));
    anim->Sample();
    points.push_back(transform()->position() - engine::Vector3{0, 0, kRailDepth});
  }
  if (state->effectiveWrapMode() == engine::WrapMode::Loop) points.push_back(points.front());
  rail->SetPositions(std::move(points));
  anim->Stop();
}

void AnimatedTargetBase::Free() {
  PlaceableTargetBase::Free();
  if (rail) rail->gameObject()->SetActive(false);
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
  // With 3 lives the first two hits return false and the third returns true.
  return animatedTargetData.lifes < 1;
}

void AnimatedTargetBase::Update() {
  if (hitPause && TimeManager::time() - hitPauseTime > kHitPauseDuration) {
    hitPause = false;
    Resume();
  }
}

}  // namespace Rerora::Targets
