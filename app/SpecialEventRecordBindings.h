#pragma once
// A special event's run as the analytics see it: the record is fed at the
// entry, at each server update of the event and at each match's result, and
// "cup_event_progress" is sent from it ("start", "match", "end").

#include <cstdint>
#include <string>

#include "analytics/events/HalvardCustom.h"
#include "app/UnwiredList.h"

class CupEventData;

namespace freekick::app {

CupEventData& CupEventRecord();

// The payload of `action` ("start", "match" or "end") built from `record`.
Quillon::HalvardCustom::CupEventProgress CupEventProgressOf(const std::string& action, const CupEventData& record,
                                                            int32_t playerLevel);

// The player entered the running event without buying the entry.
void OnCupEventEnteredFree();
// The server updated the active event (session state or status push).
void OnCupEventServerUpdate();
// The match being recorded ended: won (stage raised) or lost (a life gone).
void OnCupEventMatchFinished(bool won);

void BindSpecialEventRecord(UnwiredList& waiting);

}  // namespace freekick::app
