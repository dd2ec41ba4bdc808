/*
 * Tests an event notice against the player's level and the open page, and describes a notice as
 * text.
 */
#include "config/records/EventNoticeData.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(EventNoticeTimeAnchor, AfterStart, BeforeEnd);

// Both level bounds are included. The shown flag and the timing are not looked at, so true does
// not mean the notice is due.
bool EventNoticeData::CanBeShown(int32_t playerLevel, const std::string& activePage) const {
  if (playerLevel < minLevel || playerLevel > maxLevel) return false;
  // A row without pages reads as one empty name: that is no page list.
  const bool anyPage = std::all_of(pages.begin(), pages.end(), [](const std::string& page) { return page.empty(); });
  // With pages "shop" and "", anyPage is false and the active page must equal one of the two.
  return anyPage || std::find(pages.begin(), pages.end(), activePage) != pages.end();
}

std::string EventNoticeData::ToString() const {
  return "EventNoticeData (" + std::to_string(id) + ", event=" + std::to_string(eventId) +
         ", titleId=" + titleId.value_or("") + ", descriptionId=" + descriptionId.value_or("") +
         ", timeQuantity=" + std::to_string(timeQuantity) + ")";
}
