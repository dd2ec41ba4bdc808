#pragma once
// An announced special event: only its end of visibility counts down.

#include <cstdint>
#include <memory>

#include "engine/Event.h"

class SpecialEventDescription;

class VisibleEventState {
 public:
  VisibleEventState(int32_t id, float secsToEndOfVisibility_)
      : thisEventId(id), secsToEndOfVisibility(secsToEndOfVisibility_) {}

  // At or below -1 the countdown no longer moves; crossing zero ends the
  // announcement (the manager drops it) and tells the listeners.
  void UpdateTimers(float deltaTime);

  engine::Event<VisibleEventState*> OnVisibleEventStateUpdated;
  int32_t thisEventId = 0;
  std::shared_ptr<SpecialEventDescription> thisEvent;
  float secsToEndOfVisibility = 0;
};
