// The customisation catalogue, the bot looks, the official kits, the balls
// and the ball perks.

#include <algorithm>
#include <cctype>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"

using config_sheets::RequiredEnum;
using config_sheets::RequiredInt;
using config_sheets::RequiredText;
using config_sheets::RowError;
using config_sheets::Trimmed;

namespace {

// The length is checked first, which keeps the index inside the three letters and rejects longer
// texts such as "all,". The cast to unsigned char is needed because tolower is undefined for
// negative char values.
bool IsAll(std::string_view text) {
  if (text.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != "all"[i]) return false;
  return true;
}

// "all" (any case) is every character; otherwise comma-separated flag names or-ed together.
int32_t CharacterMask(const ConfigurationManager& m, const ConfigRow& row) {
  // A row without the column gets mask 0, which is different from "all". If the column is there,
  // its text has to be usable, because an unknown name below throws.
  if (!row.Contains("characterMask")) return 0;
  const std::string text = RequiredText(m, row, "characterMask");
  // 15 has the four lowest bits set, which is the mask that names or-ed together would give if
  // they covered those four bits.
  if (IsAll(text)) return 15;
  const auto* flags = engine::TypeRegistry::Instance().FindEnum<CharacterFilterFlag>();
  int32_t mask = 0;
  for (const std::string& part : ConfigurationArchive::ParseStringArray(text)) {
    // Trimming lets names be written with spaces after the commas. The matched value is a bit
    // pattern, so values 1 and 4 combine to 5, and naming a character twice changes nothing.
    auto value = ConfigurationArchive::MatchEnum(Trimmed(part), ConfigurationArchive::StringFormatExtraction::None, flags);
    if (!value) throw RowError("characterMask", "'" + part + "' names no character");
    mask |= static_cast<int32_t>(*value);
  }
  return mask;
}

// Adds a bundle name once and keeps the order of first appearance. Absent, empty and "none" names
// are ignored, so callers can pass an item's package unchecked. The duplicate check also means
// that parsing the same sheets again does not lengthen the list.
void AddPackage(std::vector<std::string>& packages, const std::optional<std::string>& package) {
  if (!package || package->empty() || *package == ConfigurationArchive::NONE_TEXT) return;
  if (std::find(packages.begin(), packages.end(), *package) == packages.end()) packages.push_back(*package);
}

// The columns an item shares with its template, read from the row alone.
void ReadItemColumns(const ConfigurationManager& m, const ConfigRow& row, CharacterCustomizationJsonData& item) {
  item.typeId = m.ExtractIntFromDictionary("type", row, 0);
  item.groupId = m.ExtractIntFromDictionary("group", row, 0);
  // Rarity has no fallback: a template or a plain item without a valid one raises an error, unlike
  // the columns here that carry a default.
  item.rarity = RequiredEnum<CustomizationItemRarity>(m, row, "rarity");
  item.defaultItemIdConfiguration = m.ValueText(m.ExtractValue("defaultItemCfg", row));
  item.characterMask = CharacterMask(m, row);
  item.availableForCharacters = item.characterMask;
  item.alwaysOnTop = m.ExtractBoolFromDictionary("alwaysOnTop", row, false);
  const std::string sorting = m.ValueText(m.ExtractValue("sortingOrderUI", row));
  // "none" leaves the item's own default order in place. Other text has to be an integer, so a
  // typing error is reported instead of sorting the item somewhere unexpected.
  if (sorting != ConfigurationArchive::NONE_TEXT) {
    auto order = ConfigurationArchive::ParseInt32(sorting);
    if (!order) throw RowError("sortingOrderUI", "'" + sorting + "' is not an integer");
    item.sortingOrderInUi = *order;
  }
  item.botEquipChanceMultiplier = m.ExtractFloatFromDictionary("botEquipChanceMultiplier", row, 1.0f);
  item.officialKitTag = m.ExtractNullableString("OKTag", row);
  item.unavailableIfOfficialKitEquipped = m.ExtractBoolFromDictionary("unavailableWithOK", row, false);
  item.associationTagsString = m.ExtractNullableString("associationTags", row);
  item.minClientVersion = m.ExtractIntFromDictionary("minClientVersion", row, 0);
  item.maxClientVersion = m.ExtractIntFromDictionary("maxClientVersion", row, 0);
  item.package = m.ExtractNullableString("bundlePackage", row);
  item.foundInBags = m.ExtractBoolFromDictionary("foundInBags", row, false);
  item.ownedByDefault = m.ExtractBoolFromDictionary("default", row, false);
  item.saveFallback = m.ExtractBoolFromDictionary("saveFallback", row, false);
}

// Where the row gives a value, it overrides the template's.
void ReadItemOverrides(const ConfigurationManager& m, const ConfigRow& row, CharacterCustomizationJsonData& item) {
  // Treats an empty cell like a missing one, so clearing a cell in the sheet falls back to the
  // template and does not blank the field.
  auto text = [&](const char* key) {
    auto value = m.ExtractNullableString(key, row);
    return (value && !value->empty()) ? value : std::nullopt;
  };
  // Writes only if the cell holds a readable boolean. An explicit false can therefore switch off a
  // true from the template, while a missing or unreadable cell leaves it alone.
  auto flag = [&](const char* key, bool& field) {
    if (auto value = m.ExtractNullableString(key, row))
      if (auto b = ConfigurationArchive::GetNullableBool(*value)) field = *b;
  };
  // -1 stands for no value, so only numbers from 0 upwards override. With template type 3, a cell
  // of 0 gives 0 and a missing cell keeps 3.
  if (int32_t v = m.ExtractIntFromDictionary("type", row, -1); v >= 0) item.typeId = v;
  if (int32_t v = m.ExtractIntFromDictionary("group", row, -1); v >= 0) item.groupId = v;
  // The presence test comes first because RequiredEnum would throw on the blank cell that here
  // simply means the template's rarity.
  if (text("rarity")) item.rarity = RequiredEnum<CustomizationItemRarity>(m, row, "rarity");
  flag("alwaysOnTop", item.alwaysOnTop);
  flag("unavailableWithOK", item.unavailableIfOfficialKitEquipped);
  flag("foundInBags", item.foundInBags);
  flag("default", item.ownedByDefault);
  flag("saveFallback", item.saveFallback);
  if (m.HasValue("sortingOrderUI", row)) {
    const std::string sorting = m.ValueText(m.ExtractValue("sortingOrderUI", row));
    if (sorting != ConfigurationArchive::NONE_TEXT) {
      auto order = ConfigurationArchive::ParseInt32(sorting);
      if (!order) throw RowError("sortingOrderUI", "'" + sorting + "' is not an integer");
      item.sortingOrderInUi = *order;
    }
  }
  // The same convention with a float: 0 is a real override, and only a negative or missing value
  // keeps the template's multiplier.
  if (float v = m.ExtractFloatFromDictionary("botEquipChanceMultiplier", row, -1.0f); v >= 0) item.botEquipChanceMultiplier = v;
  if (auto v = text("defaultItemCfg")) item.defaultItemIdConfiguration = *v;
  if (auto v = text("OKTag")) item.officialKitTag = v;
  if (auto v = text("associationTags")) item.associationTagsString = v;
  if (auto v = text("bundlePackage")) item.package = v;
  if (int32_t v = m.ExtractIntFromDictionary("minClientVersion", row, -1); v >= 0) item.minClientVersion = v;
  if (int32_t v = m.ExtractIntFromDictionary("maxClientVersion", row, -1); v >= 0) item.maxClientVersion = v;
}

// "1,2/3" gives the groups [1, 2] and [3]; parts that are no integer are left out.
std::vector<std::vector<int32_t>> ItemGroups(const std::string& text) {
  // Each slash closes a group, so n slashes give n + 1 groups. For "1,2/3" the first pass cuts
  // "1,2" and moves start to 4, and the second finds no slash, takes "3" and stops.
  std::vector<std::vector<int32_t>> groups;
  size_t start = 0;
  while (true) {
    const size_t slash = text.find('/', start);
    const std::string group = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // The group is added before its parts are read, so one without any integer stays as an empty
    // entry and later groups keep their position. A text such as "none" gives a single empty
    // group.
    std::vector<int32_t>& ids = groups.emplace_back();
    for (const std::string& part : ConfigurationArchive::ParseStringArray(group))
      if (auto id = ConfigurationArchive::ParseInt32(Trimmed(part))) ids.push_back(*id);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return groups;
}

}  // namespace

// Levels 0 to 3 have an amount; -1 tells the caller that the level has none.
float ConfigurationManager::CustomizationInfoData::GetAmountByLevel(int32_t level) const {
  switch (level) {
    case 0: return lv_0;
    case 1: return lv_1;
    case 2: return lv_2;
    case 3: return lv_3;
    default: return -1.0f;
  }
}

// ---- catalogue ----

void ConfigurationManager::ParseCustomizationList() {
  // Templates live only for this call and are read first, because both item sheets below resolve
  // their template names against them. The tables filled afterwards are members, each emptied
  // before its sheet is read.
  CustomizationTemplates templates;
  if (const ConfigList* rows = GetSheetData("customizationItemTemplates")) ParseCustomizationTemplates(*rows, templates);

  customItemDict.clear();
  ParseCustomizationItemsFromList(config_sheets::Required(*this, "customizationList"), "customizationList",
                                  customItemDict, templates);
  // Badges go into the same table after the main list, so an id that occurs in both keeps the item
  // from the main list.
  if (const ConfigList* rows = GetSheetData("customizationBadgesList"))
    ParseCustomizationItemsFromList(*rows, "customizationBadgesList", customItemDict, templates);

  customItemTypeDict.clear();
  if (const ConfigList* rows = GetSheetData("customizationItemType")) {
    config_sheets::ForEachRow("customizationItemType", *rows, [&](const ConfigRow& row) {
      auto type = std::make_shared<CustomizationItemTypeJsonData>();
      type->id = RequiredInt(*this, row, "id");
      type->typeTag = RequiredText(*this, row, "typeTag");
      type->comboCriteria = RequiredEnum<CustomizationItemTypeComboCriteria>(*this, row, "comboCriteria");
      type->neededItemsIds = extractIntArrayFromDictionary("neededItemsIds", row);
      type->excludedItemsIds = extractIntArrayFromDictionary("excludedItemsIds", row);
      type->excludedTypesIds = extractIntArrayFromDictionary("excludedTypesIds", row);
      type->unequipFallback = ExtractIntFromDictionary("fallBack", row, -1);
      type->botEquipChance = ValueText(ExtractValue("botEquipChance", row));
      type->chanceTempChanges = RequiredText(*this, row, "chanceTempChanges");
      type->botFullRandomChance = ExtractFloatFromDictionary("botFullRandomChance", row, 0.4f);
      // Unlike catalogue items, where a repeated id is passed over, a repeated type id is an
      // error. Groups and bot looks follow the same rule.
      if (!customItemTypeDict.Add(type->id, type))
        throw RowError("id", "item type " + std::to_string(type->id) + " is already defined");
    });
  }

  cusomItemGroupDict.clear();
  if (const ConfigList* rows = GetSheetData("customizationItemGroup")) {
    config_sheets::ForEachRow("customizationItemGroup", *rows, [&](const ConfigRow& row) {
      auto group = std::make_shared<CustomizationItemGroupJsonData>();
      group->id = RequiredInt(*this, row, "id");
      group->groupTag = RequiredText(*this, row, "groupTag");
      group->categoryTag = RequiredText(*this, row, "categoryTag");
      group->defaultItemId = ParseInt32(ValueText(ExtractValue("defaultItemId", row)));
      if (!cusomItemGroupDict.Add(group->id, group))
        throw RowError("id", "item group " + std::to_string(group->id) + " is already defined");
    });
  }

  botConfigurationData.clear();
  const int32_t version = ClientVersionId();
  // Bot looks and player looks share one table, so an id may not be used in both sheets. The
  // helper holds that check for the two loops.
  auto addBotLook = [&](const std::shared_ptr<CustomizationBotConfiguration>& look) {
    if (!botConfigurationData.Add(look->id, look))
      throw RowError("id", "bot look " + std::to_string(look->id) + " is already defined");
  };
  if (const ConfigList* rows = GetSheetData("customizationBotConfig")) {
    config_sheets::ForEachRow("customizationBotConfig", *rows, [&](const ConfigRow& row) {
      // Rows outside the client's version range leave before their id is read, so two looks may
      // share an id if their ranges do not overlap.
      if (ExtractIntFromDictionary("minClientVersion", row, 0) > version) return;
      const int32_t maxVersion = ExtractIntFromDictionary("maxClientVersion", row, 0);
      // A maximum below 1 means no upper limit, and the limit itself is included. For client
      // version 50, a maximum of 0 or 50 keeps the row and 49 drops it.
      if (maxVersion >= 1 && maxVersion < version) return;
      auto look = std::make_shared<CustomizationBotConfiguration>();
      look->fromLevel = ExtractIntFromDictionary("fromLevel", row, 0);
      look->toLevel = ExtractIntFromDictionary("toLevel", row, 0);
      look->usePlayerActiveSlots = ExtractBoolFromDictionary("usePlayerActiveSlots", row, false);
      look->ReadActiveSlotsPercentages(ExtractNullableString("activeSlotsPercentages", row));
      ReadBotConfigurationData(row, *look);
      addBotLook(look);
    });
  }
  if (const ConfigList* rows = GetSheetData("customizationPlayerConfig")) {
    config_sheets::ForEachRow("customizationPlayerConfig", *rows, [&](const ConfigRow& row) {
      auto look = std::make_shared<CustomizationBotConfiguration>();
      // Player looks carry no level or version columns here: the range is fixed at 0 to 1 and each
      // row is added whatever the client version.
      look->fromLevel = 0;
      look->toLevel = 1;
      ReadBotConfigurationData(row, *look);
      addBotLook(look);
    });
  }
}

// Fills the caller's map with complete items that have no id or tag, since those belong to the
// rows that use the template. Templates are read with the strict column reader, so a later item
// can rely on a valid rarity.
void ConfigurationManager::ParseCustomizationTemplates(const ConfigList& rows, CustomizationTemplates& templates) const {
  config_sheets::ForEachRow("customizationItemTemplates", rows, [&](const ConfigRow& row) {
    CharacterCustomizationJsonData item;
    ReadItemColumns(*this, row, item);
    templates.emplace(RequiredText(*this, row, "templateName"), item);  // the first of a name stays
  });
}

// Builds each item either from a template plus overrides or from its own columns, then adds it to
// the shared table. Called once for each item sheet with the same table and templates.
void ConfigurationManager::ParseCustomizationItemsFromList(const ConfigList& rows, std::string_view sheetName,
                                                           CustomizationItemsTable& items,
                                                           const CustomizationTemplates& templates) {
  config_sheets::ForEachRow(sheetName, rows, [&](const ConfigRow& row) {
    auto item = std::make_shared<CharacterCustomizationJsonData>();
    const std::optional<std::string> templateName = ExtractNullableString("templateName", row);
    // A missing, empty or unknown template name leads to the end iterator, and the row is then
    // read as a full item that must bring its own rarity.
    auto base = (templateName && !templateName->empty()) ? templates.find(*templateName) : templates.end();
    if (base != templates.end()) {
      item->CopyFromTemplate(base->second);
      // The fallback mark is not inherited from the template. The reset has to come before the
      // overrides, which can still set it from the item's own row.
      item->saveFallback = false;
      ReadItemOverrides(*this, row, *item);
    } else {
      ReadItemColumns(*this, row, *item);
    }
    // Id and tag are set after either path, so they come from the row even when the rest was
    // copied.
    item->id = RequiredInt(*this, row, "id");
    item->tag = RequiredText(*this, row, "tag");
    // Leaving here also skips the bundle, so a repeated row does not add a package for an item
    // that is not in the catalogue.
    if (!items.Add(item->id, item)) return;  // the first row of an id wins
    AddPackage(customizationAssetBundlePackNames, item->package);
  });
}

// Reads the columns that bot and player looks have in common. Level range and active slots are
// left to the caller, which also adds the look to the table.
void ConfigurationManager::ReadBotConfigurationData(const ConfigRow& row, CustomizationBotConfiguration& look) const {
  look.id = RequiredInt(*this, row, "id");
  look.characterMask = CharacterMask(*this, row);
  look.premiumPercentage = static_cast<float>(ExtractIntFromDictionary("premiumPercentage", row, 0));
  look.vipPercentage = static_cast<float>(ExtractIntFromDictionary("vipPercentage", row, 0));
  // The two general percentages serve as fallbacks for ball, trail and emote, so they must be read
  // before those. A row with premium 30 and only vipBallPercentage set still gets 30 for premium
  // balls.
  const int32_t premium = static_cast<int32_t>(look.premiumPercentage);
  const int32_t vip = static_cast<int32_t>(look.vipPercentage);
  look.premiumBallPercentage = static_cast<float>(ExtractIntFromDictionary("premiumBallPercentage", row, premium));
  look.vipBallPercentage = static_cast<float>(ExtractIntFromDictionary("vipBallPercentage", row, vip));
  look.premiumTrailPercentage = static_cast<float>(ExtractIntFromDictionary("premiumTrailPercentage", row, premium));
  look.vipTrailPercentage = static_cast<float>(ExtractIntFromDictionary("vipTrailPercentage", row, vip));
  // Common emotes default to what premium and vip leave over: 30 and 10 give 60. With 80 and 40
  // the rest would be -20, which max turns into 0.
  look.commonEmotePercentage =
      static_cast<float>(ExtractIntFromDictionary("commonEmotePercentage", row, std::max(0, 100 - premium - vip)));
  look.premiumEmotePercentage = static_cast<float>(ExtractIntFromDictionary("premiumEmotePercentage", row, premium));
  look.vipEmotePercentage = static_cast<float>(ExtractIntFromDictionary("vipEmotePercentage", row, vip));
  look.useOnlyDefaults = ExtractIntFromDictionary("useOnlyDefaults", row, 0) > 0;
  look.officialKitChance = ExtractFloatFromDictionary("officialKitChance", row, 0.0f);
  // Kit names are read only when a kit can be chosen at all; with a chance of 0 the list stays
  // unset.
  if (look.officialKitChance > 0) {
    if (auto kits = ExtractNullableString("possibleOfficialKits", row)) {
      for (const std::string& name : extractStringArrayFromString(*kits)) {
        if (name.empty()) continue;
        // The list is created with the first usable name, so a cell with only empty names leaves
        // it unset and not empty. Kits are stored as hashes of their names, so a comparison has to
        // use the same TextHash.
        if (!look.possibleOfficialKitsHashes) look.possibleOfficialKitsHashes.emplace();
        look.possibleOfficialKitsHashes->push_back(OfficialKitDescription::TextHash(name));
      }
    }
  }
  look.randomNumberChance = ExtractFloatFromDictionary("randomNuberChance", row, 0.0f);
  // The default of -1 lies outside the range of a chance and so marks a look that has no override.
  look.overrideFullRandomChance = ExtractFloatFromDictionary("overrideFullRandomChance", row, -1.0f);
  look.forcedItemsConfigurations = ItemGroups(ValueText(ExtractValue("forcedItems", row)));
  look.excludedItemsConfigurations = ItemGroups(ValueText(ExtractValue("excludedItems", row)));
  look.excludedTypeTags.clear();
  for (const std::string& tag : extractStringArrayFromString(RequiredText(*this, row, "excludedTypeTags")))
    look.excludedTypeTags.emplace_back(Trimmed(tag));
}

// Passes the four tables to the hook, if one is set. It does no parsing itself, so
// ParseCustomizationList has to run first for the receiver to get current data.
void ConfigurationManager::InitializeCharacterCustomizationManager() {
  if (hooks().customizationCatalogueParsed)
    hooks().customizationCatalogueParsed(customItemDict, customItemTypeDict, cusomItemGroupDict, botConfigurationData);
}

// ---- official kits ----

void ConfigurationManager::ParseOfficialKits() {
  // Kits, orders and packages are collected in locals and not kept in the manager; the hooks at
  // the end are their only way out. Both sheets are read before either hook runs.
  std::vector<std::shared_ptr<OfficialKitDescription>> kits;
  std::vector<std::string> packages;
  config_sheets::ForEachRow("officialKits", config_sheets::Required(*this, "officialKits"), [&](const ConfigRow& row) {
    auto kit = std::make_shared<OfficialKitDescription>();
    kit->id = RequiredInt(*this, row, "id");
    kit->name = ExtractNullableString("officialKitName", row);
    kit->packageName = ExtractNullableString("package", row);
    kit->purchaseId = ExtractNullableString("purchaseId", row);
    kit->localizedTextsIds = extractStringArrayFromDictionary("localizedTextsIds", row);
    kit->itemIds = extractIntArrayFromDictionary("itemIds", row);
    kit->canBeNew = ExtractBoolFromDictionary("canBeNew", row, false);
    // A missing version limit is stored as -1 here, while catalogue items use 0.
    kit->minClientVersion = ExtractIntFromDictionary("minClientVersion", row, -1);
    kit->maxClientVersion = ExtractIntFromDictionary("maxClientVersion", row, -1);
    kit->extraData = ExtractStringFromDictionary("extraData", row, "");
    kits.push_back(kit);
    AddPackage(packages, kit->packageName);
  });
  std::vector<OfficialKitOrder> orders;
  config_sheets::ForEachRow("officialKitsOrdering", config_sheets::Required(*this, "officialKitsOrdering"),
                            [&](const ConfigRow& row) {
                              OfficialKitOrder order;
                              order.countryCode = ExtractNullableString("countryCode", row);
                              order.officialKitsNames = extractStringArrayFromDictionary("officialKitNames", row);
                              orders.push_back(std::move(order));
                            });
  // Bundles are declared before the kits are handed over, so a receiver that looks for a kit's
  // bundle finds it declared. With no packages that call is skipped, but the kits are still
  // delivered.
  if (!packages.empty() && hooks().declareOfficialKitBundles) hooks().declareOfficialKitBundles(packages);
  if (hooks().officialKitsParsed) hooks().officialKitsParsed(kits, orders);
}

// ---- balls ----

void ConfigurationManager::ParseBallPropertiesList() {
  // Needs otherProductsDictionary to be filled beforehand, because each ball is tied to its
  // upgrade product while its row is read.
  ballsJsonsDictionary.clear();
  config_sheets::ForEachRow("ballsList", config_sheets::Required(*this, "ballsList"), [&](const ConfigRow& row) {
    auto ball = std::make_shared<BallJsonData>();
    ball->id = RequiredInt(*this, row, "id");
    ball->QuantityId = RequiredInt(*this, row, "quantityId");
    ball->UpgradePurchaseId = RequiredInt(*this, row, "purchaseId");
    std::string tag = RequiredText(*this, row, "tag");
    // Tags are stored in lower case, so code that looks up a ball by tag has to compare with
    // lower-case text.
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ball->Tag = tag;
    ball->category = RequiredEnum<BallJsonData::BallCategory>(*this, row, "category");
    ball->levelToUnlock = RequiredInt(*this, row, "level");
    // Parses one list column and rethrows a format error together with the column's name, which
    // the array parser does not receive.
    auto ints = [&](const char* key) {
      try {
        return ParseIntArray(ValueText(ExtractValue(key, row)));
      } catch (const ConfigurationFormatError& e) {
        throw RowError(key, e.what());
      }
    };
    ball->AccuracyLevelString = ints("accuracy");
    ball->CurveLevelString = ints("curve");
    ball->PowerLevelString = ints("power");
    ball->levelValueList = ints("maxValuePerLevel");
    ball->cardNumber = ExtractIntFromDictionary("cardNumber", row, 0);
    ball->MinClientVersion = ExtractIntFromDictionary("minClientVersion", row, 0);
    auto product = otherProductsDictionary.find(ball->UpgradePurchaseId);
    // A ball whose product is unknown is an error, since the lines below read the product's price
    // list through the pointer.
    if (product == otherProductsDictionary.end())
      throw RowError("purchaseId", "no other product " + std::to_string(ball->UpgradePurchaseId));
    ball->productData = product->second;
    ball->MinTier = ExtractIntFromDictionary("minTier", row, 0);
    ball->foundInBags = ExtractBoolFromDictionary("foundInBags", row, false);
    ball->UpgradeCosts = ball->productData->priceList;
    ball->package = ExtractNullableString("package", row);
    // Checked only after the row has been read in full, so even a repeated ball must be well
    // formed. As in the catalogue, its package is not added.
    if (ballsJsonsDictionary.count(ball->id)) return;  // the first row of an id wins
    ballsJsonsDictionary.emplace(ball->id, ball);
    AddPackage(customizationAssetBundlePackNames, ball->package);
  });
}

void ConfigurationManager::ParseBallsBonusDictionary() {
  // Perks are read only when balls have been parsed, so ParseBallPropertiesList has to run first.
  // The perks sheet and a hook that confirms the feature are needed too; if one is absent, the
  // parsed hook is not called.
  if (ballsJsonsDictionary.empty()) return;
  const ConfigList* rows = GetSheetData("activableBallsBonusList");
  const bool perksPresent = hooks().ballsBonusesPresent && hooks().ballsBonusesPresent();
  if (rows == nullptr || !perksPresent) return;
  BallBonusesByCategory perks;
  config_sheets::ForEachRow("activableBallsBonusList", *rows, [&](const ConfigRow& row) {
    // A row counts as active unless it says otherwise. Inactive rows leave before the category is
    // read, so several of them may stand beside the one active row of a category.
    if (!ParseKVMap("active", row, true)) return;
    const auto category = RequiredEnum<BallJsonData::BallCategory>(*this, row, "category");
    BallCategoryBonus perk(category, 1.0f, ExtractFloatFromDictionary("max_value", row, 0.0f),
                           RequiredEnum<BallBonusType>(*this, row, "prize"), extractFloatArrayFromDictionary("levels", row),
                           extractFloatArrayFromDictionary("values", row));
    if (!perks.Add(category, perk)) throw RowError("category", "a second active perk row for the category");
  });
  // Called even when no row was active, so the receiver gets an empty set of perks.
  if (hooks().ballsBonusesParsed) hooks().ballsBonusesParsed(perks);
}

// Hands over the table as it stands, so it belongs after ParseBallPropertiesList. Without a hook
// nothing happens.
void ConfigurationManager::InitializeBallmanager() {
  if (hooks().ballsParsed) hooks().ballsParsed(ballsJsonsDictionary);
}
