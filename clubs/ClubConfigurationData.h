#pragma once
// The club feature's configuration: limits, patterns, league shares and the
// logo catalogue (graphics by bundle, palette colours as HTML text).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/math/Color.h"

class ConfigurationArchive;

namespace RYClubs {

class ClubLogoData;

struct ClubLogoConfigurationData {
  int32_t Id = -1;
  ClubLogoAssetType assetType = ClubLogoAssetType::Color_Frame;
  std::string package;
  std::string value;
  int32_t colorChannels = 1;
};

class ClubConfigurationData {
 public:
  int32_t UnlockLevel = 0;
  int32_t MaxClubsRecommendation = 0;
  int32_t ClubMaxMemberCount = 0;
  int32_t ClubCreationCost = 0;
  std::string ClubNameValidationRegex;
  std::string ClubDescriptionValidationRegex;
  std::vector<std::string> ClubCountryCodes;
  int32_t clubLeagueThreshold = 168;
  int32_t minimumClubNameLength = 2;
  int32_t maximumClubNameLength = 20;
  int32_t minimumClubDescriptionLength = 2;
  int32_t maximumClubDescriptionLength = 100;
  int32_t BeforeEndNotificationHour = 18;
  int32_t AfterEndNotificationHour = 10;
  int32_t NotificationRandomDelay = 3600;
  bool WeightedClubLeaguePrize = true;
  std::vector<float> percentageByRank;
  int32_t clubSearchFilterMinMembers = 1;
  int32_t clubSearchFilterMaxMembers = 21;
  bool clubSearchSortRandomEnabled = false;
  bool clubSearchDefaultTypeIsOpen = true;
  // Keyed by (id, type), in the order first added; a later row replaces in place.
  std::vector<ClubLogoConfigurationData> LogoConfigurationData;

  virtual ~ClubConfigurationData() = default;

  // Reads "clubSettings" (the last row stands), "clubsLogos" and
  // "clubsLeaguePercentage"; missing keys keep the defaults.
  void ReadSheets(const ConfigurationArchive& archive);
  // Adds or replaces the entry of (id, type).
  void SetLogoEntry(ClubLogoConfigurationData entry);
  const ClubLogoConfigurationData* FindLogoEntry(int32_t id, ClubLogoAssetType type) const;

  // Magenta for a missing entry or a colour that does not parse.
  engine::Color GetColorById(int32_t id, ClubLogoAssetType colorType) const;
  std::vector<engine::Color> GetColorsByList(const std::vector<int32_t>& ids, ClubLogoAssetType forType) const;
  // The parsing colours of that type and their ids, in catalogue order.
  std::pair<std::vector<engine::Color>, std::vector<int32_t>> GetAllAvailableColors(ClubLogoAssetType forType) const;
  std::vector<int32_t> GetAllAvailableAssetOfType(ClubLogoAssetType assetType) const;
  // The distinct packages of the pattern, icon and frame, in that order.
  std::vector<std::string> GetBundleNameFromLogoData(const ClubLogoData& logoData) const;

  void InitPercentageTable();
  // A member's share of the club's league prize; 0 past the share table.
  int32_t GetPrize(int32_t forRank, int32_t totalPrize, int32_t memberCount);
};

}  // namespace RYClubs
