/*
 * Checks the prize bands, the award picked from a result, the countdown, the saved leaderboard and
 * the played mark. The band tests load a small configuration sheet and call the static lookups
 * directly. The competition tests put a stub behind GameManager's services, so each test sets the
 * clock and the current competition by writing fields. Changing the profile's id plays the part of
 * another user signing in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

// Bands: world 1 | 2-3 | 4-10 | 11-50; friends 1 | 2-2 | 3-5 | 6-6; bronze league 1 | 2-3 | 4-10 | 11-50.
constexpr const char* kBands = R"({
  "leaguesList": [{"id": 0, "name": "bronze", "leagueBracket": 10}],
  "leaderboardsPrizesBonus": [
    {"name": "world", "first_bracket": 1, "second_bracket": 3, "third_bracket": 10, "fourth_bracket": 50},
    {"name": "friends", "first_bracket": 1, "second_bracket": 2, "third_bracket": 5, "fourth_bracket": 6},
    {"name": "bronze", "first_bracket": 1, "second_bracket": 3, "third_bracket": 10, "fourth_bracket": 50}]
})";

class AwardBandsTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The sheet must be loaded before the two parse calls turn it into leagues and bands. The
    // "bronze" prize row bears the name of league 0, which the league cases ask for by id.
    Load(kBands);
    manager->ParseLeagueData();
    manager->ParseLeaderboardPrizes("", true);
  }
};

// The amounts are 100, 200, 300 and so on, so an award's amount tells which list entry was picked.
protocol::leaderboard_result Result(protocol::leaderboard_result::result_type type, uint32_t rank, int32_t awards,
                                    uint32_t league = 0) {
  protocol::leaderboard_result result;
  result.set_type(type);
  result.set_rank(rank);
  result.set_league(league);
  for (int32_t i = 0; i < awards; ++i) {
    protocol::leaderboard_award* award = result.add_award();
    award->set_type(protocol::leaderboard_award::Coins);
    award->set_amount(100u * static_cast<uint32_t>(i + 1));
  }
  return result;
}

TEST_F(AwardBandsTest, RanksFallInTheFirstBandThatHoldsThem) {
  struct Case {
    int32_t rank;
    int32_t world, friends, league;
  };
  // Each row is the rank, then the world, friends and league index. Rank 6 lies in world 4-10,
  // index 2, but in friends 6-6, index 3. Rank 50 is the last one in the world bands and far past
  // the friends' end at 6.
  const Case cases[] = {
      {1, 0, 0, 0}, {3, 1, 2, 1}, {4, 2, 2, 2}, {6, 2, 3, 2}, {50, 3, -1, 3}, {51, -1, -1, -1}, {0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(GameManager::GetLeaderboardWorldAwardIdx(c.rank), c.world);
    EXPECT_EQ(GameManager::GetLeaderboardFriendsAwardIdx(c.rank), c.friends);
    EXPECT_EQ(GameManager::GetLeaderboardLeagueAwardIdx(0, c.rank), c.league);
  }
  EXPECT_EQ(GameManager::GetLeaderboardCountryAwardIdx(1), -1) << "no country row: every band reads 0";
}

TEST_F(AwardBandsTest, AwardIsTheBandsEntryOfTheResult) {
  using R = protocol::leaderboard_result;
  // Rank 5 lies in 4-10, index 2, and the third entry holds 300.
  const R world = Result(R::WorldT, 5, 4);
  ASSERT_TRUE(GameManager::GetLeaderboardAward(&world));
  EXPECT_EQ(GameManager::GetLeaderboardAward(&world)->amount(), 300u);

  const R outside = Result(R::WorldT, 51, 4);
  EXPECT_FALSE(GameManager::GetLeaderboardAward(&outside)) << "a rank in no band";
  // Rank 11 opens the band 11-50, index 3, while the list ends at index 1.
  const R shortList = Result(R::LeagueT, 11, 2);
  EXPECT_FALSE(GameManager::GetLeaderboardAward(&shortList)) << "band 3 past a list of two";
  const R league = Result(R::LeagueT, 2, 2);
  EXPECT_EQ(GameManager::GetLeaderboardAward(&league)->amount(), 200u);

  const std::optional<protocol::leaderboard_award> none = GameManager::GetLeaderboardAward(nullptr);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->amount(), 0u);
}

// Both values are read from public fields at each call, so a test can move time or change the
// competition between two calls on the same GameManager.
class CompetitionServices : public GameManagerServices {
 public:
  CompetitionData Competition() override { return competition; }
  float NativeRealtimeSinceStartup() override { return now; }
  CompetitionData competition;
  float now = 0;
};

class CompetitionTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    services = std::make_shared<CompetitionServices>();
    // The stub goes in before the GameManager component is created, so the component never meets
    // other services in these tests.
    GameManager::SetServices(services);
    game = CreateObject("GameManager")->AddComponent<GameManager>();
    profile = CreateObject("Profile")->AddComponent<PlayerData>();
    profile->userData.id = "p1";
  }
  std::shared_ptr<CompetitionServices> services;
  GameManager* game = nullptr;
  PlayerData* profile = nullptr;
};

TEST_F(CompetitionTest, CountdownRunsOnRealTimeFromTheArrival) {
  EXPECT_EQ(game->TimeToNextCompetition(), -1.0f) << "nothing sent";
  services->competition = {7, 100.0f, 20.0f};
  services->now = 50.0f;
  EXPECT_FLOAT_EQ(game->TimeToNextCompetition(), 70.0f);
  // The 70 seconds left at 50 put the end at 120, so 121 is just past it.
  services->now = 121.0f;
  EXPECT_EQ(game->TimeToNextCompetition(), -1.0f) << "ended";

  EXPECT_EQ(game->TimeToNextCompetitionNotification(), 3600.0f) << "no notice date set";
  // The date is a static member, so it has to be set after the check of the unset case above. The
  // wide tolerance allows for the clock moving on between the two readings of now.
  GameManager::CompetitionNotifDateTime = platform::DateTime::Now().AddHours(2);
  EXPECT_NEAR(game->TimeToNextCompetitionNotification(), 7200.0f, 60.0f);
}

TEST_F(CompetitionTest, SavedBoardBelongsToTheUserAndTheCompetition) {
  services->competition.competitionId = 7;
  EXPECT_FALSE(game->GetSavedLeaderboardData());
  protocol::leaderboard board;
  board.set_country("PT");
  board.set_league(2);
  game->OnLeaderboardDataReceived(board);
  ASSERT_TRUE(game->GetSavedLeaderboardData());
  EXPECT_EQ(game->GetSavedLeaderboardData()->country(), "PT");

  profile->userData.id = "p2";
  EXPECT_FALSE(game->GetSavedLeaderboardData()) << "another user signed in";
  // Back to the first user, so that only the competition differs in the last check.
  profile->userData.id = "p1";
  services->competition.competitionId = 8;
  EXPECT_FALSE(game->GetSavedLeaderboardData()) << "a new competition";
}

TEST_F(CompetitionTest, PlayedFlagRecordsTheCurrentCompetition) {
  StartShared();
  services->competition.competitionId = 7;
  // With nothing stored the read falls back to -1, which is not 7.
  EXPECT_FALSE(game->PlayedInCurrentCompetition());
  game->PlayedInCurrentCompetition(false);  // any value records it
  EXPECT_TRUE(game->PlayedInCurrentCompetition());
  EXPECT_EQ(P::GetSharedInt("last_competition_match_played", -1), 7);
  // The stored 7 is left alone; the answer changes because the current id does.
  services->competition.competitionId = 8;
  EXPECT_FALSE(game->PlayedInCurrentCompetition());
}

}  // namespace
