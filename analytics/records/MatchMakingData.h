#pragma once
// One matchmaking attempt: the queue's mode and tier, the page it was started
// from, whether it was a rematch, how long it took on the game clock, how it
// ended and the first match id it learnt.

#include <cstdint>
#include <string>

namespace ReroraAnalytics::EventsData {

class MatchMakingData {
 public:
  bool isFreeKicks = false;
  bool isRematch = false;
  // While running the game clock at the start, after the end the seconds taken.
  float duration = 0.0f;
  int32_t tierId = 0;
  std::string matchId;
  std::string placement;
  std::string result;  // "success", "back_button" or "time_out"

  void Clear() { *this = MatchMakingData(); }
  void OnMatchMakingStart(bool freeKicks, int32_t tier, const std::string& from);
  // The previous attempt's mode and tier stay.
  void OnMatchMakingRematch(const std::string& from);
  void OnBotMatchStart(const std::string& id) { matchId = id; }
  void OnMatchMakingEnd(const std::string& how, const std::string& id);
};

}  // namespace ReroraAnalytics::EventsData
