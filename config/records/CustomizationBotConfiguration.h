#pragma once
// How computer-controlled opponents (and the player's first look) are
// dressed for a range of levels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CustomizationItemType;

class CustomizationBotConfiguration {
 public:
  struct StringPercentage {
    float percentage = 0;
    // A selected-slots list such as "1,2,3".
    std::string value;
  };

  int32_t id = 0;
  int32_t fromLevel = 0;
  // Below 1: no upper bound.
  int32_t toLevel = 0;
  int32_t characterMask = 0;
  bool usePlayerActiveSlots = false;
  float premiumPercentage = 0;
  float vipPercentage = 0;
  float premiumBallPercentage = 0;
  float vipBallPercentage = 0;
  float premiumTrailPercentage = 0;
  float vipTrailPercentage = 0;
  float commonEmotePercentage = 0;
  float premiumEmotePercentage = 0;
  float vipEmotePercentage = 0;
  bool useOnlyDefaults = false;
  float officialKitChance = 0;
  std::optional<std::vector<int32_t>> possibleOfficialKitsHashes;
  float randomNumberChance = 0;
  float overrideFullRandomChance = -1;
  std::vector<std::vector<int32_t>> forcedItemsConfigurations;
  std::vector<std::vector<int32_t>> excludedItemsConfigurations;
  std::vector<std::string> excludedTypeTags;
  std::optional<std::vector<StringPercentage>> activeSlotsPercentages;

  bool CanBeUsed(int32_t characters, int32_t level) const;
  float GetPremiumProbability() const;
  float GetVipProbability() const;
  float GetCommonProbability() const;
  // Defined by the catalogue, which owns the item types.
  bool CanEquipType(const CustomizationItemType& type) const;
  // Options written as: a whole number, a colon, a double-quoted slots list.
  void ReadActiveSlotsPercentages(const std::optional<std::string>& activeSlotsPercentagesRaw);
};
