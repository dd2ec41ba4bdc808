// The advert sheets read into ad-center configurations, and the gate that
// starts the ad center only when all four of its conditions hold.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/VideoAdsConfigurationHandler.h"
#include "persistence/PlayerData.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace video_ads_sheets_test {

using Adcenter::EnvironmentType;
using Adcenter::OSType;
using Adcenter::PlacementType;
using Adcenter::ProviderType;

// Builds a configuration document from fragments and runs it through the handler, so each test
// writes only the sheets it is about.
class VideoAdsSheetsTest : public config_test::SheetsFixture {
 protected:
  // general is the inside of the single general row, without braces; sheets is a run of further
  // members, without a leading comma. The general list is parsed before the handler runs because
  // the handler reads its time-outs from it. The handler is returned by value, and a test that
  // needs the A/B pass calls it afterwards.
  VideoAdsConfigurationHandler Parse(const std::string& general, const std::string& sheets) {
    Load("{\"generalList\": [{" + general + "}]" + (sheets.empty() ? "" : ", " + sheets) + "}");
    manager->ParseGeneralList();
    VideoAdsConfigurationHandler handler;
    handler.OnConfigDataParsed(*manager);
    return handler;
  }
  // Keeps the stored order, so comparisons check the order of first naming as well as the
  // contents.
  static std::vector<std::string> PlacementIds(const Adcenter::AdCenterConfiguration& c) {
    std::vector<std::string> ids;
    for (const auto& p : c.PlacementConfigs) ids.push_back(p.Id);
    return ids;
  }
};

// Read by a client at version 1: "late" needs version 5 and drops out, while "old" stays, as its
// maximum of 0 sets no upper limit. The mixed spellings of type and provider check that case is
// ignored.
constexpr const char* kIds = R"("videoAdsIds": [
  {"id": "a", "type": "RewardedVideo", "unitId": "unit-a", "provider": "AdMob"},
  {"id": "b", "type": "interstitial", "unitId": "unit-b", "provider": "admob"},
  {"id": "late", "type": "rewardedvideo", "unitId": "unit-late", "provider": "admob", "minClientVersion": 5},
  {"id": "old", "type": "rewardedvideo", "unitId": "unit-old", "provider": "admob", "maxClientVersion": 0}])";

TEST_F(VideoAdsSheetsTest, AdvertsListTheirIdsAsWrittenAndEachDefinitionOnce) {
  // Set before parsing, since the version gate is applied while the rows are read.
  ClientVersionId(1);
  const VideoAdsConfigurationHandler handler = Parse("\"videoAdsRewardTimeout\": 7", std::string(kIds) + R"(,
    "videoAdsPlacements": [
      {"environment": "Production", "operatingSystem": "Android", "placementId": "video", "ids": "a,b,a"},
      {"environment": "production", "operatingSystem": "ANDROID", "placementId": "spaced", "ids": "a, b"},
      {"environment": "Production", "operatingSystem": "Android", "placementId": "gated", "ids": "late,old"}],
    "videoAdsProviders": [
      {"provider": "admob", "environment": "Production", "operatingSystem": "Android", "paramKey": "AdMobAppKey", "paramValue": "k1"},
      {"provider": "admob", "environment": "Production", "operatingSystem": "Android", "paramKey": "AdMobAppKey", "paramValue": "k2"},
      {"provider": "admob", "environment": "Development", "operatingSystem": "Android", "paramKey": "AdMobAppKey", "paramValue": "dev"}])");
  EXPECT_FLOAT_EQ(handler.RewardTimeoutSeconds, 7.0f);
  // Five of the six rows meet in Production and Android despite the different spellings; the
  // Development provider row makes the second configuration. The assertion stops the test before a
  // missing element is indexed.
  ASSERT_EQ(handler.Configurations.size(), 2u);
  const Adcenter::AdCenterConfiguration& production = handler.Configurations[0];
  EXPECT_EQ(production.Environment, EnvironmentType::Production);
  EXPECT_EQ(production.OperatingSystem, OSType::Android);
  ASSERT_EQ(production.AdConfigs.size(), 3u);
  // The advert keeps the repeated "a"; only the list of definitions is freed of duplicates.
  EXPECT_EQ(production.AdConfigs[0].PlacementsId, (std::vector<std::string>{"a", "b", "a"}));
  // The piece with the space names no definition; a later client's row is left out.
  EXPECT_EQ(production.AdConfigs[1].PlacementsId, (std::vector<std::string>{"a", " b"}));
  // The first advert brings a and b. The second adds nothing, as "a" is present and " b" matches
  // no id. The third adds only "old", because "late" has no definition at this version.
  EXPECT_EQ(PlacementIds(production), (std::vector<std::string>{"a", "b", "old"}));
  EXPECT_EQ(production.PlacementConfigs[0].Type, PlacementType::RewardedVideo);
  EXPECT_EQ(production.PlacementConfigs[0].Provider, ProviderType::Admob);
  EXPECT_EQ(production.PlacementConfigs[0].UnitIdKey, "unit-a");
  EXPECT_EQ(production.PlacementConfigs[1].Type, PlacementType::Interstitial);
  // A copy, because the subscript operator used below can insert and so is not available on the
  // const configuration.
  auto providers = production.ProviderConfigs;
  EXPECT_EQ(providers[ProviderType::Admob]["AdMobAppKey"], "k2");
  // Settings without adverts still make a configuration.
  EXPECT_EQ(handler.Configurations[1].Environment, EnvironmentType::Development);
  EXPECT_TRUE(handler.Configurations[1].AdConfigs.empty());
  // Of the three advert rows only "a, b" has a space after a comma, hence one warning.
  EXPECT_EQ(Warnings("a space after a comma"), 1u);
}

// Each case sets one general value and checks the others as well, so a value read from the wrong
// key would show. "soon" is not a number and gives the default of 5, while 8 is taken as it is.
// The last two cases have no preload switch, which reads as off.
TEST_F(VideoAdsSheetsTest, GeneralValuesFallBackToTheirDefaults) {
  const struct {
    const char* general;
    bool aggressive;
    float loadingTimeout;
  } cases[] = {
      {R"("videoAdsAggressivePreload": "TRUE")", true, 5.0f},
      {R"("videoAdsAggressivePreload": "yes")", false, 5.0f},
      {R"("videoAdsAggressivePreload": "")", true, 5.0f},
      {R"("rewardedVideosLoadingTimeoutSeconds": "soon")", false, 5.0f},
      {R"("rewardedVideosLoadingTimeoutSeconds": 8)", false, 8.0f},
  };
  for (const auto& c : cases) {
    // With no sheets given, the parse must still succeed and leave the configurations empty.
    const VideoAdsConfigurationHandler handler = Parse(c.general, "");
    EXPECT_EQ(handler.AggressivePreload, c.aggressive) << c.general;
    EXPECT_FLOAT_EQ(handler.LoadingTimeoutSeconds, c.loadingTimeout) << c.general;
    EXPECT_FLOAT_EQ(handler.RewardTimeoutSeconds, 20.0f) << c.general;
    EXPECT_EQ(handler.LoadingMaximumRetries, 0) << c.general;
    EXPECT_TRUE(handler.Configurations.empty()) << c.general;
  }
}

// Covers three outcomes: a value for the player's group replaces the plain unit, a group cell
// without a matching value keeps it, and an empty A/B text falls back to "unitId". The id
// "grouped" appears twice, so a value from the second row would reveal that the wrong row was
// used.
TEST_F(VideoAdsSheetsTest, EachListedDefinitionTakesTheUnitOfThePlayersGroup) {
  VideoAdsConfigurationHandler handler = Parse("", R"("videoAdsIds": [
      {"id": "grouped", "type": "rewardedvideo", "unitId": "plain-1", "provider": "admob",
       "unitIdAbTest": {"name": "unitTest", "default": "group-unit"}},
      {"id": "no-group-value", "type": "rewardedvideo", "unitId": "plain-2", "provider": "admob",
       "unitIdAbTest": {"name": "unitTest", "other": "x"}},
      {"id": "empty-ab", "type": "rewardedvideo", "unitId": "plain-3", "provider": "admob", "unitIdAbTest": ""},
      {"id": "grouped", "type": "rewardedvideo", "unitId": "second-row", "provider": "admob",
       "unitIdAbTest": {"name": "unitTest", "default": "second-row-group"}}],
    "videoAdsPlacements": [
      {"environment": "Production", "operatingSystem": "Android", "placementId": "video", "ids": "grouped,no-group-value,empty-ab"},
      {"environment": "Development", "operatingSystem": "Android", "placementId": "video", "ids": "grouped"}])");
  // Parsing alone leaves the plain units, "plain-1" for the first definition; this call brings in
  // "group-unit".
  handler.UpdateAbTestedUnits(*manager);
  ASSERT_EQ(handler.Configurations.size(), 2u);
  std::vector<std::string> units;
  for (const auto& p : handler.Configurations[0].PlacementConfigs) units.push_back(p.UnitIdKey);
  // The first row of an id is the listed definition; a group without a value keeps the plain unit.
  EXPECT_EQ(units, (std::vector<std::string>{"group-unit", "plain-2", "plain-3"}));
  ASSERT_EQ(handler.Configurations[1].PlacementConfigs.size(), 1u);
  // The Development configuration holds its own copy of the definition, so this fails if the
  // update stops after the first configuration.
  EXPECT_EQ(handler.Configurations[1].PlacementConfigs[0].UnitIdKey, "group-unit");
  // Asked again (a later session state), the units stay.
  handler.UpdateAbTestedUnits(*manager);
  // By now the fallback passed in is "group-unit" itself, so a repeated pass has to be harmless.
  EXPECT_EQ(handler.Configurations[0].PlacementConfigs[0].UnitIdKey, "group-unit");
}

// Each test drives the remaining conditions (configuration, session state, consent) in its own
// order and looks at when initializing begins.
class AdvertGateTest : public config_test::SheetsFixture {
 protected:
  // The base set-up runs first, as the manager used below comes from that fixture. The general row
  // is empty, so advert settings take their defaults. The user data is reported loaded here, which
  // leaves three conditions open.
  void SetUp() override {
    config_test::SheetsFixture::SetUp();
    Load(R"({"generalList": [{}]})");
    manager->ParseGeneralList();
    ads = CreateObject("ReroraVideoAds")->AddComponent<ReroraVideoAds>();
    ads->OnRyPrefsUserDataLoaded();
  }
  ReroraVideoAds* ads = nullptr;
};

// The configuration is given at the start, so the second consent is the last condition to be met
// and the one that starts the ad center.
TEST_F(AdvertGateTest, TheAdCenterStartsOnlyAfterAConsentThatFollowsTheSessionState) {
  ads->ParseConfigurationData(*manager);
  // A consent before the session state does not count: each session state asks again.
  ads->OnConsentReceived();
  // A null session state still counts as received. It also withdraws the consent given just
  // before, which both checks below confirm.
  ads->OnDataFromSessionStateReceived(nullptr);
  EXPECT_FALSE(ads->IsInitializing());
  EXPECT_FALSE(ads->IsConsentReceived());
  ads->OnConsentReceived();
  EXPECT_TRUE(ads->IsInitializing());
}

// The reverse order: session state and consent are in place, yet nothing starts until the
// configuration arrives. Together with the test above it shows that the gate is tried again from
// either side.
TEST_F(AdvertGateTest, TheConfigurationIsTheLastConditionToo) {
  ads->OnDataFromSessionStateReceived(nullptr);
  ads->OnConsentReceived();
  EXPECT_FALSE(ads->IsInitializing());
  ads->ParseConfigurationData(*manager);
  EXPECT_TRUE(ads->IsInitializing());
  // No time-out is set in the empty general row, so this is DEFAULT_REWARD_TIMEOUT_SECONDS read
  // through the component.
  EXPECT_FLOAT_EQ(ads->GetRewardTimeoutSeconds(), 20.0f);
}

// One good token, then one failure per stage: the expected member missing, a value of the wrong
// type, text that is not base64, base64 that does not hold JSON, and input over the size cap. The
// oversized text uses only legal base64 characters, so the alphabet is not what fails it.
TEST_F(AdvertGateTest, ARawTokenUnpacksOnlyFromBase64OfTheExpectedJson) {
  const struct {
    std::string raw;
    std::string token;
  } cases[] = {
      {"eyJjIjp7ImFkbW9iX3Rva2VuX2RhdGEiOiJ0b2stMSJ9fQ==", "tok-1"},  // {"c":{"admob_token_data":"tok-1"}}
      {"eyJkIjp7fX0=", ""},                                            // {"d":{}}
      {"eyJjIjp7ImFkbW9iX3Rva2VuX2RhdGEiOjV9fQ==", ""},                // a number, not a text
      {"not base64!", ""},
      {"bm90IGpzb24=", ""},  // "not json"
      {std::string(ReroraVideoAds::kMaxRawTokenBytes + 4, 'A'), ""},
  };
  // The "?" separates no result from an empty one: a failed extraction must return an empty text,
  // and a missing optional would show as "?" and fail. The printed input is cut to 40 characters
  // because the oversized case would flood the log.
  for (const auto& c : cases) EXPECT_EQ(ads->ExtractTokenFromRaw(c.raw).value_or("?"), c.token) << c.raw.substr(0, 40);
}

}  // namespace video_ads_sheets_test
