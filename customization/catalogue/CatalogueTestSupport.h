#pragma once
// Catalogue rows written in a test: items, types, groups and bot looks handed
// to the catalogue manager the way the configuration hands them over.

#include <initializer_list>
#include <memory>
#include <string>

#include "customization/catalogue/CharacterCustomizationManager.h"

namespace catalogue_test {

struct Rows {
  CharacterCustomizationManager::Items items;
  CharacterCustomizationManager::Types types;
  CharacterCustomizationManager::Groups groups;
  CharacterCustomizationManager::BotConfigurations looks;

  CharacterCustomizationJsonData& Item(int32_t id, std::string tag, int32_t type = 0, int32_t group = 0,
                                       CustomizationItemRarity rarity = CustomizationItemRarity::common,
                                       int32_t mask = 15) {
    auto row = std::make_shared<CharacterCustomizationJsonData>();
    row->id = id;
    row->tag = std::move(tag);
    row->typeId = type;
    row->groupId = group;
    row->rarity = rarity;
    row->characterMask = row->availableForCharacters = mask;
    row->foundInBags = true;
    items.Add(id, row);
    return *row;
  }
  CustomizationItemTypeJsonData& Type(int32_t id, std::string tag, std::string chance = "1",
                                      CustomizationItemTypeComboCriteria rule = CustomizationItemTypeComboCriteria::Single) {
    auto row = std::make_shared<CustomizationItemTypeJsonData>();
    row->id = id;
    row->typeTag = std::move(tag);
    row->botEquipChance = std::move(chance);
    row->chanceTempChanges = "none";
    row->comboCriteria = rule;
    types.Add(id, row);
    return *row;
  }
  CustomizationItemGroupJsonData& Group(int32_t id, std::string groupTag, std::string categoryTag = "style") {
    auto row = std::make_shared<CustomizationItemGroupJsonData>();
    row->id = id;
    row->groupTag = std::move(groupTag);
    row->categoryTag = std::move(categoryTag);
    groups.Add(id, row);
    return *row;
  }
  CustomizationBotConfiguration& Look(int32_t id, int32_t mask = 15) {
    auto row = std::make_shared<CustomizationBotConfiguration>();
    row->id = id;
    row->characterMask = mask;
    row->forcedItemsConfigurations = {{}};
    row->excludedItemsConfigurations = {{}};
    row->excludedTypeTags = {"none"};
    looks.Add(id, row);
    return *row;
  }
  void HandTo(CharacterCustomizationManager& catalogue) const { catalogue.Initialize(items, types, groups, looks); }
};

// A model asset of that name, as a bundle or the built-in data gives it.
inline std::shared_ptr<CharacterCustomizationModelSO> Model(std::string name) {
  auto model = std::make_shared<CharacterCustomizationModelSO>();
  model->name = std::move(name);
  return model;
}

// Every item of the catalogue gets a model: bot looks need one unless they may load from disk.
inline void ModelsForAll(CharacterCustomizationManager& catalogue, const Rows& rows) {
  for (const auto& [id, row] : rows.items) catalogue.AddCharacterCustomizationModel(Model(row->tag));
  catalogue.InitLoadedItems();
}

inline std::vector<int32_t> Ids(const CharacterCustomizationManager::ItemList& items) {
  std::vector<int32_t> ids;
  for (const CustomizationItemData* item : items) ids.push_back(item->id);
  return ids;
}

}  // namespace catalogue_test
