/*
 * Finds a character group's slots by scanning the authored rows in order.
 */
#include "customization/character/SelectableCharactersToSlots.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SelectableCharactersToSlots, engine::Behaviour);

void SelectableCharactersToSlots::Association::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("characterFilter", characterFilter);
  visitor.Field("slots", slots);
}

void SelectableCharactersToSlots::Fields(engine::FieldVisitor& visitor) { visitor.Field("associations", associations); }

// The pointer leads into associations and holds only until that vector changes.
const std::vector<int32_t>* SelectableCharactersToSlots::GetSlotsForCharacterFilter(CharacterFilterFlag characterFilter) const {
  // Whole values are compared, with no test for shared bits.
  for (const auto& row : associations)
    if (row.characterFilter == characterFilter) return &row.slots;
  return nullptr;
}
