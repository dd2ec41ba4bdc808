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

void ReroraAnalyticsEvents::OnMatchMakingStart(bool isFreeKicks, int32_t tierId) {
  matchData.Clear();
  matchmaking.Clear();
  matchEventsSent_.clear();
  matchmaking.OnMatchMakingStart(isFreeKicks, tierId, lastPage_);
}

void ReroraAnalyticsEvents::OnMatchMakingRematch() {
  matchData.Clear();
  matchEventsSent_.clear();
  matchmaking.OnMatchMakingRematch(lastPage_);
}

void ReroraAnalyticsEvents::OnMatchMakingEnd(const std::string& result, const std::string& matchId) {
  matchData.OnMatchMakingEnd(matchId);
  matchmaking.OnMatchMakingEnd(result, matchId);
  E::MatchMakingResultEvent::Send(matchmaking);
  matchEventsSent_.push_back("match_making_result");
  // A matchmaking left without a match keeps the career's last match id.
  if (!matchId.empty()) careerData.MatchId = matchId;
}

void ReroraAnalyticsEvents::OnBotMatchStart(const std::string& motivation, const std::string& matchId) {
  matchData.OnBotMatchStart(motivation, matchId);
  matchmaking.OnBotMatchStart(matchId);
  careerData.MatchId = matchId;
}

void ReroraAnalyticsEvents::OnGameStart(Rerora::GameType type, bool againstBot) {
  matchData.OnGameStart(type, againstBot);
  UpdateLastPage("Ingame");
}

void ReroraAnalyticsEvents::EndMatch() {
  if (!matchData.IsSpecialMatch()) {
    matchData.SetEndReason();
    SendClientMatchEvent(matchData);
    SendFrameplayEvent(matchData);
  }
  matchData.Clear();
}

void ReroraAnalyticsEvents::OnMatchEnded(int32_t /*endType*/) { EndMatch(); }
void ReroraAnalyticsEvents::OnBotMatchEnded() { EndMatch(); }
void ReroraAnalyticsEvents::OnMatchAborted() { EndMatch(); }

void ReroraAnalyticsEvents::OnSinglePlayerMatchPlayed() {
  const E::BallStats ball = E::Ask(E::builderFacts().currentBall);
  careerData.EquippedBall = {ball.id, ball.power, ball.accuracy, ball.curve};
  careerData.SetEquippedEmotes();
  careerData.SkinId = GetEquippedSkin(true);
  careerData.TrailId = E::Ask(E::builderFacts().equippedTrail);
  careerData.CharacterGender = matchData.playerIsMale ? "male" : "female";
  E::MatchSinglePlayerMetaInfoEvent::Send(careerData);
}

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
  if (duration > 0) matchEventsSent_.push_back("frameplay_ads");
}
