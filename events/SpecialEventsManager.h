#pragma once
// The running special event, as far as the interface asks for it: whether
// one runs and the tag that names its custom views.

#include <optional>
#include <string>

class SpecialEventsManager {
 public:
  static bool HasActiveEvent();
  // The running event's custom view tag, or nothing.
  static std::optional<std::string> ActiveEventCustomTag();
  // Set when an event starts, cleared when it ends.
  static void SetActiveEvent(std::optional<std::string> customEventTag);
};
