#pragma once
// The in-game notice of an invitation into another player's club.

#include <cstdint>
#include <string>

#include "services/notifications/NotificationsManager.h"

namespace ReroraNotification {

struct ClubsInvitationNotifData : NotificationData {
  ClubsInvitationNotifData(std::string fromUserName_, std::string fromClubName_, int32_t logo_)
      : fromUserName(std::move(fromUserName_)), fromClubName(std::move(fromClubName_)), logo(logo_) {}
  NotificationType Type() const override { return NotificationType::ClubInvitation; }
  std::string fromUserName;
  std::string fromClubName;
  // The club's packed logo.
  int32_t logo = 0;
};

}  // namespace ReroraNotification
