/*
 * Holds the club settings, the logo parts and the league prize shares read from three
 * configuration sheets, and answers lookups on them. ReadSheets fills the tables, and the colour,
 * asset and bundle queries then search the logo list by id and type together. GetPrize turns a
 * rank into an amount using percentageByRank, and fills in a built-in table if no shares were
 * read.
 */
#include "clubs/ClubConfigurationData.h"

#include <cmath>

#include "clubs/ClubLogoData.h"
#include "config/ConfigurationArchive.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

namespace RYClubs {

namespace {

constexpr const char* kSettingsSheet = "clubSettings";
constexpr const char* kLogosSheet = "clubsLogos";
constexpr const char* kPercentageSheet = "clubsLeaguePercentage";

// The match is exact, including case. An unknown name gives nullopt, on which ReadSheets skips the
// row.
std::optional<ClubLogoAssetType> AssetTypeNamed(const std::string& name) {
  static const std::pair<const char*, ClubLogoAssetType> names[] = {
      {"Color_Frame", ClubLogoAssetType::Color_Frame}, {"Color_Pattern", ClubLogoAssetType::Color_Pattern},
      {"Color_Icon", ClubLogoAssetType::Color_Icon},   {"Frame", ClubLogoAssetType::Frame},
      {"Pattern", ClubLogoAssetType::Pattern},         {"Icon", ClubLogoAssetType::Icon}};
  for (const auto& [text, type] : names)
    if (name == text) return type;
  return std::nullopt;
}

}  // namespace

// The logo list and the shares are emptied first, so a missing sheet leaves them empty. The single
// settings are not reset: without their sheet they keep the values they had.
void ClubConfigurationData::ReadSheets(const ConfigurationArchive& archive) {
  LogoConfigurationData.clear();
  percentageByRank.clear();
  if (const ConfigList* rows = archive.GetSheetData(kSettingsSheet)) {
    // Each row writes the same members, so with several rows the last one wins.
    config_sheets::ForEachRow(kSettingsSheet, *rows, [&](const ConfigRow& row) {
      auto number = [&](const char* key, int32_t def) { return archive.ExtractIntFromDictionary(key, row, def); };
      auto flag = [&](const char* key, bool def) { return archive.ExtractBoolFromDictionary(key, row, def); };
      UnlockLevel = number("unlockLevel", 0);
      MaxClubsRecommendation = number("maximumRecommendations", 0);
      ClubMaxMemberCount = number("maximumClubMembers", 0);
      ClubCreationCost = number("clubCreationCost", 0);
      ClubNameValidationRegex = archive.ExtractStringFromDictionary("clubNameRegex", row, "");
      ClubDescriptionValidationRegex = archive.ExtractStringFromDictionary("clubDescriptionRegex", row, "");
      // A row without the list gives an empty vector, and no codes from an earlier read remain.
      ClubCountryCodes = archive.extractStringArrayFromDictionary("countryCodes", row).value_or(std::vector<std::string>{});
      clubLeagueThreshold = number("clubLeagueThreshold", 168);
      minimumClubNameLength = number("minimumClubNameLength", 2);
      maximumClubNameLength = number("maximumClubNameLength", 20);
      minimumClubDescriptionLength = number("minimumClubDescriptionLength", 2);
      maximumClubDescriptionLength = number("maximumClubDescriptionLength", 100);
      BeforeEndNotificationHour = number("beforeEndNotificationHour", 18);
      AfterEndNotificationHour = number("afterEndNotificationHour", 10);
      NotificationRandomDelay = number("notificationRandomDelay", 3600);
      WeightedClubLeaguePrize = flag("weightedClubLeaguePrize", true);
      clubSearchFilterMinMembers = number("clubSearchFilterMinMembers", 1);
      clubSearchFilterMaxMembers = number("clubSearchFilterMaxMembers", 21);
      clubSearchSortRandomEnabled = flag("clubSearchSortRandomEnabled", false);
      clubSearchDefaultTypeIsOpen = flag("clubSearchDefaultTypeIsOpen", true);
    });
  }
  if (const ConfigList* rows = archive.GetSheetData(kLogosSheet)) {
    config_sheets::ForEachRow(kLogosSheet, *rows, [&](const ConfigRow& row) {
      const std::string typeName = archive.ExtractStringFromDictionary("type", row, "");
      const std::optional<ClubLogoAssetType> type = AssetTypeNamed(typeName);
      if (!type) {
        engine::Debug::LogWarning("clubsLogos: a row of type '" + typeName + "' is skipped");
        return;
      }
      ClubLogoConfigurationData entry;
      entry.Id = archive.ExtractIntFromDictionary("id", row, -1);
      entry.assetType = *type;
      entry.package = archive.ExtractStringFromDictionary("package", row, "");
      entry.value = archive.ExtractStringFromDictionary("value", row, "");
      entry.colorChannels = archive.ExtractIntFromDictionary("colorChannels", row, 1);
      // Goes through SetLogoEntry so that a repeated id and type replaces the earlier row and does
      // not add a second one.
      SetLogoEntry(std::move(entry));
    });
  }
  if (const ConfigList* rows = archive.GetSheetData(kPercentageSheet)) {
    config_sheets::ForEachRow(kPercentageSheet, *rows, [&](const ConfigRow& row) {
      // The position in the sheet is the rank: the first row is the share of rank 0. Reordering
      // the rows changes who gets what.
      percentageByRank.push_back(archive.ExtractFloatFromDictionary("prize_percentage", row, 0.0f));
    });
  }
}

// An entry is identified by id and type together, so a frame and an icon may both have id 1. A
// replacement takes the old one's place, which keeps the order the listing methods return.
void ClubConfigurationData::SetLogoEntry(ClubLogoConfigurationData entry) {
  for (ClubLogoConfigurationData& known : LogoConfigurationData) {
    if (known.Id == entry.Id && known.assetType == entry.assetType) {
      known = std::move(entry);
      return;
    }
  }
  LogoConfigurationData.push_back(std::move(entry));
}

// The pointer leads into LogoConfigurationData and holds only until the list changes, through
// ReadSheets or SetLogoEntry.
const ClubLogoConfigurationData* ClubConfigurationData::FindLogoEntry(int32_t id, ClubLogoAssetType type) const {
  for (const ClubLogoConfigurationData& entry : LogoConfigurationData)
    if (entry.Id == id && entry.assetType == type) return &entry;
  return nullptr;
}

// An unknown id, an empty value and text that does not parse all end in magenta, so the caller
// always gets a colour to draw with.
engine::Color ClubConfigurationData::GetColorById(int32_t id, ClubLogoAssetType colorType) const {
  const ClubLogoConfigurationData* entry = FindLogoEntry(id, colorType);
  engine::Color color;
  if (entry != nullptr && !entry->value.empty() && engine::Color::TryParseHtmlString(entry->value, color)) return color;
  return engine::Color::magenta();
}

// Returns one colour per id in the same order, with magenta for those not found, so the result can
// be indexed like ids.
std::vector<engine::Color> ClubConfigurationData::GetColorsByList(const std::vector<int32_t>& ids,
                                                                  ClubLogoAssetType forType) const {
  std::vector<engine::Color> colors;
  colors.reserve(ids.size());
  for (int32_t id : ids) colors.push_back(GetColorById(id, forType));
  return colors;
}

// The two vectors run in parallel: the colour at a position belongs to the id at the same
// position. A value that does not parse is left out of both, unlike in GetColorById, so magenta is
// not offered as a choice by mistake.
std::pair<std::vector<engine::Color>, std::vector<int32_t>> ClubConfigurationData::GetAllAvailableColors(
    ClubLogoAssetType forType) const {
  std::pair<std::vector<engine::Color>, std::vector<int32_t>> out;
  for (const ClubLogoConfigurationData& entry : LogoConfigurationData) {
    engine::Color color;
    if (entry.assetType != forType || !engine::Color::TryParseHtmlString(entry.value, color)) continue;
    out.first.push_back(color);
    out.second.push_back(entry.Id);
  }
  return out;
}

std::vector<int32_t> ClubConfigurationData::GetAllAvailableAssetOfType(ClubLogoAssetType assetType) const {
  std::vector<int32_t> ids;
  for (const ClubLogoConfigurationData& entry : LogoConfigurationData)
    if (entry.assetType == assetType) ids.push_back(entry.Id);
  return ids;
}

// Names come in the order pattern, icon, frame. Parts without an entry or package add nothing, and
// a package shared by several parts is named once, so the result has from zero to three names.
std::vector<std::string> ClubConfigurationData::GetBundleNameFromLogoData(const ClubLogoData& logoData) const {
  std::vector<std::string> names;
  const std::pair<int32_t, ClubLogoAssetType> parts[] = {{logoData.patternId, ClubLogoAssetType::Pattern},
                                                         {logoData.iconId, ClubLogoAssetType::Icon},
                                                         {logoData.frameId, ClubLogoAssetType::Frame}};
  for (const auto& [id, type] : parts) {
    const ClubLogoConfigurationData* entry = FindLogoEntry(id, type);
    if (entry == nullptr || entry->package.empty()) continue;
    bool known = false;
    for (const std::string& name : names) known = known || name == entry->package;
    if (!known) names.push_back(entry->package);
  }
  return names;
}

// The 22 shares add up to 1: 0.37 for the first three, 0.21 for the next three, 0.20 for five at
// 0.04 and 0.22 for eleven at 0.02.
void ClubConfigurationData::InitPercentageTable() {
  percentageByRank = {0.15f, 0.12f, 0.10f, 0.07f, 0.07f, 0.07f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f,
                      0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f};
}

// Ranks count from 0. With weighting, a share is divided by the sum of the shares of the club's
// members, so that a small club still hands out about the whole prize. For 1000 and 3 members
// under the built-in table the sum is 0.37, and the ranks get 405, 324 and 270; rounding each one
// separately leaves the total at 999. Not const, because the first call may fill the table.
int32_t ClubConfigurationData::GetPrize(int32_t forRank, int32_t totalPrize, int32_t memberCount) {
  if (memberCount <= 0) return 0;
  if (percentageByRank.empty()) InitPercentageTable();
  const int32_t shares = static_cast<int32_t>(percentageByRank.size());
  if (forRank < 0 || forRank >= shares) {
    engine::Debug::LogError("Club league prize: rank " + std::to_string(forRank) + " lies past the " +
                            std::to_string(shares) + " shares; no prize");
    return 0;
  }
  // A divisor of 1 leaves the share as it is: without weighting, rank 0 of 1000 gets 150 under the
  // built-in table, whatever the member count.
  float divisor = 1.0f;
  if (WeightedClubLeaguePrize) {
    if (memberCount > shares)
      engine::Debug::LogError("Club league prize: " + std::to_string(memberCount) + " members but " +
                              std::to_string(shares) + " shares; the shares there are are summed");
    divisor = 0.0f;
    // Stops at whichever is smaller, members or shares, so a club larger than the table does not
    // read past its end.
    for (int32_t i = 0; i < memberCount && i < shares; ++i) divisor += percentageByRank[static_cast<size_t>(i)];
    // Shares read from the sheet may all be 0, which would make the division below meaningless.
    if (divisor <= 0.0f) return 0;
  }
  const float share = percentageByRank[static_cast<size_t>(forRank)] * static_cast<float>(totalPrize) / divisor;
  // Halves go to the even neighbour (the default rounding mode).
  return static_cast<int32_t>(std::nearbyint(share));
}

}  // namespace RYClubs
