#pragma once
// The local player's swipe while keeping goal: follows one finger, turns the
// first instants of its movement into one swipe record (lastTouch), draws a
// fading ribbon under the finger and tells the match controller when a touch
// begins and when a swipe ends. The swipe is a flick: it is cut
// kTouchMaxDuration seconds after it starts, whatever the finger does.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/striker/TouchEvent.h"

namespace engine {
class Camera;
class TrailRenderer;
}  // namespace engine

namespace Rerora::Goalkeeper {

class GoalkeeperInputs : public engine::MonoBehaviour {
 public:
  // Only Exec and End are raised.
  using TouchState = ::Rerora::Player::TouchState;

  // The finished swipe.
  struct TouchData {
    engine::Vector2 startPostion{};
    engine::Vector2 endPosition{};
    // Real (unscaled) seconds from the swipe's start to its end.
    float duration = 0;
    // Farthest the finger got from the start, in input units.
    float length = 0;
  };

  // (state, isGood); isGood is always true.
  using OnTouch = Player::TouchEvent::Handler;

  static constexpr float kTouchMaxDuration = 0.08f;
  // Below this a swipe is a tap.
  static constexpr float kMinSwipeLength = 0.01f;
  // A held finger starts its swipe once it has moved this far.
  static constexpr float kSwipeStartLength = 0.05f;
  static constexpr float kTrailStartDepth = 0.3f;
  static constexpr float kTrailDepth = 0.33f;
  static constexpr float kTrailTime = 5.0f;
  static constexpr float kTrailFadeRate = 4.8f;

  Player::TouchEvent touchHandler;

  // ---- scene data ----
  bool showTrail = true;
  engine::Ref<engine::TrailRenderer> touchTrail;
  // The trail's parent camera, found at creation.
  engine::Ref<engine::Camera> trailCam;

  // ---- state ----
  bool startedSwipe = false;
  // Written directly by tutorials to block keeper swipes.
  bool inputsEnabled = false;
  int32_t lastTouchId = -1;
  engine::Vector2 lastTouchStart{};
  engine::Vector2 lastTouchEnd{};
  float lastTouchLength = 0;
  float touchStartTime = 0;
  // Written only when a swipe ends (and by the dive report's sender).
  TouchData lastTouch;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // Subscribes through the list that RemoveAllEvents clears.
  engine::EventToken SubscribeTouchEvent(OnTouch handler);
  void UnsubscribeTouchEvent(engine::EventToken token);
  void RemoveAllEvents();
  size_t subscriberCount() const { return delegates_.size(); }

  // A still-tracked touch stays tracked; its swipe restarts when it moves.
  void EnableInputs();
  void DisableInputs();
  // Drops the tracked touch and the ribbon; inputsEnabled is left alone.
  void ResetInputs();

  void startTouch(engine::Vector2 position);
  void updateTouch(engine::Vector2 position);
  void endTouch(engine::Vector2 position);

  // Seconds of the real-time clock (never paused or scaled).
  static float RealTime();

 private:
  engine::Vector3 WorldPoint(engine::Vector2 screen, float depth) const;
  void StopTrailFade();
  engine::Routine DisableTrail();

  Player::TouchSubscriptions delegates_;
  engine::RoutineHandle trailFade_;
};

}  // namespace Rerora::Goalkeeper
