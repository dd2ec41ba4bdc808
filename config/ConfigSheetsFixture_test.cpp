// The sheets a test sets stay the configuration however long it runs: the
// manager's own start-up, which would load the packaged files over them once
// a version check and the worker threads answer, is ended.

#include <chrono>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "persistence/PlayerPrefWrapper.h"

namespace config_sheets_fixture_test {

// Values the packaged configuration does not share.
constexpr const char* kLeague = R"({"clubLeaguesList": [{"id": 0, "promotionThreshold": 20, "demotionThreshold": 40,)"
                                R"( "clubsCount": 200, "promotionActive": "true", "demotionActive": "true"}]})";

class SheetsConfigurationManagerTest : public EngineFixture {
 protected:
  ConfigurationManager* Make() {
    ConfigurationManager* m = config_test::AddSheetsConfigurationManager(*CreateObject("configuration"));
    ConfigValue sheets = QRT::JSON::Json::Deserialize(kLeague);
    m->latestConfiguration = config_test::SheetsToCells(*sheets.AsObject());
    m->ParseClubLeagueData();
    return m;
  }
  // Past the manager's wait for the preferences (5 s of frames), with real
  // pauses that leave a version check and the file readers time to answer.
  void RunPastTheStartUp() {
    for (int32_t i = 0; i < 400; ++i) {
      Step();
      RYPlayerPref::PlayerPrefWrapper::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void ExpectTheSheetsKept(const ConfigurationManager* m) {
    EXPECT_EQ(ConfigurationManager::Instance(), m);
    EXPECT_EQ(m->GetClubLeaguePromotionThreshold(0), 20);
    EXPECT_EQ(m->GetClubLeagueTotalPlayers(0), 200);
    EXPECT_TRUE(m->GetClubLeagueRelegationnActive(0));
    EXPECT_FALSE(m->dataReady);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "[ConfigurationManager]"), 0u);
  }
};

TEST_F(SheetsConfigurationManagerTest, KeepsTheTestsSheetsPastTheWaitForThePreferences) {
  ConfigurationManager* m = Make();
  RunPastTheStartUp();
  ExpectTheSheetsKept(m);
}

// With the preferences loaded the start-up would check the version at once.
TEST_F(SheetsConfigurationManagerTest, KeepsTheTestsSheetsWithThePreferencesLoaded) {
  ASSERT_TRUE(config_test::LoadPreferences(harness()));
  ConfigurationManager* m = Make();
  RunPastTheStartUp();
  ExpectTheSheetsKept(m);
}

}  // namespace config_sheets_fixture_test
