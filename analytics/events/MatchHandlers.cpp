// The hub's matchmaking and match handlers: the match record lives from
// matchmaking's start to exactly one of the three ends, which sends it (the
// client match event, then the in-stadium adverts' event) and clears it.

#include "analytics/builders/BuilderFacts.h"
#include "analytics/builders/MatchEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace {

namespace E = Services::Analytics::Events;
using ReroraAnalytics::EventsData::MatchData;

}  // namespace

std::string ReroraAnalyticsEvents::GetEquippedSkin(bool striker) {
  return E::Ask(E::builderFacts().equippedSkin, striker);
}

// Both records are emptied before the new start is noted, so nothing from the previous match
// carries over. The list of sent events restarts here too and then grows until the next
// matchmaking.
void ReroraAnalyticsEvents::OnMatchMakingStart(bool isFreeKicks, int32_t tierId) {
  matchData.Clear();
  matchmaking.Clear();
  matchEventsSent_.clear();
  matchmaking.OnMatchMakingStart(isFreeKicks, tierId, lastPage_);
  cupEventData.OnMatchMakingStart(isFreeKicks);
}

// Unlike a fresh start, the matchmaking record is not cleared first, and the cup record is not
// told about the rematch.
void ReroraAnalyticsEvents::OnMatchMakingRematch() {
  matchData.Clear();
  matchEventsSent_.clear();
  matchmaking.OnMatchMakingRematch(lastPage_);
}

void ReroraAnalyticsEvents::OnMatchMakingEnd(const std::string& result, const std::string& matchId) {
  matchData.OnMatchMakingEnd(matchId);
  cupEventData.OnMatchMakingEnd(matchId);
  matchmaking.OnMatchMakingEnd(result, matchId);
  // Sent after the result and match id are stored, because the event is built from the matchmaking
  // record.
  E::MatchMakingResultEvent::Send(matchmaking);
  matchEventsSent_.push_back("match_making_result");
  // A matchmaking left without a match keeps the career's last match id.
  if (!matchId.empty()) careerData.MatchId = matchId;
}

// Each record that carries a match id gets the new one here, and the career's id is replaced
// without the empty check that OnMatchMakingEnd makes.
void ReroraAnalyticsEvents::OnBotMatchStart(const std::string& motivation, const std::string& matchId) {
  matchData.OnBotMatchStart(motivation, matchId);
  matchmaking.OnBotMatchStart(matchId);
  cupEventData.OnBotMatchStart(matchId);
  careerData.MatchId = matchId;
}

void ReroraAnalyticsEvents::OnGameStart(Rerora::GameType type, bool againstBot) {
  matchData.OnGameStart(type, againstBot);
  UpdateLastPage("Ingame");
}

// The shared path of all three ends. The end reason must be settled before the two sends, which
// take the match record, and clearing comes last. A special match sends nothing but is still
// cleared.
void ReroraAnalyticsEvents::EndMatch() {
  if (!matchData.IsSpecialMatch()) {
    matchData.SetEndReason();
    SendClientMatchEvent(matchData);
    SendFrameplayEvent(matchData);
  }
  matchData.Clear();
}

// The end type is ignored; the reason is worked out by SetEndReason from the match record itself.
void ReroraAnalyticsEvents::OnMatchEnded(int32_t /*endType*/) { EndMatch(); }
void ReroraAnalyticsEvents::OnBotMatchEnded() { EndMatch(); }
void ReroraAnalyticsEvents::OnMatchAborted() {
  EndMatch();
  // An abandoned cup match is a lost one.
  if (cupEventData.IsPlayingMatch() && CupEventData::InSpecialEventMode()) OnCupEventMatchFinished(false);
}

// Each update with a named active event refreshes the name and attempt count, while the start
// event goes out only if the cup record is still waiting for it. Without an active event or a name
// the record stays as it was.
void ReroraAnalyticsEvents::OnCupEventServerUpdate() {
  const std::optional<CupEventData::ActiveEventFacts> active = CupEventData::ActiveEvent();
  if (!active || !active->nameId) return;
  cupEventData.SetCoreData(*active->nameId, active->attemptCount);
  if (!cupEventData.IsWaitingToBeStarted()) return;
  E::CupEventStartEvent::Send(cupEventData);
  // Noted after the send, since both work on the same cup record.
  cupEventData.OnStartEventPosted();
}

// A result counts only while a cup match is being played in special event mode; otherwise the call
// does nothing.
void ReroraAnalyticsEvents::OnCupEventMatchFinished(bool won) {
  if (!cupEventData.IsPlayingMatch() || !CupEventData::InSpecialEventMode()) return;
  cupEventData.OnCupEventMatchFinished(won);
  E::CupEventMatchEvent::Send(cupEventData);
  const std::optional<CupEventData::ActiveEventFacts> active = CupEventData::ActiveEvent();
  // The cup ends when no lives are left, or when this win completes it. A loss with one life
  // remaining sends the match event alone, and so does a win that leaves the cup incomplete.
  if (active && (active->livesRemaining == 0 || (won && active->completed))) {
    E::CupEventEndEvent::Send(cupEventData);
    // The end event reads the cup record, so it can be cleared only after that send.
    cupEventData.Clear();
  }
  // Closed even without an active event, so that no later result counts for this match.
  cupEventData.OnCupEventMatchPosted();
}

// Collects the equipment at the moment of sending. The gender is read from the match record, so
// this has to run before EndMatch clears it. The career's match id is not set here; it stays from
// the last matchmaking or bot match start.
void ReroraAnalyticsEvents::OnSinglePlayerMatchPlayed() {
  const E::BallStats ball = E::Ask(E::builderFacts().currentBall);
  careerData.EquippedBall = {ball.id, ball.power, ball.accuracy, ball.curve};
  careerData.SetEquippedEmotes();
  careerData.SkinId = GetEquippedSkin(true);
  careerData.TrailId = E::Ask(E::builderFacts().equippedTrail);
  careerData.CharacterGender = matchData.playerIsMale ? "male" : "female";
  E::MatchSinglePlayerMetaInfoEvent::Send(careerData);
}

// Game types other than these two send no client match event and add no name to the list, though
// EndMatch still sends the frameplay event for them.
void ReroraAnalyticsEvents::SendClientMatchEvent(const MatchData& match) {
  switch (static_cast<Rerora::GameType>(match.type)) {
    case Rerora::GameType::PenaltyKicks:
      E::ClientMatchFreeKicksEvent::Send(match);
      matchEventsSent_.push_back("client_match_free_kicks");
      break;
    case Rerora::GameType::Targets:
      E::ClientMatchShootingRaceEvent::Send(match);
      matchEventsSent_.push_back("client_match_shooting_race");
      break;
    default: break;
  }
}

void ReroraAnalyticsEvents::SendFrameplayEvent(const MatchData& match) {
  const int64_t duration = match.MatchDurationSeconds();
  E::FrameplayEvent::Send(duration, E::FrameplayEvent::EventType::MATCH, match.matchId);
  // Send is called for any duration, but the name is listed only for a positive one: 95 seconds
  // adds it, 0 does not.
  if (duration > 0) matchEventsSent_.push_back("frameplay_ads");
}

void ReroraAnalyticsEvents::OnPracticeBegin() {
  practiceData.OnBegin();
  UpdateLastPage("Ingame_Practice");
}

// The end is recorded before the send and the record emptied after it. Practice has its own
// record, so the match record and the list of sent events are not touched.
void ReroraAnalyticsEvents::OnPracticeEnd() {
  practiceData.OnEnd();
  E::MatchPracticeEvent::Send(practiceData);
  practiceData.Clear();
}

// The quit must be marked first, because OnTutorialStateDone sends the tutorial record and then
// clears it.
void ReroraAnalyticsEvents::OnTutorialMatchQuit() {
  tutorialData.OnMatchQuit();
  OnTutorialStateDone();
}

void ReroraAnalyticsEvents::OnTutorialMatchDisconnected() {
  tutorialData.OnMatchDisconnected();
  OnTutorialStateDone();
}

void ReroraAnalyticsEvents::OnTutorialStateDone() {
  // The state name is asked for at sending time, so the hook must still report the state that has
  // just finished.
  tutorialData.State = Ask(hooks().tutorialStateName);
  E::TutorialEvent::Send(tutorialData);
  tutorialData.Clear();
}

void ReroraAnalyticsEvents::OnTutorialShootingRaceEnd(int64_t elapsedSeconds) {
  // The length comes from the caller and the match id is empty, as no match record is involved.
  E::FrameplayEvent::Send(elapsedSeconds, E::FrameplayEvent::EventType::TUTORIAL, std::string());
}

void ReroraAnalyticsEvents::OnTutorialGoalkeepingEnd(int64_t elapsedSeconds) {
  // Sends the same event type as the shooting race, so the call itself doesn't tell the two drills
  // apart.
  E::FrameplayEvent::Send(elapsedSeconds, E::FrameplayEvent::EventType::TUTORIAL, std::string());
}

// Must come before the first result of a run, since clearing drops the trick ids gathered so far.
void ReroraAnalyticsEvents::OnTrickshotsStart() {
  trickshotData.Clear();
  trickshotData.startTime = platform::DateTime::Now();
}

void ReroraAnalyticsEvents::OnTrickshotQTEResult(const std::optional<ReroraAnalytics::EventsData::StreetTrickFacts>& trick,
                                                 int32_t qteIndex, int32_t outcome, int32_t points) {
  // Without trick facts no event is sent.
  if (trick) E::TrickshotQTEResultEvent::Send(*trick, qteIndex, outcome, points);
}

// Repeats are kept: tricks 4, 4 and 7 leave three ids in the run. The page session's counter is
// separate, and ending the run does not reset it.
void ReroraAnalyticsEvents::OnTrickshotResult(int32_t trickId) {
  trickshotData.executedTrickshotsIds.push_back(trickId);
  ++trickshotPageSessionData.PlayedTrickshots;
}

void ReroraAnalyticsEvents::OnTrickshotsEnd(const ReroraAnalytics::EventsData::StreetTricksRunFacts& run) {
  // The end time has to be in place before the send, which takes the run's record along with the
  // caller's facts.
  trickshotData.endTime = platform::DateTime::Now();
  E::TrickshotsResultEvent::Send(trickshotData, run);
  trickshotData.Clear();
}
