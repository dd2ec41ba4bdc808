/*
 * Turns touches into swipe records and draws them. Update picks one finger and passes it through
 * startTouch, updateTouch and endTouch, which share the sample buffers, the counters and the
 * previous position, so a touch must be started before it is moved or ended. endTouch builds
 * lastTouch from the samples when there were fast ones, and otherwise from the two end points. The
 * drawn path is a line or a trail, cleared afterwards by a routine. NativePlayerInputsTest calls
 * the same start and end steps for touches that the host reports.
 */
#include "match/striker/PlayerInputs.h"

#include "match/striker/GhostLineRenderer.h"

#include <utility>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerInputs, engine::Component);
ENGINE_REGISTER_TYPE(Rerora::Player::NativePlayerInputsTest, engine::Component);

namespace Rerora::Player {

using engine::Vector2;
using engine::Vector3;

namespace {

// In squared pixels; positions closer than this count as one point.
constexpr float kSamePointSqr = 1e-10f;
constexpr float kTrailTime = 5.0f;
constexpr float kLineHold = 0.4f;
constexpr float kLineFade = 0.2f;

MatchServices& Services() { return GameplayManager::Services(); }

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsFinite(const PlayerInputs::TouchData& t) {
  return IsFinite(t.startPostion) && IsFinite(t.endPosition) && std::isfinite(t.duration) &&
         std::isfinite(t.length) && std::isfinite(t.speed) && std::isfinite(t.lateralInput);
}

}  // namespace

float PlayerInputs::RealTime() { return engine::Time::realtimeSinceStartup(); }

void PlayerInputs::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("lineColor", lineColor);
  v.Field("useLineRederer", useLineRederer);
  v.Field("showTrail", showTrail);
  v.Field("touchTrail", touchTrail);
  v.Field("touchLine", touchLine);
  v.Field("ghostLine", ghostLine);
}

void PlayerInputs::Awake() {
  if (ghostLine) ghostLine->ClearAndHide();
  // With no camera set, the one on the trail's parent object is taken.
  if (touchTrail && !trailCam) {
    if (engine::Transform* parent = touchTrail->transform()->parent())
      trailCam = parent->gameObject()->GetComponent<engine::Camera>();
  }
  if (touchTrail) {
    touchTrail->SetEnabled(!useLineRederer);
    // A trail time of 0 keeps the trail invisible until startTouch gives it kTrailTime.
    touchTrail->SetTime(0);
  }
  if (touchLine) touchLine->SetEnabled(useLineRederer);
}

engine::EventToken PlayerInputs::SubscribeTouchEvent(TouchEvent::Handler handler) {
  return delegates_.Subscribe(touchHandler, std::move(handler));
}

void PlayerInputs::UnsubscribeTouchEvent(engine::EventToken token) { delegates_.Unsubscribe(touchHandler, token); }

void PlayerInputs::RemoveAllEvents() { delegates_.UnsubscribeAll(touchHandler); }

void PlayerInputs::EnableInputs() {
  Services().StartRegisterTouch();
  inputsEnabled = true;
}

void PlayerInputs::DisableInputs() {
  inputsEnabled = false;
  Services().StopRegisterTouch();
  // The finger is let go without endTouch, so a swipe in progress leaves no record and sends no
  // End.
  lastTouchId = -1;
  StartLineFade();
}

void PlayerInputs::ResetInputs() {
  StopAllRoutines();
  // StopAllRoutines has ended any fade; a handle left valid would make StartLineFade refuse every
  // later one.
  inputTrailAnimationRoutine_ = {};
  if (touchTrail) touchTrail->SetTime(0);
  lastTouchId = -1;
  if (touchLine) touchLine->SetPositionCount(0);
}

void PlayerInputs::Update() {
  if (!inputsEnabled || isTouchingUI) return;
  // A trickshots challenge keeps swipes working even while the UI blocks them.
  if (Services().IsUiBlockingSwipes() && !Services().TrickshotsChallengeOnGoing()) return;
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.fingerId < 0 || touch.fingerId > 3) continue;
    switch (touch.phase) {
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (touch.fingerId != lastTouchId) break;
        {
          const Vector3 pointer = engine::Input::mousePosition();
          const Vector2 p{pointer.x, pointer.y};
          // A finger at rest adds no sample and does not advance prevTouchTimestamp, so the dt of
          // the next movement covers the pause too.
          if ((p - prevTouchPos).sqrMagnitude() >= kSamePointSqr) updateTouch(touch.position, -1);
        }
        if (ShouldEndTouch()) {
          endTouch(touch.position);
          // The finger may still be down after a timed-out swipe; with the id cleared, its further
          // movement is ignored until a new touch begins.
          lastTouchId = -1;
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (touch.fingerId == lastTouchId && lastTouchId != -1) {
          endTouch(touch.position);
          lastTouchId = -1;
        }
        break;
      case engine::TouchPhase::Began:
        // A swipe can only begin with finger 0 and while no other finger is followed.
        if (lastTouchId != -1 || touch.fingerId != 0) break;
        if (Services().IsPointerOverUIObject(touch.position.x, touch.position.y)) break;
        if (startTouch(touch.position)) {
          lastTouchId = touch.fingerId;
          touchHandler.Invoke(TouchState::Start, true);
          if (auto* manager = GameplayManager::Get()) manager->OnStartTouch();
        }
        break;
    }
  }
}

Vector3 PlayerInputs::WorldPoint(Vector2 screen) const {
  if (!trailCam) return Vector3{screen.x, screen.y, kTrailDepth};
  return trailCam->ScreenToWorldPoint(Vector3{screen.x, screen.y, kTrailDepth});
}

bool PlayerInputs::startTouch(Vector2 position) {
  // Swipes must start in the lower 60 percent of the screen: at a height of 1920, a start above
  // 1152 is refused and no state changes.
  if (position.y > 0.6f * static_cast<float>(engine::Screen::height())) return false;
  isTouching = true;
  lastTouchStart = prevTouchPos = position;
  touchStartTime = prevTouchTimestamp = RealTime();
  lastTouchLength = 0;
  samplesCount = trailSamplesCount = 0;
  speedMean = 0;
  hasMoved = false;
  if (showTrail) {
    // A fade left from the previous swipe would otherwise clear the line while the new one is
    // being drawn.
    StopAllRoutines();
    inputTrailAnimationRoutine_ = {};
    if (useLineRederer) {
      if (touchLine) {
        touchLine->SetStartColor(lineColor);
        touchLine->SetEndColor(lineColor);
        touchLine->SetPositionCount(1);
        touchLine->SetPosition(0, WorldPoint(position));
      }
    } else if (touchTrail) {
      touchTrail->transform()->SetPosition(WorldPoint(position));
      touchTrail->SetTime(kTrailTime);
    }
  }
  return true;
}

void PlayerInputs::updateTouch(Vector2 position, float forcedDt) {
  const float dt = forcedDt == -1 ? RealTime() - prevTouchTimestamp : forcedDt;
  const float toUnits = InputUtils::screenToUnits();
  const Vector2 absDelta = (position - lastTouchStart) * toUnits;
  if (samplesCount < kMaxSamples) {
    const Vector2 d = (position - prevTouchPos) * toUnits;
    // Sideways counts both ways, vertical movement only upward.
    const float m = Vector2{std::fabs(d.x), engine::Mathf::Max(0.0f, d.y)}.magnitude();
    if (hasMoved && !(dt > 0)) {
      // A movement over no time has no speed; the next sample spans it.
    } else if (hasMoved) {
      const float speed = m / dt;
      speedMean += speed;
      const TouchSample sample{speed, absDelta, d, dt, position};
      touchSamples[static_cast<size_t>(samplesCount++)] = sample;
      // Each trail sample is also a touch sample, so the kMaxSamples check above bounds both
      // arrays.
      if (speed > kFastSampleSpeed) trailSamples[static_cast<size_t>(trailSamplesCount++)] = sample;
    } else if (absDelta.magnitude() > 0.0005f) {
      // The first movement starts the clock and is not sampled.
      hasMoved = true;
      // Time spent resting before the first movement counts neither toward the swipe's duration
      // nor toward kTouchMaxDuration.
      touchStartTime = RealTime();
    }
  }
  // This is the farthest distance from the start, not the length of the path, and pulling the
  // finger back does not reduce it.
  lastTouchLength = engine::Mathf::Max(lastTouchLength, absDelta.magnitude());
  if (showTrail) {
    if (useLineRederer) {
      if (touchLine) {
        touchLine->SetStartColor(lineColor);
        touchLine->SetEndColor(lineColor);
        // A fast sample raises the count and so fixes the previous tip in place; after a slow one
        // the same last point simply moves to the finger.
        touchLine->SetPositionCount(trailSamplesCount + 1);
        touchLine->SetPosition(trailSamplesCount, WorldPoint(position));
      }
    } else if (touchTrail) {
      touchTrail->transform()->SetPosition(WorldPoint(position));
    }
  }
  prevTouchPos = position;
  // Adding dt advances this clock by exactly the forced step when one is given; a measured dt
  // brings it to the present.
  prevTouchTimestamp += dt;
  const bool good = samplesCount >= 1 && lastTouchLength > kGoodLength;
  if (auto* manager = GameplayManager::Get()) manager->OnExecTouch(good);
  touchHandler.Invoke(TouchState::Exec, good);
}

void PlayerInputs::endTouch(Vector2 position) {
  isTouching = false;
  if (showTrail) {
    if (useLineRederer) {
      if (touchLine) {
        // One point more than while moving: the end gets its own place after the last tip.
        touchLine->SetPositionCount(trailSamplesCount + 2);
        touchLine->SetPosition(trailSamplesCount + 1, WorldPoint(position));
      }
      StartLineFade();
    } else if (touchTrail) {
      touchTrail->transform()->SetPosition(WorldPoint(position));
      if (gameObject()->activeInHierarchy()) StartRoutine(DisableTrail());
    }
  }
  lastTouchEnd = position;
  bool good = false;
  // Kept so that a record with a non-finite number can be undone below.
  const TouchData kept = lastTouch;
  const float toUnits = InputUtils::screenToUnits();
  // At least one fast sample makes this a sampled swipe, and samplesCount is then above zero for
  // the division below.
  if (trailSamplesCount > 0) {
    if (lastTouchLength < kGoodLength) {
      samplesCount = trailSamplesCount = 0;
    } else {
      const Vector2 dir = (lastTouchEnd - lastTouchStart).normalized();
      float bow = 0, duration = 0;
      for (int32_t i = 0; i < samplesCount; ++i) {
        const TouchSample& s = touchSamples[static_cast<size_t>(i)];
        // The cross product gives the signed distance from the straight line between start and
        // end. For a swipe straight up, a sample 0.01 to the left adds 0.01 and one to the right
        // takes 0.01 away, so an S-shaped path can cancel out.
        bow += s.absDelta.y * dir.x - s.absDelta.x * dir.y;
        // Near-standstill samples are left out of the time. The sum stays above zero, because a
        // fast sample is present and was taken with a positive dt.
        if (s.speed >= 0.03f) duration += s.dt;
      }
      lastTouch = TouchData{lastTouchStart, lastTouchEnd, duration, lastTouchLength, speedMean,
                            bow * ::Rerora::Rerora::lateralInputPower / static_cast<float>(samplesCount)};
      good = true;
    }
  } else if ((lastTouchEnd - lastTouchStart).sqrMagnitude() >= kSamePointSqr) {
    // A quick flick or a slow drag: short flicks are lengthened up to double.
    // Down and up can arrive in one frame; such a flick took at most a frame.
    float duration = RealTime() - touchStartTime;
    if (!(duration > 0)) duration = kMinFlickDuration;
    const Vector2 delta = lastTouchEnd - lastTouchStart;
    // The square is in pixels. At 0.002 units per pixel, a 200-pixel flick gives c = 40000 *
    // 0.0035 * 0.002 = 0.28 and is lengthened by 72 percent to 344 pixels; from about 378 pixels
    // on, c is 1 and nothing is added.
    const float c = engine::Mathf::Clamp01(delta.sqrMagnitude() * 0.0035f * toUnits);
    lastTouchEnd += delta * (1 - c);
    if (showTrail && useLineRederer && touchLine) {
      if (touchLine->positionCount() < trailSamplesCount + 2) touchLine->SetPositionCount(trailSamplesCount + 2);
      // Without fast samples the line is just two points, and slow movement has dragged point 0
      // along with the finger, so it is put back at the start.
      touchLine->SetPosition(0, WorldPoint(lastTouchStart));
      touchLine->SetPosition(trailSamplesCount + 1, WorldPoint(lastTouchEnd));
    }
    const Vector2 span = lastTouchEnd - lastTouchStart;
    const float length = Vector2{std::fabs(span.x), engine::Mathf::Max(0.0f, span.y)}.magnitude() * toUnits;
    lastTouchLength = length;
    speedMean = length / duration;
    lastTouch = TouchData{lastTouchStart, lastTouchEnd, duration, length, length / duration, 0};
    good = lastTouchLength > kGoodLength;
  }
  if (!IsFinite(lastTouch)) {
    engine::Debug::LogError("PlayerInputs: a swipe gave a record that is not a number; it is not taken");
    lastTouch = kept;
    good = false;
  }
  if (auto* manager = GameplayManager::Get()) manager->OnEndTouch(good);
  // End is sent for rejected swipes and plain taps too. Handlers should read lastTouch only when
  // good is true, as it may still hold an earlier swipe.
  touchHandler.Invoke(TouchState::End, good);
}

// A finger that has not moved is never timed out.
bool PlayerInputs::ShouldEndTouch() const { return RealTime() - touchStartTime >= kTouchMaxDuration && hasMoved; }

void PlayerInputs::StartLineFade() {
  // One fade runs at a time: a second request, such as DisableInputs right after endTouch, leaves
  // the running one alone.
  if (inputTrailAnimationRoutine_.valid() || !gameObject()->activeInHierarchy()) return;
  inputTrailAnimationRoutine_ = StartRoutine(DisableLine());
}

engine::Routine PlayerInputs::DisableLine() {
  if (!touchLine || touchLine->positionCount() == 0) {
    inputTrailAnimationRoutine_ = {};
    co_return;
  }
  float held = 0;
  while (held < kLineHold) {
    co_await engine::NextFrame{};
    // The hold and the fade run on the game clock, so they wait while it stands still.
    held += Services().GameClockDeltaTime();
  }
  float t = kLineFade;
  while (t > 0) {
    // Checked again on each pass, since the line may have gone away while the routine was waiting.
    if (touchLine) {
      const engine::Color clear{0, 0, 0, 0};
      const float k = (kLineHold - t) / kLineHold;
      const engine::Color blend{lineColor.r + (clear.r - lineColor.r) * k, lineColor.g + (clear.g - lineColor.g) * k,
                                lineColor.b + (clear.b - lineColor.b) * k, lineColor.a + (clear.a - lineColor.a) * k};
      touchLine->SetStartColor(blend);
      touchLine->SetEndColor(blend);
    }
    t -= Services().GameClockDeltaTime();
    co_await engine::NextFrame{};
  }
  // The points must be copied to the ghost before the next statement empties the line.
  if (ghostLine && touchLine) ghostLine->CacheData(touchLine->GetPositions());
  if (touchLine) touchLine->SetPositionCount(0);
  // Clearing the handle lets StartLineFade start the next fade.
  inputTrailAnimationRoutine_ = {};
}

engine::Routine PlayerInputs::DisableTrail() {
  if (!touchTrail) co_return;
  float t = touchTrail->time();
  while (t > 0.01f) {
    co_await engine::NextFrame{};
    if (!touchTrail) co_return;
    // The time shrinks by a share of itself: a frame of 0.02 s takes 14 percent, so 5 becomes 4.3.
    // The cap of 1 stops a long frame from pushing it below zero, and the loop ends at 0.01
    // because the shrinking alone may never reach 0.
    t = t + (0 - t) * engine::Mathf::Min(1.0f, engine::Time::deltaTime() * 7);
    touchTrail->SetTime(t);
  }
  touchTrail->SetTime(0);
}

// ---- native feeder ----

void NativePlayerInputsTest::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("playerInputs", playerInputs);
}

void NativePlayerInputsTest::StartTouch(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::Debug::LogError("NativePlayerInputsTest: the host sent a touch-down that is not a number; ignored");
    return;
  }
  if (Services().IsUiBlockingSwipes()) {
    // Forgetting the finger here also makes EndTouch ignore the matching touch-up.
    lastTouchId = -1;
    return;
  }
  if (!playerInputs || Services().IsPointerOverUIObject(x, y)) return;
  if (playerInputs->startTouch(Vector2{x, y})) {
    lastTouchId = 0;
    if (auto* manager = GameplayManager::Get()) manager->OnStartTouch();
  }
}

void NativePlayerInputsTest::EndTouch(float x, float y) {
  // A touch-up counts only after an accepted touch-down. This class passes on no movement, so
  // without samples from elsewhere endTouch measures the swipe from its two end points.
  if (lastTouchId == -1) return;
  if (playerInputs) {
    Vector2 at{x, y};
    if (!IsFinite(at)) {
      // The touch still ends, where the finger was last seen: no swipe.
      engine::Debug::LogError("NativePlayerInputsTest: the host sent a touch-up that is not a number");
      // Without movement, prevTouchPos is still the start point, so endTouch finds no distance and
      // reports a swipe that is not good.
      at = playerInputs->prevTouchPos;
    }
    playerInputs->endTouch(at);
  }
  lastTouchId = -1;
}

}  // namespace Rerora::Player
