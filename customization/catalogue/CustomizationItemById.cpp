/*
 * Remembers an item by id and resolves it on each read: the constructor decides whether the record
 * is the catalogue's, and get() looks the id up again or returns the caller's own record.
 */
#include "customization/catalogue/CustomizationItemById.h"

#include "customization/catalogue/CharacterCustomizationManager.h"

CustomizationItemById::CustomizationItemById(const CustomizationItemData* record) {
  if (record == nullptr) return;
  id_ = record->id;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue == nullptr || catalogue->GetCustomizationItem(record->id) != record)
    own_ = const_cast<CustomizationItemData*>(record);
}

CustomizationItemData* CustomizationItemById::get() const {
  if (!id_ || own_ != nullptr) return own_;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  return catalogue != nullptr ? catalogue->GetCustomizationItem(*id_) : nullptr;
}
