#pragma once
// A game clock over the engine's real time: nested pause, a speed multiplier
// and slow-motion curves. The game clock's master source also drives the
// engine's time scale and fixed step; the core library's clock never does.

#include <cstdint>
#include <vector>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class TimeManager;

class TimeSource : public engine::MonoBehaviour {
 public:
  using EaseFunction = std::function<float(float t, float b, float c, float d)>;

  struct SloMoEffect {
    float startTime = 0.0f;
    float duration = 0.0f;
    float begin = 1.0f;
    float delta = 0.0f;
    EaseFunction easeFunc;
  };

  float maxDeltaTime = 1.0f / 12.0f;
  float fixedDeltaTime = 0.02f;
  engine::Event<> onPause;
  engine::Event<> onResume;

  float TotalTime() const { return totalTime; }
  float DeltaTime() const { return IsPaused() ? 0.0f : deltaTime; }
  float TimeMultiplier() const { return IsPaused() ? 0.0f : timeMultiplier; }
  void SetTimeMultiplier(float value);
  bool IsPaused() const { return pauseCounter > 0; }
  bool IsMaster() const;
  bool IsPlayingSloMo() const { return !sloMoEffects.empty(); }
  int32_t PauseCounter() const { return pauseCounter; }
  float RealTime() const { return realTime; }

  // Nested: only the outermost pair announces itself. A resume without a
  // pause is ignored, so the count never goes below zero.
  void Pause();
  void Resume();
  void ResetTime();

  void PlaySloMo(float startTimeMultiplier, float endTimeMultiplier, float duration, EaseFunction easeFunction);
  void PlaySloMo(float endTimeMultiplier, float duration, EaseFunction easeFunction);
  void PlaySloMo(float endTimeMultiplier, float duration);
  void QueueSloMo(float startTimeMultiplier, float endTimeMultiplier, float duration, EaseFunction easeFunction);
  void QueueSloMo(float endTimeMultiplier, float duration, EaseFunction easeFunction);
  void QueueSloMo(float endTimeMultiplier, float duration);
  void StopSloMo();

  // Called by the manager once per frame.
  void UpdateTime();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  // The manager this source belongs to (the game clock by default; the core
  // library's clock has its own).
  virtual bool IsMasterSource() const;
  // Whether this source's pause and multiplier set the engine's time scale
  // and fixed step: only the game clock's master. There is one engine time
  // scale, so a second clock writing it would undo the game's own pause.
  virtual bool DrivesEngine() const { return IsMasterSource(); }
  virtual void AnnounceGamePaused();
  virtual void AnnounceGameResumed();
  virtual void Register();
  virtual void Unregister();

 private:
  void AdvanceSloMo();
  void Enqueue(float start, float begin, float end, float duration, EaseFunction ease);

  float lastPauseTime = 0.0f;
  float totalPauseTime = 0.0f;
  float realTime = 0.0f;
  float totalTime = 0.0f;
  float deltaTime = 0.0f;
  float timeMultiplier = 1.0f;
  int32_t pauseCounter = 0;
  bool lockPause = false;
  std::vector<SloMoEffect> sloMoEffects;  // a short queue: the head plays first
  float sloMoBeginTime = 0.0f;
  float sloMoBeginTimeMult = 1.0f;
  float sloMoEndTime = 0.0f;
  float sloMoEndTimeMult = 1.0f;
};
