/*
 * Ties a view to at most one event's art and one event's cup art at a time. Hold and HoldCup
 * register this object with SpecialEventsManager and return what is already loaded; later
 * deliveries pass through the listener methods to the stored callback. An id of -1 means nothing
 * is held, and Release gives both back.
 */
#include "events/art/SpecialEventArtHold.h"

#include <utility>

#include "events/SpecialEventsManager.h"

std::shared_ptr<SpecialEventDataSO> SpecialEventArtHold::Hold(int32_t eventId, EventArtArrived arrived) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return nullptr;
  if (eventId_ >= 0 && eventId_ != eventId) events->RemoveEventRamData(eventId_, this);
  // Set before the request, so a delivery during it would already match this id and callback.
  eventId_ = eventId;
  eventArrived_ = std::move(arrived);
  const auto art = events->GetEventRamData(eventId, this);
  if (!art) {
    eventId_ = -1;  // no such event: nothing is held
    return nullptr;
  }
  return art->data;
}

std::shared_ptr<SpecialEventCupSO> SpecialEventArtHold::HoldCup(int32_t eventId, CupArtArrived arrived) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return nullptr;
  if (cupEventId_ >= 0 && cupEventId_ != eventId) events->RemoveCupRamData(cupEventId_, this);
  cupEventId_ = eventId;
  cupArrived_ = std::move(arrived);
  const auto art = events->GetCupRamData(eventId, this);
  if (!art) {
    cupEventId_ = -1;
    return nullptr;
  }
  return art->data;
}

void SpecialEventArtHold::Release() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events != nullptr) {
    if (eventId_ >= 0) events->RemoveEventRamData(eventId_, this);
    if (cupEventId_ >= 0) events->RemoveCupRamData(cupEventId_, this);
  }
  eventId_ = cupEventId_ = -1;
  eventArrived_ = nullptr;
  cupArrived_ = nullptr;
}

void SpecialEventArtHold::OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) {
  if (eventId != eventId_ || !eventArrived_) return;
  // The view may let go while it is told.
  const EventArtArrived arrived = eventArrived_;
  // Called through the copy, because Release clears eventArrived_ and would otherwise destroy the
  // function while it runs.
  arrived(std::move(dataAsset));
}

void SpecialEventArtHold::OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) {
  // No event id comes with a cup, so this can only check that some cup is held.
  if (cupEventId_ < 0 || !cupArrived_) return;
  const CupArtArrived arrived = cupArrived_;
  arrived(std::move(dataAsset));
}
