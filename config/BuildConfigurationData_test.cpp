/*
 * Checks candidate selection, custom values and their stored form on single items, then the same
 * rules across the items that BuildConfigurationHandling sets up. The handling keeps its state in
 * statics, so its tests set the inputs first and call SetupConfigs after. RestorePredefinedDataSet
 * then moves the items to another set.
 */
#include "config/BuildConfigurationData.h"

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "engine/PlayerPrefs.h"
#include "testing/EngineFixture.h"

namespace {

using Set = BuildConfigurationPredefinedSet;
using Candidates = std::vector<std::pair<std::string, PredefinableString>>;

class BuildConfigurationTest : public EngineFixture {};

// Builds a server that is the default for one or two sets; NONE marks the second as unused.
ServerData Server(ServerData::ServerCategory category, std::string url, Set first, Set second = Set::NONE) {
  ServerData server;
  server.category = category;
  server.url = std::move(url);
  server.defaultForSet1 = first;
  server.defaultForSet2 = second;
  return server;
}

using Category = ServerData::ServerCategory;

TEST_F(BuildConfigurationTest, SelectionByPredefinedSet) {
  // B also lists EDITOR, so the result shows that insertion order decides between two matches.
  BuildConfigurationData item("id", Candidates{{"A", {"a", {Set::EDITOR}}}, {"B", {"b", {Set::LIVE, Set::EDITOR}}}},
                              Set::EDITOR);
  EXPECT_EQ(item.GetCurrentKey(), "A");  // the first candidate for the set
  EXPECT_EQ(item.GetCurrentValue(), "a");

  BuildConfigurationData fallback("id2", Candidates{{"A", {"a", {Set::EDITOR}}}, {"B", {"b", {Set::LIVE}}}},
                                  Set::AUTOMATION);
  EXPECT_EQ(fallback.GetCurrentValue(), "b");  // no candidate for the set: the LIVE one

  // Neither DEVELOPMENT nor LIVE has a candidate. The key is then present but empty, unlike custom
  // mode, where it has no value at all.
  BuildConfigurationData none("id3", Candidates{{"A", {"a", {}}}}, Set::DEVELOPMENT);
  EXPECT_EQ(none.GetCurrentKey(), "");
  EXPECT_EQ(none.GetCurrentValue(), "");

  EXPECT_THROW(BuildConfigurationData("", Candidates{{"A", {"a", {}}}}, Set::LIVE), std::invalid_argument);
  EXPECT_THROW(BuildConfigurationData("x", Candidates{}, Set::LIVE), std::invalid_argument);
}

TEST_F(BuildConfigurationTest, KeysCustomValuesAndPrefs) {
  BuildConfigurationData item("bcd_t", Candidates{{"A", {"a", {Set::LIVE}}}, {"B", {"b", {}}}}, Set::LIVE);
  // An unknown key is refused and the selection stays.
  EXPECT_FALSE(item.SetKey("Z"));
  EXPECT_EQ(item.GetCurrentValue(), "a");
  EXPECT_TRUE(item.SetKey("B"));
  EXPECT_EQ(item.GetCurrentValue(), "b");
  EXPECT_EQ(engine::PlayerPrefs::GetString("bcd_t_key"), "B");

  item.SetCustomData("http://custom");
  EXPECT_FALSE(item.GetCurrentKey().has_value());
  EXPECT_EQ(item.GetCurrentValue(), "http://custom");
  EXPECT_EQ(item.LogValueState(), "Custom data: 'http://custom'");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("bcd_t_use_custom"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("bcd_t_custom_data"), "http://custom");

  // B is still the current key beneath the custom value, yet the call must not return early as it
  // would outside custom mode.
  EXPECT_TRUE(item.SetKey("B"));  // leaves the custom value
  EXPECT_FALSE(item.IsUsingCustomData());
  EXPECT_EQ(item.GetCurrentValue(), "b");
  EXPECT_EQ(item.LogValueState(), "B: 'b'");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("bcd_t_use_custom"), -1);

  // The fallback to LIVE belongs to Initialize; a direct override with no match returns false and
  // keeps B.
  EXPECT_FALSE(item.OverrideWithPredefinedSet(Set::AUTOMATION));
  EXPECT_EQ(item.GetCurrentKey(), "B");
  EXPECT_EQ(item.GetAllPossibileKeys(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(item.GetDataValue("A"), "a");
  EXPECT_FALSE(item.GetDataValue("Q").has_value());
}

TEST_F(BuildConfigurationTest, LiveBuildResolvesAndTestSetsSwitchSomeItems) {
  using H = BuildConfigurationHandling;
  H::contentHostBaseAddress = "https://content.example";
  // The live server carries two sets, and no server here carries AUTOMATION, though the switch to
  // it below ends on Development.
  H::SetupConfigs({Server(Category::Local, "local:1", Set::EDITOR), Server(Category::Development, "dev:1", Set::DEVELOPMENT),
                   Server(Category::Staging, "stage:1", Set::TEST_CONFIG),
                   Server(Category::Live, "live:1", Set::LIVE, Set::TEST_BUNDLES)});
  EXPECT_EQ(H::thisPlatformPredefinedSet, Set::LIVE);
  EXPECT_EQ(H::ServerData->GetCurrentKey(), "Live");
  EXPECT_EQ(H::ConfigurationBaseAddress(), "https://content.example");
  EXPECT_EQ(H::AssetBundlePostfixData->GetCurrentValue(), "gfx-4");
  EXPECT_EQ(H::LatestFileName(), "latest.txt");
  EXPECT_EQ(H::ServicesData->GetCurrentValue(), "Live");
  EXPECT_EQ(H::BTTypeData->GetCurrentValue(), "");

  // A matching candidate would end custom mode, so the surviving address also shows that the
  // switch does not fall back to LIVE for this item.
  H::ConfigurationData->SetCustomData("https://elsewhere");
  H::RestorePredefinedDataSet(Set::TEST_CONFIG);
  EXPECT_EQ(H::LatestFileName(), "latest_live_test.txt");
  EXPECT_EQ(H::AssetBundlePostfixData->GetCurrentValue(), "gfx-4");
  EXPECT_EQ(H::ConfigurationBaseAddress(), "https://elsewhere");  // no TEST_CONFIG candidate: unchanged
  EXPECT_EQ(H::ServerData->GetCurrentKey(), "Staging");

  H::RestorePredefinedDataSet(Set::AUTOMATION);
  EXPECT_EQ(H::ServerData->GetCurrentKey(), "Development");
  EXPECT_EQ(H::AssetBundlePostfixData->GetCurrentValue(), "gfx-auto");
}

TEST_F(BuildConfigurationTest, DevelopmentBuildFallsBackToLiveWhereItHasNoCandidate) {
  using H = BuildConfigurationHandling;
  H::isDevelopmentBuild = true;
  H::SetupConfigs({Server(Category::Local, "local:1", Set::EDITOR), Server(Category::Development, "dev:1", Set::DEVELOPMENT),
                   Server(Category::Live, "live:1", Set::LIVE)});
  // The set was fixed inside SetupConfigs, so the flag can go back at once; being static, it
  // outlives this test.
  H::isDevelopmentBuild = false;
  EXPECT_EQ(H::thisPlatformPredefinedSet, Set::DEVELOPMENT);
  EXPECT_EQ(H::ServerData->GetCurrentKey(), "Development");
  // The fallback is made item by item: the server has a DEVELOPMENT entry and uses it, while these
  // two items go to LIVE.
  EXPECT_EQ(H::ConfigurationData->GetCurrentKey(), "LIVE");
  EXPECT_EQ(H::ServicesData->GetCurrentKey(), "LIVE");
  EXPECT_EQ(H::LatestFileName(), "latest.txt");
}

}  // namespace
