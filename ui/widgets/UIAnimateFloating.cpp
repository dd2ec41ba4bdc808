/*
 * Moves a rectangle down and back up in a coroutine, either once or in a loop. Start or a caller
 * begins the routine through StartAnimation, and animating_ keeps a second one from running beside
 * it. Hiding the component ends the routine, and wasAnimating carries the wish to run over to the
 * next OnEnable.
 */
#include "ui/widgets/UIAnimateFloating.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIAnimateFloating, engine::Component);

void UIAnimateFloating::Start() {
  started_ = true;
  if (autoStart) StartAnimation();
}

void UIAnimateFloating::OnEnable() {
  // The flag is set only by OnDisable during a run, so an animation stopped by StopAnimation stays
  // stopped when shown again.
  if (wasAnimating) {
    wasAnimating = false;
    StartAnimation();
  }
}

void UIAnimateFloating::OnDisable() {
  if (animating_) {
    // The host's routines stop with it; start again when shown again.
    wasAnimating = true;
    animating_ = false;
  }
}

void UIAnimateFloating::StartAnimation() {
  engine::ui::RectTransform* rt = target.get();
  // A refused call is not remembered; the caller has to ask again once both the target and this
  // component are active.
  if (animating_ || rt == nullptr || !rt->gameObject()->activeInHierarchy() || !isActiveAndEnabled()) return;
  // Set before the routine starts: with loop off and a time of 0 the routine ends without waiting
  // and clears the flag itself, so setting it afterwards would leave it true.
  animating_ = true;
  routine_ = StartRoutine(Animate(engine::Ref<UIAnimateFloating>(this)));
}

// The rectangle stays where the last frame put it.
void UIAnimateFloating::StopAnimation() {
  if (!animating_) return;
  StopRoutine(routine_);
  animating_ = false;
}

void UIAnimateFloating::SetPositions(engine::Vector2 upper, engine::Vector2 lower) {
  upperPosition = upper;
  lowerPosition = lower;
}

// The component can be destroyed during a wait, so self is tested after each one before it is used
// again.
engine::Routine UIAnimateFloating::Animate(engine::Ref<UIAnimateFloating> self) {
  const auto place = [&](engine::Vector2 p) {
    if (UIAnimateFloating* s = self.get()) {
      if (engine::ui::RectTransform* rt = s->target.get()) rt->SetAnchoredPosition(p);
    }
  };
  place(self->upperPosition);
  while (self) {
    // Time and positions are read once a cycle, so SetPositions during a run shows from the next
    // cycle on.
    const float T = self->timeFromUpperToLower;
    const engine::Vector2 upper = self->upperPosition;
    const engine::Vector2 lower = self->lowerPosition;
    const engine::Vector2 d = lower - upper;
    // A half of no length is over at once.
    for (float t = 0.0f; T > 0.0f && t <= T; t += engine::Time::deltaTime()) {
      // With upper at y 10 and lower at y 0, d is -10 and a curve value of 0.25 gives y 7.5.
      place(upper + d * engine::Mathf::Clamp01(self->curve.Evaluate(t / T)));
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    // Lands exactly on the end, whatever the last frame's t or the curve's last value was.
    place(lower);
    for (float t = 0.0f; T > 0.0f && t <= T; t += engine::Time::deltaTime()) {
      // The same curve now leads away from lower: 0.25 gives y 2.5 and 1 gives upper.
      place(lower - d * self->curve.Evaluate(t / T));
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    place(upper);
    if (!self->loop) {
      self->animating_ = false;
      co_return;
    }
    if (T <= 0.0f) co_await engine::NextFrame{};  // never spin within one frame
  }
}

void UIAnimateFloating::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("curve", curve);
  v.Field("target", target);
  v.Field("upperPosition", upperPosition);
  v.Field("lowerPosition", lowerPosition);
  v.Field("loop", loop);
  v.Field("autoStart", autoStart);
  v.Field("timeFromUpperToLower", timeFromUpperToLower);
}
