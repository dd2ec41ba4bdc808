/*
 * Switches the content object on or off each time the component is enabled, from the state of the
 * active event at that moment.
 */
#include "events/postmatch/SpecialEventActivable.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(SpecialEventActivable, engine::Component);

void SpecialEventActivable::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("content", content);
}

void SpecialEventActivable::OnEnable() {
  engine::GameObject* shown = content.get();
  if (shown == nullptr) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  // With no manager or no active event the content is hidden, not left as the scene had it.
  shown->SetActive(active != nullptr && !active->IsInUIEndedState());
}
