#pragma once
// The customisation catalogue: items, types, groups and the bot looks, as the
// configuration hands them over. The customisation area builds the characters
// and the bots' dressing on top of these; so far this keeps what it is given.

#include <cstdint>
#include <map>
#include <memory>

#include "core/Manager.h"
#include "customization/CharacterCustomizationJsonData.h"
#include "customization/CustomizationBotConfiguration.h"
#include "customization/CustomizationItemGroupJsonData.h"
#include "customization/CustomizationItemTypeJsonData.h"

class CharacterCustomizationManager : public Manager<CharacterCustomizationManager> {
 public:
  using Items = std::map<int32_t, std::shared_ptr<CharacterCustomizationJsonData>>;
  using Types = std::map<int32_t, std::shared_ptr<CustomizationItemTypeJsonData>>;
  using Groups = std::map<int32_t, std::shared_ptr<CustomizationItemGroupJsonData>>;
  using BotConfigurations = std::map<int32_t, std::shared_ptr<CustomizationBotConfiguration>>;

  void Initialize(const Items& itemsData, const Types& typesData, const Groups& groupsData,
                  const BotConfigurations& botConfigurationData) {
    items = itemsData;
    types = typesData;
    groups = groupsData;
    botConfigurations = botConfigurationData;
  }

  Items items;
  Types types;
  Groups groups;
  BotConfigurations botConfigurations;
};
