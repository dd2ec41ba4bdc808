#pragma once
// The local player's swipe while shooting: follows one finger, samples its
// movement, turns the finished touch into one swipe record (lastTouch),
// draws the finger's path and reports start, movement and end to the match
// controller and to subscribers.

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/striker/TouchEvent.h"

namespace engine {
class Camera;
class LineRenderer;
class TrailRenderer;
}  // namespace engine
class GhostLineRenderer;

namespace Rerora::Player {

class PlayerInputs : public engine::MonoBehaviour {
 public:
  using TouchState = ::Rerora::Player::TouchState;

  // The finished swipe.
  struct TouchData {
    engine::Vector2 startPostion{};
    engine::Vector2 endPosition{};
    float duration = 0;
    float length = 0;
    float speed = 0;
    float lateralInput = 0;
  };
  struct TouchSample {
    float speed = 0;
    engine::Vector2 absDelta{};
    engine::Vector2 dx{};
    float dt = 0;
    engine::Vector2 pos{};
  };

  static constexpr int32_t kMaxSamples = 64;
  static constexpr float kTouchMaxDuration = 0.75f;
  // Fast samples draw the line; slower ones only count.
  static constexpr float kFastSampleSpeed = 0.95f;
  static constexpr float kGoodLength = 0.08f;
  static constexpr float kTrailDepth = 0.33f;
  // The shortest a flick is timed: one frame at the game's rate.
  static constexpr float kMinFlickDuration = 1.0f / 60.0f;

  // Handlers of Start, Exec and End with whether the swipe is good so far.
  TouchEvent touchHandler;

  // ---- scene data ----
  engine::Color lineColor{1, 1, 1, 0.8f};
  bool useLineRederer = false;
  bool showTrail = true;
  engine::Ref<engine::TrailRenderer> touchTrail;
  engine::Ref<engine::LineRenderer> touchLine;
  // Receives a copy of each finished touch line.
  engine::Ref<GhostLineRenderer> ghostLine;
  engine::Ref<engine::Camera> trailCam;

  // ---- state ----
  bool isTouching = false;
  bool inputsEnabled = false;
  bool isTouchingUI = false;
  TouchData lastTouch;
  int32_t lastTouchId = -1;
  engine::Vector2 lastTouchStart{};
  engine::Vector2 lastTouchEnd{};
  float lastTouchLength = 0;
  float touchStartTime = 0;
  engine::Vector2 prevTouchPos{};
  float prevTouchTimestamp = 0;
  int32_t samplesCount = 0;
  int32_t trailSamplesCount = 0;
  bool hasMoved = false;
  // The running sum of the sample speeds (not their mean).
  float speedMean = 0;
  std::array<TouchSample, kMaxSamples> touchSamples{};
  std::array<TouchSample, kMaxSamples> trailSamples{};

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // Subscribes through the list that RemoveAllEvents clears.
  engine::EventToken SubscribeTouchEvent(TouchEvent::Handler handler);
  void UnsubscribeTouchEvent(engine::EventToken token);
  void RemoveAllEvents();
  void EnableInputs();
  void DisableInputs();
  void ResetInputs();

  bool startTouch(engine::Vector2 position);
  // forcedDt -1: measured on the real-time clock.
  void updateTouch(engine::Vector2 position, float forcedDt);
  void endTouch(engine::Vector2 position);
  bool ShouldEndTouch() const;
  float GetCurrentTouchSpeed() const { return samplesCount > 0 ? speedMean / static_cast<float>(samplesCount) : 0; }
  float GetCurrentTouchLength() const { return lastTouchLength; }

  // Seconds of the real-time clock (never paused or scaled).
  static float RealTime();

 private:
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;
  engine::Routine DisableLine();
  engine::Routine DisableTrail();
  void StartLineFade();

  TouchSubscriptions delegates_;
  engine::RoutineHandle inputTrailAnimationRoutine_;
};

// Feeds touch-down and touch-up from the host's native touch bridge into the
// same swipe input.
class NativePlayerInputsTest : public engine::MonoBehaviour {
 public:
  engine::Ref<PlayerInputs> playerInputs;
  int32_t lastTouchId = -1;

  void StartTouch(float x, float y);
  void EndTouch(float x, float y);
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Player
