/*
 * Loads one JSON text holding the stadium, weather, stage, scene and background sheets, then
 * checks what the configuration manager makes of them. SetUp loads the sheets and parses the
 * general list before each test, so a test body calls just the parser it is about. Results come
 * back as return values, through a getter on the manager, or on a WeatherManager component that
 * the test creates. The weather name fallbacks are static and outlive a test, so SetUp empties
 * them. The last test loads a second text without these sheets to check the absent case.
 */
#include <gtest/gtest.h>

#include "presentation/stage/WeatherManager.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

// The rows hold the edge cases on purpose: a rectangle with three numbers, the same fallback name
// in two spellings, fallback rows with an empty or missing half, an unknown weather, version
// limits that meet at 12 and a scene with a chance of zero. Changing a row can quietly remove the
// case that a test is there for.
constexpr const char* kStadiums = R"({
  "generalList": [{"careerWeaterUpdateInterval": 12.5, "minLevelForWeather": 6}],
  "stadiumConfig": [
    {"configName": "north", "id": 1, "package": "stadium_north", "tintGroups": "seats, roof",
     "seats": "FF0000,00FF0080", "bengalaTint": "00FF00"},
    {"configName": "south", "id": 2, "flagUiUv": "0.1,0.2,0.3", "optionalElements": "false", "exclusive": "true"},
    {"configName": "east", "id": 3, "flagUiUv": "0.1,0.2,0.3,0.4", "tintGroups": "roof", "roof": "none"}],
  "weatherCareer": [{"chapterId": 1, "weatherChance": 30, "weatherType": "Snow"},
                    {"chapterId": 1, "weatherChance": 70, "weatherType": "Sunny"},
                    {"chapterId": 2, "weatherChance": 100, "weatherType": "Rain"}],
  "weatherFallbacks": [{"original": "snow", "fallback": "rain"}, {"original": "Snow", "fallback": "fog"},
                       {"original": "", "fallback": "fog"}, {"original": "sakura"}],
  "stageConfig": [
    {"stageName": "Stage_01", "sceneBundleName": "scene_01", "packageName": "pkg_01", "availableWeathers": "snow, fog, hail",
     "minLevel": 3, "requiredItems": "5, 6"},
    {"stageName": "Stage_02", "clientMaxVersion": 12, "possibleOverrides": "{\"night\": \"Stage_01\"}"},
    {"stageName": "Stage_03", "clientMinVersion": 12}],
  "stadiumOverrideTriggerData": [{"triggerName": "night", "defaultFlagValue": "false"}, {"triggerName": "rain"}],
  "stadiumSceneCareer": [{"chapterId": 4, "sceneName": "A", "sceneChance": 50}, {"chapterId": 4, "sceneName": "B", "sceneChance": 50},
                         {"chapterId": 5, "sceneName": "A", "sceneChance": 0}, {"chapterId": 5, "sceneName": "B", "sceneChance": 100}],
  "mainpageBackground": [{"bundleName": "bg_default"},
                         {"from": "2026-12-01 00:00:00", "to": "2026-12-31 23:59:59", "bundleName": "bg_winter"}]
})";

class StadiumSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  // The base SetUp comes first because Load and the manager are used right after it. Without the
  // reset, fallbacks from an earlier test would still be in the static map, and since the first
  // entry of a name wins they would decide the result.
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    Load(kStadiums);
    manager->ParseGeneralList();
    WeatherManager::weatherNameFallbacks().reset();
  }
  // Null until a test adds the component; a test that needs the career weather has to create it
  // before it parses.
  WeatherManager* weather = nullptr;
};

TEST_F(StadiumSheetsTest, StadiumLooksWithTheirDefaultsTintGroupsAndCareerWeather) {
  weather = CreateObject("weather")->AddComponent<WeatherManager>();
  const auto stadiums = manager->ParseStadiumConfigs();
  ASSERT_TRUE(stadiums);
  ASSERT_EQ(stadiums->size(), 3u);
  const auto& north = *(*stadiums)[0];
  EXPECT_EQ(north.packageName, "stadium_north");
  EXPECT_EQ(north.flagUiUv, engine::Rect(0.15f, 0.4f, 0.75f, 0.6f));
  ASSERT_TRUE(north.tintGroups);
  ASSERT_EQ(north.tintGroups->size(), 1u);  // "roof" is not in the row
  // In "FF0000,00FF0080" the first colour has no alpha digits and comes out opaque. The second
  // ends in hex 80, which is 128, so its alpha is 128/255, about 0.5. A third colour is not given
  // and stays fully transparent.
  EXPECT_EQ((*north.tintGroups)[0].groupTag, "seats");
  EXPECT_EQ((*north.tintGroups)[0].tint1, engine::Color(1, 0, 0, 1));
  EXPECT_NEAR((*north.tintGroups)[0].tint2.a, 128.0f / 255.0f, 1e-4);
  EXPECT_EQ((*north.tintGroups)[0].tint3, engine::Color(0, 0, 0, 0));
  // The bengalaTint column ends up in particleTint; a row without it, such as south, gets opaque
  // white.
  EXPECT_EQ(north.particleTint, engine::Color(0, 1, 0, 1));
  const auto& south = *(*stadiums)[1];
  EXPECT_EQ(south.flagUiUv, engine::Rect(0.15f, 0.4f, 0.75f, 0.6f));  // three numbers are not a rectangle
  EXPECT_FALSE(south.enableOptionalElements);
  EXPECT_TRUE(south.exclusive);
  EXPECT_EQ(south.particleTint, engine::Color(1, 1, 1, 1));
  EXPECT_EQ((*stadiums)[2]->flagUiUv, engine::Rect(0.1f, 0.2f, 0.3f, 0.4f));
  // The group's only colour cell is "none", which adds no group, and the result is then an absent
  // list and not an empty one.
  EXPECT_FALSE((*stadiums)[2]->tintGroups);

  // Both rows of chapter 1 are kept under one key in sheet order, which the index checks below
  // rely on.
  ASSERT_EQ(weather->CareeWPS.at(1).size(), 2u);
  EXPECT_EQ(weather->CareeWPS.at(1)[0].weatherType, "Snow");
  EXPECT_EQ(weather->CareeWPS.at(1)[1].weatherProbability, 70);
  EXPECT_FLOAT_EQ(weather->CareerUpdateInterval, 12.5f);
  EXPECT_EQ(weather->minLevel, 6);
}

// "snow" to "rain" is stored as "Snow" to "Rain", so names are brought to one spelling before they
// are compared. The later "Snow" to "fog" row therefore counts as a repeat and is dropped, and the
// rows with an empty original or no fallback add nothing. Parsing twice must leave the same single
// entry.
TEST_F(StadiumSheetsTest, TheFirstFallbackOfANameWinsAcrossParses) {
  manager->ParseWeatherFallbacks();
  manager->ParseWeatherFallbacks();
  const auto& fallbacks = WeatherManager::weatherNameFallbacks();
  ASSERT_TRUE(fallbacks);
  EXPECT_EQ(*fallbacks, (std::map<std::string, std::string>{{"Snow", "Rain"}}));
}

TEST_F(StadiumSheetsTest, StagesByClientVersionWithWeathersAndOverrides) {
  struct Case {
    int32_t versionId;
    std::vector<std::string> stages;
  };
  // The lower version limit is inclusive and the upper one exclusive. Stage_02 has a maximum of
  // 12, so it is there at 11 and gone at 12, while Stage_03 has a minimum of 12 and appears
  // exactly then.
  for (const Case& c : {Case{11, {"Stage_01", "Stage_02"}}, Case{12, {"Stage_01", "Stage_03"}}}) {
    ClientVersionId(c.versionId);
    const auto stages = manager->ParseStagesConfigs();
    ASSERT_TRUE(stages);
    std::vector<std::string> names;
    for (const auto& [name, stage] : *stages) names.push_back(name);
    EXPECT_EQ(names, c.stages) << c.versionId;
    const auto visuals = manager->ParseEventCustomVisualInfoConfigs();
    ASSERT_TRUE(visuals);
    EXPECT_EQ(visuals->size(), c.stages.size());
  }
  // The loop ends at version 12, where Stage_02 is filtered out, and the checks below need it.
  ClientVersionId(11);
  const auto stages = manager->ParseStagesConfigs();
  const auto& first = *stages->at("Stage_01");
  using W = WeatherManager::WeatherType;
  // "hail" is no known weather and turns into Default; it keeps its place in the list instead of
  // being dropped.
  EXPECT_EQ(*first.AvailableWeathers,
            (std::vector<int32_t>{static_cast<int32_t>(W::Snow), static_cast<int32_t>(W::Fog), static_cast<int32_t>(W::Default)}));
  EXPECT_EQ(first.ShadowYOffset, 0.01f);
  EXPECT_TRUE(first.HasPenaltyPoint);
  EXPECT_EQ(first.CustomizationStadiumId, -1);
  EXPECT_FALSE(stages->at("Stage_02")->AvailableWeathers);
  ASSERT_TRUE(stages->at("Stage_02")->PossibleOverrides);
  // The cell holds JSON as text, and the stage name inside it is resolved to the stage record
  // itself.
  EXPECT_EQ(stages->at("Stage_02")->PossibleOverrides->at("night")->StageName, "Stage_01");

  const auto visuals = manager->ParseEventCustomVisualInfoConfigs();
  EXPECT_EQ(visuals->at("Stage_01").MinLevel, 3);
  EXPECT_EQ(*visuals->at("Stage_01").RequiredItems, (std::vector<int32_t>{5, 6}));
  EXPECT_FALSE(visuals->at("Stage_02").RequiredItems);
  // A trigger without a defaultFlagValue counts as true.
  EXPECT_EQ(*manager->ParseStadiumOverrideTriggerData(), (std::map<std::string, bool>{{"night", false}, {"rain", true}}));
}

TEST_F(StadiumSheetsTest, TheSceneDrawFollowsCumulativeWeightsAndNeverPicksAWeightOfZero) {
  const auto even = *manager->GetStadiumScenesChance(4);
  // With weights 50 and 50 the running totals are 50 and 100, so draws 0 to 49 give A and 50 to 99
  // give B. The pairs test both sides of the boundary.
  const std::pair<int64_t, const char*> draws[] = {{0, "A"}, {49, "A"}, {50, "B"}, {99, "B"}};
  for (const auto& [draw, scene] : draws) EXPECT_EQ(ConfigurationManager::SceneForDraw(even, draw), scene) << draw;
  const auto zeroFirst = *manager->GetStadiumScenesChance(5);
  // A weighs 0, so its running total is 0 and a draw of 0 is not below it. The draw moves on to B,
  // whose total is 100.
  EXPECT_EQ(ConfigurationManager::SceneForDraw(zeroFirst, 0), "B");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(manager->GetWeightedRandomSceneForStadium(5, "dflt"), "B");
  // Over many draws the even pair splits evenly (the engine's draw is seeded).
  int a = 0;
  for (int i = 0; i < 2000; ++i) a += manager->GetWeightedRandomSceneForStadium(4, "dflt") == "A";
  // The standard deviation for 2000 even draws is about 22, so a tolerance of 120 is more than
  // five deviations wide.
  EXPECT_NEAR(a, 1000, 120);
  EXPECT_EQ(manager->GetWeightedRandomSceneForStadium(9, "dflt"), "dflt");
}

TEST_F(StadiumSheetsTest, BackgroundsAreReadAndAbsentWithoutTheirSheet) {
  manager->ParseMainpageBgData();
  ASSERT_TRUE(manager->GetAllMainpageBgData());
  const auto& list = *manager->GetAllMainpageBgData();
  ASSERT_EQ(list.size(), 2u);
  // The row has neither "from" nor "to", and that is what makes it the default background.
  EXPECT_TRUE(list[0].IsDefault());
  EXPECT_EQ(list[0].ToString(), "Default bg -> bg_default");
  EXPECT_FALSE(list[1].IsDefault());
  EXPECT_EQ(list[1].bundleName, "bg_winter");
  EXPECT_EQ(list[1].to->Day(), 31);

  Load(R"({"generalList": []})");
  manager->ParseMainpageBgData();
  // The list from the first parse must not survive once the sheet is gone.
  EXPECT_FALSE(manager->GetAllMainpageBgData());
  EXPECT_FALSE(manager->ParseStadiumConfigs());
  EXPECT_FALSE(manager->ParseStagesConfigs());
  EXPECT_FALSE(manager->GetStadiumScenesChance(4));
  EXPECT_EQ(manager->GetWeightedRandomSceneForStadium(4, "dflt"), "dflt");
}

}  // namespace
