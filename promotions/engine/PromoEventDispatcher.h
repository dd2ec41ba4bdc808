#pragma once
// The engine's bus of promotion events. Until the campaigns are loaded the
// game's events wait in a queue; the engine's own events go out at once.
// Each delivery first forces the engine clock to the present.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"

namespace Quillon::PromoSystem {

class PromoEventDispatcher {
 public:
  using Dispatcher = Core::EventDispatcher<std::string, std::any>;

  static Dispatcher& Instance();

  static bool AddEventToQueue(const std::string& eventName);
  static void PublishPromoEvent(const std::string& eventName);
  static void PublishPromoEvents(const std::vector<std::string>* events);
  static void PublishQueuedEvents();
  static void CleanUp();

  static size_t QueuedCount();
  // The names waiting, oldest first.
  static std::vector<std::string> QueuedEvents();
  // A campaign index that never arrives must not grow the queue without end:
  // past the limit the oldest name is dropped.
  static void SetQueueLimit(size_t limit);
  static constexpr size_t kDefaultQueueLimit = 512;

  // The present promotion time: the device's local wall clock read as if it
  // were UTC, in whole Unix seconds. Tests and the app may set another source.
  static int64_t Now();
  static void SetClockSource(std::function<int64_t()> source);
  static int64_t LocalWallClockAsUtc();
  // The same reading of the instant `utcSeconds` (Unix seconds), in the device's zone.
  static int64_t LocalWallClockAsUtc(int64_t utcSeconds);
};

}  // namespace Quillon::PromoSystem
