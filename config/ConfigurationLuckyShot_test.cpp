/*
 * Tests the lucky-shot prize sets, the shot set-ups and the welcome bonuses, first as sheets read
 * by the manager and then as plain records. The sheet tests load JSON, parse it and look rows up
 * by id; the welcome bonuses need no parse call because their getter reads the sheet on first use.
 * The three sheets treat bad rows differently: a prize set or bonus that breaks the rules fails
 * the whole parse, while a faulty shot set-up is dropped alone. The record tests at the end need
 * no manager or fixture.
 */
#include <gtest/gtest.h>

#include "config/records/LuckyShotDataText.h"
#include "config/records/LuckyShotPrize.h"
#include "match/striker/PlayerShots.h"
#include "match/wall/Wall.h"
#include "protocol/player.pb.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using protocol::user_info_update;
using Distance = Rerora::Player::PlayerShots::Distance;
using Position = Rerora::Player::PlayerShots::PositioningType;

class LuckyShotSheetsTest : public config_test::HandOffSheetsFixture {};

TEST_F(LuckyShotSheetsTest, PrizeSetsPairAmountsTypesAndIcons) {
  // Set 1 is well formed, set 2 has one icon for two prizes, and set 3 has neither a tag nor a
  // numeric bag id.
  Load(R"({"luckyShotPrizes": [
    {"PrizeSetID": 1, "PrizeTag": "daily_free", "PrizesAmount": "100,5", "PrizesType": "coins,7", "PrizesIconID": "1,2"},
    {"PrizeSetID": 2, "PrizeTag": "gold", "PrizesAmount": "100,5", "PrizesType": "coins,7", "PrizesIconID": "1"},
    {"PrizeSetID": 3, "PrizesAmount": "9,4", "PrizesType": "cash,bag", "PrizesIconID": "3,4"}]})");
  manager->ParseLuckyShotPrize();
  const auto daily = manager->GetLuckyShotPrizeById(1);
  // Stops the test here if the set is missing, since the lines below go through the pointer.
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->prizeTag, LuckyShotPrize::PrizeTagType::DailyFree);
  ASSERT_EQ(daily->prizes.size(), 2u);
  EXPECT_EQ(daily->prizes[0].prizeType, user_info_update::Coins);
  EXPECT_EQ(daily->prizes[0].prizeAmount, 100);
  EXPECT_EQ(daily->prizes[0].iconId, 1);
  EXPECT_EQ(daily->prizes[1].prizeType, user_info_update::TimedBag);
  // "7" is neither coins nor cash, so it is read as the id of a timed bag, and the amount 5 counts
  // that bag.
  EXPECT_EQ(daily->prizes[1].bagId, 7);
  EXPECT_EQ(daily->prizes[1].prizeAmount, 5);
  EXPECT_FALSE(daily->prizes[1].collected);
  // Arrays of different lengths give no prizes; any other tag is premium.
  EXPECT_EQ(manager->GetLuckyShotPrizeById(2)->prizeTag, LuckyShotPrize::PrizeTagType::Premium);
  EXPECT_TRUE(manager->GetLuckyShotPrizeById(2)->prizes.empty());
  // A bag id that does not read is 0.
  EXPECT_EQ(manager->GetLuckyShotPrizeById(3)->prizes[0].prizeType, user_info_update::Cash);
  EXPECT_EQ(manager->GetLuckyShotPrizeById(3)->prizes[1].bagId, 0);
  EXPECT_EQ(manager->GetLuckyShotPrizeById(9), nullptr);

  // Without the sheet the sets are kept; a row missing an array fails the parse.
  Load(R"({})");
  // Parsing again matters: it shows that the parse itself leaves the old sets alone when the sheet
  // is gone.
  manager->ParseLuckyShotPrize();
  EXPECT_NE(manager->GetLuckyShotPrizeById(1), nullptr);
  Load(R"({"luckyShotPrizes": [{"PrizeSetID": 1, "PrizesAmount": "1", "PrizesType": "coins"}]})");
  // The row lacks PrizesIconID. That throws, where the short icon list of set 2 only gave an empty
  // set.
  EXPECT_THROW(manager->ParseLuckyShotPrize(), ConfigurationFormatError);
}

TEST_F(LuckyShotSheetsTest, ShotSetUpsSkipRowsThatDoNotReadOrDoNotApply) {
  // Fixes the client version that the limits of rows 3 and 4 are compared with.
  ClientVersionId(5);
  EXPECT_EQ(manager->GetLuckyShotDataById(1), std::nullopt);  // never parsed
  // Rows 2 to 5 each have one reason to be dropped: no distance, a maximum version of 4, a minimum
  // version of 6, and a position that names no member. Rows 1 and 6 must survive beside them.
  Load(R"({"luckyShotData": [
    {"id": 1, "distance": "FAR", "position": "MiddleLeft", "wallPosition": "CENTER", "wallConfiguration": "1-0-1",
     "targetRadiuses": "0.5-1.5", "windDirection": "right", "windPower": 2.5},
    {"id": 2, "position": "left", "wallPosition": "left"},
    {"id": 3, "distance": "near", "position": "left", "wallPosition": "left", "clientMaxVersion": 4},
    {"id": 4, "distance": "near", "position": "left", "wallPosition": "left", "clientMinVersion": 6},
    {"id": 5, "distance": "near", "position": "sideways", "wallPosition": "left"},
    {"id": 6, "distance": "mid", "position": "right", "wallPosition": "right", "wallConfiguration": "1,0,1"}]})");
  manager->ParseLuckyShotData();
  const auto far = manager->GetLuckyShotDataById(1);
  ASSERT_TRUE(far);
  // The sheet says "FAR" and "CENTER", so this also checks that enum names match whatever their
  // letter case.
  EXPECT_EQ(far->distance, Distance::Far);
  EXPECT_EQ(far->position, Position::MiddleLeft);
  EXPECT_EQ(far->wallPosition, Rerora::Wall::WallPosition::Center);
  EXPECT_EQ(far->wallConfiguration, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(far->radiuses, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(far->windDirection, LuckyShotData::WindDirection::Right);
  EXPECT_FLOAT_EQ(far->windPower, 2.5f);
  // The row has no stadiumId, so this is the default.
  EXPECT_EQ(far->stadiumId, 1);
  for (int32_t skipped : {2, 3, 4, 5}) EXPECT_EQ(manager->GetLuckyShotDataById(skipped), std::nullopt) << skipped;
  ASSERT_TRUE(manager->GetLuckyShotDataById(6));
  // Row 6 separates its wall with commas where row 1 uses dashes, and both must give the same
  // list.
  EXPECT_EQ(manager->GetLuckyShotDataById(6)->wallConfiguration, (std::vector<int32_t>{1, 0, 1}));
  // Dropped rows are not reported as errors, so four skipped set-ups leave the error count at 0.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Only a missing wind takes the default; a name outside the shot's choices
// leaves the set-up out rather than playing another one.
TEST_F(LuckyShotSheetsTest, ShotSetUpsWithNamesOutsideTheChoicesAreLeftOut) {
  ClientVersionId(5);
  // Row 3 names "count", which is a real member of the distance enum but stands for the number of
  // members, so it has to be refused separately.
  Load(R"({"luckyShotData": [
    {"id": 1, "distance": "near", "position": "left", "wallPosition": "left"},
    {"id": 2, "distance": "near", "position": "left", "wallPosition": "left", "windDirection": "up"},
    {"id": 3, "distance": "count", "position": "left", "wallPosition": "left"},
    {"id": 4, "distance": "near", "position": "left", "wallPosition": "left", "windDirection": "RIGHT"}]})");
  manager->ParseLuckyShotData();
  // An empty wind means that the set-up is expected to be left out; otherwise it is the direction
  // the stored set-up must have.
  const struct {
    int32_t id;
    std::optional<LuckyShotData::WindDirection> wind;
  } cases[] = {{1, LuckyShotData::WindDirection::Left},
               {2, std::nullopt},
               {3, std::nullopt},
               {4, LuckyShotData::WindDirection::Right}};
  for (const auto& c : cases) {
    const auto shot = manager->GetLuckyShotDataById(c.id);
    EXPECT_EQ(shot.has_value(), c.wind.has_value()) << c.id;
    // The wind is compared only when both sides have one; a mismatch in presence was already
    // reported by the check above.
    if (shot && c.wind) {
      EXPECT_EQ(shot->windDirection, *c.wind) << c.id;
    }
  }
}

TEST_F(LuckyShotSheetsTest, WelcomeBonusesAreReadOnFirstUseAndRetriedWhileTheSheetIsMissing) {
  Load(R"({})");
  EXPECT_EQ(manager->GetWelcomeBonusDataById(1), std::nullopt);
  // A missing sheet must leave the map unset, not empty. An empty map would count as read and the
  // bonuses loaded next would never be found.
  EXPECT_FALSE(manager->welcomeBonusData);
  // Bonus 2 carries only its id and so shows the defaults, such as the single space for the prize
  // type.
  Load(R"({"bonuses": [{"id": 1, "prizeAmount": 500, "prizeType": "coins", "cooldown": 60, "minLvl": 2}, {"id": 2}]})");
  const auto first = manager->GetWelcomeBonusDataById(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->prizeAmount, 500);
  EXPECT_FLOAT_EQ(first->cooldown, 60.0f);
  EXPECT_EQ(first->minLevel, 2);
  // The row sets no maxLevel, so the default 1 stands even though the minimum is 2.
  EXPECT_EQ(first->maxLevel, 1);
  EXPECT_EQ(manager->GetWelcomeBonusDataById(2)->prizeType, " ");
  EXPECT_EQ(manager->GetWelcomeBonusDataById(3), std::nullopt);
  // Once read, they are kept.
  Load(R"({"bonuses": []})");
  EXPECT_TRUE(manager->GetWelcomeBonusDataById(1));
}

// The repeated id makes the parse throw inside the getter, which logs it, answers empty and resets
// the map. Because of that reset the corrected sheet is read by the next call.
TEST_F(LuckyShotSheetsTest, ARepeatedWelcomeBonusIsLoggedAndTriedAgain) {
  Load(R"({"bonuses": [{"id": 1}, {"id": 1}]})");
  EXPECT_EQ(manager->GetWelcomeBonusDataById(1), std::nullopt);
  // One lookup gives one log entry.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "welcome bonuses do not read"), 1u);
  Load(R"({"bonuses": [{"id": 1, "prizeAmount": 3}]})");
  EXPECT_EQ(manager->GetWelcomeBonusDataById(1)->prizeAmount, 3);
}

}  // namespace

namespace {

using protocol::user_info_update;

// The set has two prizes, so the valid indexes are 0 and 1. The values tried outside are one
// below, the first past the end and one far beyond; marking them must do nothing and reading them
// must give no value.
TEST(LuckyShotRecordsTest, PrizeMarksAndLookupsStayInsideTheSet) {
  LuckyShotPrize set(4, LuckyShotPrize::PrizeTagType::Premium,
                     {PrizeData(100, user_info_update::Coins, 0, 1), PrizeData(5, user_info_update::Cash, 0, 2)});
  set.SetPrizeCollected(1, true);
  for (int32_t outside : {-1, 2, 9}) {
    set.SetPrizeCollected(outside, true);
    EXPECT_FALSE(set.GetPrizeData(outside).has_value()) << outside;
  }
  ASSERT_TRUE(set.GetPrizeData(0).has_value());
  // Prize 0 is still unmarked, so the mark went to index 1 alone and the outside indexes did not
  // spill onto it.
  EXPECT_FALSE(set.GetPrizeData(0)->collected);
  EXPECT_TRUE(set.GetPrizeData(1)->collected);
  EXPECT_EQ(set.GetPrizeData(1)->prizeAmount, 5);
  // A set whose lists did not pair answers nothing and takes no marks.
  LuckyShotPrize empty(5, LuckyShotPrize::PrizeTagType::DailyFree, {});
  empty.SetPrizeCollected(0, true);
  EXPECT_FALSE(empty.GetPrizeData(0).has_value());
}

// The line is compared character by character, including the places where two parts run together
// without a space, so any change to the wording or spacing of ToString shows up here.
TEST(LuckyShotRecordsTest, SetUpReadsAsOneLogLine) {
  LuckyShotData data;
  data.id = 7;
  data.windDirection = LuckyShotData::WindDirection::Right;
  data.windPower = 1.5f;
  data.targetPosX = 0.5f;
  // A whole number on purpose: it must print as 2 with no decimals, next to 0.5.
  data.targetPosY = 2;
  data.distance = Rerora::Player::Shots::Distance::Far;
  data.position = Rerora::Player::Shots::PositioningType::Left;
  data.wallConfiguration = {1, 0, 1};
  data.wallSpeed = 0.25f;
  data.clientMinVersion = 3;
  // The log line gives only how many radiuses there are, 3, while the wall is written out in full
  // as 1,0,1.
  data.radiuses = {0.4f, 0.8f, 1.2f};
  EXPECT_EQ(ToString(data),
            "7=> Right:1.5 At position (0.5,2), Displacemente Far LeftWall configuration: 1,0,1, speed: 0.25Min Client "
            "version: 3 N radiuses: 3");
}

}  // namespace
