/*
 * Exercises the country ranking's manager with the server link replaced by hooks that only count
 * or record what was asked. The tests build protocol answers by hand, pass them to the manager's
 * handlers and then read the ranking, the player's entry, the balances or the events raised. Time
 * passes only as far as a test steps it, which is how request intervals, time-outs and delayed
 * switches are reached. The fixture readies the preference store and the player first, because the
 * manager's cached country score and the player's country come from there.
 */
#include "events/WclManager.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/SpecialEventReward.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/events.pb.h"
#include "testing/SpecialEventsTestSupport.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// One country as the server would send it. The rank is the server's own claim, which the manager
// may renumber after sorting.
struct Row {
  const char* code;
  uint64_t winnings;
  uint32_t rank;
};

// Holds the player "c" from PT, one manager, and records of what the manager sent and raised. FR
// is the only configured country, so it turns up in rankings whose answer never named it.
class WclManagerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"seasonalLeaderboardsCountries": [{"leaderboardID": "all", "countryCode": "FR"}]})");
    Prefs::Initialize();
    // The store initialises in the background, so each stage is pumped to its end before the next
    // one starts.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("player-c");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    player = CreateWith<PlayerData>("player");
    player->userData.country_code = "PT";
    wcl = CreateWith<WclManager>("wcl");
    WclManager::hooks().requestLeaderboard = [this] { ++sent151; };
    WclManager::hooks().requestCountry = [this](const std::string& code) { asked153.push_back(code); };
    // Without this step the clock would still stand at its start, and the first desire in a test
    // could not count as due.
    Step();  // real time has begun: the first desire asks
    boardToken = WclManager::OnLeaderboardUpdate().Subscribe([this] { ++boardUpdates; });
    pointsToken = WclManager::OnUserScoredPoints().Subscribe([this](int32_t p) {
      scored.push_back(p);
      // Keeps the country's score as it stood while the event was being raised, so a test can tell
      // whether the points were added before or after.
      seenWhenScored.push_back(wcl->userCountry().winnings);
    });
  }
  // The events are class-wide and outlive the fixture, while both subscribers capture it, so they
  // must go before it does.
  void TearDown() override {
    WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken);
    WclManager::OnUserScoredPoints().Unsubscribe(pointsToken);
    SheetsFixture::TearDown();
  }
  // Gives the store up to 5000 rounds with a pause of at least 1 ms each, so a stuck load fails
  // after some five seconds instead of hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Builds a ranking answer whose personal entry is "c" from PT at rank 7 with the given winnings.
  // Without secs the interval field stays unset, which differs from sending 0.
  static protocol::seasonal_leaderboard_response Answer(const std::vector<Row>& rows, uint64_t mine = 0,
                                                        std::optional<uint32_t> secs = std::nullopt) {
    protocol::seasonal_leaderboard_response a;
    for (const Row& r : rows) {
      auto* c = a.add_country_leaderboard();
      c->set_country_code(r.code);
      c->set_winnings(r.winnings);
      c->set_rank(r.rank);
    }
    auto* me = a.mutable_user_leaderboard();
    me->set_user_id("c");
    me->set_country_code("PT");
    me->set_winnings(mine);
    me->set_rank(7);
    if (secs) a.set_secs_to_next_update(*secs);
    return a;
  }
  // Writes the held ranking as "PT#1" strings, in list order with the rank each entry carries. It
  // reads the optional list directly, so an answer must have been received first.
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    for (const auto& c : *wcl->GetLeaderboardCountries()) out.push_back(c->country_code + "#" + std::to_string(c->rank));
    return out;
  }

  PlayerData* player = nullptr;
  WclManager* wcl = nullptr;
  int32_t sent151 = 0;
  std::vector<std::string> asked153;
  int32_t boardUpdates = 0;
  std::vector<int32_t> scored;
  std::vector<uint64_t> seenWhenScored;
  engine::EventToken boardToken = 0, pointsToken = 0;
};

// Covers order, renumbering and padding together. In the last case the server calls BR number 2,
// yet its 5,000,000,000 beats PT's 50, so BR reads 1; FR is added with no score and takes the rank
// after the last sent country.
TEST_F(WclManagerTest, TheRankingSortsByScoreThenByTheServersRankAndPadsTheConfiguredCountries) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"ties keep the server's order", {{"BR", 30, 2}, {"PT", 50, 1}, {"AR", 30, 3}}, {"PT#1", "BR#2", "AR#3", "FR#4"}},
      {"ties by rank, not by arrival", {{"BR", 30, 3}, {"PT", 50, 1}, {"AR", 30, 2}}, {"PT#1", "AR#2", "BR#3", "FR#4"}},
      {"scores past 32 bits", {{"BR", 5'000'000'000ull, 2}, {"PT", 50, 1}}, {"BR#1", "PT#2", "FR#3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wcl->OnLeaderboardReceived(Answer(c.rows));
    EXPECT_EQ(Codes(), c.order);
    EXPECT_TRUE(wcl->hasData());
    // The player's country is the ranking's own entry.
    EXPECT_EQ(wcl->userCountryEntry(), wcl->GetLeadearboardCountryAt(static_cast<int32_t>(wcl->userCountry().rank) - 1));
  }
}

// The starting rank is moved up past strictly lower scores or down past strictly higher ones, and
// a tie stops it. From 3, a score of 90 beats B's 80 but not A's 100, giving 2, and exactly 100
// gives 2 as well. From 2, a score of 50 falls below PT's 60 and stops above D's 40, giving 3. A
// start of 99, past the five entries, ends at 4: 60 beats D's 40 and only ties PT.
TEST_F(WclManagerTest, APredictedRankPassesOnlyStrictlyLowerOrHigherScores) {
  wcl->OnLeaderboardReceived(Answer({{"A", 100, 1}, {"B", 80, 2}, {"PT", 60, 3}, {"D", 40, 4}}));
  ASSERT_EQ(wcl->GetLeaderboardCountries()->size(), 5u);  // FR, with 0, trails
  struct Case {
    int64_t winnings;
    int32_t initialRank;
    int32_t rank;
  };
  const std::vector<Case> cases = {{70, 3, 3}, {90, 3, 2}, {110, 3, 1}, {100, 3, 2}, {50, 2, 3},
                                   {5'000'000'000ll, 3, 1}, {60, 99, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.winnings) + " from " + std::to_string(c.initialRank));
    EXPECT_EQ(wcl->GetRankForWinnings(c.winnings, c.initialRank), c.rank);
  }
}

// Walks one request through its life: sent, outstanding, answered, held back by the interval, and
// due again. A desire returns true only when it really asks the server.
TEST_F(WclManagerTest, RequestsKeepTheServersIntervalAndASessionOrATimeOutFreesThem) {
  EXPECT_TRUE(wcl->OnDesireLeaderboardUpdate());
  EXPECT_FALSE(wcl->OnDesireLeaderboardUpdate()) << "outstanding: nothing is sent nor replayed";
  StepSeconds(0.2);
  EXPECT_EQ(sent151, 1);
  EXPECT_EQ(boardUpdates, 0);
  wcl->OnLeaderboardReceived(Answer({{"PT", 10, 1}}, 0, 30));
  EXPECT_EQ(boardUpdates, 1);
  StepSeconds(10);
  EXPECT_FALSE(wcl->OnDesireLeaderboardUpdate());
  StepSeconds(0.2);
  EXPECT_EQ(boardUpdates, 2) << "the held ranking is replayed";
  EXPECT_EQ(sent151, 1);
  // Some 31.2 seconds have now passed since the answer, beyond the 30 it asked for, so the next
  // desire is sent rather than served from the held ranking.
  StepSeconds(21);
  EXPECT_TRUE(wcl->OnDesireLeaderboardUpdate());
  EXPECT_EQ(sent151, 2);

  // An answer lost with the connection: the next session frees the request.
  wcl->ForceResetRequestTimer();
  // The timer reset takes the interval out of play, so what this call has to lift is the mark of
  // the unanswered request.
  wcl->OnSessionState();
  EXPECT_TRUE(wcl->OnDesireLeaderboardUpdate());
  EXPECT_EQ(sent151, 3);
  // Without a session, the time-out does.
  StepSeconds(WclManager::kDefaultRequestTimeout + 1);
  EXPECT_TRUE(wcl->OnDesireLeaderboardUpdate());
  EXPECT_EQ(sent151, 4);
}

// An unbound hook sends nothing, so the outstanding mark must stay down; otherwise later desires
// would wait for an answer that cannot come.
TEST_F(WclManagerTest, WithoutAConnectionNothingWaitsForTheRanking) {
  WclManager::hooks().requestLeaderboard = nullptr;
  wcl->OnDesireLeaderboardUpdate();
  EXPECT_FALSE(wcl->leaderboardUpdateRequested);
}

// The larger of cached and server score is shown, and the sort uses it. With 1250 cached against
// 1200 sent, PT passes BR's 1220 and ranks 1 although the server said 2; with 1100 cached the
// server's 1200 stands and PT stays second.
TEST_F(WclManagerTest, TheCachedScoreOnlyEverRaisesTheServersScore) {
  const std::string key = "PTCScore";
  struct Case {
    int64_t cached;
    uint64_t server;
    uint64_t shown;
  };
  for (const Case& c : std::vector<Case>{{1250, 1200, 1250}, {1100, 1200, 1200}}) {
    SCOPED_TRACE(c.cached);
    wcl->SaveUserCountryScore(c.cached);
    wcl->OnLeaderboardReceived(Answer({{"BR", 1220, 1}, {"PT", c.server, 2}}));
    EXPECT_EQ(wcl->userCountry().winnings, c.shown);
    EXPECT_EQ(wcl->userCountry().rank, c.shown > 1220 ? 1u : 2u) << "sorted with the shown score";
  }
  wcl->RemoveUserCountryScore();
  // The removal may take effect later, so the store is pumped until the score reads 0, the value
  // for a missing entry.
  EXPECT_TRUE(Pump([this] { return wcl->GetUserCountryScore() == 0; }));
}

// Points won while no panel allows an update are held and go in with the next answer. The 3 points
// are first added to the old 1000 and cached as 1003, and only then is the server's 1001 compared,
// so 1003 wins. The personal entry has no such cache and simply becomes the server's 41.
TEST_F(WclManagerTest, PointsWonOffScreenWaitForTheNextAnswerAndAreCached) {
  wcl->OnLeaderboardReceived(Answer({{"PT", 1000, 1}}, 40));
  SpecialEventReward points(SpecialEventReward::Type::ExtraItem, "", 3, 0);
  SpecialEventReward coins(SpecialEventReward::Type::Coins, "", 500, 0);
  wcl->OnPlayerPointsScored(3);
  EXPECT_TRUE(scored.empty());
  EXPECT_TRUE(wcl->HasToUpdatePlayerScore());
  wcl->OnLeaderboardReceived(Answer({{"PT", 1001, 1}}, 41));
  ASSERT_EQ(scored, std::vector<int32_t>{3});
  EXPECT_EQ(seenWhenScored[0], 1000u) << "raised before the points are added";
  EXPECT_EQ(wcl->GetUserCountryScore(), 1003);
  EXPECT_EQ(wcl->userCountry().winnings, 1003u) << "the cached sum beats the server's 1001";
  EXPECT_EQ(wcl->userData().winnings, 41u) << "the answer's own entry replaces the player's";
  EXPECT_FALSE(wcl->canUpdateGraphic);

  // Shown at once while a panel lets them be.
  wcl->ToggleUpdateGraphicDelayed(true, 1.0f);
  // Steps past the one-second delay, after which points are announced and added at once: 1003
  // becomes 1005 and 41 becomes 43.
  StepSeconds(1.2);
  EXPECT_TRUE(wcl->canUpdateGraphic);
  wcl->OnPlayerPointsScored(2);
  EXPECT_EQ(scored, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(wcl->userCountry().winnings, 1005u);
  EXPECT_EQ(wcl->userData().winnings, 43u);
  // Rewards outside an ongoing event are not counted.
  wcl->OnPlayerHasWonRewards({points, coins});
  EXPECT_EQ(scored.size(), 2u);
}

// The player's own entry, taken from the ranking answer, is appended only when the list lacks it
// and still has someone named in it. An answer with nothing but nameless entries therefore stays
// empty.
TEST_F(WclManagerTest, TopContributorsDropNamelessEntriesAndEndWithThePlayer) {
  wcl->OnLeaderboardReceived(Answer({{"PT", 10, 1}}, 5));
  int32_t updates = 0;
  const auto token = WclManager::OnTopContributorsUpdate().Subscribe([&] { ++updates; });
  wcl->OnCountryLeaderboardRequest();
  EXPECT_EQ(asked153, std::vector<std::string>{"PT"});
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"the player appended", {"", "a", "b"}, {"a", "b", "c"}},
      {"the player already listed", {"c", "a"}, {"c", "a"}},
      {"nobody named", {""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    protocol::seasonal_leaderboard_country_result answer;
    answer.set_country_code("PT");
    for (const std::string& id : c.ids) answer.add_top_contributors()->set_user_id(id);
    wcl->OnCountryLeaderboardReceived(answer);
    std::vector<std::string> shown;
    for (const auto& e : *wcl->TopContributors()) shown.push_back(e.user_id);
    EXPECT_EQ(shown, c.shown);
  }
  // One announcement per case, including the one that left the list empty.
  EXPECT_EQ(updates, 3);
  protocol::seasonal_leaderboard_country_result other;
  other.set_country_code("BR");
  wcl->OnCountryLeaderboardReceived(other);
  EXPECT_EQ(updates, 3) << "another country's answer is kept but not announced";
  EXPECT_EQ(wcl->GetTopContributorAt(0), nullptr);
  // The subscriber captures a local counter, so it may not outlive this test.
  WclManager::OnTopContributorsUpdate().Unsubscribe(token);
}

// The announcement only records the prize and marks the page as due. The later award answer is
// what replaces the player's entry, and only if it carries one.
TEST_F(WclManagerTest, AnAnnouncedAwardIsRecordedAndTheAwardAnswerTakesThePlayersEntry) {
  protocol::seasonal_leaderboard_result result;
  result.mutable_user_leaderboard()->set_user_id("c");
  result.mutable_user_leaderboard()->set_rank(12);
  wcl->OnLeaderboardsEnded(result);
  EXPECT_FALSE(wcl->WillShowRewardPage()) << "no award, no page";
  result.mutable_award()->set_type(protocol::leaderboard_award::Cash);
  result.mutable_award()->set_amount(50);
  wcl->OnLeaderboardsEnded(result);
  EXPECT_TRUE(wcl->WillShowRewardPage());
  EXPECT_EQ(wcl->GetRewardPrize(), 50);
  EXPECT_TRUE(wcl->GetRewardIsCash());
  StepFrames(3);
  EXPECT_TRUE(wcl->WillShowRewardPage()) << "waits for the main page";
  wcl->OnRewardReceived(result);
  EXPECT_EQ(wcl->userData().rank, 12u);
  protocol::seasonal_leaderboard_result withoutEntry;
  wcl->OnRewardReceived(withoutEntry);
  EXPECT_EQ(wcl->userData().rank, 12u) << "an answer without the player's entry keeps it";
  EXPECT_EQ(wcl->userData().user_id, "c");
}

// Each award answer pays what it carries, in its currency, also a later edition's
// on the same board; a copy of one answer is the connection's to name (the journey).
TEST_F(WclManagerTest, EachAwardAnswerPaysItsAwardOnTheSameBoardToo) {
  player->userData.softCurrency = 1000;
  player->userData.hardCurrency = 10;
  protocol::seasonal_leaderboard_result result;
  result.mutable_user_leaderboard()->set_user_id("c");
  result.mutable_award()->set_type(protocol::leaderboard_award::Coins);
  result.mutable_award()->set_amount(300);
  // The board's name stays the same for all three answers, so a payment that depended on a new
  // name would show up here as a missing one.
  wcl->serverScoreboard = "world_group_board";
  wcl->OnRewardReceived(result);
  EXPECT_EQ(player->userData.softCurrency, 1300u);
  result.mutable_award()->set_type(protocol::leaderboard_award::Cash);
  result.mutable_award()->set_amount(20);
  wcl->OnRewardReceived(result);
  EXPECT_EQ(player->userData.hardCurrency, 30u) << "the next edition's award on the same board";
  EXPECT_EQ(player->userData.softCurrency, 1300u);
  result.mutable_award()->set_amount(0);
  wcl->OnRewardReceived(result);
  EXPECT_EQ(player->userData.hardCurrency, 30u) << "no award, nothing paid";
}

// With the main page marked as loaded, the lack of an end page for the event's tag is the one
// thing still holding the award back. Naming a page for "wc" lets the following frames open it,
// which clears the due mark.
TEST_F(WclManagerTest, AnAnnouncedAwardWaitsForTheMainPageAndAnEndPageToOfferIt) {
  auto* events = CreateWith<SpecialEventsManager>("events");
  auto description = std::make_shared<CustomSpecialEventDescription>();
  description->id = 4;
  description->customEventTag = "wc";
  events->Initialize({{4, description}}, {});
  events->SetActiveEvent(4, EventProgressData{}, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  protocol::seasonal_leaderboard_result result;
  result.mutable_award()->set_type(protocol::leaderboard_award::Coins);
  result.mutable_award()->set_amount(300);
  wcl->OnLeaderboardsEnded(result);
  WclManager::MainPageLoaded = true;
  StepFrames(3);
  EXPECT_TRUE(wcl->WillShowRewardPage()) << "no page for the tag: the award stays due";
  freekick::testing::SetTestViews("wc", {.endRewardPage = "End"});
  StepFrames(2);
  EXPECT_FALSE(wcl->WillShowRewardPage());
}

// The entry is held from outside to show that zeroing changes the shared object itself, so a page
// still keeping it reads 0 too. The 300-second interval is dropped as well, or the desire would be
// refused.
TEST_F(WclManagerTest, ANewScoreboardZeroesTheDataAndTheNextDesireAsks) {
  wcl->OnLeaderboardReceived(Answer({{"PT", 10, 1}}, 5, 300));
  auto held = wcl->GetLeadearboardCountryAt(0);
  wcl->ZeroEverything();
  EXPECT_EQ(held->winnings, 0u);
  EXPECT_FALSE(wcl->hasData());
  EXPECT_TRUE(wcl->OnDesireLeaderboardUpdate());
}

}  // namespace
