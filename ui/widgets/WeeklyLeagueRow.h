#pragma once
// A league as a weekly results list shows it, and the move of the player's
// (or club's) place from last week's league to the new one.

#include <cstdint>
#include <string>

#include "config/records/CostData.h"

struct WeeklyLeagueRow {
  bool isMaxLeague = false;
  std::string leagueName = "League 1";
  int32_t reward = 700;
  CostData::CurrencyType prizeType = CostData::CurrencyType::HardCurrency;
  bool isPreviousLeague = false;
  bool isNewLeague = false;
  bool hasPromoted = false;
};

namespace WeeklyLeagueMove {

enum class State : int32_t { promoted = 0, remain = 1, demote = 2 };

State Of(int32_t previousLeague, int32_t newLeague);
// The row's place in the move, of `count` leagues with the top one the best.
void Place(WeeklyLeagueRow& row, int32_t league, int32_t count, int32_t previousLeague, int32_t newLeague);

}  // namespace WeeklyLeagueMove
