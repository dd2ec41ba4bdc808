/*
 * Times one matchmaking attempt: a start or rematch stores the clock reading in duration, and the
 * end replaces it with the seconds elapsed.
 */
#include "analytics/records/MatchMakingData.h"

#include "core/TimeManager.h"

namespace ReroraAnalytics::EventsData {

void MatchMakingData::OnMatchMakingStart(bool freeKicks, int32_t tier, const std::string& from) {
  isFreeKicks = freeKicks;
  tierId = tier;
  placement = from;
  isRematch = false;
  duration = TimeManager::time();
}

void MatchMakingData::OnMatchMakingRematch(const std::string& from) {
  isRematch = true;
  duration = TimeManager::time();
  matchId.clear();
  result.clear();
  placement = from;
}

void MatchMakingData::OnMatchMakingEnd(const std::string& how, const std::string& id) {
  duration = TimeManager::time() - duration;
  result = how;
  // An id already learnt, as from a bot match's start, is kept.
  if (matchId.empty()) matchId = id;
}

}  // namespace ReroraAnalytics::EventsData
