#pragma once
// The catalogue's runtime records, built by the catalogue manager from the
// configuration's rows and owned by it; everyone else holds pointers that stay
// valid until the next rebuild.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/CustomizationItemTypeJsonData.h"
#include "customization/character/CharacterCustomizationModelExtra1SO.h"
#include "customization/character/CharacterCustomizationModelSO.h"

class CustomizationItemType;
class CustomizationItemGroup;

class CustomizationItemData {
 public:
  using DefaultItem = std::pair<CharacterFilterFlag, CustomizationItemData*>;

  int32_t id = 0;
  CustomizationItemType* type = nullptr;
  CustomizationItemGroup* group = nullptr;
  std::string tag;
  CustomizationItemRarity rarity = CustomizationItemRarity::common;
  std::optional<std::vector<DefaultItem>> defaultItems;
  int32_t availableForCharacters = 0;
  bool alwaysOnTop = false;
  int32_t sortingOrderInUi = 0;
  float botEquipChanceMultiplier = 1.0f;
  int32_t minClientVersion = 0;
  int32_t maxClientVersion = 0;
  bool saveFallback = false;
  std::string package;
  bool foundInBags = false;
  bool ownedByDefault = false;
  bool modelInCache = false;
  std::shared_ptr<CharacterCustomizationModelSO> model;
  std::shared_ptr<CharacterCustomizationModelExtra1SO> extra1;
  std::vector<std::string> associationTags;
  std::optional<std::vector<int32_t>> associationTagHashes;
  int32_t tagHashesLastScore = 0;
  bool unavailableIfOfficialKitEquipped = false;
  std::string officialKitTag;
  int32_t officialKitHash = -1;

  // The hash that names tags and kits across the game in one run.
  static int32_t TagHash(const std::string& text);

  int32_t GetOfficialKitHash();
  bool HasOfficialKit() const { return !officialKitTag.empty(); }
  bool IsOfOfficialKit(int32_t kitHash) { return kitHash == GetOfficialKitHash(); }

  void BuildAssociationTagsHashesList();
  const std::vector<int32_t>& GetAssociationTagHashes();
  // How many of this item's tag hashes the list holds; kept as the last score.
  int32_t GetScore(const std::vector<int32_t>& tagHashes);
  int32_t GetLastScore() const { return tagHashesLastScore; }
  // Appends the item's hashes that the list lacks.
  void AddTagHashes(std::vector<int32_t>& tagHashes);

  // From the raw "defaultItemCfg" text, once every item exists.
  void ConfigureDefaultItems(const std::string& configuration,
                             const OrderedMap<int32_t, std::shared_ptr<CustomizationItemData>>& allItems);
  // The substitute for every character: the first pair for exactly All.
  CustomizationItemData* GetDefaultItem() const;
  // An exact pair wins; else the first pair sharing a bit.
  CustomizationItemData* GetDefaultItem(int32_t characterFilter) const;

  // "105(tag)".
  std::string ToString() const;
};

class CustomizationItemType {
 public:
  int32_t id = 0;
  std::string typeTag;
  CustomizationItemTypeComboCriteria comboCriteria = CustomizationItemTypeComboCriteria::Additive;
  // One entry per listed id; null where the id names nothing.
  std::vector<CustomizationItemData*> neededItems;
  std::vector<CustomizationItemData*> excludedItems;
  std::vector<CustomizationItemType*> excludedTypes;
  CustomizationItemData* unequipFallback = nullptr;
  float botEquipChance = 0;
  OrderedMap<int32_t, float> botEquipChanceByLevel;
  float botFullRandomChance = 0.4f;
  OrderedMap<int32_t, float> chanceTempChanges;
  std::vector<CustomizationItemData*> itemsWithThisType;

  // "0.3;4:0.8": the base chance and chances per bot-look row; empty text is 0.5.
  void ReadBotEquipChance(const std::string& text);
  // "12:-0.5;14:0.2": changes of later types' chances.
  void ReadChanceTempChanges(const std::string& text);
};

class CustomizationItemGroup {
 public:
  int32_t id = 0;
  std::string groupTag;
  CharacterCustomizationModelSO::EquipmentUIGroups group = CharacterCustomizationModelSO::EquipmentUIGroups::skins;
  std::string categoryTag;
  CharacterCustomizationModelSO::EquipmentUICategories category =
      CharacterCustomizationModelSO::EquipmentUICategories::style;
  CustomizationItemData* defaultItem = nullptr;
  std::vector<CustomizationItemData*> itemsInThisGroup;

  // Exact names; anything else keeps skins and style.
  void ReadTags(const std::string& groupText, const std::string& categoryText);
};
