/*
 * Builds the hub on first use and drops it on engine reset, so references from Get() must not
 * outlive a reset.
 */
#include "core/EventsDispatcher.h"

#include "engine/Engine.h"

namespace EventsDispatcherNamespace {

EventsDispatcher& EventsDispatcher::Get() {
  static std::unique_ptr<EventsDispatcher> instance;
  // Registers the reset hook once, however often the hub is rebuilt.
  static const bool registered = (engine::OnEngineReset([] { instance.reset(); }), true);
  (void)registered;
  if (!instance) instance = std::make_unique<EventsDispatcher>();
  return *instance;
}

}  // namespace EventsDispatcherNamespace
