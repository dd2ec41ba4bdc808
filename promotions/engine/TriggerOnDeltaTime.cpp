/*
 * Counts fixed periods from startTimestamp, which moves on by whole periods and not to the clock,
 * so late updates don't shift the schedule. The period is copied from the configuration when the
 * trigger is built and replaced by the stored one on load, so a restored trigger keeps the period
 * it was saved with.
 */
#include "promotions/engine/TriggerOnDeltaTime.h"

#include "platform/Xml.h"
#include "promotions/engine/PromoXml.h"

namespace Quillon::PromoSystem {

TriggerOnDeltaTime::TriggerOnDeltaTime(const TriggerOnDeltaTimeConfig* config, TriggerCallback callback)
    : Trigger(config, std::move(callback)), deltaTime(config->DeltaTime) {}

int64_t TriggerOnDeltaTime::TimeOfNextActivation() const {
  if (currentTimestamp_ < 0) return -1;
  const int64_t next = startTimestamp + deltaTime;
  // An overdue activation reads as -1: with start 100 and period 60 the answer is 160 at clock
  // 130, but -1 at clock 170.
  return next < currentTimestamp_ ? -1 : next;
}

int64_t TriggerOnDeltaTime::TimeOfNextActivation(int64_t time, int64_t initialTime) const {
  if (time < 0) return -1;
  const int64_t next = initialTime + deltaTime;
  return next < time ? -1 : next;
}

void TriggerOnDeltaTime::SetCurrentTimestamp(int64_t time) {
  if (!Enabled || ReachedMaxActivations()) return;
  if (time < currentTimestamp_) return;
  if (currentTimestamp_ < 0) startTimestamp = time;
  if (CanActivate() && time > currentTimestamp_) currentTimestamp_ = time;
  // The first test also keeps the division below from dividing by zero.
  if (deltaTime < 1 || currentTimestamp_ - startTimestamp < deltaTime) return;
  const auto* config = static_cast<const TriggerOnDeltaTimeConfig*>(config_);
  if (config->allowTriggerMoreThanOnceOnUpdate) {
    // Start 100, period 60 and clock 290 give n = 3 and activations for 160, 220 and 280. Without
    // the flag only 160 activates now, and 220 waits for the next update.
    const int64_t n = (currentTimestamp_ - startTimestamp) / deltaTime;
    for (int64_t i = 0; i < n; ++i) {
      if (ReachedMaxActivations()) break;
      startTimestamp += deltaTime;
      Activate(startTimestamp);
    }
  } else {
    startTimestamp += deltaTime;
    Activate(startTimestamp);
  }
}

void TriggerOnDeltaTime::ResetTrigger() {
  Trigger::ResetTrigger();
  startTimestamp = -1;
}

void TriggerOnDeltaTime::SoftResetTrigger() {
  startTimestamp = -1;
  currentTimestamp_ = -1;
}

void TriggerOnDeltaTime::WriteKind(XmlOut& out) const {
  out.Value("deltaTime", deltaTime);
  out.Value("startTimestamp", startTimestamp);
}

void TriggerOnDeltaTime::ReadKind(const platform::XmlNode& node) {
  deltaTime = xmlin::Int32(node, "deltaTime");
  startTimestamp = xmlin::Int64(node, "startTimestamp");
}

}  // namespace Quillon::PromoSystem
