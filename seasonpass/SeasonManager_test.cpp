// The season state on its own: points to ranks, the prizes' statuses and
// counts, the last rank of the season, and the two sheets' reading.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationArchive.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "seasonpass/CorvellSeasonConfigurationHolder.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "testing/EngineFixture.h"

namespace {

using RYSeasonPass::RankTable;
using RYSeasonPass::SeasonConfigData;
using RYSeasonPass::SeasonProgressionConfigData;
using SM = RYSeasonPass::SeasonManager;
using Prize = SM::PrizeType;
using Status = SM::ItemDataStatus;

// Builds a table with one row per entry, ranks counted from 0. The points are running totals, not
// the cost of each rank: {100, 250, 400} means rank 1 takes 150 more points after the first 100.
// Without premium2 the second premium id stays 0.
RankTable Ranks(const std::vector<int32_t>& points, bool premium2 = false) {
  RankTable table;
  for (size_t i = 0; i < points.size(); ++i) {
    SeasonProgressionConfigData row;
    row.rank = static_cast<int32_t>(i);
    row.points = points[i];
    row.freePrizeId = 8000;
    row.premiumPrizeId = 8001;
    row.premiumPrize2Id = premium2 ? 8000 : 0;
    // Flags the last row alone. PointsToProgressionData relies on this flag for totals past the
    // table's end, so a test of that case clears it by hand.
    row.isMaxRank = i + 1 == points.size();
    table.Add(row.rank, row);
  }
  return table;
}

class SeasonManagerTest : public EngineFixture {
 protected:
  // The manager has to exist before AddSeason, which writes through its configurationHolder
  // without a null check. Each test therefore starts with season "s1" configured but no status
  // applied.
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateWith<CorvellSeasonPassManager>("Season");
    AddSeason("s1", Ranks({100, 250, 400}));
  }

  // Puts a season straight into the configuration, bypassing the sheets. Call it before Apply
  // names the id, because an ACTIVE status for an id not configured ends INACTIVE.
  void AddSeason(const std::string& id, RankTable table) {
    auto season = std::make_shared<SeasonConfigData>();
    season->ID = id;
    season->Package = "season_" + id;
    season->progression = std::move(table);
    auto& holder = *manager->configurationHolder;
    // Created on the first call and then kept, so "s1" from SetUp stays available beside the
    // seasons a test adds.
    if (!holder.seasonConfigurationData) holder.seasonConfigurationData.emplace();
    holder.seasonConfigurationData->Add(id, season);
  }

  // Plays the server's part: sends an ACTIVE status through OnSeasonStatusReceived, as for a
  // changed user. Claims not passed in are absent from the status. The 3600 seconds to the end far
  // exceed the time these tests step through.
  void Apply(const std::string& id, int32_t points, bool premium = false, std::vector<SM::ClaimedPrize> claimed = {}) {
    SM::SeasonStatusServerData status;
    status.ID = id;
    status.state = SM::SeasonState::ACTIVE;
    status.points = points;
    status.secsToEnd = 3600;
    status.isPremiumUser = premium;
    status.claimedPrizes = std::move(claimed);
    manager->OnSeasonStatusReceived(status, true);
  }

  CorvellSeasonPassManager* manager = nullptr;
};

TEST_F(SeasonManagerTest, PointsClimbTheRanksAtTheirExactTotals) {
  Apply("s1", 0);
  struct Case {
    int32_t points, rank, step, cap;
  };
  // With totals 100, 250, 400, a total of 260 has passed two rows: rank 2, 260 - 250 = 10 points
  // into it, out of 400 - 250 = 150. At 400 the rank becomes 3, which has no row, so step and cap
  // are still measured over the last row; at 450 the step, 200, exceeds the cap.
  const Case cases[] = {{0, 0, 0, 100},   {99, 0, 99, 100}, {100, 1, 0, 150},   {260, 2, 10, 150},
                        {399, 2, 149, 150}, {400, 3, 150, 150}, {450, 3, 200, 150}};
  for (const Case& c : cases) {
    const SM::ProgressionData p = manager->PointsToProgressionData(c.points);
    EXPECT_EQ(p.rank, c.rank) << c.points;
    EXPECT_EQ(p.progressionStep, c.step) << c.points;
    EXPECT_EQ(p.progressionStepCap, c.cap) << c.points;
    EXPECT_EQ(p.points, c.points);
  }
  // SeasonCompleted takes no points and judges the stored progress, so a status is applied on
  // either side of the 400 edge.
  Apply("s1", 400);
  EXPECT_TRUE(manager->SeasonCompleted());
  Apply("s1", 399);
  EXPECT_FALSE(manager->SeasonCompleted());
}

TEST_F(SeasonManagerTest, ATableWithoutALastRankBeyondThePointsGivesZeros) {
  RankTable open = Ranks({100, 250});
  // Has to come before the table is moved into AddSeason. Without the flag, 300 points lie past
  // both rows with no last rank to stop at.
  open.Find(1)->isMaxRank = false;
  AddSeason("open", std::move(open));
  Apply("open", 10);
  // The whole result is zero, its points field included: it does not hold the 300 passed in.
  EXPECT_EQ(manager->PointsToProgressionData(300), SM::ProgressionData{});
}

TEST_F(SeasonManagerTest, StatusesFollowThePassTheClaimsAndTheRankReached) {
  // 260 points give rank 2, so rows 0 and 1 are completed and row 2 is still in progress. A row's
  // prizes open once the player's rank is above the row's own.
  Apply("s1", 260, false, {{0, Prize::FREE}});
  struct Case {
    int32_t rank;
    Prize type;
    Status status;
  };
  // Without the pass, premium prizes are LOCKED even on completed rows; the free prize of row 2 is
  // UNCLAIMABLE because its rank is not completed yet.
  for (const Case& c : {Case{0, Prize::FREE, Status::CLAIMED}, Case{1, Prize::FREE, Status::CLAIMABLE},
                        Case{2, Prize::FREE, Status::UNCLAIMABLE}, Case{0, Prize::PREMIUM1, Status::LOCKED},
                        Case{1, Prize::PREMIUM2, Status::LOCKED}})
    EXPECT_EQ(manager->GetItemStatus(c.rank, c.type), c.status) << c.rank << " " << static_cast<int>(c.type);
  // Just the free prize of rank 1: that of rank 0 is claimed and the premiums are locked.
  EXPECT_EQ(manager->HowManyClaimablesPrizes(), 1);

  // Same points and claims, now with the pass, so what changes below comes from the premium flag.
  Apply("s1", 260, true, {{0, Prize::FREE}});
  EXPECT_EQ(manager->GetItemStatus(0, Prize::PREMIUM1), Status::CLAIMABLE);
  EXPECT_EQ(manager->GetItemStatus(2, Prize::PREMIUM1), Status::UNCLAIMABLE);
  // Free and first premium of ranks 0 and 1, less the claimed one; second premiums never count.
  EXPECT_EQ(manager->HowManyClaimablesPrizes(), 3);
  EXPECT_EQ(manager->HowManyClaimablesPrizesInSpecificRankRow(2), 0);
  // Rank 0 still counts, since its first premium waits although its free prize is taken.
  EXPECT_EQ(manager->GetFirstRankWithPrizeOrLast(), 0);
}

TEST_F(SeasonManagerTest, PointsRaiseTheRankAndRefreshTheRowsBelowIt) {
  Apply("s1", 240);
  // The check on row 1 after the rank-up proves something only if the row started out UNCLAIMABLE.
  ASSERT_EQ(manager->RowsItemDataState.at(1).freeStatus, Status::UNCLAIMABLE);
  // 240 + 25 = 265 passes the 250 total, so the rank goes from 1 to 2. SeasonPointsWon holds the
  // 25 added, not the new total.
  manager->OnSeasonPoints(25);
  EXPECT_EQ(manager->ActualProgressionData.rank, 2);
  EXPECT_EQ(manager->SeasonPointsWon, 25);
  EXPECT_TRUE(manager->RankUp);
  // The rank just completed keeps the status shown before, for the track to animate.
  EXPECT_EQ(manager->RowsItemDataState.at(1).freeStatus, Status::UNCLAIMABLE);
  // RowsItemDataState is a stored picture for the track, so it can differ from GetItemStatus,
  // which already gives CLAIMABLE for a completed, unclaimed free prize.
  EXPECT_EQ(manager->RowsItemDataState.at(0).freeStatus, Status::CLAIMABLE);
}

TEST_F(SeasonManagerTest, TheLastRankComesFromTheCurrentSeasonAlone) {
  AddSeason("long", Ranks({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  // The longer season goes first on purpose: a maximum carried over between seasons, or taken over
  // all configured ones, would still read 9 after "s1" is applied.
  Apply("long", 0);
  EXPECT_EQ(manager->MaxRank, 9);
  Apply("s1", 0);
  EXPECT_EQ(manager->MaxRank, 2);
}

TEST_F(SeasonManagerTest, AllPrizesClaimedCountsTheConfiguredPrizes) {
  // Two rows with three prizes each make six to claim. The first status claims four, which a count
  // of two prizes per row would wrongly take as complete.
  AddSeason("two", Ranks({100, 200}, true));
  const std::vector<SM::ClaimedPrize> firstPremiumsAndFrees = {
      {0, Prize::FREE}, {0, Prize::PREMIUM1}, {1, Prize::FREE}, {1, Prize::PREMIUM1}};
  Apply("two", 300, true, firstPremiumsAndFrees);
  // Twice the rows are claimed, yet the second premiums wait.
  EXPECT_FALSE(manager->AllPrizesClaimed());
  std::vector<SM::ClaimedPrize> all = firstPremiumsAndFrees;
  all.push_back({0, Prize::PREMIUM2});
  all.push_back({1, Prize::PREMIUM2});
  Apply("two", 300, true, all);
  EXPECT_TRUE(manager->AllPrizesClaimed());
}

TEST_F(SeasonManagerTest, AStatusTheConfigurationCannotUseEndsInactive) {
  AddSeason("empty", RankTable{});
  int32_t changes = 0;
  manager->OnSeasonStatusChanged.Subscribe([&] { ++changes; });
  // The two ids fail at different points: "empty" is found but has no ranks, "unknown" is not
  // found at all. Each logs its own error, and OnSeasonStatusChanged still fires for both, so
  // listeners learn that the season is off.
  Apply("empty", 100);
  EXPECT_EQ(manager->State, SM::SeasonState::INACTIVE);
  Apply("unknown", 100);
  EXPECT_EQ(manager->State, SM::SeasonState::INACTIVE);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "OnSeasonStatusReceived ACTIVE but no season rank data in config"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "OnSeasonStatusReceived ACTIVE but no season data in config"));
}

TEST_F(SeasonManagerTest, AComingSoonAnswerWaitsOneToNineSecondsMore) {
  // The extra seconds can differ from one answer to the next, so twenty answers are held against
  // the range: 100 reported gives 101 to 109.
  for (int32_t i = 0; i < 20; ++i) {
    protocol::season_pass_response answer;
    answer.set_status(protocol::season_pass_response::ComingSoon);
    answer.set_seconds_to_next(100);
    protocol::season_state* season = answer.add_seasons();
    season->set_id("s1");
    manager->ReceiveSeasonStatusRequestResponse(answer);
    ASSERT_EQ(manager->State, SM::SeasonState::COMINGSOON);
    EXPECT_GE(manager->secsToStart, 101.0f);
    EXPECT_LE(manager->secsToStart, 109.0f);
  }
  // Without a season a successful answer changes nothing.
  protocol::season_pass_response empty;
  empty.set_status(protocol::season_pass_response::Success);
  manager->ReceiveSeasonStatusRequestResponse(empty);
  EXPECT_EQ(manager->State, SM::SeasonState::COMINGSOON);
}

TEST_F(SeasonManagerTest, AClaimAnswerWithNoClaimWaitingIsIgnored) {
  Apply("s1", 260);
  protocol::season_pass_prize_response answer;
  // The answer is a success with a prize in it, so the lack of a waiting claim is what gets it
  // ignored.
  answer.set_status(protocol::season_pass_prize_response::Success);
  protocol::user_info_update* prize = answer.add_prizes();
  prize->set_type(protocol::user_info_update::Coins);
  prize->set_delta_amount(200);
  prize->set_final_amount(0);
  manager->ReceiveClaimPrizeResponse(answer);
  // Either claim response handler would set this flag, so false shows that neither ran.
  EXPECT_FALSE(manager->claimPrizeResponseArrived);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a claim answer with no claim waiting"));
}

// The claim's wait gives up after its ten seconds; the server's answer after
// that still pays, once, and a second copy of it pays nothing.
TEST_F(SeasonManagerTest, AClaimAnsweredAfterItsTimeOutStillPaysOnce) {
  PlayerData* player = CreateWith<PlayerData>("PlayerData");
  player->userData.softCurrency = 1000;
  Apply("s1", 260);
  manager->SendClaimPrizeRequest(1, SM::PrizeType::FREE);
  ASSERT_TRUE(manager->PendingClaim().has_value());
  // One second past the wait's ten.
  StepSeconds(11.0);
  EXPECT_FALSE(manager->PendingClaim().has_value()) << "the screen is freed";
  protocol::season_pass_prize_response answer;
  answer.set_status(protocol::season_pass_prize_response::Success);
  protocol::user_info_update* prize = answer.add_prizes();
  prize->set_type(protocol::user_info_update::Coins);
  prize->set_delta_amount(200);
  // The final amount is 0 while the delta is 200, so 1200 below shows that the delta is added to
  // the 1000 held, not that the balance is overwritten.
  prize->set_final_amount(0);
  manager->ReceiveClaimPrizeResponse(answer);
  EXPECT_EQ(player->userData.softCurrency, 1200u);
  // The first answer used up the timed-out claim; paying again would give 1400.
  manager->ReceiveClaimPrizeResponse(answer);
  EXPECT_EQ(player->userData.softCurrency, 1200u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a claim answer with no claim waiting"));
}

// A first-premium claim times out and so does the silent claim after it: the
// answers come in the order asked, each pays its own claim once, and the track
// holds both as claimed, whether or not the season's status came first.
TEST_F(SeasonManagerTest, TwoClaimsAnsweredAfterTheirTimeOutsPayEachTheirOwn) {
  PlayerData* player = CreateWith<PlayerData>("PlayerData");
  player->userData.softCurrency = 1000;
  player->userData.hardCurrency = 10;
  AddSeason("two", Ranks({100, 250, 400}, true));
  Apply("two", 260, true);
  // Set before the claim: it makes the second premium's claim follow the first premium's, even
  // when that one ends by timing out.
  manager->thereIsSilentPrize = true;
  manager->SendClaimPrizeRequest(1, Prize::PREMIUM1);
  StepSeconds(11.0);
  ASSERT_TRUE(manager->PendingClaim().has_value()) << "the silent claim follows";
  EXPECT_EQ(manager->PendingClaim()->prizeType, Prize::PREMIUM2);
  StepSeconds(11.0);
  EXPECT_FALSE(manager->PendingClaim().has_value());

  // These answers name neither rank nor prize type, so the order of the claims is all that ties an
  // answer to its claim. Different currencies show which one was paid.
  auto answer = [](protocol::user_info_update::type_enum type, int32_t amount) {
    protocol::season_pass_prize_response a;
    a.set_status(protocol::season_pass_prize_response::Success);
    protocol::user_info_update* prize = a.add_prizes();
    prize->set_type(type);
    prize->set_delta_amount(amount);
    prize->set_final_amount(0);
    return a;
  };
  // The first answer goes to PREMIUM1, 10 + 5 = 15 hard currency, and the second to PREMIUM2, 1000
  // + 200 = 1200 soft.
  manager->ReceiveClaimPrizeResponse(answer(protocol::user_info_update::Cash, 5));
  manager->ReceiveClaimPrizeResponse(answer(protocol::user_info_update::Coins, 200));
  EXPECT_EQ(player->userData.hardCurrency, 15u);
  EXPECT_EQ(player->userData.softCurrency, 1200u);
  EXPECT_TRUE(manager->IsPrizeAlreadyClaimed(1, Prize::PREMIUM1));
  EXPECT_TRUE(manager->IsPrizeAlreadyClaimed(1, Prize::PREMIUM2));
  EXPECT_EQ(manager->claimedPrizes.size(), 2u);
  EXPECT_EQ(manager->GetItemStatus(1, Prize::PREMIUM1), Status::CLAIMED);

  // A new session: what the old connection never answered is forgotten.
  manager->SendClaimPrizeRequest(0, Prize::FREE);
  StepSeconds(11.0);
  // The user is the same here, so it is the new session itself, not a change of user, that drops
  // the timed-out claim.
  manager->OnSessionStateReceived(false);
  manager->ReceiveClaimPrizeResponse(answer(protocol::user_info_update::Coins, 200));
  EXPECT_EQ(player->userData.softCurrency, 1200u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a claim answer with no claim waiting"));
}

TEST_F(SeasonManagerTest, AStatusLeftUnansweredIsAskedForAgain) {
  manager->OnSessionStateReceived(true);
  EXPECT_TRUE(manager->waitingForStatusUpdate);
  EXPECT_TRUE(manager->cachedUserChanged);
  // Just short of statusAnswerTimeoutSeconds, 10 by default; the next second takes the wait to
  // 10.5 and triggers one repeat.
  StepSeconds(9.5);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no season status answer: asking again"), 0u);
  StepSeconds(1.0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no season status answer: asking again"), 1u);
  // Asked again for the same user change.
  EXPECT_TRUE(manager->cachedUserChanged);
  // The answer ends the asking.
  Apply("s1", 10);
  EXPECT_FALSE(manager->waitingForStatusUpdate);
  // Longer than a full timeout, so a wait still running would have logged a second warning.
  StepSeconds(11.0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no season status answer: asking again"), 1u);
}

// ---------------------------------------------------------------- sheets

ConfigurationArchive Archive(const std::string& sheets) {
  // If the text does not give an object, the archive stays as constructed, and a slip in a test's
  // JSON then looks like a missing sheet.
  ConfigurationArchive archive;
  ConfigValue value = QRT::JSON::Json::Deserialize("{" + sheets + "}");
  if (value.IsObject()) archive.latestConfiguration = *value.AsObject();
  return archive;
}

TEST(SeasonSheets, SeasonsAreFilteredByVersionAndReadWithTheirDefaults) {
  engine::Engine engine;
  const ConfigurationArchive archive = Archive(R"("seasonsPass": [
      {"id": {"_value": "s1"}, "minClientVersion": {"_value": 5}, "incentivePassTriggers": {"_value": "3,7,12"}},
      {"id": {"_value": "s2"}, "incentivePassTriggers": {"_value": 5}, "levelLock": {"_value": 7}},
      {"id": {"_value": "s2"}, "package": {"_value": "later"}},
      {"id": {"_value": "s3"}, "maxClientVersion": {"_value": 4}, "package": {"_value": "none"}}])");
  // Both version limits are inclusive: s1 with minimum 5 is absent at 4 and present at 5, s3 with
  // maximum 4 the reverse.
  const auto v4 = CorvellSeasonConfigurationHolder::ReadSeasons(archive, 4);
  ASSERT_TRUE(v4);
  EXPECT_EQ(v4->Find("s1"), nullptr);
  ASSERT_NE(v4->Find("s3"), nullptr);
  EXPECT_EQ((*v4->Find("s3"))->Package, "");
  // The row sets no levelLock, so 3 is the default.
  EXPECT_EQ((*v4->Find("s3"))->LevelLock, 3);
  EXPECT_FALSE((*v4->Find("s3"))->IncentivePassTriggers);
  // The later row of an id replaces the earlier one.
  EXPECT_EQ((*v4->Find("s2"))->Package, "later");

  const auto v5 = CorvellSeasonConfigurationHolder::ReadSeasons(archive, 5);
  ASSERT_TRUE(v5);
  ASSERT_NE(v5->Find("s1"), nullptr);
  EXPECT_EQ((*v5->Find("s1"))->IncentivePassTriggers, (std::vector<int32_t>{3, 7, 12}));
  EXPECT_EQ(v5->Find("s3"), nullptr);
  // Needs a sheet of its own, because in the one above the later s2 row replaces the row holding
  // this value. A bare number reads as a list of one.
  const auto v5s2 = CorvellSeasonConfigurationHolder::ReadSeasons(
      Archive(R"("seasonsPass": [{"id": {"_value": "s2"}, "incentivePassTriggers": {"_value": 5}}])"), 5);
  EXPECT_EQ((*v5s2->Find("s2"))->IncentivePassTriggers, (std::vector<int32_t>{5}));

  EXPECT_FALSE(CorvellSeasonConfigurationHolder::ReadSeasons(Archive(""), 5));
}

TEST(SeasonSheets, ARankTableKeepsItsRowsInOrderWithTheirDefaults) {
  engine::Engine engine;
  const ConfigurationArchive archive = Archive(R"("seasonRanks": [
      {"seasonRankId": {"_value": "r1"}, "rank": {"_value": 0}, "points": {"_value": 100}, "skipCost": {"_value": "x"}},
      {"seasonRankId": {"_value": "r2"}, "rank": {"_value": 0}, "points": {"_value": 5}},
      "not a row",
      {"seasonRankId": {"_value": "r1"}, "rank": {"_value": 1}, "points": {"_value": 250},
       "isMaxRank": {"_value": true}, "skipCost": {"_value": 40}, "premiumPrize2IsSilent": {"_value": "true"}}])");
  // Two rows remain of four: the r2 row is left out although its rank 0 matches one of r1's, and
  // the entry that is no object is skipped without ending the read.
  const RankTable table = CorvellSeasonConfigurationHolder::ReadRankTable(archive, "r1");
  ASSERT_EQ(table.size(), 2u);
  // "x" is no number, so the skip cost falls back to 100. The text "true" further down does count
  // as a set flag.
  EXPECT_EQ(table.at(0).skipCost, 100);
  EXPECT_EQ(table.at(1).skipCost, 40);
  EXPECT_TRUE(table.at(1).isMaxRank);
  EXPECT_TRUE(table.at(1).premiumPrize2IsSilent);
  EXPECT_EQ(table.at(1).rankConfigurationId, "r1");
  EXPECT_TRUE(CorvellSeasonConfigurationHolder::ReadRankTable(Archive(""), "r1").empty());
}

}  // namespace
