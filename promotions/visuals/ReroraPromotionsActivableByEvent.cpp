/*
 * Switches one object of a promotion visual by whether an event is active at the moment
 * SetupCustomGfx runs; a later change shows at the next call.
 */
#include "promotions/visuals/ReroraPromotionsActivableByEvent.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(ReroraPromotionsActivableByEvent, engine::Behaviour);

void ReroraPromotionsActivableByEvent::Fields(engine::FieldVisitor& v) {
  ZoPromoCustomGfxAbstractBehaviour::Fields(v);
  v.Field("activable", activable);
}

void ReroraPromotionsActivableByEvent::SetupCustomGfx() {
  if (!activable) return;
  SpecialEventsManager* events = SpecialEventsManager::Get();
  // Without an events manager the object is hidden, not left as it was.
  activable->SetActive(events != nullptr && events->HasActiveEvent());
}
