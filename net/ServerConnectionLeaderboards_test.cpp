/*
 * Runs the leaderboard and competition steps of the session state against a player with a known
 * wallet and checks balances, notices and stored leagues. The fixture replaces the feature
 * services with simple rules that read its own fields, so a test changes a condition by setting a
 * flag. Most cases build a session state with Add, pass it through Run and compare the wallet with
 * its starting values. The last one also loads the real preferences and has to drive their updates
 * itself.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::leaderboard_award;
using protocol::leaderboard_result;
using F = net::FeatureServices;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Holds the switches that the replaced services read and the values they report back, next to the
// player whose wallet is checked.
class LeaderboardStepsTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    // The round starting balances make a deduction easy to see: 300 coins taken off leave 700.
    player->userData.softCurrency = player->userData.prevSoftCurrency = 1000;
    player->userData.hardCurrency = player->userData.prevHardCurrency = 100;
    // Each result's award is its first prize entry.
    F::leaderboardAward = [](const leaderboard_result& r) -> std::optional<leaderboard_award> {
      if (r.award_size() == 0) return std::nullopt;
      return r.award(0);
    };
    // Only the friends leaderboard follows the switch; the others are shown in every test.
    F::leaderboardShown = [this](int32_t type) {
      return type == leaderboard_result::FriendsT ? friendsShown : true;
    };
    F::inAbTestGroup = [this](const std::string& test, const std::string& group) {
      return test == "new_leagues" && group == "A" && groupA;
    };
    F::setPrevWeekLeague = [this](int32_t league) { prevLeague = league; };
    // Copies the optional itself, so a test can tell no awards from a list of them.
    F::competitionResult = [this](const protocol::leaderboard_result_info_list&,
                                  const std::optional<std::vector<leaderboard_result>>& a) { awards = a; };
  }
  // Adds one result with a single award. Each result has league 4, so the previous league turns
  // from 0 to 4 as soon as a league result is handled.
  static void Add(protocol::session_state& data, leaderboard_result::result_type type, leaderboard_award::result_type awardType,
                  uint32_t amount) {
    leaderboard_result* r = data.mutable_leaderboard_result_data()->add_leaderboards();
    r->set_type(type);
    r->set_league(4);
    leaderboard_award* a = r->add_award();
    a->set_type(awardType);
    a->set_amount(amount);
  }
  // Runs the steps in the order of their numbers. The states passed here carry no new league data,
  // so the second call changes nothing.
  void Run(const protocol::session_state& data) {
    sc->ApplyLeaderboardSessionSteps(data, 58);
    sc->ApplyLeaderboardSessionSteps(data, 59);
  }
  PlayerData* player = nullptr;
  bool friendsShown = true;
  bool groupA = false;
  int32_t prevLeague = 0;
  std::optional<std::vector<leaderboard_result>> awards;
};

// Coins go from 1000 to 700 and cash from 100 to 80. The world result with amount 0 is neither
// deducted nor listed, which leaves two awards.
TEST_F(LeaderboardStepsTest, AwardsAlreadyInTheBalanceAreTakenOffByTheirCurrency) {
  protocol::session_state data;
  data.mutable_leaderboard_result_data()->set_winnings(0);
  Add(data, leaderboard_result::CountryT, leaderboard_award::Coins, 300);
  Add(data, leaderboard_result::LeagueT, leaderboard_award::Cash, 20);
  Add(data, leaderboard_result::WorldT, leaderboard_award::Coins, 0);
  Run(data);
  EXPECT_EQ(player->userData.softCurrency, 700u);
  EXPECT_EQ(player->userData.hardCurrency, 80u);
  ASSERT_TRUE(awards);
  EXPECT_EQ(awards->size(), 2u);
  EXPECT_EQ(prevLeague, 4);
  // With awards waiting, the step does not touch this notice.
  EXPECT_FALSE(sc->sessionNotices.ShowLastCompetitionLeagueResult);
}

// The 250 must not be read as money: taken as coins it would leave 750.
TEST_F(LeaderboardStepsTest, AProductAwardLeavesTheWalletAloneButStillWaitsToBeShown) {
  protocol::session_state data;
  data.mutable_leaderboard_result_data()->set_winnings(0);
  Add(data, leaderboard_result::LeagueT, leaderboard_award::Product, 250);
  Run(data);
  EXPECT_EQ(player->userData.softCurrency, 1000u);
  EXPECT_EQ(player->userData.hardCurrency, 100u);
  ASSERT_TRUE(awards);
  EXPECT_EQ(awards->size(), 1u);
}

// Runs once without winnings and once with 5. Group A is off, so the winnings alone decide about
// the notice.
TEST_F(LeaderboardStepsTest, AFriendsAwardWithFriendsLeaderboardsOffTakesNothing) {
  for (bool winnings : {false, true}) {
    friendsShown = false;
    protocol::session_state data;
    data.mutable_leaderboard_result_data()->set_winnings(winnings ? 5 : 0);
    Add(data, leaderboard_result::FriendsT, leaderboard_award::Cash, 50);
    Run(data);
    EXPECT_EQ(player->userData.hardCurrency, 100u);
    EXPECT_FALSE(awards);
    // Without an award the last result is shown when there were winnings.
    EXPECT_EQ(sc->sessionNotices.ShowLastCompetitionLeagueResult, winnings);
  }
}

TEST_F(LeaderboardStepsTest, TheCountryCompetitionsAwardIsTakenOffAndItsScoreboardKept) {
  std::string scoreboard;
  int32_t ended = 0;
  F::setServerScoreboard = [&](const std::string& id) { scoreboard = id; };
  F::seasonalLeaderboardsEnded = [&](const protocol::seasonal_leaderboard_result&) { ++ended; };
  protocol::session_state data;
  data.mutable_seasonal_leaderboard_registration_data()->set_seasonal_leaderboard_id("wc-9");
  data.mutable_seasonal_leaderboard_registration_data()->set_country_code("PT");
  protocol::seasonal_leaderboard_result* result = data.mutable_seasonal_leaderboard_result_data();
  result->mutable_award()->set_type(leaderboard_award::Product);
  result->mutable_award()->set_amount(1);
  for (int32_t step : {85, 86}) sc->ApplyCompetitionSessionSteps(data, step);
  result->mutable_award()->set_type(leaderboard_award::Cash);
  result->mutable_award()->set_amount(30);
  // The result step runs a second time, now with cash, which makes two calls of the end page.
  // Taking the 30 off would leave 70.
  sc->ApplyCompetitionSessionSteps(data, 86);
  EXPECT_EQ(scoreboard, "wc-9");
  EXPECT_EQ(ended, 2);
  // The sign-in's holdings already hold the announced award; the end page only shows it.
  EXPECT_EQ(player->userData.hardCurrency, 100u);
  EXPECT_EQ(player->userData.softCurrency, 1000u);
}

// Until the preferences are loaded, the step only remembers league 3. The load then applies it,
// and later steps apply theirs directly.
TEST_F(LeaderboardStepsTest, ALeagueWaitsForThePreferencesAndOnlyAHigherOneIsPromoted) {
  protocol::session_state data;
  data.mutable_leaderboard_result_data()->set_winnings(0);
  data.set_current_league(3);
  sc->ApplyLeaderboardSessionSteps(data, 58);
  EXPECT_EQ(sc->ReceivedCurrentLeague(), 3);

  // Drives the preferences until the condition holds, for at most 5000 rounds with a pause of one
  // millisecond each. The last check is returned, so a load that never finishes fails the
  // assertion instead of hanging the test.
  auto pump = [](const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  Prefs::Initialize();
  ASSERT_TRUE(pump([] { return Prefs::IsInitialized(); }));
  Prefs::InitializeUser("u-league");
  ASSERT_TRUE(pump([] { return Prefs::IsUserDataInitialized(); }));
  // The preferences' load ran the waiting rule: nothing was stored, so league 3 is new.
  EXPECT_EQ(Prefs::GetInt(ServerConnection::kCurrentLeagueKey, 0), 3);
  // The waiting league is used up by the load, so it cannot be applied a second time.
  EXPECT_EQ(sc->ReceivedCurrentLeague(), -1);
  EXPECT_EQ(sc->sessionNotices.LeaguePromoIdx, 3);

  // With the preferences ready the rule runs at once: a lower league is no promotion.
  sc->sessionNotices.LeaguePromoIdx = -1;
  // League 3 is received against a stored 5, so both the stored value and the -1 in the notice
  // must survive.
  Prefs::SaveInt(ServerConnection::kCurrentLeagueKey, 5);
  sc->ApplyLeaderboardSessionSteps(data, 58);
  EXPECT_EQ(Prefs::GetInt(ServerConnection::kCurrentLeagueKey, 0), 5);
  EXPECT_EQ(sc->sessionNotices.LeaguePromoIdx, -1);

  // League 6 is above the stored 5, so it is saved and announced.
  data.set_current_league(6);
  sc->ApplyLeaderboardSessionSteps(data, 58);
  EXPECT_EQ(Prefs::GetInt(ServerConnection::kCurrentLeagueKey, 0), 6);
  EXPECT_EQ(sc->sessionNotices.LeaguePromoIdx, 6);
}

}  // namespace
