/*
 * Drives ConfigurationManager through its level, league, prize and seasonal getters, using JSON
 * sheets written inside the tests. Data goes one way: Load supplies the sheets, a Parse call turns
 * one into rows, and the getters answer from what was parsed. The fixture does this for one shared
 * set of sheets before each test, so a test that loads its own text must parse again before it
 * asks. Several cases give the manager unknown ids, missing cells or duplicate rows, and they fix
 * whether the answer is a default, a warning or a ConfigurationFormatError.
 */
#include <gtest/gtest.h>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"

#include "events/WclManager.h"
#include "persistence/PlayerData.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using Rerora::Config::ConfigurationServices;

// Numbers and flags appear both bare and as text ("200", "30", "true") because the tests expect
// both forms to read the same. The gaps matter too: silver has no prize row, level 1 has no
// cashAward_new, and bronze has no third or fourth prize.
constexpr const char* kLeagues = R"({
  "xpProgressionList": [{"id": 0, "xpNeeded_new": 100, "cashAward_new": {"name": "xp", "default": 5, "b": 8}, "coinsAward": 100, "rankingID": 1},
                        {"id": 1, "xpNeeded_new": 150, "coinsAward": "200", "rankingID": 7}],
  "leaguesList": [{"id": 0, "name": "bronze", "leagueBracket": 10, "playersCount": 50},
                  {"id": 1, "name": "silver", "leagueBracket": 20, "promotionActive": "true"},
                  {"id": 2, "name": "gold", "leagueBracket": "30"}],
  "leaderboardsPrizesBonus": [
    {"name": "bronze", "first_bracket": 1, "second_bracket": 3, "third_bracket": 10, "fourth_bracket": 50,
     "first_prize_value": 50, "second_prize_value": 25, "first_prize_type": "CASH", "second_prize_type": "cash"},
    {"name": "friends", "first_prize_value": 0}],
  "weeklyPrizes": [{"name": "bronze", "first_prize_value": 70}],
  "clubLeaguesList": [{"id": 0, "name": "club_a", "clubsCount": 10, "leagueIconID": "icon_a"}],
  "clubsLeaguePrizes": [{"name": "club_a", "first_bracket": 2, "first_prize_value": 30, "first_prize_type": "cash"}],
  "generalList": [{"leaderboardWorldEnabled": "maybe"}]
})";

// Parses the shared sheets in SetUp, so each test starts from kLeagues with the default prize
// sheet active.
class LevelsTest : public config_test::HandOffSheetsFixture {
 protected:
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    // The sheets must be loaded before the Parse calls, which read from them.
    Load(kLeagues);
    manager->ParseGeneralList();
    manager->ParseProgressionList();
    manager->ParseLeagueData();
    manager->ParseClubLeagueData();
    manager->ParseLeaderboardPrizes("", true);
    manager->ParseClubLeaguePrizes("", false);
  }
};

TEST_F(LevelsTest, LeaguesOfLevelsAndTheirRanges) {
  // leagueBracket is the last level of a league, so brackets 10, 20 and 30 give the ranges 1-10,
  // 11-20 and 21-30. Level 10 still belongs to league 0 and 11 opens league 1. Level 31 lies past
  // the last bracket, and the expected answer there is 1, not the top league's 2.
  const std::pair<int32_t, int32_t> levels[] = {{1, 0}, {10, 0}, {11, 1}, {30, 2}, {31, 1}};
  for (const auto& [level, league] : levels) EXPECT_EQ(manager->GetLeagueIdFromLevel(level), league) << level;
  EXPECT_EQ(manager->GetLeagueLevelRangeMin(0), 1);
  EXPECT_EQ(manager->GetLeagueLevelRangeMax(0), 10);
  // The minimum is the bracket of the league before plus one: silver ends at 20, so gold starts at
  // 21.
  EXPECT_EQ(manager->GetLeagueLevelRangeMin(2), 21);
  EXPECT_EQ(manager->GetLeagueLevelRangeMax(2), 30);
  EXPECT_TRUE(manager->GetLeaguePromotionActive(1));
  EXPECT_EQ(manager->GetLeagueTotalPlayers(0), 50);
  EXPECT_EQ(manager->GetNumberOfClubLeagues(), 1);
  EXPECT_EQ(manager->GetClubLeagueIconID(0), "icon_a");
}

// An id that no row carries must not throw: text getters give "", numbers 0 and flags false.
TEST_F(LevelsTest, UnknownIdsFromTheServerAnswerEmptyWithAWarning) {
  EXPECT_EQ(manager->GetLeagueName(7), "");
  EXPECT_EQ(manager->GetLeagueTotalPlayers(7), 0);
  EXPECT_FALSE(manager->GetClubLeaguePromotionActive(4));
  EXPECT_EQ(manager->GetLevelUpCashPrize(99), 0);
  EXPECT_EQ(manager->GetLeaderboardPrizeAmount("platinum", "first_prize_value"), 0);
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeAmount(1, 1), 0);  // silver has no prize row
  EXPECT_EQ(manager->GetLeaguePromotionThreshold(0), 0);          // a missing number column
  // Both the name and the player count were asked for league 7, so at least two warnings must name
  // it.
  EXPECT_GE(Warnings("no league 7"), 2u);
  EXPECT_GT(Warnings("'platinum'"), 0u);
  EXPECT_EQ(manager->GetXPToNextLevel(), 100);  // no player: level 0
}

TEST_F(LevelsTest, PrizeBracketsTypesAndSteps) {
  // The currency text is matched with its letter case: "cash" on step 2 is hard currency, while
  // "CASH" falls to soft currency like an empty cell.
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeType(0, 1), CostData::CurrencyType::SoftCurrency);  // "CASH"
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeType(0, 2), CostData::CurrencyType::HardCurrency);
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeType(0, 3), CostData::CurrencyType::SoftCurrency);  // empty
  // Each step starts one place after the bracket before it. Brackets 1, 3, 10 and 50 therefore
  // give places 1-1, 2-3, 4-10 and 11-50.
  const std::pair<int32_t, int32_t> brackets[] = {{1, 1}, {2, 3}, {4, 10}, {11, 50}};
  for (int32_t step = 1; step <= 4; ++step) {
    EXPECT_EQ(manager->GetLeaderboardLeaguePrizePlacementMin(0, step), brackets[step - 1].first) << step;
    EXPECT_EQ(manager->GetLeaderboardLeaguePrizePlacementMax(0, step), brackets[step - 1].second) << step;
  }
  // Steps run from 1 to 4; 5 and 0 lie outside and both answer with the first prize, 50.
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeAmount(0, 5), 50);
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeAmount(0, 0), 50);
  EXPECT_EQ(manager->GetClubLeaguePrizeAmount(0, 1), 30);
  EXPECT_EQ(manager->GetClubLeaguePrizeType(0, 1), CostData::CurrencyType::HardCurrency);
  // The friends row has a first prize of 0, which counts as the board being switched off.
  EXPECT_FALSE(manager->IsLeaderboardFriendsEnabled());
  EXPECT_TRUE(manager->IsLeaderboardWorldEnabled());  // "maybe"
}

TEST_F(LevelsTest, TheServersPrizeSheetChoice) {
  // The result tells whether the active sheet changed. Bronze's first prize moves from 50 to 70,
  // which shows that the rows were replaced along with the sheet name.
  EXPECT_TRUE(manager->OverrideLeaderBoardPrizes("weeklyPrizes"));
  EXPECT_EQ(manager->GetLeaderboardLeaguePrizeAmount(0, 1), 70);
  EXPECT_FALSE(manager->OverrideLeaderBoardPrizes("weeklyPrizes"));  // already active
  // An unknown sheet still answers true here, because leaving weeklyPrizes for the default is
  // itself a change.
  EXPECT_TRUE(manager->OverrideLeaderBoardPrizes("noSuchSheet"));   // back to the default sheet
  EXPECT_EQ(manager->leaderBoardPrizeActiveSheet, ConfigurationManager::DEFAULT_LB_PRICE_SHEET);
  // An empty name asks for the default sheet, which is already active, so nothing changes.
  EXPECT_FALSE(manager->OverrideLeaderBoardPrizes(""));
  // Both sheets now repeat a name, which makes either one fail to parse. The override turns that
  // failure into false, while the direct ParseLeaderboardPrizes call below lets the exception out.
  Load(R"({"leaderboardsPrizesBonus": [{"name": "x"}, {"name": "x"}], "weeklyPrizes": [{"name": "a"}, {"name": "a"}]})");
  EXPECT_FALSE(manager->OverrideLeaderBoardPrizes("weeklyPrizes"));  // does not parse: the active sheet stays
  EXPECT_EQ(manager->leaderBoardPrizeActiveSheet, ConfigurationManager::DEFAULT_LB_PRICE_SHEET);
  EXPECT_THROW(manager->ParseLeaderboardPrizes("", true), ConfigurationFormatError);
}

// The session picks the prize sheet long after the parse, and the prize pages
// read its rows at each show: a downloaded cell the readers cannot take reads
// as missing there.
TEST_F(LevelsTest, ThePrizeSheetChosenByTheSessionReadsUnreadableCellsAsMissing) {
  ConfigList* rows = manager->latestConfiguration.Find("weeklyPrizes")->AsList();
  ASSERT_TRUE(rows != nullptr && !rows->empty());
  // The cell is changed in the loaded configuration itself, after SetUp has done its parsing. An
  // object stands where a number is expected.
  rows->front().AsObject()->Set("first_bracket", QRT::JSON::Json::Deserialize(R"({"value": 3})"));
  ASSERT_TRUE(manager->OverrideLeaderBoardPrizes("weeklyPrizes"));
  // Only the bad cell is lost: the prize of the same row still reads 70, while the placement that
  // needs first_bracket falls to 0 instead of 1.
  ASSERT_NO_THROW({
    EXPECT_EQ(manager->GetLeaderboardLeaguePrizeAmount(0, 1), 70);
    EXPECT_EQ(manager->GetLeaderboardLeaguePrizePlacementMin(0, 1), 0);
  });
  EXPECT_EQ(Warnings("'first_bracket' cannot be read"), 1u);
}

TEST_F(LevelsTest, WorldSwitchTexts) {
  // Among these values only the word false turns the board off, with spaces and letter case
  // ignored. Even the number 0 leaves it on.
  const std::pair<const char*, bool> cases[] = {{R"("none")", true}, {R"(" FALSE ")", false}, {R"("true")", true}, {"0", true}};
  for (const auto& [value, enabled] : cases) {
    // The value is pasted in as raw JSON, so the table entries carry their own quotes and 0
    // arrives as a number, not as text.
    Load(std::string(R"({"generalList": [{"leaderboardWorldEnabled": )") + value + "}]}");
    manager->ParseGeneralList();
    EXPECT_EQ(manager->IsLeaderboardWorldEnabled(), enabled) << value;
  }
}

TEST_F(LevelsTest, RankTitlesAndLevelPrizes) {
  ConfigurationServices::localize = [](const std::string& key) { return std::optional<std::string>("[" + key + "]"); };
  // Levels outside the list are held to its ends: 60 uses the last row with rankingID 7, and -4
  // uses the first with rankingID 1. The ranking is padded to two digits in the key.
  EXPECT_EQ(manager->GetUserRank(60), "[rank_07_tag]");
  EXPECT_EQ(manager->GetUserRank(-4), "[rank_01_tag]");
  EXPECT_EQ(manager->GetLevelUpCashPrize(1), 200);
  EXPECT_EQ(manager->GetLevelUpGoldPrize(0), 5);
  // Putting the player in group b of the "xp" test switches the level 0 award from its default 5
  // to 8. Level 1 has no such cell and gives 20.
  Groups({{"xp", "b"}});
  EXPECT_EQ(manager->GetLevelUpGoldPrize(0), 8);
  EXPECT_EQ(manager->GetLevelUpGoldPrize(1), 20);
  // With no progression rows left, the rank falls back to 0 for any level asked here.
  Load(R"({"xpProgressionList": []})");
  manager->ParseProgressionList();
  EXPECT_EQ(manager->GetUserRank(60), "[rank_00_tag]");
  Load(R"({"xpProgressionList": [{"id": 1}, {"id": 1}]})");
  EXPECT_THROW(manager->ParseProgressionList(), ConfigurationFormatError);
  // A title the player's language lacks is no text, not its key.
  ConfigurationServices::localize = [](const std::string& key) {
    return key == "rank_00_tag" ? std::optional<std::string>("Rookie") : std::nullopt;
  };
  // rankingID 3 asks for rank_03_tag, which the translator above does not know, so level 1 gets an
  // empty title.
  Load(R"({"xpProgressionList": [{"id": 0, "rankingID": 0}, {"id": 1, "rankingID": 3}]})");
  manager->ParseProgressionList();
  EXPECT_EQ(manager->GetUserRank(0), "Rookie");
  EXPECT_EQ(manager->GetUserRank(1), "");
}

TEST_F(LevelsTest, SeasonalCountriesPaddedAfterTheRanking) {
  auto* player = CreateObject("player")->AddComponent<PlayerData>();
  player->userData.country_code = "B";
  CreateObject("wcl")->AddComponent<WclManager>()->serverScoreboard = "cup";
  // Only countries listed for "all" or for the active scoreboard "cup" can be padded in. Z belongs
  // to another board and must stay out, and A is already in the server's ranking.
  Load(R"({"seasonalLeaderboardsCountries": [{"leaderboardID": "all", "countryCode": "A"}, {"leaderboardID": "other", "countryCode": "Z"},
                                            {"leaderboardID": "cup", "countryCode": "B"}],
           "seasonalLeaderboardsPrizes": [
             {"specialEventId": 5, "countryRank": 1, "playerRank": 100, "productId": "cash", "productAmount": 50},
             {"specialEventId": 6, "countryRank": 1, "playerRank": 100, "productId": "cash", "productAmount": 99},
             {"specialEventId": 5, "countryRank": 1, "playerRank": 101, "productId": "coins", "productAmount": 500},
             {"specialEventId": 5, "countryRank": 2, "playerRank": 101, "productAmount": 200}]})");
  ConfigurationManager::SeasonalLeaderboard response;
  response.country_leaderboard = {{1, "C", 900}, {2, "A", 500}, {3, "D", 100}};
  response.userCountryCode = "A";
  std::optional<ConfigurationManager::CountryEntry> userCountry;
  // Starts at a value no result here can have, so a call that leaves it unset is noticed.
  uint32_t realRank = 99;
  const auto& ranking = manager->GetSeasonalCountryLeaderboard(response, userCountry, realRank);
  ASSERT_EQ(ranking.size(), 4u);
  // B is added after the three ranked countries, with the next rank and no winnings.
  EXPECT_EQ(ranking[3].country_code, "B");
  EXPECT_EQ(ranking[3].rank, 4u);
  EXPECT_EQ(ranking[3].winnings, 0u);
  EXPECT_EQ(realRank, 4u);
  ASSERT_TRUE(userCountry.has_value());
  // userCountry follows the code named in the response, A at rank 2, while realRank is 4, the
  // place of B, the player's own country.
  EXPECT_EQ(userCountry->rank, 2u);

  const auto prizes = manager->GetSeasonalLeadeboardPrize(5);
  ASSERT_TRUE(prizes.has_value());
  // The three rows of event 5 fold into one entry per country rank. playerRank 100 fills top100
  // and 101 fills others, and the row of event 6 is left out.
  ASSERT_EQ(prizes->size(), 2u);
  EXPECT_EQ((*prizes)[0].rank, "1");
  EXPECT_EQ((*prizes)[0].top100, "50");
  EXPECT_TRUE((*prizes)[0].isTop100Cash);
  EXPECT_EQ((*prizes)[0].others, "500");
  EXPECT_FALSE((*prizes)[0].isOthersCash);
  // Country rank 2 has no row for playerRank 100, so its amount stays empty and its cash flag
  // keeps the default, true.
  EXPECT_EQ((*prizes)[1].top100, "");
  EXPECT_TRUE((*prizes)[1].isTop100Cash);
  Load(R"({})");
  EXPECT_FALSE(manager->GetSeasonalLeadeboardPrize(5).has_value());
}

}  // namespace
