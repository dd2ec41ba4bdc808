#pragma once
// The progression and customisation events.

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace ReroraAnalytics::EventsData {
class CustomizationData;
}  // namespace ReroraAnalytics::EventsData

namespace Services::Analytics::Events {

class CharacterCustomisationEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::CustomizationData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::CharacterCustomisation Build(const ReroraAnalytics::EventsData::CustomizationData& data);
};

}  // namespace Services::Analytics::Events
