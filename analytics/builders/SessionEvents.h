#pragma once
// The events of a session's start: the client's start-up event, the install
// attribution and each reminder that fired while the game was away.

#include <cstdint>
#include <string>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace Services::Analytics::Events {

class ClientInitEvent {
 public:
  // Queued once the device's facts still unset are filled.
  static void Send() {
    if (AnalyticsOn()) Build().Queue();
  }
  static Quillon::HalvardCustom::ClientInit Build();
};

class UaTrackerEvent {
 public:
  static void Send() {
    if (AnalyticsOn()) Build().Queue();
  }
  static Quillon::HalvardCustom::UaTracker Build();
};

class ReceivedLocalNotificationEvent {
 public:
  static void Send(const std::string& notificationId, int64_t secondsPrior) {
    if (AnalyticsOn()) Build(notificationId, secondsPrior).Queue();
  }
  static Quillon::HalvardCustom::ReceivedLocalNotification Build(const std::string& notificationId,
                                                                 int64_t secondsPrior);
};

}  // namespace Services::Analytics::Events
