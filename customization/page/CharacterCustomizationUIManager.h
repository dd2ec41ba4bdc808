#pragma once
// Which groups each category of the customise page shows, and the category
// and groups the player looked at last (kept in the preferences).

#include <optional>
#include <vector>

#include "ui/shell/UIDataRecords.h"

class CharacterCustomizationUIManager {
 public:
  static std::vector<EquipmentUIGroups> GetUIEquipGroups(EquipmentUICategories category);
  // Read from the preferences the first time, then kept for the run.
  static EquipmentUICategories LastSelectedUICategory();
  static void SetLastSelectedUICategory(EquipmentUICategories category);
  // The stored group of the category, else its first group.
  static EquipmentUIGroups GetLastSelectedUIGroup(EquipmentUICategories category);
  static void SetLastSelectedUIGroup(EquipmentUICategories category, EquipmentUIGroups group);
  // Forgets the kept category (tests start each run afresh).
  static void ResetForTests();

 private:
  static inline std::optional<EquipmentUICategories> lastCategory_;
};
