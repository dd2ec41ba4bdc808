/*
 * Checks how rows of the achievements sheet become Achievement objects and when the list reaches
 * AchievementsManager. The fixture loads one shared sheet before each test; a test may then load
 * another sheet or choose groups, and parses explicitly. No user is loaded until LoadUser runs,
 * which lets the hand-over test look at both sides of that moment.
 */
#include <gtest/gtest.h>

#include "testing/config/ConfigHandOffsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "missions/AchievementsManager.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The second row gathers the awkward cases: a fractional id, an unknown action, and Android ids
// with a repeated level, a level past the end, a level that is no number and an extra colon. The
// third row is disabled and must not appear.
constexpr const char* kAchievements = R"({
  "achievementsList": [
    {"enabled": true, "id": "12", "idAndroid": "A, 1:B, 2:C", "actionType": "shot", "levelIds": "1,2,3",
     "levelObjectives": "5,10,20", "prizes": "10,20,30", "prizeTypes": "coins, CASH ", "titleTag": "ach_title",
     "descriptionTag": "ach_desc", "abTestDescriptionTag": {"name": "ach_text", "default": "", "b": "ach_desc_b"}},
    {"enabled": {"name": "ach_on", "default": "true", "b": "false"}, "id": 13.6, "idAndroid": "0:A,0:B,5:X,x:Y,1:2:3",
     "actionType": "no_such_function", "levelIds": "1,2,3", "levelObjectives": "1,2,3", "prizes": "5",
     "sortingOrderUI": "4", "minVersion": 2, "maxVersion": 9},
    {"enabled": false, "id": 14}]
})";

class AchievementsSheetTest : public config_test::HandOffSheetsFixture {
 protected:
  // The base set-up has to come first, since Load works on the manager it prepares.
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    Load(kAchievements);
  }
  // The preferences are loaded before the user is initialized, and frames are then stepped until
  // the user's data are ready. The ASSERT macros return only from this helper, not from the
  // calling test.
  void LoadUser() {
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    Prefs::InitializeUser("u1");
    ASSERT_TRUE(config_test::StepUntil(harness(), [] { return Prefs::AreCurrentUserDataReady(); }));
  }
};

TEST_F(AchievementsSheetTest, RowsBecomeAchievementsWithRewardsPlatformIdsAndTexts) {
  manager->ParseAchievementsList();
  const auto& list = *manager->parsedAchiList;
  ASSERT_EQ(list.size(), 2u);
  const Achievement& first = list[0];
  EXPECT_EQ(first.ID, 12);
  EXPECT_EQ(first.AndroidID, (std::vector<std::optional<std::string>>{"A", "B", "C"}));
  EXPECT_EQ(first.ActionType, "shot");
  ASSERT_EQ(first.AchiRewards.size(), 3u);
  EXPECT_FALSE(first.AchiRewards[0].isHardCurrency);
  EXPECT_TRUE(first.AchiRewards[1].isHardCurrency);  // " CASH " counts
  EXPECT_TRUE(first.AchiRewards[2].isHardCurrency);  // the last type goes on
  EXPECT_EQ(first.AchiRewards[2].amount, 30);
  EXPECT_EQ(first.TagDesc, "ach_desc");  // the default group's empty text falls back
  EXPECT_EQ(first.UISortingOrder, 0);

  const Achievement& second = list[1];
  EXPECT_EQ(second.ID, 14);  // 13.6 rounds
  // "0:B" replaced "0:A", and the other three entries were dropped, so levels 1 and 2 stay empty.
  EXPECT_EQ(second.AndroidID, (std::vector<std::optional<std::string>>{"B", std::nullopt, std::nullopt}));
  EXPECT_FALSE(second.ActionType);
  EXPECT_EQ(second.UISortingOrder, 4);
  EXPECT_EQ(second.minClientVersion, 2);
  EXPECT_EQ(second.maxClientVersion, 9);
  ASSERT_EQ(second.AchiRewards.size(), 1u);
  // The row has a prize but no prizeTypes, so it pays coins.
  EXPECT_FALSE(second.AchiRewards[0].isHardCurrency);
}

TEST_F(AchievementsSheetTest, TheGroupDecidesWhichAchievementsAndTextsAPlayerGets) {
  // Group b of ach_on holds "false", which removes the second row, and group b of ach_text
  // supplies the first row's description.
  Groups({{"ach_on", "b"}, {"ach_text", "b"}});
  manager->ParseAchievementsList();
  ASSERT_EQ(manager->parsedAchiList->size(), 1u);
  EXPECT_EQ((*manager->parsedAchiList)[0].TagDesc, "ach_desc_b");
}

// Two parses before the user loads share one subscription, so the manager is initialized once,
// with the list holding id 7 and not the first sheet's two rows.
TEST_F(AchievementsSheetTest, ParsesBeforeTheUserLoadsHandOverTheLatestListOnce) {
  manager->ParseAchievementsList();
  Load(R"({"achievementsList": [{"enabled": true, "id": 7, "levelIds": "1"}]})");
  manager->ParseAchievementsList();
  EXPECT_EQ(AchievementsManager::Instance().initializeCount(), 0);
  LoadUser();
  EXPECT_EQ(AchievementsManager::Instance().initializeCount(), 1);
  ASSERT_EQ(AchievementsManager::Instance().achievements().size(), 1u);
  EXPECT_EQ(AchievementsManager::Instance().achievements()[0].ID, 7);
  // Once loaded, each parse hands the list over at once.
  manager->ParseAchievementsList();
  EXPECT_EQ(AchievementsManager::Instance().initializeCount(), 2);
}

TEST_F(AchievementsSheetTest, NumbersThatDoNotReadAreAnError) {
  // Each row reaches a different check: the id, a part of the levelIds list, and the sorting
  // order.
  for (const char* row : {R"({"enabled": true, "id": "x"})", R"({"enabled": true, "id": 1, "levelIds": "1,a"})",
                          R"({"enabled": true, "id": 1, "sortingOrderUI": "first"})"}) {
    Load(std::string(R"({"achievementsList": [)") + row + "]}");
    EXPECT_THROW(manager->ParseAchievementsList(), ConfigurationFormatError) << row;
  }
}

}  // namespace
