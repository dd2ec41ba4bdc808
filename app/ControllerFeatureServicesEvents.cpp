// The game controller's view of the running special event.

#include "app/ControllerFeatureServices.h"
#include "app/GameControllerServices.h"

#include "app/JourneyLog.h"
#include "engine/GameObject.h"
#include "events/SpecialEventsManager.h"
#include "net/ServerConnection.h"

namespace freekick::app {

// An empty optional covers both a missing manager and a manager with no active event. The shared
// pointer keeps the event's state alive while its fields are copied.
std::optional<ActiveSpecialEvent> ControllerFeatureServices::ActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return std::nullopt;
  ActiveSpecialEvent event;
  event.thisEventId = active->thisEventId;
  event.isPlaying = active->isPlaying;
  // An event without progress reports stage 0, so a caller cannot tell that case from a stored
  // stage id of 0.
  event.currentStageId = active->currentProgress ? active->currentProgress->currentStageId : 0;
  event.allowedTierIds = active->allowedTierIds;
  event.customFee = active->customFee;
  event.customPrize = active->customPrize;
  return event;
}

// With no manager or an empty listener, nothing is subscribed and the returned function does
// nothing. A manager that appears later does not pick the listener up, so the caller has to
// subscribe again.
std::function<void()> ControllerFeatureServices::SubscribeSpecialEventUpdate(std::function<void()> listener) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !listener) return [] {};
  const engine::EventToken token = events->OnSpecialEventUpdate.Subscribe(std::move(listener));
  // The manager lives for the run; a later one is not the one subscribed to.
  return [token] {
    // Looks the manager up afresh, so calling this after the manager is gone has no effect.
    if (SpecialEventsManager* current = SpecialEventsManager::Instance()) current->OnSpecialEventUpdate.Unsubscribe(token);
  };
}

void GameControllerServices::SendEventStatusRequest() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SpecialEventStatusRequest();
}

// The request goes out before the journey log is touched. A missing event, object or log component
// therefore costs only the record, never the request.
void GameControllerServices::SendSpecialEventEntryRequest() {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  connection->SpecialEventEntryRequest();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return;
  if (engine::GameObject* go = engine::GameObject::Find("Journey")) {
    if (auto* journey = go->GetComponent<JourneyLog>()) {
      // For event id 7 with a free ticket the record reads "special event 7 entered (free
      // ticket)".
      journey->Record("special event " + std::to_string(active->thisEventId) + " entered (" +
                      (active->freeTicketAvalable ? "free ticket" : "ticket") + ")");
    }
  }
}

}  // namespace freekick::app
