#pragma once
// Which character each slot of the slot store stands for, and which handler of
// the scene shows it. Scene data; never changes at run time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class SlotToCharacterCustomizationHandler {
 public:
  int32_t SlotId = 0;
  CharacterFilterFlag Character = CharacterFilterFlag::None;
  engine::Ref<CharacterCustomizationHandler> CharacterCustomizationHandlerReference;
  // A handler of another scene ("UI3DManager/Characters/Striker", from a root,
  // inactive objects included), found when the row is first read after it is up.
  std::string CharacterCustomizationHandlerPath{};

  // The reference, found by its path when it is still empty.
  CharacterCustomizationHandler* Handler() const;

  void Fields(engine::FieldVisitor& visitor);
};

class SlotToCharactersAssociator : public engine::Behaviour {
 public:
  std::vector<SlotToCharacterCustomizationHandler> Associations;

  // Distinct handlers in order of first appearance; built once every row's
  // handler is found, the same list after.
  const std::vector<CharacterCustomizationHandler*>& GetAllCustomizationHandlers();
  std::vector<int32_t> GetAllSlotsForCustomizationHandler(const CharacterCustomizationHandler* handler) const;
  // None when no row has the slot.
  CharacterFilterFlag GetCharacterForSlotId(int32_t slotId) const;
  // Null when no row has the slot.
  CharacterCustomizationHandler* GetCustomizationHandlerForSlot(int32_t slotId) const;
  // Rows whose character shares a bit with the mask.
  std::vector<int32_t> GetSlotsForCharacter(int32_t characterMask) const;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::optional<std::vector<CharacterCustomizationHandler*>> allCustomizationHandlers;
  // The same bodies as Refs: a body destroyed since (its scene unloaded) drops the list.
  std::vector<engine::Ref<CharacterCustomizationHandler>> cachedHandlers_;
  std::vector<CharacterCustomizationHandler*> partial_;
};
