/*
 * Moves a rectangle between two positions with a routine that sets a new eased position each
 * frame. The public calls pick MoveOut or MoveIn by the direction flag, and both run Move and then
 * land exactly on the target. The animating flag is shared by all of them: it blocks a second
 * StartAnimation and also remembers a request made while the object is inactive, which OnEnable
 * then carries out.
 */
#include "ui/widgets/UIElasticInAndOut.h"

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

using engine::Vector2;
using QRT::Math::QRTEasing;

ENGINE_REGISTER_TYPE(UIElasticInAndOut, engine::Component);

void UIElasticInAndOut::Put(Vector2 at) {
  if (engine::ui::RectTransform* rect = transformToMove.get()) rect->SetAnchoredPosition(at);
}

Vector2 UIElasticInAndOut::Current() const {
  const engine::ui::RectTransform* rect = transformToMove.get();
  return rect != nullptr ? rect->anchoredPosition() : Vector2::zero();
}

// Keeps a copy of both ends, because StartAnimationUsingCurrentPosition overwrites one of them for
// a single move and the routines restore it from here.
void UIElasticInAndOut::Initialize() {
  cachedStartPosition = startPosition;
  cachedOutPosition = outPosition;
  animating = false;
  initialized = true;
}

void UIElasticInAndOut::StartAnimation() {
  if (!initialized) {
    Initialize();
  } else if (animating) {
    return;
  }
  animating = true;
  if (!gameObject()->activeInHierarchy()) return;  // OnEnable starts it
  StartRoutine(movementOut ? MoveOut() : MoveIn());
}

void UIElasticInAndOut::StartAnimationUsingCurrentPosition() {
  if (animating) {
    // The running move may have replaced one end with a halfway position. Stopping it skips the
    // restore at its end, so both ends are put back here first.
    startPosition = cachedStartPosition;
    outPosition = cachedOutPosition;
    StopAllRoutines();
  }
  animating = true;
  // Only the end the move departs from is replaced; the target stays as configured.
  if (movementOut) {
    startPosition = Current();
  } else {
    outPosition = Current();
  }
  if (!gameObject()->activeInHierarchy()) return;  // OnEnable starts it
  StartRoutine(movementOut ? MoveOut() : MoveIn());
}

void UIElasticInAndOut::StopAnimation() {
  if (!animating) return;
  // The element jumps to the start position whichever way it was moving. When nothing is moving,
  // the check above leaves it where it is.
  Put(cachedStartPosition);
  StopAllRoutines();
  animating = false;
}

void UIElasticInAndOut::ResetPosition(bool toOut) {
  if (!initialized) Initialize();
  Put(toOut ? cachedOutPosition : cachedStartPosition);
}

void UIElasticInAndOut::OnEnable() {
  // Still set here, a move was asked for while the element was hidden and
  // could not start then (disabling clears it): it starts now. Left set, it
  // would make StartAnimation ignore every later call.
  if (animating) {
    animating = false;
    StartAnimation();
  }
}

engine::Routine UIElasticInAndOut::Move(Vector2 from, Vector2 to) {
  float t = 0.0f;
  Put(from);
  // A move of no length lands at once.
  while (elasticAnimationTime > 0.0f && t <= elasticAnimationTime) {
    // The easing takes the elapsed time, the start, the change and the duration. From x 0 to 100
    // in 0.5 seconds, t = 0.25 gives 50.
    Put(Vector2{QRTEasing::EaseInOutSine(t, from.x, to.x - from.x, elasticAnimationTime),
                QRTEasing::EaseInOutSine(t, from.y, to.y - from.y, elasticAnimationTime)});
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine UIElasticInAndOut::MoveOut() {
  auto move = Move(startPosition, outPosition);
  co_await std::move(move);
  // The last frame of Move usually falls a little short of the full time, so the exact end is set
  // here.
  Put(outPosition);
  startPosition = cachedStartPosition;
  // Cleared before the listeners run, so that a listener can call StartAnimation without being
  // ignored.
  animating = false;
  OnOutAnimationEndListeners.Invoke();
  if (outThenIn) {
    co_await engine::WaitForSeconds{0.2f};
    auto back = MoveIn();
    co_await std::move(back);
  }
}

engine::Routine UIElasticInAndOut::MoveIn() {
  auto move = Move(outPosition, startPosition);
  co_await std::move(move);
  Put(startPosition);
  outPosition = cachedOutPosition;
  animating = false;
}

void UIElasticInAndOut::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("movementOut", movementOut);
  v.Field("outThenIn", outThenIn);
  v.Field("transformToMove", transformToMove);
  v.Field("outPosition", outPosition);
  v.Field("startPosition", startPosition);
  v.Field("elasticAnimationTime", elasticAnimationTime);
}
