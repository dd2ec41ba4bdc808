#pragma once
// Puts a running special event on the events manager for tests of the pages
// that read it: a configured event with the given view tag, announced,
// started and ongoing for an hour. Without a tag the running event ends.
//
// Header only: the events manager lives in the game library.

#include <memory>
#include <optional>
#include <string>

#include "config/records/SpecialEventDescription.h"
#include "events/SpecialEventsManager.h"

namespace freekick::testing {

inline constexpr int32_t kTestEventId = 900;

inline SpecialEventsManager* SetTestEvent(const std::optional<std::string>& tag) {
  SpecialEventsManager* events = SpecialEventsManager::GetOrCreate();
  if (events == nullptr) return nullptr;
  if (!tag) {
    events->UnsetActiveEvent();
    return events;
  }
  SpecialEventsManager::Events all = events->GetAllEvents();
  auto description = std::make_shared<CustomSpecialEventDescription>();
  description->id = kTestEventId;
  description->customEventTag = *tag;
  all[kTestEventId] = description;
  events->Initialize(all, events->GetCupTypes());
  EventProgressData progress;
  progress.lifesRemaining = 3;
  events->SetActiveEvent(kTestEventId, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  return events;
}

}  // namespace freekick::testing
