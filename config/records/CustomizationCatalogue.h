#pragma once
// The customisation catalogue's tables as the configuration reads them, by
// id in sheet order: items, item types, item groups and bot looks.

#include <cstdint>
#include <memory>

#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/CustomizationBotConfiguration.h"
#include "config/records/CustomizationItemGroupJsonData.h"
#include "config/records/CustomizationItemTypeJsonData.h"
#include "core/OrderedMap.h"

using CustomizationItemsTable = OrderedMap<int32_t, std::shared_ptr<CharacterCustomizationJsonData>>;
using CustomizationItemTypesTable = OrderedMap<int32_t, std::shared_ptr<CustomizationItemTypeJsonData>>;
using CustomizationItemGroupsTable = OrderedMap<int32_t, std::shared_ptr<CustomizationItemGroupJsonData>>;
using CustomizationBotConfigurationsTable = OrderedMap<int32_t, std::shared_ptr<CustomizationBotConfiguration>>;
