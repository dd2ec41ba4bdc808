/*
 * Shows one of two scene objects, chosen on each enable by whether the active event is the
 * configured one.
 */
#include "events/postmatch/SpecialEventItemActivator.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(SpecialEventItemActivator, engine::Component);

void SpecialEventItemActivator::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("withEvent", withEvent);
  visitor.Field("withoutEvent", withoutEvent);
  visitor.Field("eventId", eventId);
  visitor.Field("onlyOnGoing", onlyOnGoing);
}

void SpecialEventItemActivator::OnEnable() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  // With eventId 7, an active event 7 is enough unless onlyOnGoing is set, when it must also be in
  // its ongoing state.
  const bool on = active != nullptr && active->thisEventId == eventId && (!onlyOnGoing || active->IsInOngoingState(false));
  if (engine::GameObject* with = withEvent.get()) with->SetActive(on);
  // Takes the opposite value, so when both objects are set exactly one is switched on.
  if (engine::GameObject* without = withoutEvent.get()) without->SetActive(!on);
}
