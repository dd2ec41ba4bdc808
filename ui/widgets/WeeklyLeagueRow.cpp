/*
 * Compares last week's league with the new one and marks a list row accordingly; a higher number
 * is a better league.
 */
#include "ui/widgets/WeeklyLeagueRow.h"

namespace WeeklyLeagueMove {

State Of(int32_t previousLeague, int32_t newLeague) {
  if (newLeague < previousLeague) return State::demote;
  return newLeague == previousLeague ? State::remain : State::promoted;
}

void Place(WeeklyLeagueRow& row, int32_t league, int32_t count, int32_t previousLeague, int32_t newLeague) {
  // Describes the player's move, not this row, so every row gets the same value.
  row.hasPromoted = Of(previousLeague, newLeague) == State::promoted;
  row.isMaxLeague = league == count - 1;
  row.isPreviousLeague = league == previousLeague;
  row.isNewLeague = league == newLeague;
}

}  // namespace WeeklyLeagueMove
