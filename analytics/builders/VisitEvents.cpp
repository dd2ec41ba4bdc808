/*
 * Turns visit records into event payloads by copying their fields one by one, with the duration
 * taken from each record's VisitTimeSeconds. The two session events that carry store purchases
 * also pass their ids through NestedIds. Nothing is queued here; that is left to Send, which calls
 * these builders.
 */
#include "analytics/builders/VisitEvents.h"

#include "analytics/records/VisitData.h"

namespace Services::Analytics::Events {

namespace {

// The purchase ids go out as a list holding one list.
Quillon::Core::Json::List NestedIds(const std::vector<uint64_t>& ids) {
  Quillon::Core::Json::List inner;
  for (uint64_t id : ids) inner.emplace_back(id);
  Quillon::Core::Json::List outer;
  // Ids 5 and 6 make one inner list of two entries. With no ids the outer list still holds one
  // empty inner list, so its own size is one either way. The inner list can be moved because
  // nothing reads it afterwards.
  outer.emplace_back(std::move(inner));
  return outer;
}

}  // namespace

Payload::CareerVisit CareerVisitEvent::Build(Data::CareerData& data) {
  Payload::CareerVisit event;
  event.Placement(data.Placement);
  event.Endpoint(data.Endpoint);
  event.Duration(data.VisitTimeSeconds());
  return event;
}

Payload::ClubsVisit ClubVisitEvent::Build(Data::ClubData& data) {
  Payload::ClubsVisit event;
  event.Placement(data.Placement);
  event.Section(data.Section);
  event.EndPoint(data.EndPoint);
  event.Duration(data.VisitTimeSeconds());
  return event;
}

Payload::LeaderboardVisit LeaderboardVisitEvent::Build(Data::LeaderboardData& data) {
  Payload::LeaderboardVisit event;
  event.Duration(data.VisitTimeSeconds());
  event.Placement(data.Placement);
  event.Section(data.Section);
  event.EndPoint(data.Endpoint);
  return event;
}

Payload::LuckyShotSession LuckyShotSessionEvent::Build(Data::LuckyShotSessionData& data) {
  Payload::LuckyShotSession event;
  event.Duration(data.VisitTimeSeconds());
  event.InAppPurchaseIds(NestedIds(data.InAppPurchaseEventIds));
  return event;
}

Payload::StreetTricksPageVisit TrickshotVisitEvent::Build(Data::TrickshotPageSessionData& data) {
  Payload::StreetTricksPageVisit event;
  event.InAppPurchaseEventIds(NestedIds(data.InAppPurchaseEventIds));
  event.Duration(data.VisitTimeSeconds());
  return event;
}

}  // namespace Services::Analytics::Events
