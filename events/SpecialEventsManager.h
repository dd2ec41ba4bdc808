#pragma once
// The running special event, as far as the interface and the connection ask
// for it: whether one runs, the tag that names its custom views and the
// record of its knockout matches.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/events.pb.h"

#include "config/records/CupTypeDescription.h"
#include "config/records/SpecialEventDescription.h"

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

  // An announced event that is visible though not running (null when none);
  // its tag names its views as the active event's does.
  static bool HasVisibleEvent() { return VisibleEvent() != nullptr; }
  static std::shared_ptr<SpecialEventDescription> VisibleEvent();
  static void SetVisibleEvent(std::shared_ptr<SpecialEventDescription> description);
  // The announced event by its id among the configured events; an unknown
  // id leaves none visible. Its end of visibility is the events area's.
  static void SetVisibleEvent(int32_t id, float secsToEndVisibility);

  // The events and cup types of the configuration, handed over at each parse
  // that has them (SpecialEventsManagerConfiguration.cpp). Choosing the
  // active event comes with the special events area.
  using Events = std::map<int32_t, std::shared_ptr<SpecialEventDescription>>;
  using CupTypes = std::map<std::string, std::shared_ptr<CupTypeDescription>>;
  static void Initialize(const Events& specialEvents, const CupTypes& cupTypes);
  static const Events& SpecialEvents();
  static const CupTypes& CupTypesData();
};
