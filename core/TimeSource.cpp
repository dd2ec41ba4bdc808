/*
 * Turns the engine's real time into game time, one step per UpdateTime call. Time spent paused is
 * subtracted from the real time, and what remains is capped, multiplied and added to the total.
 * Slow motion is a queue of curves that set the multiplier from the unscaled time. A source
 * registers with its manager while enabled, and the one that drives the engine also passes on its
 * pause and multiplier.
 */
#include "core/TimeSource.h"

#include <algorithm>
#include <limits>

#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace {
float RealNow() { return engine::Time::realtimeSinceStartup(); }

TimeSource::EaseFunction Linear() { return &QRT::Math::QRTEasing::EaseNone; }

// The fixed step shrinks with the time scale, so the number of steps per real second stays the
// same: 0.02 at half speed becomes 0.01.
void ApplyEngineStep(float fixedDeltaTime, float multiplier) {
  engine::Time::SetTimeScale(multiplier);
  // The engine refuses a zero fixed step; a stopped clock keeps the last one.
  const float step = fixedDeltaTime * multiplier;
  if (step > 0.0f) engine::Time::SetFixedDeltaTime(step);
}
}  // namespace

bool TimeSource::IsMaster() const { return IsMasterSource(); }

bool TimeSource::IsMasterSource() const {
  TimeManager* manager = TimeManager::Get();
  return manager != nullptr && manager->MasterSource() == this;
}

void TimeSource::AnnounceGamePaused() {
  if (TimeManager* manager = TimeManager::Get()) manager->onGamePaused.Invoke();
}

void TimeSource::AnnounceGameResumed() {
  if (TimeManager* manager = TimeManager::Get()) manager->onGameResumed.Invoke();
}

void TimeSource::Register() {
  if (TimeManager* manager = TimeManager::Instance()) manager->AddSource(this);
}

void TimeSource::Unregister() {
  if (TimeManager* manager = TimeManager::Get()) manager->RemoveSource(this);
}

void TimeSource::SetTimeMultiplier(float value) {
  // Negative values become 0, and so does NaN, because the comparison inside max fails and 0 is
  // returned.
  timeMultiplier = std::max(0.0f, value);
  if (DrivesEngine()) ApplyEngineStep(fixedDeltaTime, timeMultiplier);
}

void TimeSource::Pause() {
  if (pauseCounter != 0) {
    ++pauseCounter;
    return;
  }
  if (lockPause) {
    // A listener called below is pausing again. It leaves the count at 1, and the outer call then
    // raises it to 2.
    pauseCounter = 1;
    return;
  }
  lockPause = true;
  lastPauseTime = RealNow();
  if (IsMaster()) {
    if (DrivesEngine()) engine::Time::SetTimeScale(0.0f);
    AnnounceGamePaused();
  }
  onPause.Invoke();
  lockPause = false;
  // Counted last, so listeners still see the count as it was before this pause.
  ++pauseCounter;
}

void TimeSource::Resume() {
  // An unmatched resume must not bank a pause: the next real pause would
  // then leave the clock running.
  if (pauseCounter <= 0) {
    engine::Debug::LogWarning("TimeSource " + name() + ": resume without a matching pause ignored");
    return;
  }
  if (--pauseCounter != 0) return;
  // A pause from 10 s to 13 s adds 3 here; UpdateTime subtracts it, so the clock goes on where it
  // stopped.
  totalPauseTime += RealNow() - lastPauseTime;
  if (IsMaster()) {
    if (DrivesEngine()) engine::Time::SetTimeScale(timeMultiplier);
    AnnounceGameResumed();
  }
  onResume.Invoke();
}

void TimeSource::ResetTime() {
  // The pause count is kept, so a paused clock stays paused, with its pause now measured from
  // here.
  lastPauseTime = RealNow();
  realTime = lastPauseTime;
  totalPauseTime = 0.0f;
  totalTime = 0.0f;
  deltaTime = 0.0f;
  timeMultiplier = 1.0f;
}

void TimeSource::UpdateTime() {
  if (IsPaused()) return;
  const float previous = realTime;
  realTime = RealNow() - totalPauseTime;
  const float raw = realTime - previous;
  // The cap comes before the multiplier: a 0.25 s frame at double speed gives 1/12 * 2, about
  // 0.167.
  const float step = std::min(maxDeltaTime, raw) * timeMultiplier;
  totalTime += step;
  deltaTime = step;
  // Runs after the step is taken, so a new multiplier counts from the next frame.
  if (raw > std::numeric_limits<float>::denorm_min()) AdvanceSloMo();
}

void TimeSource::AdvanceSloMo() {
  if (sloMoEffects.empty()) return;
  const SloMoEffect head = sloMoEffects.front();
  // Measured in unscaled time, so a curve that reaches 0 still comes to its end.
  const float elapsed = std::max(0.0f, realTime - head.startTime);
  const EaseFunction& ease = head.easeFunc ? head.easeFunc : Linear();
  SetTimeMultiplier(ease(std::min(elapsed, head.duration), head.begin, head.delta, head.duration));
  if (elapsed >= head.duration) {
    sloMoEffects.erase(sloMoEffects.begin());
    // Sets the exact end value, whatever rounding the curve left.
    if (sloMoEffects.empty()) SetTimeMultiplier(sloMoEndTimeMult);
  }
}

void TimeSource::Enqueue(float start, float begin, float end, float duration, EaseFunction ease) {
  // The curve takes a change, not an end value: 1.0 to 0.2 is stored as begin 1.0 and delta -0.8.
  sloMoEffects.push_back(SloMoEffect{start, duration, begin, end - begin, std::move(ease)});
  sloMoEndTime = start + duration;
  sloMoEndTimeMult = end;
}

void TimeSource::PlaySloMo(float start, float end, float duration, EaseFunction ease) {
  // Kept for StopSloMo, which goes back to the speed from before the effect.
  sloMoBeginTimeMult = timeMultiplier;
  sloMoBeginTime = realTime;
  sloMoEffects.clear();
  Enqueue(realTime, start, end, duration, std::move(ease));
}
void TimeSource::PlaySloMo(float end, float duration, EaseFunction ease) {
  PlaySloMo(timeMultiplier, end, duration, std::move(ease));
}
void TimeSource::PlaySloMo(float end, float duration) { PlaySloMo(timeMultiplier, end, duration, Linear()); }

void TimeSource::QueueSloMo(float start, float end, float duration, EaseFunction ease) {
  // Follows the last queued effect: if that one ends at 11 s, this one starts at 11 s.
  float at = sloMoEndTime;
  if (sloMoEffects.empty()) {
    at = realTime;
    sloMoBeginTimeMult = timeMultiplier;
    sloMoBeginTime = realTime;
  }
  Enqueue(at, start, end, duration, std::move(ease));
}
void TimeSource::QueueSloMo(float end, float duration, EaseFunction ease) {
  const float start = sloMoEffects.empty() ? timeMultiplier : sloMoEndTimeMult;
  QueueSloMo(start, end, duration, std::move(ease));
}
void TimeSource::QueueSloMo(float end, float duration) { QueueSloMo(end, duration, Linear()); }

void TimeSource::StopSloMo() {
  sloMoEffects.clear();
  // The end time outlives the queue, so an effect that has already finished keeps its end speed.
  if (realTime < sloMoEndTime) SetTimeMultiplier(sloMoBeginTimeMult);
}

void TimeSource::OnEnable() {
  // A clock that has counted nothing yet starts with the frame it is made in:
  // the real time before it (a clock made on first use, late in a run) is no
  // frame of its own.
  if (totalTime == 0.0f && !IsPaused()) {
    const engine::Engine* running = engine::Engine::Current();
    const float frame = running != nullptr && running->inFrame() ? engine::Time::unscaledDeltaTime() : 0.0f;
    // Made at 5 s within a 0.02 s frame, the clock starts at 4.98, so an update in that frame
    // counts 0.02 and not 5 s.
    realTime = RealNow() - frame - totalPauseTime;
  }
  Register();
}

void TimeSource::OnDisable() { Unregister(); }

void TimeSource::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("maxDeltaTime", maxDeltaTime);
  visitor.Field("fixedDeltaTime", fixedDeltaTime);
}

ENGINE_REGISTER_TYPE(TimeSource, engine::Component);
