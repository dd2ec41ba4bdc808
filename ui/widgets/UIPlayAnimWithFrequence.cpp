/*
 * Alternates between waiting a random time and playing the animation once. OnEnable goes back to
 * waiting, with the range for the first wait. Update starts the animation when the wait is over,
 * watches for its end and then draws the next wait from the regular range.
 */
#include "ui/widgets/UIPlayAnimWithFrequence.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "ui/widgets/AnimationExtensions.h"

ENGINE_REGISTER_TYPE(UIPlayAnimWithFrequence, engine::Component);

namespace {

engine::AnimationState* DefaultState(engine::Animation* a) {
  // The state is looked up by the name of the default clip; the result is null if the animation,
  // clip or state is missing.
  return a != nullptr && a->clip() ? a->GetState(a->clip()->name) : nullptr;
}

}  // namespace

void UIPlayAnimWithFrequence::OnSetTimeFreqValues() {
  timeFreq = animating ? engine::Random::Range(timeFreqMin, timeFreqMax)
                       : engine::Random::Range(firstTimeFreqMin, firstTimeFreqMax);
}

void UIPlayAnimWithFrequence::OnEnable() {
  // The clock may not exist yet when the object is enabled. A lastTime still at -1 is then set by
  // the first waiting Update.
  if (TimeManager::Get() != nullptr && TimeManager::Get()->MasterSource() != nullptr) lastTime = TimeManager::time();
  animating = false;
  timeFreq = engine::Random::Range(firstTimeFreqMin, firstTimeFreqMax);
  if (engine::Animation* a = anim.get()) {
    a->Stop();
    AnimationExtensions::Reset(a);
  }
}

void UIPlayAnimWithFrequence::Update() {
  engine::Animation* a = anim.get();
  const float now = TimeManager::time();
  if (animating) {
    const engine::AnimationState* state = DefaultState(a);
    // Reaching a normalized time of 1 also counts as the end, so a looping clip is cut after one
    // round.
    if (a != nullptr && a->isPlaying() && state != nullptr && state->normalizedTime() < 1.0f) return;
    animating = false;
    if (a != nullptr) a->Stop();
    // The next wait runs from the end of the animation, not from its start.
    lastTime = now;
    timeFreq = engine::Random::Range(timeFreqMin, timeFreqMax);
    return;
  }
  if (lastTime < 0.0f) lastTime = now;
  // With lastTime 10 and a wait of 5, the animation starts in the first frame after 15.
  if (now - lastTime > timeFreq) {
    // The speed is set again at each start, so a changed animSpeed takes effect from the next
    // play.
    if (engine::AnimationState* state = DefaultState(a)) state->speed = animSpeed;
    if (a != nullptr) {
      a->Stop();
      a->Play();
    }
    animating = true;
  }
}

void UIPlayAnimWithFrequence::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("firstTimeFreqMin", firstTimeFreqMin);
  v.Field("firstTimeFreqMax", firstTimeFreqMax);
  v.Field("timeFreqMin", timeFreqMin);
  v.Field("timeFreqMax", timeFreqMax);
  v.Field("animSpeed", animSpeed);
}
