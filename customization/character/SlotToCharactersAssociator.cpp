#include "customization/character/SlotToCharactersAssociator.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SlotToCharactersAssociator, engine::Behaviour);

void SlotToCharacterCustomizationHandler::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("SlotId", SlotId);
  visitor.Field("Character", Character);
  visitor.Field("CharacterCustomizationHandlerReference", CharacterCustomizationHandlerReference);
}

void SlotToCharactersAssociator::Fields(engine::FieldVisitor& visitor) { visitor.Field("Associations", Associations); }

const std::vector<CharacterCustomizationHandler*>& SlotToCharactersAssociator::GetAllCustomizationHandlers() {
  if (!allCustomizationHandlers) {
    allCustomizationHandlers.emplace();
    for (const auto& row : Associations) {
      CharacterCustomizationHandler* handler = row.CharacterCustomizationHandlerReference.get();
      if (handler != nullptr && std::find(allCustomizationHandlers->begin(), allCustomizationHandlers->end(), handler) ==
                                    allCustomizationHandlers->end())
        allCustomizationHandlers->push_back(handler);
    }
  }
  return *allCustomizationHandlers;
}

std::vector<int32_t> SlotToCharactersAssociator::GetAllSlotsForCustomizationHandler(
    const CharacterCustomizationHandler* handler) const {
  std::vector<int32_t> slots;
  for (const auto& row : Associations)
    if (row.CharacterCustomizationHandlerReference.get() == handler) slots.push_back(row.SlotId);
  return slots;
}

CharacterFilterFlag SlotToCharactersAssociator::GetCharacterForSlotId(int32_t slotId) const {
  for (const auto& row : Associations)
    if (row.SlotId == slotId) return row.Character;
  return CharacterFilterFlag::None;
}

CharacterCustomizationHandler* SlotToCharactersAssociator::GetCustomizationHandlerForSlot(int32_t slotId) const {
  for (const auto& row : Associations)
    if (row.SlotId == slotId) return row.CharacterCustomizationHandlerReference.get();
  return nullptr;
}

std::vector<int32_t> SlotToCharactersAssociator::GetSlotsForCharacter(int32_t characterMask) const {
  std::vector<int32_t> slots;
  for (const auto& row : Associations)
    if ((static_cast<int32_t>(row.Character) & characterMask) != 0) slots.push_back(row.SlotId);
  return slots;
}
