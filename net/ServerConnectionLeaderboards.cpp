// The session state's steps of last week's leaderboards, the leagues and the
// country competition: awards already counted in the balance are taken off
// until the result pages hand them out.

#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/session_state.pb.h"

using protocol::leaderboard_result;
using F = net::FeatureServices;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

constexpr const char* kPrevLeagueKey = "pp_prev_league";

// False when the test group service is not bound, so the ordinary rules apply then.
bool InNewLeaguesGroupA() { return F::inAbTestGroup && F::inAbTestGroup("new_leagues", "A"); }

// Coins or cash the server already counted; anything else is not a balance.
void TakeOff(bool cash, uint32_t amount) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr || amount == 0) return;
  // Limits the amount before the cast to a signed number: 3000000000 becomes 2147483647 instead of
  // turning negative.
  const int32_t value = static_cast<int32_t>(std::min<uint32_t>(amount, INT32_MAX));
  if (cash) {
    player->SpendHardCurrency(value, true);
  } else {
    player->SpendSoftCurrency(value, true);
  }
}

// Copies a result into the form the player data keeps. Its awards are not carried over.
PlayerData::LeaderboardResult ToStored(const leaderboard_result& result) {
  PlayerData::LeaderboardResult stored;
  // The number is taken over as it is, so both enums must use the same values for the same types.
  stored.type = static_cast<PlayerData::LeaderboardType>(result.type());
  stored.league = result.league();
  stored.country = result.country();
  for (const protocol::leaderboard_entry& e : result.top_players()) {
    // The values are matched by position and must follow the order LeaderboardEntry expects.
    stored.top_players.push_back(PlayerData::LeaderboardEntry{e.country_code(), e.display_name(), e.facebook_id(),
                                                               e.league(), e.level(), e.rank(), e.user_id(),
                                                               e.winnings()});
  }
  return stored;
}

}  // namespace

// Stores the received league and announces it as a promotion if it is above the stored one; in
// group A it does so whatever is stored. With 5 stored, a 3 changes nothing outside group A, while
// a 6 is saved and announced. A received value of -1 means there is nothing to apply.
void ServerConnection::ApplyCurrentLeague() {
  if (receivedCurrentLeague_ == -1) return;
  const int32_t stored = Prefs::GetInt(kCurrentLeagueKey, 0);
  if (InNewLeaguesGroupA() || stored < receivedCurrentLeague_) {
    Prefs::SaveInt(kCurrentLeagueKey, receivedCurrentLeague_);
    Prefs::SaveUserData();
    sessionNotices.LeaguePromoIdx = receivedCurrentLeague_;
  }
}

void ServerConnection::ApplyLeaderboardSessionSteps(const protocol::session_state& data, int32_t step) {
  if (step == 58 && data.has_leaderboard_result_data()) {
    const protocol::leaderboard_result_info_list& info = data.leaderboard_result_data();
    // Stays unset until the first award is found, so a list that is present has at least one
    // entry.
    std::optional<std::vector<leaderboard_result>> awards;
    std::vector<PlayerData::LeaderboardResult> stored;
    for (const leaderboard_result& result : info.leaderboards()) {
      // An entry with no field set takes zero bytes; it is neither stored nor paid.
      if (result.ByteSizeLong() == 0) continue;
      // Stored before the check below, so a leaderboard that is not shown is still kept in the
      // player data.
      stored.push_back(ToStored(result));
      // Only the friends and world leaderboards can be switched off. The other types count as
      // shown without asking, and so do these two when the service is not bound.
      const bool shown = !(result.type() == leaderboard_result::FriendsT || result.type() == leaderboard_result::WorldT) ||
                         !F::leaderboardShown || F::leaderboardShown(result.type());
      if (!shown) continue;
      const std::optional<protocol::leaderboard_award> award = F::leaderboardAward ? F::leaderboardAward(result) : std::nullopt;
      if (award && award->amount() != 0) {
        // A product is no balance: the wallet is left alone for it.
        if (award->type() != protocol::leaderboard_award::Product) {
          TakeOff(award->type() == protocol::leaderboard_award::Cash, award->amount());
        }
        if (!awards) awards.emplace();
        awards->push_back(result);
      }
      // Passed on whether or not the league result brought an award.
      if (result.type() == leaderboard_result::LeagueT && F::setPrevWeekLeague) {
        F::setPrevWeekLeague(static_cast<int32_t>(result.league()));
      }
    }
    // With an award waiting, the notice is left as it was. Otherwise it is set or cleared here, by
    // winnings or group A.
    if (!awards) sessionNotices.ShowLastCompetitionLeagueResult = info.winnings() != 0 || InNewLeaguesGroupA();
    if (F::competitionResult) F::competitionResult(info, awards);
    if (PlayerData* player = PlayerData::Instance()) player->SaveCompetitionResult(CompetitionId, stored);
    // Cleared first, so that a league from an earlier session state is not applied later when this
    // one names none.
    receivedCurrentLeague_ = -1;
    if (data.current_league() != 0) {
      receivedCurrentLeague_ = static_cast<int32_t>(data.current_league());
      // Before the preferences are read the same rule runs when they are.
      if (Prefs::IsUserDataInitialized()) ApplyCurrentLeague();
    }
  } else if (step == 59 && data.has_new_league_info_data()) {
    const int32_t prev = static_cast<int32_t>(data.new_league_info_data().prev_league());
    if (F::setPrevWeekLeague) F::setPrevWeekLeague(prev);
    Prefs::SaveInt(kPrevLeagueKey, prev);
    Prefs::SaveUserData();
    // When results came along, step 58 has already decided about the notice.
    if (!data.has_leaderboard_result_data() && InNewLeaguesGroupA()) sessionNotices.ShowLastCompetitionLeagueResult = true;
  }
}

void ServerConnection::ApplyCompetitionSessionSteps(const protocol::session_state& data, int32_t step) {
  if (step == 85 && data.has_seasonal_leaderboard_registration_data()) {
    if (F::setServerScoreboard) F::setServerScoreboard(data.seasonal_leaderboard_registration_data().seasonal_leaderboard_id());
  } else if (step == 86 && data.has_seasonal_leaderboard_result_data()) {
    // An announced award is in the sign-in's holdings already: the end page only shows it.
    if (F::seasonalLeaderboardsEnded) F::seasonalLeaderboardsEnded(data.seasonal_leaderboard_result_data());
  }
}
