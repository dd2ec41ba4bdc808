/*
 * Plain record of one item type: its combination rule, the ids it needs or excludes, and its
 * chances for bots.
 */
#pragma once
// An item type of the customisation catalogue (what combines with what).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CustomizationItemTypeComboCriteria : int32_t { Additive = 0, Exclusive = 1, Single = 2, Multiple = 3 };

class CustomizationItemTypeJsonData {
 public:
  int32_t id = 0;
  std::string typeTag;
  CustomizationItemTypeComboCriteria comboCriteria = CustomizationItemTypeComboCriteria::Additive;
  // Optional, like the two lists below, so an unset list can be told from an empty one.
  std::optional<std::vector<int32_t>> neededItemsIds;
  std::optional<std::vector<int32_t>> excludedItemsIds;
  std::optional<std::vector<int32_t>> excludedTypesIds;
  // Starts at -1, which keeps an unset fallback apart from id 0.
  int32_t unequipFallback = -1;
  std::string botEquipChance;
  std::string chanceTempChanges;
  float botFullRandomChance = 0.4f;
};
