/*
 * Runs a repeating scale pulse as a routine on the component. Awake records the resting scale,
 * StartAnimation launches Pulse, and Pulse plays a round of beats, rests and begins again until it
 * is stopped or the component goes away. The public settings are read while the routine runs, so
 * changes reach a pulse in progress. animating_ and pulseRoutine go together: the flag guards
 * against a second routine and tells the stopping methods whether there is one to stop.
 */
#include "presentation/effects/UIPulseEffect.h"

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(UIPulseEffect::PulseEffectEasingTypes, Linear, Quad, Cubic, Quartic, Quintic);
ENGINE_REGISTER_TYPE(UIPulseEffect, engine::Component);

using Easing = QRT::Math::QRTEasing;

void UIPulseEffect::Awake() {
  // The rectangle and the plain transform are one object here; the flag is kept as data says.
  useRectTransform = engine::ui::RectTransform::Of(gameObject()) != nullptr;
  // Must come before the start below, because Pulse measures its beats from this scale.
  initialScale_ = transform()->localScale();
  if (autoStart) StartAnimation();
}

void UIPulseEffect::OnDisable() {
  // Switching the component off alone leaves its routines running: stop the
  // pulse, or a later start would run a second one beside it.
  if (animating_) StopRoutine(pulseRoutine);
  // The scale stays wherever the beat had brought it; StopAnimation is the call that puts it back
  // to rest.
  animating_ = false;
}

// Does nothing while a pulse runs, when the offset is zero on all axes, or when the component is
// not active and enabled.
void UIPulseEffect::StartAnimation() {
  if (animating_ || scaleOffset == engine::Vector3{} || !isActiveAndEnabled()) return;
  animating_ = true;
  pulseRoutine = StartRoutine(Pulse(engine::Ref<UIPulseEffect>(this)));
}

// The resting scale is restored even if no pulse is running, which clears a scale left behind by
// OnDisable.
void UIPulseEffect::StopAnimation() {
  transform()->SetLocalScale(initialScale_);
  if (animating_) StopRoutine(pulseRoutine);
  animating_ = false;
}

// Leaves timeToWaitBetweenBeats as it is, so callers set that field themselves. In a running pulse
// a new offset counts from the next beat, a new beat count from the next round, and new times as
// soon as they are next read.
void UIPulseEffect::SetValues(engine::Vector3 offset, int32_t beats, float toMax, float toInitial, float wait,
                              PulseEffectEasingTypes easing) {
  scaleOffset = offset;
  beatCount = beats;
  timeToMaxSize = toMax;
  timeToReturnToInitialSize = toInitial;
  timeToWait = wait;
  easingType = easing;
}

// Here b is the starting scale, c the change and d the length of the half beat, which must be
// above zero; the loops in Pulse ensure that. Linear with t 0.25, b 1, c 0.2 and d 0.5 gives 1 +
// 0.2 * 0.25 / 0.5 = 1.1.
engine::Vector3 UIPulseEffect::Ease(float t, engine::Vector3 b, engine::Vector3 c, float d) const {
  const auto one = [&](float bb, float cc) {
    switch (easingType) {
      case PulseEffectEasingTypes::Quad: return Easing::EaseInQuad(t, bb, cc, d);
      case PulseEffectEasingTypes::Cubic: return Easing::EaseInCubic(t, bb, cc, d);
      case PulseEffectEasingTypes::Quartic: return Easing::EaseInQuart(t, bb, cc, d);
      case PulseEffectEasingTypes::Quintic: return Easing::EaseInQuint(t, bb, cc, d);
      // Linear, and any value outside the enum, falls through to the straight-line formula below.
      case PulseEffectEasingTypes::Linear: break;
    }
    return bb + cc * t / d;
  };
  return {one(b.x, c.x), one(b.y, c.y), one(b.z, c.z)};
}

// Static and handed a Ref, because the component may be destroyed while the routine waits. After
// each wait self is tested before it is used again.
engine::Routine UIPulseEffect::Pulse(engine::Ref<UIPulseEffect> self) {
  while (self) {
    const int32_t beats = self->beatCount;
    for (int32_t beat = 0; beat < beats && self; ++beat) {
      // Taken once per beat, so growing and shrinking use the same end points even if the offset
      // changes half-way.
      const engine::Vector3 from = self->initialScale_;
      const engine::Vector3 offset = self->scaleOffset;
      // A half of no length ends at once.
      for (float t = 0.0f; self->timeToMaxSize > 0.0f && t <= self->timeToMaxSize; t += engine::Time::deltaTime()) {
        self->transform()->SetLocalScale(self->Ease(t, from, offset, self->timeToMaxSize));
        co_await engine::NextFrame{};
        if (!self) co_return;
      }
      // The last step of the loop usually falls short of the full time, so the peak is set exactly
      // here; the resting scale is set the same way after the second half.
      self->transform()->SetLocalScale(from + offset);
      for (float t = 0.0f; self->timeToReturnToInitialSize > 0.0f && t <= self->timeToReturnToInitialSize;
           t += engine::Time::deltaTime()) {
        // Starts from the peak and eases by the negative offset, ending at the resting scale.
        self->transform()->SetLocalScale(self->Ease(t, from + offset, offset * -1.0f, self->timeToReturnToInitialSize));
        co_await engine::NextFrame{};
        if (!self) co_return;
      }
      self->transform()->SetLocalScale(from);
      // This pause follows the last beat of a round too, so it adds to timeToWait there.
      co_await engine::WaitForSeconds{self->timeToWaitBetweenBeats};
      if (!self) co_return;
    }
    co_await engine::WaitForSeconds{self->timeToWait};
    if (!self) co_return;
    // Never spin within one frame when there is nothing to wait for.
    if (!(self->timeToWait > 0.0f)) co_await engine::NextFrame{};
  }
}

void UIPulseEffect::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("scaleOffset", scaleOffset);
  v.Field("beatCount", beatCount);
  v.Field("autoStart", autoStart);
  v.Field("easingType", easingType);
  v.Field("timeToMaxSize", timeToMaxSize);
  v.Field("timeToReturnToInitialSize", timeToReturnToInitialSize);
  v.Field("timeToWaitBetweenBeats", timeToWaitBetweenBeats);
  v.Field("timeToWait", timeToWait);
}
