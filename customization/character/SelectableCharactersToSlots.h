#pragma once
// The slots of each character group the player chooses between (the male
// pair, the female pair, both strikers). Scene data.

#include <cstdint>
#include <optional>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "engine/Behaviour.h"

class SelectableCharactersToSlots : public engine::Behaviour {
 public:
  struct Association {
    CharacterFilterFlag characterFilter = CharacterFilterFlag::None;
    std::vector<int32_t> slots;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::vector<Association> associations;

  // The slots of the first row authored with exactly this filter; none (not an
  // empty list) when no row has it.
  const std::vector<int32_t>* GetSlotsForCharacterFilter(CharacterFilterFlag characterFilter) const;

  void Fields(engine::FieldVisitor& visitor) override;
};
