#pragma once
// The running special event, as far as the interface and the connection ask
// for it: whether one runs, the tag that names its custom views and the
// record of its knockout matches.

#include <optional>
#include <string>
#include <vector>

#include "protocol/events.pb.h"

class SpecialEventsManager {
 public:
  static bool HasActiveEvent();
  // The running event's custom view tag, or nothing.
  static std::optional<std::string> ActiveEventCustomTag();
  // Set when an event starts, cleared when it ends (with its match record).
  static void SetActiveEvent(std::optional<std::string> customEventTag);
  // The server's record of the event's knockout matches; the connection adds
  // each new one. Null while no event runs.
  static std::vector<protocol::cup_event_knockout_metadata>* ActiveEventMatchesMetadata();
  static void SetActiveEventMatchesMetadata(std::vector<protocol::cup_event_knockout_metadata> matches);
};
