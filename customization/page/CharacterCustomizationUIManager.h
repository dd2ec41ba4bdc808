#pragma once
// Which groups each category of the customise page shows, and the category
// and groups the player looked at last (kept in the preferences).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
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
  // The per-user new items that the character can wear and whose group passes the test.
  static int32_t CountNewItems(CharacterFilterFlag character, const std::function<bool(EquipmentUIGroups)>& inGroups);
  // Forgets the kept category (tests start each run afresh).
  static void ResetForTests();

 private:
  static inline std::optional<EquipmentUICategories> lastCategory_;
};
