// The weekly competition's countdown, the last leaderboard the server sent,
// and the prize band of a leaderboard rank.
#include <array>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/events.pb.h"

namespace {

constexpr const char* kLastCompetitionPlayed = "last_competition_match_played";
// BandOf tries bands 1 to 4, so an award index is 0 to 3, or -1 when no band fits.
constexpr int32_t kBands = 4;

// Read afresh on each call, so a change of profile shows at once when a saved board's owner is
// compared.
std::string SignedInUserId() {
  const PlayerData* profile = PlayerData::Instance();
  return profile != nullptr ? profile->userData.id : std::string();
}

// Bands are numbered from 1 in the configuration, from 0 in the result.
template <class Min, class Max>
int32_t BandOf(int32_t rank, Min min, Max max) {
  for (int32_t band = 1; band <= kBands; ++band) {
    // Both ends count and the first match wins. With bands 1, 2-3, 4-10 and 11-50, rank 4 fails
    // the first two, fits the third and gives 2. A band whose bounds both read 0 holds no rank
    // from 1 up.
    if (min(band) <= rank && rank <= max(band)) return band - 1;
  }
  return -1;
}

}  // namespace

// Gives -1 both when no countdown was sent and when it has run out, so callers need just one test
// for "no time to show".
float GameManager::TimeToNextCompetition() const {
  GameManagerServices& services = Services();
  const CompetitionData competition = services.Competition();
  if (competition.competitionSecsUntilNext <= 0) return -1.0f;
  // The server's figure was true at the moment it arrived, so the time passed since then is taken
  // off. With 100 seconds received at 20, a clock of 50 leaves 100 - 30 = 70.
  const float remaining = competition.competitionSecsUntilNext -
                          (services.NativeRealtimeSinceStartup() - competition.competitionDataReceiveTime);
  return remaining < 0 ? -1.0f : remaining;
}

float GameManager::TimeToNextCompetitionNotification() const {
  const platform::DateTime now = platform::DateTime::Now();
  // A notice date that is now or already past gives a flat hour instead of a zero or negative
  // delay.
  if (now >= CompetitionNotifDateTime) return 3600.0f;
  return static_cast<float>((CompetitionNotifDateTime - now).TotalSeconds());
}

bool GameManager::PlayedInCurrentCompetition() const {
  return RYPlayerPref::PlayerPrefWrapper::GetSharedInt(kLastCompetitionPlayed, -1) == Services().Competition().competitionId;
}

// The argument is ignored: the call stores the current competition's id, even for false. Nothing
// has to clear the mark, as it stops matching once the id changes, say from 7 to 8.
void GameManager::PlayedInCurrentCompetition(bool /*value*/) {
  RYPlayerPref::PlayerPrefWrapper::SaveSharedInt(kLastCompetitionPlayed, Services().Competition().competitionId);
}

// Keeps a copy of the message, stamped with the user and competition current at arrival. The
// stamps are what GetSavedLeaderboardData checks, so they must be set together with the board.
void GameManager::OnLeaderboardDataReceived(const protocol::leaderboard& data) {
  savedLeaderboardsData = std::make_unique<protocol::leaderboard>(data);
  savedLeaderboardUserId = SignedInUserId();
  savedLeaderboardDataCompetitionId = static_cast<uint32_t>(Services().Competition().competitionId);
}

// A board that fails a check is withheld, not deleted: it is returned again if the same user comes
// back during the same competition. The caller gets its own copy.
std::optional<protocol::leaderboard> GameManager::GetSavedLeaderboardData() const {
  if (!savedLeaderboardsData) return std::nullopt;
  if (savedLeaderboardUserId != SignedInUserId()) return std::nullopt;
  // Both sides go through the same unsigned cast, so equal ids stay equal even when negative.
  if (savedLeaderboardDataCompetitionId != static_cast<uint32_t>(Services().Competition().competitionId)) {
    return std::nullopt;
  }
  return *savedLeaderboardsData;
}

int32_t GameManager::GetLeaderboardWorldAwardIdx(int32_t rank) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // No configuration reads the same as a rank outside the bands, so callers handle one failure
  // value.
  if (config == nullptr) return -1;
  return BandOf(rank, [config](int32_t b) { return config->GetLeaderboardWorldPrizePlacementMin(b); },
                [config](int32_t b) { return config->GetLeaderboardWorldPrizePlacementMax(b); });
}

int32_t GameManager::GetLeaderboardCountryAwardIdx(int32_t rank) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return -1;
  return BandOf(rank, [config](int32_t b) { return config->GetLeaderboardCountryPrizePlacementMin(b); },
                [config](int32_t b) { return config->GetLeaderboardCountryPrizePlacementMax(b); });
}

int32_t GameManager::GetLeaderboardFriendsAwardIdx(int32_t rank) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return -1;
  return BandOf(rank, [config](int32_t b) { return config->GetLeaderboardFriendsPrizePlacementMin(b); },
                [config](int32_t b) { return config->GetLeaderboardFriendsPrizePlacementMax(b); });
}

int32_t GameManager::GetLeaderboardLeagueAwardIdx(int32_t league, int32_t rank) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return -1;
  return BandOf(rank, [config, league](int32_t b) { return config->GetLeaderboardLeaguePrizePlacementMin(league, b); },
                [config, league](int32_t b) { return config->GetLeaderboardLeaguePrizePlacementMax(league, b); });
}

GameManager::OwedAwards GameManager::SumOfAwards(const std::vector<protocol::leaderboard_result>& results) {
  OwedAwards sum{};
  for (const protocol::leaderboard_result& result : results) {
    const std::optional<protocol::leaderboard_award> award = GetLeaderboardAward(&result);
    // Results that earn nothing are skipped, and awards of a type other than coins or cash add to
    // neither sum.
    if (!award) continue;
    if (award->type() == protocol::leaderboard_award::Coins) sum.coins += award->amount();
    if (award->type() == protocol::leaderboard_award::Cash) sum.cash += award->amount();
  }
  return sum;
}

std::optional<protocol::leaderboard_award> GameManager::GetLeaderboardAward(const protocol::leaderboard_result* result) {
  // A null result gives a default award, not nullopt, so a caller that only tests for a value sees
  // an award of amount 0.
  if (result == nullptr) return protocol::leaderboard_award{};
  const int32_t rank = static_cast<int32_t>(result->rank());
  int32_t index = -1;
  switch (result->type()) {
    case protocol::leaderboard_result::FriendsT: index = GetLeaderboardFriendsAwardIdx(rank); break;
    case protocol::leaderboard_result::CountryT: index = GetLeaderboardCountryAwardIdx(rank); break;
    case protocol::leaderboard_result::WorldT: index = GetLeaderboardWorldAwardIdx(rank); break;
    case protocol::leaderboard_result::LeagueT:
      index = GetLeaderboardLeagueAwardIdx(static_cast<int32_t>(result->league()), rank);
      break;
    default: return std::nullopt;
  }
  // The server's list may be shorter than the bands. Rank 11 in a band 11-50 gives index 3, which
  // a list of two awards does not have.
  if (index < 0 || index >= result->award_size()) return std::nullopt;
  return result->award(index);
}
