#include "events/postmatch/SpecialEventToListener.h"

#include <string>

#include "ads/ReroraVideoAds.h"
#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "promotions/ReroraPromoEvents.h"

ENGINE_REGISTER_TYPE(SpecialEventToListener, engine::Component);

void SpecialEventToListener::Start() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  configuredToken_ = events->EventConfigured.Subscribe([this](SpecialEventsManager*) { RegisterEvent(); });
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active != nullptr && active->thisEvent != nullptr) RegisterEvent();
}

void SpecialEventToListener::OnDestroy() {
  if (configuredToken_ != 0) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->EventConfigured.Unsubscribe(configuredToken_);
    configuredToken_ = 0;
  }
  UnsubscribeState();
}

void SpecialEventToListener::UnsubscribeState() {
  if (activeEvent != nullptr && stateToken_ != 0) activeEvent->OnEventStateUpdated.Unsubscribe(stateToken_);
  stateToken_ = 0;
}

void SpecialEventToListener::RegisterEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> state = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (state != activeEvent) {
    UnsubscribeState();
    ongoingSignalled = false;
    activeEvent = state;
  }
  if (activeEvent == nullptr) return;
  // One subscription per state, however often the configuration is raised.
  if (stateToken_ == 0) {
    stateToken_ = activeEvent->OnEventStateUpdated.Subscribe([this](ActiveEventState*) { CheckEventStarted(); });
  }
  CheckEventStarted();
}

void SpecialEventToListener::CheckEventStarted() {
  if (ongoingSignalled || activeEvent == nullptr || !activeEvent->IsInOngoingState(false)) return;
  ongoingSignalled = true;
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->PreloadAd(ReroraVideoAds::cupEventAdId, nullptr);
  ReroraPromoEvents::TriggerCupEventStartedEvent(std::to_string(activeEvent->thisEventId));
}
