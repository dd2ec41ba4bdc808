// What the configuration hands the special events.

#include "engine/Engine.h"
#include "events/SpecialEventsManager.h"

namespace {

struct Configured {
  SpecialEventsManager::Events events;
  SpecialEventsManager::CupTypes cupTypes;
};

Configured& State() {
  static Configured state;
  // The comma expression registers the callback once, on the first call. After an engine reset the
  // same static object is overwritten with an empty Configured, so references handed out earlier
  // stay bound and then see empty maps.
  static const bool registered = (engine::OnEngineReset([] { State() = Configured(); }), true);
  (void)registered;
  return state;
}

}  // namespace

void SpecialEventsManager::Initialize(const Events& specialEvents, const CupTypes& cupTypes) {
  State() = Configured{specialEvents, cupTypes};
}

const SpecialEventsManager::Events& SpecialEventsManager::SpecialEvents() { return State().events; }
const SpecialEventsManager::CupTypes& SpecialEventsManager::CupTypesData() { return State().cupTypes; }
