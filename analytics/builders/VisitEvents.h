/*
 * Each class pairs a Send, which builds and queues an event, with a Build that only makes the
 * payload and so can be used without posting anything. The records are merely forward declared, so
 * a caller that creates one needs the record's own header.
 */
#pragma once
// The five timed visits as analytics events.

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace ReroraAnalytics::EventsData {
class CareerData;
class ClubData;
class LeaderboardData;
class LuckyShotSessionData;
class TrickshotPageSessionData;
}  // namespace ReroraAnalytics::EventsData

namespace Services::Analytics::Events {

namespace Data = ReroraAnalytics::EventsData;
namespace Payload = Quillon::HalvardCustom;

class CareerVisitEvent {
 public:
  // The record comes by non-const reference here and in Build, so neither a const record nor a
  // temporary can be passed.
  static void Send(Data::CareerData& data) {
    // The switch is tested before Build runs, so with analytics off the record is not read at all.
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::CareerVisit Build(Data::CareerData& data);
};

class ClubVisitEvent {
 public:
  static void Send(Data::ClubData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::ClubsVisit Build(Data::ClubData& data);
};

class LeaderboardVisitEvent {
 public:
  static void Send(Data::LeaderboardData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::LeaderboardVisit Build(Data::LeaderboardData& data);
};

class LuckyShotSessionEvent {
 public:
  static void Send(Data::LuckyShotSessionData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::LuckyShotSession Build(Data::LuckyShotSessionData& data);
};

class TrickshotVisitEvent {
 public:
  static void Send(Data::TrickshotPageSessionData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::StreetTricksPageVisit Build(Data::TrickshotPageSessionData& data);
};

}  // namespace Services::Analytics::Events
