/*
 * Builds the configuration items for the running kind of build and hands out their current values.
 * SetupConfigs derives one predefined set from isDevelopmentBuild and passes it to each item along
 * with that item's candidates, each naming the sets it belongs to. The items are static state: the
 * getters read them, the save and restore methods walk them, and Reset empties them. Settings such
 * as the content host must be in place before SetupConfigs, which builds the items from them.
 */
#include "config/BuildConfigurationHandling.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {

using Set = BuildConfigurationPredefinedSet;
using Candidates = std::vector<std::pair<std::string, PredefinableString>>;

const std::vector<Set> kSixSets = {Set::EDITOR, Set::DEVELOPMENT, Set::AUTOMATION, Set::TEST_CONFIG, Set::TEST_BUNDLES,
                                   Set::LIVE};

// The function-local static runs the registration once, however often this is called; the comma
// expression only gives it a value to hold.
void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] { BuildConfigurationHandling::Reset(); }), true);
  (void)registered;
}

// Registered at load, so settings changed before first use are reset too.
[[maybe_unused]] const bool kResetRegistered = (EnsureResetHook(), true);

}  // namespace

void BuildConfigurationHandling::SetupConfigs(const std::vector<::ServerData>& serverList) {
  // Covers a call made during static initialisation, before kResetRegistered has been set.
  EnsureResetHook();
  thisPlatformPredefinedSet = isDevelopmentBuild ? Set::DEVELOPMENT : Set::LIVE;
  const Set set = thisPlatformPredefinedSet;

  Candidates servers;
  for (const ::ServerData& server : serverList) {
    PredefinableString candidate{server.url, {server.defaultForSet1, server.defaultForSet2, server.defaultForSet3}};
    // Development servers belong to the automation set as well, on top of the three sets the
    // server itself names.
    if (server.category == ::ServerData::ServerCategory::Development)
      candidate.useInPredefinedSets.push_back(Set::AUTOMATION);
    servers.emplace_back(std::string(::ServerData::CategoryName(server.category)), std::move(candidate));
  }
  // Without servers the item is emptied rather than left alone, so a list from an earlier call
  // does not survive.
  if (servers.empty()) {
    ServerData.reset();
  } else {
    ServerData.emplace("bcd_server_data", std::move(servers), set);
  }

  ConfigurationData.emplace("bcd_configuration_data",
                            Candidates{{"LIVE", {contentHostBaseAddress, {Set::LIVE, Set::TEST_BUNDLES}}}}, set);
  AssetBundlePathData.emplace("bcd_asset_bundle_path_data",
                              Candidates{{"LIVE", {contentHostBaseAddress, {Set::LIVE, Set::TEST_CONFIG}}}}, set);
  // An empty set list means the candidate belongs to no predefined set. GFX-4 is the one that
  // lists both DEVELOPMENT and LIVE, the two sets this method can pass.
  AssetBundlePostfixData.emplace(
      "bcd_asset_bundle_postfix_data",
      Candidates{{"GFX-1", {"gfx-1", {}}},
                 {"GFX-2", {"gfx-2", {}}},
                 {"GFX-3", {"gfx-3", {}}},
                 {"GFX-4", {"gfx-4", {Set::EDITOR, Set::DEVELOPMENT, Set::TEST_CONFIG, Set::LIVE}}},
                 {"GFX-TEST", {"gfx-test", {}}},
                 {"GFX-AUTO", {"gfx-auto", {Set::AUTOMATION}}}},
      set);
  LatestFileNameData.emplace(
      "bcd_local_file_name_data",
      Candidates{{"LATEST", {"latest.txt", {Set::EDITOR, Set::DEVELOPMENT, Set::AUTOMATION, Set::TEST_BUNDLES, Set::LIVE}}},
                 {"LATEST_LOCAL", {"latest_local.txt", {}}},
                 {"LATEST_LIVE_TEST", {"latest_live_test.txt", {Set::TEST_CONFIG}}}},
      set);
  BTLData.emplace("bcd_btl_data", Candidates{{"STANDARD", {"STANDARD", kSixSets}}}, set);
  BTTypeData.emplace("bcd_bt_type_data", Candidates{{"SERVER", {"", kSixSets}}}, set);
  TimestampData.emplace("bcd_timestamp_data", Candidates{{"DEVICE", {"DEVICE", kSixSets}}}, set);
  ServicesData.emplace("bcd_services_data", Candidates{{"LIVE", {"Live", {Set::LIVE}}}}, set);
}

void BuildConfigurationHandling::EnsureSetup() {
  // ConfigurationData marks a finished set-up because SetupConfigs fills it with or without
  // servers; ServerData stays empty after an empty list and would cause a rebuild on each call.
  if (!ConfigurationData) SetupConfigs({});
}

void BuildConfigurationHandling::RestorePredefinedDataSet(BuildConfigurationPredefinedSet set) {
  for (auto* item : {&ServerData, &ConfigurationData, &AssetBundlePathData, &AssetBundlePostfixData,
                     &LatestFileNameData, &BTLData, &BTTypeData}) {
    if (*item) (*item)->OverrideWithPredefinedSet(set);
  }
  if (TimestampData) TimestampData->SavePrefs();
  if (ServicesData) ServicesData->OverrideWithPredefinedSet(set);
}

void BuildConfigurationHandling::SaveAllPrefs() {
  for (auto* item : {&ServerData, &ConfigurationData, &AssetBundlePathData, &AssetBundlePostfixData,
                     &LatestFileNameData, &BTLData, &BTTypeData, &TimestampData, &ServicesData}) {
    if (*item) (*item)->SavePrefs();
  }
}

std::string BuildConfigurationHandling::ConfigurationBaseAddress() {
  return ConfigurationData ? ConfigurationData->GetCurrentValue() : std::string();
}

std::string BuildConfigurationHandling::LatestFileName() {
  return LatestFileNameData ? LatestFileNameData->GetCurrentValue() : std::string();
}

std::pair<std::string, std::string> BuildConfigurationHandling::AssetBundleAddress() {
  EnsureSetup();
  return {AssetBundlePathData ? AssetBundlePathData->GetCurrentValue() : std::string(),
          AssetBundlePostfixData ? AssetBundlePostfixData->GetCurrentValue() : std::string()};
}

// Also runs on an engine reset through the registered hook. With ConfigurationData empty again,
// the next EnsureSetup builds the items anew.
void BuildConfigurationHandling::Reset() {
  contentHostBaseAddress = kDefaultContentHost;
  isDevelopmentBuild = false;
  thisPlatformPredefinedSet = Set::LIVE;
  ServerData.reset();
  ConfigurationData.reset();
  AssetBundlePathData.reset();
  AssetBundlePostfixData.reset();
  LatestFileNameData.reset();
  BTLData.reset();
  BTTypeData.reset();
  TimestampData.reset();
  ServicesData.reset();
}
