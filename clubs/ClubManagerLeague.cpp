// The club manager's weekly league: the club's entry, the week's table, the
// claim tickets and whether a claimed award is recent enough to show.

#include <chrono>

#include "clubs/ClubManager.h"
#include "engine/Debug.h"
#include "platform/DateTime.h"

namespace RYClubs {

namespace {

// A clock set in unixNow wins over the platform clock, so the award age and the remaining time can
// both be driven from a chosen moment.
int64_t NowUnixSeconds() {
  if (ClubManager::unixNow) return ClubManager::unixNow();
  return platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

}  // namespace

// The entry is kept and copied onto the player's club before the event is raised, so a listener
// that reads either one already sees the new rank.
void ClubManager::SaveLeagueEntryFromServer(const ClubLeagueEntry& leagueEntry) {
  cachedLeagueEntry = leagueEntry;
  if (userClub) {
    userClub->LeagueRank = leagueEntry.rank;
    userClub->CurrentLeague = leagueEntry.leagueIndex;
  }
  onClubLeagueEntryReceived(leagueEntry);
}

void ClubManager::TryRequestLeaderboardsData(bool lastweek) {
  if (reloadLeaderboardsTimer <= 0.0f || lastweek) {
    if (clubServerModule) clubServerModule->RequestLeague(lastweek);
    reloadLeaderboardsTimer = reloadLeaderboardsBaseTimer;
    return;
  }
  // Within the period the kept table is replayed through the same callback a server answer takes.
  // The flag is false because the cache holds the running week alone.
  OnClubLeagueListReceived(cachedLeagueItems, cachedUserClubLeagueItem, cachedLeaguePrizes, endCompetitionTimestamp, false);
}

void ClubManager::SaveLeaderboardFromServer(std::vector<ClubLeagueItem> leagueItems, std::optional<ClubLeagueItem> userItem,
                                            std::vector<ClubLeaguePrize> leaguePrizes, uint32_t endTimestamp,
                                            bool lastWeekResult) {
  // Last week's results are passed on, never kept.
  if (!lastWeekResult) {
    cachedLeagueItems = leagueItems;
    cachedUserClubLeagueItem = userItem;
    cachedLeaguePrizes = leaguePrizes;
    endCompetitionTimestamp = endTimestamp;
  }
  OnClubLeagueListReceived(leagueItems, userItem, leaguePrizes, endTimestamp, lastWeekResult);
}

// Seconds until the week ends. The subtraction is signed, so 100 seconds past the end gives -100
// rather than wrapping around.
float ClubManager::GetLeaderboardRemainingTime() const {
  return static_cast<float>(static_cast<int64_t>(endCompetitionTimestamp) - NowUnixSeconds());
}

int32_t ClubManager::GetPrize(int32_t forRank, int32_t totalPrize) {
  if (!currentConfigurationData) return 0;
  return currentConfigurationData->GetPrize(forRank, totalPrize, userClub ? userClub->MembersCount() : 0);
}

void ClubManager::OnMessageIdsReceived(const std::vector<std::string>& ids) {
  if (clubPersistency) clubPersistency->SaveMessageId(ids);
}

bool ClubManager::HasPrizeToClaim() { return clubPersistency != nullptr && !clubPersistency->GetMessageIds().empty(); }

void ClubManager::TryClaimPrizes() {
  if (!HasPrizeToClaim()) return;
  // The ids are read for the request before the next line removes them; in the reverse order the
  // claim would go out without them.
  if (clubServerModule) clubServerModule->RequestLeagueClaim(clubPersistency->GetMessageIds());
  clubPersistency->RemoveMessageIds();
}

platform::DateTime ClubManager::FromUnixTimestamp(int64_t unixTimestamp, bool toLocalTime) {
  const platform::DateTime utc = platform::DateTime::UnixEpoch().AddTicks(unixTimestamp * platform::TimeSpan::TicksPerSecond);
  return toLocalTime ? utc.ToLocalTime() : utc;
}

// Finds the Monday 06:00 that opened the week of the date. Wednesday 14:25:10 is weekday 3, so it
// goes back two days, drops 25 minutes and adds 6 - 14 = -8 hours, giving Monday 06:00:10.
platform::DateTime ClubManager::GetLastMonday(const platform::DateTime& date) {
  // Sunday counts as day 7, so it steps back six days to the Monday before it.
  const int32_t weekday = date.GetDayOfWeek() == platform::DayOfWeek::Sunday ? 7 : static_cast<int32_t>(date.GetDayOfWeek());
  platform::DateTime result = date.AddDays(-(weekday - 1));
  // Minutes to 0 and the hour to 6; seconds and fractions stay.
  result = result.AddTicks(-static_cast<int64_t>(result.Minute()) * platform::TimeSpan::TicksPerMinute);
  result = result.AddTicks(static_cast<int64_t>(6 - result.Hour()) * platform::TimeSpan::TicksPerHour);
  // Monday 05:30 would give 06:00 of the same day, which is still ahead, so the week that began
  // seven days earlier is used.
  if (weekday == 1 && date.Hour() < 6) result = result.AddDays(-7);
  return result;
}

void ClubManager::EvaluateLeagueAward(const std::optional<ClubLeagueAward>& leagueAward) {
  if (leagueAward) {
    const platform::DateTime boundary = GetLastMonday(FromUnixTimestamp(leagueAward->timestamp, false));
    const platform::DateTime now = FromUnixTimestamp(NowUnixSeconds(), false);
    const int32_t threshold = currentConfigurationData ? currentConfigurationData->clubLeagueThreshold : 168;
    // The age is counted from the start of the award's week, not from the award itself. With 168
    // hours, an award from Thursday shows until about 06:00 on the next Monday.
    if ((now - boundary).TotalHours() <= threshold) {
      onLeagueClaimResponse(static_cast<int32_t>(leagueAward->userPrize.amount & 0xFFFFFFFFu),
                            leagueAward->userPrize.itemID, static_cast<int32_t>(leagueAward->clubRank),
                            leagueAward->league);
      return;
    }
  }
  // A missing award and one that is too old both answer with zeros, so each call raises the
  // response once.
  onLeagueClaimResponse(0, 0, 0, 0);
}

}  // namespace RYClubs
