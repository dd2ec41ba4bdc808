#pragma once
// One item of the customisation catalogue, as the configuration describes it,
// and the enumerations its rows name.

#include <cstdint>
#include <optional>
#include <string>

enum class CustomizationItemRarity : int32_t { common = 0, premium = 1, vip = 2 };

// The four characters, as a flag set.
enum CharacterFilterFlag : int32_t { ManStriker = 1, ManGoalkeeper = 2, WomanStriker = 4, WomanGoalkeeper = 8 };

class CharacterCustomizationJsonData {
 public:
  int32_t id = 0;
  std::string tag;
  int32_t typeId = 0;
  int32_t groupId = 0;
  CustomizationItemRarity rarity = CustomizationItemRarity::common;
  int32_t characterMask = 0;
  int32_t availableForCharacters = 0;
  bool alwaysOnTop = false;
  int32_t sortingOrderInUi = 0;
  float botEquipChanceMultiplier = 1.0f;
  std::optional<std::string> officialKitTag;
  bool unavailableIfOfficialKitEquipped = false;
  std::optional<std::string> associationTagsString;
  int32_t minClientVersion = 0;
  int32_t maxClientVersion = 0;
  std::optional<std::string> package;
  bool foundInBags = false;
  bool ownedByDefault = false;
  bool saveFallback = false;

  // Takes every field of the template except the id, the tag and saveFallback.
  void CopyFromTemplate(const CharacterCustomizationJsonData& source) {
    const int32_t keepId = id;
    std::string keepTag = tag;
    const bool keepSaveFallback = saveFallback;
    *this = source;
    id = keepId;
    tag = std::move(keepTag);
    saveFallback = keepSaveFallback;
  }
};
