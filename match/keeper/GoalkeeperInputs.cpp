/*
 * Turns one finger's touch into a short swipe record and reports it to subscribers and to
 * GameplayManager. Update routes the touch phases to startTouch, updateTouch and endTouch, while
 * lastTouchId names the tracked finger, with -1 for none. A swipe ends when the finger lifts or
 * the time limit passes, whichever comes first, and only one that is long enough replaces
 * lastTouch. The trail follows the finger and is then faded out by a routine.
 */
#include "match/keeper/GoalkeeperInputs.h"

#include <utility>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperInputs, engine::Component);

namespace Rerora::Goalkeeper {

using engine::Vector2;
using engine::Vector3;

namespace {

MatchServices& Services() { return GameplayManager::Services(); }

}  // namespace

float GoalkeeperInputs::RealTime() { return engine::Time::realtimeSinceStartup(); }

void GoalkeeperInputs::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("showTrail", showTrail);
  v.Field("touchTrail", touchTrail);
}

void GoalkeeperInputs::Awake() {
  if (!touchTrail) return;
  if (!trailCam) {
    if (engine::Transform* parent = touchTrail->transform()->parent())
      trailCam = parent->gameObject()->GetComponent<engine::Camera>();
  }
  // A trail time of 0 keeps the ribbon invisible until startTouch raises it.
  touchTrail->SetTime(0);
}

engine::EventToken GoalkeeperInputs::SubscribeTouchEvent(OnTouch handler) {
  return delegates_.Subscribe(touchHandler, std::move(handler));
}

void GoalkeeperInputs::UnsubscribeTouchEvent(engine::EventToken token) { delegates_.Unsubscribe(touchHandler, token); }

void GoalkeeperInputs::RemoveAllEvents() { delegates_.UnsubscribeAll(touchHandler); }

void GoalkeeperInputs::EnableInputs() {
  startedSwipe = false;
  inputsEnabled = true;
}

void GoalkeeperInputs::DisableInputs() {
  startedSwipe = false;
  inputsEnabled = false;
  // A finger held through DisableInputs and EnableInputs is ignored until it touches down again,
  // since later phases need a matching id. Writing inputsEnabled directly keeps it tracked.
  lastTouchId = -1;
}

void GoalkeeperInputs::ResetInputs() {
  StopTrailFade();
  if (touchTrail) touchTrail->SetTime(0);
  lastTouchId = -1;
}

void GoalkeeperInputs::Update() {
  if (!inputsEnabled) return;
  // Nothing is read while the countdown runs or a popup is in front.
  if (Services().IsUiBlockingSwipes()) return;
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.fingerId < 0 || touch.fingerId > 3) continue;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // Only finger 0 can begin a swipe, and only while none is tracked, so a second finger
        // never takes over.
        if (lastTouchId != -1 || touch.fingerId != 0) break;
        if (Services().IsPointerOverUIObject(touch.position.x, touch.position.y)) break;
        startTouch(touch.position);
        lastTouchId = 0;
        if (auto* manager = GameplayManager::Get()) manager->OnStartTouch();
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (touch.fingerId == lastTouchId) updateTouch(touch.position);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        // After a cut the id is -1, so the finger's later lift is ignored and the swipe is not
        // ended twice.
        if (touch.fingerId != lastTouchId) break;
        updateTouch(touch.position);
        // The update may already have cut the swipe.
        if (touch.fingerId == lastTouchId) {
          endTouch(touch.position);
          lastTouchId = -1;
        }
        break;
    }
  }
}

Vector3 GoalkeeperInputs::WorldPoint(Vector2 screen, float depth) const {
  // Without a camera the screen coordinates serve directly as world coordinates.
  if (!trailCam) return Vector3{screen.x, screen.y, depth};
  return trailCam->ScreenToWorldPoint(Vector3{screen.x, screen.y, depth});
}

void GoalkeeperInputs::startTouch(Vector2 position) {
  lastTouchStart = position;
  touchStartTime = RealTime();
  lastTouchLength = 0;
  startedSwipe = inputsEnabled;
  if (showTrail && touchTrail) {
    // A fade left running from the last swipe would go on shrinking the time set below.
    StopTrailFade();
    touchTrail->transform()->SetPosition(WorldPoint(position, kTrailStartDepth));
    touchTrail->SetTime(kTrailTime);
  }
}

void GoalkeeperInputs::updateTouch(Vector2 position) {
  const float now = RealTime();
  const float d = ((position - lastTouchStart) * Player::InputUtils::screenToUnits()).magnitude();
  // Keeps the farthest distance, not the last: a finger that goes out to 0.3 and returns to 0.1
  // still counts as 0.3.
  lastTouchLength = engine::Mathf::Max(d, lastTouchLength);
  if (startedSwipe) {
    lastTouchEnd = position;
  } else {
    // A touch held over a switch-on starts its swipe once it moves.
    if (inputsEnabled && d > kSwipeStartLength) {
      startedSwipe = true;
      lastTouchStart = position;
      // Not earlier than now, which was read above, so the duration test below cannot cut the
      // swipe in the call that starts it.
      touchStartTime = RealTime();
      lastTouchLength = 0;
    }
    lastTouchEnd = position;
    if (!startedSwipe) return;
  }
  if (showTrail && touchTrail) touchTrail->transform()->SetPosition(WorldPoint(position, kTrailDepth));
  // Tested once per update, so the real duration runs slightly over: at 60 frames a second, 4
  // frames give 0.067 and the cut comes at the fifth, 0.083. Stationary touches get here too, so a
  // finger held still is also cut, and ends as a tap.
  if (now - touchStartTime >= kTouchMaxDuration) {
    // A flick: the rest of this finger's movement is ignored.
    endTouch(position);
    lastTouchId = -1;
  }
  // Also raised in the call that cuts the swipe, so End can reach subscribers before a last Exec.
  touchHandler.Invoke(TouchState::Exec, true);
}

void GoalkeeperInputs::endTouch(Vector2 position) {
  // lastTouchId is left to the callers, which reset it after this returns.
  if (!inputsEnabled) return;
  lastTouchEnd = position;
  startedSwipe = false;
  if (lastTouchLength < kMinSwipeLength) {
    // A tap keeps the previous swipe.
    if (touchTrail) touchTrail->SetTime(0);
    if (auto* manager = GameplayManager::Get()) manager->OnEndTouch(false);
    return;
  }
  if (showTrail && touchTrail && gameObject()->activeInHierarchy()) {
    StopTrailFade();
    trailFade_ = StartRoutine(DisableTrail());
  }
  // Filled in before End is raised, so handlers and OnEndTouch find the new swipe in lastTouch.
  lastTouch = TouchData{lastTouchStart, lastTouchEnd, RealTime() - touchStartTime, lastTouchLength};
  touchHandler.Invoke(TouchState::End, true);
  if (auto* manager = GameplayManager::Get(); manager && manager->IsGameStarted()) manager->OnEndTouch(true);
}

void GoalkeeperInputs::StopTrailFade() {
  if (trailFade_.valid()) StopRoutine(trailFade_);
  trailFade_ = {};
}

engine::Routine GoalkeeperInputs::DisableTrail() {
  if (!touchTrail) co_return;
  float t = touchTrail->time();
  while (t > 0.01f) {
    co_await engine::NextFrame{};
    // The trail may have gone away during the wait, so it is checked again each frame.
    if (!touchTrail) co_return;
    // Shrinks by a share of what is left: with a 0.1 second frame the factor is 0.48, so 5 becomes
    // 2.6 and then about 1.35. This only approaches zero, hence the 0.01 threshold and the final
    // SetTime(0).
    t = t + (0 - t) * engine::Mathf::Min(1.0f, engine::Time::deltaTime() * kTrailFadeRate);
    touchTrail->SetTime(t);
  }
  touchTrail->SetTime(0);
  trailFade_ = {};
}

}  // namespace Rerora::Goalkeeper
