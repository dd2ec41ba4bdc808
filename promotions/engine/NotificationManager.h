#pragma once
// When each configured notification of each offer should appear, in seconds
// from now; the game schedules them. Nothing is kept between calls.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "promotions/engine/OfferKinds.h"

namespace Quillon::PromoSystem {

class Offer;
class PromoSystem;

struct Notification {
  std::string Identifier;
  std::string Message;  // localized
  int32_t TimeOffset = 0;
};

class NotificationManager {
 public:
  // False, with nothing added, when no notification is due.
  static bool GetAllNotifications(const PromoSystem& system, std::vector<Notification>& allNotifications);
  // Negative when the notification is not to be scheduled.
  static int32_t GetDeltaTimeForNotification(const NotificationConfig& notificationConfig, const Offer& offer);
  // The rule of each type, from the configured delay `d` (seconds) and the offer's state.
  static int32_t GetDeltaTimeForBeforeBeginNotification(int32_t d, const Offer& offer);
  static int32_t GetDeltaTimeForAfterBeginNotification(int32_t d, const Offer& offer);
  static int32_t GetDeltaTimeForBeforeEndNotification(int32_t d, const Offer& offer);
  static int32_t GetDeltaTimeForAfterStartDateNotification(int32_t d, const Offer& offer);
  static int32_t GetDeltaTimeForBeforeEndDateNotification(int32_t d, const Offer& offer);
  // The spread added to each offset: a whole number of seconds in [0, 3600).
  static void SetRandomSource(std::function<int32_t()> source);
};

}  // namespace Quillon::PromoSystem
