#pragma once
// Whether the builders queue anything: off when the run has no analytics
// settings, so the hub and the records still run but send nothing (the
// client would only refuse each event for want of a session). Unset: on.

#include <functional>

namespace Services::Analytics::Events {

std::function<bool()>& analyticsOn();

inline bool AnalyticsOn() {
  const std::function<bool()>& on = analyticsOn();
  return !on || on();
}

}  // namespace Services::Analytics::Events
