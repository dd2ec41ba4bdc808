/*
 * Keeps one shared predicate in a function-local static, built on first use.
 */
#include "analytics/builders/EventsSwitch.h"

namespace Services::Analytics::Events {

std::function<bool()>& analyticsOn() {
  static std::function<bool()> on;
  return on;
}

}  // namespace Services::Analytics::Events
