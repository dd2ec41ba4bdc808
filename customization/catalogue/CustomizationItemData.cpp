/*
 * Turns the configuration's texts into the fields of items, types and groups, and answers
 * questions about kits, tag scores and substitutes. Hashes are computed on first use and kept on
 * the item, so its tags must be filled in before the first query. Default items are raw pointers
 * into the item table, which therefore has to be complete before they are configured and has to
 * outlive them. An entry that cannot be read is dropped and the rest of its text still counts.
 */
#include "customization/catalogue/CustomizationItemData.h"

#include <algorithm>

#include "config/records/CatalogueText.h"
#include "config/records/OfficialKitRecords.h"
#include "engine/TypeRegistry.h"

namespace {

// Compares names exactly, including case, with the enum's registered entries. An unregistered enum
// gives no flag, so the caller drops the pair.
std::optional<CharacterFilterFlag> FlagNamed(const std::string& name) {
  const auto* flags = engine::TypeRegistry::Instance().FindEnum<CharacterFilterFlag>();
  if (flags == nullptr) return std::nullopt;
  for (const auto& [flagName, value] : flags->entries)
    if (flagName == name) return static_cast<CharacterFilterFlag>(value);
  return std::nullopt;
}

}  // namespace

// ---- item ----

int32_t CustomizationItemData::TagHash(const std::string& text) {
  // Kits are matched against the shop's kit descriptions, which hash their names this way.
  return OfficialKitDescription::TextHash(text);
}

// -1 means both "not computed yet" and "no kit". Without a tag nothing is stored, so a tag set
// later still gets its hash.
int32_t CustomizationItemData::GetOfficialKitHash() {
  if (officialKitHash != -1) return officialKitHash;
  if (officialKitTag.empty()) return -1;
  officialKitHash = TagHash(officialKitTag);
  return officialKitHash;
}

// The list is created even for an item without tags, so the getter can always dereference it. Once
// its size matches the tags, further calls add nothing.
void CustomizationItemData::BuildAssociationTagsHashesList() {
  if (!associationTagHashes) associationTagHashes.emplace();
  if (associationTagHashes->size() != associationTags.size())
    for (const std::string& tag : associationTags) associationTagHashes->push_back(TagHash(tag));
}

const std::vector<int32_t>& CustomizationItemData::GetAssociationTagHashes() {
  BuildAssociationTagsHashesList();
  return *associationTagHashes;
}

// Counts this item's tags, so a hash repeated in the given list scores once: tags red and stripes
// against blue, red, stripes give 2.
int32_t CustomizationItemData::GetScore(const std::vector<int32_t>& tagHashes) {
  int32_t score = 0;
  for (int32_t hash : GetAssociationTagHashes())
    if (std::find(tagHashes.begin(), tagHashes.end(), hash) != tagHashes.end()) ++score;
  tagHashesLastScore = score;
  return score;
}

// Searches the list as it grows, so a tag the item carries twice is still added once.
void CustomizationItemData::AddTagHashes(std::vector<int32_t>& tagHashes) {
  for (int32_t hash : GetAssociationTagHashes())
    if (std::find(tagHashes.begin(), tagHashes.end(), hash) == tagHashes.end()) tagHashes.push_back(hash);
}

void CustomizationItemData::ConfigureDefaultItems(
    const std::string& configuration, const OrderedMap<int32_t, std::shared_ptr<CustomizationItemData>>& allItems) {
  // Cleared first, so an empty or unusable text leaves no pairs from an earlier call.
  defaultItems.reset();
  if (configuration.empty()) return;
  // A text that is one whole number serves every character. It returns even when the id is
  // unknown, which leaves no default. "105,106" is not a whole number; it falls through to the
  // split, where neither part has a colon, and gives nothing.
  if (auto whole = catalogue_text::Int(configuration)) {
    if (const auto* item = allItems.Find(*whole)) defaultItems.emplace(1, DefaultItem{CharacterFilterFlag::All, item->get()});
    return;
  }
  for (const std::string& entry : catalogue_text::Split(configuration, ',')) {
    const std::vector<std::string> parts = catalogue_text::Split(entry, ':');
    if (parts.size() != 2) continue;
    const auto flag = FlagNamed(parts[0]);
    const auto id = catalogue_text::Int(parts[1]);
    if (!flag || !id) continue;
    const auto* item = allItems.Find(*id);
    if (item == nullptr) continue;
    // Created with the first usable pair, so a present list is never empty.
    if (!defaultItems) defaultItems.emplace();
    defaultItems->push_back({*flag, item->get()});
  }
}

// Pairs for narrower flags are not considered: "Striker:600,ManStriker:601" gives null here.
CustomizationItemData* CustomizationItemData::GetDefaultItem() const {
  if (!defaultItems) return nullptr;
  for (const auto& [flag, item] : *defaultItems)
    if (flag == CharacterFilterFlag::All) return item;
  return nullptr;
}

// One pass is enough: an exact pair returns at once, while the first overlap is only remembered.
// With "Striker:600,ManStriker:601", ManStriker remembers 600 but returns 601; WomanStriker
// matches nothing exactly and gets 600.
CustomizationItemData* CustomizationItemData::GetDefaultItem(int32_t characterFilter) const {
  if (!defaultItems) return nullptr;
  CustomizationItemData* overlapping = nullptr;
  for (const auto& [flag, item] : *defaultItems) {
    if (static_cast<int32_t>(flag) == characterFilter) return item;
    if (overlapping == nullptr && (static_cast<int32_t>(flag) & characterFilter) != 0) overlapping = item;
  }
  return overlapping;
}

std::string CustomizationItemData::ToString() const { return std::to_string(id) + "(" + tag + ")"; }

// ---- type ----

void CustomizationItemType::ReadBotEquipChance(const std::string& text) {
  // The base starts at 0, so "2:0.9" leaves 0 for all other levels; only an empty text means 0.5.
  botEquipChance = 0;
  botEquipChanceByLevel.clear();
  if (text.empty()) {
    botEquipChance = 0.5f;
    return;
  }
  for (const std::string& entry : catalogue_text::Split(text, ';')) {
    const std::vector<std::string> parts = catalogue_text::Split(entry, ':');
    if (parts.size() == 1) {
      // An unreadable number leaves the base as it was, and a later readable one replaces it.
      if (auto chance = catalogue_text::Float(parts[0])) botEquipChance = *chance;
    } else {
      auto level = catalogue_text::Int(parts[0]);
      auto chance = catalogue_text::Float(parts[1]);
      if (level && chance) botEquipChanceByLevel[*level] = *chance;
    }
  }
}

void CustomizationItemType::ReadChanceTempChanges(const std::string& text) {
  chanceTempChanges.clear();
  if (text.empty()) return;
  for (const std::string& entry : catalogue_text::Split(text, ';')) {
    const std::vector<std::string> parts = catalogue_text::Split(entry, ':');
    // An entry without a colon names no type and is dropped; when a type is listed twice, the last
    // change stays.
    if (parts.size() < 2) continue;
    auto typeId = catalogue_text::Int(parts[0]);
    auto change = catalogue_text::Float(parts[1]);
    if (typeId && change) chanceTempChanges[*typeId] = *change;
  }
}

// ---- group ----

void CustomizationItemGroup::ReadTags(const std::string& groupText, const std::string& categoryText) {
  using Groups = CharacterCustomizationModelSO::EquipmentUIGroups;
  using Categories = CharacterCustomizationModelSO::EquipmentUICategories;
  static const std::pair<const char*, Groups> kGroups[] = {
      {"skins", Groups::skins},   {"hairs", Groups::hairs},     {"beards", Groups::beards}, {"shirts", Groups::shirts},
      {"trousers", Groups::trousers}, {"shoes", Groups::shoes}, {"socks", Groups::socks},   {"gloves", Groups::gloves},
      {"tattoos", Groups::tattoos}, {"misc", Groups::misc},     {"badges", Groups::badges}};
  static const std::pair<const char*, Categories> kCategories[] = {
      {"style", Categories::style}, {"outfit", Categories::outfit}, {"addon", Categories::addon}};
  groupTag = groupText;
  categoryTag = categoryText;
  // Set before the search, so an unknown name also undoes what an earlier call had chosen.
  group = Groups::skins;
  category = Categories::style;
  for (const auto& [name, value] : kGroups)
    if (groupText == name) group = value;
  for (const auto& [name, value] : kCategories)
    if (categoryText == name) category = value;
}
