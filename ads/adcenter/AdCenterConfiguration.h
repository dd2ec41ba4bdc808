#pragma once
// The ad center's vocabulary: the enumerations that travel in configuration
// and callbacks, the value records, and the configuration the game fills
// from its downloaded sheets.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace Adcenter {

enum class ShowResult : int32_t { Success = 0, Failed = 1, Skipped = 2 };
enum class EnvironmentType : int32_t { Unknown = 0, Production = 1, Development = 2 };
enum class OSType : int32_t { Unknown = 0, Android = 1, iOS = 2, Editor = 3 };
enum class ProviderType : int32_t { Unknown = 0, Admob = 1, IronSource = 2, MoPub = 3 };
enum class PlacementType : int32_t { Unknown = 0, Interstitial = 1, RewardedVideo = 2 };
enum class DataProtectionPolicyType : int32_t { NoDataProtection = 0, GDPR = 1, CCPA = 2 };
enum class PreloadConditionType : int32_t { AfterSessionState = 0, WhileAnotherAdIsShowing = 1, AfterAdShown = 2 };

struct AdShownData {
  ShowResult Result = ShowResult::Failed;
  bool Clicked = false;
  std::string NetworkName;
};

struct AdRevenueData {
  std::optional<double> RevenueAmount;
  std::string RevenueCurrency;
  std::string AdUnitId;
  std::string PlacementName;
  std::string NetworkName;
};

struct DataProtectionPolicy {
  DataProtectionPolicyType PolicyType = DataProtectionPolicyType::NoDataProtection;
  bool ConsentGiven = false;
};

struct PlacementConfig {
  std::string Id;
  PlacementType Type = PlacementType::Unknown;
  std::string UnitIdKey;
  ProviderType Provider = ProviderType::Unknown;
};

struct AdConfig {
  std::string Id;
  std::vector<std::string> PlacementsId;
};

// Each provider's settings keep the order in which they were configured.
using ProviderSettings = std::map<std::string, std::string>;

struct AdCenterConfiguration {
  EnvironmentType Environment = EnvironmentType::Unknown;
  OSType OperatingSystem = OSType::Unknown;
  std::vector<PlacementConfig> PlacementConfigs;
  std::vector<AdConfig> AdConfigs;
  OrderedMap<ProviderType, ProviderSettings> ProviderConfigs;
};

// The value of `key`, or none when it is absent.
template <class M, class K>
auto SafeGet(const M& map, const K& key) -> std::optional<typename M::mapped_type> {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace Adcenter
