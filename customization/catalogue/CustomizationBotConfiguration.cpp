// The part of the bot looks' record that reads the catalogue's item types;
// the rest of the record is the configuration's (config/records).

#include <algorithm>

#include "config/records/CustomizationBotConfiguration.h"
#include "customization/catalogue/CustomizationItemData.h"

bool CustomizationBotConfiguration::CanEquipType(const CustomizationItemType& type) const {
  return std::find(excludedTypeTags.begin(), excludedTypeTags.end(), type.typeTag) == excludedTypeTags.end();
}
