#pragma once
// One item of the customisation catalogue, as the configuration describes it,
// and the enumerations its rows name.

#include <cstdint>
#include <optional>
#include <string>

enum class CustomizationItemRarity : int32_t { common = 0, premium = 1, vip = 2 };

// The four characters, as a flag set; the group values are ORs of the singles.
enum class CharacterFilterFlag : int32_t {
  None = 0,
  ManStriker = 1,
  ManGoalkeeper = 2,
  Male = 3,
  WomanStriker = 4,
  Striker = 5,
  WomanGoalkeeper = 8,
  Goalkeeper = 10,
  Female = 12,
  All = 15,
};

// Whether the two share a character.
inline bool SharesCharacter(int32_t mask, CharacterFilterFlag flag) { return (mask & static_cast<int32_t>(flag)) != 0; }

class CharacterCustomizationJsonData {
 public:
  int32_t id = 0;
  std::string tag;
  int32_t typeId = 0;
  int32_t groupId = 0;
  CustomizationItemRarity rarity = CustomizationItemRarity::common;
  // Raw "defaultItemCfg": the substitutes per character, read once every item exists.
  std::string defaultItemIdConfiguration = "none";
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

  // Computed on first use and kept: model assets are found by it.
  const std::string& TagToLower();

  // Takes the template's shared fields; the id and the tag stay the row's own.
  void CopyFromTemplate(const CharacterCustomizationJsonData& source);

 private:
  std::optional<std::string> tagToLower;
};
