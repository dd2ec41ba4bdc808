/*
 * Measures time on one of three clocks chosen by type, as now minus a start moment minus the time
 * spent stopped. Starting records the moment, and a later Stop records all three clocks. The next
 * Start turns the gap since then into stoppedAmount, which the following Stop folds into
 * cumulativeStoppedAmount. A reading subtracts both, so pauses drop out without the start moment
 * moving.
 */
#include "core/SStopwatch.h"

#include <memory>

#include "core/TimeManager.h"
#include "engine/Engine.h"

SStopwatch::Hooks& SStopwatch::hooks() {
  static std::unique_ptr<Hooks> storage;
  // The static initializer registers the reset callback once; after an engine reset the next call
  // builds fresh, unset hooks.
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

float SStopwatch::GameNow() { return TimeManager::time(); }

platform::DateTime SStopwatch::SystemNow() { return localNow ? localNow() : platform::DateTime::Now(); }

double SStopwatch::ServerNow() { return hooks().serverNow ? hooks().serverNow() : 0.0; }

void SStopwatch::Start(uint64_t timeDisplacement) {
  // A resume ignores timeDisplacement and keeps the original start moment.
  if (started && stopped) {
    // Resuming: the stopwatch runs on from where it stopped.
    UpdateStoppedAmount();
    stopped = false;
  } else {
    started = true;
    stopped = false;
    const double displacement = static_cast<double>(timeDisplacement);
    switch (type) {
      case SType::ServerTime:
        // A displacement of 3000 puts the start 3 s ahead, so readings begin at -3000 and climb to
        // 0.
        serverStartTimestamp = ServerNow() + displacement;
        break;
      case SType::SystemTime:
        startDate = SystemNow().AddMilliseconds(displacement);
        break;
      case SType::EngineTime:
        startTime = GameNow() + static_cast<float>(timeDisplacement) * 0.001f;
        break;
    }
  }
  reset = false;
}

void SStopwatch::Start(double fromServerUnixTime) {
  const double displacement = fromServerUnixTime - ServerNow();
  // A moment in the past has no displacement to add.
  Start(displacement > 0.0 ? static_cast<uint64_t>(displacement) : uint64_t{0});
}

void SStopwatch::Start(float fromGameTime) {
  const float displacement = (fromGameTime - GameNow()) * 1000.0f;
  Start(displacement > 0.0f ? static_cast<uint64_t>(displacement) : uint64_t{0});
}

void SStopwatch::Stop() {
  if (!started || stopped) return;
  stopped = true;
  stopTime = GameNow();
  stopDate = SystemNow();
  serverStopTimestamp = ServerNow();
  // The finished pause must be banked here, because stoppedAmount is overwritten when the next one
  // is measured.
  cumulativeStoppedAmount += stoppedAmount;
  stoppedAmount = 0.0;
}

void SStopwatch::Reset() {
  reset = true;
  started = false;
  stopped = false;
  serverStopTimestamp = 0.0;
  stoppedAmount = 0.0;
  cumulativeStoppedAmount = 0.0;
  startValue = 0.0;
}

void SStopwatch::UpdateStoppedAmount() {
  switch (type) {
    case SType::ServerTime:
      stoppedAmount = ServerNow() - serverStopTimestamp;
      break;
    case SType::SystemTime:
      stoppedAmount = (SystemNow() - stopDate).TotalMilliseconds();
      break;
    case SType::EngineTime:
      stoppedAmount = static_cast<double>((GameNow() - stopTime) * 1000.0f);
      break;
  }
}

double SStopwatch::ElapsedMilliseconds() {
  // Never started: nothing has elapsed.
  if (reset || !started) return 0.0;
  // While stopped, elapsed and stoppedAmount grow at the same rate, so the reading stands still.
  if (stopped) UpdateStoppedAmount();
  double elapsed = 0.0;
  switch (type) {
    case SType::ServerTime:
      elapsed = ServerNow() - serverStartTimestamp;
      break;
    case SType::SystemTime:
      elapsed = (SystemNow() - startDate).TotalMilliseconds();
      break;
    case SType::EngineTime:
      elapsed = static_cast<double>((GameNow() - startTime) * 1000.0f);
      break;
  }
  return startValue + elapsed - (cumulativeStoppedAmount + stoppedAmount);
}
