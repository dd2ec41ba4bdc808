/*
 * Watches the active special event and raises the shared OnCupEventStarted signal once it is
 * ongoing. Start subscribes to later configurations and also registers at once when an event is
 * already there. RegisterEvent moves the state subscription to the current state object, and
 * CheckEventStarted runs then and on each state update.
 */
#include "events/postmatch/SpecialEventToListener.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(SpecialEventToListener, engine::Component);

engine::Event<const std::string&>& SpecialEventToListener::OnCupEventStarted() {
  static engine::Event<const std::string&> started;
  return started;
}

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
  // States are compared by pointer, so a new state object counts as a new event and may signal
  // again.
  if (state != activeEvent) {
    // This has to come before activeEvent is replaced, because UnsubscribeState removes the token
    // from the object activeEvent still points to.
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
  // Set before Invoke, so a handler that causes another state update cannot raise the signal
  // twice.
  ongoingSignalled = true;
  OnCupEventStarted().Invoke(std::to_string(activeEvent->thisEventId));
}
