/*
 * Pairs a static Send with a static Build for each event. Send asks AnalyticsOn() first and calls
 * Build and Queue only when it says yes, so with analytics off no payload is built and no fact is
 * looked up. Build has no such test and queues nothing, which makes it usable for looking at a
 * payload by itself. The two client match events share their common fields through a base
 * template, chosen by payload type. No class here holds state.
 */
#pragma once
// The match and matchmaking events: the client match event of each match
// kind, the single-player career match's meta info, the matchmaking result
// and the in-stadium adverts' frame-time event.

#include <cstdint>
#include <string>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace ReroraAnalytics::EventsData {
// Declarations are enough here, since the records are only passed by reference; the source file
// includes the full types.
class CareerData;
class MatchData;
class MatchMakingData;
class PracticeData;
class TutorialData;
class TrickshotData;
struct StreetTrickFacts;
struct StreetTricksRunFacts;
}  // namespace ReroraAnalytics::EventsData

// This record lives in the global namespace, unlike the ones above, so it has to be declared
// outside theirs.
class CupEventData;

namespace Services::Analytics::Events {

// The blocks both client match events are built of, by their payload: each
// event's own counts, then all of these.
template <class P>
class ClientMatchEventBlocks {
 public:
  using Payload = P;
  // The blocks write into the caller's payload and return nothing, so each can be run alone on a
  // payload that is partly filled.
  static void AddGenericMatchData(const ReroraAnalytics::EventsData::MatchData& matchData, Payload& match);
  static void AddBallsStats(Payload& match);
  static void AddPlayerStats(Payload& match);
  static void AddBotMatchParams(const ReroraAnalytics::EventsData::MatchData& matchData, Payload& match);
  static void AddCareerParams(Payload& match);
  // The two getters take no record: they read the facts current at the time of the call.
  static Quillon::Core::Json::List GetEmotesEquipped();
  static std::string GetCareeerMedalWon();

 protected:
  // Protected, because it is meant as the last step of a derived event's Build.
  static void AddAllBlocks(const ReroraAnalytics::EventsData::MatchData& matchData, Payload& match);
};

// The free-kicks event adds shots, saves and their timing, and counts per trick move to the shared
// blocks.
class ClientMatchFreeKicksEvent : public ClientMatchEventBlocks<Quillon::HalvardCustom::ClientMatchFreeKicks> {
 public:
  static void Send(const ReroraAnalytics::EventsData::MatchData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload Build(const ReroraAnalytics::EventsData::MatchData& data);
};

// The shooting-race event has only three counts of its own: shots, target hits and wall hits.
class ClientMatchShootingRaceEvent
    : public ClientMatchEventBlocks<Quillon::HalvardCustom::ClientMatchShootingRace> {
 public:
  static void Send(const ReroraAnalytics::EventsData::MatchData& matchData) {
    if (AnalyticsOn()) Build(matchData).Queue();
  }
  static Payload Build(const ReroraAnalytics::EventsData::MatchData& matchData);
};

// Describes the player's equipment and skills for a career match, joined to the match by its id.
class MatchSinglePlayerMetaInfoEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::CareerData& careerData) {
    if (AnalyticsOn()) Build(careerData).Queue();
  }
  static Quillon::HalvardCustom::MatchSinglePlayerMetaInfo Build(const ReroraAnalytics::EventsData::CareerData& careerData);
};

// Reports how a search for an opponent ended, how long it took and whether it was a rematch.
class MatchMakingResultEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::MatchMakingData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::MatchMakingResult Build(const ReroraAnalytics::EventsData::MatchMakingData& data);
};

class FrameplayEvent {
 public:
  enum class EventType : int32_t { MATCH = 0, LUCKY_SHOT = 1, TUTORIAL = 2 };
  // Nothing goes out for a duration of 0 or less.
  static void Send(int64_t matchDuration, EventType eventType, const std::string& matchId) {
    // The duration is tested first, so a value such as 0 ends the call without asking the switch.
    if (matchDuration > 0 && AnalyticsOn()) Build(matchDuration, eventType, matchId).Queue();
  }
  static Quillon::HalvardCustom::FrameplayAds Build(int64_t matchDuration, EventType eventType,
                                                   const std::string& matchId);
};

// Sends just the length of the practice and the skin worn.
class MatchPracticeEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::PracticeData& practiceData) {
    if (AnalyticsOn()) Build(practiceData).Queue();
  }
  static Quillon::HalvardCustom::MatchPractice Build(const ReroraAnalytics::EventsData::PracticeData& practiceData);
};

// One event per tutorial step, with extra data for the shooting race and bag steps only.
class TutorialEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::TutorialData& tutorialData) {
    if (AnalyticsOn()) Build(tutorialData).Queue();
  }
  static Quillon::HalvardCustom::Tutorial Build(const ReroraAnalytics::EventsData::TutorialData& tutorialData);
};

// The three moments of a cup event's run, "cup_event_progress" each.
class CupEventStartEvent {
 public:
  static void Send(const CupEventData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::CupEventProgress Build(const CupEventData& data);
};

// Sent for a single match of the run; it alone of the three can name a cup won.
class CupEventMatchEvent {
 public:
  static void Send(const CupEventData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::CupEventProgress Build(const CupEventData& data);
};

// Closes the run with the stage reached and whether it was won or lost.
class CupEventEndEvent {
 public:
  static void Send(const CupEventData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::CupEventProgress Build(const CupEventData& data);
};

// One quick-time step of a street trick; outcomes are the mini-game's
// (Ok 2 "good", Perfect 3 "perfect", any other "fail").
class TrickshotQTEResultEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::StreetTrickFacts& trick, int32_t qteIndex, int32_t outcome,
                   int32_t points) {
    if (AnalyticsOn()) Build(trick, qteIndex, outcome, points).Queue();
  }
  static Quillon::HalvardCustom::StreetTrick Build(const ReroraAnalytics::EventsData::StreetTrickFacts& trick,
                                                  int32_t qteIndex, int32_t outcome, int32_t points);

 private:
  // Returns string literals, so the pointer stays valid and must not be freed.
  static const char* ConvertOutcome(int32_t outcome);
};

// Sums up a whole street-trick run: the record gives the tricks done and the times, the run facts
// give the entrance, level, cred and points.
class TrickshotsResultEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::TrickshotData& data,
                   const ReroraAnalytics::EventsData::StreetTricksRunFacts& run) {
    if (AnalyticsOn()) Build(data, run).Queue();
  }
  static Quillon::HalvardCustom::StreetTricksResult Build(const ReroraAnalytics::EventsData::TrickshotData& data,
                                                         const ReroraAnalytics::EventsData::StreetTricksRunFacts& run);
};

}  // namespace Services::Analytics::Events
