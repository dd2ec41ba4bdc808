/*
 * Maps each category to a fixed, ordered list of groups and remembers the player's last choices in
 * the preferences. The category is read once and then held in a static, while a category's group
 * is read from the preferences on each call. Stored numbers are checked when read, not when saved,
 * so a value that no longer fits gives way to a default. Counting new items joins the user's
 * new-item list with the catalogue and needs both managers to exist.
 */
#include "customization/page/CharacterCustomizationUIManager.h"

#include <algorithm>
#include <string>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using G = EquipmentUIGroups;

// "styleLastSelectedUIGroup", "outfitLastSelectedUIGroup", "addonLastSelectedUIGroup".
std::string GroupKey(EquipmentUICategories category) {
  switch (category) {
    case EquipmentUICategories::style:
      return "styleLastSelectedUIGroup";
    case EquipmentUICategories::outfit:
      return "outfitLastSelectedUIGroup";
    case EquipmentUICategories::addon:
      return "addonLastSelectedUIGroup";
  }
  // A category outside the three still gets a key of its own, so value 7 would give
  // "7LastSelectedUIGroup".
  return std::to_string(static_cast<int32_t>(category)) + "LastSelectedUIGroup";
}
}  // namespace

std::vector<EquipmentUIGroups> CharacterCustomizationUIManager::GetUIEquipGroups(EquipmentUICategories category) {
  switch (category) {
    case EquipmentUICategories::style:
      return {G::skins, G::hairs, G::beards};
    case EquipmentUICategories::outfit:
      return {G::shirts, G::trousers, G::shoes, G::socks};
    case EquipmentUICategories::addon:
      return {G::gloves, G::misc, G::tattoos, G::badges};
  }
  return {};
}

EquipmentUICategories CharacterCustomizationUIManager::LastSelectedUICategory() {
  // Once filled, the kept value wins over the preferences until it is set again or reset.
  if (!lastCategory_) {
    const int32_t stored = Prefs::GetInt("LastSelectedUICategory", 0);
    // A stored value out of range (an older or damaged file) falls back to style.
    lastCategory_ = stored >= 0 && stored <= 2 ? static_cast<EquipmentUICategories>(stored) : EquipmentUICategories::style;
  }
  return *lastCategory_;
}

void CharacterCustomizationUIManager::SetLastSelectedUICategory(EquipmentUICategories category) {
  lastCategory_ = category;
  Prefs::SaveInt("LastSelectedUICategory", static_cast<int32_t>(category));
}

EquipmentUIGroups CharacterCustomizationUIManager::GetLastSelectedUIGroup(EquipmentUICategories category) {
  const std::vector<G> groups = GetUIEquipGroups(category);
  // An unknown category has no groups, and front() below must not run on an empty list.
  if (groups.empty()) return G::skins;
  const int32_t stored = Prefs::GetInt(GroupKey(category), static_cast<int32_t>(groups.front()));
  // The stored group must belong to this category: a shirts value under the addon key is not in
  // the list and yields gloves, the first addon group.
  const auto found = std::find(groups.begin(), groups.end(), static_cast<G>(stored));
  return found != groups.end() ? *found : groups.front();
}

void CharacterCustomizationUIManager::SetLastSelectedUIGroup(EquipmentUICategories category, EquipmentUIGroups group) {
  Prefs::SaveInt(GroupKey(category), static_cast<int32_t>(group));
}

int32_t CharacterCustomizationUIManager::CountNewItems(CharacterFilterFlag character,
                                                       const std::function<bool(EquipmentUIGroups)>& inGroups) {
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (prefs == nullptr || catalogue == nullptr) return 0;
  int32_t count = 0;
  for (int32_t id : prefs->GetNewItemsList()) {
    const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
    // New ids can name items the catalogue does not hold, and an item can lack its group; both are
    // left out of the count.
    if (item == nullptr || item->group == nullptr || !SharesCharacter(item->availableForCharacters, character)) continue;
    if (inGroups(static_cast<EquipmentUIGroups>(item->group->group))) ++count;
  }
  return count;
}

void CharacterCustomizationUIManager::ResetForTests() { lastCategory_.reset(); }
