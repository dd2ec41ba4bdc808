/*
 * Checks the tier table, the career tables and the snapshot packages by loading small JSON sheets
 * and running the real parsers on them. Tier rows are put together by a helper, while the career
 * tests share one text. Career and download results are read from components that the test creates
 * before parsing, because the parsed data is handed to them during the parse. Rejected rows are
 * checked by counting logged warnings that name the sheet, row and column.
 */
#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "config/KVMapHolderManager.h"
#include "controller/GameManager.h"
#include "match/control/Rerora.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

// A tier row with every required column; `extra` adds the rest (id, name, ...)
// and overrides what it names again.
std::string Tier(const std::string& extra) {
  // The extra text goes last so that a key it repeats comes after the default one. It must not be
  // empty, because the fixed part ends in a comma.
  return R"({"level": "tier_name", "price": 100, "prize": 180, "taxes": 10, "goalsNeeded": 3,
              "tierGameplay": "Penaltykick", "tierRule": "Turn", "backgroundColor": "30,90,160,255", "turnTimeout": 10,
              "xpRewardWin": 20, "xpRewardLose": 5, "matchDuration": 0, "movingTargets": "None", "walls": "LowRate",
              "luckyBall": "None", "tricks": 0, )" + extra + "}";
}

// Returns the ids in the table's own order, so comparing them also checks that coming-soon tiers
// come last.
std::vector<int32_t> TierIds(const ConfigurationManager& m) {
  std::vector<int32_t> ids;
  for (const auto& [id, tier] : m.tiersData) ids.push_back(id);
  return ids;
}

using TiersTest = config_test::HandOffSheetsFixture;

TEST_F(TiersTest, TakenTiersWithComingSoonOnesLast) {
  ClientVersionId(2);
  Load(R"({"playerMatchesList": [)" + Tier(R"("id": 5, "name": "Soon 5", "comingSoonFlag": "true")") + "," +
       Tier(R"("id": 1, "name": "Arena 1", "wallPattern": "2,1")") + "," +
       Tier(R"("id": 2, "name": "Arena 2", "hidden": "true")") + "," +
       Tier(R"("id": 3, "name": "Arena 3", "minClientVersion": 3)") + "," +
       Tier(R"("id": 4, "name": "Arena 4", "minClientVersion": 2, "wallPattern": "2,0", "tierId": 7)") + "," +
       Tier(R"("id": 6, "name": "Arena 6", "wallPattern": "3")") + "]}");
  manager->ParseCostAndWinningsList();
  // Tier 2 is hidden and tier 3 needs client version 3, so both are missing. Tier 5 stands first
  // in the sheet but is coming soon and moves to the end.
  EXPECT_EQ(TierIds(*manager), (std::vector<int32_t>{1, 4, 6, 5}));
  const Rerora::TierData& one = *manager->GetTierData(1);
  EXPECT_EQ(one.TierId, 1);  // from the last character of the name
  EXPECT_TRUE(one.wallPattern.active);
  EXPECT_EQ(one.wallPattern.on, 2);
  EXPECT_EQ(one.wallPattern.off, 1);
  // "2,0" is read as a valid pair, but an off count of 0 leaves the pattern inactive.
  EXPECT_FALSE(manager->GetTierData(4)->wallPattern.active);
  EXPECT_EQ(manager->GetTierData(4)->TierId, 7);
  EXPECT_EQ(manager->GetTierData(6)->wallPattern.on, 0);  // one number leaves it as it was
  // The row has no logoRect, so this is the rectangle that an absent column yields.
  EXPECT_EQ(one.logoRect.y, 270.0f);
  EXPECT_EQ(one.logoRect.height, 150.0f);
  EXPECT_FLOAT_EQ(one.titleBackgroundColor.b, 160.0f / 255.0f);
  EXPECT_EQ(one.gameplayType, GameManager::GameplayTypes::Penaltykick);
  EXPECT_EQ(manager->GetTierName(1), "tier_name");
  EXPECT_EQ(manager->GetTierName(2), "");
  EXPECT_GT(Warnings("no tier 2"), 0u);
}

TEST_F(TiersTest, MalformedTierRowsAreSkippedAndSaidWhere) {
  // No tier digit, an unknown gameplay name, a repeated id.
  Load(R"({"playerMatchesList": [)" + Tier(R"("id": 1, "name": "Arena")") + "," +
       Tier(R"("id": 2, "name": "Arena 2", "tierGameplay": "Volleyball")") + "," +
       Tier(R"("id": 3, "name": "Arena 3")") + "," + Tier(R"("id": 3, "name": "Again 3")") + "]}");
  manager->ParseCostAndWinningsList();
  // Only the first row with id 3 is left: row 0 has no digit to take a tier number from, row 1 has
  // an unknown gameplay, and row 3 repeats the id.
  EXPECT_EQ(TierIds(*manager), (std::vector<int32_t>{3}));
  EXPECT_EQ(manager->GetTierData(3)->displayName, "Arena 3");
  // Row numbers in warnings count from zero. An exact count of 1 also shows that the second pass
  // over the sheet does not report the row again.
  EXPECT_EQ(Warnings("sheet 'playerMatchesList' row 0 column 'tierId'"), 1u);
  EXPECT_EQ(Warnings("sheet 'playerMatchesList' row 3 column 'id'"), 1u);
}

TEST_F(TiersTest, PackagesAreDeclaredOnce) {
  auto* downloads = CreateObject("tiers")->AddComponent<TiersAndStadiumsDownloadsManager>();
  downloads->Setup("http://127.0.0.1:9/Stadiums");  // never reached: no frame runs
  Load(R"({"playerMatchesList": [)" + Tier(R"("id": 1, "name": "A 1", "packageName": "stadium_a")") + "," +
       Tier(R"("id": 2, "name": "A 2", "packageName": "stadium_a", "package": "EXTERNAL")") + "," +
       Tier(R"("id": 3, "name": "A 3", "packageName": "stadium_b")") + "]}");
  manager->ParseCostAndWinningsList();
  std::vector<std::string> declared = downloads->GetDeclaredBundles();
  // Sorted so that the comparison does not depend on the order in which the packages were
  // declared.
  std::sort(declared.begin(), declared.end());
  EXPECT_EQ(declared, (std::vector<std::string>{"stadium_a", "stadium_b"}));
  EXPECT_EQ(manager->GetTierData(2)->package, Rerora::StagePackage::External);
  EXPECT_EQ(manager->GetTierData(1)->package, Rerora::StagePackage::Local);
}

TEST_F(TiersTest, TheABPassReReadsTakenTiersInPlace) {
  Load(R"({"purchasesList": [], "playerMatchesList": [)" +
       Tier(R"("id": 1, "name": "A 1", "feeAlternatives": {"name": "tier_fees", "default": 100, "high": 300})") + "," +
       Tier(R"("id": 2, "name": "A 2", "comingSoonFlag": "true", "feeAlternatives": {"name": "tier_fees", "high": 900})") +
       "]}");
  manager->ParseCostAndWinningsList();
  // The pointer is taken before the update, so the later check proves that the same record was
  // changed and not replaced.
  std::shared_ptr<Rerora::TierData> kept = manager->GetTierData(1);
  EXPECT_EQ(kept->entryFee, 100);
  // Selects the "high" entry of the fee map. Before this call tier 1 uses its default of 100, and
  // tier 2, whose map has no default, uses its price of 100.
  KVMapHolderManager::Get()->RegisterKeyValues({{"tier_fees", "high"}});
  manager->ParseABTestedTabs();
  EXPECT_EQ(kept->entryFee, 300);                     // the record readers hold
  // If this tier were read again its fee would be 900.
  EXPECT_EQ(manager->GetTierData(2)->entryFee, 100);  // coming-soon tiers are not re-read
}

// Two chapters, the second too new for the client; stages over a numbered sheet.
constexpr const char* kCareer = R"({
  "careerChaptersList": [{"id": 1}, {"id": 2, "clientMinVersion": 9}],
  "careerChapterUI": [{"id": 1, "StadiumOrientation": "Right", "CareerBundleName": "career_a"},
                      {"id": 2, "StadiumOrientation": "Left", "CareerBundleName": "career_b"}],
  "careerStagesListAlternatives": [
    {"id": 12, "stageName": "early", "stageType": "single", "prizeType": "none", "enabled": "true", "toClientVersion": 5},
    {"id": 12, "stageName": "late", "stageType": "multi", "prizeType": "none", "enabled": "true", "fromClientVersion": 6},
    {"id": 13, "stageName": "off", "stageType": "single", "prizeType": "none", "enabled": "false"}],
  "careerStagesList": [
    {"id": 11, "chapterId": 1, "stageName": "first", "stageType": "single", "prizeType": "none", "scoreSilver": 4},
    {"id": 21, "chapterId": 2, "stageName": "filtered", "stageType": "single", "prizeType": "none"},
    {"id": 12, "chapterId": 1, "stageName": "own", "stageType": "single", "prizeType": "none"}],
  "careerStagesListOthers1": [
    {"id": 13, "chapterId": 1, "stageName": "kept", "stageType": "single", "prizeType": "link", "botDiff": "hard"},
    {"id": 14, "chapterId": 1, "stageName": "bad", "stageType": "double", "prizeType": "none"}],
  "careerStagesListOthers3": [{"id": 15, "chapterId": 1, "stageName": "after a gap", "stageType": "single", "prizeType": "none"}],
  "careerRewardsList": [{"id": "p1", "type": "coins", "objectId": 0}]
})";

TEST_F(TiersTest, CareerChaptersStagesAndAlternatives) {
  // Version 7 lies past the end of the "early" alternative, which stops at 5, and inside "late",
  // which starts at 6. It is also below the 9 that chapter 2 asks for.
  ClientVersionId(7);
  auto* career = CreateObject("career")->AddComponent<CareerManager>();
  Load(kCareer);
  manager->ParseCareer();
  ASSERT_EQ(career->chapters().size(), 1u);
  const auto& stages = career->chapters().at(1)->stages;
  // Stages 11, 12 and 13 remain. Stage 21 belongs to the dropped chapter, 14 has an unknown type
  // and 15 lies behind the gap.
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(stages[0]->ID, 11);
  EXPECT_EQ(stages[0]->StarsDataList, (std::vector<int32_t>{4}));
  EXPECT_EQ(stages[1]->stageName, "late");  // the alternative valid at version 7
  EXPECT_EQ(stages[1]->stageType, Rerora::CareerStageTypes::multi);
  EXPECT_EQ(stages[1]->numIdx, 2);           // the filtered chapter's stage did not count
  EXPECT_EQ(stages[1]->stageIndexOfChapter, 1);
  EXPECT_EQ(stages[2]->stageName, "kept");    // a disabled alternative leaves the row's own columns
  EXPECT_EQ(stages[2]->AiSkillLevel, Rerora::Rerora::AISkillLevel::hard);
  EXPECT_FALSE(career->HasStageData(15));    // never read past a gap in the numbering
  EXPECT_EQ(Warnings("sheet 'careerStagesListOthers1' row 1 column 'stageType'"), 1u);
  EXPECT_EQ(career->chapterLooks().size(), 1u);
  // "career_b" belongs to the filtered chapter and must not be listed.
  EXPECT_EQ(manager->careerCustomStadiumBundlePackageNames, (std::vector<std::string>{"career_a"}));
  EXPECT_EQ(career->prizes().at("p1").purchaseType, "coins");
}

TEST_F(TiersTest, StarsSurviveAReParse) {
  auto* career = CreateObject("career")->AddComponent<CareerManager>();
  Load(kCareer);
  manager->ParseCareer();
  // Stars are set on the live records between two parses. The second parse builds new records, so
  // the values can only come back through the saved-stars hooks.
  career->GetStageData(11)->stars = 3;
  career->GetChapterData(1)->stars = 5;
  manager->ParseCareer();
  EXPECT_EQ(career->GetStageData(11)->stars, 3);
  EXPECT_EQ(career->GetChapterData(1)->stars, 5);
  // This stage was never given stars, so it shows the value that stands for none saved.
  EXPECT_EQ(career->GetStageData(12)->stars, -1);
}

TEST_F(TiersTest, SnapshotPackages) {
  Load(R"({"careerSnapsPackages": [{"spriteName": "snap_1", "packageName": "snaps_a"},
                                   {"spriteName": "snap_2", "packageName": "snaps_a"}]})");
  manager->ParseCareerSnapsPackages();
  EXPECT_EQ(manager->GetCareerSnapPackageName("snap_2"), "snaps_a");
  // A sprite that is not in the sheet gives an empty name, not an error.
  EXPECT_EQ(manager->GetCareerSnapPackageName("snap_9"), "");
}

}  // namespace
