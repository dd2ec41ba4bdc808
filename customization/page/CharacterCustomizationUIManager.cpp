#include "customization/page/CharacterCustomizationUIManager.h"

#include <algorithm>
#include <string>

#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using G = EquipmentUIGroups;

std::string GroupKey(EquipmentUICategories category) {
  return "LastSelectedUIGroup_" + std::to_string(static_cast<int32_t>(category));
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
  const int32_t stored = Prefs::GetInt(GroupKey(category), static_cast<int32_t>(groups.front()));
  const auto found = std::find(groups.begin(), groups.end(), static_cast<G>(stored));
  return found != groups.end() ? *found : groups.front();
}

void CharacterCustomizationUIManager::SetLastSelectedUIGroup(EquipmentUICategories category, EquipmentUIGroups group) {
  Prefs::SaveInt(GroupKey(category), static_cast<int32_t>(group));
}

void CharacterCustomizationUIManager::ResetForTests() { lastCategory_.reset(); }
