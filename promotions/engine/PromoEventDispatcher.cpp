/*
 * Names either wait in one process-wide queue or go straight to subscribers. AddEventToQueue
 * accepts names only while the queue is open; PublishQueuedEvents drains it and closes it, and
 * CleanUp or an engine reset opens it again. All the functions share the state behind State(), and
 * every publish takes its time from Now().
 */
#include "promotions/engine/PromoEventDispatcher.h"

#include <climits>
#include <cmath>

#include "core/UnixTimeHelper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "promotions/PromoManager.h"

namespace Quillon::PromoSystem {

namespace {

struct DispatcherState {
  PromoEventDispatcher::Dispatcher dispatcher;
  bool addEventsToQueue = true;
  std::deque<std::string> eventQueue;
  std::function<int64_t()> clock;
  size_t queueLimit = PromoEventDispatcher::kDefaultQueueLimit;
};

// The reset handler is registered on first use, together with the state it restores. Unlike
// CleanUp, it also drops the clock source and restores the default queue limit.
DispatcherState& State() {
  static DispatcherState state;
  static const bool registered = (engine::OnEngineReset([] {
                                    state.dispatcher.RemoveAllSubscribers();
                                    state.eventQueue.clear();
                                    state.addEventsToQueue = true;
                                    state.clock = nullptr;
                                    state.queueLimit = PromoEventDispatcher::kDefaultQueueLimit;
                                  }),
                                  true);
  (void)registered;
  return state;
}

}  // namespace

PromoEventDispatcher::Dispatcher& PromoEventDispatcher::Instance() { return State().dispatcher; }

// False means the queue is closed and the name was not kept, so the caller has to deliver it some
// other way. A limit of 0 means no limit. With a limit of 2 and a and b waiting, adding c drops a
// and leaves b, c.
bool PromoEventDispatcher::AddEventToQueue(const std::string& eventName) {
  DispatcherState& state = State();
  if (!state.addEventsToQueue) return false;
  while (state.queueLimit > 0 && state.eventQueue.size() >= state.queueLimit) {
    engine::Debug::LogWarning("[Promotions] event queue full; dropped " + state.eventQueue.front());
    state.eventQueue.pop_front();
  }
  state.eventQueue.push_back(eventName);
  return true;
}

void PromoEventDispatcher::PublishPromoEvent(const std::string& eventName) {
  // The clock is forced so that subscribers see the present even when it lies before the last time
  // set.
  if (PromoManager* manager = PromoManager::Instance()) manager->SetCurrentTimestamp(Now(), true);
  State().dispatcher.Publish(eventName, std::any{});
}

void PromoEventDispatcher::PublishPromoEvents(const std::vector<std::string>* events) {
  if (events == nullptr) return;
  // Subscribers run during the loop and may change the caller's list, so the loop walks a copy.
  const std::vector<std::string> names = *events;
  for (const std::string& name : names) PublishPromoEvent(name);
}

void PromoEventDispatcher::PublishQueuedEvents() {
  DispatcherState& state = State();
  // Events published meanwhile join the back of the queue and go out in turn.
  while (!state.eventQueue.empty()) {
    const std::string name = state.eventQueue.front();
    state.eventQueue.pop_front();
    PublishPromoEvent(name);
  }
  // Closed only after the queue is empty, so a name added by a subscriber during the drain is
  // still delivered by the loop.
  state.addEventsToQueue = false;
}

void PromoEventDispatcher::CleanUp() {
  DispatcherState& state = State();
  state.dispatcher.RemoveAllSubscribers();
  state.eventQueue.clear();
  state.addEventsToQueue = true;
}

size_t PromoEventDispatcher::QueuedCount() { return State().eventQueue.size(); }
std::vector<std::string> PromoEventDispatcher::QueuedEvents() {
  const DispatcherState& state = State();
  return {state.eventQueue.begin(), state.eventQueue.end()};
}
void PromoEventDispatcher::SetQueueLimit(size_t limit) { State().queueLimit = limit; }

int64_t PromoEventDispatcher::Now() {
  const DispatcherState& state = State();
  return state.clock ? state.clock() : LocalWallClockAsUtc();
}

void PromoEventDispatcher::SetClockSource(std::function<int64_t()> source) { State().clock = std::move(source); }

int64_t PromoEventDispatcher::LocalWallClockAsUtc() {
  // The zone's offset is looked up at most once a minute: every frame asks for the time.
  static int64_t offsetTakenAt = INT64_MIN;
  static int64_t offsetSeconds = 0;
  const platform::DateTime utc = platform::DateTime::UtcNow();
  const int64_t utcSeconds = static_cast<int64_t>(std::floor(Core::UnixTimeHelper::ToUnixTimestamp(utc)));
  // The INT64_MIN test comes first because subtracting that marker would overflow. A clock set
  // back also forces a fresh lookup. With an offset of 7200, UTC second 1000 reads as 8200.
  if (offsetTakenAt == INT64_MIN || utcSeconds - offsetTakenAt >= 60 || utcSeconds < offsetTakenAt) {
    offsetSeconds = platform::DateTime::LocalUtcOffset(utc).Ticks() / platform::TimeSpan::TicksPerSecond;
    offsetTakenAt = utcSeconds;
  }
  return utcSeconds + offsetSeconds;
}

// Looks up the offset for the given instant and leaves the cached present one alone.
int64_t PromoEventDispatcher::LocalWallClockAsUtc(int64_t utcSeconds) {
  const platform::DateTime utc = Core::UnixTimeHelper::ToDateTime(static_cast<double>(utcSeconds), platform::DateTimeKind::Utc);
  return utcSeconds + platform::DateTime::LocalUtcOffset(utc).Ticks() / platform::TimeSpan::TicksPerSecond;
}

}  // namespace Quillon::PromoSystem
