#include "analytics/builders/ProgressionEvents.h"

#include "analytics/builders/Seconds.h"
#include "analytics/records/ProgressionRecords.h"

namespace Services::Analytics::Events {

Quillon::HalvardCustom::CharacterCustomisation CharacterCustomisationEvent::Build(
    const ReroraAnalytics::EventsData::CustomizationData& data) {
  Quillon::HalvardCustom::CharacterCustomisation event;
  event.Duration(WholeSeconds(data.duration));
  event.Category(data.category);
  event.Placement(data.placement);
  return event;
}

}  // namespace Services::Analytics::Events
