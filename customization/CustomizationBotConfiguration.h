#pragma once
// How computer-controlled opponents (and the player's default look) are
// dressed for a range of levels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CustomizationBotConfiguration {
 public:
  struct ActiveSlotsEntry {
    float weight = 0;
    // Comma-separated active slot ids.
    std::string slots;
  };

  int32_t id = 0;
  int32_t fromLevel = 0;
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
  std::optional<std::vector<ActiveSlotsEntry>> activeSlotsPercentages;

  // Entries written as: weight, a colon, a double-quoted list of slot ids.
  void ReadActiveSlotsPercentages(const std::optional<std::string>& activeSlotsPercentagesRaw);
};
