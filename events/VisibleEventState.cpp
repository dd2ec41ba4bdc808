/*
 * Counts an event's visibility down and acts only on the step that crosses zero, unsetting it in
 * the manager before telling the listeners.
 */
#include "events/VisibleEventState.h"

#include "events/SpecialEventsManager.h"

void VisibleEventState::UpdateTimers(float deltaTime) {
  if (secsToEndOfVisibility <= -1.0f) return;
  const float before = secsToEndOfVisibility;
  secsToEndOfVisibility -= deltaTime;
  if (before > 0.0f && secsToEndOfVisibility <= 0.0f) {
    if (SpecialEventsManager* manager = SpecialEventsManager::Instance()) manager->UnsetVisibleEvent();
    OnVisibleEventStateUpdated(this);
  }
}
